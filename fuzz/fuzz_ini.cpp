// The INI reader of Tarnix on a profile.ini of any content: a key of the input's first line is
// read from the rest, then written and read back.
#include "platform/Tarnix.h"
#include "support/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const auto files = newFileAndRegProcess();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const std::u16string key = QString::fromUtf8(lineEnd < 0 ? QByteArray("MaxThreadNum") : input.left(lineEnd)).toStdU16String();
    const QString path = folder.filePath(QStringLiteral("profile.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(lineEnd < 0 ? input : input.mid(lineEnd + 1));
    file.close();
    const std::u16string ini = path.toStdU16String();
    files->GetInfoFromIniFileDirectly(u"UserDefine", key, u"default", ini);
    files->WriteInfoToIniFileDirectly(u"UserDefine", u"FetchDays", u"7", ini);
    if (files->GetInfoFromIniFileDirectly(u"UserDefine", u"FetchDays", u"default", ini) != u"7")
        std::abort(); // a value just written reads back
    return 0;
}
