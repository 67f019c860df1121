// Recorders for the download engine's views: a status list that keeps its rows like the list
// control (and fails like it on a missing or duplicate row), and a progress view that records
// every text it is given. Each timer event of the scheduler ends its progress step with one
// report text, so reportTexts also counts the scheduler's timer events.
#pragma once

#include "download/ProgressView.h"
#include "platform/ErrorStyles.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

struct SubItem {
    QString text;
    StatusColour colour;
};

class RecordingStatusList : public StatusList {
public:
    struct Row {
        QString text;
        QMap<QString, SubItem> subItems;
        QList<SubItem> progressHistory;
    };

    void clearRows() override
    {
        rows.clear();
        order.clear();
    }
    void addRow(const QString& key, const QString& text) override
    {
        if (rows.contains(key))
            throw AppError(35602, QStringLiteral("ListView"), QStringLiteral("Key is not unique in collection"));
        rows.insert(key, Row{text, {}, {}});
        order.append(key);
    }
    void setSubItem(const QString& rowKey, const QString& subKey, const QString& text, StatusColour colour) override
    {
        auto row = rows.find(rowKey);
        if (row == rows.end())
            throw AppError(35601, QStringLiteral("ListView"), QStringLiteral("Element not found"));
        row->subItems[subKey] = SubItem{text, colour};
        if (subKey == QLatin1String("progress"))
            row->progressHistory.append(SubItem{text, colour});
    }

    QStringList progressTexts(const QString& rowKey) const
    {
        QStringList out;
        for (const SubItem& s : rows.value(rowKey).progressHistory)
            out.append(s.text);
        return out;
    }
    SubItem progress(const QString& rowKey) const { return rows.value(rowKey).subItems.value(QStringLiteral("progress")); }

    QMap<QString, Row> rows;
    QStringList order;
};

class RecordingProgressView : public ProgressView {
public:
    StatusList& taskList() override { return list; }
    void setStageText(const QString& text) override { stageTexts.append(text); }
    void setPercentText(const QString& text) override { percentTexts.append(text); }
    void setPercentValue(int percent) override { percentValues.append(percent); }
    void setReportText(const QString& text) override
    {
        reportTexts.append(text);
        if (onTimerEvent)
            onTimerEvent();
    }
    void setStopEnabled(bool enabled) override { stopEnabled.append(enabled); }
    void setDownEnabled(bool enabled) override { downEnabled.append(enabled); }

    RecordingStatusList list;
    QStringList stageTexts;
    QStringList percentTexts;
    QList<int> percentValues;
    QStringList reportTexts;
    QList<bool> stopEnabled;
    QList<bool> downEnabled;
    // Called at the end of the progress step of every timer event.
    std::function<void()> onTimerEvent;
};
