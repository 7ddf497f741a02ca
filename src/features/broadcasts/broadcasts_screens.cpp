#include "features/broadcasts/broadcasts_screens.h"

#include "features/broadcasts/contact_editor.h"
#include "features/broadcasts/whatsapp_contacts_view.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "navigation/screen_catalog.h"
#include "net/signalr/hub_connection.h"

namespace velmora::broadcasts {

void registerBroadcastScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappContactsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WhatsappContactsView; });
    inbox::WhatsappConversationView::setContactEditor([](QWidget* context, ContactRowEntity contact) {
        return showContactEditor(context, std::move(contact));
    });
}

} // namespace velmora::broadcasts
