/*
 * Keeps the article list's recordset, selection and favourites menu, and runs the list commands on
 * them. Every change of rows goes through changeRows, so a grid hears before and after. requery
 * rebuilds the selection by article id, because bookmarks only name rows of one run of the query.
 * Delete, restore and move act on the selected ids, or on the current article when none is
 * selected. requeryAt then returns to the old position and gives the article to show.
 */
#include "models/NewsList.h"

#include "definitions/NewsConnection.h"
#include "models/ArticleCommands.h"
#include "models/FavorateCategories.h"
#include "models/GridSort.h"
#include "platform/DataErrors.h"
#include "platform/Prompter.h"
#include "platform/TrimBlanks.h"
#include "storage/Settings.h"

#include <QSet>

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString newsIdField = QStringLiteral("NewsID");

QString findPrompt()
{
    return QStringLiteral("请输入关键字，如果有多个关键字请用空格键隔开。不要输入字符 ' ") + crlf + crlf
        + QStringLiteral("注：只能在当前显示新闻列表中查找的, 如果需要在所有的新闻中(不包括已删除的新闻)中查找,") + crlf
        + QStringLiteral("请点选\"按日期查看\",可以显示所有新闻, 然后再使用本功能.");
}

// The filter of the find command: " newsTitle like '*w*' or" per word, without the last "or".
QString titleFilter(const QString& words)
{
    // Example: "cat  dog" splits into "cat", "" and "dog". The empty piece is skipped, giving "
    // newsTitle like '*cat*' or newsTitle like '*dog*' or".
    QString filter;
    for (const QString& piece : words.split(QLatin1Char(' '))) {
        const QString word = trimBlanks(piece);
        if (!word.isEmpty())
            filter += QStringLiteral(" newsTitle like '*") + word + QStringLiteral("*' or");
    }
    // chop(2) removes the trailing "or" and leaves its space. On an empty filter it does nothing.
    filter.chop(2);
    return filter;
}

// The index of the named field (letter case ignored); AppError ItemNotFound when there is none.
int fieldIndex(Recordset& rs, const QString& name)
{
    // A linear scan over the fields. The first match in field order wins.
    for (int f = 0; f < rs.fieldCount(); ++f)
        if (rs.field(f).name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    throwDataError(DataError::ItemNotFound, name);
}

// A missing setting reads as "1", so the confirmation is on by default. Only a value that converts
// to 0 turns it off.
bool sureToDelete() { return settings::toNumber(settings::read(QStringLiteral("SureToDelete"), QStringLiteral("1"))) != 0; }

} // namespace

QString deleteConfirmationText(const QStringList& titles)
{
    QString text = QStringLiteral("您真的要删除如下新闻吗? ") + crlf + QStringLiteral("(可以在设置菜单里取消此确认提示。快捷键D)") + crlf
        + QStringLiteral("(被删除的新闻将会被放到回收站里，10天后才会由系统自行彻底删除！)") + crlf + crlf
        + QStringLiteral("将被删除的新闻：(只能列出部分) ") + crlf;
    // Titles are numbered from 1, as "No.1", a tab, then "<title> ".
    for (int i = 0; i < titles.size(); ++i)
        text += QStringLiteral("No.") + QString::number(i + 1) + QLatin1Char('\t') + QLatin1Char('<') + titles.at(i)
            + QStringLiteral("> ") + crlf;
    return text;
}

void NewsList::changeRows(const std::function<void()>& body)
{
    // Announce acts as a guard. aboutToChange runs before body, and changed runs in the
    // destructor, so it also fires when body throws and the exception goes on to the caller.
    struct Announce {
        const ListNotifications& n;
        explicit Announce(const ListNotifications& notify) : n(notify)
        {
            if (n.aboutToChange)
                n.aboutToChange();
        }
        ~Announce()
        {
            if (n.changed)
                n.changed();
        }
    } announce(notify_);
    body();
}

void NewsList::open(const QString& query)
{
    changeRows([&] {
        // Closing first lets the same recordset take the new query. The selection is cleared
        // because the old bookmarks name no rows of the new list.
        if (rsNewsList.isOpen())
            rsNewsList.close();
        selBookmarks.clear();
        rsNewsList.open(query, newsConnection(), CursorType::Keyset, LockType::Optimistic);
    });
}

void NewsList::requery()
{
    QList<long> ids;
    // Ids are read before the requery, while the bookmarks still locate rows. If reading fails,
    // ids stays empty and the selection is simply dropped.
    if (!selBookmarks.isEmpty())
        ignoringErrors([&] { ids = selectedIds(); });
    selBookmarks.clear();
    changeRows([&] {
        rsNewsList.requery();
        // The walk ends once every selected article is found again.
        QSet<long> missing(ids.cbegin(), ids.cend());
        // fieldIndex is only looked up when something was selected, so an empty selection never
        // throws for a missing NewsID field.
        const int idField = missing.isEmpty() ? -1 : fieldIndex(rsNewsList, newsIdField);
        // Positions are 1-based. The walk stops when every id is found or the rows run out.
        // Example: with ids {7, 3} selected and 3 gone, every row is visited, 7 gets its new
        // bookmark and 3 is left out. The rebuilt selection follows list order, not the former
        // selection order.
        for (int p = 1; !missing.isEmpty() && rsNewsList.hasRecordAt(p); ++p)
            if (missing.remove(long(rsNewsList.valueAt(p, idField).toLongLong())))
                selBookmarks.append(rsNewsList.bookmarkAt(p));
    });
}

bool NewsList::hasRows() const { return rsNewsList.isOpen() && rsNewsList.hasRecordAt(1); }

std::optional<long> NewsList::currentNewsID()
{
    // BOF or EOF means there is no current record to read an id from.
    if (!rsNewsList.isOpen() || rsNewsList.isBOF() || rsNewsList.isEOF())
        return std::nullopt;
    return long(rsNewsList.field(newsIdField).value().toLongLong());
}

QList<long> NewsList::selectedIds()
{
    QList<long> ids;
    // positionsOf gives each bookmark's 1-based row. A 0 means the bookmark names no row, and that
    // throws BadArguments instead of returning a partial list.
    const std::vector<int> positions = rsNewsList.positionsOf(selBookmarks);
    const int idField = fieldIndex(rsNewsList, newsIdField);
    for (qsizetype k = 0; k < selBookmarks.size(); ++k) {
        if (positions[size_t(k)] == 0)
            throwDataError(DataError::BadArguments, QStringLiteral("Bookmark %1").arg(selBookmarks[k].toString()));
        ids.append(long(rsNewsList.valueAt(positions[size_t(k)], idField).toLongLong()));
    }
    return ids;
}

long NewsList::FindCurrentSelectRows(QList<long>& ids)
{
    if (selBookmarks.isEmpty())
        return 0;
    QList<long> found;
    // ids is assigned only after selectedIds succeeds, so a failure leaves the caller's list
    // untouched and counts as no selection.
    if (!reportingErrors(QStringLiteral("FindCurrentSelectRows"), [&] { found = selectedIds(); }))
        return 0;
    ids = found;
    return long(ids.size());
}

QString NewsList::selectedOrCurrent()
{
    QList<long> ids;
    if (FindCurrentSelectRows(ids) > 0)
        return inIds(ids);
    // With no current row this field read throws, and the calling command reports it.
    return isId(long(rsNewsList.field(newsIdField).value().toLongLong()));
}

std::optional<long> NewsList::requeryAt(int position)
{
    // position is the 1-based row the command started from.
    requery();
    if (!rsNewsList.hasRecordAt(1))
        return std::nullopt;
    // If the list shrank below position, the cursor stays where the requery left it. Example:
    // deleting row 5 of 5 leaves 4 rows, so hasRecordAt(5) fails.
    if (rsNewsList.hasRecordAt(position))
        rsNewsList.setAbsolutePosition(position);
    return currentNewsID();
}

std::optional<long> NewsList::deleteSelected()
{
    if (!rsNewsList.isOpen() || rsNewsList.isBOF() || rsNewsList.isEOF())
        return std::nullopt;
    // The position is read before anything changes, so requeryAt can return to it.
    const int position = rsNewsList.absolutePosition();
    QList<long> ids;
    QStringList titles;
    // Each step is wrapped on its own. A failing step shows its message, and the next step still
    // runs.
    const auto step = [](const std::function<void()>& body) { withPlainMessage(QString(), body); };
    step([&] {
        if (FindCurrentSelectRows(ids) > 0) {
            titles = articleTitles(ids);
        } else {
            ids = {long(rsNewsList.field(newsIdField).value().toLongLong())};
            titles = {rsNewsList.field(QStringLiteral("newsTitle")).value().toString()};
        }
    });
    // confirmed starts true. With SureToDelete off, no prompt is shown and the deletion goes
    // ahead.
    bool confirmed = true;
    step([&] {
        if (sureToDelete())
            confirmed = prompter().message({deleteConfirmationText(titles), MsgButtons::YesNo, MsgIcon::Information,
                                            QStringLiteral("删除确认"), true})
                == MsgAnswer::Yes;
    });
    if (!confirmed)
        return std::nullopt;
    step([&] {
        deleteArticles(ids);
        selBookmarks.clear(); // the deleted articles leave the list: the requery need not look for them
    });
    std::optional<long> shown;
    step([&] { shown = requeryAt(position); });
    return shown;
}

std::optional<long> NewsList::restoreSelected()
{
    std::optional<long> shown;
    reportingErrors(QStringLiteral("mnu_WithDraw_Click"), [&] {
        // The position is taken before the restore removes rows from the recycle bin's list.
        const int position = rsNewsList.absolutePosition();
        restoreArticles(selectedOrCurrent());
        selBookmarks.clear(); // the restored articles leave the recycle bin's list
        shown = requeryAt(position);
    });
    return shown;
}

void NewsList::moveSelected(int k)
{
    reportingErrors(QStringLiteral("mnu_Arr_Click"), [&] {
        // The position is read before the index check, and is 0 when the list is closed.
        const int position = rsNewsList.isOpen() ? rsNewsList.absolutePosition() : 0;
        // An index outside favorateMenu throws error 340 inside reportingErrors, so it is
        // reported, not passed to the caller.
        if (k < 0 || k >= favorateMenu.size())
            throw AppError(340, QStringLiteral("VelmoraDown"),
                           QStringLiteral("Control array element '%1' doesn't exist").arg(k));
        const QString target = favorateMenu.at(k);
        // A closed list, or one with no rows (BOF and EOF together), leaves nothing to move.
        if (!rsNewsList.isOpen() || (rsNewsList.isBOF() && rsNewsList.isEOF()))
            return;
        moveArticles(selectedOrCurrent(), target);
        requeryAt(position);
    });
}

void NewsList::find()
{
    if (!hasRows())
        return;
    applyFind(prompter().input(findPrompt(), QStringLiteral("在主题中查找"), QString()));
}

bool NewsList::applyFind(const QString& answer)
{
    // An apostrophe would end the quoted pattern in titleFilter's text, so it is refused before
    // any filtering.
    if (answer.contains(QLatin1Char('\''))) {
        msgBox(QStringLiteral("不要输入字符\"'\""), MsgIcon::Information);
        return false;
    }
    return withPlainMessage(QString(), [&] {
        const QString words = trimBlanks(answer);
        if (words.isEmpty())
            return;
        // The filter runs inside changeRows so a grid hears the change of rows.
        changeRows([&] { rsNewsList.setFilter(titleFilter(words)); });
    });
}

void NewsList::sortByColumn(int colIndex)
{
    if (!hasRows())
        return;
    // strSortOrder carries the sort text from one click to the next. The sort runs inside
    // changeRows so a grid hears the reorder.
    reportingErrors(QStringLiteral("DGList_HeadClick"),
                    [&] { changeRows([&] { DataGrid_OrderByRecordset(colIndex, rsNewsList, strSortOrder); }); });
}

void NewsList::selectAll()
{
    if (!hasRows())
        return;
    reportingErrors(QStringLiteral("mnu_All_Click"), [&] {
        // The old selection is replaced. Bookmarks are appended for rows 1 to recordCount, in list
        // order.
        selBookmarks.clear();
        for (int p = 1; p <= rsNewsList.recordCount(); ++p)
            selBookmarks.append(rsNewsList.bookmarkAt(p));
    });
}

void NewsList::RefreshFavorateMenu()
{
    // Element 0 keeps its current caption, or defaultFavorate when the menu is empty.
    favorateMenu = {favorateMenu.value(0, defaultFavorate)};
    withPlainMessage(QString(), [&] {
        const QStringList names = getAllFavorateCategory();
        // mid(1) drops the "<Default>" that getAllFavorateCategory puts first. On an error the
        // menu holds element 0 plus the names read so far.
        favorateMenu.append(names.mid(1));
    });
}
