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
#include <limits>
#include <optional>

namespace velmora {

namespace {

// How much earlier than its time a bounce moves when a wake-up comes for a looping piece's frame: less
// than a frame of a 60 Hz display.
constexpr int kEarlyMoveMs = 16;

// How far from its time a looping piece's frame may come to ride on another wake-up: a quarter of a
// frame, so that its motion stays even and the picture it shows (LoopingFrames::frameOf, which rounds to
// the nearest step) is the one of its time.
int frameSlackMs(int frameMs) {
    return frameMs / 4;
}

} // namespace

class FrameTimer {
public:
    static FrameTimer& instance() {
        static FrameTimer* timer = new FrameTimer;
        return *timer;
    }

    void add(LoopingFrames* follower) {
        m_followers.append(follower);
        schedule();
    }
    void remove(LoopingFrames* follower) {
        m_followers.removeOne(follower);
        schedule();
    }
    void add(AttentionBounce* bounce) {
        m_bounces.append(bounce);
        schedule();
    }
    void remove(AttentionBounce* bounce) {
        m_bounces.removeOne(bounce);
        schedule();
    }

    [[nodiscard]] int shortestFrameMs() const {
        int shortest = 0;
        for (const LoopingFrames* follower : m_followers)
            shortest = shortest == 0 ? follower->m_frameMs : std::min(shortest, follower->m_frameMs);
        return shortest;
    }

private:
    FrameTimer()
        : m_timer(new QTimer(qApp)) {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { wake(); });
    }

    // The next wake-up: each bounce's next change, and each looping piece's time unless a bounce changes
    // within its slack, where the piece takes its frame instead; a bounce whose change comes just after a
    // piece's wake-up moves on that one.
    void schedule() {
        if (m_followers.isEmpty() && m_bounces.isEmpty()) {
            m_timer->stop();
            return;
        }
        const qint64 now = Clock::nowMs();
        QList<qint64> frames;
        for (const LoopingFrames* follower : std::as_const(m_followers)) {
            const int slack = frameSlackMs(follower->m_frameMs);
            const qint64 earliest = std::max(now, follower->m_dueMs - slack);
            std::optional<qint64> ride;
            for (const AttentionBounce* bounce : std::as_const(m_bounces)) {
                const qint64 change = bounce->changeAtOrAfter(earliest);
                if (change <= follower->m_dueMs + slack) ride = std::min(ride.value_or(change), change);
            }
            frames.append(ride.value_or(std::max(now, follower->m_dueMs)));
        }
        qint64 next = frames.isEmpty() ? std::numeric_limits<qint64>::max()
                                       : *std::min_element(frames.cbegin(), frames.cend());
        for (const AttentionBounce* bounce : std::as_const(m_bounces)) {
            const bool carried = std::any_of(frames.cbegin(), frames.cend(), [bounce](qint64 at) {
                return at <= bounce->m_dueMs && at >= bounce->m_dueMs - kEarlyMoveMs;
            });
            if (!carried) next = std::min(next, bounce->m_dueMs);
        }
        Clock::start(*m_timer, int(std::clamp<qint64>(next - now, 0, std::numeric_limits<int>::max())));
    }

    void wake() {
        const qint64 now = Clock::nowMs();
        // A move or a frame may hide a widget, and so take a follower out of its list.
        const QList<AttentionBounce*> bounces = m_bounces;
        for (AttentionBounce* bounce : bounces)
            if (m_bounces.contains(bounce) && now >= bounce->m_dueMs - kEarlyMoveMs) bounce->step(now);
        const QList<LoopingFrames*> followers = m_followers;
        for (LoopingFrames* follower : followers)
            if (m_followers.contains(follower) &&
                LoopingFrames::takeFrame(now, follower->m_dueMs, follower->m_frameMs))
                follower->m_frame();
        schedule();
    }

    QTimer* m_timer;
    QList<LoopingFrames*> m_followers;
    QList<AttentionBounce*> m_bounces;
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

bool LoopingFrames::takeFrame(qint64 nowMs, qint64& dueMs, int frameMs) {
    if (nowMs < dueMs - frameSlackMs(frameMs)) return false;
    dueMs += frameMs;
    // After a stall the frames go on from the next step of their grid, without catching up.
    if (dueMs <= nowMs) dueMs = (nowMs / frameMs + 1) * frameMs;
    return true;
}

int LoopingFrames::tickMs() {
    return FrameTimer::instance().shortestFrameMs();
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
    , m_onLift(std::move(lift)) {
    for (int ms = 1, last = liftAt(0, m_height, m_periodMs); ms < m_periodMs; ++ms) {
        const int lift = liftAt(ms, m_height, m_periodMs);
        if (lift != last) m_changes.append(ms);
        last = lift;
    }
    widget->installEventFilter(this);
    if (widget->isVisible()) start();
}

AttentionBounce::~AttentionBounce() {
    if (m_running) FrameTimer::instance().remove(this);
}

int AttentionBounce::liftAt(int ms, int height, int periodMs) {
    // As an animation through 0, 1 and 0 at its start, middle and end, eased as a whole.
    static const QEasingCurve curve(QEasingCurve::OutBounce);
    const qreal eased = curve.valueForProgress(std::clamp(qreal(ms) / periodMs, 0.0, 1.0));
    const qreal value = eased < 0.5 ? 2 * eased : 2 * (1 - eased);
    return int(value * height);
}

qint64 AttentionBounce::changeAtOrAfter(qint64 ms) const {
    const qint64 since = std::max<qint64>(0, ms - m_cycleStartMs);
    const qint64 cycle = m_cycleStartMs + since / m_periodMs * m_periodMs;
    const auto next = std::lower_bound(m_changes.cbegin(), m_changes.cend(), int(since % m_periodMs));
    return next != m_changes.cend() ? cycle + *next : cycle + m_periodMs + m_changes.first();
}

void AttentionBounce::setOn(bool on) {
    if (m_on == on) return;
    m_on = on;
    if (on && m_widget->isVisible())
        start();
    else
        stop();
}

bool AttentionBounce::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::Show) start();
    if (watched == m_widget && event->type() == QEvent::Hide) stop();
    return false;
}

void AttentionBounce::start() {
    if (!m_on || m_running || Animations::instant() || m_changes.isEmpty()) return;
    m_running = true;
    m_cycleStartMs = Clock::nowMs();
    m_dueMs = m_cycleStartMs + m_changes.first();
    setLift(0);
    FrameTimer::instance().add(this);
}

void AttentionBounce::stop() {
    if (m_running) {
        m_running = false;
        FrameTimer::instance().remove(this);
    }
    setLift(0);
}

void AttentionBounce::step(qint64 nowMs) {
    // A move a little early shows the change due; a late one skips what it missed.
    const qint64 at = std::max(nowMs, m_dueMs);
    setLift(liftAt(int((at - m_cycleStartMs) % m_periodMs), m_height, m_periodMs));
    m_dueMs = changeAtOrAfter(at + 1);
}

void AttentionBounce::setLift(int lift) {
    if (lift == m_lift) return;
    m_lift = lift;
    if (m_onLift) m_onLift(lift);
}

} // namespace velmora
