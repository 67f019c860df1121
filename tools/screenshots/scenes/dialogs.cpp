// The dialogs over the main window: the favourites manager with a category that files by
// keywords chosen, and the about box.
#include "Scene.h"

#include "definitions/NewsConnection.h"
#include "ui/dialogs/dlgFavorate.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/main/frmMain.h"

#include <QComboBox>

namespace {

// A dialog shown over the main window, in its middle.
void showOver(QWidget& dialog, frmMain& window)
{
    dialog.adjustSize();
    dialog.move(window.geometry().center() - dialog.rect().center());
    dialog.show();
}

} // namespace

VELMORA_SCENE(n10_favourites_manager)
{
    frmMain& window = stage.mainWindow();
    const QString name = QStringLiteral("NBA 湖人");
    newsConnection().execute(QStringLiteral("delete from favoratecategory where favoratecategory='NBA 湖人'"));
    newsConnection().execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                            "values ('NBA 湖人', 1, '湖人 詹姆斯 浓眉', '洛杉矶 湖人队')"));
    dlgFavorate dlg(&window);
    auto* cbo = dlg.findChild<QComboBox*>(QStringLiteral("cboCategory"));
    const int index = cbo->findText(name);
    cbo->setCurrentIndex(index);
    emit cbo->activated(index);
    showOver(dlg, window);
    stage.settle(500);
    stage.shoot(QStringLiteral("dialog-favourites-manager"));
}

VELMORA_SCENE(n20_about_box)
{
    frmMain& window = stage.mainWindow();
    frmAbout about(&window);
    showOver(about, window);
    stage.settle(500);
    stage.shoot(QStringLiteral("dialog-about-box"));
}
