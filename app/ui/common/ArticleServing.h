// Showing a stored article as it looked online. The page is loaded under a mirror of its own
// address ("velmora-http://host/path" for "http://host/path"), so its relative references
// resolve as they did on its site; the mirror schemes' handler answers the page itself from the
// viewer's page file (as UTF-8) and every other address from the stored resources, and sends
// what is not stored to the network (which answers when online). The page's absolute
// picture and style sheet addresses are turned to the mirror when stored. Nothing but the
// page, its pictures and its style sheets is loaded: scripts, frames, objects, fonts and
// the like are blocked. Each request costs one indexed lookup.
#pragma once

#include <QString>
#include <QUrl>

class QWebEnginePage;

// The address the view loads for an article shown from pageFile under articleAddress; the
// handler serves pageFile for it from now on.
QUrl showArticleFile(const QString& articleAddress, const QString& pageFile);
// Installs the mirror schemes' handler on the page's profile and the blocking of everything
// but pictures and style sheets on the page.
void installArticleServing(QWebEnginePage* page);
