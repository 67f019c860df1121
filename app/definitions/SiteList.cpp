/*
 * Reads BaseInfo's Nav column and parses it into sites, reporting separately whether the text was
 * usable.
 */
#include "definitions/SiteList.h"

#include "definitions/InitalDataStru.h"
#include "platform/TrimBlanks.h"
#include "platform/Connection.h"
#include "platform/ErrorStyles.h"

SiteList getWebDataFromDB(Connection& connection)
{
    bool usable = false;
    return getWebDataFromDB(connection, usable);
}

SiteList getWebDataFromDB(Connection& connection, bool& usable)
{
    usable = false;
    // One default entry is returned when the row is missing, the text is blank or an error comes
    // before the parse.
    SiteList sites(1);
    ignoringErrors([&] {
        Recordset rs;
        rs.open(QStringLiteral("select Nav from BaseInfo"), connection);
        if (rs.isEOF())
            return;
        const QString nav = rs.field(QStringLiteral("Nav")).value().toString();
        if (trimBlanks(nav).isEmpty())
            return;
        long version = 0;
        QStringList patterns;
        // isUsableNavText parses again but restores the date patterns, so the first parse's
        // patterns stay in force.
        usable = AnalyseNavText(nav, version, patterns, sites) && isUsableNavText(nav);
    });
    return sites;
}
