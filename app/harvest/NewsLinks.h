// Finding the new article links of the downloaded list pages. A link is an article when its
// resolved address contains a day of the fetch window written in one of the navigation's date
// patterns and no saved article has that address. The date test runs first, so the many
// undated links of a page cost no database access; each dated link costs one query.
#pragma once

#include "download/PageDictionary.h"
#include "platform/TextDictionary.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The widest fetch window a harvest looks at, ten years: no date pattern tells more days apart
// that matter, and the window's cost grows with its days.
inline constexpr long kMaxFetchDays = 3650;

// The FetchDays setting as a harvest uses it: a value above kMaxFetchDays counts as that. Throws
// when the setting is not a number.
long fetchDaysSetting();

// Every day of the fetch window (fetchDaysSetting, today first) written in every pattern of
// gbl::dateFormatDict, patterns in order. With no pattern: FetchDays empty entries. A failure
// (FetchDays not a number or below 1) reports "getDownDateAndFormat" and gives no entries.
QStringList getDownDateAndFormat();

// The date list ready for the date test: its texts folded and filed by length, so that testing an
// address costs one hash probe per position and distinct text length, whatever the window.
class DateTextSet {
public:
    explicit DateTextSet(const QStringList& dateList);
    // Whether some text of the list occurs in url, letters compared without regard to case.
    bool occursIn(const QString& url) const;

private:
    bool everyAddress_ = false; // an empty text occurs in every address
    std::vector<std::u16string> texts_;
    std::map<std::size_t, std::unordered_set<std::u16string_view>> byLength_;
};

// Whether some entry of dateList occurs in url, letters compared without regard to case.
bool isDatedLink(const QString& url, const QStringList& dateList);

// True when no saved article has url. A failure reports "isNewPage" and gives false.
bool isNewPage(const QString& url);

// The dated, new links of one list page: article address (without its fragment) → link text
// (trimmed, references decoded), first link wins; links that cannot be articles (script, mail,
// in-page) are left out. A failure reports "getNewsURLByAnalyseOneMainPage" and gives nothing.
std::optional<TextDictionary> getNewsURLByAnalyseOneMainPage(const QString& pageUrl, const QString& pageText,
                                                            const QStringList& dateList);

// The stage: for each list page in order, its links go to dictNewsCategory (→ list page) and
// dictNewsDesc (→ link text); a link already found on an earlier page keeps that page.
void getALLNewsURLByAnalyseMainPage(const PageDictionary& dictMainPage, TextDictionary& dictNewsCategory,
                                    TextDictionary& dictNewsDesc);
