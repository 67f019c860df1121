/*
 * Keeps table category in step with the navigation list. It inserts missing keys, reads and stores
 * the tick, and removes categories that are no longer listed. Keys are quoted through changeSql.
 * Insert and removal report errors under their names, while the tick functions swallow errors.
 */
#include "models/CategoryTable.h"

#include "definitions/ChangeSql.h"
#include "definitions/NewsConnection.h"

namespace {

// "'key'" with the key's apostrophes doubled.
QString quoted(const QString& text) { return QLatin1Char('\'') + changeSql(text) + QLatin1Char('\''); }

// The keys as "'k1','k2',…"; no keys give "''".
QString quotedList(const QStringList& keys)
{
    QStringList parts;
    for (const QString& key : keys)
        parts.append(quoted(key));
    // "''" keeps "not in ('')" valid SQL: with no keys, every category whose key is not empty
    // counts as unlisted.
    return parts.isEmpty() ? QStringLiteral("''") : parts.join(QLatin1Char(','));
}

} // namespace

void SetDatabaseCategory(const QString& web, const QString& category, const QString& keyURL)
{
    reportingErrors(QStringLiteral("SetDatabaseCategory"), [&] {
        Recordset rs;
        rs.open(QStringLiteral("select * from category where keyURL=") + quoted(keyURL), newsConnection(),
                CursorType::Dynamic, LockType::Optimistic);
        // Only an empty result, where both BOF and EOF are set, adds a row; an existing row keeps
        // its web and category names.
        if (!(rs.isBOF() && rs.isEOF()))
            return;
        rs.addNew();
        rs.field(QStringLiteral("keyURL")).setValue(keyURL);
        rs.field(QStringLiteral("web")).setValue(web);
        rs.field(QStringLiteral("category")).setValue(category);
        rs.update();
    });
}

bool GetCategoryChecked(const QString& keyURL)
{
    bool checked = false;
    ignoringErrors([&] {
        Recordset rs = newsConnection().execute(QStringLiteral("select checked from category where keyurl=") + quoted(keyURL));
        // The only column selected; no row leaves false.
        if (!rs.isEOF())
            checked = rs.field(0).value().toBool();
    });
    return checked;
}

void SaveCategoryChecked(const QString& keyURL, bool checked)
{
    ignoringErrors([&] {
        Recordset rs;
        rs.open(QStringLiteral("select checked from category where keyURL=") + quoted(keyURL), newsConnection(),
                CursorType::Dynamic, LockType::Optimistic);
        // A category without a row is not created here.
        if (rs.isEOF())
            return;
        rs.field(QStringLiteral("checked")).setValue(checked);
        rs.update();
    });
}

void ProcessnotexistDownCategory(const QStringList& keys, Connection& connection)
{
    reportingErrors(QStringLiteral("ProcessnotexistDownCategory"), [&] {
        const QString list = quotedList(keys);
        Recordset rs = connection.execute(QStringLiteral("select * from category where keyurl not in (") + list + QLatin1Char(')'));
        // Each category about to be removed first turns its articles into favourites, so they stay
        // reachable after the delete.
        for (; !rs.isEOF(); rs.moveNext())
            connection.execute(QStringLiteral("update news set isfavorate=1 where category_ID=")
                               + QString::number(rs.field(QStringLiteral("category_ID")).value().toLongLong()));
        // The same list as the select, so the delete hits the rows just processed.
        connection.execute(QStringLiteral("delete from category where keyurl not in (") + list + QLatin1Char(')'));
    });
}
