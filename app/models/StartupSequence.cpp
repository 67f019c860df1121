/*
 * Runs the start-up steps in a fixed order against a StartupWindows, with each call wrapped in
 * ignoringErrors so that a throwing step never stops the later ones. ModelOnly is the windowless
 * StartupWindows that the MainWindowModel overload builds on the stack; its show, pause and advert
 * steps do nothing. The advert values pass from designValues, through loadAdvertDefinition (which
 * parses the stored text over them), to applyAdverts and showOfflineAdverts. The same values are
 * then returned to the caller.
 */
#include "models/StartupSequence.h"

#include "definitions/NewsConnection.h"
#include "definitions/UpdateDefineTexts.h"
#include "models/MainWindowModel.h"
#include "storage/gblModule.h"

namespace {

// The main window's model as the only window: what the command line starts.
class ModelOnly : public StartupWindows {
public:
    ModelOnly(MainWindowModel& mainWindow, const AdvertInfo& designValues)
        : mainWindow_(mainWindow), designValues_(designValues) {}
    // Showing the splash only rebuilds the favourites menu here, since there is no splash to show.
    void showSplash() override { mainWindow_.DGList.RefreshFavorateMenu(); }
    void setPhase(const QString&) override {}
    AdvertInfo designValues() override { return designValues_; }
    void applyAdverts(const AdvertInfo&) override {}
    void pause() override {}
    void showMainWindow() override {}
    // The tree is rebuilt from the shared news connection.
    void refreshTV() override { mainWindow_.tvList.refreshTV(newsConnection()); }
    void showOfflineAdverts(const AdvertInfo&) override {}
    void closeSplash() override {}
    void reportDefinitionNotes(const QStringList& notes) override { mainWindow_.definitionNotes = notes; }

private:
    MainWindowModel& mainWindow_;
    AdvertInfo designValues_;
};

} // namespace

// ad is a copy, so the caller's values never change. The globals are assigned only after the query
// and the parse have returned, so an error in either leaves gbl::adUrls1 and gbl::adUrls2 as they
// were.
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

AdvertInfo InitializeSystem(StartupWindows& windows, bool refreshDefinitions)
{
    ignoringErrors([&] { windows.showSplash(); });
    ignoringErrors([&] { windows.setPhase(phaseSystemData); });
    if (refreshDefinitions)
        ignoringErrors([&] { windows.reportDefinitionNotes(UpdateDefineTexts()); });
    // Default-constructed so that a throwing designValues still leaves a value for the parse to
    // work over.
    AdvertInfo design;
    ignoringErrors([&] { design = windows.designValues(); });
    // This step is not wrapped because loadAdvertDefinition already ignores its own errors.
    const AdvertInfo ad = loadAdvertDefinition(design);
    ignoringErrors([&] { windows.applyAdverts(ad); });
    ignoringErrors([&] { windows.pause(); });
    ignoringErrors([&] { windows.setPhase(phaseNewsList); });
    ignoringErrors([&] { windows.showMainWindow(); });
    ignoringErrors([&] { windows.refreshTV(); });
    ignoringErrors([&] { windows.pause(); });
    ignoringErrors([&] { windows.setPhase(phaseInterface); });
    ignoringErrors([&] { windows.showOfflineAdverts(ad); });
    ignoringErrors([&] { windows.pause(); });
    ignoringErrors([&] { windows.closeSplash(); });
    return ad;
}

AdvertInfo InitializeSystem(MainWindowModel& mainWindow, bool refreshDefinitions, const AdvertInfo& designValues)
{
    // ModelOnly keeps a reference to mainWindow, and it lives only for this call.
    ModelOnly windows(mainWindow, designValues);
    return InitializeSystem(windows, refreshDefinitions);
}
