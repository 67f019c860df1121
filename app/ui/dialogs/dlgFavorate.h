// The favourites manager window: a thin shell over dlgFavorateModel. It forwards the combo
// box's choice, the commands and the leaving of the switch and keyword boxes (a focus change by
// mouse or keyboard, as a validation is, not a window switch) to the model and then shows the
// model's state again. Typed characters are filtered before they reach the boxes. Closing
// stores nothing.
#pragma once

#include "models/dlgFavorateModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class dlgFavorate : public QDialog {
    Q_OBJECT
public:
    explicit dlgFavorate(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showModel();
    // The model's category follows the combo box's text, typed or chosen.
    void takeComboText();
    void cboCategory_Click(int index);
    void cmdAddNewCate_Click();
    void cmdRename_Click();
    void cmdDel_Click();
    // A control that saves on leaving was left.
    void validate(QObject* control);

    dlgFavorateModel model_;
    QLabel* Label1 = nullptr;
    QComboBox* cboCategory = nullptr;
    QCheckBox* chkAuto = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtContent = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* cmdAddNewCate = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* CancelButton = nullptr;
};
