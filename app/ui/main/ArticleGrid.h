// DGList, the article grid: a table view whose rows have record selectors on the left. It
// hands the Delete key (code 46) to onDeleteKey, which swallows it by returning true, and a
// right-button press to onRightPress without moving the current row, so a multi-row selection
// survives opening the context menu.
#pragma once

#include <QTableView>
#include <functional>

class ArticleGrid : public QTableView {
    Q_OBJECT
public:
    explicit ArticleGrid(QWidget* parent);

    std::function<bool()> onDeleteKey;
    std::function<void(const QPoint& globalPos)> onRightPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
