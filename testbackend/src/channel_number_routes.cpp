#include "auth_routes.h"
#include "channel_routes.h"
#include "test_backend.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrlQuery>

#include <functional>

namespace velmora::testbackend {

namespace number_routes {

QString text(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

Json* byId(Json& list, qint64 id) {
    for (Json& item : list)
        if (item.value("id", Json()) == Json(id)) return &item;
    return nullptr;
}

qint64 idOf(const RecordedRequest& request) {
    return QUrlQuery(request.query).queryItemValue(QStringLiteral("id")).toLongLong();
}

Json profile(const char* about, const char* description, const char* address, const char* email,
             Json websites, const char* vertical) {
    return Json{{"about", about},
                {"description", description},
                {"address", address},
                {"email", email},
                {"websites", std::move(websites)},
                {"vertical", vertical},
                {"profilePictureUrl", nullptr}};
}

QString nowText(qint64 addSeconds = 0) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(addSeconds)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace number_routes

void ChannelRoutes::seedNumbers(Store& store) {
    using namespace number_routes;
    // Two numbers of the store's own business (the inbox's conversations run on them) and a shop number
    // that also runs on the WhatsApp Business app, in a second, verified business.
    store.numbers = Json::array({
        Json{{"id", 1},
             {"wabaId", "104511223344"},
             {"phoneNumberId", "201100000001"},
             {"businessId", "880011"},
             {"displayPhoneNumber", "+962 79 000 0001"},
             {"verifiedName", "Velmora Demo"},
             {"isDefault", true},
             {"isRegistered", true},
             {"isCoexistence", false},
             {"inboundEnabled", true},
             {"createdAt", "2025-11-02T09:15:00"},
             {"qualityRating", "GREEN"},
             {"messagingLimitTier", "TIER_250"},
             {"accountStatus", "CONNECTED"}},
        Json{{"id", 2},
             {"wabaId", "104511223344"},
             {"phoneNumberId", "201100000002"},
             {"businessId", "880011"},
             {"displayPhoneNumber", "+962 79 000 0002"},
             {"verifiedName", "Velmora Demo Sales"},
             {"isDefault", false},
             {"isRegistered", false},
             {"isCoexistence", false},
             {"inboundEnabled", false},
             {"createdAt", "2026-01-20T13:40:00"},
             {"qualityRating", "YELLOW"},
             {"messagingLimitTier", "TIER_250"},
             {"accountStatus", "CONNECTED"}},
        Json{{"id", 3},
             {"wabaId", "109988776655"},
             {"phoneNumberId", "201100000003"},
             {"businessId", "880022"},
             {"displayPhoneNumber", "+968 9123 4567"},
             {"verifiedName", "Muscat Perfumes Shop"},
             {"isDefault", false},
             {"isRegistered", true},
             {"isCoexistence", true},
             {"inboundEnabled", true},
             {"createdAt", "2026-03-05T08:00:00"},
             {"qualityRating", nullptr},
             {"messagingLimitTier", "TIER_10K"},
             {"accountStatus", "CONNECTED"}},
    });
    store.metaNumbers = Json::array({
        Json{{"id", 1},
             {"businessId", "880011"},
             {"status", "CONNECTED"},
             {"verifiedName", "Velmora Demo"},
             {"nameStatus", "APPROVED"},
             {"qualityRating", "GREEN"},
             {"limitTier", "TIER_250"},
             {"isCoexistence", false},
             {"canChangeName", true}},
        Json{{"id", 2},
             {"businessId", "880011"},
             {"status", "PENDING"},
             {"verifiedName", "Velmora Demo Sales"},
             {"nameStatus", "APPROVED"},
             {"newNameStatus", "PENDING_REVIEW"},
             {"newDisplayName", "Velmora Sales"},
             {"qualityRating", "YELLOW"},
             {"limitTier", "TIER_250"},
             {"isCoexistence", false},
             {"canChangeName", true}},
        Json{{"id", 3},
             {"businessId", "880022"},
             {"status", "CONNECTED"},
             {"verifiedName", "Muscat Perfumes Shop"},
             {"nameStatus", "AVAILABLE_WITHOUT_REVIEW"},
             {"limitTier", "TIER_10K"},
             {"isCoexistence", true},
             {"canChangeName", false}},
    });
    store.businesses = Json::array({
        Json{{"businessId", "880011"},
             {"businessName", "Velmora Demo"},
             {"verificationStatus", "not_verified"},
             {"canSend", "LIMITED"},
             {"limitTier", "TIER_250"},
             {"verifyUrl", "https://business.facebook.com/settings/security"}},
        Json{{"businessId", "880022"},
             {"businessName", "Muscat Perfumes"},
             {"verificationStatus", "verified"},
             {"canSend", "OK"},
             {"limitTier", "TIER_10K"}},
    });
    store.profiles = Json{
        {"1",
         profile("Perfumes and gifts, delivered across the region.",
                 "Velmora Demo sells perfumes, oud and gift sets. Ask us about orders, delivery and returns.",
                 "Abdali Boulevard, Amman", "care@velmora-demo.example",
                 Json::array({"https://velmora-demo.example"}), "RETAIL")},
        {"2", profile("Sales team — offers and bulk orders.", "", "", "sales@velmora-demo.example",
                      Json::array(), "UNDEFINED")},
        {"3",
         profile("Muscat Perfumes, Al Khuwair.", "Our shop's own number.", "Al Khuwair, Muscat", "",
                 Json::array({"https://muscat-perfumes.example", "https://instagram.com/muscatperfumes"}),
                 "BEAUTY")},
    };
    store.chatBox =
        Json{{"featureEnabled", true},
             {"isEnabled", true},
             {"showOnStore", true},
             {"ecommerceActivated", true},
             {"hasSecretKey", true},
             {"secretKeyLast4", "k9Qe"},
             {"secretKeyCreatedAt", "2026-02-14T10:00:00"},
             {"prevSecretKeyExpiresAt", nullptr},
             {"allowedWebsites", Json::array({"velmora-demo.example", "blog.velmora-demo.example"})},
             {"allowTestHosts", false},
             {"askFor", 1},
             {"askAfterMessages", 2},
             {"confirmWithCode", true},
             {"codePhoneNumberId", 1},
             {"codeTemplateStatus", "approved"},
             {"nameMode", 1},
             {"aiAutoReplyOn", true},
             {"aiRepliesPerVisitorPerDay", 20},
             {"color", "#1F6FEB"},
             {"position", 0},
             {"greetingAr", "أهلاً بك في فيلمورا! كيف نقدر نساعدك؟"},
             {"greetingEn", "Welcome to Velmora! How can we help?"},
             {"showWhatsAppButton", true}};
}

void ChannelRoutes::addNumberRoutes(TestBackend& backend) {
    using namespace number_routes;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kChannelsArea};
    const Write editProfile{kProfileArea};
    const auto notFound = [](const RecordedRequest& r) {
        return Answer::envelope(
            nullptr, false,
            r.inLanguage(QStringLiteral("Number not found"), QStringLiteral("الرقم غير موجود")));
    };

    backend.serve(get, QLatin1String(kNumbersPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(storeOf(r).numbers); });
    backend.serve(get, QLatin1String(kMetaStatusPath), [this](const RecordedRequest& r) {
        Store& store = storeOf(r);
        Json numbers = Json::array();
        for (const Json& number : store.numbers) {
            const qint64 id = number.value("id", Json(0)).get<qint64>();
            if (Json* meta = byId(store.metaNumbers, id)) {
                Json shown = *meta;
                shown["phoneNumberId"] = number.value("phoneNumberId", Json());
                shown["displayPhoneNumber"] = number.value("displayPhoneNumber", Json());
                numbers.push_back(shown);
            }
        }
        return Answer::envelope(Json{
            {"businesses", store.businesses}, {"numbers", numbers}, {"checkedAt", nowText().toStdString()}});
    });
    backend.serve(edit, QLatin1String(kRegisterPath), [this, notFound](const RecordedRequest& r) {
        Store& store = storeOf(r);
        Json* number = byId(store.numbers, idOf(r));
        if (!number) return notFound(r);
        (*number)["isRegistered"] = true;
        if (Json* meta = byId(store.metaNumbers, idOf(r))) (*meta)["status"] = "CONNECTED";
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kSetDefaultPath), [this, notFound](const RecordedRequest& r) {
        Store& store = storeOf(r);
        if (!byId(store.numbers, idOf(r))) return notFound(r);
        for (Json& number : store.numbers)
            number["isDefault"] = number.value("id", Json()) == Json(idOf(r));
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kDeregisterPath), [this, notFound](const RecordedRequest& r) {
        Store& store = storeOf(r);
        Json& numbers = store.numbers;
        for (auto it = numbers.begin(); it != numbers.end(); ++it)
            if (it->value("id", Json()) == Json(idOf(r))) {
                const bool wasDefault = it->value("isDefault", false) == true;
                numbers.erase(it);
                if (wasDefault && !numbers.empty()) numbers[0]["isDefault"] = true;
                return Answer::envelope(true);
            }
        return notFound(r);
    });
    backend.serve(edit, QLatin1String(kInboundPath), [this, notFound](const RecordedRequest& r) {
        Json* number = byId(storeOf(r).numbers, idOf(r));
        if (!number) return notFound(r);
        (*number)["inboundEnabled"] =
            QUrlQuery(r.query).queryItemValue(QStringLiteral("enabled")) == QLatin1String("true");
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kRequestNamePath), [this, notFound](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 id = body.is_object() ? body.value("id", Json(0)).get<qint64>() : 0;
        const QString name = body.is_object() ? text(body.value("name", Json())).trimmed() : QString();
        Json* meta = byId(storeOf(r).metaNumbers, id);
        if (!meta) return notFound(r);
        if (name.size() < 3)
            return Answer::envelope(
                false, false,
                r.inLanguage(QStringLiteral("The name is too short"), QStringLiteral("الاسم قصير جداً")));
        (*meta)["newNameStatus"] = "PENDING_REVIEW";
        (*meta)["newDisplayName"] = name.toStdString();
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kActivateNamePath), [this, notFound](const RecordedRequest& r) {
        Store& store = storeOf(r);
        Json* meta = byId(store.metaNumbers, idOf(r));
        if (!meta) return notFound(r);
        if (meta->value("newNameStatus", Json()) != Json("APPROVED"))
            return Answer::envelope(false, false,
                                    r.inLanguage(QStringLiteral("Meta has not approved a new name"),
                                                 QStringLiteral("لم توافق Meta على اسم جديد")));
        (*meta)["verifiedName"] = meta->value("newDisplayName", Json());
        (*meta)["nameStatus"] = "APPROVED";
        meta->erase("newNameStatus");
        meta->erase("newDisplayName");
        if (Json* number = byId(store.numbers, idOf(r))) (*number)["verifiedName"] = (*meta)["verifiedName"];
        return Answer::envelope(true);
    });

    // The business profile of a number: the default number when none is named.
    const auto numberFor = [this](const RecordedRequest& r, const Json& named) -> std::optional<qint64> {
        const Store& store = storeOf(r);
        if (named.is_number_integer()) return named.get<qint64>();
        for (const Json& number : store.numbers)
            if (number.value("isDefault", false) == true) return number.value("id", Json(0)).get<qint64>();
        if (!store.numbers.empty()) return store.numbers[0].value("id", Json(0)).get<qint64>();
        return std::nullopt;
    };
    backend.serve(get, QLatin1String(kProfilePath), [this, numberFor](const RecordedRequest& r) {
        const QString named = QUrlQuery(r.query).queryItemValue(QStringLiteral("numberId"));
        const std::optional<qint64> id = numberFor(r, named.isEmpty() ? Json() : Json(named.toLongLong()));
        Store& store = storeOf(r);
        const Json* number = id ? byId(store.numbers, *id) : nullptr;
        if (!number)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Connect a WhatsApp number first"),
                                                 QStringLiteral("اربط رقم واتساب أولاً")));
        const std::string key = std::to_string(*id);
        Json shown = store.profiles.value(key, Json::object());
        shown["numberId"] = *id;
        shown["displayPhoneNumber"] = number->value("displayPhoneNumber", Json());
        shown["verifiedName"] = number->value("verifiedName", Json());
        if (store.pictures.contains(*id))
            shown["profilePictureUrl"] =
                (r.origin() + QLatin1String(kPicturesPrefix) + QString::number(*id) + QStringLiteral(".jpg"))
                    .toStdString();
        return Answer::envelope(shown);
    });
    backend.serve(editProfile, QLatin1String(kUpdateProfilePath),
                  [this, numberFor](const RecordedRequest& r) {
                      const Json body = r.json().is_object() ? r.json() : Json::object();
                      const std::optional<qint64> id = numberFor(r, body.value("numberId", Json()));
                      Store& store = storeOf(r);
                      if (!id || !byId(store.numbers, *id))
                          return Answer::envelope(false, false,
                                                  r.inLanguage(QStringLiteral("Number not found"),
                                                               QStringLiteral("الرقم غير موجود")));
                      Json& own = store.profiles[std::to_string(*id)];
                      if (!own.is_object()) own = Json::object();
                      for (const char* key : {"about", "address", "description", "email", "websites"})
                          own[key] = body.value(key, Json());
                      own["vertical"] = body.value("vertical", Json("UNDEFINED"));
                      return Answer::envelope(true);
                  });
    backend.serve(editProfile, QLatin1String(kProfilePicturePath),
                  [this, numberFor](const RecordedRequest& r) {
                      QByteArray picture;
                      Json named;
                      for (const FormPart& part : r.formParts()) {
                          if (part.name == QLatin1String("file")) picture = part.body;
                          if (part.name == QLatin1String("numberId")) named = part.body.toLongLong();
                      }
                      const std::optional<qint64> id = numberFor(r, named);
                      if (!id || picture.isEmpty())
                          return Answer::envelope(
                              false, false,
                              r.inLanguage(QStringLiteral("Send a picture"), QStringLiteral("أرسل صورة")));
                      storeOf(r).pictures.insert(*id, picture);
                      files.put(pictureName(merchantOf(r), *id), picture, "image/jpeg");
                      return Answer::envelope(true);
                  });
    backend.setPrefixHandler(get, QLatin1String(kPicturesPrefix), [this](const RecordedRequest& r) {
        const qint64 id = r.path.mid(qsizetype(qstrlen(kPicturesPrefix))).section(u'.', 0, 0).toLongLong();
        // Pictures are public addresses: the demo merchant's.
        const auto it = demo.pictures.constFind(id);
        if (it == demo.pictures.constEnd()) return Answer::withStatus(404);
        Answer answer = Answer::withStatus(200, *it);
        answer.headers = {{"Content-Type", "image/jpeg"}};
        return answer;
    });

    // The page the browser opens to connect a number; it reads the login token from its own fragment.
    backend.serve(get, QLatin1String(kSignupPagePath), [](const RecordedRequest&) {
        Answer answer = Answer::withStatus(
            200, QByteArrayLiteral(
                     "<!doctype html><html><head><meta charset=\"utf-8\"><title>Connect WhatsApp</title>"
                     "</head><body><h1>Connect WhatsApp</h1><p>The demo store connects no number. "
                     "Close this page and return to the dashboard.</p></body></html>"));
        answer.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return answer;
    });
}

void ChannelRoutes::addChatBoxRoutes(TestBackend& backend) {
    using namespace number_routes;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kChannelsArea};
    const auto shown = [this](const RecordedRequest& r) {
        Store& store = storeOf(r);
        Json settings = store.chatBox.empty() ? Json{{"featureEnabled", true}, {"ecommerceActivated", false}}
                                              : store.chatBox;
        Json phones = Json::array();
        for (const Json& number : store.numbers)
            phones.push_back(Json{{"id", number.value("id", Json())},
                                  {"displayPhoneNumber", number.value("displayPhoneNumber", Json())},
                                  {"isDefault", number.value("isDefault", false)}});
        settings["phoneNumbers"] = phones;
        settings["scriptLine"] =
            (QStringLiteral("<script src=\"") + r.origin() + QStringLiteral("/chatbox.js\" data-store=\"") +
             QString::number(AuthRoutes::merchantOf(r).value_or(AuthRoutes::kDemoMerchantId)) +
             QStringLiteral("\" async></script>"))
                .toStdString();
        return settings;
    };
    backend.serve(get, QLatin1String(kChatBoxPath),
                  [shown](const RecordedRequest& r) { return Answer::envelope(shown(r)); });
    backend.serve(edit, QLatin1String(kSaveChatBoxPath), [this, shown](const RecordedRequest& r) {
        const Json body = r.json().is_object() ? r.json() : Json::object();
        Json& own = storeOf(r).chatBox;
        if (own.empty()) own = Json{{"featureEnabled", true}, {"ecommerceActivated", false}};
        const std::pair<const char*, const char*> keys[] = {
            {"IsEnabled", "isEnabled"},
            {"ShowOnStore", "showOnStore"},
            {"AllowedWebsites", "allowedWebsites"},
            {"AllowTestHosts", "allowTestHosts"},
            {"AskFor", "askFor"},
            {"AskAfterMessages", "askAfterMessages"},
            {"ConfirmWithCode", "confirmWithCode"},
            {"CodePhoneNumberId", "codePhoneNumberId"},
            {"NameMode", "nameMode"},
            {"AiRepliesPerVisitorPerDay", "aiRepliesPerVisitorPerDay"},
            {"Color", "color"},
            {"Position", "position"},
            {"GreetingAr", "greetingAr"},
            {"GreetingEn", "greetingEn"},
            {"ShowWhatsAppButton", "showWhatsAppButton"}};
        for (const auto& [wire, stored] : keys)
            if (body.contains(wire)) own[stored] = body[wire];
        if (own.value("color", Json()) == Json("")) own["color"] = nullptr;
        // The code message is made once the code is asked for; the demo's Meta approves it at once.
        if (own.value("confirmWithCode", false) == true && !own.contains("codeTemplateStatus"))
            own["codeTemplateStatus"] = "pending";
        else if (own.value("confirmWithCode", false) == true)
            own["codeTemplateStatus"] = "approved";
        return Answer::envelope(shown(r));
    });
    backend.serve(edit, QLatin1String(kChatBoxKeyPath), [this](const RecordedRequest& r) {
        Json& own = storeOf(r).chatBox;
        if (own.empty()) own = Json{{"featureEnabled", true}, {"ecommerceActivated", false}};
        const QByteArray seed =
            QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + QByteArray::number(++m_secretCount);
        const QString key =
            QStringLiteral("vcb_sec_") +
            QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(40));
        if (own.value("hasSecretKey", false) == true)
            own["prevSecretKeyExpiresAt"] = nowText(86400).toStdString();
        own["hasSecretKey"] = true;
        own["secretKeyLast4"] = key.right(4).toStdString();
        own["secretKeyCreatedAt"] = nowText().toStdString();
        // Only the last four characters stay; the key itself is in this answer alone.
        return Answer::envelope(key.toStdString());
    });
}

} // namespace velmora::testbackend
