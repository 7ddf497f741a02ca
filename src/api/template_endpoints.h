#pragma once

// The template, notification-slot, contact and broadcast calls of the endpoint catalogue. APICaller
// inherits these methods; call them as APICaller::instance().method(…). Definitions in
// template_endpoints.cpp.

#include "api/endpoint_types.h"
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
    std::optional<qint64> nameParamIndex;   // the parameter that takes each recipient's name
    QStringList parameters;
    QList<qint64> tagIds;
    QString templateName;
};

class TemplateEndpoints {
public:
    // ---- templates ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateEntity>>>> getWhatsAppTemplates();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateEntity>>>> getWhatsAppApprovedTemplates();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> getWhatsAppTemplate(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> createWhatsAppTemplate(WhatsappTemplateEntity entity);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> updateWhatsAppTemplate(qint64 id, WhatsappTemplateEntity entity);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> deleteWhatsAppTemplate(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> submitWhatsAppTemplate(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> setWhatsAppTemplateActive(bool isActive, qint64 templateId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> syncWhatsAppTemplates();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> uploadTemplateHeaderImage(QByteArray imageBytes);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappReservedTemplateNameEntity>>>> getReservedTemplateNames();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateLanguageEntity>>>> getWhatsAppTemplateLanguages();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateCategoryEntity>>>> getWhatsAppTemplateCategories();

    // ---- notification slots ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappSlotEntity>>>> getSlotsConfig();
    // slotList: a JSON list of {"SlotKey", "Bindings"} maps, sent as {"Slots": slots}.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> saveSlotsConfig(Json slotList);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<PlatformTemplateEntity>>>> getPlatformTemplates();

    // ---- contacts ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ContactListResultEntity>>> getContacts(
        qint64 pageSize, QString search, qint64 page = 1, std::optional<QList<qint64>> tagIds = std::nullopt);
    // id 0 for a new contact; phone none when an existing contact is edited.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ContactRowEntity>>> saveContact(
        QString city, QString company, QString country, QString email, qint64 id, QString name,
        std::optional<QString> phone, QString socialProfiles);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ImportContactsResultEntity>>> importContacts(QByteArray bytes, QString fileName);

    // ---- broadcasts ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<BroadcastSummaryEntity>>>> getBroadcasts();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<BroadcastDetailEntity>>> getBroadcastDetail(
        qint64 id, qint64 pageSize = 50, std::optional<qint64> status = std::nullopt);
    // A preview and an update never save a draft: both send "SaveAsDraft" false.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<BroadcastPreviewEntity>>> previewBroadcast(BroadcastFields fields);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<BroadcastCreatedEntity>>> createBroadcast(BroadcastFields fields,
                                                                                                    bool saveAsDraft = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateBroadcast(qint64 id, BroadcastFields fields);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> sendBroadcast(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> pauseBroadcast(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> cancelBroadcast(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteBroadcast(qint64 id);
    // The rows of a spreadsheet as {"name", "phone"} maps (texts or null); an empty list on any failure,
    // and the envelope's message is never shown.
    [[nodiscard]] QCoro::Task<QList<Json>> importBroadcastRecipients(QByteArray bytes, QString fileName);

    // ---- single sends, costs and history ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappCustomerEntity>>>> getWhatsAppCustomers();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappMessageCostEntity>>> calculateWhatsAppMessageCost(
        std::optional<qint64> customerId, std::optional<QString> recipientCountryCode, qint64 templateId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappSentMessageCostEntity>>> sendWhatsAppMessage(
        std::optional<qint64> customerId, std::optional<qint64> phoneNumberRowId, std::optional<QString> recipientCountryCode,
        std::optional<QString> recipientPhone, qint64 templateId, QStringList templateParameters);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappMessageHistoryEntity>>>> getWhatsAppMessageHistory();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getMarketingMessageEstimate();
};

} // namespace velmora::api
