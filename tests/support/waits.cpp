#include "support/waits.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace velmora::test {

bool waitUntilHolds(const std::function<bool()>& done, int ms) {
    // As QTest::qWaitFor: no round of events when the condition already holds, since a round might
    // change it.
    if (done()) return true;
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    // A round ends at the latest with this tick, for a condition that changes without an event of this
    // thread, and for the bound.
    QTimer tick;
    tick.start(10);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done()) return true;
    } while (!deadline.hasExpired());
    return done();
}

} // namespace velmora::test
