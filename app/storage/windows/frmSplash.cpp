/*
 * Paints the splash's background once into a pixmap shown by a label filling the window, then lays
 * the text labels over it. The title and the company line each sit above a darker copy shifted by
 * a few twips. The window is centred on the primary screen's available area when it is made, and
 * setProgressText paints its change at once.
 */
#include "storage/windows/frmSplash.h"

#include "platform/Prompter.h"
#include "ui/common/ControlNames.h"
#include "ui/common/PaneLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {

constexpr int splashWidth = 600;
constexpr int splashHeight = 300;
// The shadows sit 22 twips right of and below the title, and 23 twips right of and 22 below the
// company line.
constexpr int titleShadowX = 22, titleShadowY = 22, companyShadowX = 23, companyShadowY = 22;

const QString companyText = QStringLiteral("Velmora 软件工作室 出品");

QLabel* newLabel(QWidget* parent, const char* name, const QString& text, int pointSize, bool bold, const QColor& colour)
{
    auto* label = named(new QLabel(text, parent), QLatin1String(name), text);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A label and its shadow copy behind it, offset by (dx, dy).
void placeWithShadow(QLabel* label, QLabel* shadow, int x, int y, int dx, int dy)
{
    label->adjustSize();
    shadow->adjustSize();
    label->move(x, y);
    shadow->move(x + dx, y + dy);
    // The shadow copy is made after its label and would otherwise lie above it; stackUnder puts it
    // directly behind.
    shadow->stackUnder(label);
}

// A football: a white disc with a dark pentagon in the middle and five around its rim.
void drawBall(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(QPen(QColor(20, 40, 70), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    const auto pentagon = [&](const QPointF& c, qreal r, qreal turn) {
        QPainterPath path;
        for (int i = 0; i < 5; ++i) {
            const qreal a = turn + i * 2 * M_PI / 5;
            const QPointF pt(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
            // Vertices go clockwise from the turn angle, measured from straight up since y grows
            // downward: with turn 0 the first vertex is at (c.x, c.y - r).
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        path.closeSubpath();
        p.fillPath(path, QColor(30, 45, 80));
    };
    pentagon(centre, radius * 0.3, 0);
    for (int i = 0; i < 5; ++i) {
        // The outer pentagons sit at 36°, 108° and so on, between the middle pentagon's vertices,
        // 0.82 of the radius out, each turned so a vertex points away from the centre; with radius
        // 46 they lie 37.72 px out with radius 9.2.
        const qreal a = M_PI / 5 + i * 2 * M_PI / 5;
        pentagon(QPointF(centre.x() + radius * 0.82 * std::sin(a), centre.y() - radius * 0.82 * std::cos(a)), radius * 0.2, a);
    }
}

// The splash's picture: a pitch at dusk with a football, a status strip along the bottom.
QPixmap splashPicture(int width, int height)
{
    QPixmap picture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(18, 62, 122));
    sky.setColorAt(1, QColor(12, 110, 96));
    // The gradient covers the whole pixmap, whose contents QPixmap leaves uninitialised, so
    // nothing undefined shows through.
    p.fillRect(picture.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(width * 3 / 4, 0, width * 3 / 4, height);
    p.drawEllipse(QPointF(width * 3 / 4, height / 2.0), 70, 70);
    drawBall(p, QPointF(82, 100), 46);
    // The strip is the bottom 56 px, 244 to 300 on the 300 px splash, with its gold line at 244;
    // lblProgress at 256 to 280 sits inside it.
    p.fillRect(QRect(0, height - 56, width, 56), QColor(0, 0, 0, 70));
    p.setPen(QPen(QColor(255, 214, 90), 3));
    p.drawLine(0, height - 56, width, height - 56);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

} // namespace

// Qt::Window with an owner makes a separate top-level window that still belongs to the owner.
frmSplash::frmSplash(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    named(this, QStringLiteral("frmSplash"));
    setWindowTitle(applicationTitle());
    setFixedSize(splashWidth, splashHeight);
    auto* picture = named(new QLabel(this), QStringLiteral("picSplash"));
    picture->setPixmap(splashPicture(splashWidth, splashHeight));
    picture->setGeometry(rect());

    const QColor white(255, 255, 255), shadow(10, 25, 50), gold(255, 214, 90);
    lblProductName = newLabel(this, "lblProductName", applicationTitle(), 20, true, white);
    lblProductName2 = newLabel(this, "lblProductName2", applicationTitle(), 20, true, shadow);
    lblCompanyProduct = newLabel(this, "lblCompanyProduct", companyText, 12, false, gold);
    lblCompanyProduct2 = newLabel(this, "lblCompanyProduct2", companyText, 12, false, shadow);
    lblVersion = newLabel(this, "lblVersion", versionText(), 10, false, white);
    lblProgress = newLabel(this, "lblProgress", QString(), 10, false, white);

    placeWithShadow(lblProductName, lblProductName2, 150, 70, twipsToPixels(titleShadowX), twipsToPixels(titleShadowY));
    placeWithShadow(lblCompanyProduct, lblCompanyProduct2, 152, 128, twipsToPixels(companyShadowX),
                    twipsToPixels(companyShadowY));
    lblVersion->adjustSize();
    // Right-aligned: a 100 px wide version label lands at x 476, 24 px from the right edge.
    lblVersion->move(splashWidth - lblVersion->width() - 24, 196);
    lblProgress->setGeometry(24, splashHeight - 44, splashWidth - 48, 24);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString frmSplash::versionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}

void frmSplash::setProgressText(const QString& text)
{
    lblProgress->setText(text);
    // repaint paints before returning, unlike update, so the text appears even while the start-up
    // blocks without processing events.
    repaint();
}

