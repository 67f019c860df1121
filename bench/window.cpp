// The main window offscreen over the news database at the size of years of use (100,000
// articles, see support/YearOfNews.h), beside the model layer alone, side by side in one run
// (median of repeated runs, warm cache):
//   - a click on the by-date root until the grid has painted its first rows, against the
//     model's own click with the rows the grid takes (200) and shows (40) read (goal: at most
//     1.2 times, and under 300 ms);
//   - refreshTV and ShowNewCount through the window until the tree has painted, against the
//     model alone (goal: at most 1.5 times, and under 100 ms).
#include "models/MainWindowModel.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"
#include "support/OffscreenWindows.h"
#include "support/YearOfNews.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QTableView>
#include <QTreeView>

#include <cstdio>

namespace {

class NoBrowser : public Browser {
public:
    void navigate(const QString&) override {}
};

void ratio(const char* what, const Timing& window, const Timing& model, double goal)
{
    std::printf("  %s window / model: %.2f (goal <= %.1f)\n\n", what, window.median / model.median, goal);
}

} // namespace

int main(int argc, char** argv)
{
    prepareOffscreenWindows();
    QApplication app(argc, argv);
    BenchNewsDb db;
    std::printf("building %d articles of %d KB ...\n", yearOfNews::kArticles, yearOfNews::kPageBytes / 1024);
    std::fflush(stdout);
    yearOfNews::build(db.cn);
    yearOfNews::storeNavigation(db.cn);

    frmMain window;
    window.refreshTV();
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("DGList"));
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvList"));
    NoBrowser browser;
    MainWindowModel model(browser);
    model.tvList.refreshTV(db.cn);

    const QString byDate = QStringLiteral("按日期查看");
    const Timing windowClick = timeRuns([&] {
        window.tvList_NodeClick(byDate);
        grid->viewport()->repaint();
    }, 9);
    // The model's share of the click: the list opened and the rows the grid takes and shows.
    const Timing modelClick = timeRuns([&] {
        model.nodeClick(byDate);
        Recordset& rs = model.DGList.rsNewsList;
        rs.hasRecordAt(200);
        for (int p = 1; p <= 40; ++p)
            for (int f = 0; f < rs.fieldCount(); ++f)
                rs.valueAt(p, f);
    }, 9);
    const QString rows = QStringLiteral("%1 rows listed, %2 handed to the grid")
                             .arg(window.model().DGList.rsNewsList.recordCount())
                             .arg(grid->model()->rowCount());
    report("click on the by-date root, grid painted", windowClick, 300, rows);
    report("  the model's click, the grid's rows read", modelClick, 0, QStringLiteral("side by side"));
    ratio("click", windowClick, modelClick, 1.2);

    const Timing windowTree = timeRuns([&] {
        window.refreshTV();
        window.ShowNewCount();
        tree->viewport()->repaint();
    }, 9);
    const Timing modelTree = timeRuns([&] {
        model.tvList.refreshTV(db.cn);
        model.tvList.ShowNewCount();
    }, 9);
    const QString nodes = QStringLiteral("%1 nodes").arg(model.tvList.nodes().size());
    report("refreshTV + ShowNewCount, tree painted", windowTree, 100, nodes);
    report("  the model alone", modelTree, 0, QStringLiteral("side by side"));
    ratio("tree", windowTree, modelTree, 1.5);
    return 0;
}
