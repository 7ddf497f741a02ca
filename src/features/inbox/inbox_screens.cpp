#include "features/inbox/inbox_screens.h"

#include "features/inbox/whatsapp_conversation_view.h"
#include "features/inbox/whatsapp_inbox_view.h"
#include "features/inbox/whatsapp_overview_view.h"
#include "features/inbox/whatsapp_sales_stages_view.h"
#include "features/inbox/whatsapp_tags_view.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "net/signalr/hub_connection.h"

namespace velmora::inbox {

void registerInboxScreens() {
    // Opened with the conversation record it shares with its opener (or a copy of one); the header's
    // back arrow goes back to the page below.
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappConversationView"), [](const ScreenRequest& r) -> QWidget* {
            SharedConversation conversation;
            if (r.entity.canConvert<SharedConversation>())
                conversation = r.entity.value<SharedConversation>();
            else if (r.entity.canConvert<InboxConversationEntity>())
                conversation =
                    std::make_shared<InboxConversationEntity>(r.entity.value<InboxConversationEntity>());
            else {
                conversation = std::make_shared<InboxConversationEntity>();
                conversation->id = r.id;
            }
            return new WhatsappConversationView(conversation, [] {
                if (Router* router = Router::root()) router->back();
            });
        });
    // From the menu with no values; from the ads page with the ad's "adId" and "adTitle".
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappInboxView"), [](const ScreenRequest& r) -> QWidget* {
            WhatsappInboxView::Arguments arguments;
            if (r.values.contains(QStringLiteral("adId")))
                arguments.adId = r.values.value(QStringLiteral("adId")).toLongLong();
            if (r.values.contains(QStringLiteral("adTitle")))
                arguments.adTitle = r.values.value(QStringLiteral("adTitle")).toString();
            return new WhatsappInboxView(arguments);
        });
    // From the menu without a back arrow; from a conversation's tag picker with one.
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappTagsView"), [](const ScreenRequest& r) -> QWidget* {
        return new WhatsappTagsView(r.values.value(QStringLiteral("withBackArrow")).toBool());
    });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappOverviewView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappOverviewView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappSalesStagesView"),
        [](const ScreenRequest&) -> QWidget* { return new WhatsappSalesStagesView; });
}

} // namespace velmora::inbox
