#include "channel_routes.h"

#include "auth_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace velmora::testbackend {

namespace channel_seed {

std::string hoursAgo(qint64 hours) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-3600 * hours)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

QString text(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A made-up key or secret of the demo store: readable, different each time, never a real one.
QString madeUp(const char* prefix, int n) {
    const QByteArray seed =
        QByteArray(prefix) + QByteArray::number(n) + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    return QString::fromLatin1(prefix) +
           QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(32));
}

Json key(qint64 id, const char* name, const char* prefix, bool active, qint64 createdHoursAgo,
         std::optional<qint64> usedHoursAgo) {
    Json out{{"id", id},
             {"name", name},
             {"keyPrefix", prefix},
             {"scopes", "send,status"},
             {"isActive", active},
             {"createdAt", hoursAgo(createdHoursAgo)},
             {"lastUsedAt", usedHoursAgo ? Json(hoursAgo(*usedHoursAgo)) : Json()}};
    if (!active) out["revokedAt"] = hoursAgo(createdHoursAgo / 2);
    return out;
}

// A contact who stopped promotions as the list of them shows one: how and since when, as the contact keeps
// it (one that keeps nothing of it stopped in a way not known); only one who stopped from WhatsApp itself
// cannot be resubscribed by the store.
Json optedOutRow(const Json& contact) {
    const Json optOut = contact.value("optOut", Json::object());
    const Json source = optOut.value("source", Json());
    return Json{{"contactId", contact.value("id", Json())},
                {"name", contact.value("displayName", Json(""))},
                {"phone", contact.value("phoneNumber", Json(""))},
                {"since", optOut.value("at", Json())},
                {"source", source},
                {"word", optOut.value("word", Json())},
                {"canResubscribe", source != "whatsapp"}};
}

// The words every store has, the button's labels and the server's default replies.
Json settingsAnswer(const Json& own, qint64 optedOutCount, const RecordedRequest& request) {
    const auto list = [&own](const char* key) { return own.value(key, Json::array()); };
    const auto confirm = [&own](const char* key) { return own.value(key, Json()); };
    return Json{
        {"optOutWordsAr", list("optOutWordsAr")},
        {"optOutWordsEn", list("optOutWordsEn")},
        {"optInWordsAr", list("optInWordsAr")},
        {"optInWordsEn", list("optInWordsEn")},
        {"confirmOptOutAr", confirm("confirmOptOutAr")},
        {"confirmOptOutEn", confirm("confirmOptOutEn")},
        {"confirmOptInAr", confirm("confirmOptInAr")},
        {"confirmOptInEn", confirm("confirmOptInEn")},
        {"isDefault", own.empty()},
        {"defaultConfirmOptOutAr", "تم إيقاف العروض من {business}. لإعادتها أرسل {start}."},
        {"defaultConfirmOptOutEn",
         "You won't get promotions from {business} anymore. Send {start} to get them again."},
        {"defaultConfirmOptInAr", "أهلاً بعودتك! ستصلك عروض {business} مجدداً. للإيقاف أرسل {stop}."},
        {"defaultConfirmOptInEn",
         "Welcome back! You'll get promotions from {business} again. Send {stop} to stop."},
        {"buttonLabels", Json::array({"Stop promotions", "إيقاف العروض"})},
        {"coreOptOutWords", Json::array({"STOP", "توقف", "الغاء"})},
        {"coreOptInWords", Json::array({"START", "ابدأ"})},
        {"optedOutCount", optedOutCount},
        {"businessName",
         request.inLanguage(QStringLiteral("Muscat Perfumes"), QStringLiteral("عطور مسقط")).toStdString()},
        {"minOptOutWords", 0},
        {"minOptInWords", 0}};
}

Json ownSettings(const Json& body) {
    Json own = Json::object();
    for (const char* key : {"OptOutWordsAr", "OptOutWordsEn", "OptInWordsAr", "OptInWordsEn"}) {
        std::string lower = key;
        lower[0] = char(std::tolower(lower[0]));
        own[lower] = body.value(key, Json::array());
    }
    for (const char* key : {"ConfirmOptOutAr", "ConfirmOptOutEn", "ConfirmOptInAr", "ConfirmOptInEn"}) {
        std::string lower = key;
        lower[0] = char(std::tolower(lower[0]));
        own[lower] = body.value(key, Json());
    }
    return own;
}

} // namespace channel_seed

KeptLists ChannelRoutes::keptLists() {
    return {{QStringLiteral("channels.stores"), [this] { return keptStores(); },
             [this](const Json& kept) { restoreStores(kept); }}};
}

ChannelRoutes::Store ChannelRoutes::demoStore() {
    using namespace channel_seed;
    Store store;
    store.keys = Json::array({key(1, "Order system", "vk_live_8Hq2", true, 24 * 40, 3),
                              key(2, "Warehouse app", "vk_live_Zt91", true, 24 * 12, std::nullopt),
                              key(3, "Old website", "vk_live_p0Lm", false, 24 * 200, 24 * 90)});
    store.webhook = Json{{"isConfigured", true},
                         {"callbackUrl", "https://orders.muscat-perfumes.example/velmora/webhook"},
                         {"signingSecret", madeUp("whsec_", 0).toStdString()},
                         {"isActive", true},
                         {"lastDeliveryAt", hoursAgo(2)},
                         {"lastDeliveryStatus", "200 OK"}};
    store.optOut = Json{{"optOutWordsAr", Json::array({"قف"})},
                        {"optOutWordsEn", Json::array({"unsubscribe", "no more"})},
                        {"optInWordsAr", Json::array({"اشترك"})},
                        {"optInWordsEn", Json::array({"subscribe"})},
                        {"confirmOptOutAr", nullptr},
                        {"confirmOptOutEn", nullptr},
                        {"confirmOptInAr", nullptr},
                        {"confirmOptInEn", "Welcome back to Muscat Perfumes offers!"}};
    seedNumbers(store);
    return store;
}

qint64 ChannelRoutes::merchantOf(const RecordedRequest& request) {
    return AuthRoutes::isDemoMerchant(request) ? AuthRoutes::kDemoMerchantId
                                               : *AuthRoutes::merchantOf(request);
}

QString ChannelRoutes::pictureName(qint64 merchant, qint64 number) {
    return QStringLiteral("profile-%1-%2").arg(merchant).arg(number);
}

Json ChannelRoutes::keptStores() const {
    const auto record = [](const Store& store) {
        Json pictures = Json::array();
        for (auto it = store.pictures.cbegin(); it != store.pictures.cend(); ++it)
            pictures.push_back(it.key());
        return Json{
            {"keys", store.keys},       {"webhook", store.webhook},         {"optOut", store.optOut},
            {"numbers", store.numbers}, {"metaNumbers", store.metaNumbers}, {"businesses", store.businesses},
            {"chatBox", store.chatBox}, {"profiles", store.profiles},       {"pictures", pictures}};
    };
    Json all{{std::to_string(AuthRoutes::kDemoMerchantId), record(demo)}};
    for (auto it = m_others.cbegin(); it != m_others.cend(); ++it)
        all[std::to_string(it.key())] = record(*it);
    return all;
}

void ChannelRoutes::restoreStores(const Json& kept) {
    if (!kept.is_object()) return;
    for (const auto& [key, record] : kept.items()) {
        bool ok = false;
        const qint64 merchant = QString::fromStdString(key).toLongLong(&ok);
        if (!ok || !record.is_object()) continue;
        Store& store = merchant == AuthRoutes::kDemoMerchantId ? demo : m_others[merchant];
        const auto restore = [&record](const char* name, Json& into) {
            const Json value = record.value(name, Json());
            if (value.type() == into.type()) into = value;
        };
        restore("keys", store.keys);
        restore("webhook", store.webhook);
        restore("optOut", store.optOut);
        restore("numbers", store.numbers);
        restore("metaNumbers", store.metaNumbers);
        restore("businesses", store.businesses);
        restore("chatBox", store.chatBox);
        restore("profiles", store.profiles);
        for (const Json& number : record.value("pictures", Json::array()))
            if (number.is_number_integer())
                if (const std::optional<KeptFile> picture =
                        files.get(pictureName(merchant, number.get<qint64>())))
                    store.pictures.insert(number.get<qint64>(), picture->bytes);
    }
}

QList<const Json*> ChannelRoutes::optedOutOf(const RecordedRequest& request) const {
    QList<const Json*> out;
    if (!contactsOf) return out;
    for (const Json& c : contactsOf(request))
        if (c.value("marketingOptOut", false) == true) out << &c;
    // The latest to stop first; those whose time is not known last.
    const auto at = [](const Json* c) {
        return channel_seed::text(c->value("optOut", Json::object()).value("at", Json()));
    };
    std::stable_sort(out.begin(), out.end(), [&at](const Json* a, const Json* b) { return at(a) > at(b); });
    return out;
}

ChannelRoutes::Store& ChannelRoutes::storeOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return demo;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = m_others.find(merchant);
    if (it == m_others.end()) it = m_others.insert(merchant, Store{});
    return *it;
}

ChannelRoutes::ChannelRoutes(TestBackend& backend)
    : demo(demoStore())
    , m_lastKeyId(3)
    , m_secretCount(1) {
    using namespace channel_seed;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write editKeys{kKeysArea};
    const Write editOptOut{kCampaignsArea};
    const auto body = [](const RecordedRequest& r) {
        Json b = r.json();
        return b.is_object() ? b : Json::object();
    };

    backend.serve(get, QLatin1String(kKeysPath),
                  [this](const RecordedRequest& r) { return Answer::envelope(storeOf(r).keys); });
    backend.serve(editKeys, QLatin1String(kCreateKeyPath), [this, body](const RecordedRequest& r) {
        const QString name = text(body(r).value("Name", Json())).trimmed();
        if (name.isEmpty())
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("Name the key"), QStringLiteral("اكتب اسم المفتاح")));
        const QString whole = madeUp("vk_live_", ++m_secretCount);
        const qint64 id = m_lastKeyId = nextIdIn(storeOf(r).keys, m_lastKeyId);
        Json listed{{"id", id},
                    {"name", name.toStdString()},
                    {"keyPrefix", whole.left(12).toStdString()},
                    {"scopes", "send,status"},
                    {"isActive", true},
                    {"createdAt", hoursAgo(0)},
                    {"lastUsedAt", nullptr}};
        storeOf(r).keys.insert(storeOf(r).keys.begin(), listed);
        Json made = listed;
        made.erase("isActive");
        made.erase("lastUsedAt");
        made["apiKey"] = whole.toStdString();
        return Answer::envelope(made);
    });
    backend.serve(editKeys, QLatin1String(kRevokeKeyPath), [this, body](const RecordedRequest& r) {
        const Json id = body(r).value("Id", Json());
        for (Json& k : storeOf(r).keys)
            if (k.value("id", Json()) == id) {
                k["isActive"] = false;
                k["revokedAt"] = hoursAgo(0);
                return Answer::envelope(true);
            }
        return Answer::envelope(
            nullptr, false,
            r.inLanguage(QStringLiteral("Key not found"), QStringLiteral("المفتاح غير موجود")));
    });
    backend.serve(get, QLatin1String(kWebhookPath), [this](const RecordedRequest& r) {
        const Json& webhook = storeOf(r).webhook;
        return Answer::envelope(webhook.empty() ? Json{{"isConfigured", false}, {"isActive", true}}
                                                : webhook);
    });
    backend.serve(editKeys, QLatin1String(kSaveWebhookPath), [this, body](const RecordedRequest& r) {
        const Json b = body(r);
        const QString address = text(b.value("CallbackUrl", Json())).trimmed();
        if (!address.startsWith(QLatin1String("https://")))
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("The callback URL must start with https://"),
                             QStringLiteral("يجب أن يبدأ رابط الاستدعاء بـ \u2066https://\u2069")));
        Json& webhook = storeOf(r).webhook;
        if (webhook.empty() || !webhook.contains("signingSecret"))
            webhook["signingSecret"] = madeUp("whsec_", ++m_secretCount).toStdString();
        webhook["isConfigured"] = true;
        webhook["callbackUrl"] = address.toStdString();
        webhook["isActive"] = b.value("IsActive", true) == true;
        return Answer::envelope(webhook);
    });
    backend.serve(editKeys, QLatin1String(kRegeneratePath), [this](const RecordedRequest& r) {
        Json& webhook = storeOf(r).webhook;
        if (webhook.value("isConfigured", false) != true)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Save a webhook URL first"),
                                                 QStringLiteral("احفظ رابط الويب هوك أولاً")));
        webhook["signingSecret"] = madeUp("whsec_", ++m_secretCount).toStdString();
        return Answer::envelope(webhook);
    });

    backend.serve(get, QLatin1String(kOptOutPath), [this](const RecordedRequest& r) {
        return Answer::envelope(settingsAnswer(storeOf(r).optOut, qint64(optedOutOf(r).size()), r));
    });
    backend.serve(editOptOut, QLatin1String(kSaveOptOutPath), [this, body](const RecordedRequest& r) {
        Store& store = storeOf(r);
        store.optOut = ownSettings(body(r));
        return Answer::envelope(settingsAnswer(store.optOut, qint64(optedOutOf(r).size()), r));
    });
    backend.serve(editOptOut, QLatin1String(kResetOptOutPath), [this](const RecordedRequest& r) {
        Store& store = storeOf(r);
        store.optOut = Json::object();
        return Answer::envelope(settingsAnswer(store.optOut, qint64(optedOutOf(r).size()), r));
    });
    backend.serve(get, QLatin1String(kOptedOutPath), [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const qint64 page = std::max<qint64>(1, query.queryItemValue(QStringLiteral("page")).toLongLong());
        qint64 size = query.queryItemValue(QStringLiteral("pageSize")).toLongLong();
        size = size > 0 ? std::min<qint64>(size, 100) : 50;
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
        Json items = Json::array();
        qint64 total = 0;
        for (const Json* contact : optedOutOf(r)) {
            const Json shown = inLanguage(optedOutRow(*contact), r.asksArabic());
            if (!search.isEmpty() &&
                !text(shown.value("name", Json())).contains(search, Qt::CaseInsensitive) &&
                !text(shown.value("phone", Json())).contains(search))
                continue;
            if (total >= (page - 1) * size && total < page * size) items.push_back(shown);
            ++total;
        }
        return Answer::envelope(Json{{"total", total}, {"items", items}});
    });
    backend.serve(editOptOut, QLatin1String(kResubscribePath), [this, body](const RecordedRequest& r) {
        // The contact itself takes promotions again: the contacts list and the broadcasts read it so.
        const Json id = body(r).value("ContactId", Json());
        Json* contact = nullptr;
        if (contactsOf)
            for (Json& c : contactsOf(r))
                if (c.value("id", Json()) == id && c.value("marketingOptOut", false) == true) contact = &c;
        if (!contact)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("This customer has not stopped promotions"),
                                                 QStringLiteral("هذا العميل لم يوقف العروض")));
        if (optedOutRow(*contact).value("canResubscribe", false) != true)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Only the customer can undo this"),
                                                 QStringLiteral("العميل وحده يمكنه التراجع")));
        (*contact)["marketingOptOut"] = false;
        contact->erase("optOut");
        return Answer::envelope(true);
    });
    addNumberRoutes(backend);
    addChatBoxRoutes(backend);
}

} // namespace velmora::testbackend
