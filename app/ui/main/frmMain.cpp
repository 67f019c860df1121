// frmMain's construction, layout, panes and timers; the commands are in frmMainCommands.cpp.
#include "ui/main/frmMain.h"

#include "definitions/DefineServerProbe.h"
#include "definitions/NewsConnection.h"
#include "models/GridColumns.h"
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "storage/gblModule.h"
#include "ui/common/ControlNames.h"
#include "ui/common/DragBar.h"
#include "ui/common/NodeImages.h"
#include "ui/common/PaneLayout.h"
#include "ui/common/WebView.h"
#include "ui/itemmodels/CategoryTreeItemModel.h"
#include "ui/itemmodels/NewsListItemModel.h"
#include "ui/main/ArticleGrid.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Design sizes (pixels).
constexpr QSize designSize(1000, 700);
// The tree width and grid height only seed treeWidth_ and gridHeight_, which drag-bar drops
// replace; the bar sizes stay fixed.
constexpr int designTreeWidth = 220;
constexpr int designGridHeight = 240;
constexpr int verBarWidth = 5;
constexpr int horBarHeight = 24;
constexpr int designTextHeight = 18;
constexpr int designAdHeight = 60;
// panels_ is indexed 0 to 4, but setStatusPanelText addresses the panels 1 to 5.
constexpr int panelCount = 5;

// Makes child fill host.
void fill(QWidget* host, QWidget* child)
{
    // A zero-margin layout keeps child filling host on every resize of host.
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

QTimer* timer(QObject* owner, const QString& name, int interval, bool enabled)
{
    auto* t = new QTimer(owner);
    t->setObjectName(name);
    t->setInterval(interval);
    if (enabled)
        t->start();
    return t;
}

} // namespace

// WB_ and WbAD_ are declared before model_, so WB_ already exists when model_ is built on it.
frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), WB_(new WebView(WebView::Scripts::Off)), WbAD_(new WebView(WebView::Scripts::On)),
      model_(*WB_), treeWidth_(designTreeWidth), gridHeight_(designGridHeight)
{
    nameControl(this, QStringLiteral("frmMain"), applicationTitle());
    setWindowTitle(applicationTitle());
    // Panes come first: wireTree, wireGrid and the event filters below use the widgets they
    // create.
    buildPanes();
    buildMenus();
    buildStatusBar();
    buildTimers();
    wireTree();
    wireGrid();
    threadState_ = new frmThreadState(*this, this);
    // eventFilter handles these objects: resizes drive the layout, and the tree's key events set
    // treeKeyDown_.
    for (QObject* watched : std::initializer_list<QObject*>{centralWidget(), picContent_, picDB_, lblText_, picAD_, tvList_})
        watched->installEventFilter(this);
    // Loading the window.
    picShadowH_->raise();
    picShadowV_->raise();
    RefreshFavorateMenu();
    resize(designSize);
}

frmMain::~frmMain() = default;

void frmMain::buildPanes()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    picContent_ = named(new QWidget(client), QStringLiteral("picContent"));
    picTV_ = named(new QWidget(picContent_), QStringLiteral("picTV"));
    tvList_ = named(new QTreeView(picTV_), QStringLiteral("tvList"));
    fill(picTV_, tvList_);
    picShadowV_ = named(new DragShadow(picContent_), QStringLiteral("picShadowV"));
    picShadowH_ = named(new DragShadow(picContent_), QStringLiteral("picShadowH"));
    picVer_ = named(new DragBar(Qt::Vertical, picShadowV_, picContent_), QStringLiteral("picVer"));
    picVer_->resize(verBarWidth, 0);
    picDB_ = named(new QWidget(picContent_), QStringLiteral("picDB"));
    DGList_ = named(new ArticleGrid(picDB_), QStringLiteral("DGList"));
    fill(picDB_, DGList_);
    picHor_ = named(new DragBar(Qt::Horizontal, picShadowH_, picContent_), QStringLiteral("picHor"));
    picHor_->resize(0, horBarHeight);
    // WB_ has no parent until here; picContent_ then owns it, and layoutWorkArea places it by
    // geometry rather than by a layout.
    WB_->setParent(picContent_);
    nameControl(WB_, QStringLiteral("WB"), {});
    // A drop turns the drag delta into a new tree width, using the current pane width, the content
    // width and the bar width, then lays the work area out again; picHor_ does the same for the
    // grid height.
    picVer_->dropped = [this](int delta) {
        treeWidth_ = draggedPaneSize(picTV_->width(), delta, picContent_->width(), picVer_->width());
        layoutWorkArea();
    };
    picHor_->dropped = [this](int delta) {
        gridHeight_ = draggedPaneSize(picDB_->height(), delta, picContent_->height(), picHor_->height());
        layoutWorkArea();
    };

    lblText_ = named(new QLabel(client), QStringLiteral("lblText"));
    lblText_->resize(designSize.width(), designTextHeight);
    picAD_ = named(new QWidget(client), QStringLiteral("picAD"));
    picAD_->resize(designSize.width(), designAdHeight);
    WbAD_->setParent(picAD_);
    nameControl(WbAD_, QStringLiteral("WbAD"), {});
    fill(picAD_, WbAD_);
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    nameControl(bar, QStringLiteral("StatusBar1"), {});
    // Panel 1 gets the wider minimum, and only the last panel stretches to take the spare width.
    for (int i = 1; i <= panelCount; ++i) {
        auto* panel = named(new QLabel(bar), QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumWidth(i == 1 ? 150 : 60);
        bar->addWidget(panel, i == panelCount ? 1 : 0);
        panels_.append(panel);
    }
    // pg_ is a child of the bar but not in its layout: tmrPgBar_Timer places it over the last
    // panel, and it stays hidden until setProgressBarVisible shows it.
    pg_ = named(new QProgressBar(bar), QStringLiteral("pg"));
    pg_->setRange(0, 100);
    pg_->hide();
}

void frmMain::buildTimers()
{
    // Only tmrTimeView_ starts here; tmrPgBar_ and tmrCheckBox_ are started on demand and stop
    // themselves after one tick, and tmrAd_ is reachable through tmrAd().
    tmrTimeView_ = timer(this, QStringLiteral("tmrTimeView"), 60000, true);
    tmrPgBar_ = timer(this, QStringLiteral("tmrPgBar"), 10, false);
    tmrAd_ = timer(this, QStringLiteral("tmrAd"), 60000, false);
    tmrCheckBox_ = timer(this, QStringLiteral("tmrCheckBox"), 100, false);
    connect(tmrTimeView_, &QTimer::timeout, this, &frmMain::tmrTimeView_Timer);
    connect(tmrPgBar_, &QTimer::timeout, this, &frmMain::tmrPgBar_Timer);
    connect(tmrAd_, &QTimer::timeout, this, &frmMain::tmrAd_Timer);
    connect(tmrCheckBox_, &QTimer::timeout, this, &frmMain::tmrCheckBox_Timer);
}

void frmMain::wireTree()
{
    treeModel_ = std::make_unique<CategoryTreeItemModel>(model_.tvList, ImageList1());
    tvList_->setModel(treeModel_.get());
    tvList_->setHeaderHidden(true);
    tvList_->setSelectionMode(QAbstractItemView::NoSelection);
    tvList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each tree rebuild is a reset, so the tree ends fully expanded after every rebuild.
    connect(treeModel_.get(), &QAbstractItemModel::modelReset, tvList_, &QTreeView::expandAll);
    // A check-box change marks the current press, so the click that ends it does not also click
    // the node; the tree's follow-up runs from tmrCheckBox_, and only when the tree enables it.
    connect(treeModel_.get(), &CategoryTreeItemModel::nodeChecked, this, [this] {
        checkToggled_ = true;
        if (model_.tvList.tmrCheckBoxEnabled())
            tmrCheckBox_->start();
    });
    // The flag is cleared at the start of each press, so it only ever describes the press under
    // way.
    connect(tvList_, &QTreeView::pressed, this, [this] { checkToggled_ = false; });
    connect(tvList_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (!checkToggled_)
            tvList_NodeClick(index.data(CategoryTreeItemModel::KeyRole).toString());
    });
    // Moving through the tree with the keyboard clicks the node it lands on (the focus alone,
    // which also makes a node current, does not).
    connect(tvList_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // treeKeyDown_ is kept by eventFilter; a mouse press also makes a node current, but that
        // case is handled by clicked instead.
        if (treeKeyDown_ && current.isValid())
            tvList_NodeClick(current.data(CategoryTreeItemModel::KeyRole).toString());
    });
}

void frmMain::wireGrid()
{
    gridModel_ = std::make_unique<NewsListItemModel>(model_.DGList);
    DGList_->setModel(gridModel_.get());
    for (int c = 0; c < gridColumns.size(); ++c) {
        // Column widths are stored in twips and converted here; visibleAtLoad decides which
        // columns start hidden.
        DGList_->setColumnWidth(c, twipsToPixels(gridColumns[c].width));
        DGList_->setColumnHidden(c, !gridColumns[c].visibleAtLoad);
    }
    // After each reset, the grid is moved to the list's current row and selection; rows fetched
    // later get their selection as they are inserted.
    connect(gridModel_.get(), &NewsListItemModel::listReset, this, &frmMain::syncGridToList);
    connect(gridModel_.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { applySelection(first, last); });
    connect(DGList_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMain::DGList_HeadClick);
    // The article is shown once the grid has finished the event that moved its current row
    // (showing may requery the list, which must not happen under the grid's own mouse press).
    connect(
        DGList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] {
            const int row = DGList_->currentIndex().row();
            // syncing_ keeps moves made by syncGridToList from showing an article, and shownRow_
            // keeps the shown row from being shown twice.
            if (!syncing_ && row >= 0 && row != shownRow_)
                DGList_RowColChange(row);
        },
        Qt::QueuedConnection);
    // A click on the current row shows its article when another one is shown.
    connect(DGList_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() != shownRow_)
            DGList_RowColChange(index.row());
    });
    // Only the user's changes go back to the list; changes made while syncing_ is set come from
    // the list itself.
    connect(DGList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!syncing_)
            takeSelectionFromGrid();
    });
    // With Delete disabled in the menu, the key is left to the table; otherwise the delete command
    // runs and the key is swallowed.
    DGList_->onDeleteKey = [this] {
        if (!mnu_Delete_->isEnabled())
            return false;
        mnu_Delete_Click();
        return true;
    };
    // The context menu opens only when the list has rows; ArticleGrid swallows the press either
    // way.
    DGList_->onRightPress = [this](const QPoint& at) {
        if (model_.DGList.hasRows())
            mnu_Manage_->popup(at);
    };
}

MainWindowModel& frmMain::model() { return model_; }
frmThreadState& frmMain::threadState() { return *threadState_; }
QWidget* frmMain::picAD() { return picAD_; }
QLabel* frmMain::lblText() { return lblText_; }
QTimer* frmMain::tmrAd() { return tmrAd_; }
Browser& frmMain::WB() { return *WB_; }
Browser& frmMain::WbAD() { return *WbAD_; }

void frmMain::setStatusPanelText(int panel, const QString& text)
{
    // Panels are numbered from 1, so panel 5 is panels_[4]; any other number is ignored.
    if (panel >= 1 && panel <= panels_.size())
        panels_[panel - 1]->setText(text);
}

QString frmMain::statusPanelText(int panel) const
{
    // An out-of-range panel number reads as an empty string.
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == tvList_) {
        // A key press in the tree lasts until its release or a loss of focus; the currentChanged
        // handler in wireTree reads the flag.
        if (type == QEvent::KeyPress)
            treeKeyDown_ = true;
        else if (type == QEvent::KeyRelease || type == QEvent::FocusOut)
            treeKeyDown_ = false;
    } else if (watched == centralWidget() && type == QEvent::Resize) {
        // The progress bar is placed 10 ms later by tmrPgBar_, not during this resize.
        tmrPgBar_->start();
        layoutWindow();
    } else if ((watched == picAD_ || watched == lblText_)
               && (type == QEvent::Resize || type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        // Showing, hiding or resizing the advert area or its caption changes the height left for
        // the work area.
        layoutWindow();
    } else if (watched == picContent_ && type == QEvent::Resize) {
        // The layout runs as a chain: layoutWindow resizes picContent_, which lays out the panes,
        // which resizes picDB_, which refits the title column.
        layoutWorkArea();
    } else if (watched == picDB_ && type == QEvent::Resize) {
        fillTitleColumn();
    }
    // Every branch falls through to the base filter, so no event is consumed here.
    return QMainWindow::eventFilter(watched, event);
}

// The client area: work area, advert caption and advert area from the top.
void frmMain::layoutWindow()
{
    // Setting the geometries below resizes picAD_ and lblText_, whose Resize events lead back
    // here; the flag stops that re-entry.
    if (layingOut_)
        return;
    layingOut_ = true;
    ignoringErrors([this] {
        // A hidden caption or advert area counts as zero height, so the work area takes its space.
        const WindowLayout at = ::layoutWindow(centralWidget()->size(), lblText_->isHidden() ? 0 : lblText_->height(),
                                               picAD_->isHidden() ? 0 : picAD_->height());
        picAD_->setGeometry(at.picAD);
        lblText_->setGeometry(at.lblText);
        picContent_->setGeometry(at.picContent);
    });
    layingOut_ = false;
}

void frmMain::layoutWorkArea()
{
    const WorkAreaLayout at = ::layoutWorkArea(picContent_->size(), treeWidth_, picVer_->width(), gridHeight_, picHor_->height());
    picTV_->setGeometry(at.picTV);
    picVer_->setGeometry(at.picVer);
    picDB_->setGeometry(at.picDB);
    picHor_->setGeometry(at.picHor);
    WB_->setGeometry(at.WB);
    // The drag shadows share the bars' rectangles.
    picShadowV_->setGeometry(at.picVer);
    picShadowH_->setGeometry(at.picHor);
}

void frmMain::fillTitleColumn()
{
    // left is where the title column starts inside the grid, counting the 14-pixel record
    // selectors: a section position of 300 gives 314.
    const int left = DGList_->verticalHeader()->width() + DGList_->horizontalHeader()->sectionPosition(titleColumn);
    // A negative width from fillingColumnWidth is clamped to zero.
    DGList_->setColumnWidth(titleColumn, std::max(0, fillingColumnWidth(DGList_->width(), left)));
}

void frmMain::tmrTimeView_Timer()
{
    // Panel 1 shows the date and time, refreshed once a minute.
    setStatusPanelText(1, QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH:mm")));
}

void frmMain::tmrPgBar_Timer()
{
    ignoringErrors([this] {
        pg_->setGeometry(progressBarOverPanel(panels_.last()->x(), statusBar()->width(), statusBar()->height()));
        pg_->raise();
    });
    // Stopping after one tick turns tmrPgBar_ into a single delayed placement of pg_.
    tmrPgBar_->stop();
}

// The next advert page of the main window's list, once per tick while the definition server
// answers; the probe waits up to 10 seconds with the window live, so a tick guards itself.
void frmMain::tmrAd_Timer()
{
    if (inAdTick_)
        return;
    inAdTick_ = true;
    ignoringErrors([this] {
        // The rotation is built on the first tick from gbl::adUrls1 and kept for later ticks.
        if (!rotation_)
            rotation_.emplace(gbl::adUrls1);
        // tick gets the server probe and may return no address, in which case WbAD_ keeps its
        // page.
        if (const std::optional<QString> address = rotation_->tick(isDefineServerOnline))
            WbAD_->navigate(*address);
    });
    inAdTick_ = false;
}

void frmMain::tmrCheckBox_Timer()
{
    // QTimer::start restarts a running timer, so several checks within 100 ms lead to one call
    // here; stopping the timer makes it one-shot.
    ignoringErrors([this] { model_.tvList.tmrCheckBox_Timer(); });
    tmrCheckBox_->stop();
}

void frmMain::refreshTV()
{
    ignoringErrors([this] { model_.tvList.refreshTV(newsConnection()); });
}

void frmMain::ShowNewCount() { model_.tvList.ShowNewCount(); }

void frmMain::setDownloadEnabled(bool enabled) { mnu_Download_->setEnabled(enabled); }
void frmMain::setStopEnabled(bool enabled) { mnu_Stop_->setEnabled(enabled); }

void frmMain::setProgressBarVisible(bool visible)
{
    pg_->setVisible(visible);
    // Showing the bar also schedules its placement over the status bar.
    if (visible)
        tmrPgBar_->start();
}

// The value is clamped to 0..100: 150 shows as 100, and -5 as 0.
void frmMain::setProgressBarValue(int percent) { pg_->setValue(qBound(0, percent, 100)); }
