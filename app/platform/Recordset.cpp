#include "platform/Recordset.h"

#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseSession.h"
#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"
#include "platform/FilterCriteria.h"
#include "platform/SelectStatement.h"
#include "platform/SqliteStatement.h"

#include <QStringList>

#include <QHash>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kPageRows = 256;       // rows read and cached together
constexpr size_t kCachedPages = 64;  // pages kept of a recordset that can read them again

struct Column {
    QString name;
    ColumnKind kind;
    bool text;
};

struct SortKey {
    int field;
    bool descending;
};

enum class EditMode { None, Editing, Adding };

QString quotedName(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

} // namespace

struct Recordset::Impl {
    std::shared_ptr<DatabaseSession> session;
    LockType lock = LockType::ReadOnly;
    QString readSql;                       // the query as it runs, the key in front when it has one
    std::optional<SelectStatement> select; // the single source, when rows have a key
    QString key;                           // the source's key expression ("rowid" or a column)
    std::vector<Column> columns;

    // Reading. Records are numbered in the query's order from 0; records past the query's rows
    // are the ones added since it ran. The snapshot is declared before the statements on it.
    std::unique_ptr<ReadSnapshot> snapshot;
    std::unique_ptr<SqliteStatement> cursor; // the query read forward; none once it is done
    std::unique_ptr<SqliteStatement> byKeys; // a page of rows by their keys
    int read = 0;                            // records the cursor has passed (it may read them again)
    std::optional<int> queryRows;            // the query's rows, once counted or read to the end
    std::vector<qint64> keys;                // keys of the records known, in order
    bool evictable = false;                  // pages can be dropped and read again by key
    std::unordered_map<int, std::vector<QVariant>> pages; // values of kPageRows records, row after row
    std::list<int> recent;                                // cached pages, most recently used first
    std::unordered_map<int, std::vector<QVariant>> written; // records written back or added: their values
    std::unordered_map<int, QVariant> addedKeys;
    int added = 0;
    std::unordered_set<int> deleted;

    std::optional<std::vector<int>> order; // records shown, when filter, sort or changes chose them
    int pos = 0;                           // index into the order; its size is EOF
    EditMode edit = EditMode::None;
    int posBeforeAdd = 0;
    std::map<int, QVariant> pending;
    QString filterText;
    RowPredicate filter;
    std::optional<QString> filterSql; // the filter in the engine's words, when it has them
    std::vector<int> filterFields;    // the fields the filter names
    QString sortText;
    std::vector<SortKey> sortKeys;

    bool keyed() const { return !key.isEmpty(); }
    int width() const { return int(columns.size()); }
    // Dates are kept as serials and become QDateTime only when read, which keeps reading a long
    // list cheap; serials sort and filter as the dates they are.
    QVariant present(int column, const QVariant& stored) const
    {
        if (columns[size_t(column)].kind == ColumnKind::Date && stored.isValid() && stored.typeId() != QMetaType::QString)
            return fromDateSerial(stored.toDouble());
        return stored;
    }
    static QVariant storedValue(const SqliteStatement& st, int column, ColumnKind kind)
    {
        return st.value(column, kind == ColumnKind::Date ? ColumnKind::Plain : kind);
    }

    // --- reading the query's rows

    // Runs the query on a fresh snapshot (or on the connection inside a transaction, reading
    // every row now) and reads its first row.
    void start()
    {
        snapshot = session->takeSnapshot();
        cursor = snapshot ? snapshot->prepare(readSql) : std::make_unique<SqliteStatement>(session->handle(), readSql);
        const int offset = keyed() ? 1 : 0;
        columns.clear();
        for (int c = offset; c < cursor->columnCount(); ++c)
            columns.push_back({cursor->columnName(c), cursor->columnKind(c), cursor->columnHoldsText(c)});
        evictable = snapshot && keyed();
        advance(snapshot ? 1 : std::numeric_limits<int>::max(), 0);
        if (!cursor) { // every row is in memory: nothing more to read from the snapshot
            evictable = false;
            giveBack(byKeys);
            snapshot.reset();
        }
    }

    // Reads every row of a statement that ran elsewhere.
    void readAll(SqliteStatement& st)
    {
        for (int c = 0; c < st.columnCount(); ++c)
            columns.push_back({st.columnName(c), st.columnKind(c), st.columnHoldsText(c)});
        while (st.step())
            appendRow(st, read++);
        queryRows = read;
    }

    // Hands a statement on the snapshot back to it for its next run (any other is finalized).
    void giveBack(std::unique_ptr<SqliteStatement>& statement)
    {
        if (snapshot && statement)
            snapshot->keep(std::move(statement));
        statement.reset();
    }

    ~Impl()
    {
        giveBack(byKeys);
        giveBack(cursor);
    }

    void reset()
    {
        giveBack(byKeys);
        giveBack(cursor);
        snapshot.reset();
        read = 0;
        queryRows.reset();
        keys.clear();
        pages.clear();
        recent.clear();
        written.clear();
        addedKeys.clear();
        added = 0;
        deleted.clear();
        order.reset();
    }

    void touch(int page)
    {
        if (!evictable || (!recent.empty() && recent.front() == page))
            return;
        recent.remove(page);
        recent.push_front(page);
        while (recent.size() > kCachedPages) {
            pages.erase(recent.back());
            recent.pop_back();
        }
    }

    // Keeps the values of record r from the statement's current row, when its page holds the
    // records before it.
    void appendRow(const SqliteStatement& st, int r)
    {
        const int page = r / kPageRows;
        auto it = pages.find(page);
        if (it == pages.end()) {
            if (r % kPageRows != 0)
                return;
            it = pages.emplace(page, std::vector<QVariant>()).first;
            it->second.reserve(size_t(kPageRows) * columns.size());
            touch(page);
        } else if (int(it->second.size()) != (r % kPageRows) * width()) {
            return;
        }
        const int offset = keyed() ? 1 : 0;
        for (int c = 0; c < width(); ++c)
            it->second.push_back(storedValue(st, c + offset, columns[size_t(c)].kind));
    }

    // Moves the cursor on until it has passed `until` records or the query ends; keeps the
    // values of the records from storeFrom on (of every record when pages cannot be read again).
    void advance(int until, int storeFrom)
    {
        while (cursor && read < until) {
            if (!cursor->step()) {
                queryRows = read;
                giveBack(cursor);
                break;
            }
            if (keyed() && read >= int(keys.size()))
                keys.push_back(cursor->int64(0));
            if (!evictable || read >= storeFrom)
                appendRow(*cursor, read);
            ++read;
        }
    }

    int queryRowCount()
    {
        if (!queryRows) {
            std::unique_ptr<SqliteStatement> count = snapshot->prepare(select ? select->countSql() : countStatementOf(readSql));
            count->step();
            queryRows = int(count->int64(0));
            giveBack(count);
        }
        return *queryRows;
    }

    int recordTotal() { return queryRowCount() + added; }

    // The field that shows the key itself (the key column of a view), if any.
    int keyField() const
    {
        const QString name = key.startsWith(QLatin1Char('"')) ? key.mid(1, key.size() - 2) : key;
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    }

    // Records whose existence (and key) is known.
    int known() const { return keyed() ? int(keys.size()) : read; }

    // Starts the query again on the same snapshot, which gives the same rows in the same order.
    void rewind()
    {
        giveBack(cursor);
        cursor = snapshot->prepare(readSql);
        read = 0;
    }

    // Whether record r exists; reads on to it, keeping its page's values when storeValues.
    bool exists(int r, bool storeValues = true)
    {
        if (r < 0)
            return false;
        if (r < known())
            return true;
        if (cursor && !queryRows)
            advance(r + 1, storeValues ? r / kPageRows * kPageRows : std::numeric_limits<int>::max());
        return r < known() || (queryRows && r < *queryRows + added);
    }

    QVariant keyOf(int r)
    {
        if (r >= known() && cursor)
            advance(r + 1, std::numeric_limits<int>::max());
        if (r < known())
            return QVariant(keys[size_t(r)]);
        const auto it = addedKeys.find(r);
        return it != addedKeys.end() ? it->second : QVariant();
    }

    // Reads the records of the page that lie before the cursor again, by their keys.
    void readByKeys(int page)
    {
        const int first = page * kPageRows;
        const int end = std::min(first + kPageRows, known());
        if (!byKeys) {
            QStringList marks;
            for (int i = 0; i < kPageRows; ++i)
                marks << QStringLiteral("?");
            byKeys = snapshot->prepare(QStringLiteral("select %1, %2 from %3 where %1 in (%4)")
                                        .arg(key, select->columns(), quotedName(select->source()), marks.join(QLatin1Char(','))));
        }
        byKeys->reset();
        QHash<qint64, int> recordOf;
        for (int r = first; r < end; ++r) {
            byKeys->bind(r - first + 1, keys[size_t(r)]);
            recordOf.insert(keys[size_t(r)], r - first);
        }
        std::vector<QVariant> cells(size_t(end - first) * columns.size());
        while (byKeys->step()) {
            const auto it = recordOf.constFind(byKeys->int64(0));
            if (it == recordOf.constEnd())
                continue;
            for (int c = 0; c < width(); ++c)
                cells[size_t(*it * width() + c)] = storedValue(*byKeys, c + 1, columns[size_t(c)].kind);
        }
        pages[page] = std::move(cells);
        touch(page);
    }

    // The stored values of record r, which exists; valid until the next read.
    const QVariant* values(int r)
    {
        if (const auto w = written.find(r); w != written.end())
            return w->second.data();
        const int page = r / kPageRows;
        auto it = pages.find(page);
        if (it == pages.end() || int(it->second.size()) <= (r % kPageRows) * width()) {
            if (r < known() && (r < read || r - read >= kPageRows))
                readByKeys(page);
            else
                advance(r + 1, r / kPageRows * kPageRows);
            it = pages.find(page);
            if (it == pages.end() || int(it->second.size()) <= (r % kPageRows) * width()) {
                readByKeys(page); // the cursor passed the page's first records without keeping them
                advance(page * kPageRows + kPageRows, 0);
                it = pages.find(page);
            }
        } else {
            touch(page);
        }
        return it->second.data() + size_t(r % kPageRows) * columns.size();
    }

    // --- positions

    int recordAt(int position) const { return order ? (*order)[size_t(position)] : position; }
    // Whether the position exists; reads on to it, keeping its page's values when storeValues.
    bool positionExists(int position, bool storeValues = true)
    {
        return order ? position >= 0 && position < int(order->size()) : exists(position, storeValues);
    }
    int size() { return order ? int(order->size()) : recordTotal(); }
    bool onRecord() { return pos >= 0 && positionExists(pos); }
    int currentRecord()
    {
        if (!onRecord())
            return -1;
        const int r = recordAt(pos);
        return deleted.count(r) ? -1 : r;
    }

    int requireCurrent()
    {
        const int r = currentRecord();
        if (r < 0)
            throwDataError(DataError::NoCurrentRecord);
        return r;
    }

    void requireWritable() const
    {
        if (lock == LockType::ReadOnly || !keyed())
            throwDataError(DataError::NotUpdatable);
    }

    int fieldIndex(const QString& name) const
    {
        const QStringView wanted = QStringView(name).trimmed();
        for (size_t i = 0; i < columns.size(); ++i)
            if (QStringView(columns[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
                return int(i);
        throwDataError(DataError::ItemNotFound, name);
    }

    // Every record in query order, once the order is to be kept as a list.
    void listOrder()
    {
        if (order)
            return;
        std::vector<int> all(static_cast<size_t>(recordTotal()));
        std::iota(all.begin(), all.end(), 0);
        order = std::move(all);
    }

    // Whether record r passes the test (none: every record passes); none when there is no
    // record r. A record the cursor is about to read is tested on the fields the test names,
    // read straight from the cursor; its values are not kept (they can be read again by key).
    std::optional<bool> passes(int r, std::vector<QVariant>& scratch, const RowPredicate& test, const std::vector<int>& fields)
    {
        if (r != read || !evictable || !cursor || !test || written.count(r)) {
            if (!exists(r, test != nullptr))
                return std::nullopt;
            return !deleted.count(r) && (!test || test(values(r)));
        }
        if (!cursor->step()) {
            queryRows = read;
            giveBack(cursor);
            return passes(r, scratch, test, fields);
        }
        if (read >= int(keys.size()))
            keys.push_back(cursor->int64(0));
        ++read;
        for (const int f : fields)
            scratch[size_t(f)] = storedValue(*cursor, f + 1, columns[size_t(f)].kind);
        return !deleted.count(r) && test(scratch.data());
    }

    // The first record from r on in query order that passes the test, or the record count.
    // The cursor starts again when it stands past r (a second search reads no page by key).
    int firstPassing(int r, const RowPredicate& test, const std::vector<int>& fields)
    {
        if (const int f = keyField(); keyed() && f >= 0 && std::all_of(fields.begin(), fields.end(), [f](int g) { return g == f; })) {
            std::vector<QVariant> row(columns.size());
            for (; r < known(); ++r) { // a test of the key alone needs no row
                row[size_t(f)] = keys[size_t(r)];
                if (!deleted.count(r) && test(row.data()))
                    return r;
            }
        }
        if (evictable && read > r)
            rewind();
        if (evictable)
            advance(r, std::numeric_limits<int>::max());
        std::vector<QVariant> scratch(columns.size());
        for (;; ++r) {
            const std::optional<bool> found = passes(r, scratch, test, fields);
            if (!found || *found)
                return r;
        }
    }

    void applyOrder()
    {
        if (!filter && sortKeys.empty() && deleted.empty() && added == 0) {
            order.reset();
            return;
        }
        std::optional<std::vector<int>> shown;
        if (filter && filterSql && evictable)
            shown = passingInEngine();
        if (!shown)
            shown = passingHere();
        if (!sortKeys.empty())
            sortRecords(*shown);
        order = std::move(*shown);
    }

    // The records that pass the filter (every record without one), each tested here.
    std::vector<int> passingHere()
    {
        if (evictable && filter && read > 0)
            rewind();
        std::vector<int> shown;
        std::vector<QVariant> scratch(columns.size());
        for (int r = 0;; ++r) {
            const std::optional<bool> shows = passes(r, scratch, filter, filterFields);
            if (!shows)
                break;
            if (*shows)
                shown.push_back(r);
        }
        return shown;
    }

    // The records that pass the filter, the engine testing the rows where they lie: the keys of
    // the query's rows, then the keys of the rows that also meet the filter, each in one pass.
    // The keys read become the records' keys and the cursor is dropped: pages are read by key
    // from then on. None, and nothing changed, when the query cannot be narrowed so, the engine
    // refuses it, or its keys disagree with those already read. Records written back or added
    // since the query ran are tested here.
    std::optional<std::vector<int>> passingInEngine()
    {
        const std::optional<QString> allSql = select->keysOnly(key);
        const std::optional<QString> passingSql = select->keysOnly(key, *filterSql);
        if (!allSql || !passingSql)
            return std::nullopt;
        std::vector<qint64> allKeys;
        std::unordered_set<qint64> passingKeys;
        const bool ran = ignoringErrors([&] {
            readKeys(*allSql, [&](qint64 k) { allKeys.push_back(k); });
            readKeys(*passingSql, [&](qint64 k) { passingKeys.insert(k); });
        });
        const bool agrees = allKeys.size() >= keys.size() && std::equal(keys.begin(), keys.end(), allKeys.begin())
            && (!queryRows || *queryRows == int(allKeys.size()));
        if (!ran || !agrees)
            return std::nullopt;
        keys = std::move(allKeys);
        queryRows = int(keys.size());
        giveBack(cursor);
        std::vector<int> shown;
        for (int r = 0; r < recordTotal(); ++r) {
            if (deleted.count(r))
                continue;
            const bool here = r >= *queryRows || written.count(r);
            if (here ? filter(values(r)) : passingKeys.count(keys[size_t(r)]) > 0)
                shown.push_back(r);
        }
        return shown;
    }

    // Runs a statement of keys on the snapshot, handing each key to take.
    void readKeys(const QString& sql, const std::function<void(qint64)>& take)
    {
        std::unique_ptr<SqliteStatement> st = snapshot->prepare(sql);
        while (st->step())
            take(st->int64(0));
        giveBack(st);
    }

    void sortRecords(std::vector<int>& shown)
    {
        const size_t n = sortKeys.size();
        std::vector<QVariant> sortValues(shown.size() * n);
        for (size_t i = 0; i < shown.size(); ++i) {
            const QVariant* row = values(shown[i]);
            for (size_t k = 0; k < n; ++k)
                sortValues[i * n + k] = row[sortKeys[k].field];
        }
        std::vector<int> index(shown.size());
        std::iota(index.begin(), index.end(), 0);
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
            for (size_t k = 0; k < n; ++k) {
                const int c = compareFieldValues(sortValues[size_t(a) * n + k], sortValues[size_t(b) * n + k]);
                if (c != 0)
                    return sortKeys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<int> sorted(shown.size());
        for (size_t i = 0; i < index.size(); ++i)
            sorted[i] = shown[size_t(index[i])];
        shown = std::move(sorted);
    }

    // --- writing rows back

    // Runs a statement that writes; returns the rows it changed.
    long runWrite(SqliteStatement& st)
    {
        const qint64 before = session->totalChanges();
        session->watchChanges();
        while (st.step()) {
        }
        return session->rowsAffected(before);
    }

    // Reads the record's row again from the table, so it shows what the table holds (defaults,
    // -1 for true); the record keeps these values until the next requery.
    void refresh(int r)
    {
        std::vector<QVariant> row(values(r), values(r) + width());
        SqliteStatement st(session->handle(), QStringLiteral("select %1, %2 from %3 where %1=?")
                                                  .arg(key, select->columns(), quotedName(select->source())));
        st.bind(1, keyOf(r));
        if (st.step())
            for (int c = 0; c < width(); ++c)
                row[size_t(c)] = storedValue(st, c + 1, columns[size_t(c)].kind);
        written[r] = std::move(row);
    }

    void insertRow(int r)
    {
        QStringList names, marks;
        for (const auto& [f, v] : pending) {
            names << quotedName(columns[size_t(f)].name);
            marks << QStringLiteral("?");
        }
        const QString target = quotedName(select->source());
        SqliteStatement st(session->handle(), pending.empty() ? QStringLiteral("insert into %1 default values").arg(target)
                                                              : QStringLiteral("insert into %1 (%2) values (%3)")
                                                                    .arg(target, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        int n = 1;
        for (const auto& [f, v] : pending)
            st.bind(n++, v, columns[size_t(f)].kind);
        runWrite(st);
        const std::optional<qint64> id = session->firstInsertedRow();
        if (!id)
            throwDataError(DataError::RowNotLocated);
        addedKeys[r] = *id;
        refresh(r);
    }

    void updateRow(int r)
    {
        QStringList sets;
        for (const auto& [f, v] : pending)
            sets << quotedName(columns[size_t(f)].name) + QStringLiteral("=?");
        SqliteStatement st(session->handle(), session->routeWrite(QStringLiteral("update %1 set %2 where %3=?")
                                                  .arg(quotedName(select->source()), sets.join(QStringLiteral(", ")), key)));
        int n = 1;
        for (const auto& [f, v] : pending)
            st.bind(n++, v, columns[size_t(f)].kind);
        st.bind(n, keyOf(r));
        if (runWrite(st) == 0)
            throwDataError(DataError::RowNotLocated);
        refresh(r);
    }

    // Writes an edit or a new record that is in progress.
    void writePending()
    {
        if (edit == EditMode::None)
            return;
        const int r = requireCurrent();
        if (edit == EditMode::Adding)
            insertRow(r);
        else
            updateRow(r);
        pending.clear();
        edit = EditMode::None;
    }

    // Leaves the current record: writes its edit and drops it from the order when deleted.
    void leaveRecord()
    {
        writePending();
        if (order && onRecord() && deleted.count(recordAt(pos)))
            order->erase(order->begin() + pos);
    }

    std::vector<SortKey> parseSort(const QString& text) const
    {
        std::vector<SortKey> keys;
        for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QStringList words = piece.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            bool descending = false;
            const QString last = words.last().toUpper();
            if (words.size() > 1 && (last == QLatin1String("ASC") || last == QLatin1String("DESC"))) {
                descending = last == QLatin1String("DESC");
                words.removeLast();
            }
            QString name = words.join(QLatin1Char(' '));
            if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
                name = name.mid(1, name.size() - 2);
            keys.push_back({fieldIndex(name), descending});
        }
        return keys;
    }

    // The criteria as a test of a row, and in SQL when the rows have a key and each field they
    // name is a text column of the source; fields receives the fields they name.
    Criteria parse(const QString& criteria, std::vector<int>* fields = nullptr) const
    {
        const auto index = [this, fields](const QString& name) {
            const int f = fieldIndex(name);
            if (fields)
                fields->push_back(f);
            return f;
        };
        return parseCriteria(criteria, index, [this](int f) -> std::optional<QString> {
            const Column& c = columns[size_t(f)];
            if (!select || !c.text || c.kind != ColumnKind::Plain || !select->showsColumn(c.name))
                return std::nullopt;
            return quotedName(c.name);
        });
    }
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Impl& Recordset::impl() const
{
    if (!d)
        throwDataError(DataError::ObjectClosed);
    return *d;
}

void Recordset::open(const QString& sql, Connection& connection, CursorType, LockType lock)
{
    if (d)
        throwDataError(DataError::ObjectOpen);
    auto impl = std::make_unique<Impl>();
    impl->session = connection.session();
    impl->lock = lock;
    impl->readSql = sql;
    if (auto select = SelectStatement::parseSingleTable(sql)) {
        const QString key = impl->session->keyColumnOf(select->source());
        if (!key.isEmpty()) {
            impl->key = key == QLatin1String("rowid") ? key : quotedName(key);
            impl->readSql = select->withKey(impl->key);
            impl->select = std::move(select);
        }
    }
    impl->start();
    d = std::move(impl);
}

Recordset Recordset::run(const std::shared_ptr<DatabaseSession>& session, SqliteStatement& statement, long* recordsAffected)
{
    Recordset rs;
    if (statement.columnCount() > 0) {
        auto impl = std::make_unique<Impl>();
        impl->session = session;
        impl->readSql = statement.sql();
        impl->readAll(statement);
        rs.d = std::move(impl);
        if (recordsAffected)
            *recordsAffected = -1;
        return rs;
    }
    const qint64 before = session->totalChanges();
    session->watchChanges();
    statement.step();
    if (recordsAffected)
        *recordsAffected = session->rowsAffected(before);
    return rs;
}

void Recordset::close() { d.reset(); }

bool Recordset::isOpen() const { return d != nullptr; }

void Recordset::requery()
{
    Impl& i = impl();
    i.writePending();
    const bool wasOnRecord = i.onRecord();
    const int before = i.currentRecord();
    const QVariant key = before >= 0 && i.keyed() ? i.keyOf(before) : QVariant();
    const int oldPos = i.pos;
    i.reset();
    i.start();
    i.applyOrder();
    i.pos = 0;
    if (!wasOnRecord || !i.positionExists(0))
        return;
    if (key.isValid())
        for (int p = 0; i.positionExists(p, false); ++p)
            if (i.keyOf(i.recordAt(p)) == key) {
                i.pos = p;
                return;
            }
    i.pos = std::min(oldPos, i.size() - 1);
}

bool Recordset::isBOF() const
{
    Impl& i = impl();
    return !i.positionExists(0) || i.pos < 0;
}

bool Recordset::isEOF() const
{
    Impl& i = impl();
    return !i.positionExists(0) || (i.pos >= 0 && !i.positionExists(i.pos));
}

void Recordset::moveFirst()
{
    Impl& i = impl();
    i.leaveRecord();
    if (!i.positionExists(0))
        throwDataError(DataError::NoCurrentRecord);
    i.pos = 0;
}

void Recordset::moveNext()
{
    Impl& i = impl();
    if (isEOF())
        throwDataError(DataError::NoCurrentRecord);
    i.writePending();
    if (i.order && i.deleted.count(i.recordAt(i.pos)))
        i.order->erase(i.order->begin() + i.pos); // the next record moves into this position
    else
        ++i.pos;
}

int Recordset::recordCount() const
{
    Impl& i = impl();
    return i.size() - (i.onRecord() && i.currentRecord() < 0 ? 1 : 0);
}

bool Recordset::hasRecordAt(int position) const
{
    Impl& i = impl();
    const int hiddenCurrent = i.onRecord() && i.currentRecord() < 0 ? 1 : 0; // deleted, until the next move
    return position >= 1 && i.positionExists(position - 1 + hiddenCurrent);
}

int Recordset::absolutePosition() const
{
    if (isBOF())
        return PositionBOF;
    if (isEOF())
        return PositionEOF;
    return impl().pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    Impl& i = impl();
    i.leaveRecord();
    if (position < 1 || !i.positionExists(position - 1))
        throwDataError(DataError::BadArguments, QStringLiteral("AbsolutePosition %1").arg(position));
    i.pos = position - 1;
}

QVariant Recordset::bookmark() const
{
    Impl& i = impl();
    return i.requireCurrent() + 1;
}

void Recordset::setBookmark(const QVariant& bookmark)
{
    Impl& i = impl();
    i.leaveRecord();
    const int record = bookmark.toInt() - 1;
    if (!i.order) {
        if (!i.exists(record))
            throwDataError(DataError::BadArguments, QStringLiteral("Bookmark %1").arg(bookmark.toString()));
        i.pos = record;
        return;
    }
    const auto it = std::find(i.order->begin(), i.order->end(), record);
    if (it == i.order->end())
        throwDataError(DataError::BadArguments, QStringLiteral("Bookmark %1").arg(bookmark.toString()));
    i.pos = int(it - i.order->begin());
}

std::vector<int> Recordset::positionsOf(const QList<QVariant>& bookmarks) const
{
    Impl& i = impl();
    std::vector<int> positions;
    positions.reserve(size_t(bookmarks.size()));
    if (!i.order) {
        for (const QVariant& bookmark : bookmarks) {
            const int record = bookmark.toInt() - 1;
            positions.push_back(i.exists(record, false) ? record + 1 : 0);
        }
        return positions;
    }
    std::unordered_map<int, int> positionOfRecord;
    for (const QVariant& bookmark : bookmarks)
        positionOfRecord.emplace(bookmark.toInt() - 1, 0);
    for (size_t p = 0; p < i.order->size(); ++p)
        if (const auto it = positionOfRecord.find((*i.order)[p]); it != positionOfRecord.end())
            it->second = int(p) + 1;
    for (const QVariant& bookmark : bookmarks)
        positions.push_back(positionOfRecord.at(bookmark.toInt() - 1));
    return positions;
}

int Recordset::fieldCount() const { return int(impl().columns.size()); }

Field Recordset::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throwDataError(DataError::ItemNotFound, QString::number(index));
    return Field(this, index);
}

Field Recordset::field(const QString& name) { return Field(this, impl().fieldIndex(name)); }

QVariant Recordset::valueAt(int position, int fieldIndex) const
{
    Impl& i = impl();
    if (position < 1 || !i.positionExists(position - 1) || fieldIndex < 0 || fieldIndex >= i.width())
        throwDataError(DataError::BadArguments, QStringLiteral("position %1, field %2").arg(position).arg(fieldIndex));
    return i.present(fieldIndex, i.values(i.recordAt(position - 1))[fieldIndex]);
}

QVariant Recordset::bookmarkAt(int position) const
{
    Impl& i = impl();
    if (position < 1 || !i.positionExists(position - 1))
        throwDataError(DataError::BadArguments, QStringLiteral("position %1").arg(position));
    return i.recordAt(position - 1) + 1;
}

QString Recordset::fieldName(int index) const { return impl().columns[size_t(index)].name; }

QVariant Recordset::fieldValue(int index) const
{
    Impl& i = impl();
    const int r = i.requireCurrent();
    const auto it = i.pending.find(index);
    return it != i.pending.end() ? it->second : i.present(index, i.values(r)[index]);
}

void Recordset::setFieldValue(int index, const QVariant& value)
{
    Impl& i = impl();
    i.requireWritable();
    i.requireCurrent();
    if (i.edit == EditMode::None)
        i.edit = EditMode::Editing;
    i.pending[index] = value;
}

void Recordset::addNew()
{
    Impl& i = impl();
    i.requireWritable();
    i.leaveRecord();
    i.posBeforeAdd = i.pos;
    i.listOrder();
    const int r = i.recordTotal();
    ++i.added;
    i.written[r] = std::vector<QVariant>(i.columns.size());
    i.order->push_back(r);
    i.pos = int(i.order->size()) - 1;
    i.edit = EditMode::Adding;
}

void Recordset::update() { impl().writePending(); }

void Recordset::cancelUpdate()
{
    Impl& i = impl();
    if (i.edit == EditMode::Adding) {
        i.written.erase(i.order->back());
        i.order->pop_back();
        --i.added;
        i.pos = i.posBeforeAdd;
    }
    i.pending.clear();
    i.edit = EditMode::None;
}

void Recordset::deleteRecord()
{
    Impl& i = impl();
    i.requireWritable();
    if (i.edit == EditMode::Adding) { // the new record was never written: dropping it is the delete
        cancelUpdate();
        return;
    }
    const int r = i.requireCurrent();
    i.pending.clear();
    i.edit = EditMode::None;
    SqliteStatement st(i.session->handle(), i.session->routeWrite(QStringLiteral("delete from %1 where %2=?")
                                                                    .arg(quotedName(i.select->source()), i.key)));
    st.bind(1, i.keyOf(r));
    if (i.runWrite(st) == 0)
        throwDataError(DataError::RowNotLocated);
    i.listOrder();
    i.deleted.insert(r);
}

QString Recordset::filter() const { return impl().filterText; }

void Recordset::setFilter(const QString& criteria)
{
    Impl& i = impl();
    std::vector<int> fields;
    Criteria parsed = criteria.trimmed().isEmpty() ? Criteria() : i.parse(criteria, &fields);
    i.leaveRecord();
    i.filter = std::move(parsed.test);
    i.filterSql = std::move(parsed.sql);
    i.filterFields = std::move(fields);
    i.filterText = criteria;
    i.applyOrder();
    i.pos = 0;
}

QString Recordset::sort() const { return impl().sortText; }

void Recordset::setSort(const QString& order)
{
    Impl& i = impl();
    std::vector<SortKey> keys = i.parseSort(order);
    i.leaveRecord();
    i.sortKeys = std::move(keys);
    i.sortText = order;
    i.applyOrder();
    i.pos = 0;
}

void Recordset::find(const QString& criterion)
{
    Impl& i = impl();
    std::vector<int> fields;
    const RowPredicate predicate = i.parse(criterion, &fields).test;
    i.leaveRecord();
    int p = std::max(i.pos, 0);
    if (!i.order) {
        i.pos = i.firstPassing(p, predicate, fields);
        return;
    }
    for (; i.positionExists(p); ++p)
        if (predicate(i.values(i.recordAt(p)))) {
            i.pos = p;
            return;
        }
    i.pos = p;
}
