// The layout arithmetic as tables, and the drag bars dragged with the mouse.
#include "WindowFixture.h"

#include "ui/common/DragBar.h"
#include "ui/common/PaneLayout.h"

TEST(PaneLayout, TwipsBecomePixelsAtFifteenToOne)
{
    // Pixels are twips divided by 15 and rounded to the nearest, so 7 gives 0.47 and becomes 0, 8
    // gives 0.53 and becomes 1, 250 gives 16.7 and becomes 17, and -15 gives -1.
    const QList<QPair<int, int>> cases{{0, 0}, {15, 1}, {195, 13}, {250, 17}, {1800, 120}, {7, 0}, {8, 1}, {-15, -1}};
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(twipsToPixels(twips), pixels) << twips;
}

TEST(PaneLayout, DraggedPaneStaysBetweenZeroAndTheRoomLeftByTheBar)
{
    struct Case { int size, delta, content, bar, expected; };
    // The new size is size + delta, clamped to between 0 and content - bar - 1. With 600 and 24
    // the upper limit is 575. In the last case the limit is 20 - 24 - 1 = -5, and the lower limit
    // of 0 wins.
    const Case cases[] = {
        {200, 50, 600, 24, 250},    // within the room
        {200, -300, 600, 24, 0},    // above the top: 0
        {200, 500, 600, 24, 575},   // below the bottom: the bar and 1 unit of room stay
        {200, 375, 600, 24, 575},   // exactly at the limit
        {10, 5, 20, 24, 0},         // no room at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(draggedPaneSize(c.size, c.delta, c.content, c.bar), c.expected) << c.size << "+" << c.delta;
    // A press at offset 0 does not start a drag, which the drag test below checks on the bar's top
    // edge.
    EXPECT_FALSE(dragStarts(0));
    EXPECT_TRUE(dragStarts(1));
    EXPECT_EQ(shadowPosition(240, 30, 10), 260);
}

TEST(PaneLayout, WindowAndWorkAreaStackTheirPanes)
{
    // The arguments are the window size, the label height (18) and the ad height (60). The ad
    // takes the bottom 60 pixels starting at y 540, the label sits above it at 540 - 18 = 522, and
    // the content gets the top 522.
    const WindowLayout w = layoutWindow(QSize(800, 600), 18, 60);
    EXPECT_EQ(w.picAD, QRect(0, 540, 800, 60));
    EXPECT_EQ(w.lblText, QRect(0, 522, 800, 18));
    EXPECT_EQ(w.picContent, QRect(0, 0, 800, 522));
    const WindowLayout hidden = layoutWindow(QSize(800, 600), 0, 0);
    EXPECT_EQ(hidden.picContent, QRect(0, 0, 800, 600));

    // The tree is 200 wide and the vertical bar 5 wide, so the right-hand panes start at x 205 and
    // are 800 - 205 = 595 wide. The grid is 240 high and the bar 24 high, so WB starts at y 264
    // and is 500 - 264 = 236 high.
    const WorkAreaLayout a = layoutWorkArea(QSize(800, 500), 200, 5, 240, 24);
    EXPECT_EQ(a.picTV, QRect(0, 0, 200, 500));
    EXPECT_EQ(a.picVer, QRect(200, 0, 5, 500));
    EXPECT_EQ(a.picDB, QRect(205, 0, 595, 240));
    EXPECT_EQ(a.picHor, QRect(205, 240, 595, 24));
    EXPECT_EQ(a.WB, QRect(205, 264, 595, 236));
    EXPECT_EQ(fillingColumnWidth(600, 300), 283);
    // Over a panel from x 400 to 1000 that is 24 high, the bar starts 2 pixels in and 3 down, and
    // is 20 high and 597 wide.
    EXPECT_EQ(progressBarOverPanel(400, 1000, 24), QRect(402, 3, 597, 20));

    // The ad takes the bottom 60 pixels, leaving 420 for Picture1. Inside it, the task list gets
    // 420 - 100 = 320 and Picture2 takes the 100 below that.
    const ThreadStateLayout t = layoutThreadState(QSize(640, 480), 60, 100);
    EXPECT_EQ(t.picAD, QRect(0, 420, 640, 60));
    EXPECT_EQ(t.Picture1, QRect(0, 0, 640, 420));
    EXPECT_EQ(t.lvDownURLTask, QRect(0, 0, 640, 320));
    EXPECT_EQ(t.Picture2, QRect(0, 320, 640, 100));
}

// Drags picHor by the mouse: press at y inside the bar, move and release at y + delta.
class DragTest : public WindowTest {
protected:
    // Presses at grab, sends one move with the left button held, notes whether the matching shadow
    // (picShadowH for picHor, picShadowV otherwise) is showing mid-drag, then releases at to.
    void drag(QWidget* bar, QPoint grab, QPoint to)
    {
        QTest::mousePress(bar, Qt::LeftButton, {}, grab);
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        shadowSeen = window->findChild<QWidget*>(bar->objectName() == QLatin1String("picHor") ? QStringLiteral("picShadowH")
                                                                                                : QStringLiteral("picShadowV"))
                         ->isVisible();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    }
    bool shadowSeen = false;
};

TEST_F(DragTest, HorizontalBarClampsTheGridPane)
{
    auto* picHor = window->findChild<DragBar*>(QStringLiteral("picHor"));
    auto* picDB = window->findChild<QWidget*>(QStringLiteral("picDB"));
    auto* content = window->findChild<QWidget*>(QStringLiteral("picContent"));
    const int before = picDB->height();

    // The press is at y 0, so no drag starts, no shadow appears and the pane keeps its height.
    drag(picHor, QPoint(50, 0), QPoint(50, -40)); // grabbed on its top edge: no drag
    EXPECT_FALSE(shadowSeen);
    EXPECT_EQ(picDB->height(), before);

    // Pressing at y 5 and moving to y 45 is a delta of 40, so the pane grows by 40 and the bar
    // moves to sit directly below it.
    drag(picHor, QPoint(50, 5), QPoint(50, 45));
    EXPECT_TRUE(shadowSeen);
    EXPECT_EQ(picDB->height(), before + 40);
    EXPECT_EQ(picHor->y(), picDB->height());
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("picShadowH"))->isVisible());

    drag(picHor, QPoint(50, 5), QPoint(50, -5000));
    EXPECT_EQ(picDB->height(), 0);
    drag(picHor, QPoint(50, 5), QPoint(50, 5000));
    // The largest size leaves room for the bar plus 1 pixel, the same limit as draggedPaneSize.
    EXPECT_EQ(picDB->height(), content->height() - picHor->height() - 1);
}

TEST_F(DragTest, VerticalBarClampsTheTreePane)
{
    auto* picVer = window->findChild<DragBar*>(QStringLiteral("picVer"));
    auto* picTV = window->findChild<QWidget*>(QStringLiteral("picTV"));
    auto* content = window->findChild<QWidget*>(QStringLiteral("picContent"));
    drag(picVer, QPoint(2, 50), QPoint(-5000, 50));
    EXPECT_EQ(picTV->width(), 0);
    drag(picVer, QPoint(2, 50), QPoint(5000, 50));
    EXPECT_EQ(picTV->width(), content->width() - picVer->width() - 1);
    // WB follows directly to the right of the vertical bar after the drag.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("WB"))->x(), picVer->x() + picVer->width());
}
