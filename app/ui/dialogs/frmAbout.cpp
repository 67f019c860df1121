/*
 * Builds the about box from the application title, `versionText` and a fixed description. The icon
 * sits in a left column spanning three rows, with the button row across the bottom. The icon is
 * taken from the parent's window, else from the application. OK accepts the dialog. System Info
 * tries to start the system's information program and says by message box when it cannot.
 */
#include "ui/dialogs/frmAbout.h"

#include "models/SystemInformation.h"
#include "platform/Prompter.h"
#include "ui/common/ControlNames.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QString versionText()
{
    // The numbers come from the build's `VELMORA_VERSION_*` macros, and `arg` writes them as plain
    // decimals. For example, 2, 0 and 15 give "Version 2.0.15".
    return QStringLiteral("Version %1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(applicationTitle());
    named(this, QStringLiteral("frmAbout"), windowTitle());
    buildControls();
}

void frmAbout::buildControls()
{
    // The parent's top-level window is used because the parent itself may be a child widget
    // without its own icon.
    const QIcon icon = parentWidget() ? parentWidget()->window()->windowIcon() : QApplication::windowIcon();
    Picture1 = named(new QLabel, QStringLiteral("Picture1"));
    Picture1->setPixmap(icon.pixmap(32, 32));
    Picture1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblTitle = named(new QLabel(applicationTitle()), QStringLiteral("lblTitle"), applicationTitle());
    QFont titleFont = lblTitle->font();
    // The title is 1.5 times the label's normal point size, and bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = named(new QLabel(versionText()), QStringLiteral("lblVersion"), versionText());
    const QString description = QStringLiteral("这款软件能够自动搜寻最新的体育新闻，自动下载，并具备强大的新闻管理功能。");
    lblDescription = named(new QLabel(description), QStringLiteral("lblDescription"), description);
    lblDescription->setWordWrap(true);
    cmdOK = named(new QPushButton(QStringLiteral("OK")), QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdSysInfo = named(new QPushButton(QStringLiteral("&System Info...")), QStringLiteral("cmdSysInfo"),
                       QStringLiteral("&System Info..."));
    // Auto-default off keeps OK as the Enter target even while System Info has the focus.
    cmdSysInfo->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* layout = new QGridLayout(this);
    // The icon spans rows 0–2 of column 0, the buttons take row 3 across both columns, and column
    // 1 takes all the extra width.
    layout->addWidget(Picture1, 0, 0, 3, 1);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblVersion, 1, 1);
    layout->addWidget(lblDescription, 2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(420);

    // Escape rejects and Enter presses the default button: both close the box, as OK does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::cmdSysInfo_Click()
{
    // `startSystemInformation` returns false when no information program could be started.
    if (!startSystemInformation())
        msgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}
