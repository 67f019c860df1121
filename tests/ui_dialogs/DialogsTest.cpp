// The favourites manager and the about box as real windows, offscreen, over a delivered
// sports.inf: controls found by their names, driven by clicks, keys and focus changes, alone and
// opened from the main window's menu.
#include "support/NewsDbFixture.h"
#include "support/RecordingPrompter.h"
#include "ui/common/ProgramIcon.h"
#include "ui/dialogs/dlgFavorate.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/main/frmMain.h"

#include <tarnix/RegistryStore.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Finds a control by object name anywhere under the window. A missing control records a non-fatal
// failure and returns null, so callers that go on to use it should assert first, as the controls
// test does.
template <class Control>
Control* control(QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}

// Only labels and buttons give text here; any other widget, such as a combo box or a line edit,
// yields an empty string, which matches the empty entries in the controls table.
QString textOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

const QString keywordTip = QStringLiteral("自动分类功能只有在启动新闻过滤功能后才能得到正确的结果。");

} // namespace

class FavorateDialogTest : public NewsDbTest {
protected:
    // The '<Default>' row is given auto filing and a title keyword, and three categories are
    // added: '湖人' with both keywords, 'abc' with nulls, and 'Lakers' with empty strings. That
    // makes four categories in all. The three articles put two under 'abc' and one under '湖人',
    // which is why the tests expect two in 'abc'.
    void SetUp() override
    {
        NewsDbTest::SetUp();
        cn.execute(QStringLiteral("update favoratecategory set autocategory=1, keytitle='默认', keycontent=null "
                                  "where favoratecategory='<Default>'"));
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                  "values ('湖人', 1, '科比 詹姆斯', '篮球'), ('abc', 0, null, null), ('Lakers', 0, '', '')"));
        for (const QString& name : {QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("湖人")})
            add({QStringLiteral("article"), QDate(2024, 3, 1), true, 1, name});
    }

    // Chooses the entry as a click in the list does.
    void choose(dlgFavorate& dlg, const QString& name)
    {
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to give the dialog what a click in the list would.
        auto* cbo = control<QComboBox>(dlg, "cboCategory");
        const int index = cbo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    // Shows the dialog as the active window, so focus moves between its controls.
    void showActive(dlgFavorate& dlg)
    {
        dlg.show();
        dlg.activateWindow();
        // Focus moves between controls only in the active window, and the focus-out tests depend
        // on that, so the setup stops here if the dialog never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    int articlesIn(const QString& name)
    {
        // The name is placed inside a quoted SQL literal, so callers pass names without an
        // apostrophe.
        return scalar(QStringLiteral("select count(*) from news where favoratecategory='%1'").arg(name)).toInt();
    }
    int categories() { return scalar(QStringLiteral("select count(*) from favoratecategory")).toInt(); }
    QStringList listed(dlgFavorate& dlg)
    {
        QStringList names;
        auto* cbo = control<QComboBox>(dlg, "cboCategory");
        for (int i = 0; i < cbo->count(); ++i)
            names << cbo->itemText(i);
        return names;
    }

    RecordingPrompter prompter;
};

TEST_F(FavorateDialogTest, ControlsCarryTheirNamesTextsAndTooltips)
{
    dlgFavorate dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("我的最爱 -- 收藏夹"));
    // Each pair names a control and its visible text; the entries with empty text are the controls
    // that have no label of their own.
    const QList<QPair<const char*, QString>> texts{
        {"Label1", QStringLiteral("新闻收藏夹列表:")},
        {"chkAuto", QStringLiteral("下载时如果新闻含有以下关键字，则自动归入该收藏夹。")},
        {"Label2", QStringLiteral("主题:")},
        {"Label3", QStringLiteral("内容:")},
        {"Label4", QStringLiteral("注: 如果需要包含多个关键字，请用空格分开。")},
        {"Label5", QStringLiteral("如果想要系统更快一些，最好少用几组关键字(主题和内容里不要重复输入，这会影响到系统的速度)。")},
        {"cmdAddNewCate", QStringLiteral("增加分类(&A)")},
        {"cmdDel", QStringLiteral("删除分类(&D)")},
        {"cmdRename", QStringLiteral("重新命名(&R)")},
        {"CancelButton", QStringLiteral("退出")},
        {"cboCategory", QString()},
        {"txtTitle", QString()},
        {"txtContent", QString()},
    };
    for (const auto& [name, text] : texts) {
        QWidget* w = control<QWidget>(dlg, name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(textOf(w), text) << name;
        // Accessible names follow the visible text with the mnemonic '&' removed, so "增加分类(&A)"
        // becomes "增加分类(A)". A control with no text falls back to its object name, for example
        // "txtTitle".
        EXPECT_EQ(w->accessibleName(), text.isEmpty() ? QString::fromLatin1(name) : QString(text).remove(QLatin1Char('&')));
    }
    for (const char* name : {"chkAuto", "txtTitle", "txtContent"})
        EXPECT_EQ(control<QWidget>(dlg, name)->toolTip(), keywordTip) << name;

    // Opening lists "<Default>" first, then the others by name without regard to letter case,
    // chooses "<Default>" and shows its stored switch and keywords.
    EXPECT_EQ(listed(dlg), (QStringList{"<Default>", "abc", "Lakers", "湖人"}));
    // Ordering by name without regard to case puts "abc" before "Lakers", even though a
    // case-sensitive order would put "L" first.
    EXPECT_EQ(control<QComboBox>(dlg, "cboCategory")->currentText(), QStringLiteral("<Default>"));
    EXPECT_TRUE(control<QCheckBox>(dlg, "chkAuto")->isChecked());
    EXPECT_EQ(control<QLineEdit>(dlg, "txtTitle")->text(), QStringLiteral("默认"));
    EXPECT_EQ(control<QLineEdit>(dlg, "txtContent")->text(), QString());

    // The cancel button closes the dialog.
    dlg.show();
    // A click on the cancel button hides the dialog and leaves its result Rejected.
    QTest::mouseClick(control<QPushButton>(dlg, "CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(FavorateDialogTest, ChoosingShowsTheStoredSwitchAndKeywords)
{
    struct Case {
        QString name;
        bool autoFiling;
        QString title;
        QString content;
    };
    dlgFavorate dlg;
    // The cases run in turn on one dialog, so each choice has to replace every field the previous
    // entry filled. '<Default>' comes last to show that its null keycontent appears as empty text.
    for (const Case& c : QList<Case>{{"湖人", true, "科比 詹姆斯", "篮球"}, {"abc", false, "", ""}, {"<Default>", true, "默认", ""}}) {
        choose(dlg, c.name);
        EXPECT_EQ(control<QCheckBox>(dlg, "chkAuto")->isChecked(), c.autoFiling) << c.name.toStdString();
        EXPECT_EQ(control<QLineEdit>(dlg, "txtTitle")->text(), c.title);
        EXPECT_EQ(control<QLineEdit>(dlg, "txtContent")->text(), c.content);
    }
    // Choosing an entry raises no box at all.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(FavorateDialogTest, TypedCharactersAreFilteredPerBox)
{
    struct Case {
        const char* box;
        const char* typed;
        QString shown;
    };
    // In the category box, digits, upper case letters, lower case letters before 'z', '_' and '['
    // are dropped, while 'z', '~' and '!' get through, so "a~z!" shows "~z!". The keyword boxes
    // drop only the apostrophe, so "O'Neal 's" shows "ONeal s".
    const QList<Case> cases{
        {"cboCategory", "0123456789", ""}, {"cboCategory", "abcxy", ""}, {"cboCategory", "ABCZ_[", ""},
        {"cboCategory", "z", "z"},         {"cboCategory", "a~z!", "~z!"}, {"txtTitle", "O'Neal 's", "ONeal s"},
        {"txtContent", "'a'", "a"},
    };
    dlgFavorate dlg;
    for (const Case& c : cases) {
        // The combo's text lives in its embedded line edit, so keys go there; the two keyword
        // boxes are line edits themselves.
        QLineEdit* edit = qstrcmp(c.box, "cboCategory") == 0 ? control<QComboBox>(dlg, c.box)->lineEdit()
                                                              : control<QLineEdit>(dlg, c.box);
        // Cases for the same box follow one another, so the box is cleared before each one.
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), c.shown) << c.box << " " << c.typed;
    }
}

TEST_F(FavorateDialogTest, LeavingAControlStoresItClosingStoresNothing)
{
    dlgFavorate dlg;
    // The dialog must be active so that Tab and setFocus really move focus and it sees each
    // control lose it.
    showActive(dlg);
    choose(dlg, QStringLiteral("abc"));
    auto* title = control<QLineEdit>(dlg, "txtTitle");
    auto* content = control<QLineEdit>(dlg, "txtContent");
    auto* chk = control<QCheckBox>(dlg, "chkAuto");

    title->setFocus(Qt::MouseFocusReason);
    title->setText(QStringLiteral("  科比  O'Neal  ")); // pasted: the apostrophe is stored safely
    // Tab takes focus off the title, and the test expects the title to be stored then. Outer
    // spaces are trimmed but the inner double space is kept, so "  科比  O'Neal  " is stored as "科比
    // O'Neal".
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), title);
    // Clicking the switch moves focus onto it, and then focusing the content box takes focus off
    // the switch again, so its ticked state is stored.
    QTest::mouseClick(chk, Qt::LeftButton);
    ASSERT_TRUE(chk->isChecked());
    content->setFocus(Qt::MouseFocusReason); // leaves the switch
    EXPECT_EQ(scalar(QStringLiteral("select keytitle from favoratecategory where favoratecategory='abc'")).toString(),
              QStringLiteral("科比  O'Neal"));
    EXPECT_NE(scalar(QStringLiteral("select autocategory from favoratecategory where favoratecategory='abc'")).toInt(), 0);

    // The content box still has focus when the dialog closes, so the expectation below shows that
    // closing does not store what it holds.
    content->setText(QStringLiteral("never stored"));
    dlg.close();
    EXPECT_EQ(scalar(QStringLiteral("select keycontent from favoratecategory where favoratecategory='abc'")).toString(),
              QString()); // stored empty when the click on the switch left it, not changed by closing
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(FavorateDialogTest, DefaultCannotBeRenamedOrDeletedInAnyCase)
{
    dlgFavorate dlg;
    // Both buttons are tried with '<Default>' typed in three letter cases. Each try must give
    // exactly one information box and no input prompt, so the guard ignores case and runs before
    // any prompt.
    for (const char* button : {"cmdRename", "cmdDel"})
        for (const QString& name : {QStringLiteral("<Default>"), QStringLiteral("<default>"), QStringLiteral("<DEFAULT>")}) {
            prompter.messages.clear();
            control<QComboBox>(dlg, "cboCategory")->setEditText(name);
            QTest::mouseClick(control<QPushButton>(dlg, button), Qt::LeftButton);
            ASSERT_EQ(prompter.messages.size(), 1) << button << " " << name.toStdString();
            EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
            EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("一旦下载目录被删除，")));
            EXPECT_TRUE(prompter.inputs.isEmpty());
        }
    // All four categories and abc's two articles are still there, so nothing was renamed or
    // deleted.
    EXPECT_EQ(categories(), 4);
    EXPECT_EQ(articlesIn(QStringLiteral("abc")), 2);
}

TEST_F(FavorateDialogTest, RenameChecksTheNewNameAndCarriesTheArticles)
{
    struct Case {
        const char* what;
        QString from;
        QString typed;
        QString message;
        QString storedAs; // empty: nothing renamed
    };
    // Renaming to its own name in another case changes nothing and says nothing. A name matching
    // another category in another case ("lakers" for "Lakers") is refused with a message. An empty
    // answer counts as a cancel. A padded new name is stored trimmed and takes abc's two articles.
    // The renaming case comes last because every case starts from 'abc'.
    const QList<Case> cases{
        {"own name in another case", "abc", "ABC", "", ""},
        {"another category in another case", "abc", "lakers", "该收藏夹已经存在，请另选一个！", ""},
        {"cancelled", "abc", "", "", ""},
        {"a new name, trimmed", "abc", "  火箭  ", "", "火箭"},
    };
    dlgFavorate dlg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        // The prompter answers the rename prompt with the case's typed text.
        prompter.inputAnswers = {c.typed};
        choose(dlg, c.from);
        QTest::mouseClick(control<QPushButton>(dlg, "cmdRename"), Qt::LeftButton);
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The source category keeps its two articles unless the case renames it, in which case it
        // has none left.
        EXPECT_EQ(articlesIn(c.from), c.storedAs.isEmpty() ? 2 : 0);
        if (!c.storedAs.isEmpty()) {
            EXPECT_EQ(articlesIn(c.storedAs), 2);
            EXPECT_TRUE(listed(dlg).contains(c.storedAs));
            EXPECT_FALSE(listed(dlg).contains(c.from));
        }
    }
    // The last prompt asked for abc's new name, quoting the old name and warning against the
    // apostrophe.
    EXPECT_EQ(prompter.inputs.last(), QStringLiteral("请输入我的最爱收藏夹\"abc\"的新名称: (不要输入字符\"'\")"));
}

TEST_F(FavorateDialogTest, DeleteAsksAndMovesTheArticlesToDefault)
{
    dlgFavorate dlg;
    choose(dlg, QStringLiteral("abc"));
    // Cancel, the confirmation's default button, changes nothing.
    QTest::mouseClick(control<QPushButton>(dlg, "cmdDel"), Qt::LeftButton);
    // Exactly one confirmation box is shown, titled "删除分类".
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("删除分类"));
    EXPECT_EQ(categories(), 4);
    EXPECT_EQ(articlesIn(QStringLiteral("abc")), 2);

    // Answering Ok deletes the category: the count drops to three, abc's two articles move to
    // '<Default>', 'abc' leaves the list and '<Default>' becomes the current entry.
    prompter.answers = {MsgAnswer::Ok};
    QTest::mouseClick(control<QPushButton>(dlg, "cmdDel"), Qt::LeftButton);
    EXPECT_EQ(categories(), 3);
    EXPECT_EQ(articlesIn(QStringLiteral("abc")), 0);
    EXPECT_EQ(articlesIn(QStringLiteral("<Default>")), 2);
    EXPECT_EQ(listed(dlg), (QStringList{"<Default>", "Lakers", "湖人"}));
    EXPECT_EQ(control<QComboBox>(dlg, "cboCategory")->currentText(), QStringLiteral("<Default>"));
}

TEST_F(FavorateDialogTest, AddStoresTheCategoryAndChoosesIt)
{
    dlgFavorate dlg;
    // The padded answer is stored trimmed and becomes the current entry, with auto filing off and
    // no keywords.
    prompter.inputAnswers = {QStringLiteral(" 勇士 ")};
    QTest::mouseClick(control<QPushButton>(dlg, "cmdAddNewCate"), Qt::LeftButton);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(categories(), 5);
    EXPECT_TRUE(listed(dlg).contains(QStringLiteral("勇士")));
    EXPECT_EQ(control<QComboBox>(dlg, "cboCategory")->currentText(), QStringLiteral("勇士"));
    EXPECT_FALSE(control<QCheckBox>(dlg, "chkAuto")->isChecked());
    EXPECT_EQ(control<QLineEdit>(dlg, "txtTitle")->text(), QString());

    // "LAKERS" matches the existing "Lakers" regardless of case, so it is refused with a message
    // and the count stays at five.
    prompter.inputAnswers = {QStringLiteral("LAKERS")};
    QTest::mouseClick(control<QPushButton>(dlg, "cmdAddNewCate"), Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("该分类已经存在，另选一个吧")});
    EXPECT_EQ(categories(), 5);
}

// The about box with a registry store and a PATH of the test's own.
class AboutBoxTest : public ::testing::Test {
protected:
    // PATH is pointed at a fresh temporary folder so that only the test's own scripts can be found
    // through it; TearDown restores the old value. The store's HKLM\SOFTWARE\Microsoft tree is
    // cleared at both ends so values from one test never reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid());
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        clearStore();
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        clearStore();
    }
    void clearStore()
    {
        tarnix::RegistryStore().update([](tarnix::RegistryTree& tree) { tree.deleteTree("HKLM\\SOFTWARE\\Microsoft"); });
    }
    // An executable script that leaves "<path>.started" when it runs.
    QString script(const QString& path)
    {
        // The script writes its marker next to itself through $0 and is made executable by its
        // owner only; the path is returned for use in expectations.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho started > \"$0.started\"\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    // The started program is a separate process, so its marker may appear only after the click
    // returns. The check polls every 20 ms for up to 30 seconds.
    static bool startedEventually(const QString& path)
    {
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(20))
            if (QFile::exists(path + QStringLiteral(".started")))
                return true;
        return false;
    }

    RecordingPrompter prompter;
    QTemporaryDir bin;
    QByteArray oldPath;
};

TEST_F(AboutBoxTest, ShowsTitleVersionAndDescription)
{
    QWidget owner; // the main window, with the program's icon
    owner.setWindowIcon(programIcon());
    frmAbout about(&owner);
    EXPECT_EQ(about.windowTitle(), applicationTitle());
    EXPECT_EQ(control<QLabel>(about, "lblTitle")->text(), applicationTitle());
    EXPECT_EQ(control<QLabel>(about, "lblVersion")->text(), QStringLiteral("Version 1.1.0"));
    EXPECT_EQ(control<QLabel>(about, "lblDescription")->text(),
              QStringLiteral("这款软件能够自动搜寻最新的体育新闻，自动下载，并具备强大的新闻管理功能。"));
    EXPECT_FALSE(control<QLabel>(about, "Picture1")->pixmap().isNull());
    EXPECT_EQ(control<QPushButton>(about, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    auto* ok = control<QPushButton>(about, "cmdOK");
    EXPECT_TRUE(ok->isDefault());

    // Escape and Return both close the box, Return because cmdOK is the default button. The box is
    // shown again on each pass because the previous key hid it.
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        about.show();
        QTest::keyClick(&about, Qt::Key(key));
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

TEST_F(AboutBoxTest, SystemInfoStartsTheFirstToolFoundElseSaysItIsUnavailable)
{
    // folder holds the tool scripts apart from bin, which is the folder on PATH.
    QTemporaryDir folder;
    struct Case {
        const char* what;
        QString msinfoPath;        // the MSINFO program's PATH value; empty: none
        QString sharedToolsFolder; // the MSINFO folder value; empty: none
        QString onPath;            // a desktop tool put on PATH; empty: none
        QString started;           // the program expected to run; empty: the message
    };
    const QString msinfo = script(folder.filePath(QStringLiteral("msinfo")));
    const QString msinfo32 = folder.filePath(QStringLiteral("MSINFO32.EXE"));
    // The cases follow the lookup order. The MSINFO PATH value comes first, then MSINFO32.EXE in
    // the shared tools folder, then "hardinfo" on PATH. A shared tools folder without the tool
    // counts as none. A program path that cannot start gives the message even though hardinfo is
    // on PATH.
    const QList<Case> cases{
        {"nothing anywhere", {}, {}, {}, {}},
        {"a folder without the tool", {}, bin.path(), {}, {}},
        {"the program's path", msinfo, folder.path(), {}, msinfo},
        {"the shared tools folder", {}, folder.path(), {}, msinfo32},
        {"a desktop tool on PATH", {}, {}, QStringLiteral("hardinfo"), bin.filePath(QStringLiteral("hardinfo"))},
        {"a program path that cannot start", folder.filePath(QStringLiteral("missing")), {}, QStringLiteral("hardinfo"), {}},
    };
    frmAbout about;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store and no MSINFO32.EXE, and hardinfo is removed at the
        // end of each case, so nothing left by one case can satisfy the next.
        clearStore();
        QFile::remove(msinfo32);
        prompter.messages.clear();
        tarnix::RegistryStore store;
        if (!c.msinfoPath.isEmpty())
            store.setValue("HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", c.msinfoPath.toStdString());
        if (!c.sharedToolsFolder.isEmpty())
            store.setValue("HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", c.sharedToolsFolder.toStdString());
        // MSINFO32.EXE is created only for the case that expects it to run.
        if (c.started == msinfo32)
            script(msinfo32);
        if (!c.onPath.isEmpty())
            script(bin.filePath(c.onPath));

        QTest::mouseClick(control<QPushButton>(about, "cmdSysInfo"), Qt::LeftButton);
        if (c.started.isEmpty()) {
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_EQ(prompter.messages[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
            EXPECT_EQ(prompter.messages[0].icon, MsgIcon::None);
        } else {
            EXPECT_TRUE(prompter.messages.isEmpty());
            EXPECT_TRUE(startedEventually(c.started));
        }
        QFile::remove(bin.filePath(QStringLiteral("hardinfo")));
    }
}

// The main window's menu commands open the dialogs modally; the favourites manager's changes
// show in the tree and the favourites menu once it closes.
class MainWindowDialogsTest : public FavorateDialogTest {
protected:
    // Triggers the menu item and, once its modal dialog runs, hands it to the step and closes it.
    void whileModal(frmMain& window, const char* item, const std::function<void(QDialog&)>& step)
    {
        // The zero timer fires only once an event loop runs, and the dialog's modal loop provides
        // one while trigger is still running, so activeModalWidget is the dialog. If no modal
        // dialog is active when it fires, seen stays false and the expectation after trigger
        // fails.
        bool seen = false;
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            step(*dialog);
            // Closing ends the modal loop, which lets trigger return.
            dialog->close();
        });
        auto* action = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        EXPECT_TRUE(seen) << item;
    }
};

TEST_F(MainWindowDialogsTest, EditFavouritesAndAboutOpenTheirDialogs)
{
    frmMain window;
    // refreshTV fills the window's model before the favourites change, so the tree and menu can be
    // checked once the dialog closes.
    window.refreshTV();
    whileModal(window, "mnu_EditFavorate", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgFavorate"));
        prompter.inputAnswers = {QStringLiteral("勇士")};
        QTest::mouseClick(control<QPushButton>(dialog, "cmdAddNewCate"), Qt::LeftButton);
    });
    // After the dialog closes, the new favourite appears as a tree node and in the grid's
    // favourites menu, both read from the window's model.
    EXPECT_NE(window.model().tvList.node(QStringLiteral("勇士")), nullptr);
    EXPECT_TRUE(window.model().DGList.favorateMenu.contains(QStringLiteral("勇士")));

    whileModal(window, "mnu_About", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAbout"));
        EXPECT_EQ(control<QLabel>(dialog, "lblVersion")->text(), QStringLiteral("Version 1.1.0"));
    });
    EXPECT_TRUE(prompter.messages.isEmpty());
}
