#pragma once

// What the request layer takes from the layers above it, which it may not include: two texts of the
// message catalog, the display names of permission areas, and the end of the session. Start-up
// points these at the message catalog, the permissions helper and the session's sign-out; the defaults
// serve until then (and in tests).

#include <QString>

#include <functional>
#include <optional>

namespace velmora::net {

struct LayerHooks {
    // "ar" or "en": the catalog's current locale (the session facts' by default), sent as
    // "Accept-Language".
    std::function<QString()> localeName;
    // Texts of the keys LOGINVIEW_accessRemoved and PERMISSION_denied in the current language.
    std::function<QString()> accessRemovedText;
    std::function<QString()> permissionDeniedText;
    // The name of a permission area ("ecommerce.orders") in the interface language; the key itself when
    // the area is unknown.
    std::function<QString(const QString&)> areaDisplayName;
    // Deletes both tokens, clears the signed-in state and replaces every page by "/login".
    std::function<void()> exitToLoginScreen;
    // The signed-in merchant's id from the login token (the AI console scopes its calls with it);
    // nothing by default and when none is known.
    std::function<std::optional<qint64>()> currentMerchantId;
};

[[nodiscard]] LayerHooks& layerHooks();
// Back to the defaults (tests).
void resetLayerHooks();

} // namespace velmora::net
