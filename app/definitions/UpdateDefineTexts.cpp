/*
 * Runs the four refresh steps in chain order against the single BaseInfo row. Each step opens its
 * own updatable recordset, parses the stored texts to compare versions, and fetches the next text
 * only when the stored one is older. Order matters: the catalogue step reads the pointer just
 * stored, and the navigation and advert steps read the catalogue just stored. Only the navigation
 * step reports back, through a note the caller shows.
 */
#include "definitions/UpdateDefineTexts.h"

#include "definitions/InitalDataStru.h"
#include "definitions/NewsConnection.h"
#include "download/GetPageText.h"
#include "platform/Recordset.h"

namespace {

// The refresh passes this number to GetPageText, which does not use it.
constexpr long kFetchNumber = 60;

// The BaseInfo row opened for replacing whole columns.
Recordset openBaseInfo(const QString& sql, Connection& connection)
{
    Recordset rs;
    // A dynamic cursor with optimistic locking lets storeColumn write the row back through this
    // same recordset.
    rs.open(sql, connection, CursorType::Dynamic, LockType::Optimistic);
    return rs;
}

QString columnText(Recordset& rs, const char* column) { return rs.field(QLatin1String(column)).value().toString(); }

void storeColumn(Recordset& rs, const char* column, const QString& text)
{
    rs.field(QLatin1String(column)).setValue(text);
    // update writes the row at once; each step stores at most one column.
    rs.update();
}

} // namespace

QStringList UpdateDefineTexts()
{
    Connection& connection = newsConnection();
    UpdateVerNumText(connection);
    UpdateVerText(connection);
    const QString navNote = UpdateNavText(connection);
    UpdateAdText(connection);
    // The list holds at most the navigation step's note.
    return navNote.isEmpty() ? QStringList() : QStringList{navNote};
}

void UpdateVerNumText(Connection& connection)
{
    withPlainMessage(QString(), [&] {
        Recordset rs = openBaseInfo(QStringLiteral("select VerNum from BaseInfo"), connection);
        VersionPointer stored;
        // The stored pointer supplies both the address to refetch from and the version to beat.
        AnalyseVerNumText(columnText(rs, "VerNum"), stored);
        QString fetched;
        if (!GetPageText(stored.VerSelfUrl, kFetchNumber, fetched))
            return;
        VersionPointer fresh;
        AnalyseVerNumText(fetched, fresh);
        // Both versions are read from the texts themselves: stored 5 and fetched 6 replaces the
        // column, while fetched 5 keeps it.
        if (fresh.VerNum > stored.VerNum)
            storeColumn(rs, "VerNum", fetched);
    });
}

void UpdateVerText(Connection& connection)
{
    ignoringErrors([&] {
        Recordset rs = openBaseInfo(QStringLiteral("select VerNum, Ver from baseinfo"), connection);
        const QString pointerText = columnText(rs, "VerNum");
        const long catalogueVersion = getVerNum(columnText(rs, "Ver"));
        // getVerNum gives 0 when a number cannot be read. A catalogue without a readable VerNum is
        // therefore refetched whenever the pointer's VerNum is above 0.
        if (getVerNum(pointerText) <= catalogueVersion)
            return;
        VersionPointer pointer;
        AnalyseVerNumText(pointerText, pointer);
        QString fetched;
        if (GetPageText(pointer.VerUrl, kFetchNumber, fetched))
            storeColumn(rs, "Ver", fetched);
    });
}

QString UpdateNavText(Connection& connection)
{
    QString note;
    ignoringErrors([&] {
        Recordset rs = openBaseInfo(QStringLiteral("select Ver, Nav from BaseInfo"), connection);
        CatalogueInfo catalogue;
        AnalyseVerText(columnText(rs, "Ver"), catalogue);
        long storedVersion = 0;
        QStringList patterns;
        SiteList sites;
        // This parse is needed only for NavVerNum, but it also refills gbl::dateFormatDict from
        // the stored text.
        AnalyseNavText(columnText(rs, "Nav"), storedVersion, patterns, sites);
        QString fetched;
        // The || short-circuits, so nothing is fetched unless NavNum is greater. For example,
        // NavNum 7 against a stored 6 fetches; 6 against 6 does not.
        if (catalogue.NavNum <= storedVersion || !GetPageText(catalogue.NavUrl, kFetchNumber, fetched))
            return;
        // A text failing this check would read as one empty site and drop every category, so it is
        // refused and the stored text kept.
        if (isUsableNavText(fetched))
            storeColumn(rs, "Nav", fetched);
        else
            note = navTextRefused;
    });
    return note;
}

void UpdateAdText(Connection& connection)
{
    ignoringErrors([&] {
        Recordset rs = openBaseInfo(QStringLiteral("select Ver, Ad from BaseInfo"), connection);
        CatalogueInfo catalogue;
        AnalyseVerText(columnText(rs, "Ver"), catalogue);
        AdvertInfo stored;
        AnalyseAdText(columnText(rs, "Ad"), stored);
        QString fetched;
        // The && short-circuits, so nothing is fetched unless the catalogue's AdNum is greater
        // than the stored AdVerNum.
        if (catalogue.AdNum > stored.AdVerNum && GetPageText(catalogue.AdUrl, kFetchNumber, fetched))
            storeColumn(rs, "Ad", fetched);
    });
}
