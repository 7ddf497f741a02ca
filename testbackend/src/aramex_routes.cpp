#include "aramex_routes.h"

#include "auth_routes.h"
#include "stock_routes.h"
#include "test_backend.h"

namespace velmora::testbackend {

namespace aramex_routes {

double number(const Json& body, const char* key) {
    return body.contains(key) && body[key].is_number() ? body[key].get<double>() : 0;
}

} // namespace aramex_routes

KeptLists AramexRoutes::keptLists() {
    return {{QStringLiteral("aramex.account"),
             [this] {
                 return Json{{"account", account.value_or(Json())},
                             {"identityState", identityState ? Json(*identityState) : Json()}};
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 const Json keptAccount = kept.value("account", Json());
                 account = keptAccount.is_object() ? std::optional<Json>(keptAccount) : std::nullopt;
                 const Json state = kept.value("identityState", Json());
                 identityState =
                     state.is_number_integer() ? std::optional<qint64>(state.get<qint64>()) : std::nullopt;
             }}};
}

double AramexRoutes::price(const Json& body) {
    const bool abroad = body.contains("DestinationCountryCode") && body["DestinationCountryCode"].is_string();
    double value = (abroad ? 8.0 : 2.5) + (abroad ? 3.5 : 1.25) * aramex_routes::number(body, "Kgs");
    if (body.contains("ContainsDangerousGoods") && body["ContainsDangerousGoods"] == true) value += 2.0;
    return value;
}

AramexRoutes::AramexRoutes(TestBackend& backend) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kAccountPath), [this](const RecordedRequest&) {
        return Answer::envelope(account ? *account : Json(nullptr));
    });
    backend.serve(get, QLatin1String(kIdentityPath), [this](const RecordedRequest&) {
        if (!identityState) return Answer::envelope(nullptr);
        Json request{{"id", 7},
                     {"crcopyUrlstring", ""},
                     {"identityCopyUrlstring", ""},
                     {"stateID", *identityState},
                     {"requestDate", "2026-11-02T09:30:00Z"},
                     {"modifyDate", "2026-11-03T12:00:00Z"},
                     {"modifiedBy", 1},
                     {"refuseReason", *identityState == 3 ? "The commercial record has expired" : ""}};
        return Answer::envelope(request);
    });
    backend.serve(edit, QLatin1String(kSubmitIdentityPath), [this](const RecordedRequest&) {
        identityState = 1;
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kUpdateAccountPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object())
            return Answer::envelope(nullptr, false, QStringLiteral("The account is missing"));
        const bool platform = body.value("IsPlatformAccount", Json(false)) == Json(true);
        if (platform) {
            if (AuthRoutes::merchantOf(request) == StockRoutes::kSaudiMerchant)
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(
                        QStringLiteral("The platform's Aramex service is for stores in Oman only"),
                        QStringLiteral("خدمة أرامكس من المنصة متاحة لمتاجر عُمان فقط")));
            if (identityState != 2)
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(QStringLiteral("The identity request is not approved yet"),
                                       QStringLiteral("لم تتم الموافقة على طلب الهوية بعد")));
            account = Json{{"id", 1}, {"isPlatformAccount", true}, {"countryCode", "OM"}};
        } else {
            // The PIN and the password are Aramex's to check: the store holds the account without them,
            // so that neither is answered nor written to the store file.
            account = Json{{"id", 1},
                           {"isPlatformAccount", false},
                           {"accountNumber", body.value("AccountNumber", Json(nullptr))},
                           {"username", body.value("Username", Json(nullptr))},
                           {"countryCode", "OM"},
                           {"accountEntity", body.value("AccountEntity", Json(nullptr))}};
        }
        return Answer::envelope(true);
    });
    backend.serve(get, QLatin1String(kCalculatorAccountsPath), [this](const RecordedRequest&) {
        Json accounts =
            Json::array({Json{{"id", 21}, {"countryCode", "OM"}, {"displayLabel", "Platform Account"}}});
        if (account && account->value("isPlatformAccount", Json(false)) == Json(false))
            accounts.insert(accounts.begin(),
                            Json{{"id", 11}, {"countryCode", "OM"}, {"displayLabel", "My Account"}});
        return Answer::envelope(accounts);
    });
    backend.serve(post, QLatin1String(kCalculatePath), [](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("AccountId"))
            return Answer::envelope(nullptr, false, QStringLiteral("The account is missing"));
        return Answer::envelope(Json{{"currencyCode", "OMR"}, {"value", price(body)}});
    });
}

} // namespace velmora::testbackend
