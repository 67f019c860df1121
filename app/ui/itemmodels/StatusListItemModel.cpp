/*
 * Keeps the task list as a vector of three-cell rows plus a hash from row key to row index. addRow
 * appends a row and records its key. setSubItem finds the row by key and the column by sub-item
 * key, replaces that one cell and signals only that cell. clearRows empties both containers under
 * a model reset. data reads text and colour straight from the stored cell, and headers come from
 * the fixed caption list. No row is removed singly, so the indexes in the hash stay valid until
 * clearRows.
 */
#include "ui/itemmodels/StatusListItemModel.h"

#include "platform/ErrorStyles.h"

#include <QColor>

namespace {

const QStringList captions{QStringLiteral("keyURL"), QStringLiteral("主题"), QStringLiteral("下载状态")};

// The column of a sub-item key; AppError "Element not found" for another key.
int columnOf(const QString& subKey)
{
    // Column 0 holds the row's own text and has no sub-item key, so "keyURL" or any unknown key
    // throws here.
    if (subKey == QLatin1String("title"))
        return 1;
    if (subKey == QLatin1String("progress"))
        return 2;
    throw AppError(35601, QStringLiteral("ListView"), QStringLiteral("Element not found"));
}

} // namespace

void StatusListItemModel::clearRows()
{
    beginResetModel();
    rows_.clear();
    rowOfKey_.clear();
    endResetModel();
}

void StatusListItemModel::addRow(const QString& key, const QString& text)
{
    // The key is checked before beginInsertRows, so a duplicate throws with the model untouched.
    if (rowOfKey_.contains(key))
        throw AppError(35602, QStringLiteral("ListView"), QStringLiteral("Key is not unique in collection"));
    // The new row's index is the current size: with 3 rows, the key maps to row 3.
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    rows_.append({Cell{text}, Cell{}, Cell{}});
    rowOfKey_.insert(key, row);
    endInsertRows();
}

void StatusListItemModel::setSubItem(const QString& rowKey, const QString& subKey, const QString& text, StatusColour colour)
{
    const int row = rowOf(rowKey);
    if (row < 0)
        throw AppError(35601, QStringLiteral("ListView"), QStringLiteral("Element not found"));
    const int column = columnOf(subKey);
    // The colour is replaced together with the text; a call without a colour resets the cell to
    // black.
    rows_[row][column] = Cell{text, colour};
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::ForegroundRole});
}

int StatusListItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int StatusListItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(captions.size()); }

QVariant StatusListItemModel::data(const QModelIndex& index, int role) const
{
    // The column bound matches the fixed three-cell array of each row.
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= 3)
        return {};
    const Cell& cell = rows_[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::ForegroundRole:
        return QColor(cell.colour.red, cell.colour.green, cell.colour.blue);
    default:
        return {};
    }
}

QVariant StatusListItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        && section >= 0 && section < captions.size())
        return captions.at(section);
    // Vertical headers and other roles get the base class's default.
    return QAbstractTableModel::headerData(section, orientation, role);
}
