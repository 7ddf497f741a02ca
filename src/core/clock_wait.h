#pragma once

// A coroutine's pause on the clock seam (core/clock.h): `co_await waitProgramMs(500)` resumes after 500 ms
// of program time, which a scaled test clock shortens. Written here, inline, for the layers that run
// coroutines (core itself links no coroutine library).

#include "core/clock.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTimer>

namespace velmora {

inline QCoro::Task<void> waitProgramMs(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    Clock::start(timer, ms);
    co_await timer;
}

} // namespace velmora
