#include "ui/frame_tick.h"

#include "core/clock.h"
#include "ui/animations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace velmora {

class FrameTimer {
public:
    static FrameTimer& instance() {
        static FrameTimer* timer = new FrameTimer;
        return *timer;
    }

    void add(LoopingFrames* follower) {
        m_followers.append(follower);
        retime();
    }

    void remove(LoopingFrames* follower) {
        m_followers.removeOne(follower);
        retime();
    }

    [[nodiscard]] int interval() const { return m_timer->isActive() ? m_intervalMs : 0; }

private:
    FrameTimer()
        : m_timer(new QTimer(qApp)) {
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
    }

    void retime() {
        if (m_followers.isEmpty()) {
            m_timer->stop();
            return;
        }
        int shortest = m_followers.first()->m_frameMs;
        for (const LoopingFrames* follower : std::as_const(m_followers))
            shortest = std::min(shortest, follower->m_frameMs);
        if (m_timer->isActive() && shortest == m_intervalMs) return;
        m_intervalMs = shortest;
        Clock::start(*m_timer, shortest);
    }

    void tick() {
        const qint64 now = Clock::nowMs();
        // A frame may hide a widget, and so take a follower out of the list.
        const QList<LoopingFrames*> followers = m_followers;
        for (LoopingFrames* follower : followers)
            if (m_followers.contains(follower) &&
                LoopingFrames::takeFrame(now, follower->m_dueMs, follower->m_frameMs, m_intervalMs))
                follower->m_frame();
    }

    QTimer* m_timer;
    int m_intervalMs = 0;
    QList<LoopingFrames*> m_followers;
};

LoopingFrames::LoopingFrames(QWidget* widget, int frameMs, std::function<void()> frame)
    : QObject(widget)
    , m_widget(widget)
    , m_frameMs(std::max(1, frameMs))
    , m_frame(std::move(frame)) {
    widget->installEventFilter(this);
    if (widget->isVisible()) join();
}

LoopingFrames::~LoopingFrames() {
    leave();
}

bool LoopingFrames::takeFrame(qint64 nowMs, qint64& dueMs, int frameMs, int tickMs) {
    if (2 * (dueMs - nowMs) > tickMs) return false;
    dueMs += frameMs;
    // After a stall the frames go on from the next step of their grid, without catching up.
    if (dueMs <= nowMs) dueMs = (nowMs / frameMs + 1) * frameMs;
    return true;
}

int LoopingFrames::tickMs() {
    return FrameTimer::instance().interval();
}

int LoopingFrames::frameOf(int periodMs) const {
    if (Animations::instant()) return 0;
    const int frames = std::max(1, periodMs / m_frameMs);
    // The frames fall within half a tick of the steps of the grid, which is shorter than half a step.
    return int(((Clock::nowMs() + m_frameMs / 2) / m_frameMs) % frames);
}

bool LoopingFrames::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window's widgets are sent a hide and, once it is restored, a show.
    if (watched == m_widget && event->type() == QEvent::Show) join();
    if (watched == m_widget && event->type() == QEvent::Hide) leave();
    return false;
}

void LoopingFrames::join() {
    if (m_running || Animations::instant()) return;
    m_running = true;
    // Every follower's frames stand on the same grid of its interval, whenever it joins.
    m_dueMs = (Clock::nowMs() / m_frameMs + 1) * m_frameMs;
    FrameTimer::instance().add(this);
}

void LoopingFrames::leave() {
    if (!m_running) return;
    m_running = false;
    FrameTimer::instance().remove(this);
}

} // namespace velmora
