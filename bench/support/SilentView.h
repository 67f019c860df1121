// A progress view and a main window whose controls show nothing: the download engine and the
// harvest report into them when a benchmark measures the work and not the drawing.
#pragma once

#include "download/ProgressView.h"
#include "download/StatusList.h"
#include "harvest/HarvestMainWindow.h"

class SilentList : public StatusList {
    void clearRows() override { }
    void addRow(const QString&, const QString&) override { }
    void setSubItem(const QString&, const QString&, const QString&, StatusColour) override { }
};

class SilentView : public ProgressView {
public:
    StatusList& taskList() override { return list; }
    void setStageText(const QString&) override { }
    void setPercentText(const QString&) override { }
    void setPercentValue(int) override { }
    void setReportText(const QString&) override { }
    void setStopEnabled(bool) override { }
    void setDownEnabled(bool) override { }
    SilentList list;
};

class SilentMainWindow : public HarvestMainWindow {
public:
    void setDownloadEnabled(bool) override { }
    void setStopEnabled(bool) override { }
    void setProgressBarVisible(bool) override { }
    void ShowNewCount() override { }
};
