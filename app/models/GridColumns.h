// The five columns of the article grid (DGList), bound by field name to the list queries'
// fields, in grid order. Columns 2 and 4 are hidden when the window loads; the commands read
// an article's id from column 4 ("NewsID").
#pragma once

#include <QList>
#include <QString>

struct GridColumn {
    QString caption;
    QString field;
    int width; // twips
    bool visibleAtLoad;
};

inline const QList<GridColumn> gridColumns{
    {QStringLiteral("+"), QStringLiteral("isnew"), 195, true},
    {QStringLiteral("新闻日期"), QStringLiteral("newsDate"), 1800, true},
    {QStringLiteral("删除日期"), QStringLiteral("datedeleted"), 1905, false},
    {QStringLiteral("新闻主题"), QStringLiteral("newstitle"), 1515, true},
    {QStringLiteral("NewsID"), QStringLiteral("NewsID"), 1740, false},
};

inline constexpr int deletedDateColumn = 2;
inline constexpr int titleColumn = 3;
inline constexpr int newsIdColumn = 4;
