// Showing an HTML text in a browser through a page file in Tarnix's temporary folder: whatever
// has the file's name there (a read-only file, a planted link) is removed and a new file is
// created exclusively, without following links; the browser is sent to its path. Each step runs
// even when the one before it failed, so the browser is navigated whatever the writing did.
// One file write per call.
#pragma once

#include <QString>

// A browser as the core drives it: the windows' web views, the command line's printer.
class Browser {
public:
    virtual ~Browser() = default;
    // Opens a page: an address or a local file's path.
    virtual void navigate(const QString& address) = 0;
    // The address of the article whose page file is navigated to next: the page is shown as if
    // it came from there, with the article's stored pictures and style sheets.
    virtual void setPageAddress(const QString&) { }
};

// Writes html (UTF-8) to fileName in the temporary folder and navigates browser to that file.
void ShowHtmlInBrowser(Browser& browser, const QString& html, const QString& fileName);
