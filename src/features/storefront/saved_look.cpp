#include "features/storefront/saved_look.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"

namespace velmora::storefront {

SavedLook::SavedLook(QObject* page, std::function<void()> shown)
    : m_page(page)
    , m_shown(std::move(shown)) {}

void SavedLook::load() {
    if (m_page) QCoro::connect(fetch(), m_page.data(), [] {});
}

bool SavedLook::reloadAfterSave(bool saved) {
    if (!saved && !missing()) return false;
    load();
    return true;
}

QCoro::Task<> SavedLook::fetch() {
    // The page owns this look: once the page has gone, nothing of either is touched.
    const QPointer<QObject> page = m_page;
    const int number = ++m_loads;
    const auto answer = co_await api::APICaller::instance().storefront().getMerchantTheme();
    if (!page || number != m_loads) co_return;
    m_answered = true;
    m_theme = api::StorefrontEndpoints::themeOf(answer);
    if (m_shown) m_shown();
}

} // namespace velmora::storefront
