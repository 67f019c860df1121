// Refreshing the four definition texts along their version chain, at start-up. The pointer text
// names the current catalogue; the catalogue names the current navigation and advert texts with
// their versions. A text is fetched only when the chain announces a strictly greater version
// than the stored copy's, and is then stored whole, as it arrived, in the one BaseInfo row.
// Each fetch waits at most GetPageText's 10 seconds, so an unreachable server costs time only.
// A fetched navigation text that cannot be read is not stored: the stored one stays in force.
#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The note of a refresh that kept the stored navigation text.
inline const QString navTextRefused = QStringLiteral("服务器上的新导航定义无法解析，继续使用已保存的导航定义。");

// The four steps below, in order; each works on what the earlier ones stored. Returns the notes
// of the refresh for the user (empty when every text was taken or not needed).
QStringList UpdateDefineTexts();

// Pointer text: replaced when the fetched one's VerNum is greater. Any error shows its
// description and ends the step.
void UpdateVerNumText(Connection& connection);
// Catalogue: refetched from the stored pointer's VerUrl when the pointer's VerNum exceeds the
// catalogue's own. Errors are ignored.
void UpdateVerText(Connection& connection);
// Navigation text: refetched when the catalogue's NavNum exceeds its NavVerNum, and stored only
// when it is usable (isUsableNavText); returns navTextRefused when it was not, else "". Errors
// are ignored.
QString UpdateNavText(Connection& connection);
// Advert text: refetched when the catalogue's AdNum exceeds its AdVerNum. Errors are ignored.
void UpdateAdText(Connection& connection);
