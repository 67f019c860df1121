// The splash window, the settings dialog and the desktop's message boxes, as real windows
// offscreen.
#include "definitions/OftenUseFunction.h"
#include "platform/ComponentLoader.h"
#include "platform/ErrorStyles.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"
#include "storage/windows/UpDown.h"
#include "storage/windows/frmSet.h"
#include "storage/windows/frmSplash.h"
#include "support/ProfileFolder.h"
#include "support/RecordingPrompter.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/common/WindowRaising.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

TEST(Splash, ShowsTitleCompanyAndVersionEachOverItsShadow)
{
    frmSplash splash;
    splash.show();
    EXPECT_EQ(splash.lblVersion->text(), "Version 1.1.0");
    EXPECT_EQ(splash.lblProductName->text(), applicationTitle());
    EXPECT_EQ(splash.lblProductName2->text(), splash.lblProductName->text());
    EXPECT_EQ(splash.lblCompanyProduct2->text(), splash.lblCompanyProduct->text());
    EXPECT_FALSE(splash.lblCompanyProduct->text().isEmpty());
    // 22 twips right and below the title, 23 right and 22 below the company line, in pixels.
    const std::tuple<QLabel*, QLabel*, QPoint> shadows[] = {{splash.lblProductName, splash.lblProductName2, {1, 1}},
                                                            {splash.lblCompanyProduct, splash.lblCompanyProduct2, {2, 1}}};
    for (const auto& [label, shadow, offset] : shadows) {
        EXPECT_EQ(shadow->pos() - label->pos(), offset) << label->objectName().toStdString();
        // The shadow lies under its label.
        const QWidgetList order = splash.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        EXPECT_LT(order.indexOf(shadow), order.indexOf(label));
    }
    // Its own picture fills it: a dark sky where the white title stands out, nowhere a plain
    // light window.
    const QImage picture = splash.grab().toImage();
    // The three sample points are the top-left corner, the top middle and the bottom-right corner.
    // A lightness below 128 on Qt's 0–255 scale counts as dark.
    for (const QPoint at : {QPoint(4, 4), QPoint(picture.width() / 2, 30), QPoint(picture.width() - 5, picture.height() - 5)})
        EXPECT_LT(picture.pixelColor(at).lightness(), 128) << at.x() << "," << at.y();
    // The progress text is shown as given, including its trailing space.
    splash.setProgressText("初始化系统数据 ... ... ");
    EXPECT_EQ(splash.lblProgress->text(), "初始化系统数据 ... ... ");
    // Every control is found by its name and carries an accessible name.
    for (const char* name : {"lblVersion", "lblProductName", "lblProductName2", "lblCompanyProduct", "lblCompanyProduct2", "lblProgress"}) {
        QLabel* label = splash.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->accessibleName().isEmpty()) << name;
        // Each label's geometry, in the splash's coordinates, must lie wholly inside the splash
        // rect.
        EXPECT_TRUE(splash.rect().contains(label->geometry())) << name; // nothing clipped
    }
}

TEST(WindowRaising, BringAWindowToTopRaisesAWindowOfThisProgramOnly)
{
    QWidget below, window;
    below.show();
    window.show();
    OftenUseFunction tools;
    tarnix::PlatformHooks keys;
    // The key hook returns one fixed value for every key. It is installed before
    // installWindowRaising and compared afterwards, so the check shows that window raising is
    // added to the hook set without replacing it.
    keys.asyncKeyState = [](std::int32_t) -> std::int16_t { return std::int16_t(0x8000); };
    componentLoader::installPlatformHooks(keys);
    installWindowRaising();
    // A window of this program gives a nonzero result; a null handle and a handle this test never
    // created give zero.
    EXPECT_NE(tools.BringAWindowToTop(std::intptr_t(below.winId())), 0);
    EXPECT_EQ(componentLoader::installedPlatformHooks().asyncKeyState, keys.asyncKeyState); // kept beside it
    EXPECT_EQ(tools.BringAWindowToTop(0), 0);
    EXPECT_EQ(tools.BringAWindowToTop(std::intptr_t(0x7fff1234)), 0);
    // Resets the hooks to an empty set so the key hook does not reach later tests.
    componentLoader::installPlatformHooks(tarnix::PlatformHooks{});
}

// A click on the check box's indicator.
void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

class SettingsDialogTest : public ProfileFolderTest {
protected:
    RecordingPrompter prompter;
};

TEST_F(SettingsDialogTest, CarriesItsCaptionAndLabelsExactly)
{
    frmSet dialog;
    EXPECT_EQ(dialog.windowTitle(), "设置参数");
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "最大线程数："},
        {"Label2", "您可以根据您的网速和电脑速度设置最大下载的线程数，每个线程将与服务器建立一个单独的连接，一般来说可以充分利用"
                   "网络的带宽，但也不是越多越好，过多的线程将会占用您的电脑资源，推荐设置为10个。"},
        {"Label3", "只抓最近"}, {"Label4", "天的新闻"}, {"Label5", "下载时如果遇到错误自动重试："}, {"Label6", "网络连接超时(秒)："},
    };
    // Each label's accessible name must equal its visible text exactly.
    for (const auto& [name, text] : labels) {
        QLabel* label = dialog.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
        EXPECT_EQ(label->accessibleName(), label->text()) << name;
    }
    EXPECT_EQ(dialog.findChild<QCheckBox*>("chkDel")->text(), "删除新闻时要求确认");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdOK")->text(), "确认");
    // The boxes and arrow controls have no visible text, so each one's accessible name is its
    // object name.
    for (const char* name : {"txtMaxThread", "lblDay", "txtErrReDown", "txtTimeOut", "UpDown1", "UpDown2", "UpDown3", "UpDown4"})
        EXPECT_EQ(dialog.findChild<QWidget*>(name)->accessibleName(), name);
}

TEST_F(SettingsDialogTest, TheArrowsStepWithinTheirRangeWhileTypingIsFree)
{
    frmSet dialog;
    dialog.show();
    struct Case {
        UpDown* arrows;
        QLineEdit* box;
        int lowest;
        int highest;
    };
    // The ranges are threads 1 to 50, days 1 to 9, retries 0 to 30 and timeout 0 to 300 seconds.
    const Case cases[] = {{dialog.UpDown1, dialog.txtMaxThread, 1, 50},
                          {dialog.UpDown2, dialog.lblDay, 1, 9},
                          {dialog.UpDown3, dialog.txtErrReDown, 0, 30},
                          {dialog.UpDown4, dialog.txtTimeOut, 0, 300}};
    for (const Case& c : cases) {
        const std::string name = c.arrows->objectName().toStdString();
        // Starting one below the top, one click up reaches the top and a second click stays there.
        // Starting one above the bottom, two clicks down stop at the bottom. Typing ten times the
        // top, such as 500 threads, is kept as typed, so only the arrows clamp.
        c.box->setText(QString::number(c.highest - 1));
        QTest::mouseClick(c.arrows->upButton(), Qt::LeftButton);
        EXPECT_EQ(c.box->text(), QString::number(c.highest)) << name;
        QTest::mouseClick(c.arrows->upButton(), Qt::LeftButton);
        EXPECT_EQ(c.box->text(), QString::number(c.highest)) << name;
        c.box->setText(QString::number(c.lowest + 1));
        QTest::mouseClick(c.arrows->downButton(), Qt::LeftButton);
        QTest::mouseClick(c.arrows->downButton(), Qt::LeftButton);
        EXPECT_EQ(c.box->text(), QString::number(c.lowest)) << name;
        c.box->clear();
        QTest::keyClicks(c.box, QString::number(c.highest * 10));
        EXPECT_EQ(c.box->text(), QString::number(c.highest * 10)) << name;
    }
}

TEST_F(SettingsDialogTest, WithoutProfileItShowsItsDefaultsAndOkWritesTheKeysInOrder)
{
    frmSet dialog;
    dialog.show();
    // With no profile file the defaults are 8 threads, 1 day, 1 retry, a 60-second timeout and
    // both check boxes on.
    EXPECT_EQ(dialog.txtMaxThread->text(), "8");
    EXPECT_EQ(dialog.lblDay->text(), "1");
    EXPECT_EQ(dialog.txtErrReDown->text(), "1");
    EXPECT_EQ(dialog.txtTimeOut->text(), "60");
    EXPECT_TRUE(dialog.chkDel->isChecked());
    EXPECT_TRUE(dialog.chkSaveImages->isChecked());
    dialog.txtMaxThread->setText("0"); // no fetch at all is allowed
    tick(dialog.chkDel);
    tick(dialog.chkSaveImages);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Ok writes the keys in this order, with the check boxes as 0 or 1, and a new dialog reads the
    // same values back.
    expectLinesInOrder({"MaxThreadNum=0", "FetchDays=1", "SureToDelete=0", "ErrReDown=1", "RequestTimeOut=60", "SaveImages=0"});
    EXPECT_FALSE(settings::saveImages());
    frmSet again;
    EXPECT_EQ(again.txtMaxThread->text(), "0");
    EXPECT_FALSE(again.chkDel->isChecked());
    EXPECT_FALSE(again.chkSaveImages->isChecked());
}

TEST_F(SettingsDialogTest, ClosingWithoutOkWritesNothing)
{
    // A stored value makes the profile exist with content, and its bytes are compared after each
    // way of closing.
    settings::write("MaxThreadNum", "12");
    const QByteArray before = profile();
    // There are three ways out: Escape in a box, close, and reject. None of them may write, even
    // though two boxes and the check box were changed.
    const std::function<void(frmSet&)> closings[] = {
        [](frmSet& d) { QTest::keyClick(d.txtMaxThread, Qt::Key_Escape); },
        [](frmSet& d) { d.close(); },
        [](frmSet& d) { d.reject(); },
    };
    for (const auto& closeIt : closings) {
        frmSet dialog;
        dialog.show();
        dialog.txtMaxThread->setText("20");
        dialog.txtTimeOut->setText("5");
        tick(dialog.chkDel);
        ASSERT_FALSE(dialog.chkDel->isChecked());
        closeIt(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(profile(), before);
    }
}

TEST_F(SettingsDialogTest, ABoxThatHoldsNoWholeNumberIsRefusedByName)
{
    struct Case {
        const char* box;
        const char* key;
        const char* typed;
        const char* named;
    };
    // Each case spoils one box with letters, a fraction, an empty box, a negative number, a unit
    // after the number, or "99999999999". The message must name the box by its label in quotes.
    const Case cases[] = {
        {"txtMaxThread", "MaxThreadNum", "abc", "“最大线程数”"},
        {"txtMaxThread", "MaxThreadNum", "2.5", "“最大线程数”"},
        {"lblDay", "FetchDays", "", "“只抓最近几天的新闻”"},
        {"txtErrReDown", "ErrReDown", "-1", "“下载时如果遇到错误自动重试”"},
        {"txtTimeOut", "RequestTimeOut", "30 秒", "“网络连接超时(秒)”"},
        {"txtTimeOut", "RequestTimeOut", "99999999999", "“网络连接超时(秒)”"},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        frmSet dialog;
        dialog.show();
        QLineEdit* box = dialog.findChild<QLineEdit*>(c.box);
        box->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        ASSERT_EQ(prompter.messages.size(), 1) << c.box << " " << c.typed;
        EXPECT_TRUE(prompter.messages.first().text.contains(QString::fromUtf8(c.named))) << prompter.texts().first().toStdString();
        EXPECT_TRUE(dialog.isVisible()) << c.box;
        // While a box is refused the dialog stays open and no profile file is written.
        EXPECT_FALSE(QFile::exists(settings::profilePath())) << c.box << " " << c.typed;
        // Mended, the same dialog stores it.
        box->setText(" 7 ");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(settings::toNumber(settings::read(c.key, "")), 7) << c.key;
        // The profile is removed so that the next case again starts without one.
        QFile::remove(settings::profilePath());
    }
}

// What a modal box showed before the test answered it.
struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

TEST(MessageBoxPrompter, ShowsReportErrorAndQuestionsAsRealMessageBoxes)
{
    MessageBoxPrompter boxes;
    // setPrompter hands back the prompter it replaces, and the test restores it at the end.
    Prompter* previous = setPrompter(&boxes);
    BoxSeen seen;
    // The timer is queued before ReportError, and the message box's modal loop runs it. It records
    // what the box shows and clicks Ok so that ReportError returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->icon(), box->windowTitle(), box->text()};
        box->button(QMessageBox::Ok)->click();
    });
    ReportError("DestroyOverThread() ", AppError(91, "VelmoraDown", "Object variable not set"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.title, applicationTitle());
    // The expected text is one line each for the procedure, the number, the description and the
    // source, separated by CR LF, with a tab after each label after the first.
    EXPECT_EQ(seen.text, "Error raise in PROC: DestroyOverThread() \r\nError Number: \t91\r\n"
                         "Error Desc: \tObject variable not set\r\nError Source: \tVelmoraDown");

    struct Case {
        MsgButtons buttons;
        bool secondIsDefault;
        QMessageBox::StandardButton press;
        MsgAnswer answer;
        QMessageBox::StandardButton expectedDefault;
    };
    // The last flag picks the default button. YesNo with it set makes No the default; YesNo
    // without it makes Yes the default; OkCancel without it makes Ok the default.
    const Case cases[] = {
        {MsgButtons::YesNo, true, QMessageBox::Yes, MsgAnswer::Yes, QMessageBox::No},
        {MsgButtons::YesNo, false, QMessageBox::No, MsgAnswer::No, QMessageBox::Yes},
        {MsgButtons::OkCancel, false, QMessageBox::Cancel, MsgAnswer::Cancel, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        // A fresh timer is queued for each case, since each message opens its own modal box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownDefault = box->standardButton(box->defaultButton());
            box->button(c.press)->click();
        });
        EXPECT_EQ(prompter().message({"要删除吗？", c.buttons, MsgIcon::Question, "删除", c.secondIsDefault}), c.answer);
        EXPECT_EQ(shownDefault, c.expectedDefault);
    }
    setPrompter(previous);
}
