/*
 * Builds the download progress window. It has a URL task list over a StatusListItemModel, a panel
 * with stage and percent labels, a bar, a report line and three buttons, and an advert strip
 * holding a web view. Its display methods write to these controls and mirror stage, percent and
 * report into main-window status panels 3, 4 and 5 and its progress bar. Closing and Escape only
 * hide the window unless closing_ is set. The layout is recomputed when the window or the advert
 * strip changes size or visibility.
 */
#include "download/windows/frmThreadState.h"

#include "storage/gblModule.h"
#include "ui/common/ControlNames.h"
#include "ui/common/PaneLayout.h"
#include "ui/common/WebView.h"
#include "ui/itemmodels/StatusListItemModel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// Design sizes (pixels): the window, the advert strip, the list's columns.
constexpr QSize designSize(640, 480);
constexpr int designAdHeight = 60;
// Widths of the URL and title columns; the last column stretches over the remaining width.
constexpr int urlColumnWidth = 260;
constexpr int titleColumnWidth = 200;

// An empty text, such as the initial report line, falls back to the object name as the accessible
// name.
void setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? label->objectName() : text);
}

} // namespace

// Qt::Window makes this a top-level window despite the owner; the model is parented to it and
// deleted with it.
frmThreadState::frmThreadState(MainWindowCommands& mainWindow, QWidget* owner)
    : QWidget(owner, Qt::Window), main_(mainWindow), tasks_(new StatusListItemModel(this))
{
    nameControl(this, QStringLiteral("frmThreadState"), QStringLiteral("下载线程状态"));
    setWindowTitle(QStringLiteral("下载线程状态"));
    buildControls();
    resize(designSize);
}

frmThreadState::~frmThreadState() = default;

void frmThreadState::buildControls()
{
    Picture1_ = named(new QWidget(this), QStringLiteral("Picture1"));
    lvDownURLTask_ = named(new QTreeView(Picture1_), QStringLiteral("lvDownURLTask"));
    lvDownURLTask_->setRootIsDecorated(false);
    lvDownURLTask_->setUniformRowHeights(true);
    lvDownURLTask_->setModel(tasks_);
    lvDownURLTask_->header()->resizeSection(0, urlColumnWidth);
    lvDownURLTask_->header()->resizeSection(1, titleColumnWidth);
    lvDownURLTask_->header()->setStretchLastSection(true);

    Picture2_ = named(new QWidget(Picture1_), QStringLiteral("Picture2"));
    lblProgess_ = named(new QLabel(Picture2_), QStringLiteral("lblProgess"));
    lblProcess_ = named(new QLabel(Picture2_), QStringLiteral("lblProcess"));
    ProgressBar1_ = named(new QProgressBar(Picture2_), QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setTextVisible(false);
    lblReport_ = named(new QLabel(Picture2_), QStringLiteral("lblReport"));
    setCaption(lblProgess_, QStringLiteral("下载进度："));
    setCaption(lblProcess_, QStringLiteral("0%"));
    setCaption(lblReport_, QString());
    cmdDown_ = named(new QPushButton(QStringLiteral("开始下载(&D)"), Picture2_), QStringLiteral("cmdDown"), QStringLiteral("开始下载(&D)"));
    cmdHide_ = named(new QPushButton(QStringLiteral("隐藏(Esc)"), Picture2_), QStringLiteral("cmdHide"), QStringLiteral("隐藏(Esc)"));
    cmdStopAll_ = named(new QPushButton(QStringLiteral("停止所有线程(&S)"), Picture2_), QStringLiteral("cmdStopAll"),
                        QStringLiteral("停止所有线程(&S)"));
    // Stop starts disabled; within this window only setStopEnabled changes it.
    cmdStopAll_->setEnabled(false);
    // The buttons only forward to the main window's commands.
    connect(cmdDown_, &QPushButton::clicked, this, [this] { main_.mnu_Download_Click(); });
    connect(cmdHide_, &QPushButton::clicked, this, &QWidget::hide);
    connect(cmdStopAll_, &QPushButton::clicked, this, [this] { main_.mnu_Stop_Click(); });

    // Row 0 holds the stage, row 1 the bar over three columns with the percentage beside it, row 2
    // the report and row 3 the buttons in columns 1 to 3. Column 0 stretches, which pushes the
    // buttons right.
    auto* grid = new QGridLayout(Picture2_);
    grid->addWidget(lblProgess_, 0, 0, 1, 4);
    grid->addWidget(ProgressBar1_, 1, 0, 1, 3);
    grid->addWidget(lblProcess_, 1, 3);
    grid->addWidget(lblReport_, 2, 0, 1, 4);
    grid->addWidget(cmdDown_, 3, 1);
    grid->addWidget(cmdHide_, 3, 2);
    grid->addWidget(cmdStopAll_, 3, 3);
    grid->setColumnStretch(0, 1);

    picAD_ = named(new QWidget(this), QStringLiteral("picAD"));
    // The strip starts at the design width and advert height; that height decides how much room
    // layoutControls leaves for the list.
    picAD_->resize(designSize.width(), designAdHeight);
    picAD_->installEventFilter(this);
    WB_ = named(new WebView(WebView::Scripts::On, picAD_), QStringLiteral("WB"));

    tmrAd2_ = new QTimer(this);
    tmrAd2_->setObjectName(QStringLiteral("tmrAd2"));
    // The first tick, and so the first advert, comes a full minute after construction.
    tmrAd2_->setInterval(60000);
    connect(tmrAd2_, &QTimer::timeout, this, &frmThreadState::tmrAd2_Timer);
    tmrAd2_->start();
}

QWidget* frmThreadState::picAD() { return picAD_; }
QTimer* frmThreadState::tmrAd2() { return tmrAd2_; }
Browser& frmThreadState::WB() { return *WB_; }
DownloadScheduler& frmThreadState::scheduler() { return scheduler_; }

void frmThreadState::layoutControls()
{
    // A hidden strip is passed as height 0; the panel's height comes from its layout's size hint.
    const int adHeight = picAD_->isHidden() ? 0 : picAD_->height();
    const ThreadStateLayout at = layoutThreadState(size(), adHeight, Picture2_->sizeHint().height());
    Picture1_->setGeometry(at.Picture1);
    lvDownURLTask_->setGeometry(at.lvDownURLTask);
    Picture2_->setGeometry(at.Picture2);
    picAD_->setGeometry(at.picAD);
    // The web view is the strip's child, so it is placed at the strip's own origin.
    WB_->setGeometry(QRect(QPoint(0, 0), at.picAD.size()));
}

void frmThreadState::resizeEvent(QResizeEvent*) { layoutControls(); }

// A new height or visibility of the advert strip lays the window out again.
bool frmThreadState::eventFilter(QObject* watched, QEvent* event)
{
    // layingOut_ stops recursion, because layoutControls sets the strip's geometry, which sends
    // another Resize through this filter.
    if (watched == picAD_ && (event->type() == QEvent::Resize || event->type() == QEvent::ShowToParent
                              || event->type() == QEvent::HideToParent)
        && !layingOut_) {
        layingOut_ = true;
        layoutControls();
        layingOut_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmThreadState::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void frmThreadState::closeEvent(QCloseEvent* event)
{
    // Only a close with closing_ set really closes. Any other close, such as from the title-bar
    // button, becomes a hide, so the window and its rows survive.
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

void frmThreadState::setStageText(const QString& text)
{
    setCaption(lblProgess_, text);
    main_.setStatusPanelText(3, text);
}

void frmThreadState::setPercentText(const QString& text)
{
    setCaption(lblProcess_, text);
    main_.setStatusPanelText(4, text);
}

void frmThreadState::setPercentValue(int percent)
{
    // The window's bar is clamped to 0–100 (for example, 120 shows as 100), while the main window
    // receives the raw value.
    ProgressBar1_->setValue(qBound(0, percent, 100));
    main_.setProgressBarValue(percent);
}

void frmThreadState::setReportText(const QString& text)
{
    setCaption(lblReport_, text);
    main_.setStatusPanelText(5, text);
}

void frmThreadState::setStopEnabled(bool enabled) { cmdStopAll_->setEnabled(enabled); }
void frmThreadState::setDownEnabled(bool enabled) { cmdDown_->setEnabled(enabled); }

void frmThreadState::clearRows() { tasks_->clearRows(); }
void frmThreadState::addRow(const QString& key, const QString& text) { tasks_->addRow(key, text); }
void frmThreadState::setSubItem(const QString& rowKey, const QString& subKey, const QString& text, StatusColour colour)
{
    tasks_->setSubItem(rowKey, subKey, text, colour);
}

// The strip shows each address of the progress window's advert list once, in order, while the
// last probe of the definition server succeeded; the list is taken at the first tick.
void frmThreadState::tmrAd2_Timer()
{
    if (!rotation_)
        rotation_.emplace(gbl::adUrls2);
    // The online flag is read through a function, so it is checked at each tick. When no address
    // comes back, the strip keeps its current page.
    if (const std::optional<QString> address = rotation_->tick([] { return gbl::bolOnline; }))
        WB_->navigate(*address);
}
