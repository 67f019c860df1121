/*
 * Builds the settings dialog's labels, number boxes with their arrows, check boxes and OK button
 * on one grid, then fills them from frmSetModel before it is shown. The model is loaded once, in
 * the constructor. OK checks the four number boxes in a fixed order and stops at the first bad
 * one. Only when all pass does it copy every control into the model and call its cmdOK before
 * accepting. The check accepts numbers outside the arrows' ranges, such as 99 days.
 */
#include "storage/windows/frmSet.h"

#include "platform/Prompter.h"
#include "storage/windows/UpDown.h"
#include "ui/common/ControlNames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString caption = QStringLiteral("设置参数");

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), QLatin1String(name), text);
}

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    QLineEdit* box = named(new QLineEdit(parent), QLatin1String(name));
    box->setFixedWidth(56);
    box->setAlignment(Qt::AlignRight);
    return box;
}

UpDown* upDown(QWidget* parent, const char* name, QLineEdit* buddy, int minimum, int maximum)
{
    return named(new UpDown(buddy, minimum, maximum, parent), QLatin1String(name));
}

// A box with its up-down right beside it, as one cell.
QWidget* boxWithArrows(QLineEdit* box, UpDown* arrows)
{
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(box);
    row->addWidget(arrows);
    // A fixed size keeps the box and its arrows together at their natural width instead of
    // stretching across column 1, which takes all the grid's spare width.
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return cell;
}

// Whether the text, blanks aside, is a whole number of 0 or more that the reader converts.
bool isCount(const QString& text)
{
    bool ok = false;
    // ok is read only after toInt has set it, because && evaluates its left side first; "abc"
    // converts to 0 with ok false and is refused, " 12 " passes after trimming, and a number too
    // large for an int fails the conversion.
    return text.trimmed().toInt(&ok) >= 0 && ok;
}

} // namespace

frmSet::frmSet(QWidget* parent) : QDialog(parent)
{
    named(this, QStringLiteral("frmSet"), caption);
    setWindowTitle(caption);

    Label1 = label(this, "Label1", QStringLiteral("最大线程数："));
    txtMaxThread = numberBox(this, "txtMaxThread");
    UpDown1 = upDown(this, "UpDown1", txtMaxThread, 1, 50);
    Label2 = label(this, "Label2",
                   QStringLiteral("您可以根据您的网速和电脑速度设置最大下载的线程数，每个线程将与服务器建立一个单独的连接，"
                                  "一般来说可以充分利用网络的带宽，但也不是越多越好，过多的线程将会占用您的电脑资源，"
                                  "推荐设置为10个。"));
    Label2->setWordWrap(true);
    Label3 = label(this, "Label3", QStringLiteral("只抓最近"));
    lblDay = numberBox(this, "lblDay");
    UpDown2 = upDown(this, "UpDown2", lblDay, 1, 9);
    Label4 = label(this, "Label4", QStringLiteral("天的新闻"));
    Label5 = label(this, "Label5", QStringLiteral("下载时如果遇到错误自动重试："));
    txtErrReDown = numberBox(this, "txtErrReDown");
    UpDown3 = upDown(this, "UpDown3", txtErrReDown, 0, 30);
    Label6 = label(this, "Label6", QStringLiteral("网络连接超时(秒)："));
    txtTimeOut = numberBox(this, "txtTimeOut");
    UpDown4 = upDown(this, "UpDown4", txtTimeOut, 0, 300);
    const QString confirmCaption = QStringLiteral("删除新闻时要求确认"), okCaption = QStringLiteral("确认");
    chkDel = named(new QCheckBox(confirmCaption, this), QStringLiteral("chkDel"), confirmCaption);
    const QString picturesCaption = QStringLiteral("下载新闻时保存图片和样式，以便离线阅读");
    chkSaveImages = named(new QCheckBox(picturesCaption, this), QStringLiteral("chkSaveImages"), picturesCaption);
    cmdOK = named(new QPushButton(okCaption, this), QStringLiteral("cmdOK"), okCaption);
    cmdOK->setDefault(true);

    auto* days = new QHBoxLayout;
    days->setSpacing(6);
    days->addWidget(Label3);
    days->addWidget(boxWithArrows(lblDay, UpDown2));
    days->addWidget(Label4);
    days->addStretch();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 16, 18, 14);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(boxWithArrows(txtMaxThread, UpDown1), 0, 1, Qt::AlignLeft);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addLayout(days, 2, 0, 1, 2);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(boxWithArrows(txtErrReDown, UpDown3), 3, 1, Qt::AlignLeft);
    grid->addWidget(Label6, 4, 0);
    grid->addWidget(boxWithArrows(txtTimeOut, UpDown4), 4, 1, Qt::AlignLeft);
    grid->addWidget(chkDel, 5, 0, 1, 2);
    grid->addWidget(chkSaveImages, 6, 0, 1, 2);
    grid->addWidget(cmdOK, 7, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // A word-wrapped label has no fixed width of its own, so this minimum sets how wide the long
    // advice text lays out and with it the dialog.
    Label2->setMinimumWidth(380);

    connect(cmdOK, &QPushButton::clicked, this, &frmSet::cmdOK_Click);
    // Loading in the constructor means each dialog shows the values stored at the moment it was
    // made.
    Form_Load();
}

void frmSet::showModal(QWidget* parent)
{
    // The dialog lives on the stack, so it is destroyed when exec returns, whether OK or the title
    // bar closed it.
    frmSet dialog(parent);
    dialog.exec();
}

void frmSet::Form_Load()
{
    model_.load();
    chkDel->setChecked(model_.chkDel != 0);
    chkSaveImages->setChecked(model_.chkSaveImages != 0);
    txtMaxThread->setText(model_.txtMaxThread);
    lblDay->setText(model_.lblDay);
    txtErrReDown->setText(model_.txtErrReDown);
    txtTimeOut->setText(model_.txtTimeOut);
}

bool frmSet::refuseNonNumbers()
{
    // Each box is paired with the wording its message uses to name it.
    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtMaxThread, QStringLiteral("最大线程数")},
        {lblDay, QStringLiteral("只抓最近几天的新闻")},
        {txtErrReDown, QStringLiteral("下载时如果遇到错误自动重试")},
        {txtTimeOut, QStringLiteral("网络连接超时(秒)")},
    };
    for (const auto& [box, name] : boxes) {
        if (isCount(box->text()))
            continue;
        msgBox(QStringLiteral("“%1”必须是不小于 0 的整数，请重新输入。").arg(name), MsgIcon::Exclamation);
        box->setFocus();
        box->selectAll();
        // Returning on the first refusal means a dialog with two bad boxes shows one message and
        // focuses the first; the second is reported on the next OK.
        return true;
    }
    return false;
}

void frmSet::cmdOK_Click()
{
    if (refuseNonNumbers())
        return;
    model_.txtMaxThread = txtMaxThread->text();
    model_.lblDay = lblDay->text();
    model_.chkDel = chkDel->isChecked() ? 1 : 0;
    model_.chkSaveImages = chkSaveImages->isChecked() ? 1 : 0;
    model_.txtErrReDown = txtErrReDown->text();
    model_.txtTimeOut = txtTimeOut->text();
    // Every model field is set before cmdOK so that it writes the new values; accept then closes
    // the dialog and ends exec in showModal.
    model_.cmdOK();
    accept();
}
