#include "navigation/app_route_kit.h"

#include "api/template_endpoints.h"
#include "models/messaging/template_records.h"

// The route table's messaging pages, and the account settings.

namespace velmora::route_table {

void addMessagingRoutes(QList<RouteEntry>& r) {
    r << wa(QStringLiteral("/whatsapp/overview"), QStringLiteral("whatsapp_overview"),
            plain(QStringLiteral("WhatsappOverviewView")))
      << wa(QStringLiteral("/whatsapp/inbox"), QStringLiteral("whatsapp_inbox"),
            [](const RouteContext& context, RouteModule module) {
                // The ads page opens the inbox for one ad: only a whole number is an ad id and only a text
                // its title.
                ScreenRequest request{.screen = QStringLiteral("WhatsappInboxView")};
                if (context.argument.metaType() == QMetaType::fromType<QVariantMap>()) {
                    const QVariantMap map = context.argument.toMap();
                    const QVariant adId = map.value(QStringLiteral("adId"));
                    if (adId.metaType() == QMetaType::fromType<qint64>() ||
                        adId.metaType() == QMetaType::fromType<int>())
                        request.values.insert(QStringLiteral("adId"), adId.toLongLong());
                    const QVariant adTitle = map.value(QStringLiteral("adTitle"));
                    if (adTitle.metaType() == QMetaType::fromType<QString>())
                        request.values.insert(QStringLiteral("adTitle"), adTitle.toString());
                }
                return create(request, module);
            })
      << wa(QStringLiteral("/whatsapp/contacts"), QStringLiteral("whatsapp_contacts"),
            plain(QStringLiteral("WhatsappContactsView")))
      << wa(QStringLiteral("/whatsapp/tags"), QStringLiteral("whatsapp_tags"),
            [](const RouteContext& context, RouteModule module) {
                // A conversation's tag picker opens the tags with a back arrow.
                ScreenRequest request{.screen = QStringLiteral("WhatsappTagsView"),
                                      .values = {{QStringLiteral("option"), false}}};
                const QVariant back = context.argument.toMap().value(QStringLiteral("withBackArrow"));
                if (back.metaType() == QMetaType::fromType<bool>())
                    request.values.insert(QStringLiteral("withBackArrow"), back.toBool());
                return create(request, module);
            })
      << wa(QStringLiteral("/whatsapp/broadcast"), QStringLiteral("whatsapp_broadcast"),
            plain(QStringLiteral("WhatsappBroadcastView")))
      << wa(QStringLiteral("/whatsapp/opt-out"), QStringLiteral("whatsapp_optout"),
            plain(QStringLiteral("WhatsappOptOutView")))
      << wa(QStringLiteral("/whatsapp/ads/new"), QStringLiteral("whatsapp_ads"),
            plain(QStringLiteral("AdCreatorView")))
      << wa(QStringLiteral("/whatsapp/ads/draft/:id"), QStringLiteral("whatsapp_ads"),
            byId(QStringLiteral("/whatsapp/ads"),
                 [](const RouteContext&, RouteModule module, qint64 id) {
                     return create({.screen = QStringLiteral("AdCreatorView"),
                                    .values = {{QStringLiteral("draftId"), id}}},
                                   module);
                 }))
      << wa(QStringLiteral("/whatsapp/ads"), QStringLiteral("whatsapp_ads"),
            plain(QStringLiteral("WhatsappAdsView")))
      << wa(QStringLiteral("/whatsapp/sales-stages"), QStringLiteral("whatsapp_sales_stages"),
            plain(QStringLiteral("WhatsappSalesStagesView")))
      << wa(QStringLiteral("/whatsapp/profile"), QStringLiteral("whatsapp_profile"),
            plain(QStringLiteral("WhatsappProfileView")))
      << wa(QStringLiteral("/whatsapp/numbers"), QStringLiteral("whatsapp_numbers"),
            optionOff(QStringLiteral("WhatsappNumbersView")))
      << wa(QStringLiteral("/whatsapp/templates"), QStringLiteral("whatsapp_templates"),
            plain(QStringLiteral("WhatsappTemplatesView")))
      << wa(QStringLiteral("/whatsapp/templates/add"), QStringLiteral("whatsapp_templates"),
            added(QStringLiteral("AddEditWhatsappTemplate")))
      << wa(QStringLiteral("/whatsapp/templates/:id/edit"), QStringLiteral("whatsapp_templates"),
            editor<WhatsappTemplateEntity>(QStringLiteral("/whatsapp/templates"),
                                           QStringLiteral("AddEditWhatsappTemplate"), AddEditMode::edit,
                                           byItsId<WhatsappTemplateEntity>([](qint64 id) {
                                               return calls().templates().getWhatsAppTemplate(id);
                                           })))
      << wa(QStringLiteral("/whatsapp/templates/:id"), QStringLiteral("whatsapp_templates"),
            byId(QStringLiteral("/whatsapp/templates"),
                 [](const RouteContext& context, RouteModule module, qint64 id) -> QWidget* {
                     // With the template at hand its detail shows at once; opened by id alone it is loaded
                     // first.
                     const QVariant entity = entityOf<WhatsappTemplateEntity>(context);
                     if (!entity.isValid())
                         return loadById<WhatsappTemplateEntity>(
                             QStringLiteral("/whatsapp/templates"),
                             [id] { return api::APICaller::instance().templates().getWhatsAppTemplate(id); },
                             [id, module](const WhatsappTemplateEntity& found) {
                                 return create({.screen = QStringLiteral("WhatsappTemplateDetailView"),
                                                .id = id,
                                                .entity = QVariant::fromValue(found)},
                                               module);
                             });
                     return create(
                         {.screen = QStringLiteral("WhatsappTemplateDetailView"), .id = id, .entity = entity},
                         module);
                 }))
      << wa(QStringLiteral("/whatsapp/send"), QStringLiteral("whatsapp_messaging"),
            plain(QStringLiteral("WhatsappSendMessageView")))
      << wa(QStringLiteral("/whatsapp/history"), QStringLiteral("whatsapp_history"),
            plain(QStringLiteral("WhatsappMessageHistoryView")))
      << wa(QStringLiteral("/whatsapp/subscription"), QStringLiteral("messaging_subscription"),
            plain(QStringLiteral("MessagingSubscriptionView")))
      << wa(QStringLiteral("/whatsapp/api-keys"), QStringLiteral("whatsapp_api_keys"),
            plain(QStringLiteral("WhatsappApiKeysView")))
      << wa(QStringLiteral("/whatsapp/channels"), QStringLiteral("whatsapp_channels"),
            plain(QStringLiteral("ChannelsView")))
      << wa(QStringLiteral("/whatsapp/ai"), QStringLiteral("whatsapp_ai_console"),
            plain(QStringLiteral("AiConsoleView")))
      << wa(QStringLiteral("/account-settings"), QStringLiteral("account_settings"),
            plain(QStringLiteral("AccountSettingsView")));
}

} // namespace velmora::route_table
