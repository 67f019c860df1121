/*
 * Parses a filter text once, by recursive descent, into a row test and, when possible, an
 * equivalent SQL string. orExpression calls andExpression, which calls factor; factor either
 * recurses into a parenthesised orExpression or reads one clause made of a field name, an operator
 * and a literal. Each clause becomes a closure over its field's index, and joined groups such
 * closures into one that tests them with any_of or all_of. Comparisons pick date, number or
 * case-insensitive text order from the value types, and compareFieldValues uses the same orders
 * for sorting.
 */
#include "platform/FilterCriteria.h"

#include "platform/DataErrors.h"
#include "platform/DateSerial.h"

#include <QRegularExpression>
#include <QStringMatcher>

#include <algorithm>
#include <vector>

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

// Bool counts as numeric, so a yes/no field compares with a number through numberOf.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Long:
        return true;
    default: return false;
    }
}

// A yes/no value counts as -1 or 0, as it is stored.
double numberOf(const QVariant& v) { return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1.0 : 0.0) : v.toDouble(); }

// Tries a stored date first, then a numeric date serial, then each text format in turn; the first
// valid parse wins. An invalid QDateTime means nothing matched.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime();
    if (isNumeric(v))
        return fromDateSerial(v.toDouble());
    const QString text = v.toString().trimmed();
    for (const char* format : {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// Reduces a difference to -1, 0 or 1, so date and number comparisons give results that read like
// those of QString::compare.
int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Reads the criteria text token by token; each reader advances pos_ only on success.
class CriteriaParser {
public:
    using TextColumn = std::function<std::optional<QString>(int)>;

    // Keeps references to the text and both callbacks, so the parser must not outlive the
    // arguments it was built from.
    CriteriaParser(const QString& text, const std::function<int(const QString&)>& fieldIndex, const TextColumn& textColumn)
        : s_(text), fieldIndex_(fieldIndex), textColumn_(textColumn) {}

    // Text left over after the outermost expression, as in "a = 1 )", fails the whole criterion.
    // The SQL form is dropped here once the clause count passes maxSqlClauses, because inner
    // groups may have built theirs while the count was still low.
    Criteria parseAll()
    {
        Criteria c = orExpression();
        skipBlanks();
        if (pos_ < s_.size())
            fail();
        // The engine refuses expressions nested deeper than 1,000 levels; a chain of n clauses
        // nests n deep.
        if (clauses_ > maxSqlClauses)
            c.sql.reset();
        return c;
    }

private:
    [[noreturn]] void fail() const { throwDataError(DataError::BadFilter, s_); }

    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    // Takes the keyword (any letter case) when it stands next as a whole word.
    bool takeKeyword(QLatin1String keyword)
    {
        // The check after the match keeps a word such as "order" from being read as the keyword
        // "or" followed by "der".
        skipBlanks();
        const qsizetype end = pos_ + keyword.size();
        if (end > s_.size() || QStringView(s_).mid(pos_, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
            return false;
        if (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == QLatin1Char('_')))
            return false;
        pos_ = end;
        return true;
    }

    bool takeChar(QChar c)
    {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Terms joined by OR (or AND) are kept side by side and tested in a loop, so a criterion of
    // any number of words costs no deeper call chain than one of two.
    Criteria orExpression()
    {
        std::vector<Criteria> terms{andExpression()};
        while (takeKeyword(QLatin1String("or")))
            terms.push_back(andExpression());
        return joined(std::move(terms), true);
    }

    Criteria andExpression()
    {
        std::vector<Criteria> terms{factor()};
        while (takeKeyword(QLatin1String("and")))
            terms.push_back(factor());
        return joined(std::move(terms), false);
    }

    // The terms joined by OR (any) or AND; in SQL only when every term has its SQL form and
    // the criteria are not too long for it.
    Criteria joined(std::vector<Criteria> terms, bool any) const
    {
        // A single term passes through unchanged, so a lone clause keeps its SQL and gains no
        // parentheses.
        if (terms.size() == 1)
            return std::move(terms.front());
        Criteria out;
        QStringList sql;
        // If any term lacks SQL, or the clauses read so far already exceed the limit, sql ends up
        // shorter than terms and the group gets no SQL form.
        for (const Criteria& t : terms)
            if (t.sql && clauses_ <= maxSqlClauses)
                sql << *t.sql;
        if (sql.size() == qsizetype(terms.size()))
            out.sql = QLatin1Char('(') + sql.join(any ? QLatin1String(" or ") : QLatin1String(" and ")) + QLatin1Char(')');
        std::vector<RowPredicate> tests;
        for (Criteria& t : terms)
            tests.push_back(std::move(t.test));
        // The tests are moved into the closure; any_of and all_of stop at the first term that
        // decides the result, so later terms are not evaluated.
        out.test = [tests = std::move(tests), any](const QVariant* row) {
            const auto holds = [row](const RowPredicate& t) { return t(row); };
            return any ? std::any_of(tests.begin(), tests.end(), holds) : std::all_of(tests.begin(), tests.end(), holds);
        };
        return out;
    }

    // A parenthesised criterion, at most maxNesting deep, or a clause.
    Criteria factor()
    {
        if (takeChar(QLatin1Char('('))) {
            // nesting_ counts open parentheses, so the 201st nested "(" fails before recursion
            // goes deeper; the count is restored only on success because any failure throws and
            // ends the parse.
            if (++nesting_ > maxNesting)
                fail();
            Criteria inner = orExpression();
            if (!takeChar(QLatin1Char(')')))
                fail();
            --nesting_;
            return inner;
        }
        return clause();
    }

    // field, "[field name]"
    QString fieldName()
    {
        skipBlanks();
        if (takeChar(QLatin1Char('['))) {
            const qsizetype close = s_.indexOf(QLatin1Char(']'), pos_);
            if (close < 0)
                fail();
            const QString name = s_.mid(pos_, close - pos_);
            pos_ = close + 1;
            return name;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_')))
            ++pos_;
        if (pos_ == start)
            fail();
        return s_.mid(start, pos_ - start);
    }

    Op op()
    {
        if (takeKeyword(QLatin1String("like")))
            return Op::Like;
        skipBlanks();
        // Two-character operators are listed before their one-character prefixes, so "<=" is not
        // read as "<" followed by a stray "=".
        static const std::pair<QLatin1String, Op> ops[] = {
            {QLatin1String("<="), Op::Le}, {QLatin1String(">="), Op::Ge}, {QLatin1String("<>"), Op::Ne},
            {QLatin1String("="), Op::Eq}, {QLatin1String("<"), Op::Lt}, {QLatin1String(">"), Op::Gt}};
        for (const auto& [text, value] : ops)
            if (QStringView(s_).mid(pos_).startsWith(text)) {
                pos_ += text.size();
                return value;
            }
        fail();
    }

    // 'text' with '' for a quote inside, up to the closing quote.
    QString quotedText(QChar quote)
    {
        QString out;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_++];
            if (c != quote) {
                out += c;
            } else if (pos_ < s_.size() && s_[pos_] == quote) {
                out += quote;
                ++pos_;
            } else {
                return out;
            }
        }
        fail();
    }

    QVariant literal()
    {
        skipBlanks();
        if (takeChar(QLatin1Char('\'')))
            return quotedText(QLatin1Char('\''));
        if (takeChar(QLatin1Char('#'))) {
            // A #...# value is read with dateOf's text formats; text that fits none of them fails
            // the parse rather than matching no rows.
            const QDateTime d = dateOf(quotedText(QLatin1Char('#')));
            if (!d.isValid())
                fail();
            return d;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.') || s_[pos_] == QLatin1Char('-') || s_[pos_] == QLatin1Char('+')))
            ++pos_;
        bool ok = false;
        const double number = s_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok)
            fail();
        return number;
    }

    Criteria clause()
    {
        // The clause is counted before it is read, so the limit checks in joined and parseAll
        // include it; fieldIndex_ may throw for an unknown name.
        ++clauses_;
        const int field = fieldIndex_(fieldName());
        const Op operation = op();
        const QVariant value = literal();
        // A non-LIKE clause captures its index, operator and value by copy and never has an SQL
        // form.
        if (operation != Op::Like)
            return {[=](const QVariant* row) { return compares(row[field], operation, value); }, std::nullopt};
        const QString pattern = value.toString();
        // With no textColumn callback, or for a field it declines, a LIKE clause keeps only its
        // row test.
        const std::optional<QString> column = textColumn_ ? textColumn_(field) : std::nullopt;
        return {likeClause(field, pattern), column ? likeSql(*column, pattern) : std::nullopt};
    }

    // The LIKE clause in the engine's words, when it matches what likeClause matches: the
    // pattern's characters are ASCII (whose letters both fold alike) or have no letter case.
    // Its _ and \ are literal characters here, escaped there.
    static std::optional<QString> likeSql(const QString& column, const QString& pattern)
    {
        QString sqlPattern;
        bool escaped = false;
        for (const QChar c : pattern) {
            const bool caseless = c.toLower() == c && c.toUpper() == c && c.toCaseFolded() == c;
            if (c.isNull() || c.isSurrogate() || (c.unicode() > 0x7F && !caseless))
                return std::nullopt;
            const bool special = c == QLatin1Char('_') || c == QLatin1Char('\\');
            escaped = escaped || special;
            if (isWildcard(c))
                sqlPattern += QLatin1Char('%');
            else if (special)
                sqlPattern += QLatin1Char('\\') + c;
            else if (c == QLatin1Char('\''))
                sqlPattern += QStringLiteral("''");
            else
                sqlPattern += c;
        }
        const QString escape = escaped ? QStringLiteral(" escape '\\'") : QString();
        return QLatin1Char('(') + column + QStringLiteral(" like '") + sqlPattern + QLatin1Char('\'') + escape + QLatin1Char(')');
    }

    static bool isWildcard(QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); }

    // A pattern whose wildcards stand only at its ends ("*word*", "word*", "*word", "word")
    // is a text search; any other becomes a regular expression.
    static RowPredicate likeClause(int field, const QString& pattern)
    {
        const bool anyStart = !pattern.isEmpty() && isWildcard(pattern.front());
        const QString inner = pattern.mid(anyStart ? 1 : 0);
        const bool anyEnd = !inner.isEmpty() && isWildcard(inner.back());
        const QString word = anyEnd ? inner.chopped(1) : inner;
        if (std::none_of(word.begin(), word.end(), isWildcard))
            return textSearch(field, word, anyStart, anyEnd);
        QString regex;
        for (const QChar c : pattern)
            regex += isWildcard(c) ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
        const QRegularExpression re(QRegularExpression::anchoredPattern(regex),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        return [=](const QVariant* row) {
            const QVariant& v = row[field];
            // A Null field never matches, not even the pattern "*".
            return !v.isNull() && re.match(v.toString()).hasMatch();
        };
    }

    // A word without letters that have a case (Chinese, digits) is matched exactly, which gives
    // the same result as matching without regard to case, only quicker.
    static RowPredicate textSearch(int field, const QString& word, bool anyStart, bool anyEnd)
    {
        const bool caseless = std::all_of(word.begin(), word.end(), [](QChar c) {
            return c.toLower() == c && c.toUpper() == c && c.toCaseFolded() == c;
        });
        const Qt::CaseSensitivity cs = caseless ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QStringMatcher matcher(word, cs);
        return [=](const QVariant* row) {
            const QVariant& v = row[field];
            if (v.isNull())
                return false;
            const QString text = v.toString();
            // An empty word with a wildcard matches any non-null text; an empty pattern without
            // one reaches the final compare and matches only empty text.
            if (word.isEmpty() && (anyStart || anyEnd))
                return true;
            if (anyStart && anyEnd)
                return matcher.indexIn(text) >= 0;
            if (anyStart)
                return text.endsWith(word, cs);
            if (anyEnd)
                return text.startsWith(word, cs);
            return text.compare(word, cs) == 0;
        };
    }

    // Compares a field value with a criterion value; a Null field matches nothing.
    static bool compares(const QVariant& field, Op operation, const QVariant& value)
    {
        // Date order is used when the field is a date, or a number compared with a #date#: both
        // sides become date serials. If the criterion value cannot be read as a date, the row
        // fails under every operator, <> included.
        if (field.isNull())
            return false;
        int c = 0;
        if (field.typeId() == QMetaType::QDateTime || (isNumeric(field) && value.typeId() == QMetaType::QDateTime)) {
            const QDateTime d = dateOf(value);
            if (!d.isValid())
                return false;
            c = sign(toDateSerial(dateOf(field)) - toDateSerial(d));
        } else if (isNumeric(field) && isNumeric(value)) {
            c = sign(numberOf(field) - numberOf(value));
        } else {
            // Any other mix, such as a number field against a 'text' literal, compares as
            // case-insensitive text.
            c = field.toString().compare(value.toString(), Qt::CaseInsensitive);
        }
        switch (operation) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        // clause never sends Like here, so this case only falls through to false.
        case Op::Like: break;
        }
        return false;
    }

    static constexpr int maxNesting = 200;
    static constexpr int maxSqlClauses = 500;

    // These are references, not copies, and are valid only while parseCriteria's arguments are
    // alive.
    const QString& s_;
    const std::function<int(const QString&)>& fieldIndex_;
    const TextColumn& textColumn_;
    qsizetype pos_ = 0;
    int nesting_ = 0;
    int clauses_ = 0;
};

} // namespace

Criteria parseCriteria(const QString& text, const std::function<int(const QString&)>& fieldIndex,
                       const std::function<std::optional<QString>(int)>& textColumn)
{
    // The parser is a temporary, so its references stay valid through parseAll.
    return CriteriaParser(text, fieldIndex, textColumn).parseAll();
}

// A Null sorts before any value: only a Null gives 0 - 1 = -1, and both Null give 0. Unlike
// compares, a date is ordered as a date only against another date; a date against a number or text
// falls to text order.
int compareFieldValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return sign(toDateSerial(a.toDateTime()) - toDateSerial(b.toDateTime()));
    if (isNumeric(a) && isNumeric(b))
        return sign(numberOf(a) - numberOf(b));
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}
