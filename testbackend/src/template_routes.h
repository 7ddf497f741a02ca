#pragma once

// The demo store's message templates: the merchant's templates in all four states (one deleted at Meta),
// the categories (1 authentication, 2 utility, 3 marketing), languages, reserved names, the platform's
// templates and the notification slots. Submitting and syncing push "TemplateStatusChanged" on the hub.
// Kept in the store file: the templates and the notification slots.

#include "core/json.h"
#include "kept_lists.h"

#include <QObject>

namespace velmora::testbackend {

class TestBackend;

class TemplateRoutes : public QObject {
    Q_OBJECT
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kTemplatesPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppTemplates";
    static constexpr const char* kTemplatePath = "/api/v1/Messaging/WhatsApp/GetWhatsAppTemplate";
    static constexpr const char* kDeletePath = "/api/v1/Messaging/WhatsApp/DeleteWhatsAppTemplate";
    static constexpr const char* kSubmitPath = "/api/v1/Messaging/WhatsApp/SubmitWhatsAppTemplate";
    static constexpr const char* kActivePath = "/api/v1/Messaging/WhatsApp/SetTemplateActive";
    static constexpr const char* kSyncPath = "/api/v1/Messaging/WhatsApp/SyncWhatsAppTemplates";
    static constexpr const char* kCreatePath = "/api/v1/Messaging/WhatsApp/CreateWhatsAppTemplate";
    static constexpr const char* kUpdatePath = "/api/v1/Messaging/WhatsApp/UpdateWhatsAppTemplate";
    static constexpr const char* kUploadHeaderPath = "/api/v1/Messaging/WhatsApp/UploadTemplateHeaderImage";

    explicit TemplateRoutes(TestBackend& backend);

    // The merchant's templates as held now; tests may change them.
    Json templates;
    // The templates a message can go out with, in the list's order: approved, not switched off and not
    // deleted at Meta.
    [[nodiscard]] Json sendable() const;
    // Approved templates that other parts of the store send join the list, each under an id of its own;
    // one whose name and language the list holds already stays out.
    void addApproved(const Json& approved);
    Json categories;
    Json languages;
    Json reservedNames;
    Json platformTemplates;
    Json slotConfig;

private:
    void install();
    Json* find(qint64 id);

    TestBackend& m_backend;
};

} // namespace velmora::testbackend
