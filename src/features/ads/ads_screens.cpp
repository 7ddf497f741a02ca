#include "features/ads/ads_screens.h"

#include "features/ads/ad_creator_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::ads {

void registerAdsScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("AdCreatorView"), [](const ScreenRequest& r) -> QWidget* {
        const QVariant draft = r.values.value(QStringLiteral("draftId"));
        return new AdCreatorView(draft.isValid() ? std::optional<qint64>(draft.toLongLong()) : std::nullopt);
    });
}

} // namespace velmora::ads
