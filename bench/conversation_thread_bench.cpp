// The conversation screen's thread over the demo store's long chat (5,000 messages of every kind): opened
// at its end as the screen opens it, then scrolled from its top to its end offscreen half a page at a
// time, each frame drawn at once. Beside it, the floor: a plain QListView with its own delegate over the
// same rows, each row the message's text wrapped to the width.
#include "core/local_zone.h"
#include "features/inbox/conversation_thread_view.h"
#include "inbox_routes.h"
#include "models/registry.h"
#include "test_backend.h"
#include "ui/fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <time.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using velmora::InboxConversationEntity;
using velmora::InboxMessageEntity;
using velmora::inbox::ThreadContext;
using velmora::testbackend::InboxRoutes;

constexpr int kWidth = 760;
constexpr int kHeight = 720;

// The long chat as the screen holds it once loaded: its messages, and each picture as the screen keeps
// it once fetched (decoded at the square it is shown in), or failed when the server no longer has it.
struct LongChat {
    LongChat() {
        velmora::testbackend::TestBackend backend;
        InboxRoutes routes(backend);
        routes.addLongThread();
        thread.beginLoad();
        thread.finishLoad(velmora::JsonConvert::fromJsonAsT<QList<InboxMessageEntity>>(
            routes.thread(InboxRoutes::kLongThreadId, false)));
        context.conversation = std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(InboxRoutes::kLongThreadId, false)));
        QList<QImage> shown;
        for (const QColor& color : {QColor(0xD8A47F), QColor(0x7FA8D8), QColor(0x9FD87F), QColor(0xD87FB9)}) {
            QImage picture(240, 240, QImage::Format_RGB32);
            QPainter p(&picture);
            p.fillRect(picture.rect(), color);
            p.fillRect(QRect(40, 40, 160, 160), color.darker(130));
            shown.append(picture);
        }
        for (const InboxMessageEntity& m : thread.messages()) {
            const qint64 id = m.id.value_or(0);
            if (m.messageType != 1 && m.messageType != 7) continue;
            const bool kept = routes.media.contains(id);
            context.pictures.insert(id, {.state = kept ? ThreadContext::Picture::State::Ready
                                                       : ThreadContext::Picture::State::Failed});
            if (kept) pictures.insert(id, shown[int(id % shown.size())]);
        }
        context.pictureWanted = [this](qint64 id) { return pictures.value(id); };
    }

    velmora::inbox::ConversationThread thread;
    ThreadContext context;
    QHash<qint64, QImage> pictures;
};

LongChat& longChat() {
    static LongChat chat;
    return chat;
}

// This thread's processor time: on a busy machine a frame's wall time also holds the time the thread
// waited for a core, which is not the view's cost.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void scrollEndToEnd(benchmark::State& state, bool plain) {
    LongChat& chat = longChat();
    // As the screen opens a conversation: the view is up, then the rows are made and shown at the end.
    velmora::inbox::ThreadModel model(chat.thread, chat.context);
    std::unique_ptr<QListView> view;
    if (plain) {
        view = std::make_unique<QListView>();
        view->setModel(&model);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setResizeMode(QListView::Adjust);
        view->setWordWrap(true);
    } else {
        view = std::make_unique<velmora::inbox::ThreadView>(model);
    }
    view->resize(kWidth, kHeight);
    view->show();
    QCoreApplication::processEvents();

    QElapsedTimer opening;
    opening.start();
    model.refresh();
    if (plain)
        view->scrollToBottom();
    else
        static_cast<velmora::inbox::ThreadView&>(*view).scrollToEnd(false);
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    const double openMs = double(opening.nsecsElapsed()) / 1e6;
    if (!plain)
        state.counters["layout_passes"] = static_cast<velmora::inbox::ThreadView&>(*view).layoutPasses();
    // What the screen does when a message's tick or reaction changes: the rows are read again, unchanged.
    QElapsedTimer reading;
    reading.start();
    model.refresh();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    state.counters["unchanged_refresh_ms"] = double(reading.nsecsElapsed()) / 1e6;

    std::vector<double> frames;
    double slowestCpu = 0;
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state) {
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
    }
    state.counters["open_ms"] = openMs;
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames.empty() ? 0.0
                              : frames[std::min(frames.size() - 1, size_t(share * double(frames.size())))];
    };
    state.counters["rows"] = double(model.rowCount());
    state.counters["frames"] = double(frames.size());
    state.counters["mean_frame_ms"] =
        frames.empty() ? 0 : std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    state.counters["p99_frame_ms"] = at(0.99);
    state.counters["slowest_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["slowest_frame_cpu_ms"] = slowestCpu;
}

void BM_ThreadScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, false);
}
void BM_PlainListScrollEndToEnd(benchmark::State& state) {
    scrollEndToEnd(state, true);
}

} // namespace

BENCHMARK(BM_PlainListScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadScrollEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    velmora::readLocalZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::installInterfaceFont();
    velmora::models::installRecords();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
