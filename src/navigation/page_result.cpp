#include "navigation/page_result.h"

#include "navigation/router.h"

#include <QCoroSignal>

namespace velmora {

PageResult::PageResult(RoutePage* page) {
    connect(page, &RoutePage::closed, this, [this](const QVariant& result) {
        m_result = result;
        finish();
    });
    connect(page, &QObject::destroyed, this, [this] { finish(); });
}

void PageResult::finish() {
    if (m_done) return;
    m_done = true;
    emit arrived();
}

QCoro::Task<QVariant> closeResultOf(RoutePage* page) {
    if (!page) co_return QVariant();
    // The wait is told through the event queue, on the relay: the relay goes only once the wait has
    // heard, so that deleting what was put off (which a nested loop may do first) drops no answer.
    auto* relay = new PageResult(page);
    co_await qCoro(relay, &PageResult::arrived);
    const QVariant result = relay->result();
    relay->deleteLater();
    co_return result;
}

} // namespace velmora

#include "moc_page_result.cpp"
