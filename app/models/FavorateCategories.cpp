/*
 * Reads the favourite category names in one distinct query, with defaultFavorate first and skipped
 * among the rows, so it appears once.
 */
#include "models/FavorateCategories.h"

#include "definitions/NewsConnection.h"

QStringList getAllFavorateCategory()
{
    QStringList names{defaultFavorate};
    reportingErrors(QStringLiteral("GetAllFavorateCategory"), [&] {
        Recordset rs = newsConnection().execute(
            QStringLiteral("select distinct FavorateCategory from FavorateCategory order by favoratecategory "));
        for (; !rs.isEOF(); rs.moveNext()) {
            const QString name = rs.field(0).value().toString();
            if (name != defaultFavorate)
                names.append(name);
        }
    });
    return names;
}
