#pragma once

// Waiting in the hub tests: for a condition (real time) or for a stretch of program time.

#include "core/clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace velmora::test {

// Spins the event loop until the condition holds or `realMs` of real time passed.
inline bool waitUntil(const std::function<bool()>& condition, int realMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > realMs) return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Lets `programMs` of program time pass.
inline void idle(int programMs) {
    QEventLoop loop;
    Clock::singleShot(programMs, &loop, [&] { loop.quit(); });
    loop.exec();
}

} // namespace velmora::test
