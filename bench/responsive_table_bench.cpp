// A list screen's responsive table of 10,000 rows, scrolled from top to bottom offscreen half a page at
// a time, drawing each frame at once: the slowest frame is what a user would feel as a stutter.
#include "ui/look.h"
#include "ui/responsive_table.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTableView>

#include <time.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

class OrdersModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return 10000; }
    int columnCount(const QModelIndex& = {}) const override { return 6; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::CheckStateRole && index.column() == 0)
            return index.row() % 7 == 0 ? Qt::Checked : Qt::Unchecked;
        if (role != Qt::DisplayRole) return {};
        const int row = index.row();
        switch (index.column()) {
        case 0:
            return QStringLiteral("#%1").arg(100000 + row);
        case 1:
            return row % 3 ? QStringLiteral("Salim Al Harthy") : QStringLiteral("سالم الحارثي");
        case 2:
            return QStringLiteral("%1.%2 OMR").arg(row % 500).arg(row % 100, 2, 10, QLatin1Char('0'));
        case 3:
            return row % 2 ? QStringLiteral("Delivered") : QStringLiteral("Awaiting shipment");
        case 4:
            return QStringLiteral("2026-12-%1 10:%2")
                .arg(1 + row % 28)
                .arg(row % 60, 2, 10, QLatin1Char('0'));
        default:
            return QStringLiteral("Muscat, Al Khuwair, Way %1").arg(row % 900);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* names[] = {"Order", "Customer", "Total", "State", "Date", "Address"};
        return QString::fromLatin1(names[section]);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) |
               (index.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
};

// This thread's processor time: on a busy machine a frame's wall time also holds the time the
// thread waited for a core, which is not the view's cost.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// What a bench scrolls: the widget laid into the window, and its view once the window is shown (a
// responsive table picks its table or its cards by its width).
struct Scrolled {
    QWidget* widget;
    std::function<QAbstractItemView*()> view;
};

// Lays the widget into the window, shows it and draws the view once: a list screen's open.
QAbstractItemView* showAndDraw(QWidget& window, const Scrolled& scrolled) {
    scrolled.widget->resize(window.size());
    window.show();
    QCoreApplication::processEvents();
    QAbstractItemView* view = scrolled.view();
    view->viewport()->repaint();
    return view;
}

// The median time of a fresh window's open (made, shown and its view drawn once) over `opens` windows:
// one open is too short to tell two views apart on a busy machine.
double medianOpenMs(int windowWidth, const std::function<Scrolled(QAbstractTableModel&, QWidget&)>& make,
                    int opens) {
    std::vector<double> times;
    for (int open = 0; open < opens; ++open) {
        OrdersModel model;
        QWidget window;
        window.resize(windowWidth, 800);
        QElapsedTimer opening;
        opening.start();
        showAndDraw(window, make(model, window));
        times.push_back(double(opening.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void scrollEndToEnd(benchmark::State& state, int windowWidth,
                    const std::function<Scrolled(QAbstractTableModel&, QWidget&)>& make) {
    OrdersModel model;
    QWidget window;
    window.resize(windowWidth, 800);
    QElapsedTimer creation;
    creation.start();
    const Scrolled scrolled = make(model, window);
    const double createMs = double(creation.nsecsElapsed()) / 1e6;
    QElapsedTimer opening;
    opening.start();
    QAbstractItemView* view = showAndDraw(window, scrolled);
    const double openMs = double(opening.nsecsElapsed()) / 1e6;

    std::vector<double> frames;
    double slowestCpu = 0;
    for (auto _ : state) {
        QScrollBar* bar = view->verticalScrollBar();
        const int step = std::max(1, view->viewport()->height() / 2);
        for (int value = 0;; value += step) {
            QElapsedTimer frame;
            frame.start();
            const double cpuBefore = threadCpuMs();
            bar->setValue(std::min(value, bar->maximum()));
            QCoreApplication::processEvents();
            view->viewport()->repaint();
            frames.push_back(double(frame.nsecsElapsed()) / 1e6);
            slowestCpu = std::max(slowestCpu, threadCpuMs() - cpuBefore);
            if (value >= bar->maximum()) break;
        }
        bar->setValue(0);
    }
    state.counters["create_ms"] = createMs;
    state.counters["open_ms"] = openMs;
    state.counters["open_median_ms"] = medianOpenMs(windowWidth, make, 15);
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames.empty() ? 0.0
                              : frames[std::min(frames.size() - 1, size_t(share * double(frames.size())))];
    };
    state.counters["slowest_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["slowest_frame_cpu_ms"] = slowestCpu;
    state.counters["p99_frame_ms"] = at(0.99);
    state.counters["mean_frame_ms"] =
        frames.empty() ? 0 : std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    state.counters["frames"] = double(frames.size());
}

Scrolled responsive(QAbstractTableModel& model, QWidget& window, bool autoFit, bool reorder = true) {
    auto* table = new velmora::ResponsiveTable(
        &model, {0, 1, 2},
        {.autoFit = autoFit, .onReorderTarget = reorder ? std::function<void(int)>([](int) {}) : nullptr},
        &window);
    return {table, [table] {
                return table->showsCards() ? static_cast<QAbstractItemView*>(table->cards()) : table->table();
            }};
}

void BM_CardsScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, 600, [](auto& model, auto& window) { return responsive(model, window, false); });
}
void BM_AutoFitCardsScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, 600, [](auto& model, auto& window) { return responsive(model, window, true); });
}
void BM_TableScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, 1200, [](auto& model, auto& window) { return responsive(model, window, false); });
}
// The floor the table is held to: the same table with its reordering switched off.
void BM_PlainTableScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, 1200,
                   [](auto& model, auto& window) { return responsive(model, window, false, false); });
}
// Qt's own table view with its own delegate, on the same model in the same window: what a plain view costs.
void BM_QtTableViewScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, 1200, [](QAbstractTableModel& model, QWidget& window) {
        auto* view = new QTableView(&window);
        view->setModel(&model);
        // The responsive table's geometry: its row height, its stretched columns, scrolled by pixels.
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(velmora::look::tableDataRowHeight);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        return Scrolled{view, [view] { return static_cast<QAbstractItemView*>(view); }};
    });
}

} // namespace

BENCHMARK(BM_CardsScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoFitCardsScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTableScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTableViewScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
