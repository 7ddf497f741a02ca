#include "features/channels/channels_screens.h"

#include "features/channels/whatsapp_api_keys_view.h"
#include "features/channels/whatsapp_optout_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::channels {

void registerChannelScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappApiKeysView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappApiKeysView; });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappOptOutView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappOptOutView; });
}

} // namespace velmora::channels
