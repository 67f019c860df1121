#include "ui/itemmodels/NewsListItemModel.h"

#include "models/GridColumns.h"
#include "models/NewsList.h"

#include <QDateTime>

namespace {

// A cell as the grid writes it: the unread flag as "+", dates as "yyyy-MM-dd" (with the time
// when there is one), everything else as text.
QVariant cellText(int column, const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (column == 0)
        return value.toBool() ? QStringLiteral("+") : QString();
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate) {
        const QDateTime when = value.toDateTime();
        return when.time() == QTime(0, 0) ? when.date().toString(QStringLiteral("yyyy-MM-dd"))
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    return value.toString();
}

} // namespace

NewsListItemModel::NewsListItemModel(NewsList& list, QObject* parent) : QAbstractTableModel(parent), list_(list)
{
    list_.setNotifications({[this] { beginResetModel(); }, [this] { endReset(); }});
}

NewsListItemModel::~NewsListItemModel() { list_.setNotifications({}); }

void NewsListItemModel::mapColumns()
{
    fieldOfColumn_ = QVector<int>(gridColumns.size(), -1);
    if (!list_.rsNewsList.isOpen())
        return;
    for (int c = 0; c < gridColumns.size(); ++c)
        for (int f = 0; f < list_.rsNewsList.fieldCount(); ++f)
            if (list_.rsNewsList.field(f).name().compare(gridColumns[c].field, Qt::CaseInsensitive) == 0)
                fieldOfColumn_[c] = f;
}

int NewsListItemModel::listRowsUpTo(int limit) const
{
    const Recordset& rs = list_.rsNewsList;
    if (!bound_ || !rs.isOpen())
        return 0;
    // A list that ends before the limit has been read to its end, so counting it is free.
    return rs.hasRecordAt(limit) ? limit : rs.recordCount();
}

void NewsListItemModel::reset(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endReset();
}

// The first batch of the new rows. A view that asks for more while it hears of the reset is
// answered at its next ask.
void NewsListItemModel::endReset()
{
    mapColumns();
    fetched_ = listRowsUpTo(batchSize);
    busy_ = true;
    endResetModel();
    busy_ = false;
    emit listReset();
}

void NewsListItemModel::setBound(bool bound)
{
    if (bound != bound_)
        reset([&] { bound_ = bound; });
}

int NewsListItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fetched_; }

int NewsListItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(gridColumns.size()); }

QVariant NewsListItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= fetched_)
        return {};
    if (role == BookmarkRole)
        return list_.rsNewsList.bookmarkAt(index.row() + 1);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const int field = fieldOfColumn_.value(index.column(), -1);
    return field < 0 ? QVariant() : cellText(index.column(), list_.rsNewsList.valueAt(index.row() + 1, field));
}

QVariant NewsListItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The record selectors on the left carry no text.
    if (orientation != Qt::Horizontal || section < 0 || section >= gridColumns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return gridColumns[section].caption;
    return {};
}

bool NewsListItemModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && listRowsUpTo(fetched_ + 1) > fetched_;
}

// A view may ask for more while it hears of rows just inserted; that waits for its next ask.
void NewsListItemModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent) || busy_)
        return;
    const int more = listRowsUpTo(fetched_ + batchSize) - fetched_;
    busy_ = true;
    beginInsertRows({}, fetched_, fetched_ + more - 1);
    fetched_ += more;
    endInsertRows();
    busy_ = false;
}

bool NewsListItemModel::fetchThrough(int row)
{
    if (row < 0 || listRowsUpTo(row + 1) <= row)
        return false;
    if (row >= fetched_ && !busy_) {
        busy_ = true;
        beginInsertRows({}, fetched_, row);
        fetched_ = row + 1;
        endInsertRows();
        busy_ = false;
    }
    return row < fetched_;
}
