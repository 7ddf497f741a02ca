#include "features/storefront/storefront_screens.h"

#include "features/storefront/custom_css_view.h"
#include "features/storefront/homepage/homepage_structure_view.h"
#include "features/storefront/page_theming_editors.h"
#include "features/storefront/site_look.h"
#include "features/storefront/social_media_view.h"
#include "features/storefront/theming_footer.h"
#include "features/storefront/theming_navbar.h"
#include "navigation/screen_catalog.h"

namespace velmora::storefront {

void registerStorefrontScreens() {
    for (const PageThemingSetup& setup : pageThemingSetups()) {
        const QString screen = setup.screen;
        ScreenCatalog::registerScreen(screen, [screen](const ScreenRequest&) -> QWidget* {
            return new PageThemingEditor(*pageThemingSetup(screen));
        });
    }
    ScreenCatalog::registerScreen(
        QStringLiteral("HomePageStructureView"),
        [](const ScreenRequest&) -> QWidget* { return new homepage::HomePageStructureView; });
    ScreenCatalog::registerScreen(QStringLiteral("ThemingFooter"),
                                  [](const ScreenRequest& request) -> QWidget* {
                                      return new ThemingFooter(int(request.initialTabIndex.value_or(0)));
                                  });
    ScreenCatalog::registerScreen(QStringLiteral("CustomCssView"),
                                  [](const ScreenRequest&) -> QWidget* { return new CustomCssView; });
    ScreenCatalog::registerScreen(QStringLiteral("SocialMediaView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SocialMediaView; });
    ScreenCatalog::registerScreen(QStringLiteral("ThemingNavbar"),
                                  [](const ScreenRequest& request) -> QWidget* {
                                      return new ThemingNavbar(int(request.initialTabIndex.value_or(0)));
                                  });
    installDesignBar();
}

} // namespace velmora::storefront
