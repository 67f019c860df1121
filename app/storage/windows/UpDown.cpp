/*
 * Builds the up-down's two stacked arrow buttons and wires each click to step, which re-reads the
 * buddy box every time, so a number typed between clicks is where the next step starts.
 */
#include "storage/windows/UpDown.h"

#include "ui/common/ControlNames.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    named(button, name);
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    return button;
}

} // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), value_(minimum)
{
    up_ = arrowButton(this, Qt::UpArrow, QStringLiteral("up"));
    down_ = arrowButton(this, Qt::DownArrow, QStringLiteral("down"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up_);
    column->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::step(int delta)
{
    bool ok = false;
    const int typed = buddy_->text().trimmed().toInt(&ok);
    if (ok)
        value_ = typed;
    // Clamping after the step keeps the result in range even from a typed value outside it: with 1
    // to 50, "60" up gives 50 and "-5" down gives 1.
    value_ = std::clamp(value_ + delta, minimum_, maximum_);
    buddy_->setText(QString::number(value_));
}
