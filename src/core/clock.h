#pragma once

// The one seam for delays, timers and clock readings. Code states its intervals in the program's own
// milliseconds (30,000 for a 30 s reconnect delay); a test scales the clock so that such a wait lasts a
// few milliseconds of real time, while the code under test still sees and states the values it must.

#include <QTimer>

#include <utility>

namespace velmora {

class Clock {
public:
    // Monotonic program time in milliseconds since an arbitrary start (real time divided by the scale).
    [[nodiscard]] static qint64 nowMs();

    // The real interval that a wait of `ms` program milliseconds lasts (never below 0).
    [[nodiscard]] static int realInterval(int ms);

    // Starts the timer for `ms` program milliseconds (single-shot or repeating as set on the timer).
    static void start(QTimer& timer, int ms);

    // Runs `fn` once after `ms` program milliseconds, unless `context` is destroyed first.
    template <class Fn> static void singleShot(int ms, const QObject* context, Fn&& fn) {
        QTimer::singleShot(realInterval(ms), Qt::PreciseTimer, context, std::forward<Fn>(fn));
    }

    // Real time per program time: 1 in production; 0.01 makes 30 s last 300 ms. Tests only.
    static void setScale(double scale);
    [[nodiscard]] static double scale();

    // Holds program time still (nowMs() moves only by advance()) or lets it run again. Tests only.
    static void setHeld(bool held);
    static void advance(qint64 ms);
};

// Scales the clock while it lives (tests).
class ScopedClockScale {
public:
    explicit ScopedClockScale(double scale)
        : m_previous(Clock::scale()) {
        Clock::setScale(scale);
    }
    ~ScopedClockScale() { Clock::setScale(m_previous); }
    ScopedClockScale(const ScopedClockScale&) = delete;
    ScopedClockScale& operator=(const ScopedClockScale&) = delete;

private:
    double m_previous;
};

// Holds program time still while it lives (tests): code that reads the clock sees it move only by the
// steps the test gives, one frame at a time, however late a loaded machine runs the timers (which still
// fire on scaled real time).
class ScopedClockHold {
public:
    ScopedClockHold() { Clock::setHeld(true); }
    ~ScopedClockHold() { Clock::setHeld(false); }
    ScopedClockHold(const ScopedClockHold&) = delete;
    ScopedClockHold& operator=(const ScopedClockHold&) = delete;

    void advance(qint64 ms) { Clock::advance(ms); }
};

} // namespace velmora
