/*
 * Implements the favourites manager over the shared news connection. Choosing a category loads its
 * switch and keywords into the public fields, and each Validate writes one field back to that
 * category's row at once. The add, rename and delete commands check the typed name against
 * categoryNames, as it was last loaded, before writing. Rename and delete go through inTransaction
 * and then reload the list with refillList. Every text is passed through quoted before it enters a
 * statement.
 */
#include "models/dlgFavorateModel.h"

#include "definitions/ChangeSql.h"
#include "definitions/NewsConnection.h"
#include "definitions/OftenUseFunction.h"
#include "models/FavorateCategories.h"
#include "platform/Prompter.h"
#include "platform/TrimBlanks.h"

#include <optional>

namespace {

const QString crlf = QStringLiteral("\r\n");
// Shown when a typed name holds an apostrophe.
const QString noApostrophe = QStringLiteral("不要输入字符\"'\"");

// "'text'" with the text's apostrophes doubled.
QString quoted(const QString& text) { return QLatin1Char('\'') + changeSql(text) + QLatin1Char('\''); }

// The leading space lets the clause be appended directly after a table name or a set expression.
QString whereCategory(const QString& name) { return QStringLiteral(" where favoratecategory=") + quoted(name); }

bool isDefault(const QString& name) { return name.compare(defaultFavorate, Qt::CaseInsensitive) == 0; }

MsgAnswer ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title = QString(),
              bool secondIsDefault = false)
{
    return prompter().message({text, buttons, icon, title, secondIsDefault});
}

// The typed name trimmed of blanks; none (after telling the user) when it holds an apostrophe,
// and none when it is empty.
std::optional<QString> typedName(const QString& prompt, const QString& title, const QString& defaultText)
{
    // An empty or all-blank entry gives none with no message. The apostrophe check runs on the
    // trimmed text.
    const QString name = trimBlanks(prompter().input(prompt, title, defaultText));
    if (name.isEmpty())
        return std::nullopt;
    if (name.contains(QLatin1Char('\''))) {
        msgBox(noApostrophe, MsgIcon::Information);
        return std::nullopt;
    }
    return name;
}

QString deleteConfirmation(const QString& name)
{
    return QStringLiteral("你真的要删除分类\"") + name + QStringLiteral("\"吗，") + crlf
        + QStringLiteral("这个操作会修改这个分类里的所有记录并且无法恢复!") + crlf + crlf + QStringLiteral("注：") + crlf
        + QStringLiteral("(与当前分类相关的新闻将会被全部移动到系统定义的缺省收藏夹<Default>里去。)");
}

} // namespace

// The comparison is on raw code units, so only 48 up to 121 is dropped. For example, 'A' (65) is
// dropped, while 'z' (122), '{' and CJK characters are kept.
bool categoryBoxAccepts(QChar typed) { return typed.unicode() < u'0' || typed.unicode() >= u'z'; }

bool keywordBoxAccepts(QChar typed) { return typed != QLatin1Char('\''); }

void dlgFavorateModel::refillList(const QString& select)
{
    categoryNames = getAllFavorateCategory();
    // The list must be non-empty, since first() is used when select is not listed.
    cboCategory_Click(categoryNames.contains(select) ? select : categoryNames.first());
}

void dlgFavorateModel::cboCategory_Click(const QString& name)
{
    // The fields are cleared before the query, so a category with no row, or a failed query, shows
    // empty values rather than the previous category's.
    cboCategory = name;
    chkAuto = false;
    txtTitle.clear();
    txtContent.clear();
    withPlainMessage(QString(), [&] {
        Recordset rs = newsConnection().execute(QStringLiteral("select * from favoratecategory") + whereCategory(name));
        if (rs.isEOF())
            return;
        // Any nonzero stored value counts as on.
        chkAuto = rs.field(QStringLiteral("autocategory")).value().toInt() != 0;
        OftenUseFunction often;
        // A null column becomes an empty string.
        txtContent = often.NullToSomething(rs.field(QStringLiteral("keycontent")).value(), QString()).toString();
        txtTitle = often.NullToSomething(rs.field(QStringLiteral("keytitle")).value(), QString()).toString();
    });
}

void dlgFavorateModel::chkAuto_Validate(bool checked)
{
    // The field takes the new value before the update, so the model shows it even when storing
    // fails.
    chkAuto = checked;
    withPlainMessage(QString(), [&] {
        newsConnection().execute(QStringLiteral("update favoratecategory set autocategory=") + QString::number(checked ? 1 : 0)
                                 + whereCategory(cboCategory));
    });
}

void dlgFavorateModel::txtTitle_Validate(const QString& text)
{
    txtTitle = text;
    withPlainMessage(QString(), [&] {
        // The model keeps the untrimmed text while the stored one is trimmed.
        newsConnection().execute(QStringLiteral("update favoratecategory set keytitle=") + quoted(trimBlanks(text))
                                 + whereCategory(cboCategory) + QLatin1Char(' '));
    });
}

void dlgFavorateModel::txtContent_Validate(const QString& text)
{
    txtContent = text;
    withPlainMessage(QString(), [&] {
        newsConnection().execute(QStringLiteral("update favoratecategory set keycontent=") + quoted(trimBlanks(text))
                                 + whereCategory(cboCategory));
    });
}

bool dlgFavorateModel::cmdAddNewCate_Click()
{
    const std::optional<QString> name = typedName(
        QStringLiteral("请输入新的分类名称, 注意不要重复已有的分类,不要输入外国的单引号字符 '."), QStringLiteral("新的分类"), QString());
    if (!name)
        return false;
    // The duplicate check ignores letter case and compares against the list as last loaded, not
    // the table.
    if (isListed(*name)) {
        ask(QStringLiteral("该分类已经存在，另选一个吧"), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // A new category starts with automatic filing off and empty keywords, and only a stored row
    // causes the list to be reloaded with it chosen.
    const bool stored = reportingErrors(QStringLiteral("cmdAddNewCate"), [&] {
        newsConnection().execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, "
                                                "keycontent) values (")
                                 + quoted(*name) + QStringLiteral(", 0, '', '')"));
    });
    if (stored)
        refillList(*name);
    return stored;
}

bool dlgFavorateModel::cmdRename_Click()
{
    const QString old = cboCategory;
    if (isDefault(old)) {
        ask(QStringLiteral("这个是系统缺省设置的收藏夹，一旦下载目录被删除，") + crlf + QStringLiteral("新闻会自动移到它下面来，所以不要动他！"),
            MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    const std::optional<QString> name = typedName(QStringLiteral("请输入我的最爱收藏夹\"") + old
                                                      + QStringLiteral("\"的新名称: (不要输入字符\"'\")"),
                                                  QStringLiteral("重命名"), old);
    // A name that differs from the old one only in letter case does nothing. For example, "Work"
    // to "work" returns false.
    if (!name || name->compare(old, Qt::CaseInsensitive) == 0)
        return false;
    if (isListed(*name)) {
        ask(QStringLiteral("该收藏夹已经存在，请另选一个！"), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // The category row and every article filed under the old name move together, or neither moves.
    if (!inTransaction({QStringLiteral("update favoratecategory set favoratecategory=") + quoted(*name) + whereCategory(old),
                        QStringLiteral("update news set favoratecategory=") + quoted(*name) + whereCategory(old)}))
        return false;
    // No name is passed, so the first entry is chosen, not the renamed one.
    refillList();
    return true;
}

bool dlgFavorateModel::cmdDel_Click()
{
    const QString name = cboCategory;
    if (isDefault(name)) {
        ask(QStringLiteral("对不起，不允许您删除这个，因为这是一个系统缺省的分类，") + crlf
                + QStringLiteral("一旦下载目录被删除，新闻会自动移到它下面来。"),
            MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // The second button is the default, so pressing Enter cancels. Only Ok goes on.
    if (ask(deleteConfirmation(name), MsgButtons::OkCancel, MsgIcon::Information, QStringLiteral("删除分类"), true)
        != MsgAnswer::Ok)
        return false;
    // The articles of the removed category move to defaultFavorate within the same transaction.
    if (!inTransaction({QStringLiteral("delete from favoratecategory") + whereCategory(name),
                        QStringLiteral("update news set favoratecategory=") + quoted(defaultFavorate) + whereCategory(name)}))
        return false;
    refillList();
    return true;
}

bool dlgFavorateModel::isListed(const QString& name) const { return categoryNames.contains(name, Qt::CaseInsensitive); }

bool dlgFavorateModel::inTransaction(const QStringList& statements)
{
    // The result is what withPlainMessage reports for the lambda, which throws on any statement
    // error.
    return withPlainMessage(QString(), [&] {
        Connection& cn = newsConnection();
        cn.beginTrans();
        try {
            for (const QString& statement : statements)
                cn.execute(statement);
            cn.commitTrans();
        } catch (...) {
            // A failure during rollback is swallowed, so the rethrow below carries the original
            // error.
            ignoringErrors([&] { cn.rollbackTrans(); });
            throw;
        }
    });
}
