#include "features/welcome/welcome_screens.h"

#include "features/welcome/dash_welcome_screen.h"
#include "navigation/screen_catalog.h"

namespace velmora::welcome {

void registerWelcomeScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("DashWelcomeScreen"),
                                  [](const ScreenRequest&) -> QWidget* { return new DashWelcomeScreen; });
}

} // namespace velmora::welcome
