// GetPageText: one page fetched synchronously, for the definition documents at start-up. It waits
// at most 10 seconds in a loop of event processing and 2 ms sleeps, so timers and windows keep
// running; it ends at once when the fetch has failed for good (no retries, 60 s request time-out).
#pragma once

#include <QString>

// True with the page text in text when it arrived within the limit; number is not used.
bool GetPageText(const QString& url, long number, QString& text);
