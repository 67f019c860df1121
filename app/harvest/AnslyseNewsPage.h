// The fourth stage of a harvest: every downloaded article page is replaced in place by its
// processed form (FetchNews), and the progress display follows page by page. Two replacement
// passes per page; window events are processed after each page so the display repaints.
#pragma once

#include "platform/TextDictionary.h"

class ProgressView;

// Processes every page of dictNewsPage in its order. A failure reports
// "AnslyseNewsPageAndFetchUseful" and ends the stage; the pages not reached keep their text.
void AnslyseNewsPageAndFetchUseful(TextDictionary& dictNewsPage, const TextDictionary& dictNewsDesc,
                                   ProgressView& view);
