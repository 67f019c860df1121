// A recordset: the rows of one query in its order, with a current record, positions counted
// from 1 in the current order (filter and sort applied) and bookmarks that name one record
// whatever the order until the next requery. Rows are read on demand, a page at a time, from a
// snapshot of the database taken when the recordset opened or was last requeried, so what it
// shows is the query's result at that moment whatever is written meanwhile (a recordset opened
// inside a transaction reads every row at once on the connection, which sees the transaction's
// changes). Opening costs the first row; counting costs one count of the query in the engine,
// while asking whether a position exists reads no further than it; moving forward reads on; a
// jump back to an evicted page reads it again by its keys; sort and find walk the rows once, and
// so does a filter, unless the engine can answer it (LIKE clauses on text columns): then it costs
// two key-only reads of the query. With a lock other than read-only on a select of one table
// or view, AddNew, field assignment, Update and Delete write that row back at once (its key
// alone locates it) and the record then shows what the table holds.
#pragma once

#include "platform/Field.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Connection;
class DatabaseSession;
class SqliteStatement;

enum class CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };

class Recordset {
public:
    // AbsolutePosition before the first and after the last record.
    static constexpr int PositionBOF = -2;
    static constexpr int PositionEOF = -3;

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // Runs the query; the first record becomes current. AppError ObjectOpen when already open.
    void open(const QString& sql, Connection& connection, CursorType cursor = CursorType::ForwardOnly,
              LockType lock = LockType::ReadOnly);
    // Closes, dropping an edit that was not written.
    void close();
    bool isOpen() const;
    // Runs the query again, keeping filter and sort, and stays on the current record when it is
    // still there, else at the same position (or the last record when fewer remain).
    void requery();

    bool isBOF() const;
    bool isEOF() const;
    void moveFirst();
    void moveNext();
    int recordCount() const;
    // Whether position <= recordCount(), reading no further than that position.
    bool hasRecordAt(int position) const;
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    QVariant bookmark() const;
    void setBookmark(const QVariant& bookmark);
    // The positions of the records the bookmarks name in the current order (0 for a bookmark
    // it does not hold): one pass over a filtered or sorted order, else reading no further than
    // the furthest record named.
    std::vector<int> positionsOf(const QList<QVariant>& bookmarks) const;

    int fieldCount() const;
    Field field(int index);
    Field field(const QString& name);
    // For grids: a field of the record at a position of the current order, and its bookmark.
    QVariant valueAt(int position, int fieldIndex) const;
    QVariant bookmarkAt(int position) const;

    void addNew();
    // Writes the edited or added record; AppError RowNotLocated when its row is gone.
    void update();
    void cancelUpdate();
    // Deletes the current record's row at once; the record stays current until the next move.
    void deleteRecord();

    // Criteria as FilterCriteria.h reads them; an empty text shows every record again. The
    // first record of the new order becomes current.
    QString filter() const;
    void setFilter(const QString& criteria);
    // "field [ASC|DESC][, …]"; an empty text restores the query's order.
    QString sort() const;
    void setSort(const QString& order);
    // Moves forward from the current record (itself included) to the first one that matches;
    // to EOF when none does.
    void find(const QString& criterion);

private:
    friend class Field;
    friend class Connection;
    friend class Command;
    struct Impl;
    Impl& impl() const;
    QString fieldName(int index) const;
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    // The result of a statement that ran on the session: its rows as a read-only recordset
    // (records affected -1), or a closed recordset and the rows the statement changed.
    static Recordset run(const std::shared_ptr<DatabaseSession>& session, SqliteStatement& statement,
                         long* recordsAffected);

    std::unique_ptr<Impl> d;
};
