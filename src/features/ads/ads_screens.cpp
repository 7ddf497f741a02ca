#include "features/ads/ads_screens.h"

#include "features/ads/ad_creator_view.h"
#include "features/ads/page_connect_view.h"
#include "features/ads/whatsapp_ads_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::ads {

void registerAdsScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("AdCreatorView"), [](const ScreenRequest& r) -> QWidget* {
        const QVariant draft = r.values.value(QStringLiteral("draftId"));
        return new AdCreatorView(draft.isValid() ? std::optional<qint64>(draft.toLongLong()) : std::nullopt);
    });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappAdsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappAdsView; });
    // The channels page shows the Page connections as its second tab with {"embedded": true}.
    ScreenCatalog::registerScreen(QStringLiteral("PageConnectView"), [](const ScreenRequest& r) -> QWidget* {
        return new PageConnectView(r.values.value(QStringLiteral("embedded")).toBool());
    });
}

} // namespace velmora::ads
