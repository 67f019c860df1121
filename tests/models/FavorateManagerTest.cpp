// The favourites manager's model on a delivered sports.inf: the checks of a new name, the
// statements of rename and delete with their transactions, and texts with apostrophes.
#include "models/dlgFavorateModel.h"
#include "support/NewsDbFixture.h"
#include "support/RecordingPrompter.h"

namespace {

// The fixture's first category and its three-article setup use these two names; SetUp's SQL
// repeats them as literals.
const QString lakers = QStringLiteral("湖人");
const QString abc = QStringLiteral("abc");

} // namespace

// Before each test two categories are stored: the first with auto on, a title keyword and a null
// content keyword, the second with auto off and empty keywords. Two articles are in the first
// category and one is in the second, and refillList loads the dialog from these rows.
class FavorateManagerTest : public NewsDbTest {
protected:
    void SetUp() override
    {
        NewsDbTest::SetUp();
        // The delivered database already holds the <Default> row, so three categories are stored
        // after this insert, and the add test's final count of 4 builds on that.
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                  "values ('湖人', 1, '科比', null), ('abc', 0, '', '')"));
        add({QStringLiteral("one"), QDate(2024, 3, 1), true, 1, lakers});
        add({QStringLiteral("two"), QDate(2024, 3, 1), true, 1, lakers});
        add({QStringLiteral("three"), QDate(2024, 3, 1), true, 1, abc});
        dlg.refillList();
    }

    int articlesIn(const QString& name)
    {
        // The name is put into the statement text as it is, so only names without an apostrophe
        // are passed here.
        return scalar(QStringLiteral("select count(*) from news where favoratecategory='%1'").arg(name)).toInt();
    }
    QStringList storedNames()
    {
        QStringList names;
        // The "order by 1" sort makes the result comparable with fixed lists; after SetUp it reads
        // <Default>, abc, then the first category.
        for (Recordset rs = cn.execute(QStringLiteral("select favoratecategory from favoratecategory order by 1"));
             !rs.isEOF(); rs.moveNext())
            names << rs.field(0).value().toString();
        return names;
    }

    RecordingPrompter prompter;
    dlgFavorateModel dlg;
};

TEST_F(FavorateManagerTest, RefillListsDefaultFirstAndChoosesIt)
{
    // Right after refillList, <Default> heads the names and is the chosen entry.
    EXPECT_EQ(dlg.categoryNames, (QStringList{QStringLiteral("<Default>"), abc, lakers}));
    EXPECT_EQ(dlg.cboCategory, QStringLiteral("<Default>"));

    dlg.cboCategory_Click(lakers);
    EXPECT_TRUE(dlg.chkAuto);
    EXPECT_EQ(dlg.txtTitle, QStringLiteral("科比"));
    EXPECT_EQ(dlg.txtContent, QString()); // Null shows as empty
    // A name with no stored row clears the auto box and the keywords and shows no message.
    dlg.cboCategory_Click(QStringLiteral("not stored"));
    EXPECT_FALSE(dlg.chkAuto);
    EXPECT_TRUE(dlg.txtTitle.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(FavorateManagerTest, RenameChecksTheTypedNameBeforeChangingAnything)
{
    // Each case has the category chosen first, the one answer the input prompt returns, the single
    // expected message (empty for none) and whether cmdRename_Click reports a change.
    struct Case {
        const char* name;
        QString from;
        QString typed;
        QString message; // empty: no message
        bool renamed;
    };
    const QString apostrophe = QStringLiteral("不要输入字符\"'\"");
    // Names are compared ignoring case and outer spaces. The own name in another case is a silent
    // no-op. Another stored name, here a padded upper-case <Default>, draws the exists message. A
    // blank answer changes nothing. Only the last case renames, trimming the outer spaces and
    // keeping the inner one.
    const QList<Case> cases{
        {"own name in another case", abc, QStringLiteral("ABC"), {}, false},
        {"another category in another case", abc, QStringLiteral(" <DEFAULT> "), QStringLiteral("该收藏夹已经存在，请另选一个！"), false},
        {"blank answer", abc, QStringLiteral("   "), {}, false},
        {"apostrophe", abc, QStringLiteral("O'Neal"), apostrophe, false},
        {"default refused", QStringLiteral("<default>"), QStringLiteral("x"), {}, false},
        {"new name trimmed", abc, QStringLiteral("  火箭 队 "), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        prompter.inputAnswers = {c.typed};
        dlg.cboCategory_Click(c.from);
        EXPECT_EQ(dlg.cmdRename_Click(), c.renamed);
        // A lower-case <default> is still refused, so that check ignores case too. The refusal
        // comes before any prompt, so the queued answer stays unused and is cleared by hand for
        // the next case.
        if (c.from.startsWith(QLatin1Char('<'))) {
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("这个是系统缺省设置的收藏夹")));
            EXPECT_EQ(prompter.inputAnswers.size(), 1); // not even asked
            prompter.inputAnswers.clear();
            continue;
        }
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
        }
    }
    // Only the last case changed the data: the second category's row now has the trimmed name, and
    // its one article moved with it.
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("<Default>"), lakers, QStringLiteral("火箭 队")}));
    EXPECT_EQ(articlesIn(QStringLiteral("火箭 队")), 1);
    EXPECT_EQ(articlesIn(abc), 0);
    EXPECT_EQ(dlg.cboCategory, QStringLiteral("<Default>")); // the refill chose the first entry
    EXPECT_TRUE(dlg.categoryNames.contains(QStringLiteral("火箭 队")));
}

TEST_F(FavorateManagerTest, RenameAndDeleteMoveTheArticlesInOneTransaction)
{
    prompter.inputAnswers = {QStringLiteral("Lakers")};
    dlg.cboCategory_Click(lakers);
    // A rename moves both articles to the new name and keeps the row's keyword columns, as the
    // title keyword read back shows.
    ASSERT_TRUE(dlg.cmdRename_Click());
    EXPECT_EQ(articlesIn(QStringLiteral("Lakers")), 2);
    EXPECT_EQ(articlesIn(lakers), 0);
    EXPECT_EQ(scalar(QStringLiteral("select keytitle from favoratecategory where favoratecategory='Lakers'")).toString(),
              QStringLiteral("科比"));

    // The articles' update fails after the categories' one: both are undone.
    cn.execute(QStringLiteral("create trigger refuse before update of favoratecategory on news_row "
                              "begin select raise(abort, 'refused'); end"));
    prompter.inputAnswers = {QStringLiteral("Celtics")};
    dlg.cboCategory_Click(QStringLiteral("Lakers"));
    // The categories' update has already run when the trigger aborts the articles' update. The
    // function returns false and shows the trigger's text, and neither table keeps the new name.
    EXPECT_FALSE(dlg.cmdRename_Click());
    EXPECT_TRUE(prompter.texts().value(0).startsWith(QStringLiteral("refused")));
    EXPECT_EQ(articlesIn(QStringLiteral("Lakers")), 2);
    EXPECT_TRUE(storedNames().contains(QStringLiteral("Lakers")));
    EXPECT_FALSE(storedNames().contains(QStringLiteral("Celtics")));

    prompter.messages.clear();
    // A message at index 0 is the delete confirmation answered Ok, so the trigger's error is the
    // second message.
    prompter.answers = {MsgAnswer::Ok};
    EXPECT_FALSE(dlg.cmdDel_Click());
    EXPECT_TRUE(prompter.texts().value(1).startsWith(QStringLiteral("refused")));
    EXPECT_TRUE(storedNames().contains(QStringLiteral("Lakers")));
    cn.execute(QStringLiteral("drop trigger refuse"));

    // Cancel is the confirmation's default answer.
    prompter.messages.clear();
    // No answer is queued this time, and the delete is not carried out.
    EXPECT_FALSE(dlg.cmdDel_Click());
    ASSERT_EQ(prompter.messages.size(), 1);
    const MessageRequest& confirm = prompter.messages[0];
    EXPECT_EQ(confirm.title, QStringLiteral("删除分类"));
    EXPECT_EQ(confirm.buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(confirm.secondIsDefault);
    // The confirmation quotes the chosen category's name and then breaks the line with CRLF.
    EXPECT_TRUE(confirm.text.startsWith(QStringLiteral("你真的要删除分类\"Lakers\"吗，\r\n")));
    EXPECT_TRUE(storedNames().contains(QStringLiteral("Lakers")));

    prompter.answers = {MsgAnswer::Ok};
    // Deleting moves the category's two articles to <Default>, leaves the other category's one
    // article alone and refills the list with <Default> chosen again.
    ASSERT_TRUE(dlg.cmdDel_Click());
    EXPECT_FALSE(storedNames().contains(QStringLiteral("Lakers")));
    EXPECT_EQ(articlesIn(QStringLiteral("<Default>")), 2);
    EXPECT_EQ(articlesIn(abc), 1);
    EXPECT_EQ(dlg.cboCategory, QStringLiteral("<Default>"));
}

TEST_F(FavorateManagerTest, AddStoresOneRowAndChoosesIt)
{
    // The typed name has outer spaces; the stored row, the chosen entry and the list all hold the
    // trimmed form.
    prompter.inputAnswers = {QStringLiteral(" 勇士 ")};
    ASSERT_TRUE(dlg.cmdAddNewCate_Click());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(dlg.cboCategory, QStringLiteral("勇士"));
    EXPECT_TRUE(dlg.categoryNames.contains(QStringLiteral("勇士")));
    Recordset rs = cn.execute(QStringLiteral("select autocategory, keytitle, keycontent from favoratecategory "
                                             "where favoratecategory='勇士'"));
    ASSERT_FALSE(rs.isEOF());
    // A new row starts with auto off and both keywords reading as empty text.
    EXPECT_EQ(rs.field(0).value().toInt(), 0);
    EXPECT_EQ(rs.field(1).value().toString(), QString());
    EXPECT_EQ(rs.field(2).value().toString(), QString());

    struct Case {
        QString typed;
        QString message;
    };
    // An existing name in another case draws the add dialog's own exists wording, an apostrophe
    // draws the apostrophe message, and an empty answer is refused silently.
    for (const Case& c : QList<Case>{{QStringLiteral("ABC"), QStringLiteral("该分类已经存在，另选一个吧")},
                                     {QStringLiteral("it's"), QStringLiteral("不要输入字符\"'\"")},
                                     {QString(), QString()}}) {
        prompter.messages.clear();
        prompter.inputAnswers = {c.typed};
        EXPECT_FALSE(dlg.cmdAddNewCate_Click());
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // None of the three refused names was stored, so the count is the three from SetUp plus the
    // one added.
    EXPECT_EQ(storedNames().size(), 4);
}

TEST_F(FavorateManagerTest, KeywordsAreStoredTrimmedAndAnApostropheSafely)
{
    // Each Validate call writes at once. Switching to another category and back reloads the fields
    // from the database, so the checks below see stored values.
    dlg.cboCategory_Click(abc);
    dlg.txtTitle_Validate(QStringLiteral("  O'Neal  科比 "));
    dlg.txtContent_Validate(QStringLiteral("' or 1=1 --"));
    dlg.chkAuto_Validate(true);
    EXPECT_TRUE(prompter.messages.isEmpty());
    dlg.cboCategory_Click(lakers);
    dlg.cboCategory_Click(abc);
    // The title is trimmed only at its ends; the double space inside is kept.
    EXPECT_EQ(dlg.txtTitle, QStringLiteral("O'Neal  科比"));
    EXPECT_EQ(dlg.txtContent, QStringLiteral("' or 1=1 --"));
    EXPECT_TRUE(dlg.chkAuto);
    // Only <Default> still has empty content: the second category's '' was overwritten and the
    // first category's content is null.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from favoratecategory where keycontent=''")).toInt(), 1); // <Default>
}

TEST(FavorateManagerTyping, CategoryBoxDropsDigitsAndLettersBelowZ)
{
    // These samples mark the edges of the refused ranges: both ends of the digits and of A through
    // y are refused, including the symbols between Z and a.
    for (const QChar c : QStringLiteral("09AZaby[_`"))
        EXPECT_FALSE(categoryBoxAccepts(c)) << int(c.unicode());
    // z and above, space, slash, the apostrophe and a CJK character all pass the category box.
    // Names with an apostrophe are still refused later, when they are checked.
    for (const QChar c : QStringLiteral("z{~ /'体"))
        EXPECT_TRUE(categoryBoxAccepts(c)) << int(c.unicode());
    // The keyword box's key filter refuses the apostrophe, but the Validate test above stores one;
    // the filter governs typing only.
    EXPECT_FALSE(keywordBoxAccepts(QLatin1Char('\'')));
    EXPECT_TRUE(keywordBoxAccepts(QLatin1Char('"')));
}
