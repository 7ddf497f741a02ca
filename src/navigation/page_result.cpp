#include "navigation/page_result.h"

#include "navigation/router.h"

#include <QCoroSignal>
#include <QPointer>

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
    // The wait is told through the event queue; this object goes only after that.
    emit arrived();
    deleteLater();
}

QCoro::Task<QVariant> closeResultOf(RoutePage* page) {
    if (!page) co_return QVariant();
    QPointer<PageResult> relay = new PageResult(page);
    PageResult* waited = relay.data();
    co_await qCoro(waited, &PageResult::arrived);
    co_return relay ? relay->result() : QVariant();
}

} // namespace velmora

#include "moc_page_result.cpp"
