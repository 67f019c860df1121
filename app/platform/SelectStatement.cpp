#include "platform/SelectStatement.h"

#include <QStringList>

#include <algorithm>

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
// more than a filtered, ordered read of one source; orderAt and limitAt are where its "order by"
// and its "limit" start (-1 when it has none).
bool restIsPlain(const QString& s, qsizetype pos, qsizetype& orderAt, qsizetype& limitAt)
{
    static const QStringList refused = {QStringLiteral("group"), QStringLiteral("union"), QStringLiteral("except"),
                                        QStringLiteral("intersect"), QStringLiteral("having"), QStringLiteral("join")};
    int depth = 0;
    QString word;
    orderAt = -1;
    limitAt = -1;
    while ((pos = skipBlanks(s, pos)) < s.size()) {
        const qsizetype start = pos;
        pos = nextToken(s, pos, word, depth);
        if (depth == 0 && refused.contains(word))
            return false;
        if (depth == 0 && word == QLatin1String("order"))
            orderAt = start;
        if (depth == 0 && word == QLatin1String("limit") && limitAt < 0)
            limitAt = start;
    }
    return true;
}

// The terms of the order clause from its "order" at orderAt to end, split at the commas outside
// parentheses and quotes; each keeps its blanks, so joining them with "," gives the text back.
QStringList orderTerms(const QString& s, qsizetype orderAt, qsizetype end)
{
    QString word;
    int depth = 0;
    qsizetype pos = nextToken(s, skipBlanks(s, nextToken(s, orderAt, word, depth)), word, depth); // "order by"
    QStringList terms;
    qsizetype termStart = pos;
    while (pos < end) {
        const qsizetype start = pos;
        pos = nextToken(s, pos, word, depth);
        if (depth == 0 && s[start] == QLatin1Char(',')) {
            terms << s.mid(termStart, start - termStart);
            termStart = pos;
        }
    }
    terms << s.mid(termStart, end - termStart);
    return terms;
}

// The column number a term of an order clause names ("2 desc"), 0 when it names none.
int columnNumberOf(const QString& term)
{
    bool ok = false;
    const int number = term.trimmed().section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? number : 0;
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
    st.sourceEnd_ = pos;
    pos = skipBlanks(sql, pos);
    readWord(sql, pos, word);
    const bool ends = pos >= sql.size() || sql[pos] == QLatin1Char(';');
    if (st.source_.isEmpty() || (!ends && word != QLatin1String("where") && word != QLatin1String("order")))
        return std::nullopt;
    if (word == QLatin1String("where"))
        st.whereAt_ = pos;
    if (!restIsPlain(sql, pos, st.orderAt_, st.limitAt_))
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
    if (orderAt_ < 0 || limitAt_ >= 0) // a limit is decided by the order
        return countStatementOf(sql_);
    return QStringLiteral("select count(*) ") + sql_.mid(fromStart_, orderAt_ - fromStart_);
}

qsizetype SelectStatement::orderEnd() const
{
    if (limitAt_ >= 0)
        return limitAt_;
    qsizetype end = sql_.size();
    while (end > 0 && (sql_[end - 1].isSpace() || sql_[end - 1] == QLatin1Char(';')))
        --end;
    return end;
}

QString SelectStatement::withKey(const QString& keyExpression) const
{
    const QString withList = sql_.left(listStart_) + keyExpression + QStringLiteral(", ");
    if (orderAt_ < 0)
        return withList + sql_.mid(listStart_);
    // The key in front moves every column one place on, and an order by column number with it.
    QStringList terms = orderTerms(sql_, orderAt_, orderEnd());
    for (QString& term : terms)
        if (const int number = columnNumberOf(term); number > 0)
            term.replace(term.indexOf(QString::number(number)), QString::number(number).size(), QString::number(number + 1));
    return withList + sql_.mid(listStart_, orderAt_ - listStart_) + QStringLiteral("order by") + terms.join(QLatin1Char(','))
        + sql_.mid(orderEnd());
}

std::optional<QString> SelectStatement::keysOnly(const QString& keyExpression, const QString& condition) const
{
    if (limitAt_ >= 0)
        return std::nullopt;
    const qsizetype end = orderEnd();
    const QString order = orderAt_ >= 0 ? sql_.mid(orderAt_, end - orderAt_) : QString();
    // "order by 2" would name another column in a list of one.
    if (orderAt_ >= 0) {
        const QStringList terms = orderTerms(sql_, orderAt_, end);
        if (std::any_of(terms.begin(), terms.end(), [](const QString& term) { return columnNumberOf(term) > 0; }))
            return std::nullopt;
    }
    const qsizetype whereEnd = orderAt_ >= 0 ? orderAt_ : end;
    const QString where = whereAt_ >= 0 ? sql_.mid(whereAt_ + 5, whereEnd - whereAt_ - 5).trimmed() : QString();
    QString text = QStringLiteral("select ") + keyExpression + QLatin1Char(' ') + sql_.mid(fromStart_, sourceEnd_ - fromStart_);
    if (!where.isEmpty() && !condition.isEmpty())
        text += QStringLiteral(" where (") + where + QStringLiteral(") and (") + condition + QLatin1Char(')');
    else if (!where.isEmpty() || !condition.isEmpty())
        text += QStringLiteral(" where ") + where + condition;
    return order.isEmpty() ? text : text + QLatin1Char(' ') + order;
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
