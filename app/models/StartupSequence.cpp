#include "models/StartupSequence.h"

#include "definitions/NewsConnection.h"
#include "definitions/UpdateDefineTexts.h"
#include "models/MainWindowModel.h"
#include "storage/gblModule.h"

AdvertInfo loadAdvertDefinition(AdvertInfo ad)
{
    ignoringErrors([&] {
        Recordset rs = newsConnection().execute(QStringLiteral("select ad from baseinfo"));
        AnalyseAdText(rs.field(0).value().toString(), ad);
        gbl::adUrls1 = ad.AdU1;
        gbl::adUrls2 = ad.AdU2;
    });
    return ad;
}

AdvertInfo InitializeSystem(MainWindowModel& mainWindow, bool refreshDefinitions, const AdvertInfo& designValues)
{
    // Loading the main window builds its favourites menu.
    mainWindow.DGList.RefreshFavorateMenu();
    if (refreshDefinitions)
        ignoringErrors([&] { mainWindow.definitionNotes = UpdateDefineTexts(); });
    const AdvertInfo ad = loadAdvertDefinition(designValues);
    ignoringErrors([&] { mainWindow.tvList.refreshTV(newsConnection()); });
    return ad;
}
