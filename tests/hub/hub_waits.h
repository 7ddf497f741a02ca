#pragma once

// Waiting in the hub tests: for a condition (waitUntilHolds, support/waits.h) or for a stretch of program
// time.

#include "core/clock.h"
#include "support/waits.h"

#include <QEventLoop>

namespace velmora::test {

// Lets `programMs` of program time pass.
inline void idle(int programMs) {
    QEventLoop loop;
    Clock::singleShot(programMs, &loop, [&] { loop.quit(); });
    loop.exec();
}

} // namespace velmora::test
