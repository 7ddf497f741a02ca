#pragma once

// The frames of the looping animations (colours that slide or sweep across a widget without end) and the
// moves of the attention bounces. A widget asks for a frame every so many program milliseconds for as
// long as it is shown: a hidden widget, one in a hidden layout and every widget of a minimised window asks
// for none. One timer wakes for them all, and each wake-up is one repaint pass of the window: a looping
// piece takes its frame on the first wake-up within a quarter of a frame of its time, so that it rides
// on a bounce's move or another piece's frame where one comes near, and a bounce moves at the time its
// curve changes, or on a wake-up just before it. The moving pieces of a window thus repaint together rather
// than in a pass each. Nothing moves while animations are instant (tests).

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace velmora {

class LoopingFrames final : public QObject {
public:
    // `frame` repaints what moved; the widget owns the frames.
    LoopingFrames(QWidget* widget, int frameMs, std::function<void()> frame);
    ~LoopingFrames() override;
    LoopingFrames(const LoopingFrames&) = delete;
    LoopingFrames& operator=(const LoopingFrames&) = delete;

    [[nodiscard]] bool running() const { return m_running; }
    // The frame a loop of `periodMs` stands at now, from 0 to periodMs / frameMs - 1: a loop shows the
    // same few pictures again and again, and a widget draws each of them once.
    [[nodiscard]] int frameOf(int periodMs) const;
    [[nodiscard]] int frameMs() const { return m_frameMs; }

    // Whether a follower whose next frame is due at `dueMs` takes a frame on a wake-up at `nowMs`: on the
    // first one at most a quarter of a frame before its time or any later; when it does, `dueMs` moves on
    // by `frameMs`, so that the follower keeps its own rate on average.
    [[nodiscard]] static bool takeFrame(qint64 nowMs, qint64& dueMs, int frameMs);
    // The shortest frame interval of the pieces shown now; 0 while no widget follows the frames.
    [[nodiscard]] static int tickMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameTimer;
    void join();
    void leave();

    QWidget* m_widget;
    int m_frameMs;
    std::function<void()> m_frame;
    qint64 m_dueMs = 0;
    bool m_running = false;
};

// A repeating attention bounce in whole pixels: a lift from 0 up to `height` and back down in a
// bounce-out curve, one cycle every `periodMs`, over and over. A lift of whole pixels changes about a
// dozen times a cycle, so the bounce wakes for those changes alone rather than for every frame of an
// animation, on the looping pieces' timer, and only while its widget is shown and the bounce is on.
// Nothing moves while animations are instant (tests).
class AttentionBounce final : public QObject {
public:
    // `lift` moves the widget's content up by the pixels given (0 at rest).
    AttentionBounce(QWidget* widget, int height, int periodMs, std::function<void(int)> lift);
    AttentionBounce(const AttentionBounce&) = delete;
    AttentionBounce& operator=(const AttentionBounce&) = delete;

    // On, the bounce runs from the start of a cycle whenever the widget is shown; off, it rests at 0.
    void setOn(bool on);
    ~AttentionBounce() override;
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] int lift() const { return m_lift; }
    // The lift a cycle shows `ms` after its start (0 <= ms < periodMs): up to the top in the first half
    // of the eased cycle, back down with the curve's bounces in the second.
    [[nodiscard]] static int liftAt(int ms, int height, int periodMs);
    // The first time at or after `ms` (program time) at which the lift changes; the next change is due then.
    [[nodiscard]] qint64 changeAtOrAfter(qint64 ms) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameTimer;
    void start();
    void stop();
    // The move due at `dueMs`, made at `nowMs` (a little before it, or late): the lift of the later of the
    // two, and the next change after it.
    void step(qint64 nowMs);
    void setLift(int lift);

    QWidget* m_widget;
    int m_height;
    int m_periodMs;
    std::function<void(int)> m_onLift;
    QList<int> m_changes; // the times within a cycle at which the lift changes
    qint64 m_cycleStartMs = 0;
    qint64 m_dueMs = 0; // the next change
    int m_lift = 0;
    bool m_on = true;
    bool m_running = false;
};

} // namespace velmora
