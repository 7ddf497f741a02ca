#include "features/entry/entry_screens.h"

#include "features/entry/login_screen.h"
#include "features/entry/splash_screen.h"
#include "navigation/screen_catalog.h"

namespace velmora::entry {

void registerEntryScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("SplashScreen"),
                                  [](const ScreenRequest&) -> QWidget* { return new SplashScreen; });
    ScreenCatalog::registerScreen(QStringLiteral("LoginScreen"),
                                  [](const ScreenRequest& request) -> QWidget* {
                                      std::optional<QString> token;
                                      if (request.values.contains(QStringLiteral("token")))
                                          token = request.values.value(QStringLiteral("token")).toString();
                                      return new LoginScreen(token);
                                  });
}

} // namespace velmora::entry
