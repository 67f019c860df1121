// The up-down control: two arrow buttons beside a buddy text box. An arrow reads the box as a
// whole number (its own last value when the box holds none), steps it by one within the
// control's range and writes it back; typing in the box is not limited by the range.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    void step(int delta);

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
};
