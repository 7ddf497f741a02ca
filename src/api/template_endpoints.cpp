#include "api/template_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

using net::RequestType;

namespace {

Json broadcastBody(const BroadcastFields& fields, bool saveAsDraft) {
    Json body = Json::object();
    body["Name"] = orNull(fields.name);
    body["TemplateName"] = fields.templateName;
    body["LanguageCode"] = fields.languageCode;
    body["TemplateOwner"] = 2; // a template of the store's own
    body["Category"] = fields.category;
    body["Parameters"] = fields.parameters;
    body["HeaderImageUrl"] = orNull(fields.headerImageUrl);
    body["NameParamIndex"] = orNull(fields.nameParamIndex);
    body["TagIds"] = fields.tagIds;
    body["AllContacts"] = fields.allContacts;
    // No imported rows is null, not an empty list.
    const bool hasRecipients = fields.importedRecipients && fields.importedRecipients->is_array() &&
                               !fields.importedRecipients->empty();
    body["ImportedRecipients"] = hasRecipients ? *fields.importedRecipients : Json();
    body["SaveAsDraft"] = saveAsDraft;
    return body;
}

// A value of a spreadsheet row as text, or null when the row lacks it.
Json rowText(const Json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) return Json();
    if (it->is_string()) return *it;
    return it->dump();
}
} // namespace

VELMORA_REQUEST_IMPL(ContactsRequest, (Search, search, TrimmedOrNull), (TagIds, tagIds, NullWhenEmpty),
                     (Page, page), (PageSize, pageSize))
VELMORA_REQUEST_IMPL(WhatsAppMessageRequest, (templateId, templateId), (customerId, customerId),
                     (templateParameters, templateParameters), (phoneNumberRowId, phoneNumberRowId),
                     (recipientPhone, recipientPhone), (recipientCountryCode, recipientCountryCode))

// ---- templates ----

Reply<QList<WhatsappTemplateEntity>> TemplateEndpoints::getWhatsAppTemplates() {
    return m_layer.send<QList<WhatsappTemplateEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppTemplates"), envelope);
}

Reply<QList<WhatsappTemplateEntity>> TemplateEndpoints::getWhatsAppApprovedTemplates() {
    return m_layer.send<QList<WhatsappTemplateEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppApprovedTemplates"), envelope);
}

Reply<WhatsappTemplateEntity> TemplateEndpoints::getWhatsAppTemplate(qint64 id) {
    return m_layer.send<WhatsappTemplateEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppTemplate", Query().add(u"id", id)), envelope);
}

Reply<WhatsappTemplateEntity> TemplateEndpoints::createWhatsAppTemplate(WhatsappTemplateEntity entity) {
    return m_layer.send<WhatsappTemplateEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/CreateWhatsAppTemplate", entity.toJson()), envelope);
}

Reply<WhatsappTemplateEntity> TemplateEndpoints::updateWhatsAppTemplate(qint64 id,
                                                                        WhatsappTemplateEntity entity) {
    return m_layer.send<WhatsappTemplateEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/UpdateWhatsAppTemplate", entity.toJson(),
                   Query().add(u"id", id)),
        envelope);
}

Reply<bool> TemplateEndpoints::deleteWhatsAppTemplate(qint64 id) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/DeleteWhatsAppTemplate", Query().add(u"id", id)), envelope);
}

Reply<Json> TemplateEndpoints::submitWhatsAppTemplate(qint64 id) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SubmitWhatsAppTemplate", Query().add(u"id", id)), silent);
}

Reply<Json> TemplateEndpoints::setWhatsAppTemplateActive(TemplateActivation activation) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SetTemplateActive",
                   Query().add(u"templateId", activation.templateId).add(u"isActive", activation.isActive)),
        silent);
}

Reply<Json> TemplateEndpoints::syncWhatsAppTemplates() {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/SyncWhatsAppTemplates"), silent);
}

Reply<Json> TemplateEndpoints::uploadTemplateHeaderImage(QByteArray imageBytes) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/UploadTemplateHeaderImage",
                                         fileForm(std::move(imageBytes), QStringLiteral("header.jpg"))),
                              envelope);
}

Reply<QList<WhatsappReservedTemplateNameEntity>> TemplateEndpoints::getReservedTemplateNames() {
    return m_layer.send<QList<WhatsappReservedTemplateNameEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetReservedTemplateNames"), silent);
}

Reply<QList<WhatsappTemplateLanguageEntity>> TemplateEndpoints::getWhatsAppTemplateLanguages() {
    return m_layer.send<QList<WhatsappTemplateLanguageEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppTemplateLanguages"), envelope);
}

Reply<QList<WhatsappTemplateCategoryEntity>> TemplateEndpoints::getWhatsAppTemplateCategories() {
    return m_layer.send<QList<WhatsappTemplateCategoryEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppTemplateCategories"), envelope);
}

// ---- notification slots (their paths have no "/v1/Messaging") ----

Reply<QList<WhatsappSlotEntity>> TemplateEndpoints::getSlotsConfig() {
    return m_layer.send<QList<WhatsappSlotEntity>>(Call::get(u"/api/WhatsApp/GetSlotsConfig"), envelope);
}

Reply<bool> TemplateEndpoints::saveSlotsConfig(Json slotList) {
    return m_layer.send<bool>(
        Call::post(u"/api/WhatsApp/SaveSlotsConfig", Json{{"Slots", std::move(slotList)}}), envelope);
}

Reply<QList<PlatformTemplateEntity>> TemplateEndpoints::getPlatformTemplates() {
    return m_layer.send<QList<PlatformTemplateEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetSystemMerchantTemplates"), envelope);
}

// ---- contacts ----

Reply<ContactListResultEntity> TemplateEndpoints::getContacts(ContactsRequest request) {
    return m_layer.send<ContactListResultEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppContacts/GetContacts", request.toJson()), silent);
}

Reply<ContactRowEntity> TemplateEndpoints::saveContact(ContactRequest c) {
    Json body = Json::object();
    body["Id"] = c.id;
    body["Name"] = c.name;
    body["Phone"] = orNull(c.phone);
    body["Email"] = c.email;
    body["Company"] = c.company;
    body["City"] = c.city;
    body["Country"] = c.country;
    body["SocialProfiles"] = c.socialProfiles;
    return m_layer.send<ContactRowEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppContacts/SaveContact", std::move(body)), envelope);
}

Reply<ImportContactsResultEntity> TemplateEndpoints::importContacts(QByteArray bytes, QString fileName) {
    return m_layer.send<ImportContactsResultEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppContacts/ImportContacts",
                   fileForm(std::move(bytes), fileName)),
        envelope);
}

// ---- broadcasts ----

Reply<QList<BroadcastSummaryEntity>> TemplateEndpoints::getBroadcasts() {
    return m_layer.send<QList<BroadcastSummaryEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsAppBroadcast/GetBroadcasts",
                  Query().add(u"page", 1).add(u"pageSize", 100)),
        silent);
}

Reply<BroadcastDetailEntity> TemplateEndpoints::getBroadcastDetail(qint64 id, qint64 pageSize,
                                                                   std::optional<qint64> status) {
    // Always page 1: the detail screen pages by asking for more recipients.
    Query query;
    query.add(u"id", id).add(u"page", 1).add(u"pageSize", pageSize).addIf(u"status", status);
    return m_layer.send<BroadcastDetailEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppBroadcast/GetBroadcast", query), silent);
}

Reply<BroadcastPreviewEntity> TemplateEndpoints::previewBroadcast(BroadcastFields fields) {
    return m_layer.send<BroadcastPreviewEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/PreviewBroadcast", broadcastBody(fields, false)),
        envelope);
}

Reply<BroadcastCreatedEntity> TemplateEndpoints::createBroadcast(BroadcastFields fields, bool saveAsDraft) {
    return m_layer.send<BroadcastCreatedEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/CreateBroadcast",
                   broadcastBody(fields, saveAsDraft)),
        envelope);
}

Reply<Json> TemplateEndpoints::updateBroadcast(qint64 id, BroadcastFields fields) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/UpdateBroadcast",
                                         broadcastBody(fields, false), Query().add(u"id", id)),
                              envelope);
}

Reply<Json> TemplateEndpoints::sendBroadcast(qint64 id) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/SendBroadcast", Query().add(u"id", id)), envelope);
}

Reply<Json> TemplateEndpoints::pauseBroadcast(qint64 id) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/PauseBroadcast", Query().add(u"id", id)), envelope);
}

Reply<Json> TemplateEndpoints::cancelBroadcast(qint64 id) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/CancelBroadcast", Query().add(u"id", id)), envelope);
}

Reply<Json> TemplateEndpoints::deleteBroadcast(qint64 id) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/DeleteBroadcast", Query().add(u"id", id)), envelope);
}

QCoro::Task<QList<Json>> TemplateEndpoints::importBroadcastRecipients(QByteArray bytes, QString fileName) {
    // Read without the envelope handling: a refused import yields no rows and shows nothing.
    const Result<Json> raw =
        co_await m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsAppBroadcast/ImportNumbersFromExcel",
                                               fileForm(std::move(bytes), fileName)),
                                    plain);
    QList<Json> rows;
    if (raw.failed() || !raw.raw().is_object()) co_return rows;
    const Json& answer = raw.raw();
    const auto success = answer.find("success");
    const auto list = answer.find("returnedValue");
    if (success == answer.end() || *success != true || list == answer.end() || !list->is_array())
        co_return rows;
    for (const Json& element : *list) {
        Json row = Json::object();
        row["name"] = element.is_object() ? rowText(element, "name") : Json();
        row["phone"] = element.is_object() ? rowText(element, "phone") : Json();
        rows.append(std::move(row));
    }
    co_return rows;
}

// ---- single sends, costs and history ----

Reply<QList<WhatsappCustomerEntity>> TemplateEndpoints::getWhatsAppCustomers() {
    return m_layer.send<QList<WhatsappCustomerEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppCustomers"), envelope);
}

Reply<WhatsappMessageCostEntity> TemplateEndpoints::calculateWhatsAppMessageCost(
    std::optional<qint64> customerId, std::optional<QString> recipientCountryCode, qint64 templateId) {
    return m_layer.send<WhatsappMessageCostEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/CalculateWhatsAppMessageCost",
                   Json{{"templateId", templateId},
                        {"customerId", orNull(customerId)},
                        {"recipientCountryCode", orNull(recipientCountryCode)}}),
        envelope);
}

Reply<WhatsappSentMessageCostEntity> TemplateEndpoints::sendWhatsAppMessage(WhatsAppMessageRequest message) {
    return m_layer.send<WhatsappSentMessageCostEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SendWhatsAppMessage", message.toJson()), envelope);
}

Reply<QList<WhatsappMessageHistoryEntity>> TemplateEndpoints::getWhatsAppMessageHistory() {
    return m_layer.send<QList<WhatsappMessageHistoryEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppMessageHistory", Query().add(u"limit", 200)),
        envelope);
}

Reply<Json> TemplateEndpoints::getMarketingMessageEstimate() {
    return m_layer.send<Json>(Call::get(u"/api/v1/Messaging/WhatsApp/GetMarketingMessageEstimate"), envelope);
}

} // namespace velmora::api
