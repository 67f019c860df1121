// Hostile inputs against benign ones of the same size, side by side in one run: the cost of a
// hostile input should stay near that of the benign one (ratio near 1), where a quadratic step
// would make it grow with the input.
//  1. Comment removal (DeleteInStrIncludeBeginAndEnd, "<!--" .. "-->") of a 1.2 MB page holding
//     40,000 comments that all begin with the same 22 characters, against the same page whose
//     comments differ from their first character on (checked against one plain pass per block on
//     the 2,000-comment head of the page).
//     Then other shapes of comment pages, one of them (suffixes removed first) still slow.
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

// Other shapes of comment pages, each timed once. The last, blocks whose suffixes are removed
// before their own turn, is still quadratic or worse (each cut files again every remnant whose
// block reached into it): it is timed at two sizes to show the growth.
void otherCommentShapes(tarnix::_clsOftenUseFunction& tools)
{
    const auto shape = [&](const char* name, const std::u16string& page) {
        const Timing t = timeRuns([&] {
            std::u16string text = page;
            tools.DeleteInStrIncludeBeginAndEnd(text, u"<!--", u"-->");
        }, 1);
        report(name, t, 0, QStringLiteral("%1 K chars").arg(page.size() / 1000));
    };
    const auto repeated = [](const std::u16string& piece, int count) {
        std::u16string page;
        for (int i = 0; i < count; ++i)
            page += piece;
        return page;
    };
    shape("40,000 nested begin markers, one end", repeated(u"<!--x", 40000) + u"-->");
    shape("20,000 removals that join new blocks", repeated(u"<!--a--><!--<!--a-->a-->", 20000));
    shape("40,000 identical comments", repeated(u"<!-- same -->", 40000));
    shape("40,000 comments, ends joined by cuts", repeated(u"<!-- x -->-", 40000) + u"<!--");
    for (const int count : {500, 1000}) {
        std::u16string page;
        for (int i = 0; i < count; ++i)
            page += u"<!--" + toU16(QString::number(i)) + u"-->";
        for (int i = 0; i < count; ++i)
            page += u"<!--x<!--" + toU16(QString::number(i)) + u"-->";
        shape(count == 500 ? "500 blocks whose suffixes go first (known slow)" : "1,000 blocks whose suffixes go first (known slow)", page);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto tools = newOftenUseFunction();
    commentRemoval(*tools);
    otherCommentShapes(*tools);
    datePatterns();
    fetchWindow();
    return 0;
}
