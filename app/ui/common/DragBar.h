// A bar the user drags to resize the panes beside it (picVer, picHor). A press off the bar's
// leading edge grabs it; moving shows its shadow where the bar would go; releasing hands the
// mouse's travel to `dropped` and hides the shadow. A click on a shadow hides it. The bar also
// draws one line of text (the viewer's title line on picHor) at 80, 60 twips.
#pragma once

#include <QWidget>
#include <functional>

class DragBar : public QWidget {
    Q_OBJECT
public:
    // A Horizontal bar moves up and down, a Vertical one left and right. The shadow is a
    // sibling the bar places and shows while it is dragged.
    DragBar(Qt::Orientation orientation, QWidget* shadow, QWidget* parent);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The grab offset of a drag under way (sngDragX / sngDragY); 0 when none.
    int grabOffset() const { return grab_; }

    // Called with the travel when a drag ends.
    std::function<void(int)> dropped;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int along(const QPoint& p) const { return orientation_ == Qt::Horizontal ? p.y() : p.x(); }

    Qt::Orientation orientation_;
    QWidget* shadow_;
    int grab_ = 0;
    QString text_;
};

// The shadow of a drag bar: a dark strip that hides when clicked.
class DragShadow : public QWidget {
    Q_OBJECT
public:
    explicit DragShadow(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
