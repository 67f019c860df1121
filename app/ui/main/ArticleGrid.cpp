/*
 * Sets up DGList as a read-only grid with single-row selection, fixed row heights and 14-pixel
 * record selectors, and intercepts two inputs before the table sees them.
 */
#include "ui/main/ArticleGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

ArticleGrid::ArticleGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
}

void ArticleGrid::keyPressEvent(QKeyEvent* event)
{
    // onDeleteKey is asked only for Delete and only when set; a false answer lets the table handle
    // the key.
    if (event->key() == Qt::Key_Delete && onDeleteKey && onDeleteKey()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ArticleGrid::mousePressEvent(QMouseEvent* event)
{
    // The right press never reaches QTableView, so neither the selection nor the current row
    // moves.
    if (event->button() == Qt::RightButton) {
        if (onRightPress)
            onRightPress(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}
