#include "storage/DeliveredDatabase.h"

#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "storage/NewsDatabase.h"
#include "storage/ShippedDefinitions.h"

#include <QStringList>

namespace {

const char* const tables = R"sql(
create table news_row (
  newsID integer primary key autoincrement,
  category_ID integer,
  URL text,
  NewsTitle text,
  NewsDate datetime,
  DownloadDate datetime,
  isNew yesno default 0,
  isDeleted yesno default 0,
  dateDeleted datetime,
  isFavorate yesno default 0,
  favoratecategory text
);
create table news_content (newsID integer primary key, NewsContent text);
create table category (
  category_ID integer primary key autoincrement,
  keyURL text,
  web text,
  category text,
  checked yesno default 0
);
create table favoratecategory (
  favoratecategory text primary key,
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

} // namespace

void upgradeNewsDatabase(Connection& cn)
{
    cn.beginTrans();
    try {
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
    cn.commitTrans();
}
