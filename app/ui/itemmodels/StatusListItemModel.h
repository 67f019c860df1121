// The progress window's task list (lvDownURLTask) as a table model that is itself the
// StatusList the scheduler and the fetches write to: rows keyed by URL (the row's text, column
// "keyURL"), sub-items "title" ("主题") and "progress" ("下载状态") with their own colours.
// Adding a row is one insertion, changing a sub-item one dataChanged of that cell, so a batch
// of any size costs no relayout per change. A present row key or a missing row or sub-item
// throws AppError as the list control did.
#pragma once

#include "download/StatusList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>
#include <array>

class StatusListItemModel : public QAbstractTableModel, public StatusList {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void clearRows() override;
    void addRow(const QString& key, const QString& text) override;
    void setSubItem(const QString& rowKey, const QString& subKey, const QString& text,
                    StatusColour colour = statusColour::black) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of a key, or -1.
    int rowOf(const QString& key) const { return rowOfKey_.value(key, -1); }

private:
    struct Cell {
        QString text;
        StatusColour colour = statusColour::black;
    };
    QVector<std::array<Cell, 3>> rows_;
    QHash<QString, int> rowOfKey_;
};
