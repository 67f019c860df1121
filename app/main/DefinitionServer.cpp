/*
 * Resets the stored definition texts so that the next contact with a server replaces them. Column
 * VerNum gets a new text naming the url. Each of the columns Ver, Nav and Ad has its version
 * elements set to 0 by withVersionsZero. A single update then writes the BaseInfo row.
 */
#include "main/DefinitionServer.h"

#include "definitions/NewsConnection.h"

#include <QRegularExpression>

namespace {

// The text with the value of each named element set to 0 (added in front when missing).
QString withVersionsZero(QString text, const QStringList& elements)
{
    for (const QString& name : elements) {
        const QString zero = QStringLiteral("<%1>0</%1>").arg(name);
        // The lazy ".*?" with DotMatchesEverything matches each element up to its own closing tag,
        // even across lines, and replace rewrites every match: "<NavVerNum>12</NavVerNum>" becomes
        // "<NavVerNum>0</NavVerNum>".
        const QRegularExpression element(QStringLiteral("<%1>.*?</%1>").arg(name),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (text.contains(element))
            text.replace(element, zero);
        else
            text = zero + QLatin1Char('\n') + text;
    }
    return text;
}

} // namespace

void pointDefinitionsAt(const QString& url)
{
    Recordset rs;
    rs.open(QStringLiteral("select VerNum, Ver, Nav, Ad from BaseInfo"), newsConnection(), CursorType::Dynamic,
            LockType::Optimistic);
    // The whole previous pointer text is discarded, not edited.
    rs.field(QStringLiteral("VerNum")).setValue(QStringLiteral("<VerNum>0</VerNum>\n<VerSelfUrl>%1</VerSelfUrl>\n").arg(url));
    const auto reset = [&](const char* column, const QStringList& elements) {
        Field field = rs.field(QString::fromLatin1(column));
        field.setValue(withVersionsZero(field.value().toString(), elements));
    };
    reset("Ver", {QStringLiteral("VerNum"), QStringLiteral("NavNum"), QStringLiteral("AdNum")});
    reset("Nav", {QStringLiteral("NavVerNum")});
    reset("Ad", {QStringLiteral("AdVerNum")});
    // Nothing is written until all four fields are set.
    rs.update();
}
