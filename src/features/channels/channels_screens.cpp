#include "features/channels/channels_screens.h"

#include "features/channels/channels_view.h"
#include "features/channels/whatsapp_api_keys_view.h"
#include "features/channels/whatsapp_numbers_view.h"
#include "features/channels/whatsapp_optout_view.h"
#include "features/channels/whatsapp_profile_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::channels {

void registerChannelScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappApiKeysView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappApiKeysView; });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappOptOutView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappOptOutView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappNumbersView"), [](const ScreenRequest& request) -> QWidget* {
            return new WhatsappNumbersView(request.values.value(QStringLiteral("embedded")).toBool());
        });
    ScreenCatalog::registerScreen(QStringLiteral("ChannelsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new ChannelsView; });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappProfileView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappProfileView; });
}

} // namespace velmora::channels
