// frmThreadState, "下载线程状态": the window in which the user follows a harvest. It is the
// progress view and the status list of the download scheduler it owns: one row per URL of the
// batch with its coloured status, the stage, the percentage with its bar, the summary line, the
// buttons to start, hide and stop (which run the main window's commands), and an advert strip
// whose timer follows the last probe of the definition server. Each of the three labels is
// copied to the main window's status bar (panels 3, 4, 5). One instance lives for the whole
// run: Esc, the hide button and the title-bar close only hide it; the downloads go on.
#pragma once

#include "definitions/AdvertRotation.h"
#include "download/DownloadScheduler.h"
#include "download/ProgressView.h"
#include "download/StatusList.h"
#include "models/ShowHtmlInBrowser.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;
class StatusListItemModel;
class WebView;

// What the progress window asks of the main window.
class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // The main window's progress bar (pg).
    virtual void setProgressBarValue(int percent) = 0;
    virtual void mnu_Download_Click() = 0;
    virtual void mnu_Stop_Click() = 0;
};

class frmThreadState : public QWidget, public ProgressView, public StatusList {
    Q_OBJECT
public:
    // A top-level window owned by owner (hidden until shown); mainWindow receives the label
    // copies and the button commands.
    frmThreadState(MainWindowCommands& mainWindow, QWidget* owner);
    ~frmThreadState() override;

    QWidget* picAD();
    QTimer* tmrAd2();
    Browser& WB();
    DownloadScheduler& scheduler();
    // The list's model (the rows of lvDownURLTask).
    StatusListItemModel& taskModel() { return *tasks_; }

    // After this a close request closes the window (the program is ending).
    void allowClose() { closing_ = true; }

    // ProgressView
    StatusList& taskList() override { return *this; }
    void setStageText(const QString& text) override;
    void setPercentText(const QString& text) override;
    void setPercentValue(int percent) override;
    void setReportText(const QString& text) override;
    void setStopEnabled(bool enabled) override;
    void setDownEnabled(bool enabled) override;

    // StatusList
    void clearRows() override;
    void addRow(const QString& key, const QString& text) override;
    void setSubItem(const QString& rowKey, const QString& subKey, const QString& text,
                    StatusColour colour = statusColour::black) override;

    void tmrAd2_Timer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layoutControls();

    MainWindowCommands& main_;
    StatusListItemModel* tasks_;
    QWidget* Picture1_;
    QTreeView* lvDownURLTask_;
    QWidget* Picture2_;
    QLabel* lblProgess_;
    QLabel* lblProcess_;
    QProgressBar* ProgressBar1_;
    QLabel* lblReport_;
    QPushButton* cmdDown_;
    QPushButton* cmdHide_;
    QPushButton* cmdStopAll_;
    QWidget* picAD_;
    WebView* WB_;
    QTimer* tmrAd2_;
    std::optional<AdvertRotation> rotation_;
    DownloadScheduler scheduler_{*this};
    bool closing_ = false;
    bool layingOut_ = false;
};
