#include "features/entry/entry_screens.h"

#include "features/entry/splash_screen.h"
#include "shell/screen_catalog.h"

namespace velmora::entry {

void registerEntryScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("SplashScreen"),
                                  [](const ScreenRequest&) -> QWidget* { return new SplashScreen; });
}

} // namespace velmora::entry
