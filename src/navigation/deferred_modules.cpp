#include "navigation/deferred_modules.h"

#include "navigation/router.h"
#include "session/session_readiness.h"
#include "ui/custom_loading.h"

#include <QVBoxLayout>

namespace velmora {

namespace deferred_modules {
bool g_ecommerceRoutesReady = false;
bool g_whatsappRoutesReady = false;

session::SessionReadiness& readiness() {
    return session::SessionReadiness::instance();
}
} // namespace deferred_modules

using namespace deferred_modules;

bool DeferredModules::ecommerceRoutesReady() {
    return g_ecommerceRoutesReady;
}

bool DeferredModules::whatsappRoutesReady() {
    return g_whatsappRoutesReady;
}

// A module stays loaded once loaded, also when a merchant without the service signs in after one with
// it: the store's pages are there only while the signed-in store has the e-commerce service.
bool DeferredModules::ecomReady() {
    return session::SessionReadiness::ecommerceServiceEnabled() && readiness().allActivatedModulesLoaded() &&
           readiness().ecommerceModuleReady() && g_ecommerceRoutesReady;
}

bool DeferredModules::waReady() {
    return readiness().allActivatedModulesLoaded() && readiness().whatsappModuleReady() &&
           g_whatsappRoutesReady;
}

// The screens are linked into the program and registered at start-up, so making a route set available
// is the switch itself; the waiting keeps the place for modules that come later.
QCoro::Task<> DeferredModules::loadEcommercePrefix() {
    readiness().ensureAllActivatedModulesLoaded();
    if (readiness().ecommerceModuleReady() && !g_ecommerceRoutesReady) g_ecommerceRoutesReady = true;
    co_return;
}

QCoro::Task<> DeferredModules::loadWhatsappPrefix() {
    readiness().ensureAllActivatedModulesLoaded();
    if (readiness().whatsappModuleReady() && !g_whatsappRoutesReady) g_whatsappRoutesReady = true;
    co_return;
}

QCoro::Task<> DeferredModules::warmRoutePrefixes() {
    co_await loadEcommercePrefix();
    co_await loadWhatsappPrefix();
}

void DeferredModules::resetForTests() {
    g_ecommerceRoutesReady = false;
    g_whatsappRoutesReady = false;
}

DeferredModulePage::DeferredModulePage(Builder builder, std::function<bool()> isReady,
                                       std::function<QCoro::Task<>()> load, QWidget* parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_isReady(std::move(isReady))
    , m_load(std::move(load))
    , m_ready(m_isReady()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_ready) {
        showScreen();
        return;
    }
    m_spinner = new SpinningLines(this);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    QCoro::connect(startLoading(), this, [] {});
}

QCoro::Task<> DeferredModulePage::startLoading() {
    QPointer<DeferredModulePage> self(this);
    co_await m_load();
    if (!self) co_return;
    m_ready = m_isReady();
    if (m_ready) showScreen();
}

void DeferredModulePage::showScreen() {
    if (m_spinner) {
        delete m_spinner;
        m_spinner = nullptr;
    }
    m_screen = m_builder();
    if (!m_screen) return;
    layout()->addWidget(m_screen);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* page = qobject_cast<RoutePage*>(w)) {
            page->adoptFrames();
            break;
        }
}

} // namespace velmora

#include "moc_deferred_modules.cpp"
