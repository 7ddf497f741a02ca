#include "features/admin/admin_screens.h"

#include "features/admin/account_settings_view.h"
#include "features/admin/domain/domain_view.h"
#include "features/admin/seo/seo_view.h"
#include "features/admin/settings_view.h"
#include "features/admin/store_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::admin {

void registerAdminScreens() {
    // From its route without a back arrow, or pushed by the delivery price policy page with one.
    ScreenCatalog::registerScreen(QStringLiteral("StoreView"), [](const ScreenRequest& request) -> QWidget* {
        const QVariant back = request.values.value(QStringLiteral("showBackButton"));
        return new StoreView(back.metaType() == QMetaType::fromType<bool>() && back.toBool());
    });
    ScreenCatalog::registerScreen(QStringLiteral("AccountSettingsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new AccountSettingsView; });
    ScreenCatalog::registerScreen(QStringLiteral("DomainView"),
                                  [](const ScreenRequest&) -> QWidget* { return new DomainView; });
    ScreenCatalog::registerScreen(QStringLiteral("SeoView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SeoView; });
    ScreenCatalog::registerScreen(QStringLiteral("SettingsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SettingsView; });
}

} // namespace velmora::admin
