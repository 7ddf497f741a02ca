#include "api/template_endpoints.h"

#include "api/messaging_calls.h"

namespace velmora::api {

using calls::envelope;
using calls::orNull;
using net::RequestType;

namespace {
QString whatsApp(const char* rest) { return QStringLiteral("/api/v1/Messaging/WhatsApp/") + QLatin1String(rest); }
QString contacts(const char* rest) { return QStringLiteral("/api/v1/Messaging/WhatsAppContacts/") + QLatin1String(rest); }
QString broadcasts(const char* rest) { return QStringLiteral("/api/v1/Messaging/WhatsAppBroadcast/") + QLatin1String(rest); }
QString num(qint64 value) { return QString::number(value); }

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
    const bool hasRecipients = fields.importedRecipients && fields.importedRecipients->is_array() && !fields.importedRecipients->empty();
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

// ---- templates ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateEntity>>>> TemplateEndpoints::getWhatsAppTemplates() {
    co_return co_await envelope<QList<WhatsappTemplateEntity>>(RequestType::GET, whatsApp("GetWhatsAppTemplates"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateEntity>>>> TemplateEndpoints::getWhatsAppApprovedTemplates() {
    co_return co_await envelope<QList<WhatsappTemplateEntity>>(RequestType::GET, whatsApp("GetWhatsAppApprovedTemplates"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> TemplateEndpoints::getWhatsAppTemplate(qint64 id) {
    co_return co_await envelope<WhatsappTemplateEntity>(RequestType::GET, whatsApp("GetWhatsAppTemplate?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> TemplateEndpoints::createWhatsAppTemplate(WhatsappTemplateEntity entity) {
    co_return co_await envelope<WhatsappTemplateEntity>(RequestType::POST, whatsApp("CreateWhatsAppTemplate"), entity.toJson());
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappTemplateEntity>>> TemplateEndpoints::updateWhatsAppTemplate(qint64 id,
                                                                                                            WhatsappTemplateEntity entity) {
    co_return co_await envelope<WhatsappTemplateEntity>(RequestType::POST, whatsApp("UpdateWhatsAppTemplate?id=") + num(id), entity.toJson());
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> TemplateEndpoints::deleteWhatsAppTemplate(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("DeleteWhatsAppTemplate?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::submitWhatsAppTemplate(qint64 id) {
    co_return co_await envelope(RequestType::POST, whatsApp("SubmitWhatsAppTemplate?id=") + num(id), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::setWhatsAppTemplateActive(bool isActive, qint64 templateId) {
    co_return co_await envelope(RequestType::POST, whatsApp("SetTemplateActive?templateId=") + num(templateId) + QStringLiteral("&isActive=") +
                                                       calls::boolText(isActive),
                                {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::syncWhatsAppTemplates() {
    co_return co_await envelope(RequestType::POST, whatsApp("SyncWhatsAppTemplates"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::uploadTemplateHeaderImage(QByteArray imageBytes) {
    co_return co_await envelope(RequestType::POST, whatsApp("UploadTemplateHeaderImage"),
                                calls::fileForm(std::move(imageBytes), QStringLiteral("header.jpg")));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappReservedTemplateNameEntity>>>> TemplateEndpoints::getReservedTemplateNames() {
    co_return co_await envelope<QList<WhatsappReservedTemplateNameEntity>>(RequestType::GET, whatsApp("GetReservedTemplateNames"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateLanguageEntity>>>> TemplateEndpoints::getWhatsAppTemplateLanguages() {
    co_return co_await envelope<QList<WhatsappTemplateLanguageEntity>>(RequestType::GET, whatsApp("GetWhatsAppTemplateLanguages"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappTemplateCategoryEntity>>>> TemplateEndpoints::getWhatsAppTemplateCategories() {
    co_return co_await envelope<QList<WhatsappTemplateCategoryEntity>>(RequestType::GET, whatsApp("GetWhatsAppTemplateCategories"));
}

// ---- notification slots (their paths have no "/v1/Messaging") ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappSlotEntity>>>> TemplateEndpoints::getSlotsConfig() {
    co_return co_await envelope<QList<WhatsappSlotEntity>>(RequestType::GET, QStringLiteral("/api/WhatsApp/GetSlotsConfig"));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> TemplateEndpoints::saveSlotsConfig(Json slotList) {
    Json body = Json::object();
    body["Slots"] = std::move(slotList);
    co_return co_await envelope<bool>(RequestType::POST, QStringLiteral("/api/WhatsApp/SaveSlotsConfig"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<PlatformTemplateEntity>>>> TemplateEndpoints::getPlatformTemplates() {
    co_return co_await envelope<QList<PlatformTemplateEntity>>(RequestType::GET, whatsApp("GetSystemMerchantTemplates"));
}

// ---- contacts ----

QCoro::Task<APIResponse<IsSuccessEntity<ContactListResultEntity>>> TemplateEndpoints::getContacts(qint64 pageSize, QString search,
                                                                                                  qint64 page,
                                                                                                  std::optional<QList<qint64>> tagIds) {
    Json body = Json::object();
    body["Search"] = calls::trimmedOrNull(search);
    body["TagIds"] = tagIds && !tagIds->isEmpty() ? Json(*tagIds) : Json();
    body["Page"] = page;
    body["PageSize"] = pageSize;
    co_return co_await envelope<ContactListResultEntity>(RequestType::POST, contacts("GetContacts"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<ContactRowEntity>>> TemplateEndpoints::saveContact(QString city, QString company, QString country,
                                                                                           QString email, qint64 id, QString name,
                                                                                           std::optional<QString> phone,
                                                                                           QString socialProfiles) {
    Json body = Json::object();
    body["Id"] = id;
    body["Name"] = name;
    body["Phone"] = orNull(phone);
    body["Email"] = email;
    body["Company"] = company;
    body["City"] = city;
    body["Country"] = country;
    body["SocialProfiles"] = socialProfiles;
    co_return co_await envelope<ContactRowEntity>(RequestType::POST, contacts("SaveContact"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<ImportContactsResultEntity>>> TemplateEndpoints::importContacts(QByteArray bytes, QString fileName) {
    co_return co_await envelope<ImportContactsResultEntity>(RequestType::POST, contacts("ImportContacts"), calls::fileForm(std::move(bytes), fileName));
}

// ---- broadcasts ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<BroadcastSummaryEntity>>>> TemplateEndpoints::getBroadcasts() {
    co_return co_await envelope<QList<BroadcastSummaryEntity>>(RequestType::GET, broadcasts("GetBroadcasts?page=1&pageSize=100"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<BroadcastDetailEntity>>> TemplateEndpoints::getBroadcastDetail(qint64 id, qint64 pageSize,
                                                                                                       std::optional<qint64> status) {
    // Always page 1: the detail screen pages by asking for more recipients.
    QString path = broadcasts("GetBroadcast?id=") + num(id) + QStringLiteral("&page=1&pageSize=") + num(pageSize);
    if (status) path += QStringLiteral("&status=") + num(*status);
    co_return co_await envelope<BroadcastDetailEntity>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<BroadcastPreviewEntity>>> TemplateEndpoints::previewBroadcast(BroadcastFields fields) {
    co_return co_await envelope<BroadcastPreviewEntity>(RequestType::POST, broadcasts("PreviewBroadcast"), broadcastBody(fields, false));
}

QCoro::Task<APIResponse<IsSuccessEntity<BroadcastCreatedEntity>>> TemplateEndpoints::createBroadcast(BroadcastFields fields, bool saveAsDraft) {
    co_return co_await envelope<BroadcastCreatedEntity>(RequestType::POST, broadcasts("CreateBroadcast"), broadcastBody(fields, saveAsDraft));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::updateBroadcast(qint64 id, BroadcastFields fields) {
    co_return co_await envelope(RequestType::POST, broadcasts("UpdateBroadcast?id=") + num(id), broadcastBody(fields, false));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::sendBroadcast(qint64 id) {
    co_return co_await envelope(RequestType::POST, broadcasts("SendBroadcast?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::pauseBroadcast(qint64 id) {
    co_return co_await envelope(RequestType::POST, broadcasts("PauseBroadcast?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::cancelBroadcast(qint64 id) {
    co_return co_await envelope(RequestType::POST, broadcasts("CancelBroadcast?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::deleteBroadcast(qint64 id) {
    co_return co_await envelope(RequestType::POST, broadcasts("DeleteBroadcast?id=") + num(id));
}

QCoro::Task<QList<Json>> TemplateEndpoints::importBroadcastRecipients(QByteArray bytes, QString fileName) {
    // Read without the envelope handling: a refused import yields no rows and shows nothing.
    const APIResponse<Json> raw = co_await calls::plain<Json>(RequestType::POST, APICaller::baseURL() + broadcasts("ImportNumbersFromExcel"),
                                                              calls::fileForm(std::move(bytes), fileName));
    QList<Json> rows;
    if (!raw.ok() || !raw.value || !raw.value->is_object()) co_return rows;
    const Json& answer = *raw.value;
    const auto success = answer.find("success");
    const auto list = answer.find("returnedValue");
    if (success == answer.end() || *success != true || list == answer.end() || !list->is_array()) co_return rows;
    for (const Json& element : *list) {
        Json row = Json::object();
        row["name"] = element.is_object() ? rowText(element, "name") : Json();
        row["phone"] = element.is_object() ? rowText(element, "phone") : Json();
        rows.append(std::move(row));
    }
    co_return rows;
}

// ---- single sends, costs and history ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappCustomerEntity>>>> TemplateEndpoints::getWhatsAppCustomers() {
    co_return co_await envelope<QList<WhatsappCustomerEntity>>(RequestType::GET, whatsApp("GetWhatsAppCustomers"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappMessageCostEntity>>> TemplateEndpoints::calculateWhatsAppMessageCost(
    std::optional<qint64> customerId, std::optional<QString> recipientCountryCode, qint64 templateId) {
    Json body = Json::object();
    body["templateId"] = templateId;
    body["customerId"] = orNull(customerId);
    body["recipientCountryCode"] = orNull(recipientCountryCode);
    co_return co_await envelope<WhatsappMessageCostEntity>(RequestType::POST, whatsApp("CalculateWhatsAppMessageCost"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappSentMessageCostEntity>>> TemplateEndpoints::sendWhatsAppMessage(
    std::optional<qint64> customerId, std::optional<qint64> phoneNumberRowId, std::optional<QString> recipientCountryCode,
    std::optional<QString> recipientPhone, qint64 templateId, QStringList templateParameters) {
    Json body = Json::object();
    body["templateId"] = templateId;
    body["customerId"] = orNull(customerId);
    body["templateParameters"] = templateParameters;
    body["phoneNumberRowId"] = orNull(phoneNumberRowId);
    body["recipientPhone"] = orNull(recipientPhone);
    body["recipientCountryCode"] = orNull(recipientCountryCode);
    co_return co_await envelope<WhatsappSentMessageCostEntity>(RequestType::POST, whatsApp("SendWhatsAppMessage"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappMessageHistoryEntity>>>> TemplateEndpoints::getWhatsAppMessageHistory() {
    co_return co_await envelope<QList<WhatsappMessageHistoryEntity>>(RequestType::GET, whatsApp("GetWhatsAppMessageHistory?limit=200"));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> TemplateEndpoints::getMarketingMessageEstimate() {
    co_return co_await envelope(RequestType::GET, whatsApp("GetMarketingMessageEstimate"));
}

} // namespace velmora::api
