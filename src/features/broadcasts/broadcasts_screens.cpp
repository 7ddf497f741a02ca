#include "features/broadcasts/broadcasts_screens.h"

#include "features/broadcasts/contact_editor.h"
#include "features/broadcasts/whatsapp_broadcast_view.h"
#include "features/broadcasts/whatsapp_contacts_view.h"
#include "features/broadcasts/whatsapp_message_history_view.h"
#include "features/broadcasts/whatsapp_send_message_view.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "navigation/screen_catalog.h"
#include "net/signalr/hub_connection.h"

namespace velmora::broadcasts {

void registerBroadcastScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappContactsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappContactsView; });
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappBroadcastView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappBroadcastView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappSendMessageView"),
        [](const ScreenRequest&) -> QWidget* { return new WhatsappSendMessageView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("WhatsappMessageHistoryView"),
        [](const ScreenRequest&) -> QWidget* { return new WhatsappMessageHistoryView; });
    inbox::WhatsappConversationView::setContactEditor([](QWidget* context, ContactRowEntity contact) {
        return showContactEditor(context, std::move(contact));
    });
}

} // namespace velmora::broadcasts
