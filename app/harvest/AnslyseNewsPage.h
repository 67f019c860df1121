// The fourth stage of a harvest: every downloaded article page is replaced in place by its
// processed form (FetchNews), and the progress display follows page by page. Two replacement
// passes per page; only the page at hand is held as text beside the compact pages; window
// events are processed after each page so the display repaints.
#pragma once

#include "download/PageDictionary.h"
#include "platform/TextDictionary.h"

class ProgressView;

// Processes every page of dictNewsPage in its order. A failure reports
// "AnslyseNewsPageAndFetchUseful" and ends the stage; the pages not reached keep their text.
void AnslyseNewsPageAndFetchUseful(PageDictionary& dictNewsPage, const TextDictionary& dictNewsDesc,
                                   ProgressView& view);
