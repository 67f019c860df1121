/*
 * Builds the tree's picture list from small drawings painted at run time into 16×16 pixmaps.
 * `drawn` gives each painting function a fresh transparent, antialiased canvas and wraps the
 * result as an icon. `ImageList1` prefers the desktop theme's named icon and keeps the drawing as
 * the fallback. The two page pictures are always drawn, so the white and the yellow page stay
 * distinct. The list's order is the tree's image numbering.
 */
#include "ui/common/NodeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int side = 16;

QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

void star(QPainter& p)
{
    QPainterPath path;
    // Ten vertices alternate between outer radius 7.5 (even i) and inner radius 3.2 (odd i), each
    // 36° apart starting straight up at −π/2. This gives a five-pointed star centred at (8, 8.5);
    // i = 0 opens the path with `moveTo` and the rest draw lines.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 3.2 : 7.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(8 + r * std::cos(a), 8.5 + r * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    p.setPen(QColor(150, 100, 0));
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(path);
}

void calendar(QPainter& p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    // Edges at half-pixel coordinates put the one-pixel pen on a single pixel row or column, so
    // the antialiased outline stays sharp.
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(200, 40, 40));
    p.setPen(QColor(90, 90, 90));
    // Dots at y 8, 10, 12 and x 4, 7, 10 form a three-by-three grid of day marks under the red
    // header strip.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 4; x <= 12; x += 3)
            p.drawPoint(x, y);
}

void page(QPainter& p, const QColor& paper)
{
    p.setPen(QColor(70, 90, 120));
    p.setBrush(paper);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    // Four ruled lines at y 5, 7, 9 and 11 stand for text on the page; the paper colour is the
    // only difference between the two page pictures.
    for (int y = 5; y <= 11; y += 2)
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

void recycleBin(QPainter& p)
{
    p.setPen(QColor(50, 90, 50));
    p.setBrush(QColor(140, 200, 140));
    QPolygonF bin{{3.5, 4.5}, {12.5, 4.5}, {11.5, 14.5}, {4.5, 14.5}};
    p.drawPolygon(bin);
    p.drawLine(QPointF(2, 3), QPointF(14, 3));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    for (double x : {6.5, 8.0, 9.5})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
}

void folder(QPainter& p)
{
    p.setPen(QColor(140, 100, 20));
    p.setBrush(QColor(250, 210, 100));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

void globe(QPainter& p)
{
    p.setPen(QColor(20, 70, 140));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    // With the brush cleared, the narrow ellipse and the horizontal line are drawn as outlines
    // over the filled disc.
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

} // namespace

QList<QIcon> ImageList1()
{
    // `fromTheme` returns the drawn icon whenever the current theme lacks the named one.
    return {
        QIcon::fromTheme(QStringLiteral("starred"), drawn(star)),
        QIcon::fromTheme(QStringLiteral("x-office-calendar"), drawn(calendar)),
        drawn([](QPainter& p) { page(p, Qt::white); }),
        QIcon::fromTheme(QStringLiteral("user-trash"), drawn(recycleBin)),
        QIcon::fromTheme(QStringLiteral("folder"), drawn(folder)),
        drawn([](QPainter& p) { page(p, QColor(255, 250, 190)); }),
        QIcon::fromTheme(QStringLiteral("applications-internet"), drawn(globe)),
    };
}
