#include "platform/SelectStatement.h"

#include <QStringList>

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Skips blanks; returns the next position.
qsizetype skipBlanks(const QString& s, qsizetype pos)
{
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    return pos;
}

// Reads a word at pos (letters, digits, "_"); returns the position after it, pos when none.
qsizetype readWord(const QString& s, qsizetype pos, QString& word)
{
    qsizetype end = pos;
    while (end < s.size() && isWordChar(s[end]))
        ++end;
    word = s.mid(pos, end - pos).toLower();
    return end;
}

// Skips a quoted text or name opening at pos ('…', "…", `…`, […]); returns the position after
// the closing quote, pos when nothing quoted opens there.
qsizetype skipQuoted(const QString& s, qsizetype pos, QString* inside = nullptr)
{
    const QChar open = s[pos];
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    if (open != QLatin1Char('\'') && open != QLatin1Char('"') && open != QLatin1Char('`') && open != QLatin1Char('['))
        return pos;
    qsizetype end = pos + 1;
    while (end < s.size()) {
        if (s[end] == close) {
            if (close != QLatin1Char(']') && end + 1 < s.size() && s[end + 1] == close) {
                end += 2;
                continue;
            }
            break;
        }
        ++end;
    }
    if (inside)
        *inside = s.mid(pos + 1, end - pos - 1).replace(QString(2, close), QString(close));
    return end + 1;
}

// Advances over one token at depth 0 or inside parentheses; sets word for a word token and
// counts parentheses in depth. Returns the position after the token.
qsizetype nextToken(const QString& s, qsizetype pos, QString& word, int& depth)
{
    word.clear();
    const qsizetype quoted = skipQuoted(s, pos);
    if (quoted != pos)
        return quoted;
    if (isWordChar(s[pos]))
        return readWord(s, pos, word);
    if (s[pos] == QLatin1Char('('))
        ++depth;
    else if (s[pos] == QLatin1Char(')'))
        --depth;
    return pos + 1;
}

// Reads the source name after FROM (plain or quoted); returns the position after it.
qsizetype readName(const QString& s, qsizetype pos, QString& name)
{
    const qsizetype quoted = skipQuoted(s, pos, &name);
    if (quoted != pos)
        return quoted;
    const qsizetype end = readWord(s, pos, name);
    name = s.mid(pos, end - pos);
    return end;
}

// True when the text from pos holds, outside parentheses, none of the words that make a select
// more than a filtered, ordered read of one source; orderAt is where its "order by" starts (-1
// when it has none, or when a limit follows, which the order then decides).
bool restIsPlain(const QString& s, qsizetype pos, qsizetype& orderAt)
{
    static const QStringList refused = {QStringLiteral("group"), QStringLiteral("union"), QStringLiteral("except"),
                                        QStringLiteral("intersect"), QStringLiteral("having"), QStringLiteral("join")};
    int depth = 0;
    QString word;
    orderAt = -1;
    bool limited = false;
    while ((pos = skipBlanks(s, pos)) < s.size()) {
        const qsizetype start = pos;
        pos = nextToken(s, pos, word, depth);
        if (depth == 0 && refused.contains(word))
            return false;
        if (depth == 0 && word == QLatin1String("order"))
            orderAt = start;
        limited = limited || (depth == 0 && word == QLatin1String("limit"));
    }
    if (limited)
        orderAt = -1;
    return true;
}

} // namespace

std::optional<SelectStatement> SelectStatement::parseSingleTable(const QString& sql)
{
    SelectStatement st;
    st.sql_ = sql;
    QString word;
    qsizetype pos = readWord(sql, skipBlanks(sql, 0), word);
    if (word != QLatin1String("select"))
        return std::nullopt;
    pos = skipBlanks(sql, pos);
    const qsizetype afterModifier = readWord(sql, pos, word);
    if (word == QLatin1String("distinct"))
        return std::nullopt;
    if (word == QLatin1String("all"))
        pos = afterModifier;
    st.listStart_ = pos;
    int depth = 0;
    qsizetype from = -1;
    while (from < 0 && (pos = skipBlanks(sql, pos)) < sql.size()) {
        const qsizetype start = pos;
        pos = nextToken(sql, pos, word, depth);
        if (depth > 0)
            return std::nullopt; // an expression in the list: not a column of the source
        if (word == QLatin1String("from"))
            from = start;
    }
    if (from < 0)
        return std::nullopt;
    st.columns_ = sql.mid(st.listStart_, from - st.listStart_).trimmed();
    st.fromStart_ = from;
    pos = readName(sql, skipBlanks(sql, pos), st.source_);
    pos = skipBlanks(sql, pos);
    readWord(sql, pos, word);
    const bool ends = pos >= sql.size() || sql[pos] == QLatin1Char(';');
    if (st.source_.isEmpty() || (!ends && word != QLatin1String("where") && word != QLatin1String("order")))
        return std::nullopt;
    if (!restIsPlain(sql, pos, st.orderAt_))
        return std::nullopt;
    return st;
}

QString countStatementOf(const QString& select)
{
    qsizetype end = select.size();
    while (end > 0 && (select[end - 1].isSpace() || select[end - 1] == QLatin1Char(';')))
        --end;
    return QStringLiteral("select count(*) from (%1)").arg(select.left(end));
}

QString SelectStatement::countSql() const
{
    if (orderAt_ < 0)
        return countStatementOf(sql_);
    return QStringLiteral("select count(*) ") + sql_.mid(fromStart_, orderAt_ - fromStart_);
}

QString SelectStatement::withKey(const QString& keyExpression, const QString& trailingExpression) const
{
    const QString list = trailingExpression.isEmpty() ? columns_ : columns_ + QStringLiteral(", ") + trailingExpression;
    return sql_.left(listStart_) + keyExpression + QStringLiteral(", ") + list + QLatin1Char(' ') + sql_.mid(fromStart_);
}

bool SelectStatement::showsColumn(const QString& name) const
{
    if (columns_ == QLatin1String("*"))
        return true;
    for (QString item : columns_.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.size() > 1 && (item.front() == QLatin1Char('"') || item.front() == QLatin1Char('[') || item.front() == QLatin1Char('`')))
            item = item.mid(1, item.size() - 2);
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// The words and names of the text from pos on, in lower case; quoted texts are skipped.
QStringList wordsOf(const QString& s, qsizetype pos)
{
    QStringList words;
    int depth = 0;
    while ((pos = skipBlanks(s, pos)) < s.size()) {
        QString word;
        const QChar c = s[pos];
        const bool quotedName = c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
        pos = quotedName ? readName(s, pos, word) : nextToken(s, pos, word, depth);
        if (!word.isEmpty())
            words.append(word.toLower());
    }
    return words;
}

// The names an update assigns: the first name after "set" and after each "," outside
// parentheses, up to "where".
QStringList assignedNames(const QString& s, qsizetype pos)
{
    QStringList names;
    QString word;
    pos = readWord(s, skipBlanks(s, pos), word); // "set"
    int depth = 0;
    bool expectName = true;
    while ((pos = skipBlanks(s, pos)) < s.size()) {
        const QChar c = s[pos];
        const bool quotedName = c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
        pos = quotedName ? readName(s, pos, word) : nextToken(s, pos, word, depth);
        if (depth == 0 && word.compare(QLatin1String("where"), Qt::CaseInsensitive) == 0)
            break;
        if (expectName && !word.isEmpty())
            names.append(word.toLower());
        expectName = depth == 0 && c == QLatin1Char(',');
    }
    return names;
}

} // namespace

QString ViewOverTable::route(const QString& sql) const
{
    QString verb;
    qsizetype pos = readWord(sql, skipBlanks(sql, 0), verb);
    QString target;
    if (verb == QLatin1String("delete")) {
        pos = readWord(sql, skipBlanks(sql, pos), verb);
        if (verb != QLatin1String("from"))
            return sql;
    } else if (verb != QLatin1String("update")) {
        return sql;
    }
    const qsizetype targetStart = skipBlanks(sql, pos);
    if (targetStart >= sql.size())
        return sql;
    pos = readName(sql, targetStart, target);
    if (target.compare(view, Qt::CaseInsensitive) != 0)
        return sql;
    if (verb == QLatin1String("update")) {
        QString set;
        readWord(sql, skipBlanks(sql, pos), set);
        if (set != QLatin1String("set") || assignedNames(sql, pos).contains(key.toLower()))
            return sql;
    }
    const QStringList words = wordsOf(sql, pos);
    if (words.contains(view.toLower()))
        return sql;
    for (const QString& column : columnsElsewhere)
        if (words.contains(column.toLower()))
            return sql;
    return sql.left(targetStart) + table + sql.mid(pos);
}
