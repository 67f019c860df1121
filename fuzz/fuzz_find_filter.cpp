// The criteria of a recordset's Filter and Find (the find command filters titles with them):
// parsed from the input and tested on a few rows of the list's fields.
#include "platform/ErrorStyles.h"
#include "platform/FilterCriteria.h"
#include "support/FuzzSupport.h"

#include <QDateTime>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList fields{QStringLiteral("isnew"), QStringLiteral("NewsID"), QStringLiteral("NewsTitle"),
                                    QStringLiteral("NewsDate"), QStringLiteral("dateDeleted")};
    const auto fieldIndex = [](const QString& name) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        throw AppError(3265, QStringLiteral("Database"), QStringLiteral("Item not found"));
    };
    const QVariant rows[][5] = {
        {QVariant(-1), QVariant(1), QVariant(QStringLiteral("湖人 胜 NBA")), QVariant(QDateTime(QDate(2024, 3, 5), QTime())), QVariant()},
        {QVariant(0), QVariant(2), QVariant(QString()), QVariant(), QVariant(45000.5)},
    };
    try {
        const RowPredicate matches = parseCriteria(fuzz::text(data, size), fieldIndex).test;
        for (const auto& row : rows)
            matches(row);
    } catch (const AppError&) {
        // a criterion that cannot be read or names another field is refused: that is the answer
    }
    return 0;
}
