// makedb: writes the delivered news database at PATH from the program's embedded schema and
// shipped definition texts, unless a file is already there.
//   makedb PATH
#include "platform/ErrorStyles.h"
#include "storage/DeliveredDatabase.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedb PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        createDeliveredDatabase(path);
    } catch (const AppError& e) {
        std::fprintf(stderr, "makedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
