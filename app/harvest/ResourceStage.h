// The resource stage of a harvest, after the saving stage: for every article saved in this
// harvest, the pictures and style sheets its page names (and the pictures its style sheets
// name) are fetched through the download scheduler, in two runs (pages' references, then the
// style sheets' pictures), and stored once per address with a link from each article. An
// address already stored is linked without a fetch. Only image/* and text/css answers are
// kept, each up to 4 MiB, and up to 16 MiB per article (its resources in page order). Costs:
// one scan per page and style sheet, one indexed lookup per distinct address, one fetch per
// address not yet stored, one transaction for all the rows.
#pragma once

#include "download/PageDictionary.h"
#include "platform/TextDictionary.h"

#include <QtGlobal>

class DownloadScheduler;

inline constexpr qsizetype maxResourceBytes = qsizetype(4) << 20;
inline constexpr qsizetype maxArticleResourceBytes = qsizetype(16) << 20;

// Fetches and stores the resources of the articles of dictNewsPage (URL → stored page) that are
// saved; dictNewsDesc gives the title shown for each fetch. Failures report "SaveNewsResources".
void SaveNewsResources(DownloadScheduler& scheduler, const PageDictionary& dictNewsPage,
                       const TextDictionary& dictNewsDesc);
