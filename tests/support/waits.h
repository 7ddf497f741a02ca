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
// reaches, never a pace the machine must keep. The instrumented build runs many times slower: at three
// test processes a core beside a busy loop per core, a 16 MiB upload through the local backend took
// longer than a minute there.
#if defined(__SANITIZE_ADDRESS__) // GCC names the instrumented build with a macro, clang with a feature
#define VELMORA_TESTS_INSTRUMENTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TESTS_INSTRUMENTED 1
#endif
#endif
#if defined(VELMORA_TESTS_INSTRUMENTED)
inline constexpr int kWaitBoundMs = 180000;
#else
inline constexpr int kWaitBoundMs = 60000;
#endif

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
