// frmMain's menus and commands: each hands its event to the model and then brings the grid and
// the title line in step with what the model did.
#include "ui/main/frmMain.h"

#include "harvest/MainDownProc.h"
#include "models/GridColumns.h"
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "storage/Main.h"
#include "storage/gblModule.h"
#include "storage/windows/frmSet.h"
#include "ui/common/ControlNames.h"
#include "ui/common/DragBar.h"
#include "ui/common/WebView.h"
#include "ui/dialogs/dlgFavorate.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/itemmodels/NewsListItemModel.h"
#include "ui/main/ArticleGrid.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <cstdlib>

namespace {

const QString welcomeLine = QStringLiteral("欢迎使用 VelmoraDown 体育新闻下载");

QAction* action(QWidget* menu, const QString& name, const QString& caption, QObject* receiver, void (frmMain::*slot)(),
                frmMain* window)
{
    auto* a = new QAction(caption, menu);
    nameControl(a, name, caption);
    menu->addAction(a);
    if (slot)
        QObject::connect(a, &QAction::triggered, receiver, [window, slot] { (window->*slot)(); });
    return a;
}

// A disabled "|" item between groups of the menu bar.
void bar(QWidget* menu, const QString& name)
{
    QAction* a = action(menu, name, QStringLiteral("|"), nullptr, nullptr, nullptr);
    a->setEnabled(false);
}

} // namespace

void frmMain::buildMenus()
{
    QMenuBar* menus = menuBar();
    mnu_Download_ = action(menus, QStringLiteral("mnu_Download"), QStringLiteral("开始下载(&D)"), this, &frmMain::mnu_Download_Click, this);
    mnu_Stop_ = action(menus, QStringLiteral("mnu_Stop"), QStringLiteral("停止(&S)"), this, &frmMain::mnu_Stop_Click, this);
    mnu_Stop_->setEnabled(false);
    action(menus, QStringLiteral("mnu_View"), QStringLiteral("查看下载进度(&V)"), this, &frmMain::mnu_View_Click, this);
    bar(menus, QStringLiteral("mnu_Bar1"));
    action(menus, QStringLiteral("mnu_Property"), QStringLiteral("设置(&P)"), this, &frmMain::mnu_Property_Click, this);
    action(menus, QStringLiteral("mnu_About"), QStringLiteral("关于(&A)"), this, &frmMain::mnu_About_Click, this);
    action(menus, QStringLiteral("mnu_Help"), QStringLiteral("帮助(&H)"), this, &frmMain::mnu_Help_Click, this);
    bar(menus, QStringLiteral("mnu_Bar2"));
    mnu_Manage_ = named(new QMenu(QStringLiteral("新闻管理(&M)"), this), QStringLiteral("mnu_Manage"), QStringLiteral("新闻管理(&M)"));
    menus->addMenu(mnu_Manage_)->setObjectName(QStringLiteral("mnu_Manage"));

    mnu_Favorate_ = named(new QMenu(QStringLiteral("移动到我的最爱(&F)"), mnu_Manage_), QStringLiteral("mnu_Favorate"),
                          QStringLiteral("移动到我的最爱(&F)"));
    mnu_Manage_->addMenu(mnu_Favorate_)->setObjectName(QStringLiteral("mnu_Favorate"));
    mnu_EditFavorate_ = action(mnu_Favorate_, QStringLiteral("mnu_EditFavorate"), QStringLiteral("编辑我的最爱收藏夹"), this,
                               &frmMain::mnu_EditFavorate_Click, this);
    mnu_Manage_->addSeparator();
    mnu_Delete_ = action(mnu_Manage_, QStringLiteral("mnu_Delete"), QStringLiteral("删除当前纪录(&D)"), this, &frmMain::mnu_Delete_Click, this);
    mnu_Delete_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnu_Withdraw_ = action(mnu_Manage_, QStringLiteral("mnu_Withdraw"), QStringLiteral("撤销删除(&W)"), this, &frmMain::mnu_Withdraw_Click, this);
    mnu_Withdraw_->setEnabled(false);
    mnu_Manage_->addSeparator();
    mnu_MultiRowSel_ = action(mnu_Manage_, QStringLiteral("mnu_MultiRowSel"), QStringLiteral("能够多行选择(&M)"), this,
                              &frmMain::mnu_MultiRowSel_Click, this);
    mnu_MultiRowSel_->setCheckable(true);
    QAction* all = action(mnu_Manage_, QStringLiteral("mnu_All"), QStringLiteral("选择当前所有行"), this, &frmMain::mnu_All_Click, this);
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    action(mnu_Manage_, QStringLiteral("mnu_Find"), QStringLiteral("主题查找(&F)"), this, &frmMain::mnu_Find_Click, this);
    bar(mnu_Manage_, QStringLiteral("mnu_Bar3"));
}

// mnu_Arr: element 0 "<Default>", then the other favourite categories, before the editor item.
void frmMain::RefreshFavorateMenu()
{
    for (QAction* element : std::as_const(mnu_Arr_))
        delete element;
    mnu_Arr_.clear();
    model_.DGList.RefreshFavorateMenu();
    const QStringList& captions = model_.DGList.favorateMenu;
    for (int k = 0; k < captions.size(); ++k) {
        auto* element = new QAction(captions[k], mnu_Favorate_);
        nameControl(element, QStringLiteral("mnu_Arr"), captions[k]);
        element->setData(k);
        connect(element, &QAction::triggered, this, [this, k] { mnu_Arr_Click(k); });
        mnu_Favorate_->insertAction(mnu_EditFavorate_, element);
        mnu_Arr_.append(element);
    }
}

void frmMain::tvList_NodeClick(const QString& key)
{
    const std::optional<NodeClickView> view = model_.nodeClick(key);
    if (!view)
        return;
    ignoringErrors([&] {
        mnu_Delete_->setEnabled(view->deleteEnabled);
        mnu_Withdraw_->setEnabled(view->withdrawEnabled);
        DGList_->setColumnHidden(deletedDateColumn, !view->deletedColumnVisible);
        gridModel_->setBound(view->query.has_value());
        fillTitleColumn();
    });
}

// Runs a command on the list unless one is under way (a message box or the find box of the
// first may let a second one start), then brings the grid and the title line in step.
void frmMain::listCommand(const std::function<void()>& command)
{
    if (inCommand_)
        return;
    inCommand_ = true;
    command();
    inCommand_ = false;
    afterCommand();
}

// The grid's current row moved to row: the list follows and its article is shown.
void frmMain::DGList_RowColChange(int row)
{
    listCommand([&] {
        ignoringErrors([&] {
            model_.DGList.rsNewsList.setAbsolutePosition(row + 1);
            model_.rowChanged();
        });
    });
}

void frmMain::DGList_HeadClick(int column)
{
    listCommand([&] { model_.DGList.sortByColumn(column); });
}

void frmMain::mnu_Delete_Click()
{
    if (mnu_Delete_->isEnabled())
        listCommand([this] { model_.deleteSelected(); });
}

void frmMain::mnu_Withdraw_Click()
{
    if (mnu_Withdraw_->isEnabled())
        listCommand([this] { model_.restoreSelected(); });
}

void frmMain::mnu_Arr_Click(int index)
{
    listCommand([&] { model_.DGList.moveSelected(index); });
}

void frmMain::mnu_Find_Click()
{
    listCommand([this] { model_.DGList.find(); });
}

void frmMain::mnu_All_Click()
{
    model_.DGList.selectAll();
    applySelection(0, gridModel_->rowCount() - 1);
}

void frmMain::mnu_MultiRowSel_Click()
{
    reportingErrors(QStringLiteral("mnu_MultiRowSel_Click"), [this] {
        DGList_->setSelectionMode(mnu_MultiRowSel_->isChecked() ? QAbstractItemView::ExtendedSelection
                                                                : QAbstractItemView::SingleSelection);
        fillTitleColumn();
    });
}

// The favourites manager, modal; the tree and the favourites menu then show what it changed.
void frmMain::mnu_EditFavorate_Click()
{
    dlgFavorate dlg(this);
    dlg.exec();
    refreshTV();
    RefreshFavorateMenu();
}

void frmMain::mnu_Property_Click() { frmSet::showModal(this); }

void frmMain::mnu_About_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::mnu_View_Click()
{
    threadState_->show();
    threadState_->raise();
}

// The harvest runs here, its waits processing events; a second start while it runs is ignored.
void frmMain::mnu_Download_Click()
{
    if (gbl::bolDownloading || !threadState_)
        return;
    mnu_View_Click();
    QPointer<frmThreadState> progress = threadState_;
    StartDownNews(progress->scheduler(), *progress, *this);
}

void frmMain::mnu_Stop_Click()
{
    const MsgAnswer answer = prompter().message({QStringLiteral("你真的要中断目前的下载吗？这可能会引起某些已下载的信息丢失。"),
                                                 MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("正在下载 ..."), true});
    if (answer == MsgAnswer::Yes && threadState_)
        threadState_->scheduler().StopAllThread();
}

void frmMain::mnu_Help_Click()
{
    ignoringErrors([this] { picHor_->setText(welcomeLine); });
    ignoringErrors([this] { WB_->navigate(gbl::programFile(QStringLiteral("Help.htm"))); });
}

bool frmMain::QueryUnload()
{
    if (!gbl::bolDownloading)
        return true;
    const QString text = QStringLiteral("现在正在下载新闻，你如果强行退出，可能会造成系统不稳定，") + QStringLiteral("\r\n")
        + QStringLiteral("建议你先结束下载任务. 你现在还要强行退出吗？");
    return prompter().message({text, MsgButtons::YesNo, MsgIcon::Information, QString(), true}) == MsgAnswer::Yes;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

// The recycle-bin purge, the connection closed, the program ended. A harvest under way cannot
// go on without the database, so a forced close ends the process at once.
void frmMain::Form_Unload()
{
    ignoringErrors([this] {
        threadState_->allowClose();
        threadState_->close();
    });
    const bool harvesting = gbl::bolDownloading;
    UnloadNewsDatabase();
    if (harvesting)
        std::_Exit(0);
}

void frmMain::afterCommand()
{
    picHor_->setText(model_.titleLine);
    syncGridToList();
}

// The grid shows the list's current record as its current row (fetching rows through it) and
// the list's selected bookmarks as its selected rows.
void frmMain::syncGridToList()
{
    syncing_ = true;
    ignoringErrors([this] {
        Recordset& rs = model_.DGList.rsNewsList;
        const bool onRecord = gridModel_->isBound() && rs.isOpen() && !rs.isBOF() && !rs.isEOF();
        const int row = onRecord ? rs.absolutePosition() - 1 : -1;
        shownRow_ = model_.titleLine.isEmpty() ? -1 : row;
        if (row < 0 || !gridModel_->fetchThrough(row))
            return;
        const QModelIndex at = gridModel_->index(row, titleColumn);
        // Without a selection of the list, a single-row grid highlights its current row.
        const bool highlight = model_.DGList.selBookmarks.isEmpty() && !mnu_MultiRowSel_->isChecked();
        DGList_->selectionModel()->setCurrentIndex(
            at, highlight ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
        DGList_->scrollTo(at);
    });
    syncing_ = false;
    if (!model_.DGList.selBookmarks.isEmpty() || mnu_MultiRowSel_->isChecked())
        applySelection(0, gridModel_->rowCount() - 1);
}

// Rows firstRow to lastRow are selected when the list's selection holds their bookmarks.
void frmMain::applySelection(int firstRow, int lastRow)
{
    const QVariantList& bookmarks = model_.DGList.selBookmarks;
    if (lastRow < firstRow)
        return;
    syncing_ = true;
    QSet<int> wanted;
    for (const QVariant& b : bookmarks)
        wanted.insert(b.toInt());
    QItemSelection selection;
    const int lastColumn = gridModel_->columnCount() - 1;
    for (int row = firstRow; row <= lastRow; ++row)
        if (wanted.contains(gridModel_->index(row, 0).data(NewsListItemModel::BookmarkRole).toInt()))
            selection.select(gridModel_->index(row, 0), gridModel_->index(row, lastColumn));
    const bool whole = firstRow == 0 && lastRow == gridModel_->rowCount() - 1;
    DGList_->selectionModel()->select(selection, (whole ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                                     | QItemSelectionModel::Rows);
    syncing_ = false;
}

// With multi-row selection on, the rows the user selected become the list's selection, in the
// order the grid reports them; otherwise picking a row leaves the list without a selection.
void frmMain::takeSelectionFromGrid()
{
    QVariantList bookmarks;
    if (mnu_MultiRowSel_->isChecked())
        for (const QModelIndex& row : DGList_->selectionModel()->selectedRows())
            bookmarks.append(row.data(NewsListItemModel::BookmarkRole));
    model_.DGList.selBookmarks = bookmarks;
}
