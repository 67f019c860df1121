// What a harvest changes in the main window: its download and stop commands (mnu_Download,
// mnu_Stop), the visibility of its progress bar (pg; the bar's value follows the progress
// view), and the repaint of the unread counts (ShowNewCount). The window implements it, the
// command line and the tests record it.
#pragma once

class HarvestMainWindow {
public:
    virtual ~HarvestMainWindow() = default;
    virtual void setDownloadEnabled(bool enabled) = 0;
    virtual void setStopEnabled(bool enabled) = 0;
    virtual void setProgressBarVisible(bool visible) = 0;
    virtual void ShowNewCount() = 0;
};
