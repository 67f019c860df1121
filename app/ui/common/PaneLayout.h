// The arithmetic of the windows' layouts and drag bars, as pure functions over pixel sizes: the
// widgets apply what these return. Sizes designed in twips become pixels at 15 twips per pixel
// (96 dpi). A dragged bar moves its pane's edge by the mouse's travel, clamped so the pane never
// goes below 0 and always leaves the bar and one more unit of room. Constant time each.
#pragma once

#include <QRect>
#include <QSize>

inline constexpr int twipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest.
constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

// A press at this offset inside a bar starts a drag; a press on its leading edge (0) does not.
constexpr bool dragStarts(int grabOffset) { return grabOffset > 0; }

// Where the shadow of a bar at barPos goes while the mouse is at mousePos inside the bar.
constexpr int shadowPosition(int barPos, int mousePos, int grabOffset) { return barPos + (mousePos - grabOffset); }

// The new size of the pane before a bar dropped after moving by delta: 0 when it would be
// negative, at most content − bar − 1.
constexpr int draggedPaneSize(int paneSize, int delta, int contentSize, int barSize)
{
    const int size = paneSize + delta < 0 ? 0 : paneSize + delta;
    const int most = contentSize - barSize - 1;
    return size > most ? (most < 0 ? 0 : most) : size;
}

// The main window's client area above the status bar, top to bottom: the work area, the
// advert caption line and the advert area (a hidden one counts 0).
struct WindowLayout {
    QRect picContent;
    QRect lblText;
    QRect picAD;
};
WindowLayout layoutWindow(QSize client, int lblTextHeight, int picADHeight);

// The work area: tree pane, vertical bar, and right of it the grid pane, the horizontal bar
// and the viewer down to the bottom.
struct WorkAreaLayout {
    QRect picTV;
    QRect picVer;
    QRect picDB;
    QRect picHor;
    QRect WB;
};
WorkAreaLayout layoutWorkArea(QSize content, int treeWidth, int verWidth, int gridHeight, int horHeight);

// The width that lets a grid column starting at columnLeft fill the grid, less 250 twips.
constexpr int fillingColumnWidth(int gridWidth, int columnLeft) { return gridWidth - columnLeft - twipsToPixels(250); }

// The progress bar over the status bar's last panel, in the status bar's coordinates.
constexpr QRect progressBarOverPanel(int panelLeft, int statusBarWidth, int statusBarHeight)
{
    return QRect(panelLeft + 2, 3, statusBarWidth - panelLeft - 3, statusBarHeight - 4);
}

// The progress window: Picture1 above the advert strip (Picture2 along its bottom, the list
// filling the rest), picAD below it.
struct ThreadStateLayout {
    QRect Picture1;
    QRect lvDownURLTask;
    QRect Picture2;
    QRect picAD;
};
ThreadStateLayout layoutThreadState(QSize inner, int picADHeight, int picture2Height);
