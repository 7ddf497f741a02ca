#include "features/admin/admin_screens.h"

#include "features/admin/account_settings_view.h"
#include "features/admin/domain/domain_view.h"
#include "features/admin/seo/seo_view.h"
#include "features/admin/settings_view.h"
#include "features/admin/store_view.h"
#include "features/admin/team/admins_view.h"
#include "features/admin/team/role_editor_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::admin {

void registerAdminScreens() {
    // From its route without a back arrow, or pushed by the delivery price policy page with one.
    ScreenCatalog::registerScreen(QStringLiteral("StoreView"), [](const ScreenRequest& request) -> QWidget* {
        const QVariant back = request.values.value(QStringLiteral("showBackButton"));
        return new StoreView(back.metaType() == QMetaType::fromType<bool>() && back.toBool());
    });
    ScreenCatalog::registerScreen(QStringLiteral("AdminsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new AdminsView; });
    // The route hands over only a RoleEntity as the role and only a boolean as the read-only flag.
    ScreenCatalog::registerScreen(
        QStringLiteral("RoleEditorView"), [](const ScreenRequest& request) -> QWidget* {
            const QVariant role = request.values.value(QStringLiteral("role"));
            const QVariant readOnly = request.values.value(QStringLiteral("readOnly"));
            return new RoleEditorView(role.metaType() == QMetaType::fromType<RoleEntity>()
                                          ? std::optional<RoleEntity>(role.value<RoleEntity>())
                                          : std::nullopt,
                                      readOnly.metaType() == QMetaType::fromType<bool>() &&
                                          readOnly.toBool());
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
