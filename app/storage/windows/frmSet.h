// The settings dialog "设置参数": loads the five settings of profile.ini into its boxes through
// frmSetModel and, on cmdOK, writes them back in the model's order and closes. Closing it any
// other way writes nothing. Before writing, each of the four number boxes must hold a whole
// number of 0 or more (0 threads included); otherwise a message names the box, the box gets
// the focus and nothing is written. A new modal instance is opened for each use.
#pragma once

#include "storage/frmSetModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

class frmSet : public QDialog {
    Q_OBJECT
public:
    explicit frmSet(QWidget* parent = nullptr);

    // Opens a new dialog over parent and waits until it closes.
    static void showModal(QWidget* parent);

    QLabel* Label1;
    QLineEdit* txtMaxThread;
    UpDown* UpDown1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* lblDay;
    QLabel* Label4;
    UpDown* UpDown2;
    QLabel* Label5;
    QLineEdit* txtErrReDown;
    UpDown* UpDown3;
    QLabel* Label6;
    QLineEdit* txtTimeOut;
    UpDown* UpDown4;
    QCheckBox* chkDel;
    QCheckBox* chkSaveImages;
    QPushButton* cmdOK;

    void cmdOK_Click();

private:
    void Form_Load();
    // Refuses the first number box whose text is not a whole number of 0 or more: a message
    // names it and it takes the focus. Returns whether a box was refused.
    bool refuseNonNumbers();

    frmSetModel model_;
};
