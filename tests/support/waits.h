#pragma once

// Waits that do not race the machine's speed: a test waits for a condition (waitUntilHolds, a fixture's
// waitFor, QTest::qWaitFor) up to kWaitBoundMs, and never sleeps a fixed time.
//
// waitUntilHolds() looks at its condition again as soon as events arrive (a reply of the in-process backend,
// a timer, a posted call), where QTest::qWaitFor sleeps 10 ms between its looks: a screen test's
// requests each take several rounds of the event loop, and those sleeps were most of a suite's time.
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

#include <functional>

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

// The condition holds, looked at after every round of events, or the bound of `ms` passed (false).
bool waitUntilHolds(const std::function<bool()>& done, int ms = kWaitBoundMs);

inline void passProgramTime(int ms) {
    QObject context;
    bool passed = false;
    Clock::singleShot(ms, &context, [&passed] { passed = true; });
    (void)waitUntilHolds([&passed] { return passed; }, Clock::realInterval(ms) + kWaitBoundMs);
}

inline void settleEvents() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace velmora::test
