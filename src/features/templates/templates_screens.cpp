#include "features/templates/templates_screens.h"

#include "features/templates/add_edit_template.h"
#include "features/templates/slots_view.h"
#include "features/templates/template_detail_view.h"
#include "features/templates/templates_view.h"
#include "navigation/screen_catalog.h"
#include "net/signalr/hub_connection.h"

namespace velmora::templates {

void registerTemplateScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappTemplatesView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappTemplatesView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("AddEditWhatsappTemplate"), [](const ScreenRequest& request) -> QWidget* {
            std::optional<WhatsappTemplateEntity> entity;
            if (request.entity.metaType() == QMetaType::fromType<WhatsappTemplateEntity>())
                entity = request.entity.value<WhatsappTemplateEntity>();
            return new AddEditWhatsappTemplate(request.mode.value_or(AddEditMode::add), entity);
        });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappSlotsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappSlotsView; });
    // The route hands over the template (it loads one opened by its id alone first).
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappTemplateDetailView"), [](const ScreenRequest& request) -> QWidget* {
            const bool given = request.entity.metaType() == QMetaType::fromType<WhatsappTemplateEntity>();
            return new WhatsappTemplateDetailView(given ? request.entity.value<WhatsappTemplateEntity>()
                                                        : WhatsappTemplateEntity{});
        });
}

} // namespace velmora::templates
