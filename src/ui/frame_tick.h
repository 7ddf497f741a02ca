#pragma once

// The frames of the looping animations (colours that slide or sweep across a widget without end). A
// widget asks for a frame every so many program milliseconds for as long as it is shown: a hidden
// widget, one in a hidden layout and every widget of a minimised window asks for none. One timer serves
// them all, at the shortest interval asked, and gives each widget its frame on the first tick due for
// it, so the moving pieces of a window repaint together in one pass rather than in a pass each. Nothing
// moves while animations are instant (tests).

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

    // Whether a follower whose next frame is due at `dueMs` takes a frame on a tick at `nowMs`, the
    // ticks coming every `tickMs`; when it does, `dueMs` moves on by `frameMs`. A frame is taken on the
    // tick nearest its time, so that a follower slower than the tick keeps its own rate on average.
    [[nodiscard]] static bool takeFrame(qint64 nowMs, qint64& dueMs, int frameMs, int tickMs);
    // The interval the shared timer runs at now; 0 while no widget follows it.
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

} // namespace velmora
