#include "navigation/load_by_id.h"

#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "ui/custom_loading.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

LoadById::LoadById(QString parentRoute, Load fetch, Build build, QWidget* parent)
    : QWidget(parent)
    , m_parentRoute(std::move(parentRoute))
    , m_load(std::move(fetch))
    , m_build(std::move(build))
    , m_stack(new QStackedLayout(this)) {
    auto* centred = new QWidget(this);
    auto* column = new QVBoxLayout(centred);
    column->addWidget(new SpinningLines(centred), 0, Qt::AlignCenter);
    m_stack->addWidget(centred);
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> LoadById::load() {
    QPointer<LoadById> self(this);
    const Load call = m_load; // kept in this frame: the page may close while the answer is on its way
    const ByIdOutcome outcome = co_await call();
    if (!self) co_return;
    m_loading = false;
    if (outcome.failed || !outcome.record.isValid()) {
        // A failed request has shown its own error; only a record that is not there says so here.
        bounceToParentNotFound(m_parentRoute, !outcome.failed);
        co_return;
    }
    m_detail = m_build(outcome.record);
    if (!m_detail) co_return;
    m_stack->addWidget(m_detail);
    m_stack->setCurrentWidget(m_detail);
    // The page frame of the screen closes the page like any other.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* page = qobject_cast<RoutePage*>(w)) {
            page->adoptFrames();
            break;
        }
}

} // namespace velmora

#include "moc_load_by_id.cpp"
