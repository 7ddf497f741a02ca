#include "ui/frame_tick.h"

#include "core/clock.h"

#include "ui_fixture.h"

#include <QEasingCurve>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {
namespace {

class FrameTickTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Animations::setInstant(false);
    }
    void TearDown() override {
        Animations::setInstant(true);
        UiFixture::TearDown();
    }
};

TEST(FrameTick, EachFollowerKeepsItsOwnRateOnTheSharedTicks) {
    struct Case {
        int tickMs;
        int frameMs;
        int framesIn3600Ms;
    };
    for (const Case c : {Case{50, 50, 72}, Case{50, 120, 30}, Case{50, 150, 24}, Case{120, 120, 30}}) {
        qint64 due = c.frameMs;
        int frames = 0;
        // The ticks come a little late, as a loaded machine runs them.
        for (qint64 now = c.tickMs; now <= 3600; now += c.tickMs)
            frames += LoopingFrames::takeFrame(now + 3, due, c.frameMs) ? 1 : 0;
        EXPECT_EQ(frames, c.framesIn3600Ms) << c.tickMs << " " << c.frameMs;
    }
}

TEST(FrameTick, AfterAStallTheFramesGoOnAtTheirRateWithoutCatchingUp) {
    qint64 due = 120;
    EXPECT_TRUE(LoopingFrames::takeFrame(1030, due, 120));
    int frames = 0;
    for (qint64 now = 1080; now <= 1330; now += 50)
        frames += LoopingFrames::takeFrame(now, due, 120) ? 1 : 0;
    EXPECT_EQ(frames, 3);
}

TEST_F(FrameTickTest, FramesComeOnlyWhileTheWidgetIsShownAndTheWindowIsNotMinimised) {
    auto* holder = new QWidget(window.get());
    auto* fast = new QWidget(holder);
    auto* slow = new QWidget(holder);
    int slowFrames = 0;
    auto* fastLoop = new LoopingFrames(fast, 50, [] {});
    auto* slowLoop = new LoopingFrames(slow, 120, [&slowFrames] { ++slowFrames; });
    holder->show();
    EXPECT_TRUE(fastLoop->running());
    EXPECT_TRUE(slowLoop->running());
    EXPECT_EQ(LoopingFrames::tickMs(), 50);
    EXPECT_TRUE(test::waitUntilHolds([&] { return slowFrames >= 2; }));

    fast->hide();
    EXPECT_FALSE(fastLoop->running());
    EXPECT_EQ(LoopingFrames::tickMs(), 120);

    window->showMinimized();
    EXPECT_TRUE(test::waitUntilHolds([&] { return !slowLoop->running(); }));
    EXPECT_EQ(LoopingFrames::tickMs(), 0);
    window->showNormal();
    EXPECT_TRUE(test::waitUntilHolds([&] { return slowLoop->running(); }));
    EXPECT_FALSE(fastLoop->running());

    holder->hide();
    EXPECT_FALSE(slowLoop->running());
    EXPECT_EQ(LoopingFrames::tickMs(), 0);
}

TEST(AttentionBounce, LiftsAsAnAnimationThroughZeroOneAndZeroWithABounceOut) {
    // The same motion as a repeating animation of the lift, in whole pixels, changing a few times a cycle.
    QVariantAnimation reference;
    reference.setDuration(1500);
    reference.setStartValue(0.0);
    reference.setKeyValueAt(0.5, 1.0);
    reference.setEndValue(0.0);
    reference.setEasingCurve(QEasingCurve::OutBounce);
    int changes = 0;
    for (int ms = 0; ms < 1500; ++ms) {
        reference.setCurrentTime(ms);
        const int lift = AttentionBounce::liftAt(ms, 5, 1500);
        ASSERT_EQ(lift, int(reference.currentValue().toReal() * 5)) << ms;
        changes += ms > 0 && lift != AttentionBounce::liftAt(ms - 1, 5, 1500) ? 1 : 0;
    }
    EXPECT_EQ(AttentionBounce::liftAt(0, 5, 1500), 0);
    EXPECT_LE(changes, 16);
}

TEST_F(FrameTickTest, ABounceWakesAtEachChangeOfItsPathCycleAfterCycle) {
    ScopedClockHold hold;
    auto* hint = new QWidget(window.get());
    auto* bounce = new AttentionBounce(hint, 5, 1500, [](int) {});
    const qint64 start = Clock::nowMs();
    hint->show();
    ASSERT_TRUE(bounce->running());
    // The changes of two cycles, each found from the one before: every step of the path in whole pixels,
    // up to the top, down, the small bounce, rest, and again from the next cycle's start.
    QList<int> path{AttentionBounce::liftAt(0, 5, 1500)};
    qint64 at = start;
    for (int i = 0; i < 100; ++i) {
        at = bounce->changeAtOrAfter(at + 1);
        if (at >= start + 3000) break;
        const int lift = AttentionBounce::liftAt(int((at - start) % 1500), 5, 1500);
        ASSERT_NE(lift, path.last()) << at - start;
        ASSERT_EQ(std::abs(lift - path.last()), 1) << at - start;
        ASSERT_EQ(AttentionBounce::liftAt(int((at - 1 - start) % 1500), 5, 1500), path.last()) << at - start;
        path.append(lift);
    }
    const QList<int> cycle{1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 1, 0};
    EXPECT_EQ(path, QList<int>{0} + cycle + cycle);
}

TEST_F(FrameTickTest, ABounceRunsOnlyWhileItsWidgetIsShownAndItIsOn) {
    ScopedClockScale fast(0.05);
    auto* hint = new QWidget(window.get());
    int highest = 0;
    auto* bounce =
        new AttentionBounce(hint, 5, 1500, [&highest](int up) { highest = std::max(highest, up); });
    EXPECT_FALSE(bounce->running());
    hint->show();
    EXPECT_TRUE(bounce->running());
    EXPECT_TRUE(test::waitUntilHolds([&] { return highest >= 4; }));

    hint->hide();
    EXPECT_FALSE(bounce->running());
    EXPECT_EQ(bounce->lift(), 0);
    hint->show();
    EXPECT_TRUE(bounce->running());
    bounce->setOn(false);
    EXPECT_FALSE(bounce->running());
    EXPECT_EQ(bounce->lift(), 0);
    bounce->setOn(true);
    EXPECT_TRUE(bounce->running());

    hint->hide();
    Animations::setInstant(true);
    hint->show();
    EXPECT_FALSE(bounce->running());
}

} // namespace
} // namespace velmora
