#include "store_profile_routes.h"

#include "auth_routes.h"
#include "location_routes.h"
#include "media_routes.h"
#include "session_routes.h"
#include "test_backend.h"

namespace velmora::testbackend {

namespace store_profile {

// The form keys of the store save and the keys the profile is read with.
struct FormKey {
    const char* form;
    const char* key;
};
constexpr FormKey kTextKeys[] = {
    {"Name", "name"},
    {"Address", "address"},
    {"PhoneNo", "phoneNo"},
    {"Email", "email"},
    {"WhatsappNo", "whatsappNo"},
    {"FacebookLink", "facebookLink"},
    {"InstagramLink", "instagramLink"},
    {"SnapchatLink", "snapchatLink"},
    {"YoutubeLink", "youtubeLink"},
    {"TikTokLink", "tikTokLink"},
    {"XLink", "xLink"},
    {"MaroofLink", "maroofLink"},
    {"SaudiBusinessLink", "saudiBusinessLink"},
    {"dashColor", "dashColor"},
    {"notificationsLanguage", "notificationsLanguage"},
    {"SecondaryLanguage", "secondaryLanguage"},
    {"storeDescriptionEn", "storeDescriptionEn"},
    {"storeDescriptionAr", "storeDescriptionAr"},
    {"CRName", "crName"},
    {"cr", "cr"},
    {"taxNo", "taxNo"},
};
constexpr FormKey kFlagKeys[] = {
    {"isTrailingDomainActive", "isTrailingDomainActive"},
    {"isEmailOTPSignInEnabled", "isEmailOTPSignInEnabled"},
    {"isWhatsappOTPSignInEnabled", "isWhatsappOTPSignInEnabled"},
    {"useSimpleInventory", "useSimpleInventory"},
    {"useVat", "useVat"},
    {"useOrderCheckState", "useOrderCheckState"},
    {"isActive", "isActive"},
    {"DimensionsEnabled", "dimensionsEnabled"},
    {"DangerousGoodsEnabled", "dangerousGoodsEnabled"},
};
constexpr FormKey kNumberKeys[] = {
    {"DefaultBoxLength", "defaultBoxLength"},
    {"DefaultBoxWidth", "defaultBoxWidth"},
    {"DefaultBoxHeight", "defaultBoxHeight"},
};
constexpr FormKey kAccountTextKeys[] = {
    {"Name", "name"},
    {"PhoneNo", "phoneNo"},
    {"WhatsappNo", "whatsappNo"},
    {"DashColor", "dashColor"},
    {"NotificationsLanguage", "notificationsLanguage"},
};

const FormPart* partNamed(const QList<FormPart>& parts, const char* name) {
    for (const FormPart& part : parts)
        if (part.name == QLatin1String(name)) return &part;
    return nullptr;
}

QString textOf(const FormPart& part) {
    return QString::fromUtf8(part.body);
}

// A multipart flag: the form sends "true" and "false"; "" is a flag it did not set.
std::optional<bool> flagOf(const FormPart& part) {
    const QString text = textOf(part).trimmed().toLower();
    if (text == u"true") return true;
    if (text == u"false") return false;
    return std::nullopt;
}

Json country(const char* code) {
    for (const Json& c : LocationRoutes::countries(false))
        if (c.value("countryCode", std::string()) == code) return c;
    return nullptr;
}

} // namespace store_profile

KeptLists StoreProfileRoutes::keptLists() {
    return {{QStringLiteral("storeProfile.account"),
             [this] { return accounts.value(AuthRoutes::kDemoMerchantId); },
             [this](const Json& kept) {
                 if (kept.is_object()) accounts[AuthRoutes::kDemoMerchantId] = kept;
             }},
            {QStringLiteral("storeProfile.uploads"), [this] { return uploads; },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 uploads = kept;
                 republishUploads();
             }}};
}

Json StoreProfileRoutes::demoStoreProfile() {
    Json store = SessionRoutes::demoStore();
    store["name"] = "Muscat Perfumes";
    store["address"] = "Sultan Qaboos Street, Al Khuwair, Muscat";
    store["phoneNo"] = "+96824001122";
    store["email"] = "hello@muscat-perfumes.example";
    store["whatsappNo"] = "+96891234567";
    store["crName"] = "Muscat Perfumes Trading LLC";
    store["cr"] = "1284739";
    store["taxNo"] = "OM1100287364";
    store["storeDescriptionEn"] =
        "Oud, musk and attars blended in Muscat since 1998, with gift sets wrapped by hand.";
    store["storeDescriptionAr"] = "عود ومسك وعطور ممزوجة في مسقط منذ عام 1998، مع مجموعات هدايا مغلفة يدويًا.";
    store["photoURL"] = "/files/logos/muscat.png";
    store["notificationsLanguage"] = "ar";
    store["country"] = store_profile::country("OM");
    store["currency"] = Json{{"currencyID", 3},
                             {"currencyCode", "OMR"},
                             {"currencyNameEn", "Omani Rial"},
                             {"currencyNameAr", "ريال عماني"},
                             {"decimalPlaces", 3}};
    store["isEmailOTPSignInEnabled"] = true;
    store["isWhatsappOTPSignInEnabled"] = true;
    store["useSimpleInventory"] = true;
    store["useOrderCheckState"] = false;
    store["dimensionsEnabled"] = false;
    store["defaultBoxLength"] = 30.0;
    store["defaultBoxWidth"] = 20.0;
    store["defaultBoxHeight"] = 12.5;
    store["isActive"] = true;
    return store;
}

Json StoreProfileRoutes::demoAccount() {
    Json account = SessionRoutes::demoProfile();
    account["name"] = "Muscat Perfumes";
    account["phoneNo"] = "+96824001122";
    account["whatsappNo"] = "+96891234567";
    account["notificationsLanguage"] = "ar";
    account["photoURL"] = "/files/logos/muscat.png";
    return account;
}

StoreProfileRoutes::StoreProfileRoutes(TestBackend& backend, SessionRoutes& session, MediaRoutes* media)
    : m_session(session)
    , m_media(media) {
    const Write edit{kArea};
    stores.insert(AuthRoutes::kDemoMerchantId, demoStoreProfile());
    accounts.insert(AuthRoutes::kDemoMerchantId, demoAccount());
    // The session answers both profile calls and the start bundle with what is kept here.
    session.storeProfile = [this](const RecordedRequest& request) {
        return shown(storeFor(request), request);
    };
    session.coreProfile = [this](const RecordedRequest& request) {
        return shown(accountFor(request), request);
    };
    backend.serve(edit, QLatin1String(kUpdateCompanyPath),
                  [this](const RecordedRequest& request) { return updateCompany(request); });
    backend.serve(edit, QLatin1String(kUpdateAccountPath),
                  [this](const RecordedRequest& request) { return updateAccount(request); });
}

Json& StoreProfileRoutes::storeFor(const RecordedRequest& request) {
    const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
    if (storeOf)
        if (Json* kept = storeOf(merchant)) return *kept;
    if (const auto demo = stores.find(merchant); demo != stores.end()) return *demo;
    // Another merchant's store is the session's, which its set-up writes too.
    Json& part = m_session.bundleFor(request)["store"];
    if (!part.is_object()) part = Json{{"ok", true}, {"value", Json::object()}};
    if (!part["value"].is_object()) part["value"] = Json::object();
    return part["value"];
}

Json& StoreProfileRoutes::accountFor(const RecordedRequest& request) {
    const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
    if (const auto demo = accounts.find(merchant); demo != accounts.end()) return *demo;
    Json& profile = m_session.bundleFor(request)["profile"];
    if (!profile.is_object()) profile = Json::object();
    return profile;
}

Json StoreProfileRoutes::shown(Json record, const RecordedRequest& request) const {
    for (const char* key : {"photoURL", "faviconURL"})
        if (record.contains(key) && record[key].is_string()) {
            const QString address = QString::fromStdString(record[key].get<std::string>());
            if (address.startsWith(u'/')) record[key] = (request.origin() + address).toStdString();
        }
    if (record.contains("currency") && record["currency"].is_object()) {
        Json& currency = record["currency"];
        currency["localizedCurrencyName"] =
            currency.value(request.asksArabic() ? "currencyNameAr" : "currencyNameEn", Json());
    }
    return record;
}

QString StoreProfileRoutes::keepPicture(const QString& name, const QByteArray& bytes,
                                        const QByteArray& type) {
    uploads[name.toStdString()] =
        Json{{"bytes", bytes.toBase64().toStdString()}, {"type", type.toStdString()}};
    if (m_media) m_media->store(name, bytes, type);
    return QLatin1String(MediaRoutes::kFilesPrefix) + name;
}

void StoreProfileRoutes::republishUploads() {
    if (!m_media || !uploads.is_object()) return;
    for (const auto& [name, file] : uploads.items())
        if (file.is_object())
            m_media->store(
                QString::fromStdString(name),
                QByteArray::fromBase64(QByteArray::fromStdString(file.value("bytes", std::string()))),
                QByteArray::fromStdString(file.value("type", std::string())));
}

Answer StoreProfileRoutes::updateCompany(const RecordedRequest& request) {
    using namespace store_profile;
    const QList<FormPart> parts = request.formParts();
    if (!partNamed(parts, "Name"))
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("The store's details are missing"),
                                                   QStringLiteral("بيانات المتجر ناقصة")));
    Json& store = storeFor(request);
    for (const FormKey& k : kTextKeys)
        if (const FormPart* part = partNamed(parts, k.form)) store[k.key] = textOf(*part).toStdString();
    for (const FormKey& k : kFlagKeys)
        if (const FormPart* part = partNamed(parts, k.form))
            if (const std::optional<bool> flag = flagOf(*part)) store[k.key] = *flag;
    for (const FormKey& k : kNumberKeys)
        if (const FormPart* part = partNamed(parts, k.form)) {
            bool ok = false;
            const double value = textOf(*part).trimmed().toDouble(&ok);
            store[k.key] = ok ? Json(value) : Json(nullptr);
        }
    const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
    const struct {
        const char* flag;
        const char* file;
        const char* key;
        const char* name;
    } pictures[] = {{"ShouldUpdateCompanyPhoto", "CompanyPhoto", "photoURL", "logo"},
                    {"ShouldUpdateCompanyFavicon", "CompanyFavicon", "faviconURL", "favicon"}};
    for (const auto& picture : pictures) {
        const FormPart* flag = partNamed(parts, picture.flag);
        if (!flag || flagOf(*flag) != true) continue;
        if (const FormPart* file = partNamed(parts, picture.file); file && !file->body.isEmpty()) {
            const QString name = QStringLiteral("store/%1-%2-%3.png")
                                     .arg(merchant)
                                     .arg(QLatin1String(picture.name))
                                     .arg(uploads.size() + 1);
            store[picture.key] = keepPicture(name, file->body, file->contentType).toStdString();
        } else {
            store.erase(picture.key); // the picture was removed
        }
    }
    // The dashboard colour is the merchant's one colour: the post-login load reads it from the core
    // account, so the store's save writes it there too.
    if (const Json colour = store.value("dashColor", Json()); colour.is_string())
        accountFor(request)["dashColor"] = colour;
    return Answer::envelope(nullptr);
}

Answer StoreProfileRoutes::updateAccount(const RecordedRequest& request) {
    using namespace store_profile;
    const QList<FormPart> parts = request.formParts();
    Json& account = accountFor(request);
    for (const FormKey& k : kAccountTextKeys)
        if (const FormPart* part = partNamed(parts, k.form)) account[k.key] = textOf(*part).toStdString();
    const FormPart* flag = partNamed(parts, "ShouldUpdateCompanyPhoto");
    const FormPart* file = partNamed(parts, "CompanyPhoto");
    if (flag && flagOf(*flag) == true && file && !file->body.isEmpty()) {
        const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
        const QString name = QStringLiteral("account/%1-logo-%2.png").arg(merchant).arg(uploads.size() + 1);
        account["photoURL"] = keepPicture(name, file->body, file->contentType).toStdString();
    }
    // The store settings page shows the same colour as the account's.
    if (const Json colour = account.value("dashColor", Json()); colour.is_string())
        storeFor(request)["dashColor"] = colour;
    return Answer::envelope(shown(account, request));
}

} // namespace velmora::testbackend
