#include "platform/ConnectionString.h"

namespace {

// Reads a quoted value starting at the opening quote; returns the position after the closing one.
qsizetype readQuoted(const QString& text, qsizetype pos, QString& out)
{
    const QChar quote = text[pos++];
    while (pos < text.size()) {
        if (text[pos] == quote) {
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                out += quote;
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        out += text[pos++];
    }
    return pos;
}

// Reads one value starting after "="; returns the position of the ";" that ends it (or the end).
qsizetype readValue(const QString& text, qsizetype pos, QString& out)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos < text.size() && (text[pos] == QLatin1Char('"') || text[pos] == QLatin1Char('\''))) {
        pos = readQuoted(text, pos, out);
        const qsizetype end = text.indexOf(QLatin1Char(';'), pos);
        return end < 0 ? text.size() : end;
    }
    qsizetype end = text.indexOf(QLatin1Char(';'), pos);
    if (end < 0)
        end = text.size();
    out = text.mid(pos, end - pos).trimmed();
    return end;
}

} // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), pos);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), pos);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a piece without "=" carries no value
            if (semi < 0)
                break;
            pos = semi + 1;
            continue;
        }
        QString value;
        const qsizetype end = readValue(text, eq + 1, value);
        result.values_.insert(text.mid(pos, eq - pos).trimmed().toLower(), value);
        pos = end + 1;
    }
    return result;
}
