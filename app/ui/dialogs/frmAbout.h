// The about box: the main window's icon, the application title, the program's version and its
// description; OK closes it (also Enter and Escape), "&System Info..." starts the system's
// system-information program or says that none is available.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Version " + major.minor.revision of this program, without leading zeros.
QString versionText();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

private:
    void buildControls();
    void cmdSysInfo_Click();

    QLabel* Picture1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
