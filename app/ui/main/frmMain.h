// frmMain, the main window: a thin shell of menus, status bar, timers and drag bars over the
// panes that draw MainWindowModel — the category tree tvList, the article grid DGList, the
// viewer WB with its title line on picHor — and the advert area picAD with WbAD. Events go to
// the model under their own names (tvList_NodeClick, mnu_Delete_Click, …); the panes follow
// the model's notifications, and no widget runs SQL. It owns the one progress window. Slots
// that a harvest's nested event processing could re-enter guard themselves.
#pragma once

#include "definitions/AdvertRotation.h"
#include "download/windows/frmThreadState.h"
#include "harvest/HarvestMainWindow.h"
#include "models/MainWindowModel.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class ArticleGrid;
class CategoryTreeItemModel;
class DragBar;
class NewsListItemModel;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QTreeView;
class WebView;

class frmMain : public QMainWindow, public HarvestMainWindow, public MainWindowCommands {
    Q_OBJECT
public:
    // The window's load: the favourites menu, grid columns 2 and 4 hidden, the drag shadows in
    // front, the progress window created hidden. Needs the shared connection open.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowModel& model();
    frmThreadState& threadState();
    QWidget* picAD();
    QLabel* lblText();
    QTimer* tmrAd();
    Browser& WB();
    Browser& WbAD();
    // StatusBar1's panels 1 to 5.
    void setStatusPanelText(int panel, const QString& text) override;
    QString statusPanelText(int panel) const;
    // Rebuilds the tree from the database; errors are reported by the tree.
    void refreshTV();

    // The menu commands and events, by their names.
    void mnu_Download_Click() override;
    void mnu_Stop_Click() override;
    void mnu_View_Click();
    void mnu_Property_Click();
    void mnu_About_Click();
    void mnu_Help_Click();
    void mnu_Delete_Click();
    void mnu_Withdraw_Click();
    void mnu_Arr_Click(int index);
    void mnu_EditFavorate_Click();
    void mnu_MultiRowSel_Click();
    void mnu_All_Click();
    void mnu_Find_Click();
    void tvList_NodeClick(const QString& key);
    void DGList_RowColChange(int row);
    void DGList_HeadClick(int column);
    void RefreshFavorateMenu();
    // The close question while a harvest runs; true when the window may close.
    bool QueryUnload();

    void tmrTimeView_Timer();
    void tmrPgBar_Timer();
    void tmrAd_Timer();
    void tmrCheckBox_Timer();

    // HarvestMainWindow
    void setDownloadEnabled(bool enabled) override;
    void setStopEnabled(bool enabled) override;
    void setProgressBarVisible(bool visible) override;
    void ShowNewCount() override;
    // MainWindowCommands
    void setProgressBarValue(int percent) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanes();
    void buildMenus();
    void buildStatusBar();
    void buildTimers();
    void wireTree();
    void wireGrid();
    void layoutWindow();
    void layoutWorkArea();
    void fillTitleColumn();
    // The grid follows the list: its current row and its selected rows.
    void syncGridToList();
    void applySelection(int firstRow, int lastRow);
    void takeSelectionFromGrid();
    // After a command that may have shown an article: the title line and the grid.
    void afterCommand();
    void Form_Unload();

    WebView* WB_;
    WebView* WbAD_;
    MainWindowModel model_;
    std::unique_ptr<CategoryTreeItemModel> treeModel_;
    std::unique_ptr<NewsListItemModel> gridModel_;

    QWidget* picContent_ = nullptr;
    QWidget* picTV_ = nullptr;
    QTreeView* tvList_ = nullptr;
    DragBar* picVer_ = nullptr;
    QWidget* picDB_ = nullptr;
    ArticleGrid* DGList_ = nullptr;
    DragBar* picHor_ = nullptr;
    QWidget* picShadowV_ = nullptr;
    QWidget* picShadowH_ = nullptr;
    QLabel* lblText_ = nullptr;
    QWidget* picAD_ = nullptr;
    QList<QLabel*> panels_;
    QProgressBar* pg_ = nullptr;

    QAction* mnu_Download_ = nullptr;
    QAction* mnu_Stop_ = nullptr;
    QMenu* mnu_Manage_ = nullptr;
    QMenu* mnu_Favorate_ = nullptr;
    QList<QAction*> mnu_Arr_;
    QAction* mnu_EditFavorate_ = nullptr;
    QAction* mnu_Delete_ = nullptr;
    QAction* mnu_Withdraw_ = nullptr;
    QAction* mnu_MultiRowSel_ = nullptr;

    QTimer* tmrTimeView_ = nullptr;
    QTimer* tmrPgBar_ = nullptr;
    QTimer* tmrAd_ = nullptr;
    QTimer* tmrCheckBox_ = nullptr;

    QPointer<frmThreadState> threadState_;
    std::optional<AdvertRotation> rotation_;
    int treeWidth_;
    int gridHeight_;
    bool syncing_ = false;      // the grid is being moved to the list's state
    bool checkToggled_ = false; // the press under way toggled a check box
    bool treeKeyDown_ = false;  // a key press is under way in the tree
    bool inAdTick_ = false;
    bool inCommand_ = false;    // a list command runs (guards against re-entry)
    int shownRow_ = -1;         // the grid row whose article was last shown
    bool layingOut_ = false;
};
