/*
 * Reads the definition texts by their element markers through OftenUseFunction's searches, which
 * match in any letter case. Small helpers build markers, collect values and convert numbers. Each
 * parser runs inside an error wrapper whose result becomes its own: ignoringErrors for navigation,
 * withPlainMessage for the others, so a thrown AppError becomes false. Navigation parsing refills
 * gbl::dateFormatDict as a side effect, and isUsableNavText puts it back afterwards. The version
 * pointer parser stores the stop versions in gbl::strStopVersions.
 */
#include "definitions/InitalDataStru.h"

#include "definitions/OftenUseFunction.h"
#include "platform/ErrorStyles.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"

namespace {

QString openMarker(const QString& name) { return QLatin1Char('<') + name + QLatin1Char('>'); }
QString closeMarker(const QString& name) { return QStringLiteral("</") + name + QLatin1Char('>'); }

// Every value of element name in text, in text order (one empty value when there is none).
// NUL characters are dropped: a value goes into SQL text, which a NUL would end.
QStringList allValues(OftenUseFunction& tools, const QString& text, const QString& name)
{
    // SearchStringMiddle gives one empty element when nothing matches, and a value written empty
    // keeps its markers, so the list never comes back empty.
    QStringList values = tools.SearchStringMiddle(text, openMarker(name), closeMarker(name));
    for (QString& value : values)
        value.remove(QChar(0));
    return values;
}

// The value of the first element name in text; empty when there is none.
QString firstValue(OftenUseFunction& tools, const QString& text, const QString& name)
{
    // value(0) yields an empty string on an empty list, so a missing element reads as empty text.
    return allValues(tools, text, name).value(0);
}

// Converts value into target; false, with target unchanged, when it is not a whole number.
bool readNumberOrSkip(const QString& value, long& target)
{
    // settings::toNumber reports a non-number by throwing AppError. Catching it here keeps the
    // failure to this one field, so the parse goes on with the next.
    try {
        target = settings::toNumber(value);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// One site entry from the value of a WS element.
clsWebData readSite(OftenUseFunction& tools, const QString& ws)
{
    clsWebData site;
    site.WebName = firstValue(tools, ws, QStringLiteral("WN"));
    const QStringList categories = allValues(tools, ws, QStringLiteral("D"));
    // A site with no D element yields one empty value. An empty first value ends the entry with
    // its name and no categories.
    if (categories.value(0).isEmpty())
        return site;
    for (const QString& d : categories) {
        const QString name = firstValue(tools, d, QStringLiteral("M"));
        const QString key = firstValue(tools, d, QStringLiteral("U"));
        // Categories without a U key are skipped. A repeated key is refused inside AddItem with a
        // message, and the parse goes on.
        if (!key.isEmpty())
            site.AddItem(key, name);
    }
    return site;
}

} // namespace

bool AnalyseNavText(const QString& text, long& navVerNum, QStringList& dateFormats, SiteList& sites)
{
    return ignoringErrors([&] {
        OftenUseFunction tools;
        // The dictionary is cleared before anything can fail, so a failed parse leaves it partly
        // filled. Adding a repeated pattern throws, which ends the parse.
        gbl::dateFormatDict.clear();
        const QStringList formats = allValues(tools, text, QStringLiteral("DateFormat"));
        for (const QString& f : formats)
            gbl::dateFormatDict.add(f, f);
        navVerNum = settings::toNumber(firstValue(tools, text, QStringLiteral("NavVerNum")));
        dateFormats = formats;
        // Sites are gathered in a local list and assigned only after every WS element is read, so
        // a failure leaves the caller's list as it was. navVerNum and dateFormats are already
        // written by then.
        SiteList parsed;
        for (const QString& ws : allValues(tools, text, QStringLiteral("WS")))
            parsed.append(readSite(tools, ws));
        sites = parsed;
    });
}

bool isUsableNavText(const QString& text)
{
    // The trial parse clears and refills the global date patterns, so a copy is taken and put back
    // afterwards.
    const TextDictionary patterns = gbl::dateFormatDict;
    long version = 0;
    QStringList formats;
    SiteList sites;
    const bool parsed = AnalyseNavText(text, version, formats, sites);
    gbl::dateFormatDict = patterns;
    OftenUseFunction tools;
    // Without any WS element AnalyseNavText still succeeds, producing one empty site from the
    // single empty value, hence this separate check. The first block, markers included, is empty
    // only when no WS element exists.
    return parsed && !tools.SearchString(text, openMarker(QStringLiteral("WS")), closeMarker(QStringLiteral("WS"))).value(0).isEmpty();
}

bool AnalyseAdText(const QString& text, AdvertInfo& ad)
{
    // Numbers go through readNumberOrSkip, so a bad number never reaches withPlainMessage. Only
    // other errors are shown and end the parse.
    return withPlainMessage(QString(), [&] {
        OftenUseFunction tools;
        auto number = [&](const char* name, long& target) {
            readNumberOrSkip(firstValue(tools, text, QLatin1String(name)), target);
        };
        auto textValue = [&](const char* name) { return firstValue(tools, text, QLatin1String(name)); };
        number("AdVerNum", ad.AdVerNum);
        // AdU1 and AdU2 keep every value in text order. With no element present, each holds one
        // empty address.
        ad.AdU1 = allValues(tools, text, QStringLiteral("AdU1"));
        number("TMInterval1", ad.TMInterval1);
        number("Height1", ad.Height1);
        ad.AdOffline1 = textValue("AdOffline1");
        ad.AdU2 = allValues(tools, text, QStringLiteral("AdU2"));
        number("TMInterval2", ad.TMInterval2);
        number("Height2", ad.Height2);
        ad.AdOffline2 = textValue("AdOffline2");
        ad.AdTextStatic = textValue("AdTextStatic");
        ad.MyNewsURL = textValue("MyNewsURL");
    });
}

bool AnalyseVerNumText(const QString& text, VersionPointer& pointer)
{
    return withPlainMessage(QString(), [&] {
        OftenUseFunction tools;
        // Unlike the catalogue, this VerNum converts directly, so a non-number ends the parse
        // before VerSelfUrl, VerUrl and the stop list are read from this text.
        pointer.VerNum = settings::toNumber(firstValue(tools, text, QStringLiteral("VerNum")));
        pointer.VerSelfUrl = firstValue(tools, text, QStringLiteral("VerSelfUrl"));
        pointer.VerUrl = firstValue(tools, text, QStringLiteral("VerUrl"));
        // The S elements are kept as written, markers included: re-reading them gives back
        // exactly these values (see stopVersionList).
        gbl::strStopVersions = tools.SearchString(text, openMarker(QStringLiteral("S")),
                                                  closeMarker(QStringLiteral("S"))).join(QString());
    });
}

bool AnalyseVerText(const QString& text, CatalogueInfo& catalogue)
{
    return withPlainMessage(QString(), [&] {
        OftenUseFunction tools;
        // Each number keeps the caller's value when it does not convert, and the URLs are still
        // read.
        readNumberOrSkip(firstValue(tools, text, QStringLiteral("VerNum")), catalogue.VerNum);
        readNumberOrSkip(firstValue(tools, text, QStringLiteral("NavNum")), catalogue.NavNum);
        catalogue.NavUrl = firstValue(tools, text, QStringLiteral("NavUrl"));
        readNumberOrSkip(firstValue(tools, text, QStringLiteral("AdNum")), catalogue.AdNum);
        catalogue.AdUrl = firstValue(tools, text, QStringLiteral("AdUrl"));
    });
}

long getVerNum(const QString& text)
{
    // Starts at 0, so a missing or malformed VerNum gives 0. The wrapper's result is not needed
    // because version holds whatever was read.
    long version = 0;
    withPlainMessage(QString(), [&] {
        OftenUseFunction tools;
        readNumberOrSkip(firstValue(tools, text, QStringLiteral("VerNum")), version);
    });
    return version;
}
