// The article list (NewsList's rsNewsList) as the table model of DGList: the five grid columns
// with their captions, values read from the recordset by position (Recordset::valueAt) and
// each row's bookmark under BookmarkRole. Rows are handed to the view in batches
// (canFetchMore/fetchMore), so a list of any length opens at the cost of its first screen. A
// grid that is not bound to the list shows no rows. The model follows the list's
// notifications: any replacement, filter or reordering of the rows is a reset.
#pragma once

#include <QAbstractTableModel>
#include <QVector>
#include <functional>

class NewsList;

class NewsListItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int BookmarkRole = Qt::UserRole;
    // Rows handed to the view per fetch.
    static constexpr int batchSize = 200;

    // The model must not outlive the list; it stops listening when it goes.
    explicit NewsListItemModel(NewsList& list, QObject* parent = nullptr);
    ~NewsListItemModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Binds the grid to the list or unbinds it (a reset when that changes the binding).
    void setBound(bool bound);
    bool isBound() const { return bound_; }
    // Fetches rows until row (0-based) is among them; false when the list has no such row.
    bool fetchThrough(int row);
    // Rows the list holds (fetched or not) while bound, but at most limit: the list is read no
    // further than that, so a long list is never counted to show its first rows.
    int listRowsUpTo(int limit) const;

signals:
    // A reset is over: the rows, their order or the binding changed.
    void listReset();

private:
    void reset(const std::function<void()>& change);
    void endReset();
    void mapColumns();

    NewsList& list_;
    bool bound_ = false;
    int fetched_ = 0;
    bool busy_ = false; // a change is being announced
    QVector<int> fieldOfColumn_; // recordset field of each grid column, -1 when the list lacks it
};
