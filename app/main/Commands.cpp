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
#include "models/StartupSequence.h"
#include "storage/Main.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QCoreApplication>
#include <QSet>

namespace {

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

// A title on one line of the listing: tabs and line breaks become blanks.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// The rows of the list in its current order: id, unread flag, date, deletion time, title.
void printList(Recordset& rs)
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QVariant deleted = rs.field(QStringLiteral("dateDeleted")).value();
        printOut(QStringList{rs.field(QStringLiteral("NewsID")).value().toString(),
                             rs.field(QStringLiteral("isnew")).value().toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                             rs.field(QStringLiteral("NewsDate")).value().toDate().toString(Qt::ISODate),
                             deleted.isNull() ? QString() : deleted.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             oneLine(rs.field(QStringLiteral("NewsTitle")).value().toString())}
                     .join(QLatin1Char('\t')));
    }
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

int harvest(MainWindowModel& model)
{
    TerminalProgressView view;
    DownloadScheduler scheduler(view);
    CountsRepaint mainWindow(model.tvList);
    StartDownNews(scheduler, view, mainWindow);
    printOut(view.finish());
    return ExitSuccess;
}

// list and find: the node's list as a click opens it, filtered by the words when there are any
// (find, as in the window, acts only on a list with rows).
int list(MainWindowModel& model, const QString& key, const QStringList& words)
{
    if (!model.nodeClick(key))
        return fail(QStringLiteral("no tree node %1").arg(key));
    if (!words.isEmpty() && model.DGList.hasRows() && !model.DGList.applyFind(words.join(QLatin1Char(' '))))
        return ExitFailure;
    printList(model.DGList.rsNewsList);
    return ExitSuccess;
}

int show(MainWindowModel& model, const PageAddress& page, long id)
{
    if (!model.ShowNews(id))
        return fail(QStringLiteral("no article %1").arg(id));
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
    int status = ExitFailure;
    withPlainMessage(QStringLiteral("velmoradown: "), [&] { status = dispatch(line, model, WB); });
    UnloadNewsDatabase();
    return status;
}
