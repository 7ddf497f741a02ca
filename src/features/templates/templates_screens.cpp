#include "features/templates/templates_screens.h"

#include "features/templates/templates_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::templates {

void registerTemplateScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappTemplatesView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappTemplatesView; });
}

} // namespace velmora::templates
