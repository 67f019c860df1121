// The title an article is saved with. The link text of the list page is the title when, trimmed
// of white space and with its character references decoded, it holds a readable character (a
// letter, a digit or a CJK character); an image or a blank inside the link leaves none, and the
// title is then read from the article page itself: its <title>, else its first <h1>. Cleaning a
// link text is linear in its length; the page is searched only for a link without a readable text.
#pragma once

#include <QString>

// Whether text holds a letter, a digit or a CJK character (any script's letters and numbers).
bool hasReadableCharacter(const QString& text);

// A link text as a title: character references decoded, white space (blanks, tabs, line
// breaks, no-break spaces) trimmed from both ends.
QString cleanLinkText(const QString& linkText);

// The readable title a page gives itself: the text of its <title> (tags removed, references
// decoded, white space runs made one blank, trimmed), else that of its first <h1>; empty when
// neither holds a readable character.
QString titleOfPage(const QString& pageText);

// The title of an article whose link text, as the link stage keeps it (cleanLinkText), is
// linkText and whose page is pageText: the link text (trimmed) when it is readable, else the
// page's own title, else the link text. The link text is not decoded a second time.
QString articleTitle(const QString& linkText, const QString& pageText);
