/*
 * Implements the drag bar's press, drag and release sequence, its painting, and the shadow strip
 * it moves. The press stores the grab offset. Moves and releases act only while dragStarts accepts
 * that offset, and the release resets it to 0 before calling dropped.
 */
#include "ui/common/DragBar.h"

#include "ui/common/PaneLayout.h"

#include <QMouseEvent>
#include <QPainter>

DragBar::DragBar(Qt::Orientation orientation, QWidget* shadow, QWidget* parent)
    : QWidget(parent), orientation_(orientation), shadow_(shadow)
{
    // A Horizontal bar moves vertically, hence the vertical resize cursor.
    setCursor(orientation == Qt::Horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    setAutoFillBackground(true);
}

void DragBar::setText(const QString& text)
{
    text_ = text;
    update();
}

void DragBar::mousePressEvent(QMouseEvent* event)
{
    grab_ = along(event->position().toPoint());
}

void DragBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStarts(grab_))
        return;
    const int to = shadowPosition(along(pos()), along(event->position().toPoint()), grab_);
    // Taking the bar's geometry first gives the shadow the bar's size before it is moved along the
    // drag axis.
    shadow_->setGeometry(geometry());
    shadow_->move(orientation_ == Qt::Horizontal ? QPoint(x(), to) : QPoint(to, y()));
    shadow_->show();
    shadow_->raise();
}

void DragBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragStarts(grab_))
        return;
    const int delta = along(event->position().toPoint()) - grab_;
    grab_ = 0;
    shadow_->hide();
    // dropped is optional; with none set, a drag only moves and hides the shadow.
    if (dropped)
        dropped(delta);
}

void DragBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (text_.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint at(twipsToPixels(80), twipsToPixels(60));
    painter.drawText(QRect(at, QSize(width() - at.x(), height() - at.y())), Qt::AlignLeft | Qt::AlignTop, text_);
}

DragShadow::DragShadow(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(96, 96, 96));
    setPalette(p);
    hide();
}

void DragShadow::mousePressEvent(QMouseEvent*) { hide(); }
