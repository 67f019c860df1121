// Parsers of the four definition texts. A text is a flat run of elements "<Name>value</Name>",
// found in any letter case; a value is taken exactly as written. A missing element reads as
// empty text, an element written empty reads as its two markers. Each parser takes the whole
// text, writes what it reads into the caller's values as it goes and returns true on success;
// the failure behaviour differs per parser (see each). Cost: a few linear scans per element.
#pragma once

#include "definitions/clsWebData.h"

#include <QString>
#include <QStringList>

// The version pointer text (BaseInfo.VerNum).
struct VersionPointer {
    long VerNum = 0;
    QString VerSelfUrl;
    QString VerUrl;
};

// The catalogue text (BaseInfo.Ver).
struct CatalogueInfo {
    long VerNum = 0;
    long NavNum = 0;
    QString NavUrl;
    long AdNum = 0;
    QString AdUrl;
};

// The advert text (BaseInfo.Ad); suffix 1 is the main window, 2 the progress window.
struct AdvertInfo {
    long AdVerNum = 0;
    QStringList AdU1;
    long TMInterval1 = 0;
    long Height1 = 0;
    QString AdOffline1;
    QStringList AdU2;
    long TMInterval2 = 0;
    long Height2 = 0;
    QString AdOffline2;
    QString AdTextStatic;
    QString MyNewsURL;
};

// Navigation text. Refills gbl::dateFormatDict with the DateFormat values first; a repeated
// pattern or a NavVerNum that is not a number stops the parse silently with false, and then the
// caller's site list is left as it was.
bool AnalyseNavText(const QString& text, long& navVerNum, QStringList& dateFormats, SiteList& sites);

// Whether a navigation text can stand for the site list: AnalyseNavText succeeds on it and it
// holds at least one WS element. A text that fails here reads as the single empty entry, which
// would make the tree drop every stored category. gbl::dateFormatDict is left as it was.
bool isUsableNavText(const QString& text);

// Advert text. A number that does not convert is skipped (the caller's value stays); any other
// error shows its description and stops the parse with false.
bool AnalyseAdText(const QString& text, AdvertInfo& ad);

// Version pointer text; also sets the stopped-version list from its S values. Any error, a
// VerNum that is not a number included, shows its description and stops the parse with false.
bool AnalyseVerNumText(const QString& text, VersionPointer& pointer);

// Catalogue text. Numbers that do not convert are skipped; any other error shows its
// description and stops the parse with false.
bool AnalyseVerText(const QString& text, CatalogueInfo& catalogue);

// The number in the text's VerNum element; 0 when it does not convert (other errors show their
// description and also give 0).
long getVerNum(const QString& text);
