#include "platform/TextDecoding.h"

#include <QStringDecoder>

namespace {

// How far into the page a <meta> charset still counts as "near the top".
constexpr qsizetype metaScanLimit = 4096;

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_' || c == '.' || c == ':';
}

// Takes "charset", optional blanks, "=", optional blanks and quote at pos within text; returns the
// name that follows, or empty (pos then points past the word "charset" for the next search).
QByteArray charsetValueAt(const QByteArray& text, qsizetype& pos)
{
    pos += 7;
    qsizetype i = pos;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i >= text.size() || text[i] != '=')
        return {};
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\''))
        ++i;
    const qsizetype start = i;
    while (i < text.size() && isNameChar(text[i]))
        ++i;
    return text.mid(start, i - start);
}

// The first "charset=NAME" in text, searched without regard to letter case; empty when none.
QByteArray firstCharsetIn(const QByteArray& text)
{
    const QByteArray lower = text.toLower();
    for (qsizetype pos = lower.indexOf("charset"); pos >= 0; pos = lower.indexOf("charset", pos)) {
        QByteArray name = charsetValueAt(text, pos);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// A decoder for the named charset; GB2312 and GBK widen to GB18030. Invalid when unknown.
QStringDecoder decoderFor(const QByteArray& name)
{
    if (name.isEmpty())
        return {};
    QStringDecoder decoder(name.constData());
    const QByteArray canonical = QByteArray(decoder.isValid() ? decoder.name() : "").toUpper();
    if (canonical == "GBK" || canonical == "GB2312")
        return QStringDecoder("GB18030");
    return decoder;
}

} // namespace

QByteArray charsetOfContentType(const QByteArray& contentType)
{
    return firstCharsetIn(contentType);
}

QByteArray metaCharset(const QByteArray& body)
{
    const QByteArray top = body.left(metaScanLimit);
    const QByteArray lower = top.toLower();
    for (qsizetype tag = lower.indexOf("<meta"); tag >= 0; tag = lower.indexOf("<meta", tag + 5)) {
        const qsizetype end = lower.indexOf('>', tag);
        QByteArray name = firstCharsetIn(top.mid(tag, end < 0 ? -1 : end - tag));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString decodePageText(const QByteArray& body, const QByteArray& contentType)
{
    for (const QByteArray& declared : {charsetOfContentType(contentType), metaCharset(body)}) {
        QStringDecoder decoder = decoderFor(declared);
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QStringDecoder("GB18030").decode(body);
}
