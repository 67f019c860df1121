#include "main/Commands.h"

#include "definitions/NewsConnection.h"
#include "download/DownloadScheduler.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/MainDownProc.h"
#include "main/DataFolder.h"
#include "main/DefinitionServer.h"
#include "main/Terminal.h"
#include "main/TerminalProgressView.h"
#include "models/ArticleCommands.h"
#include "models/FavorateCategories.h"
#include "models/MainWindowModel.h"
#include "models/NodeClick.h"
#include "platform/DateSerial.h"
#include "platform/SqliteStatement.h"
#include "models/StartupSequence.h"
#include "storage/Main.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The fields of a listing line that come from the list's columns, in the order streamList keeps.
const char* const listFields[] = {"NewsID", "isnew", "NewsDate", "dateDeleted", "NewsTitle"};

// The viewer's browser on the command line: it remembers the page it was sent to.
class PageAddress : public Browser {
public:
    void navigate(const QString& address) override { last = address; }
    QString last;
};

// What a harvest changes in the main window: on the command line only the counts.
class CountsRepaint : public HarvestMainWindow {
public:
    explicit CountsRepaint(CategoryTree& tree) : tree_(tree) {}
    void setDownloadEnabled(bool) override {}
    void setStopEnabled(bool) override {}
    void setProgressBarVisible(bool) override {}
    void ShowNewCount() override { tree_.ShowNewCount(); }

private:
    CategoryTree& tree_;
};

int fail(const QString& reason)
{
    printErr(QStringLiteral("velmoradown: ") + reason);
    return ExitFailure;
}

void printTree(const CategoryTree& tree)
{
    for (const TreeNode& node : tree.nodes())
        printOut(QString(node.isRoot() ? 0 : 2, QLatin1Char(' ')) + (node.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                 + node.text + QLatin1Char('\t') + node.key);
}

// The listing's lines, written in blocks. A list repeats its dates, so the text of the last day
// and deletion time is kept.
class ListingOutput {
public:
    ListingOutput() { out_.reserve(blockBytes + 4096); }
    ~ListingOutput() { flush(); }
    // id, unread flag, date, deletion time, title; tabs and line breaks in the title become blanks.
    void line(QByteArrayView id, bool unread, const QDate& day, const QDateTime& deleted, QByteArrayView title)
    {
        out_ += id;
        out_ += unread ? "\t1\t" : "\t0\t";
        if (day != lastDay_) {
            lastDay_ = day;
            lastDayText_ = day.toString(Qt::ISODate).toLatin1();
        }
        out_ += lastDayText_;
        out_ += '\t';
        if (deleted != lastDeleted_) {
            lastDeleted_ = deleted;
            lastDeletedText_ = deleted.isValid() ? deleted.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toLatin1() : QByteArray();
        }
        out_ += lastDeletedText_;
        out_ += '\t';
        const qsizetype start = out_.size();
        out_ += title;
        char* const text = out_.data();
        for (qsizetype i = start; i < out_.size(); ++i)
            if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n')
                text[i] = ' ';
        out_ += '\n';
        if (out_.size() > blockBytes)
            flush();
    }

private:
    void flush()
    {
        std::fwrite(out_.constData(), 1, size_t(out_.size()), stdout);
        out_.resize(0);
    }
    static constexpr qsizetype blockBytes = 65536;
    QByteArray out_;
    QDate lastDay_;
    QByteArray lastDayText_;
    QDateTime lastDeleted_;
    QByteArray lastDeletedText_;
};

// The rows of the list in its current order (filter and sort applied).
void printList(Recordset& rs)
{
    if (!rs.isOpen() || rs.isBOF())
        return;
    const Field id = rs.field(QStringLiteral("NewsID"));
    const Field unread = rs.field(QStringLiteral("isnew"));
    const Field date = rs.field(QStringLiteral("NewsDate"));
    const Field deleted = rs.field(QStringLiteral("dateDeleted"));
    const Field title = rs.field(QStringLiteral("NewsTitle"));
    ListingOutput out;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        out.line(id.value().toString().toUtf8(), unread.value().toBool(), date.value().toDate(), deleted.value().toDateTime(),
                 title.value().toString().toUtf8());
}

// The rows of a list query as they come from the database, none kept: the same lines as
// printList for a list without filter or sort, in constant memory.
void streamList(const QString& query)
{
    ListingOutput out;
    std::array<int, 5> column {};
    newsConnection().readRows(query, [&](const SqliteStatement& row) {
        if (column[0] == column[1]) // the first row: where each field stands
            for (int c = 0; c < row.columnCount(); ++c)
                for (int f = 0; f < 5; ++f)
                    if (row.columnName(c).compare(QLatin1String(listFields[f]), Qt::CaseInsensitive) == 0)
                        column[size_t(f)] = c;
        const auto serial = [&](int f) { return row.isNull(column[size_t(f)]) ? std::nan("") : row.number(column[size_t(f)]); };
        out.line(row.utf8(column[0]), row.number(column[1]) != 0, dateOfSerial(serial(2)),
                 fromDateSerial(serial(3)), row.utf8(column[4]));
    });
}

// The first key that names no node of the tree, if any.
std::optional<QString> unknownNode(const CategoryTree& tree, const QStringList& keys)
{
    for (const QString& key : keys)
        if (!tree.node(key))
            return key;
    return std::nullopt;
}

QList<long> articleIds(const QStringList& texts)
{
    QList<long> ids;
    for (const QString& t : texts)
        ids.append(t.toLong());
    return ids;
}

// The first id that names no stored article, if any.
std::optional<long> missingArticle(const QList<long>& ids)
{
    QSet<long> stored;
    Recordset rs = newsConnection().execute(QStringLiteral("select newsID from news where newsID in ") + idList(ids));
    for (; !rs.isEOF(); rs.moveNext())
        stored.insert(long(rs.field(0).value().toLongLong()));
    for (const long id : ids)
        if (!stored.contains(id))
            return id;
    return std::nullopt;
}

int tick(MainWindowModel& model, QStringList keys)
{
    const bool checked = keys.first() != QLatin1String("--off");
    if (!checked)
        keys.removeFirst();
    if (const auto key = unknownNode(model.tvList, keys))
        return fail(QStringLiteral("no tree node %1").arg(*key));
    for (const QString& key : keys)
        model.tvList.nodeCheck(key, checked);
    if (model.tvList.tmrCheckBoxEnabled())
        model.tvList.tmrCheckBox_Timer();
    printTree(model.tvList);
    return ExitSuccess;
}

// A harvest fails for scripts when there was nothing to fetch or no list page arrived (the batch
// could not start, or every list page failed): its summary is printed all the same.
int harvest(MainWindowModel& model)
{
    const QStringList listPages = getMainPageUrl().keys();
    TerminalProgressView view;
    DownloadScheduler scheduler(view);
    CountsRepaint mainWindow(model.tvList);
    StartDownNews(scheduler, view, mainWindow);
    printOut(view.finish());
    if (listPages.isEmpty())
        return fail(QStringLiteral("no category is ticked"));
    const auto arrived = [&](const QString& url) { return view.terminalTaskList().arrived(url); };
    if (std::none_of(listPages.begin(), listPages.end(), arrived))
        return fail(QStringLiteral("no list page could be fetched"));
    return ExitSuccess;
}

// list and find: the node's list as a click opens it, filtered by the words when there are any
// (find, as in the window, acts only on a list with rows).
int list(MainWindowModel& model, const QString& key, const QStringList& words)
{
    const std::optional<NodeClickView> view = model.nodeClick(key);
    if (!view)
        return fail(QStringLiteral("no tree node %1").arg(key));
    if (words.isEmpty()) {
        if (view->query)
            streamList(*view->query);
        return ExitSuccess;
    }
    if (model.DGList.hasRows() && !model.DGList.applyFind(words.join(QLatin1Char(' '))))
        return ExitFailure;
    printList(model.DGList.rsNewsList);
    return ExitSuccess;
}

// A missing article is said so; a failure while showing one is said once, by the viewer.
int show(MainWindowModel& model, const PageAddress& page, long id)
{
    if (missingArticle({id}))
        return fail(QStringLiteral("no article %1").arg(id));
    if (!model.ShowNews(id))
        return ExitFailure;
    printOut(model.titleLine);
    printOut(page.last);
    return ExitSuccess;
}

// delete, restore and move: the articles must all exist; nothing changes otherwise.
int changeArticles(const QString& command, const QStringList& arguments)
{
    const bool move = command == QLatin1String("move");
    const QString favourite = move ? arguments.first() : QString();
    if (move && !getAllFavorateCategory().contains(favourite))
        return fail(QStringLiteral("no favourite category %1").arg(favourite));
    const QList<long> ids = articleIds(move ? arguments.mid(1) : arguments);
    if (const auto id = missingArticle(ids))
        return fail(QStringLiteral("no article %1").arg(*id));
    if (command == QLatin1String("delete"))
        deleteArticles(ids);
    else if (command == QLatin1String("restore"))
        restoreArticles(inIds(ids));
    else
        moveArticles(inIds(ids), favourite);
    return ExitSuccess;
}

int dispatch(const CommandLine& line, MainWindowModel& model, const PageAddress& page)
{
    const QString& c = line.command;
    const QStringList& args = line.arguments;
    if (c == QLatin1String("init"))
        return ExitSuccess;
    if (c == QLatin1String("definitions")) {
        pointDefinitionsAt(args.first());
        return ExitSuccess;
    }
    if (c == QLatin1String("tree")) {
        printTree(model.tvList);
        return ExitSuccess;
    }
    if (c == QLatin1String("tick"))
        return tick(model, args);
    if (c == QLatin1String("harvest"))
        return harvest(model);
    if (c == QLatin1String("list") || c == QLatin1String("find"))
        return list(model, args.first(), args.mid(1));
    if (c == QLatin1String("show"))
        return show(model, page, args.first().toLong());
    return changeArticles(c, args);
}

} // namespace

int runCommand(const CommandLine& line)
{
    if (!prepareStart(line.dataDir, line.command == QLatin1String("init")))
        return ExitFailure;
    bool started = false;
    if (!withPlainMessage(QString(), [&] { started = Main(QCoreApplication::arguments()); }) || !started)
        return ExitFailure;
    PageAddress WB;
    MainWindowModel model(WB);
    InitializeSystem(model, !line.offline, AdvertInfo{});
    for (const QString& note : model.definitionNotes)
        printErr(QStringLiteral("velmoradown: ") + note);
    int status = ExitFailure;
    withPlainMessage(QStringLiteral("velmoradown: "), [&] { status = dispatch(line, model, WB); });
    UnloadNewsDatabase();
    return status;
}
