// Hostile inputs against benign ones of the same size, side by side in one run: the cost of a
// hostile input should stay near that of the benign one (ratio near 1), where a quadratic step
// would make it grow with the input.
//  1. Comment removal (DeleteInStrIncludeBeginAndEnd, "<!--" .. "-->") of a 1.2 MB page holding
//     40,000 comments that all begin with the same 22 characters, against the same page whose
//     comments differ from their first character on (checked against one plain pass per block on
//     the 2,000-comment head of the page).
//     Then other shapes of comment pages, and pages whose comments lose their end before their
//     own turn (2,000 and 40,000 comments) against pages of the same size with no comment inside
//     another (the first checked against one plain pass per block).
//  2. formatDatePattern of a 50,000-letter run of "y", against 50,000 characters of "yyyy-mm-dd ".
//  3. The link stage's date list for FetchDays 3,000,000 against FetchDays 3650, and the date
//     test of 2,000 links for FetchDays 3,000,000 (capped at 3650) against FetchDays 1.
//   build/bin/bench_hostile_input
#include "harvest/DatePattern.h"
#include "harvest/NewsLinks.h"
#include "platform/Tarnix.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"
#include "support/BenchTiming.h"
#include "support/RemovedInTurn.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A page of count comments of about 30 characters; shared: every comment begins with the same
// 22 characters and differs only at its end.
std::u16string commentPage(int count, bool shared)
{
    std::u16string page = u"<html><body>";
    for (int i = 0; i < count; ++i) {
        const std::u16string number = toU16(QString::number(i));
        page += shared ? u"<!-- same words again " + number + u"-->" : u"<!--" + number + u" other words again-->";
    }
    return page + u"</body></html>";
}

std::u16string repeated(const std::u16string& piece, int count)
{
    std::u16string page;
    for (int i = 0; i < count; ++i)
        page += piece;
    return page;
}

std::u16string removedByLibrary(tarnix::_clsOftenUseFunction& tools, std::u16string page)
{
    tools.DeleteInStrIncludeBeginAndEnd(page, u"<!--", u"-->");
    return page;
}

Timing removalTime(tarnix::_clsOftenUseFunction& tools, const std::u16string& page, int runs)
{
    return timeRuns([&] { removedByLibrary(tools, page); }, runs);
}

void commentRemoval(tarnix::_clsOftenUseFunction& tools)
{
    const std::u16string head = commentPage(2000, true);
    std::u16string byLibrary = head;
    tools.DeleteInStrIncludeBeginAndEnd(byLibrary, u"<!--", u"-->");
    const bool agrees = byLibrary == removedInTurn(head, tools.SearchString(head, u"<!--", u"-->"));

    const std::u16string shared = commentPage(40000, true);
    const std::u16string different = commentPage(40000, false);
    const auto removal = [&](const std::u16string& page) {
        return timeRuns([&] {
            std::u16string text = page;
            tools.DeleteInStrIncludeBeginAndEnd(text, u"<!--", u"-->");
        }, 3);
    };
    const Timing benign = removal(different);
    report("comments differing from their start", benign, 0, QStringLiteral("%1 K chars, 40,000 comments").arg(different.size() / 1000));
    report("comments sharing their first 22 characters", removal(shared), benign.median,
           QStringLiteral("%1 K chars, 40,000 comments; agrees with plain passes on 2,000: %2")
               .arg(shared.size() / 1000).arg(agrees ? "yes" : "NO"));
}

void datePatterns()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString run(50000, QLatin1Char('y'));
    QString mixed;
    while (mixed.size() < run.size())
        mixed += QStringLiteral("yyyy-mm-dd ");
    mixed.truncate(run.size());
    const Timing benign = timeRuns([&] { formatDatePattern(now, mixed); }, 5);
    report("date pattern of 50,000 mixed characters", benign, 0, QStringLiteral("yyyy-mm-dd repeated"));
    report("date pattern of a 50,000-letter run", timeRuns([&] { formatDatePattern(now, run); }, 5), benign.median,
           QStringLiteral("y repeated"));
}

void fetchWindow()
{
    QTemporaryDir folder;
    gbl::setProgramFolder(folder.path());
    gbl::dateFormatDict.add(QStringLiteral("yyyymmdd"), QStringLiteral("yyyymmdd"));
    gbl::dateFormatDict.add(QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-mm-dd"));
    const auto dateList = [](const char* days) {
        settings::write(QStringLiteral("FetchDays"), QString::fromLatin1(days));
        return timeRuns([] { getDownDateAndFormat(); }, 3);
    };
    const Timing benign = dateList("3650");
    report("date list for FetchDays 3650", benign, 0, QStringLiteral("two patterns"));
    report("date list for FetchDays 3,000,000", dateList("3000000"), benign.median, QStringLiteral("two patterns"));

    // The date test of 2,000 undated links (the costly case: every text is tried).
    QStringList urls;
    for (int i = 0; i < 2000; ++i)
        urls.append(QStringLiteral("http://s.test/channel/page-%1.htm").arg(i));
    const auto linkTest = [&](const char* days) {
        settings::write(QStringLiteral("FetchDays"), QString::fromLatin1(days));
        const DateTextSet dates(getDownDateAndFormat());
        return timeRuns([&] {
            for (const QString& url : urls)
                dates.occursIn(url);
        }, 3);
    };
    const Timing oneDay = linkTest("1");
    report("date test of 2,000 links, FetchDays 1", oneDay, 0, QStringLiteral("two patterns"));
    report("date test of 2,000 links, FetchDays 3,000,000", linkTest("3000000"), oneDay.median, QStringLiteral("two patterns, 3650 days"));
}

// Other shapes of comment pages, each timed once.
void otherCommentShapes(tarnix::_clsOftenUseFunction& tools)
{
    const auto shape = [&](const char* name, const std::u16string& page) {
        report(name, removalTime(tools, page, 1), 0, QStringLiteral("%1 K chars").arg(page.size() / 1000));
    };
    shape("40,000 nested begin markers, one end", repeated(u"<!--x", 40000) + u"-->");
    shape("20,000 removals that join new blocks", repeated(u"<!--a--><!--<!--a-->a-->", 20000));
    shape("40,000 identical comments", repeated(u"<!-- same -->", 40000));
    shape("40,000 comments, ends joined by cuts", repeated(u"<!-- x -->-", 40000) + u"<!--");
    // The one comment that holds the other 20,000 is cut at each of their turns, its end moving on.
    std::u16string numbers, holder = u"<!--x";
    for (int i = 0; i < 20000; ++i) {
        numbers += u"<!--" + toU16(QString::number(i)) + u"-->";
        holder += u"<!--" + toU16(QString::number(i)) + u"-->a";
    }
    shape("20,000 comments cut one by one out of one", numbers + holder + u"-->");
    // Comments 3 to 500 deep that end in "<!--t-->", then 20,000 comments whose ends go first, all
    // in groups with that tail: each cut looks at one place per depth.
    std::u16string deep, chain;
    for (int depth = 3; depth < 500; ++depth)
        deep += repeated(u"<!--", depth) + u"<!--t-->";
    for (int i = 0; i < 20000; ++i)
        deep += u"<!--y" + toU16(QString::number(i)) + u"<!--t-->";
    for (int i = 0; i < 20000; ++i)
        chain += u"<!--x<!--y" + toU16(QString::number(i)) + u"<!--t-->";
    shape("500 depths over 40,000 comments sharing a tail", deep + chain);
}

// Comments whose end goes before their own turn: count numbered comments, then as many that
// open with "<!--x" and hold the same numbered comment. Each numbered comment's turn cuts it out
// of its holder too, so what is left of every holder so far runs on to the next end marker. The
// benign page of the same size holds no comment inside another. The smaller page is checked
// against one plain pass per block.
void endsGoingFirst(tarnix::_clsOftenUseFunction& tools)
{
    const struct {
        int count;
        const char* benignName;
        const char* hostileName;
    } sizes[] = {{1000, "2,000 comments, none inside another", "2,000 comments whose ends go first"},
        {20000, "40,000 comments, none inside another", "40,000 comments whose ends go first"}};
    for (const auto& size : sizes) {
        std::u16string hostile, benign;
        for (int i = 0; i < size.count; ++i) {
            hostile += u"<!--" + toU16(QString::number(i)) + u"-->";
            benign += u"<!--" + toU16(QString::number(i)) + u"-->";
        }
        for (int i = 0; i < size.count; ++i) {
            hostile += u"<!--x<!--" + toU16(QString::number(i)) + u"-->";
            benign += u"<!--x====" + toU16(QString::number(i)) + u"-->";
        }
        QString what = QStringLiteral("%1 K chars, %2 comments").arg(hostile.size() / 1000).arg(2 * size.count);
        const Timing plain = removalTime(tools, benign, 3);
        report(size.benignName, plain, 0, what);
        if (&size == &sizes[0])
            what += QStringLiteral("; agrees with plain passes: %1")
                        .arg(removedByLibrary(tools, hostile) == removedInTurn(hostile, tools.SearchString(hostile, u"<!--", u"-->")) ? "yes" : "NO");
        report(size.hostileName, removalTime(tools, hostile, 3), plain.median, what);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto tools = newOftenUseFunction();
    commentRemoval(*tools);
    otherCommentShapes(*tools);
    endsGoingFirst(*tools);
    datePatterns();
    fetchWindow();
    return 0;
}
