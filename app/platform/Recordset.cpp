#include "platform/Recordset.h"

#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseSession.h"
#include "platform/DateSerial.h"
#include "platform/FilterCriteria.h"
#include "platform/SelectStatement.h"
#include "platform/SqliteStatement.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Column {
    QString name;
    ColumnKind kind;
};

struct Record {
    QVariant key;
    bool deleted = false;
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
    QString readSql;                       // the query as it runs, the key in front when writable
    std::optional<SelectStatement> select; // the single source, when rows can be written back
    QString key;                           // the source's key expression ("rowid" or a column)
    std::vector<Column> columns;
    std::vector<Record> records; // in the query's order; a bookmark is an index here + 1
    std::vector<QVariant> cells; // the records' values, row after row; a date as its serial
    std::vector<int> order;      // records shown, after filter and sort
    int pos = 0;                 // index into order; order.size() is EOF
    EditMode edit = EditMode::None;
    int posBeforeAdd = 0;
    std::map<int, QVariant> pending;
    QString filterText;
    RowPredicate filter;
    QString sortText;
    std::vector<SortKey> sortKeys;

    bool keyed() const { return !key.isEmpty(); }
    QVariant* row(int record) { return cells.data() + size_t(record) * columns.size(); }
    const QVariant* row(int record) const { return cells.data() + size_t(record) * columns.size(); }
    // Dates are kept as serials and become QDateTime only when read, which keeps opening a long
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
    bool onRecord() const { return pos >= 0 && pos < int(order.size()); }
    int currentRecord() const { return onRecord() && !records[size_t(order[size_t(pos)])].deleted ? order[size_t(pos)] : -1; }

    int requireCurrent() const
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

    // Reads every row of the statement, replacing the records only when all were read.
    void load(SqliteStatement& st)
    {
        const int offset = keyed() ? 1 : 0;
        std::vector<Column> cols;
        for (int c = offset; c < st.columnCount(); ++c)
            cols.push_back({st.columnName(c), st.columnKind(c)});
        std::vector<Record> rows;
        std::vector<QVariant> values;
        while (st.step()) {
            rows.push_back({keyed() ? QVariant(st.int64(0)) : QVariant(), false});
            for (size_t c = 0; c < cols.size(); ++c)
                values.push_back(storedValue(st, int(c) + offset, cols[c].kind));
        }
        columns = std::move(cols);
        records = std::move(rows);
        cells = std::move(values);
    }

    void query()
    {
        SqliteStatement st(session->handle(), readSql);
        load(st);
    }

    void applyOrder()
    {
        order.clear();
        for (size_t r = 0; r < records.size(); ++r)
            if (!records[r].deleted && (!filter || filter(row(int(r)))))
                order.push_back(int(r));
        if (sortKeys.empty())
            return;
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            for (const SortKey& k : sortKeys) {
                const int c = compareFieldValues(row(a)[k.field], row(b)[k.field]);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

    // Runs a statement that writes; returns the rows it changed.
    long runWrite(SqliteStatement& st)
    {
        const qint64 before = session->totalChanges();
        session->watchChanges();
        while (st.step()) {
        }
        return session->rowsAffected(before);
    }

    // Reads the record's row again, so it shows what the table holds (defaults, -1 for true).
    void refresh(int r)
    {
        SqliteStatement st(session->handle(), QStringLiteral("select %1, %2 from %3 where %1=?")
                                                  .arg(key, select->columns(), quotedName(select->source())));
        st.bind(1, records[size_t(r)].key);
        if (!st.step())
            return;
        for (size_t c = 0; c < columns.size(); ++c)
            row(r)[c] = storedValue(st, int(c) + 1, columns[c].kind);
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
        records[size_t(r)].key = *id;
        refresh(r);
    }

    void updateRow(int r)
    {
        QStringList sets;
        for (const auto& [f, v] : pending)
            sets << quotedName(columns[size_t(f)].name) + QStringLiteral("=?");
        SqliteStatement st(session->handle(), QStringLiteral("update %1 set %2 where %3=?")
                                                  .arg(quotedName(select->source()), sets.join(QStringLiteral(", ")), key));
        int n = 1;
        for (const auto& [f, v] : pending)
            st.bind(n++, v, columns[size_t(f)].kind);
        st.bind(n, records[size_t(r)].key);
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
        if (onRecord() && records[size_t(order[size_t(pos)])].deleted)
            order.erase(order.begin() + pos);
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

    RowPredicate parse(const QString& criteria) const
    {
        return parseCriteria(criteria, [this](const QString& name) { return fieldIndex(name); });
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
    if (lock != LockType::ReadOnly) {
        if (auto select = SelectStatement::parseSingleTable(sql)) {
            const QString key = impl->session->keyColumnOf(select->source());
            if (!key.isEmpty()) {
                impl->key = key == QLatin1String("rowid") ? key : quotedName(key);
                impl->readSql = select->withKey(impl->key);
                impl->select = std::move(select);
            }
        }
    }
    impl->query();
    impl->applyOrder();
    d = std::move(impl);
}

Recordset Recordset::run(const std::shared_ptr<DatabaseSession>& session, SqliteStatement& statement, long* recordsAffected)
{
    Recordset rs;
    if (statement.columnCount() > 0) {
        auto impl = std::make_unique<Impl>();
        impl->session = session;
        impl->readSql = statement.sql();
        impl->load(statement);
        impl->applyOrder();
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
    const QVariant key = before >= 0 && i.keyed() ? i.records[size_t(before)].key : QVariant();
    const int oldPos = i.pos;
    i.query();
    i.applyOrder();
    i.pos = 0;
    if (!wasOnRecord || i.order.empty())
        return;
    if (key.isValid()) {
        const auto it = std::find_if(i.order.begin(), i.order.end(), [&](int r) { return i.records[size_t(r)].key == key; });
        if (it != i.order.end()) {
            i.pos = int(it - i.order.begin());
            return;
        }
    }
    i.pos = std::min(oldPos, int(i.order.size()) - 1);
}

bool Recordset::isBOF() const
{
    const Impl& i = impl();
    return i.order.empty() || i.pos < 0;
}

bool Recordset::isEOF() const
{
    const Impl& i = impl();
    return i.order.empty() || i.pos >= int(i.order.size());
}

void Recordset::moveFirst()
{
    Impl& i = impl();
    i.leaveRecord();
    if (i.order.empty())
        throwDataError(DataError::NoCurrentRecord);
    i.pos = 0;
}

void Recordset::moveNext()
{
    Impl& i = impl();
    if (isEOF())
        throwDataError(DataError::NoCurrentRecord);
    i.writePending();
    if (i.records[size_t(i.order[size_t(i.pos)])].deleted)
        i.order.erase(i.order.begin() + i.pos); // the next record moves into this position
    else
        ++i.pos;
}

int Recordset::recordCount() const
{
    Impl& i = impl();
    return int(i.order.size()) - (i.onRecord() && i.currentRecord() < 0 ? 1 : 0);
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
    if (position < 1 || position > int(i.order.size()))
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
    const auto it = std::find(i.order.begin(), i.order.end(), record);
    if (it == i.order.end())
        throwDataError(DataError::BadArguments, QStringLiteral("Bookmark %1").arg(bookmark.toString()));
    i.pos = int(it - i.order.begin());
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
    const Impl& i = impl();
    if (position < 1 || position > int(i.order.size()) || fieldIndex < 0 || fieldIndex >= int(i.columns.size()))
        throwDataError(DataError::BadArguments, QStringLiteral("position %1, field %2").arg(position).arg(fieldIndex));
    return i.present(fieldIndex, i.row(i.order[size_t(position - 1)])[fieldIndex]);
}

QVariant Recordset::bookmarkAt(int position) const
{
    const Impl& i = impl();
    if (position < 1 || position > int(i.order.size()))
        throwDataError(DataError::BadArguments, QStringLiteral("position %1").arg(position));
    return i.order[size_t(position - 1)] + 1;
}

QString Recordset::fieldName(int index) const { return impl().columns[size_t(index)].name; }

QVariant Recordset::fieldValue(int index) const
{
    Impl& i = impl();
    const int r = i.requireCurrent();
    const auto it = i.pending.find(index);
    return it != i.pending.end() ? it->second : i.present(index, i.row(r)[index]);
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
    i.records.push_back({QVariant(), false});
    i.cells.resize(i.cells.size() + i.columns.size());
    i.order.push_back(int(i.records.size()) - 1);
    i.pos = int(i.order.size()) - 1;
    i.edit = EditMode::Adding;
}

void Recordset::update() { impl().writePending(); }

void Recordset::cancelUpdate()
{
    Impl& i = impl();
    if (i.edit == EditMode::Adding) {
        i.order.pop_back();
        i.records.pop_back();
        i.cells.resize(i.cells.size() - i.columns.size());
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
    Record& r = i.records[size_t(i.requireCurrent())];
    i.pending.clear();
    i.edit = EditMode::None;
    SqliteStatement st(i.session->handle(), QStringLiteral("delete from %1 where %2=?").arg(quotedName(i.select->source()), i.key));
    st.bind(1, r.key);
    if (i.runWrite(st) == 0)
        throwDataError(DataError::RowNotLocated);
    r.deleted = true;
}

QString Recordset::filter() const { return impl().filterText; }

void Recordset::setFilter(const QString& criteria)
{
    Impl& i = impl();
    RowPredicate predicate = criteria.trimmed().isEmpty() ? RowPredicate() : i.parse(criteria);
    i.leaveRecord();
    i.filter = std::move(predicate);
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
    const RowPredicate predicate = i.parse(criterion);
    i.leaveRecord();
    for (int p = std::max(i.pos, 0); p < int(i.order.size()); ++p)
        if (predicate(i.row(i.order[size_t(p)]))) {
            i.pos = p;
            return;
        }
    i.pos = int(i.order.size());
}
