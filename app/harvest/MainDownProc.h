// The harvest driver: one pass from the ticked categories to saved articles, on the UI thread.
// The two download stages hand their URLs to the scheduler and wait for it, processing window
// events every 5 ms, so the windows stay live and the stop command can end a download run; the
// harvest then goes on with the pages that arrived. Every other stage runs inline. Pages are held
// once, compactly (PageDictionary), and processed in place. Nothing of a harvest survives it but
// the saved rows.
#pragma once

#include "download/PageDictionary.h"
#include "platform/TextDictionary.h"

class DownloadScheduler;
class HarvestMainWindow;
class ProgressView;

// Runs one harvest, reporting to the progress window's view and to the main window.
void StartDownNews(DownloadScheduler& scheduler, ProgressView& view, HarvestMainWindow& mainWindow);

// Waits until the scheduler's batch has ended: 5 ms sleeps with window events processed between.
void waitForBatch(DownloadScheduler& scheduler);

// keyURL → display name of every ticked category (first row wins for a repeated key). Other
// failures report "getMainPageUrl" and keep the entries read so far.
TextDictionary getMainPageUrl();

// One download run of the input's URLs (item = description in the task list); the result is the
// pages that arrived, keyed by URL, taken over from the scheduler (whose dictionary is left empty,
// so each page is held once). A failure reports "DownMainPage" / "DownNewsPage()" and gives
// no pages.
PageDictionary DownMainPage(DownloadScheduler& scheduler, const TextDictionary& dictMainUrl);
PageDictionary DownNewsPage(DownloadScheduler& scheduler, const TextDictionary& dictNewsDesc);
