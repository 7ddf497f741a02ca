#pragma once

// The template, notification-slot, contact and broadcast calls of the endpoint catalogue.
// Call them as APICaller::instance().templates().method(…). Definitions in
// template_endpoints.cpp.

#include "api/endpoints.h"
#include "models/messaging/broadcast_records.h"
#include "models/messaging/contact_records.h"
#include "models/messaging/template_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

// The ten fields that a broadcast body is built from (preview, create, update).
struct BroadcastFields {
    bool allContacts = false;
    qint64 category = 3;                    // the template's category id; 3 when it has none
    std::optional<QString> headerImageUrl;  // the uploaded header image, or none
    std::optional<Json> importedRecipients; // a list of {"Name", "Phone"} maps, or none
    QString languageCode;
    std::optional<QString> name;
    std::optional<qint64> nameParamIndex; // the parameter that takes each recipient's name
    QStringList parameters;
    QList<qint64> tagIds;
    QString templateName;
};

// A contact to save: id 0 makes a new one; no phone when an existing contact is edited.
struct ContactRequest {
    qint64 id = 0;
    QString name;
    std::optional<QString> phone;
    QString email;
    QString company;
    QString city;
    QString country;
    QString socialProfiles;
};

// A page of contacts; pages count from 1. A blank search and an empty tag list go as null.
struct ContactsRequest {
    QString search;
    QList<qint64> tagIds;
    qint64 page = 1;
    qint64 pageSize = 25;
    VELMORA_REQUEST(ContactsRequest)
};

// A template message to one recipient: a customer of the store, or a phone number.
struct WhatsAppMessageRequest {
    qint64 templateId = 0;
    std::optional<qint64> customerId;
    QStringList templateParameters;
    std::optional<qint64> phoneNumberRowId;
    std::optional<QString> recipientPhone;
    std::optional<QString> recipientCountryCode;
    VELMORA_REQUEST(WhatsAppMessageRequest)
};

// A template switched on or off for sending.
struct TemplateActivation {
    qint64 templateId = 0;
    bool isActive = false;
};

class TemplateEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // ---- templates ----
    [[nodiscard]] Reply<QList<WhatsappTemplateEntity>> getWhatsAppTemplates();
    [[nodiscard]] Reply<QList<WhatsappTemplateEntity>> getWhatsAppApprovedTemplates();
    [[nodiscard]] Reply<WhatsappTemplateEntity> getWhatsAppTemplate(qint64 id);
    [[nodiscard]] Reply<WhatsappTemplateEntity> createWhatsAppTemplate(WhatsappTemplateEntity entity);
    [[nodiscard]] Reply<WhatsappTemplateEntity> updateWhatsAppTemplate(qint64 id,
                                                                       WhatsappTemplateEntity entity);
    [[nodiscard]] Reply<bool> deleteWhatsAppTemplate(qint64 id);
    [[nodiscard]] Reply<Json> submitWhatsAppTemplate(qint64 id);
    [[nodiscard]] Reply<Json> setWhatsAppTemplateActive(TemplateActivation activation);
    [[nodiscard]] Reply<Json> syncWhatsAppTemplates();
    [[nodiscard]] Reply<Json> uploadTemplateHeaderImage(QByteArray imageBytes);
    [[nodiscard]] Reply<QList<WhatsappReservedTemplateNameEntity>> getReservedTemplateNames();
    [[nodiscard]] Reply<QList<WhatsappTemplateLanguageEntity>> getWhatsAppTemplateLanguages();
    [[nodiscard]] Reply<QList<WhatsappTemplateCategoryEntity>> getWhatsAppTemplateCategories();

    // ---- notification slots ----
    [[nodiscard]] Reply<QList<WhatsappSlotEntity>> getSlotsConfig();
    // slotList: a JSON list of {"SlotKey", "Bindings"} maps, sent as {"Slots": slots}.
    [[nodiscard]] Reply<bool> saveSlotsConfig(Json slotList);
    [[nodiscard]] Reply<QList<PlatformTemplateEntity>> getPlatformTemplates();

    // ---- contacts ----
    [[nodiscard]] Reply<ContactListResultEntity> getContacts(ContactsRequest request);
    [[nodiscard]] Reply<ContactRowEntity> saveContact(ContactRequest contact);
    [[nodiscard]] Reply<ImportContactsResultEntity> importContacts(QByteArray bytes, QString fileName);

    // ---- broadcasts ----
    [[nodiscard]] Reply<QList<BroadcastSummaryEntity>> getBroadcasts();
    [[nodiscard]] Reply<BroadcastDetailEntity>
    getBroadcastDetail(qint64 id, qint64 pageSize = 50, std::optional<qint64> status = std::nullopt);
    // A preview and an update never save a draft: both send "SaveAsDraft" false.
    [[nodiscard]] Reply<BroadcastPreviewEntity> previewBroadcast(BroadcastFields fields);
    [[nodiscard]] Reply<BroadcastCreatedEntity> createBroadcast(BroadcastFields fields,
                                                                bool saveAsDraft = false);
    [[nodiscard]] Reply<Json> updateBroadcast(qint64 id, BroadcastFields fields);
    [[nodiscard]] Reply<Json> sendBroadcast(qint64 id);
    [[nodiscard]] Reply<Json> pauseBroadcast(qint64 id);
    [[nodiscard]] Reply<Json> cancelBroadcast(qint64 id);
    [[nodiscard]] Reply<Json> deleteBroadcast(qint64 id);
    // The rows of a spreadsheet as {"name", "phone"} maps (texts or null); an empty list on any failure,
    // and the envelope's message is never shown.
    [[nodiscard]] QCoro::Task<QList<Json>> importBroadcastRecipients(QByteArray bytes, QString fileName);

    // ---- single sends, costs and history ----
    [[nodiscard]] Reply<QList<WhatsappCustomerEntity>> getWhatsAppCustomers();
    [[nodiscard]] Reply<WhatsappMessageCostEntity>
    calculateWhatsAppMessageCost(std::optional<qint64> customerId,
                                 std::optional<QString> recipientCountryCode, qint64 templateId);
    [[nodiscard]] Reply<WhatsappSentMessageCostEntity> sendWhatsAppMessage(WhatsAppMessageRequest message);
    [[nodiscard]] Reply<QList<WhatsappMessageHistoryEntity>> getWhatsAppMessageHistory();
    [[nodiscard]] Reply<Json> getMarketingMessageEstimate();
};

} // namespace velmora::api
