#include "template_routes.h"

#include "hub_endpoint.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace template_seed {

std::string daysAgo(int days) {
    return QDateTime::currentDateTimeUtc()
        .addDays(-days)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

qint64 queryNumber(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key)).toLongLong();
}

Json merchantTemplate(qint64 id, const char* name, const char* category, qint64 categoryId,
                      const char* language, int status, const char* body) {
    static const char* names[] = {"DRAFT", "PENDING", "APPROVED", "REJECTED"};
    return Json{{"id", id},
                {"templateName", name},
                {"categoryId", categoryId},
                {"categoryName", category},
                {"language", language},
                {"headerType", nullptr},
                {"bodyContent", body},
                {"footerContent", nullptr},
                {"buttonsJson", nullptr},
                {"status", status},
                {"statusName", names[status]},
                {"qualityScore", status == 2 ? Json("GREEN") : Json()},
                {"createdAt", daysAgo(int(id))},
                {"updatedAt", daysAgo(1)}};
}

} // namespace template_seed

KeptLists TemplateRoutes::keptLists() {
    return {heldList("templates.templates", templates), heldList("templates.slotConfig", slotConfig)};
}

TemplateRoutes::TemplateRoutes(TestBackend& backend)
    : m_backend(backend) {
    using namespace template_seed;
    Json orderUpdate = merchantTemplate(9, "order_update", "UTILITY", 2, "en", 2,
                                        "Hello {{1}}, your order {{2}} is on its way.");
    Json arabicUpdate = merchantTemplate(10, "order_update_ar", "UTILITY", 2, "ar", 2,
                                         "مرحباً {{1}}، طلبك رقم {{2}} في الطريق إليك.");
    arabicUpdate["qualityScore"] = "YELLOW";
    arabicUpdate["isActive"] = false;
    Json promo = merchantTemplate(11, "promo", "MARKETING", 3, "en", 1,
                                  "Summer sale! {{1}} off every dress until Friday.");
    Json welcome = merchantTemplate(12, "welcome_back", "MARKETING", 3, "en_US", 0,
                                    "Welcome back, {{1}}! Here is a gift for your next order.");
    Json refused =
        merchantTemplate(13, "flash_offer", "MARKETING", 3, "ar", 3, "عرض سريع: خصم {{1}} اليوم فقط!");
    refused["rejectionReason"] = "The template's content looks like spam to Meta's review.";
    Json code =
        merchantTemplate(14, "login_code", "AUTHENTICATION", 1, "en", 2,
                         "{{1}} is your verification code. For your security, do not share this code.");
    code["footerContent"] = "This code expires in 5 minutes.";
    code["buttonsJson"] = R"([{"type":"OTP","otp_type":"COPY_CODE","text":"Copy code"}])";
    Json gone = merchantTemplate(15, "winter_sale", "MARKETING", 3, "en", 2, "Winter sale starts {{1}}!");
    gone["metaDeletedAt"] = daysAgo(3);
    gone["nameReservedDaysRemaining"] = 27;
    gone["qualityScore"] = "RED";
    templates = Json::array({orderUpdate, arabicUpdate, promo, welcome, refused, code, gone});
    categories = Json::array({Json{{"id", 1}, {"name", "AUTHENTICATION"}},
                              Json{{"id", 2}, {"name", "UTILITY"}}, Json{{"id", 3}, {"name", "MARKETING"}}});
    languages =
        Json::array({Json{{"code", "en"}, {"name", "English"}}, Json{{"code", "ar"}, {"name", "Arabic"}},
                     Json{{"code", "en_US"}, {"name", "English (US)"}}});
    reservedNames =
        Json::array({Json{{"templateName", "winter_sale"}, {"language", "en"}, {"daysRemaining", 27}}});
    platformTemplates = Json::array({Json{{"templateName", "velmora_order_shipped"},
                                          {"language", "en"},
                                          {"metaTemplateCategory", "UTILITY"},
                                          {"bodyContent", "Your order {{1}} from {{2}} has shipped."}},
                                     Json{{"templateName", "velmora_order_shipped_ar"},
                                          {"language", "ar"},
                                          {"metaTemplateCategory", "UTILITY"},
                                          {"bodyContent", "تم شحن طلبك {{1}} من {{2}}."}}});
    slotConfig =
        Json::array({Json{{"slotKey", "order_shipped"},
                          {"description", "Sent when an order leaves the store"},
                          {"metaTemplateCategory", "UTILITY"},
                          {"availableFields", Json::array({"customer_name", "order_number", "store_name"})},
                          {"bindings", Json::array({Json{{"language", "en"},
                                                         {"templateName", "velmora_order_shipped"},
                                                         {"templateOwner", 1},
                                                         {"parameterBindings", nullptr}}})}}});
    install();
}

Json* TemplateRoutes::find(qint64 id) {
    for (Json& t : templates)
        if (t["id"] == id) return &t;
    return nullptr;
}

Json TemplateRoutes::sendable() const {
    Json out = Json::array();
    for (const Json& t : templates) {
        const Json deleted = t.value("metaDeletedAt", Json());
        if (t.value("status", Json()) == 2 && t.value("isActive", Json()) != false &&
            (deleted.is_null() || deleted == ""))
            out.push_back(t);
    }
    return out;
}

void TemplateRoutes::addApproved(const Json& approved) {
    using namespace template_seed;
    for (Json t : approved) {
        bool held = false;
        for (const Json& own : templates)
            held = held || (own.value("templateName", Json()) == t.value("templateName", Json()) &&
                            own.value("language", Json()) == t.value("language", Json()));
        if (held) continue;
        t["id"] = m_backend.lastIds().next("template", templates);
        t["status"] = 2;
        t["statusName"] = "APPROVED";
        // Its category as the list names them: the name it came with decides.
        const QString category = QString::fromStdString(t.value("categoryName", std::string())).toUpper();
        for (const Json& c : categories)
            if (QString::fromStdString(c.value("name", std::string())) == category) {
                t["categoryId"] = c["id"];
                t["categoryName"] = c["name"];
            }
        if (t.value("qualityScore", Json()).is_null()) t["qualityScore"] = "GREEN";
        if (!t.contains("createdAt")) t["createdAt"] = daysAgo(20);
        if (!t.contains("updatedAt")) t["updatedAt"] = daysAgo(1);
        templates.push_back(std::move(t));
    }
}

void TemplateRoutes::install() {
    using namespace template_seed;
    TestBackend& b = m_backend;
    const auto statusChanged = [this](const Json& t) {
        m_backend.hub().push(
            QStringLiteral("TemplateStatusChanged"),
            Json::array({Json{{"templateName", t["templateName"]}, {"newStatus", t["statusName"]}}}));
    };
    b.serve("GET", kTemplatesPath, [this](const RecordedRequest&) { return Answer::envelope(templates); });
    b.serve("GET", kTemplatePath, [this](const RecordedRequest& r) {
        const Json* t = find(queryNumber(r, "id"));
        return Answer::envelope(t ? *t : Json());
    });
    b.serve("POST", kDeletePath, [this](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, "id");
        Json kept = Json::array();
        for (const Json& t : templates)
            if (t["id"] != id) kept.push_back(t);
        templates = kept;
        return Answer::envelope(true);
    });
    b.serve("POST", kSubmitPath, [this, statusChanged](const RecordedRequest& r) {
        Json* t = find(queryNumber(r, "id"));
        if (!t)
            return Answer::envelope(nullptr, false, r.inLanguage("Template not found", "القالب غير موجود"));
        if (t->value("bodyContent", std::string()).find("{{1}}") == 0)
            return Answer::envelope(
                nullptr, false,
                r.inLanguage("Meta refused the template: the body may not start with a variable.",
                             "رفضت ميتا القالب: لا يجوز أن يبدأ النص بمتغير."));
        (*t)["status"] = 1;
        (*t)["statusName"] = "PENDING";
        t->erase("rejectionReason");
        statusChanged(*t);
        return Answer::envelope(true);
    });
    b.serve("POST", kActivePath, [this](const RecordedRequest& r) {
        Json* t = find(queryNumber(r, "templateId"));
        if (!t)
            return Answer::envelope(nullptr, false, r.inLanguage("Template not found", "القالب غير موجود"));
        const bool on =
            QUrlQuery(r.query).queryItemValue(QStringLiteral("isActive")) == QLatin1String("true");
        (*t)["isActive"] = on;
        return Answer::envelope(true, true,
                                on ? r.inLanguage("Template activated", "تم تفعيل القالب")
                                   : r.inLanguage("Template deactivated", "تم إيقاف القالب"));
    });
    b.serve("POST", kSyncPath, [this, statusChanged](const RecordedRequest& r) {
        // Meta has decided on the pending ones meanwhile.
        for (Json& t : templates)
            if (t["status"] == 1) {
                t["status"] = 2;
                t["statusName"] = "APPROVED";
                t["qualityScore"] = nullptr;
                statusChanged(t);
            }
        return Answer::envelope(true, true, r.inLanguage("Statuses are up to date", "الحالات محدّثة"));
    });
    b.serve("POST", kUploadHeaderPath,
            [](const RecordedRequest&) { return Answer::envelope("4::aW1hZ2UvanBlZw==:ARb-demo-header"); });
    b.serve("POST", kCreatePath, [this](const RecordedRequest& r) {
        Json t = r.json();
        t["id"] = m_backend.lastIds().next("template", templates);
        t["status"] = 0;
        t["statusName"] = "DRAFT";
        t["createdAt"] = daysAgo(0);
        t["updatedAt"] = daysAgo(0);
        for (const Json& c : categories)
            if (c["id"] == t["categoryId"]) t["categoryName"] = c["name"];
        templates.push_back(t);
        return Answer::envelope(t, true, r.inLanguage("Template created", "تم إنشاء القالب"));
    });
    b.serve("POST", kUpdatePath, [this](const RecordedRequest& r) {
        Json* t = find(queryNumber(r, "id"));
        if (!t)
            return Answer::envelope(nullptr, false, r.inLanguage("Template not found", "القالب غير موجود"));
        const Json sent = r.json();
        for (const char* key :
             {"templateName", "categoryId", "language", "headerType", "headerContent", "headerExamplesJson",
              "bodyContent", "bodyExamplesJson", "footerContent", "buttonsJson"})
            if (sent.contains(key)) (*t)[key] = sent[key];
        for (const Json& c : categories)
            if (c["id"] == (*t)["categoryId"]) (*t)["categoryName"] = c["name"];
        (*t)["updatedAt"] = daysAgo(0);
        return Answer::envelope(*t, true, r.inLanguage("Template updated", "تم تحديث القالب"));
    });
    b.serve("GET", "/api/v1/Messaging/WhatsApp/GetReservedTemplateNames",
            [this](const RecordedRequest&) { return Answer::envelope(reservedNames); });
    b.serve("GET", "/api/v1/Messaging/WhatsApp/GetWhatsAppTemplateLanguages",
            [this](const RecordedRequest&) { return Answer::envelope(languages); });
    b.serve("GET", "/api/v1/Messaging/WhatsApp/GetWhatsAppTemplateCategories",
            [this](const RecordedRequest&) { return Answer::envelope(categories); });
    b.serve("GET", "/api/v1/Messaging/WhatsApp/GetSystemMerchantTemplates",
            [this](const RecordedRequest&) { return Answer::envelope(platformTemplates); });
    b.serve("GET", "/api/WhatsApp/GetSlotsConfig", [this](const RecordedRequest& r) {
        Json config = slotConfig;
        for (Json& slot : config)
            if (slot["slotKey"] == "order_shipped")
                slot["description"] =
                    r.inLanguage("Sent when an order leaves the store", "تُرسل عند خروج الطلب من المتجر");
        return Answer::envelope(config);
    });
    b.serve("POST", "/api/WhatsApp/SaveSlotsConfig", [this](const RecordedRequest& r) {
        // The saved bindings replace each slot's own; the slot's description and fields stay the server's.
        const Json body = r.json();
        for (const Json& saved : body.value("Slots", Json::array())) {
            for (Json& slot : slotConfig) {
                if (slot["slotKey"] != saved.value("SlotKey", Json())) continue;
                Json bindings = Json::array();
                for (const Json& b : saved.value("Bindings", Json::array()))
                    bindings.push_back(Json{{"language", b.value("Language", Json())},
                                            {"templateName", b.value("TemplateName", Json())},
                                            {"templateOwner", b.value("TemplateOwner", Json())},
                                            {"parameterBindings", b.value("ParameterBindings", Json())}});
                slot["bindings"] = bindings;
            }
        }
        return Answer::envelope(true, true,
                                r.inLanguage("Slots configuration saved.", "تم حفظ إعدادات القوالب."));
    });
}

} // namespace velmora::testbackend

#include "moc_template_routes.cpp"
