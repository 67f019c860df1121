// Making a downloaded article page safe for the viewer: its context menu is switched off and it
// can no longer close the window that shows it. Two replacement passes over the page.
#pragma once

#include <QString>

// The processed page: every "<Body " (any case) opens with oncontextmenu="return false", and
// every "window.close" (exact case) is removed. The link text takes no part in the result.
QString FetchNews(const QString& pageText, const QString& linkText);
