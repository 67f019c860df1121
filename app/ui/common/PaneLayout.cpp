/*
 * Computes the rectangles of the main window, work area and progress window by stacking fixed
 * sizes. Widths and heights that would go negative in a too-small container are clamped to 0.
 */
#include "ui/common/PaneLayout.h"

#include <algorithm>

WindowLayout layoutWindow(QSize client, int lblTextHeight, int picADHeight)
{
    const int w = client.width();
    // For example, a 800×600 client with a 20-pixel caption and a 60-pixel advert puts the advert
    // at y 540, the caption at y 520, and gives the content 520 pixels. In a smaller client only
    // the content height is clamped; the caption rectangle can still start above 0.
    const int adTop = client.height() - picADHeight;
    const int textTop = adTop - lblTextHeight;
    return {QRect(0, 0, w, std::max(0, textTop)), QRect(0, textTop, w, lblTextHeight), QRect(0, adTop, w, picADHeight)};
}

WorkAreaLayout layoutWorkArea(QSize content, int treeWidth, int verWidth, int gridHeight, int horHeight)
{
    const int h = content.height();
    const int right = treeWidth + verWidth;
    const int rightWidth = std::max(0, content.width() - right);
    const int horTop = gridHeight;
    const int wbTop = horTop + horHeight;
    // The viewer gets whatever height remains below the grid and the horizontal bar, and 0 if the
    // two already fill the pane.
    return {QRect(0, 0, treeWidth, h), QRect(treeWidth, 0, verWidth, h), QRect(right, 0, rightWidth, gridHeight),
            QRect(right, horTop, rightWidth, horHeight), QRect(right, wbTop, rightWidth, std::max(0, h - wbTop))};
}

ThreadStateLayout layoutThreadState(QSize inner, int picADHeight, int picture2Height)
{
    const int w = inner.width();
    // The list shares `Picture1`'s origin and is shorter by `Picture2`'s height, which sits
    // directly under it inside `Picture1`.
    const int top1Height = std::max(0, inner.height() - picADHeight);
    const int listHeight = std::max(0, top1Height - picture2Height);
    return {QRect(0, 0, w, top1Height), QRect(0, 0, w, listHeight), QRect(0, listHeight, w, picture2Height),
            QRect(0, inner.height() - picADHeight, w, picADHeight)};
}
