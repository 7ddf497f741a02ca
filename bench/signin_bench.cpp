// The sign-in screen left untouched in a 1400 × 900 window offscreen, as a new merchant leaves it: the
// process's processor time per second while its backdrop moves. `core_percent` covers the 10 s from the
// moment the screen opens (its entrance and the particles' fade-in included), `steady_core_percent` the
// last 5 s of them, when only the particles move. The minimised run opens the window minimised: the
// screen then draws nothing and its particles stand still.
#include "features/entry/login_screen.h"
#include "l10n/s.h"
#include "ui/fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <time.h>

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void untouchedSignInScreen(benchmark::State& state, bool minimised) {
    constexpr int kSeconds = 10;
    constexpr int kSteadySeconds = 5;
    for (auto _ : state) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new velmora::entry::LoginScreen);
        window.resize(1400, 900);
        QElapsedTimer wall;
        wall.start();
        const double cpuAtStart = processCpuSeconds();
        if (minimised)
            window.showMinimized();
        else
            window.show();
        runEventsFor((kSeconds - kSteadySeconds) * 1000);
        const double cpuAtSteady = processCpuSeconds();
        const qint64 steadyStartNs = wall.nsecsElapsed();
        runEventsFor(kSteadySeconds * 1000);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        const double steadySeconds = double(wall.nsecsElapsed() - steadyStartNs) / 1e9;
        const double cpuAtEnd = processCpuSeconds();
        state.SetIterationTime(seconds);
        state.counters["core_percent"] = 100 * (cpuAtEnd - cpuAtStart) / seconds;
        state.counters["steady_core_percent"] = 100 * (cpuAtEnd - cpuAtSteady) / steadySeconds;
    }
}

void BM_SignInScreenShown(benchmark::State& state) {
    untouchedSignInScreen(state, false);
}
void BM_SignInScreenMinimised(benchmark::State& state) {
    untouchedSignInScreen(state, true);
}

} // namespace

BENCHMARK(BM_SignInScreenShown)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SignInScreenMinimised)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velmora::installInterfaceFont();
    (void)velmora::S::load("en");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
