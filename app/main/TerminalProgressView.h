// The progress window of a harvest on the terminal: each stage text and each new report text
// is a line on stderr; when stderr is a terminal, a bar with the percentage and the report
// text is redrawn in place instead of the report lines. The task list keeps only its row keys,
// so it fails on a missing or repeated row as the list control does, and shows nothing.
#pragma once

#include "download/ProgressView.h"

#include <QSet>
#include <QString>

class TerminalStatusList : public StatusList {
public:
    void clearRows() override { rows_.clear(); }
    void addRow(const QString& key, const QString& text) override;
    void setSubItem(const QString& rowKey, const QString& subKey, const QString& text, StatusColour colour) override;

    // Whether the page of that row arrived in some batch of this view.
    bool arrived(const QString& rowKey) const { return arrived_.contains(rowKey); }

private:
    QSet<QString> rows_;
    QSet<QString> arrived_;
};

class TerminalProgressView : public ProgressView {
public:
    TerminalProgressView();
    StatusList& taskList() override { return list_; }
    const TerminalStatusList& terminalTaskList() const { return list_; }
    void setStageText(const QString& text) override;
    void setPercentText(const QString&) override {}
    void setPercentValue(int percent) override;
    void setReportText(const QString& text) override;
    void setStopEnabled(bool) override {}
    void setDownEnabled(bool) override {}

    // Ends the bar's line; the last report text given.
    QString finish();

private:
    void drawBar();
    void endBar();

    TerminalStatusList list_;
    bool live_;
    bool barShown_ = false;
    int percent_ = 0;
    QString report_;
};
