#include "core/clock.h"

#include <QEventLoop>

#include <gtest/gtest.h>

using velmora::Clock;
using velmora::ScopedClockHold;
using velmora::ScopedClockScale;

TEST(Clock, ScaledWaitsLastTheirShareOfRealTimeAndProgramTimeKeepsPace) {
    ScopedClockScale fast(0.01);
    EXPECT_EQ(Clock::realInterval(30000), 300);
    EXPECT_EQ(Clock::realInterval(-5), 0);

    const qint64 before = Clock::nowMs();
    QEventLoop loop;
    qint64 firedAt = 0;
    Clock::singleShot(5000, &loop, [&] {
        firedAt = Clock::nowMs();
        loop.quit();
    });
    loop.exec();
    // The wait took about 50 ms of real time, which reads as about 5 s of program time.
    EXPECT_GE(firedAt - before, 4500);
    EXPECT_LT(firedAt - before, 60000);
}

TEST(Clock, ChangingTheScaleNeverTurnsTimeBack) {
    const qint64 start = Clock::nowMs();
    {
        ScopedClockScale slow(1000);
        EXPECT_GE(Clock::nowMs(), start);
    }
    EXPECT_GE(Clock::nowMs(), start);
}

TEST(Clock, HeldTimeMovesOnlyByItsStepsAndRunsOnFromThereWhenLetGo) {
    ScopedClockScale fast(0.01); // a real millisecond reads as 100 program ones
    qint64 held = 0;
    {
        ScopedClockHold hold;
        held = Clock::nowMs();
        QEventLoop loop;
        Clock::singleShot(2000, &loop, [&] { loop.quit(); }); // timers still run on real time
        loop.exec();
        EXPECT_EQ(Clock::nowMs(), held);
        hold.advance(33);
        EXPECT_EQ(Clock::nowMs(), held + 33);
    }
    const qint64 after = Clock::nowMs();
    EXPECT_GE(after, held + 33);
    EXPECT_LT(after, held + 33 + 60000);
}
