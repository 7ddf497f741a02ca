#include "core/clock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

std::atomic<double> g_scale{1.0};

// Program time is accumulated across scale changes, so that it never runs backwards when a test
// changes the scale.
struct TimeBase {
    QElapsedTimer real;
    qint64 realAtChange = 0;
    double programAtChange = 0;
    TimeBase() { real.start(); }
};

TimeBase& timeBase() {
    static TimeBase base;
    return base;
}

} // namespace

qint64 Clock::nowMs() {
    TimeBase& base = timeBase();
    const qint64 real = base.real.elapsed();
    return qint64(base.programAtChange + double(real - base.realAtChange) / g_scale.load());
}

int Clock::realInterval(int ms) {
    if (ms <= 0) return 0;
    const double scaled = std::round(double(ms) * g_scale.load());
    return int(std::clamp(scaled, 0.0, double(std::numeric_limits<int>::max())));
}

void Clock::start(QTimer& timer, int ms) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(realInterval(ms));
}

void Clock::setScale(double scale) {
    if (!(scale > 0)) return;
    TimeBase& base = timeBase();
    const qint64 real = base.real.elapsed();
    base.programAtChange += double(real - base.realAtChange) / g_scale.load();
    base.realAtChange = real;
    g_scale.store(scale);
}

double Clock::scale() {
    return g_scale.load();
}

} // namespace velmora
