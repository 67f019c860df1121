// The progress view: what the download scheduler and the harvest driver show of a batch. The
// progress window implements it with its controls (named in comments), the command line with
// terminal output and the tests with recorders. Every call only displays; none feeds back.
#pragma once

#include "download/StatusList.h"

#include <QString>

class ProgressView {
public:
    virtual ~ProgressView() = default;
    // One row per URL of the batch (lvDownURLTask).
    virtual StatusList& taskList() = 0;
    // The stage of the harvest (lblProgess).
    virtual void setStageText(const QString& text) = 0;
    // The percentage as text, "N%" (lblProcess).
    virtual void setPercentText(const QString& text) = 0;
    // The percentage 0 to 100 on the window's bar (ProgressBar1) and on the main window's (pg).
    virtual void setPercentValue(int percent) = 0;
    // The summary line (lblReport).
    virtual void setReportText(const QString& text) = 0;
    // The stop button (cmdStopAll) and the download button (cmdDown).
    virtual void setStopEnabled(bool enabled) = 0;
    virtual void setDownEnabled(bool enabled) = 0;
};
