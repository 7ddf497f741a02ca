#include "ui/frame_tick.h"

#include "core/clock.h"
#include "ui/animations.h"

#include <QCoreApplication>
#include <QEasingCurve>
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

AttentionBounce::AttentionBounce(QWidget* widget, int height, int periodMs, std::function<void(int)> lift)
    : QObject(widget)
    , m_widget(widget)
    , m_height(height)
    , m_periodMs(std::max(1, periodMs))
    , m_onLift(std::move(lift))
    , m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
    for (int ms = 1, last = liftAt(0, m_height, m_periodMs); ms < m_periodMs; ++ms) {
        const int lift = liftAt(ms, m_height, m_periodMs);
        if (lift != last) m_changes.append(ms);
        last = lift;
    }
    widget->installEventFilter(this);
    if (widget->isVisible()) start();
}

int AttentionBounce::liftAt(int ms, int height, int periodMs) {
    // As an animation through 0, 1 and 0 at its start, middle and end, eased as a whole.
    static const QEasingCurve curve(QEasingCurve::OutBounce);
    const qreal eased = curve.valueForProgress(std::clamp(qreal(ms) / periodMs, 0.0, 1.0));
    const qreal value = eased < 0.5 ? 2 * eased : 2 * (1 - eased);
    return int(value * height);
}

void AttentionBounce::setOn(bool on) {
    if (m_on == on) return;
    m_on = on;
    if (on && m_widget->isVisible())
        start();
    else
        stop();
}

bool AttentionBounce::running() const {
    return m_timer->isActive();
}

bool AttentionBounce::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::Show) start();
    if (watched == m_widget && event->type() == QEvent::Hide) stop();
    return false;
}

void AttentionBounce::start() {
    if (!m_on || m_timer->isActive() || Animations::instant() || m_changes.isEmpty()) return;
    m_cycleStartMs = Clock::nowMs();
    setLift(0);
    Clock::start(*m_timer, m_changes.first());
}

void AttentionBounce::stop() {
    m_timer->stop();
    setLift(0);
}

void AttentionBounce::step() {
    const int at = int((Clock::nowMs() - m_cycleStartMs) % m_periodMs);
    setLift(liftAt(at, m_height, m_periodMs));
    // On to the next change, in this cycle or the next; a late timer skips what it missed.
    const auto next = std::upper_bound(m_changes.cbegin(), m_changes.cend(), at);
    Clock::start(*m_timer, next != m_changes.cend() ? *next - at : m_periodMs - at + m_changes.first());
}

void AttentionBounce::setLift(int lift) {
    if (lift == m_lift) return;
    m_lift = lift;
    if (m_onLift) m_onLift(lift);
}

} // namespace velmora
