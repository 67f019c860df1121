#include "storage/DeliveredDatabase.h"

#include "platform/Command.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/SqliteStatement.h"
#include "storage/NewsDatabase.h"
#include "storage/ShippedDefinitions.h"

#include <QStringList>

namespace {

const char* const tables = R"sql(
create table news_row (
  newsID integer primary key autoincrement,
  category_ID integer,
  URL text collate nocase,
  NewsTitle text,
  NewsDate datetime,
  DownloadDate datetime,
  isNew yesno default 0,
  isDeleted yesno default 0,
  dateDeleted datetime,
  isFavorate yesno default 0,
  favoratecategory text collate nocase
);
create table news_content (newsID integer primary key, NewsContent text);
create table category (
  category_ID integer primary key autoincrement,
  keyURL text collate nocase,
  web text collate nocase,
  category text collate nocase,
  checked yesno default 0
);
create table favoratecategory (
  favoratecategory text collate nocase primary key,
  autocategory yesno default 0,
  keytitle text,
  keycontent text
);
create table BaseInfo (Ad text, Nav text, Ver text, VerNum text);
create view news as select newsID, category_ID, URL, NewsTitle, NewsDate, DownloadDate,
  (select c.NewsContent from news_content c where c.newsID = news_row.newsID) as NewsContent,
  isNew, isDeleted, dateDeleted, isFavorate, favoratecategory from news_row;
create trigger news_insert instead of insert on news begin
  insert into news_row (newsID, category_ID, URL, NewsTitle, NewsDate, DownloadDate, isNew, isDeleted,
                        dateDeleted, isFavorate, favoratecategory)
  values (new.newsID, new.category_ID, new.URL, new.NewsTitle, new.NewsDate, new.DownloadDate, new.isNew,
          new.isDeleted, new.dateDeleted, new.isFavorate, new.favoratecategory);
  insert into news_content (newsID, NewsContent) values (last_insert_rowid(), new.NewsContent);
end;
create trigger news_delete instead of delete on news begin
  delete from news_row where newsID = old.newsID;
end;
create trigger news_update_newsID instead of update of newsID on news
  when new.newsID is not old.newsID begin
  select raise(abort, 'Field ''newsID'' cannot be updated.');
end;
create trigger news_update_NewsContent instead of update of NewsContent on news begin
  insert or replace into news_content (newsID, NewsContent) values (old.newsID, new.NewsContent);
end;
)sql";

// What a database made by an earlier build lacks, added in place when it opens (each statement
// leaves a database that has it unchanged): an article's page goes with its row, whichever of
// news and news_row a delete names.
const char* const upgrades = R"sql(
create trigger if not exists news_row_delete after delete on news_row begin
  delete from news_content where newsID = old.newsID;
end;
)sql";

// Each count query of the tree finds its rows in a partial index that holds only unread rows
// of its kind; the lists, the duplicate-URL test, the date list and the purge have their own.
const char* const indexes = R"sql(
create index news_url on news_row (URL);
create index news_list on news_row (isDeleted, isNew, NewsDate desc);
create index news_by_category on news_row (category_ID, isNew, NewsDate desc);
create index news_by_favourite on news_row (favoratecategory, isNew, NewsDate desc);
create index news_by_date on news_row (isDeleted, NewsDate);
create index news_recycle_bin on news_row (isNew, NewsDate, dateDeleted) where isDeleted<>0;
create index unread_by_date on news_row (NewsDate) where isNew<>0;
create index unread_total on news_row (isDeleted) where isNew<>0 and isDeleted=0;
create index unread_recycle_bin on news_row (isDeleted) where isNew<>0 and isDeleted<>0;
create index unread_by_category on news_row (category_ID, isFavorate, isDeleted)
  where isNew<>0 and isFavorate=0 and isDeleted=0;
create index unread_by_favourite on news_row (favoratecategory, isDeleted)
  where isNew<>0 and isFavorate<>0 and isDeleted=0;
create index category_keyurl on category (keyURL);
)sql";

// The planner's statistics, written for a database of years of use (100,000 articles, a few
// thousand of them unread or in the recycle bin) rather than measured: without them the
// planner takes the full list index for the counts over the small partial ones. The program
// never runs ANALYZE, so these rows stay as written; an index without a row here is costed
// by the planner's defaults.
const char* const statistics = R"sql(
analyze sqlite_master;
insert into sqlite_stat1 (tbl, idx, stat) values
  ('news_row', null, '100000'),
  ('news_row', 'news_url', '100000 1'),
  ('news_row', 'news_list', '100000 50000 25000 300'),
  ('news_row', 'news_by_category', '100000 3300 1700 5'),
  ('news_row', 'news_by_favourite', '100000 20000 10000 100'),
  ('news_row', 'news_by_date', '100000 50000 300'),
  ('news_row', 'news_recycle_bin', '3000 1500 10 1'),
  ('news_row', 'unread_by_date', '2000 300'),
  ('news_row', 'unread_total', '2000 2000'),
  ('news_row', 'unread_recycle_bin', '100 100'),
  ('news_row', 'unread_by_category', '2000 70 70 70'),
  ('news_row', 'unread_by_favourite', '100 25 25'),
  ('category', null, '30'),
  ('category', 'category_keyurl', '30 1');
)sql";

// The view's columns that news_row holds, each written by its own trigger, so an update
// touches only the indexes of the columns it sets.
const QStringList rowColumns = {"category_ID", "URL", "NewsTitle", "NewsDate", "DownloadDate", "isNew",
                                "isDeleted", "dateDeleted", "isFavorate", "favoratecategory"};

QString columnUpdateTrigger(const QString& column)
{
    return QStringLiteral("create trigger news_update_%1 instead of update of %1 on news begin "
                          "update news_row set %1 = new.%1 where newsID = old.newsID; end")
        .arg(column);
}

// After an insert or an update of the table's yes/no columns, any value other than -1 and 0
// becomes -1 when it is not 0, and 0 when it is NULL.
QStringList yesNoTriggers(const QString& table, const QStringList& columns)
{
    QStringList abnormal, assignments;
    for (const QString& c : columns) {
        abnormal << QStringLiteral("(new.%1 is not -1 and new.%1 is not 0)").arg(c);
        assignments << QStringLiteral("%1 = case when new.%1<>0 then -1 else 0 end").arg(c);
    }
    const QString body = QStringLiteral(" when %1 begin update %2 set %3 where rowid = new.rowid; end")
                             .arg(abnormal.join(QStringLiteral(" or ")), table, assignments.join(QStringLiteral(", ")));
    return {QStringLiteral("create trigger %1_yesno_insert after insert on %1").arg(table) + body,
            QStringLiteral("create trigger %1_yesno_update after update of %2 on %1").arg(table, columns.join(QStringLiteral(", "))) + body};
}

// Splits a script at the ";" that end its statements (the schema's trigger bodies end with
// "end;", their inner statements with ";" followed by a line break inside begin … end).
QStringList statementsOf(const char* script)
{
    QStringList out;
    QString current;
    int depth = 0;
    for (const QString& line : QString::fromUtf8(script).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1String(" begin")))
            ++depth;
        if (t == QLatin1String("end;"))
            --depth;
        if (depth == 0 && t.endsWith(QLatin1Char(';'))) {
            out << current;
            current.clear();
        }
    }
    return out;
}

QStringList schema()
{
    QStringList statements = statementsOf(tables) + statementsOf(upgrades);
    for (const QString& c : rowColumns)
        statements << columnUpdateTrigger(c);
    statements << yesNoTriggers(QStringLiteral("news_row"), {"isNew", "isDeleted", "isFavorate"})
               << yesNoTriggers(QStringLiteral("category"), {"checked"})
               << yesNoTriggers(QStringLiteral("favoratecategory"), {"autocategory"});
    return statements + statementsOf(indexes) + statementsOf(statistics);
}

void fillDeliveredRows(Connection& cn)
{
    Recordset base;
    base.open(QStringLiteral("select * from BaseInfo"), cn, CursorType::Dynamic, LockType::Optimistic);
    base.addNew();
    for (const char* column : {"Ad", "Nav", "Ver", "VerNum"})
        base.field(QString::fromLatin1(column)).setValue(shippedDefinitionText(QString::fromLatin1(column)));
    base.update();
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                              "values ('<Default>', 0, '', '')"));
}

// The schema version kept in the file's user_version: 1 where the tables' text compares
// without regard to letter case; databases of earlier builds hold 0.
constexpr int schemaVersion = 1;

// Every row of a query, each as its columns' texts (NULL as a null QString).
QList<QStringList> textRows(Connection& cn, const QString& sql)
{
    QList<QStringList> rows;
    cn.readRows(sql, [&](const SqliteStatement& row) {
        QStringList columns;
        for (int c = 0; c < row.columnCount(); ++c)
            columns << (row.isNull(c) ? QString() : QString::fromUtf8(row.utf8(c)));
        rows << columns;
    });
    return rows;
}

// Favourite categories whose names differ only in letter case cannot share the case-blind key:
// every one after the first is renamed "NAME (2)", "NAME (3)", … with its articles.
void renameFavouritesEqualIgnoringCase(Connection& cn)
{
    const auto duplicates = textRows(cn, QStringLiteral(
        "select a.favoratecategory from favoratecategory a where exists (select 1 from favoratecategory b "
        "where b.favoratecategory = a.favoratecategory collate nocase and b.rowid < a.rowid) order by a.rowid"));
    for (const QStringList& row : duplicates) {
        QString name;
        for (int n = 2; name.isEmpty(); ++n) {
            const QString candidate = QStringLiteral("%1 (%2)").arg(row[0]).arg(n);
            Command taken(cn, QStringLiteral("select 1 from favoratecategory where favoratecategory = ? collate nocase"));
            taken.appendParameter(QStringLiteral("name"), candidate);
            if (taken.execute().isEOF())
                name = candidate;
        }
        for (const char* table : {"favoratecategory", "news_row"}) {
            Command rename(cn, QStringLiteral("update %1 set favoratecategory = ? where favoratecategory = ? collate binary")
                                   .arg(QString::fromLatin1(table)));
            rename.appendParameter(QStringLiteral("new"), name);
            rename.appendParameter(QStringLiteral("old"), row[0]);
            rename.execute();
        }
    }
}

// Rebuilds a table under its current declaration, keeping its rows, their ids and its
// AUTOINCREMENT counter. The views and triggers that name it must be gone; its indexes go
// with it and are made again by the caller.
void rebuildTable(Connection& cn, const QString& table)
{
    const QString head = QStringLiteral("create table %1 (").arg(table);
    for (const QString& statement : statementsOf(tables))
        if (statement.startsWith(head))
            cn.execute(QStringLiteral("create table %1_rebuilt (").arg(table) + statement.mid(head.size()));
    QStringList columns;
    for (const QStringList& column : textRows(cn, QStringLiteral("select name from pragma_table_info('%1')").arg(table)))
        columns << column[0];
    const QString list = columns.join(QStringLiteral(", "));
    const auto sequence = textRows(cn, QStringLiteral("select seq from sqlite_sequence where name = '%1'").arg(table));
    cn.execute(QStringLiteral("insert into %1_rebuilt (%2) select %2 from %1").arg(table, list));
    cn.execute(QStringLiteral("drop table %1").arg(table));
    cn.execute(QStringLiteral("alter table %1_rebuilt rename to %1").arg(table));
    if (!sequence.isEmpty())
        cn.execute(QStringLiteral("update sqlite_sequence set seq = %2 where name = '%1'").arg(table, sequence[0][0]));
}

// An earlier build declared the text columns with the default, case-sensitive comparison. The
// tables holding them are rebuilt under the current declarations; every view, trigger, index and
// planner statistic that was there is put back as it was.
void makeTextCompareIgnoringCase(Connection& cn)
{
    const QString rebuilt = QStringLiteral("('news_row', 'category', 'favoratecategory')");
    const auto dependents = textRows(cn, QStringLiteral(
        "select type, name, sql from sqlite_master where sql is not null and (type in ('view', 'trigger') "
        "or (type = 'index' and tbl_name in %1)) order by case type when 'index' then 0 when 'view' then 1 else 2 end, rowid")
                                             .arg(rebuilt));
    const bool hasStatistics = !textRows(cn, QStringLiteral("select 1 from sqlite_master where name = 'sqlite_stat1'")).isEmpty();
    const auto statistics = hasStatistics
        ? textRows(cn, QStringLiteral("select tbl, idx, stat from sqlite_stat1 where tbl in %1").arg(rebuilt))
        : QList<QStringList>();
    for (auto d = dependents.crbegin(); d != dependents.crend(); ++d) // triggers before their views
        if ((*d)[0] != QLatin1String("index"))
            cn.execute(QStringLiteral("drop %1 \"%2\"").arg((*d)[0], (*d)[1]));
    renameFavouritesEqualIgnoringCase(cn);
    for (const char* table : {"news_row", "category", "favoratecategory"})
        rebuildTable(cn, QString::fromLatin1(table));
    for (const QStringList& d : dependents)
        cn.execute(d[2]);
    for (const QStringList& s : statistics) {
        Command restore(cn, QStringLiteral("insert into sqlite_stat1 (tbl, idx, stat) values (?, ?, ?)"));
        for (const QString& value : s)
            restore.appendParameter(QStringLiteral("v"), value.isNull() ? QVariant() : QVariant(value));
        restore.execute();
    }
}

} // namespace

void upgradeNewsDatabase(Connection& cn)
{
    cn.beginTrans();
    try {
        if (textRows(cn, QStringLiteral("pragma user_version"))[0][0].toInt() < schemaVersion) {
            makeTextCompareIgnoringCase(cn);
            cn.execute(QStringLiteral("pragma user_version = %1").arg(schemaVersion));
        }
        for (const QString& statement : statementsOf(upgrades))
            cn.execute(statement);
        cn.commitTrans();
    } catch (...) {
        cn.rollbackTrans();
        throw;
    }
}

void createDeliveredDatabase(const QString& path)
{
    Connection::createDatabase(path, QString::fromUtf16(newsdb::password));
    Connection cn;
    cn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\";Jet OLEDB:Database Password=%2")
                .arg(QString(path).replace(QLatin1Char('"'), QStringLiteral("\"\"")), QString::fromUtf16(newsdb::password)));
    cn.beginTrans();
    for (const QString& statement : schema())
        cn.execute(statement);
    fillDeliveredRows(cn);
    cn.execute(QStringLiteral("pragma user_version = %1").arg(schemaVersion));
    cn.commitTrans();
}
