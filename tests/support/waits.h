#pragma once

// Waits that do not race the machine's speed: a test waits for a condition (QTest::qWaitFor, a fixture's
// waitFor) up to kWaitBoundMs, and never sleeps a fixed time.
//
// passProgramTime() lets program time pass on the clock seam (core/clock.h) for a test that shows that
// nothing happens in that time (a pause not yet over, no further attempt): every timer of the code under
// test that is due earlier fires first, however late a loaded machine runs them. What such a timer sent
// has been answered once finishRequests() (net/net_fixture.h) returns.
//
// settleEvents() runs what is queued and what that queues in turn, a few rounds deep (zero-delay timers,
// posted layout requests, deferred deletions): what a window settles before its next frame.

#include "core/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>

namespace velmora::test {

// How long a test waits for a condition before it gives up: a bound for a hung test, which only a fault
// reaches, never a pace the machine must keep (a loaded machine runs the sanitizer build many times
// slower).
inline constexpr int kWaitBoundMs = 60000;

inline void passProgramTime(int ms) {
    QObject context;
    bool passed = false;
    Clock::singleShot(ms, &context, [&passed] { passed = true; });
    (void)QTest::qWaitFor([&passed] { return passed; }, Clock::realInterval(ms) + kWaitBoundMs);
}

inline void settleEvents() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace velmora::test
