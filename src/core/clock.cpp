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
// changes the scale; while it is held it stands at `programAtChange` plus the steps given since.
struct TimeBase {
    QElapsedTimer real;
    qint64 realAtChange = 0;
    double programAtChange = 0;
    bool held = false;
    TimeBase() { real.start(); }
};

TimeBase& timeBase() {
    static TimeBase base;
    return base;
}

} // namespace

qint64 Clock::nowMs() {
    TimeBase& base = timeBase();
    if (base.held) return qint64(base.programAtChange);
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
    if (!base.held) base.programAtChange += double(real - base.realAtChange) / g_scale.load();
    base.realAtChange = real;
    g_scale.store(scale);
}

void Clock::setHeld(bool held) {
    TimeBase& base = timeBase();
    if (held == base.held) return;
    const qint64 real = base.real.elapsed();
    if (held) base.programAtChange += double(real - base.realAtChange) / g_scale.load();
    base.realAtChange = real;
    base.held = held;
}

void Clock::advance(qint64 ms) {
    TimeBase& base = timeBase();
    if (base.held && ms > 0) base.programAtChange += double(ms);
}

double Clock::scale() {
    return g_scale.load();
}

} // namespace velmora
