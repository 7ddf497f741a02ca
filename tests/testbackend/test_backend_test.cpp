#include "auth_routes.h"
#include "broadcast_routes.h"
#include "demo_store.h"
#include "discount_routes.h"
#include "hub_endpoint.h"
#include "inbox_routes.h"
#include "kept_files.h"
#include "media_routes.h"
#include "store_calls.h"
#include "store_file.h"
#include "support/waits.h"
#include "template_routes.h"
#include "test_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

using velmora::store_calls::callAs;
using velmora::store_calls::fetch;
using velmora::store_calls::Result;
using velmora::testbackend::Answer;
using velmora::testbackend::TestBackend;

namespace {

class TestBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(backend.listen(), 0); }
    QNetworkRequest at(const QString& target) {
        return QNetworkRequest(QUrl(backend.baseUrl().toString() + target));
    }
    TestBackend backend;
    QNetworkAccessManager network;
};

} // namespace

TEST_F(TestBackendTest, RecordsRequestsAndAnswersWithEnvelopes) {
    backend.setAnswer("POST", "/api/Things/Save", Answer::envelope(Json{{"id", 3}}));
    QNetworkRequest request = at("/api/Things/Save?a=1&b=x%20y");
    request.setRawHeader("authorization", "Bearer abc");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const Result result = fetch(network, request, "POST", R"({"Name":"n","Id":2})");
    EXPECT_EQ(result.status, 200);
    const Json body = Json::parse(result.body.toStdString());
    EXPECT_EQ(body.dump(), R"({"success":true,"message":null,"returnedValue":{"id":3},"errorCode":null})");

    ASSERT_EQ(backend.requests().size(), 1);
    const auto& recorded = backend.requests().first();
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.path, "/api/Things/Save");
    EXPECT_EQ(recorded.query, "a=1&b=x%20y");
    EXPECT_EQ(recorded.header("Authorization"), "Bearer abc");
    EXPECT_EQ(recorded.json().dump(), R"({"Name":"n","Id":2})"); // key order as sent
}

TEST_F(TestBackendTest, OnceAnswersComeFirstThenTheStandingOne) {
    backend.once("GET", "/api/x", Answer::withStatus(503));
    backend.once("GET", "/api/x", Answer::withStatus(400));
    backend.setAnswer("GET", "/api/x", Answer::envelope(1));
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 503);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 400);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 200);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 200);
    EXPECT_EQ(fetch(network, at("/api/unknown"), "GET").status, 404);
}

TEST_F(TestBackendTest, DelaysDropsAndStreams) {
    Answer slow = Answer::envelope(true);
    slow.delayMs = 150;
    backend.setAnswer("GET", "/api/slow", slow);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(fetch(network, at("/api/slow"), "GET").status, 200);
    EXPECT_GE(timer.elapsed(), 140);

    backend.setAnswer("GET", "/api/drop", Answer::dropped());
    EXPECT_NE(fetch(network, at("/api/drop"), "GET").error, QNetworkReply::NoError);

    Answer stream;
    stream.headers = {{"Content-Type", "text/event-stream"}};
    stream.chunks = {{"data: 1\n", 0}, {"\ndata: 2\n\n", 30}};
    backend.setAnswer("POST", "/api/stream", stream);
    const Result streamed = fetch(network, at("/api/stream"), "POST");
    EXPECT_EQ(streamed.body, "data: 1\n\ndata: 2\n\n");
}

TEST_F(TestBackendTest, ServesTheDemoStore) {
    backend.loadDemoStore();
    const Result result = fetch(network, at("/api/Core/Company/GetMyCompany"), "GET");
    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(Json::parse(result.body.toStdString())["returnedValue"].contains("nameAr"));
}

TEST_F(TestBackendTest, WronglyTypedClientJsonIsABadRequestAndTheBackendStaysUp) {
    velmora::testbackend::AuthRoutes auth(backend);
    QNetworkRequest tokenRequest = at(velmora::testbackend::AuthRoutes::kTokenPath);
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const Result issued = fetch(network, tokenRequest, "POST", "{}");
    ASSERT_EQ(issued.status, 200);
    const Json token = Json::parse(issued.body.toStdString())["returnedValue"]["tokenString"];
    QNetworkRequest login = at(velmora::testbackend::AuthRoutes::kLoginPath);
    login.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(token.get<std::string>()));
    login.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    EXPECT_EQ(fetch(network, login, "POST", R"({"userTypeId":2,"email":5,"password":"x"})").status, 400);

    // The hub's handshake and messages: a wrongly typed member is refused or ignored, never thrown.
    const QString hubPath = QString::fromLatin1(velmora::testbackend::HubEndpoint::defaultPath);
    // Sends the messages once connected; the answers until the wanted number came (or the connection ended).
    const auto exchange = [&](const QStringList& messages, int wanted = 1) {
        const QByteArray negotiation =
            fetch(network, at(hubPath + "/negotiate?negotiateVersion=1"), "POST").body;
        QUrl socketUrl = backend.baseUrl();
        socketUrl.setScheme(QStringLiteral("ws"));
        socketUrl.setPath(hubPath);
        socketUrl.setQuery(QStringLiteral("id=") +
                           QString::fromStdString(
                               Json::parse(negotiation.toStdString())["connectionToken"].get<std::string>()));
        QWebSocket socket;
        QStringList answers;
        QEventLoop loop;
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
            answers << text;
            if (answers.size() >= wanted) loop.quit();
        });
        QObject::connect(&socket, &QWebSocket::connected, [&] {
            for (const QString& message : messages)
                socket.sendTextMessage(message);
        });
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        socket.open(socketUrl);
        loop.exec();
        return answers;
    };
    EXPECT_EQ(exchange({"{\"protocol\":5,\"version\":\"1\"}\x1e"}),
              QStringList{"{\"error\":\"Unsupported protocol\"}\x1e"});
    EXPECT_EQ(exchange({"{\"protocol\":\"json\",\"version\":1}\x1e", "{\"type\":\"close\"}\x1e",
                        "{\"type\":[7]}\x1e"}),
              QStringList{"{}\x1e"});

    // Still serving.
    EXPECT_EQ(fetch(network, at("/api/unknown"), "GET").status, 404);
}

TEST_F(TestBackendTest, TheHubCompletesEveryInvocationThatAsksForAnAnswer) {
    backend.hub().setMethod("Echo", [](const Json& arguments) { return arguments; });
    backend.hub().setMethod("Leave", [](const Json&) { return Json(); });
    const QString hubPath = QString::fromLatin1(velmora::testbackend::HubEndpoint::defaultPath);
    const QByteArray negotiation = fetch(network, at(hubPath + "/negotiate?negotiateVersion=1"), "POST").body;
    QUrl socketUrl = backend.baseUrl();
    socketUrl.setScheme(QStringLiteral("ws"));
    socketUrl.setPath(hubPath);
    socketUrl.setQuery(
        QStringLiteral("id=") +
        QString::fromStdString(Json::parse(negotiation.toStdString())["connectionToken"].get<std::string>()));
    QWebSocket socket;
    QList<Json> answers;
    QEventLoop loop;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
        for (const QString& piece : text.split(QChar(0x1e), Qt::SkipEmptyParts)) {
            const Json message = Json::parse(piece.toStdString());
            if (message.value("type", 0) != 6) answers << message; // pings aside
        }
        if (answers.size() >= 5) loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::connected, [&] {
        socket.sendTextMessage("{\"protocol\":\"json\",\"version\":1}\x1e");
        // A method it has, in another case; one it does not; a void one; one without an id (no answer
        // wanted); a streamed invocation of a method it does not have.
        socket.sendTextMessage(R"({"type":1,"invocationId":"1","target":"echo","arguments":[2,"x"]})"
                               "\x1e"
                               R"({"type":1,"invocationId":"2","target":"JoinGroup","arguments":[]})"
                               "\x1e"
                               R"({"type":1,"invocationId":"3","target":"Leave","arguments":[]})"
                               "\x1e"
                               R"({"type":1,"target":"JoinGroup","arguments":[]})"
                               "\x1e"
                               R"({"type":4,"invocationId":"4","target":"Counter","arguments":[]})"
                               "\x1e");
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    socket.open(socketUrl);
    loop.exec();
    ASSERT_EQ(answers.size(), 5);
    EXPECT_EQ(answers[0], Json::object()); // the handshake
    EXPECT_EQ(answers[1], (Json{{"type", 3}, {"invocationId", "1"}, {"result", Json::array({2, "x"})}}));
    EXPECT_EQ(answers[2],
              (Json{{"type", 3}, {"invocationId", "2"}, {"error", "Unknown hub method 'JoinGroup'"}}));
    EXPECT_EQ(answers[3], (Json{{"type", 3}, {"invocationId", "3"}}));
    EXPECT_EQ(answers[4],
              (Json{{"type", 3}, {"invocationId", "4"}, {"error", "Unknown hub method 'Counter'"}}));
}

namespace {

class DemoStoreTest : public TestBackendTest {
protected:
    Json call(const QString& target, const char* language, qint64 merchant, const QByteArray& verb = "GET",
              const Json& body = Json()) {
        return callAs(network, backend, target, language, merchant, verb, body);
    }
    // A file sent into a chat from the attach sheet, as the demo merchant.
    Result sendFile(qint64 conversation, const QByteArray& bytes, const QByteArray& contentType,
                    const QByteArray& fileName) {
        const QByteArray boundary = "velmoraPictureBoundary";
        const QByteArray body =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"contentType\"\r\n\r\n" +
            contentType + "\r\n--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
            "\"\r\nContent-Type: " + contentType + "\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
        QNetworkRequest request = at(QStringLiteral("%1?conversationId=%2")
                                         .arg(velmora::testbackend::InboxRoutes::kMediaReplyPath)
                                         .arg(conversation));
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
        request.setRawHeader("Authorization",
                             "Bearer " + velmora::testbackend::AuthRoutes::makeJwt(
                                             Json{{"MerchantID", "1001"}, {"services", "WhatsApp"}})
                                             .toUtf8());
        return fetch(network, request, "POST", body);
    }
    velmora::testbackend::DemoStore store{backend};
};

} // namespace

TEST_F(DemoStoreTest, AnswersInTheLanguageAsked) {
    using velmora::testbackend::AuthRoutes;
    struct Case {
        QString target;
        const char* language;
        std::string pointer; // into the returned value
        std::string expected;
    };
    const Case cases[] = {
        {"/api/Statistics/GetStoreChecklist", "ar", "/items/0/title", "أضف سياسة توصيل"},
        {"/api/Statistics/GetStoreChecklist", "en", "/items/0/title", "Add a delivery policy"},
        {"/api/Core/Location/GetCountries?tier=0", "ar", "/0/localizedName", "عُمان"},
        {"/api/Core/Location/GetCitiesOfCountry?countryCode=SA", "en", "/0/localizedCityName", "Riyadh"},
        {"/api/Currencies/GetBaseCurrenciesForCountry?countryCode=AE", "ar", "/0/localizedCurrencyName",
         "درهم إماراتي"},
    };
    for (const Case& c : cases) {
        const Json answer = call(c.target, c.language, AuthRoutes::kDemoMerchantId);
        ASSERT_TRUE(answer.is_object()) << c.target.toStdString();
        EXPECT_EQ(answer["returnedValue"].at(Json::json_pointer(c.pointer)), c.expected)
            << c.target.toStdString();
    }
    const Json statistics =
        call("/api/Statistics/GetDashStatistics", "ar", AuthRoutes::kDemoMerchantId, "POST", Json::object());
    EXPECT_EQ(statistics["returnedValue"]["salesByClassifications"][0]["name"], "العود");
    const Json refused = call(AuthRoutes::kLoginPath, "en", 0, "POST", Json{{"email", "x@y.z"}});
    EXPECT_EQ(refused, Json(401)); // without the application token
}

TEST_F(DemoStoreTest, SearchFindsEitherLanguageAndThePicturesLoad) {
    using velmora::testbackend::AuthRoutes;
    const Json found = call("/api/GlobalSearch/Search", "ar", AuthRoutes::kDemoMerchantId, "POST",
                            Json{{"Text", "مسك"}, {"PerTypeLimit", 6}})["returnedValue"];
    ASSERT_EQ(found["products"].size(), 6u); // as many as asked for
    // Each hit is the catalogue's product of that id, which its editor opens.
    for (const Json& hit : found["products"]) {
        EXPECT_TRUE(QString::fromStdString(hit["nameAr"].get<std::string>()).contains(u"مسك")) << hit.dump();
        EXPECT_EQ(call(QStringLiteral("/api/Product/GetProductDetailsForDashboardSearch?productID=%1")
                           .arg(hit["id"].get<qint64>()),
                       "en", AuthRoutes::kDemoMerchantId)["returnedValue"]["productNameEn"],
                  hit["nameEn"]);
    }
    EXPECT_EQ(found["classifications"][0]["nameEn"], "Musk");
    EXPECT_FALSE(call("/api/GlobalSearch/Search", "en", AuthRoutes::kDemoMerchantId, "POST",
                      Json{{"Text", "salim"}, {"PerTypeLimit", 6}})["returnedValue"]["orders"]
                     .empty());

    const QUrl picture(QString::fromStdString(found["products"][0]["photoUrl"].get<std::string>()));
    EXPECT_EQ(picture.port(), backend.port());
    const Result image = fetch(network, QNetworkRequest(picture), "GET");
    EXPECT_EQ(image.status, 200);
    EXPECT_TRUE(image.body.startsWith("\x89PNG"));
    EXPECT_EQ(fetch(network, at("/demo/images/..%2Fdemo%2Fstore.json"), "GET").status, 404);
}

// The search's orders, customers and discounts and the overview's best sellers and classifications are the
// records the store keeps, as they are now: a customer added is found, a renamed classification shows its
// new name (and a product its new tax), and each hit's id opens the record it names.
TEST_F(DemoStoreTest, SearchAndOverviewNameTheStoresRecordsAsTheyAreNow) {
    using velmora::testbackend::AuthRoutes;
    const auto search = [this](const char* text, const char* language) {
        return call("/api/GlobalSearch/Search", language, AuthRoutes::kDemoMerchantId, "POST",
                    Json{{"Text", text}, {"PerTypeLimit", 6}})["returnedValue"];
    };
    Json added = store.customers.demo[0];
    added["id"] = 999;
    added["firstName"] = "Zahra";
    added["lastName"] = "Al Farsi";
    added["isCompany"] = false;
    added.erase("customerCompany");
    store.customers.demo.insert(store.customers.demo.begin(), added);
    const Json customers = search("zahra", "en")["customers"];
    ASSERT_EQ(customers.size(), 1u) << customers.dump();
    EXPECT_EQ(customers[0]["id"], 999);
    EXPECT_EQ(customers[0]["lastName"], "Al Farsi");

    const Json orders = search("salim", "en")["orders"];
    ASSERT_FALSE(orders.empty());
    for (const Json& hit : orders) {
        const Json order =
            call(QStringLiteral("/api/Order/getOrderDetails?orderID=%1").arg(hit["id"].get<qint64>()), "en",
                 AuthRoutes::kDemoMerchantId)["returnedValue"];
        EXPECT_EQ(hit["customerName"], order["orderUser"]["firstName"].get<std::string>() + ' ' +
                                           order["orderUser"]["lastName"].get<std::string>());
        EXPECT_EQ(hit["orderStateEn"], order["orderState"]["stateNameEn"]);
    }
    const Json discounts = search("oman20", "ar")["discounts"];
    ASSERT_EQ(discounts.size(), 1u);
    EXPECT_EQ(discounts[0]["couponCode"], "OMAN20");
    EXPECT_EQ(discounts[0]["name"], "اليوم الوطني 20%");

    for (Json& c : store.catalog.classifications)
        if (c["id"] == 21) {
            c["classificationNameEn"] = "Agarwood";
            c["taxPercentage"] = 10;
        }
    const Json statistics = call("/api/Statistics/GetDashStatistics", "en", AuthRoutes::kDemoMerchantId,
                                 "POST", Json::object())["returnedValue"];
    EXPECT_EQ(statistics["salesByClassifications"][0]["name"], "Agarwood");
    for (const Json& row : statistics["topSalesByProducts"])
        EXPECT_EQ(row["name"], (*store.catalog.productById(row["id"]))["productNameEn"]) << row.dump();
    // A product shows its classification's tax as the classification has it now (the discounts' prices
    // are taxed by it).
    const Json product = call("/api/Product/GetProductDetailsForDashboardSearch?productID=1", "en",
                              AuthRoutes::kDemoMerchantId)["returnedValue"];
    EXPECT_EQ(product["classification"]["taxPercentage"], 10);
}

TEST_F(DemoStoreTest, TheOverviewsChecklistIsWhatTheStoreLacksNow) {
    using velmora::testbackend::AuthRoutes;
    const auto open = [&] {
        std::set<std::string> keys;
        const Json checklist =
            call("/api/Statistics/GetStoreChecklist", "en", AuthRoutes::kDemoMerchantId)["returnedValue"];
        for (const Json& item : checklist["items"])
            if (item["done"] != true) keys.insert(item["key"].get<std::string>());
        return keys;
    };
    // The seed takes cards and bank transfers, delivers in Oman and sells products.
    EXPECT_TRUE(open().empty());

    Json& setup = store.payments.setupOf(AuthRoutes::kDemoMerchantId);
    for (Json& gateway : setup["gateways"])
        if (gateway["id"] == 102) gateway["isEnabled"] = false;
    EXPECT_TRUE(open().empty()) << "bank transfers are still taken";
    setup["bankAccounts"]["accounts"] = Json::array(); // nowhere to transfer to: cash on delivery alone
    EXPECT_EQ(open(), (std::set<std::string>{"no_payment"}));

    for (Json& country : store.shipping.countries)
        if (country["countryCode"] != "OM") country["isActive"] = false;
    EXPECT_EQ(open(), (std::set<std::string>{"no_payment"})) << "Oman is still delivered to";
    for (Json& country : store.shipping.countries)
        country["isActive"] = false;
    store.catalog.products = Json::array();
    EXPECT_EQ(open(), (std::set<std::string>{"no_payment", "delivery", "no_products"}));
}

TEST_F(DemoStoreTest, ACustomerSavedInOneLanguageKeepsWhatWasLeftAsItWasInTheOther) {
    using velmora::testbackend::AuthRoutes;
    const auto shown = [&](const char* language) {
        const Json page = call("/api/User/GetCustomersList", language, AuthRoutes::kDemoMerchantId, "POST",
                               Json{{"pageIndex", 0}, {"pageSize", 1}});
        EXPECT_TRUE(page.is_object()) << page.dump();
        return page.is_object() ? page["returnedValue"].at(0) : Json::object();
    };
    const Json english = shown("en");
    const Json arabic = shown("ar");
    ASSERT_NE(english["firstName"], arabic["firstName"]);
    ASSERT_FALSE(english["isCompany"].get<bool>());
    // The merchant changes the street on the Arabic screen and sends the rest as the form showed it.
    const Json address = arabic["address"];
    const Json body{{"Id", arabic["id"]},
                    {"FirstName", arabic["firstName"]},
                    {"LastName", arabic["lastName"]},
                    {"PhoneNumber", arabic["phoneNumber"]},
                    {"SignInMethodID", arabic["signInMethodID"]},
                    {"VerifiedPhoneNumber", nullptr},
                    {"EmailAddress", arabic.value("emailAddress", Json())},
                    {"IsCompany", false},
                    {"Address", Json{{"CityCode", address["cityCode"]},
                                     {"District", address["district"]},
                                     {"StreetName", "طريق 2801"},
                                     {"FullAddress", address["fullAddress"]},
                                     {"NationalAddress", address["nationalAddress"]}}},
                    {"CustomerCompany", Json{{"CompanyName", ""},
                                             {"CityCode", ""},
                                             {"PostalZone", ""},
                                             {"StreetName", ""},
                                             {"CitySubdivionName", ""},
                                             {"BuildingNumber", ""},
                                             {"TaxNo", ""},
                                             {"NationalAddress", ""}}}};
    const Json saved =
        call("/api/User/UpdateCustomerFromDash", "ar", AuthRoutes::kDemoMerchantId, "POST", body);
    ASSERT_TRUE(saved.is_object()) << saved.dump();
    ASSERT_EQ(saved["success"], true) << saved.dump();
    const Json after = shown("en");
    EXPECT_EQ(after["firstName"], english["firstName"]);
    EXPECT_EQ(after["lastName"], english["lastName"]);
    EXPECT_EQ(after["address"]["district"], english["address"]["district"]);
    EXPECT_EQ(after["address"]["fullAddress"], english["address"]["fullAddress"]);
    EXPECT_EQ(after["address"]["streetName"], "طريق 2801"); // what was typed, in either language
    EXPECT_EQ(shown("ar")["firstName"], arabic["firstName"]);
}

TEST_F(DemoStoreTest, TheNewStoreIsUnfinishedUntilTheWizardsFinish) {
    using velmora::testbackend::AuthRoutes;
    const auto missing = [&] {
        const Json status =
            call("/api/Core/Merchant/GetSetupStatus", "en", AuthRoutes::kNewStoreMerchantId)["returnedValue"];
        Json fields = Json::array();
        for (const Json& m : status["missing"])
            fields.push_back(m["field"]);
        return fields;
    };
    EXPECT_EQ(missing(), (Json{"country", "baseCurrency", "city", "domain"}));
    EXPECT_TRUE(call("/api/Core/Merchant/GetSetupStatus", "en",
                     AuthRoutes::kDemoMerchantId)["returnedValue"]["missing"]
                    .empty());

    Json wizard{{"CountryCode", "OM"},
                {"CityCode", "SLL"},
                {"CurrencyID", 1},
                {"FixedDeliveryPrice", 2},
                {"IsCashOnDeliveryEnabled", false},
                {"IsTransferEnabled", true},
                {"TrailingDomain", "muscatperfumes"},
                {"PhoneNo", "+96891112222"},
                {"PrimaryLanguage", "ar"},
                {"SecondaryLanguage", nullptr}};
    const char* path = "/api/merchant/SubmitMerchantStartWizard";
    // A taken sub-domain is refused in the language asked, and nothing changes.
    const Json taken = call(path, "ar", AuthRoutes::kNewStoreMerchantId, "POST", wizard);
    EXPECT_EQ(taken["success"], false);
    EXPECT_EQ(taken["message"], "هذا النطاق الفرعي محجوز لمتجر آخر");
    EXPECT_EQ(missing().size(), 4u);

    wizard["TrailingDomain"] = "salalah-scents";
    EXPECT_EQ(call(path, "en", AuthRoutes::kNewStoreMerchantId, "POST", wizard)["success"], true);
    EXPECT_TRUE(missing().empty());
    const Json profile = call("/api/Core/Merchant/GetDashboardStart", "en",
                              AuthRoutes::kNewStoreMerchantId)["returnedValue"]["profile"];
    EXPECT_EQ(profile["countryCode"], "OM");
    EXPECT_EQ(profile["currencyCode"], "OMR");
}

TEST(TestBackendRoutes, EveryVerbAndPathOfTheDemoStoreHasOneRouteAndASecondStopsTheStart) {
    using velmora::testbackend::InboxRoutes;
    TestBackend backend;
    const velmora::testbackend::DemoStore store(backend);
    const auto conflicts = [&] { return backend.conflicts().join(QStringLiteral(", ")).toStdString(); };
    EXPECT_EQ(conflicts(), "");
    // A test's own answer in place of a route's is no second route.
    backend.setAnswer("GET", InboxRoutes::kStagesPath, Answer::envelope(1));
    EXPECT_EQ(conflicts(), "");

    backend.serve("POST", InboxRoutes::kSaveStagePath,
                  [](const velmora::testbackend::RecordedRequest&) { return Answer::envelope(true); });
    EXPECT_EQ(conflicts(), std::string("POST ") + InboxRoutes::kSaveStagePath);
    EXPECT_EQ(backend.listen(), 0);
}

TEST_F(DemoStoreTest, TheProductEditorsChoicesAreThereOnReopening) {
    using velmora::testbackend::AuthRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    // A brand the merchant added, not one of the seeded ones.
    store.catalogEditors.brands.push_back(Json{{"id", 77}, {"nameEn", "Wadi"}, {"nameAr", "وادي"}});
    const Json values = Json::array({Json{{"specificationID", 5}, {"specificationOptionID", 51}}});
    const Json saved = call("/api/Product/UpdateProduct", "en", merchant, "POST",
                            Json{{"Id", 2},
                                 {"ProductNameEn", "Cambodian Oud 25 g"},
                                 {"ClassificationID", 22},
                                 {"BrandID", 77},
                                 {"SpecificationValues", values}});
    ASSERT_EQ(saved["success"], true) << saved.dump();
    const Json reopened =
        call("/api/Product/GetProductDetailsForDashboardSearch?productID=2", "en", merchant)["returnedValue"];
    EXPECT_EQ(reopened["brandID"], 77);
    EXPECT_EQ(reopened["brand"]["nameEn"], "Wadi");
    EXPECT_EQ(reopened["classificationID"], 22);
    EXPECT_EQ(reopened["specificationValues"], values);
    EXPECT_EQ(reopened["productNameEn"], "Cambodian Oud 25 g");
}

// A product that pending orders hold stock of is not deleted, from its row as from an import; an option
// group counts the store's products that use it now, so a deleted product no longer keeps it in use.
TEST_F(DemoStoreTest, ADeletedProductLeavesItsOptionGroupsAndAHeldOneIsNotDeleted) {
    using velmora::testbackend::AuthRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto library = [&] {
        std::map<qint64, qint64> counts;
        const Json groups = call("/api/Product/GetMerchantOptionGroups", "en", merchant)["returnedValue"];
        for (const Json& g : groups)
            counts[g["id"].get<qint64>()] = g["productsCount"].get<qint64>();
        return counts;
    };
    const auto removeProduct = [&](qint64 id, const char* language) {
        return call(QStringLiteral("/api/Product/DeleteProduct?productID=%1").arg(id), language, merchant,
                    "POST");
    };
    const auto removeGroup = [&](qint64 id, const char* language) {
        return call("/api/Product/DeleteOptionGroup", language, merchant, "POST", Json{{"ID", id}});
    };

    // Product 9 (a user of Size, 501) has stock held by an order: the row delete says so and keeps it.
    const qint64 sizeUsers = library().at(501);
    for (const char* language : {"en", "ar"}) {
        const Json refused = removeProduct(9, language);
        EXPECT_EQ(refused["success"], false);
        EXPECT_EQ(refused["message"], language == std::string("en")
                                          ? "Has 1 reserved in pending orders"
                                          : "يحتوي على 1 محجوزة في طلبات قيد التنفيذ");
    }
    ASSERT_TRUE(store.catalog.productById(Json(9)));
    // Once nothing of it is held, it goes, and Size counts one product less.
    for (Json& p : store.catalog.products)
        if (p["id"] == 9)
            for (Json& line : p["inventoryQTYs"])
                line["reservedQTY"] = 0;
    ASSERT_EQ(removeProduct(9, "en")["success"], true);
    EXPECT_EQ(library().at(501), sizeUsers - 1);

    // A new product with a group of its own, then deleted: the group is used by none and goes plainly.
    const Json group{{"id", -1},
                     {"nameEn", "Bottle"},
                     {"nameAr", "القارورة"},
                     {"selectionType", 0},
                     {"values", Json::array({Json{{"id", -2}, {"nameEn", "Glass"}, {"nameAr", "زجاج"}}})}};
    const Json created = call(
        "/api/Product/CreateNewProduct", "en", merchant, "POST",
        Json{{"ClassificationID", 23}, {"ProductNameEn", "Sohar Rose"}, {"Options", Json::array({group})}});
    ASSERT_EQ(created["success"], true) << created.dump();
    const qint64 product = created["returnedValue"]["id"].get<qint64>();
    const Json linked = call(QStringLiteral("/api/Product/GetProductOptions?productID=%1").arg(product), "en",
                             merchant)["returnedValue"];
    ASSERT_EQ(linked.size(), 1u);
    const qint64 own = linked[0]["id"].get<qint64>();
    EXPECT_EQ(library().at(own), 1);
    ASSERT_EQ(removeProduct(product, "en")["success"], true);
    EXPECT_EQ(library().at(own), 0);
    EXPECT_EQ(removeGroup(own, "en")["success"], true);

    // A group still in use is refused in words that agree with the count.
    struct Refusal {
        qint64 group; // Gift wrapping (products 1 and 4), Bottle colour (product 2)
        const char* language;
        const char* message;
    };
    const Refusal refusals[] = {
        {502, "en", "2 products still use this option group"},
        {503, "en", "1 product still uses this option group"},
        {502, "ar", "لا يزال منتجان يستخدمان مجموعة الخيارات هذه"},
        {503, "ar", "لا يزال منتج واحد يستخدم مجموعة الخيارات هذه"},
    };
    for (const Refusal& r : refusals) {
        const Json refused = removeGroup(r.group, r.language);
        EXPECT_EQ(refused["success"], false) << r.group;
        EXPECT_EQ(refused["message"], r.message) << r.group << r.language;
    }
}

TEST_F(DemoStoreTest, StockMovesTheCataloguesProductsAndWritesTheLedger) {
    using velmora::testbackend::AuthRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const Json created = call("/api/Product/CreateNewProduct", "en", merchant, "POST",
                              Json{{"ClassificationID", 21},
                                   {"ProductNameEn", "Dhofar Luban 20 g"},
                                   {"ProductNameAr", "لبان ظفار 20 غ"},
                                   {"SellingPrice", 4}});
    ASSERT_EQ(created["success"], true) << created.dump();
    const Json id = created["returnedValue"]["id"];
    const auto quantities = [&] {
        const Json page = call("/api/Inventory/GetProductsInventoryQTYs", "en", merchant, "POST",
                               Json{{"pageIndex", 0}, {"pageSize", 10}, {"search", "Dhofar Luban"}});
        return page["returnedValue"];
    };
    const auto inWarehouse = [&] {
        const Json page = call("/api/Product/GetProducts", "en", merchant, "POST",
                               Json{{"pageIndex", 0}, {"pageSize", 5}, {"search", "Dhofar Luban"}});
        qint64 qty = 0;
        for (const Json& row : page["returnedValue"][0]["inventoryQTYs"])
            if (row["inventoryID"] == 21) qty += row["qty"].get<qint64>();
        return qty;
    };
    const auto ledger = [&] {
        return call(
            QStringLiteral("/api/Inventory/GetInventoryTransactions?productId=%1&pageIndex=0&pageSize=20")
                .arg(id.get<qint64>()),
            "en", merchant)["returnedValue"];
    };
    // The new product is in the quantities, with nothing in stock.
    ASSERT_EQ(quantities().size(), 1u);
    EXPECT_EQ(quantities()[0]["id"], id);
    EXPECT_TRUE(quantities()[0]["inventoryQTYs"].empty());

    // A posted supply order of 5 shows in the products list, as one ledger line.
    const Json order =
        call("/api/Supplier/CreateNewSupplyOrder", "en", merchant, "POST",
             Json{{"SupplierID", 7},
                  {"InventoryID", 21},
                  {"SupplyDate", "2026-12-17T09:00:00"},
                  {"Items", Json::array({Json{{"ProductID", id}, {"Qty", 5}, {"CostPrice", 2}}})}});
    ASSERT_EQ(order["success"], true) << order.dump();
    ASSERT_EQ(call("/api/Supplier/PostSupplyOrder", "en", merchant, "POST",
                   Json{{"ID", std::stoll(order["returnedValue"].get<std::string>())}})["success"],
              true);
    EXPECT_EQ(inWarehouse(), 5);
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_EQ(ledger()[0]["transactionTypeID"], 2);

    // A manual update writes its ledger line too.
    const Json update =
        call("/api/Inventory/UpdateQuantitiesUsingSimpleTransaction", "en", merchant, "POST",
             Json::array(
                 {Json{{"inventoryID", 21}, {"productID", id}, {"newQTY", 3}, {"expectedCurrentQTY", 5}}}));
    ASSERT_EQ(update["success"], true) << update.dump();
    EXPECT_TRUE(update["returnedValue"].empty()); // no conflict
    EXPECT_EQ(inWarehouse(), 3);
    ASSERT_EQ(ledger().size(), 2u);
    EXPECT_EQ(ledger()[0]["transactionTypeID"], 3);

    // A transfer of a catalogue product keeps that product.
    const Json transfer = call("/api/Inventory/CreateInventoryTransferRequest", "en", merchant, "POST",
                               Json{{"FromInventoryID", 21},
                                    {"ToInventoryID", 22},
                                    {"Items", Json::array({Json{{"productID", id}, {"qty", 2}}})}});
    ASSERT_EQ(transfer["success"], true) << transfer.dump();
    const Json kept = call(QStringLiteral("/api/Inventory/GetInventoryTransferRequest?requestID=%1")
                               .arg(transfer["returnedValue"].get<qint64>()),
                           "en", merchant)["returnedValue"];
    EXPECT_EQ(kept["items"][0]["product"]["productNameEn"], "Dhofar Luban 20 g");
    // With its classification, whose tax the details' price with VAT reads.
    const Json& line = kept["items"][0]["product"];
    ASSERT_TRUE(line.contains("classification") && line["classification"].is_object()) << kept.dump();
    EXPECT_EQ(line["classification"].value("id", Json()), 21) << kept.dump();
    EXPECT_TRUE(line["classification"].contains("taxPercentage"));
    EXPECT_FALSE(line["classification"].value("classificationNameEn", std::string()).empty());
}

// The stock store is seeded again when it comes to share the catalogue: each supply order is listed once.
TEST_F(DemoStoreTest, EachSupplyOrderIsListedOnce) {
    const Json page =
        call("/api/Supplier/GetSupplyOrders", "en", velmora::testbackend::AuthRoutes::kDemoMerchantId, "POST",
             Json{{"PageIndex", 0}, {"PageSize", 100}});
    ASSERT_FALSE(page["returnedValue"].empty()) << page.dump();
    std::set<qint64> ids;
    for (const Json& order : page["returnedValue"])
        EXPECT_TRUE(ids.insert(order["id"].get<qint64>()).second) << "listed twice: " << order["id"];
}

TEST_F(DemoStoreTest, AddingAndRenamingASalesStageKeepWhatWasTyped) {
    using velmora::testbackend::AuthRoutes;
    const QString save = QStringLiteral("/api/v1/Messaging/SalesStages/SaveStage?lang=en");
    const auto names = [](const Json& answer) {
        Json out = Json::array();
        for (const Json& stage : answer["returnedValue"]["stages"])
            out.push_back(stage["name"]);
        return out;
    };
    const Json added =
        call(save, "en", AuthRoutes::kDemoMerchantId, "POST",
             Json{{"Id", nullptr}, {"Name", "Sample sent"}, {"Color", "#42A5F5"}, {"IsLost", false}});
    ASSERT_EQ(added["success"], true) << added.dump();
    EXPECT_EQ(names(added)[4], "Sample sent"); // after the last stage of the path
    const Json renamed = call(save, "en", AuthRoutes::kDemoMerchantId, "POST",
                              Json{{"Id", 2},
                                   {"Name", "Asked for the price"},
                                   {"Color", "#FFA726"},
                                   {"IsLost", false},
                                   {"MetaEventName", "Lead"},
                                   {"MetaEventValue", 5},
                                   {"MetaEventCurrency", "OMR"}});
    ASSERT_EQ(renamed["success"], true) << renamed.dump();
    const Json listed =
        call("/api/v1/Messaging/SalesStages/GetStages?lang=en", "en", AuthRoutes::kDemoMerchantId);
    EXPECT_EQ(names(listed)[1], "Asked for the price");
    EXPECT_EQ(listed["returnedValue"]["stages"][1]["metaEventCurrency"], "OMR");
}

// A stage saved on the Arabic page keeps the English of what was left as it was read: its name when only
// the colour changed, the default rule when only the name changed or the default text was restored.
TEST_F(DemoStoreTest, AStageSavedInOneLanguageKeepsTheOtherOfWhatWasNotChanged) {
    using velmora::testbackend::AuthRoutes;
    const auto stagesIn = [&](const char* language) {
        return call(QStringLiteral("/api/v1/Messaging/SalesStages/GetStages?lang=%1").arg(language), language,
                    AuthRoutes::kDemoMerchantId)["returnedValue"]["stages"];
    };
    const Json arabic = stagesIn("ar");
    const auto saveInArabic = [&](const Json& stage, const Json& name, const Json& rule) {
        const Json answer = call(QStringLiteral("/api/v1/Messaging/SalesStages/SaveStage?lang=ar"), "ar",
                                 AuthRoutes::kDemoMerchantId, "POST",
                                 Json{{"Id", stage["id"]},
                                      {"Name", name},
                                      {"Description", rule},
                                      {"Color", "#EC407A"},
                                      {"IsLost", stage["isLost"]}});
        ASSERT_EQ(answer["success"], true) << answer.dump();
    };
    // "Interested": a new colour only. "Won": a new name only. "Negotiating": a rule of its own, then the
    // default text restored.
    saveInArabic(arabic[1], arabic[1]["name"], arabic[1]["description"]);
    saveInArabic(arabic[3], "بانتظار الدفع", arabic[3]["description"]);
    saveInArabic(arabic[2], arabic[2]["name"], "يطلب فاتورة");
    EXPECT_EQ(stagesIn("en")[2]["description"], "يطلب فاتورة");
    saveInArabic(arabic[2], arabic[2]["name"], arabic[2]["defaultDescription"]);

    const Json english = stagesIn("en");
    EXPECT_EQ(english[1]["name"], "Interested");
    EXPECT_EQ(english[1]["color"], "#EC407A");
    EXPECT_EQ(english[3]["name"], "بانتظار الدفع");
    EXPECT_EQ(english[3]["description"], "Confirms the order or says the payment was made.");
    EXPECT_EQ(english[2]["description"], english[2]["defaultDescription"]);
    EXPECT_EQ(stagesIn("ar")[3]["description"], arabic[3]["description"]);
}

// A stage may not take a name another stage has, in either of its languages and in any letter case; a
// stage that already shares one (kept from before) is still saved under it.
TEST_F(DemoStoreTest, AStageNameAnotherStageHasIsRefused) {
    using velmora::testbackend::AuthRoutes;
    const auto save = [&](const Json& id, const char* name) {
        return call(QStringLiteral("/api/v1/Messaging/SalesStages/SaveStage?lang=en"), "en",
                    AuthRoutes::kDemoMerchantId, "POST",
                    Json{{"Id", id}, {"Name", name}, {"Color", "#42A5F5"}, {"IsLost", false}});
    };
    const struct {
        Json id;
        const char* name;
        bool saved;
    } cases[] = {
        {nullptr, "Interested", false},
        {nullptr, "  interested ", false},
        {nullptr, "مهتم", false},
        {3, "New lead", false},
        {2, "Interested", true},
        {2, "INTERESTED", true},
        {nullptr, "Interested twice", true},
    };
    for (const auto& c : cases) {
        const Json answer = save(c.id, c.name);
        EXPECT_EQ(answer["success"], c.saved) << c.name << " " << answer.dump();
        if (!c.saved) EXPECT_EQ(answer["message"], "A stage with this name already exists");
    }
    EXPECT_EQ(store.inbox.stages.size(), 7u);

    Json& negotiating = store.inbox.stages[2];
    negotiating["name"] = "New lead";
    EXPECT_EQ(save(3, "New lead")["success"], true);
}

// A tag may not take a name another tag has, in either of its languages and in any letter case, whether
// added or renamed; a tag saved under its own name is still taken.
TEST_F(DemoStoreTest, ATagNameAnotherTagHasIsRefused) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::InboxRoutes;
    const auto save = [&](const char* language, const Json& id, const char* name) {
        Json body{{"Name", name}, {"Color", "#26a69aff"}, {"AiAutoApply", false}, {"AiCanRemove", false}};
        if (!id.is_null()) body["Id"] = id;
        return call(
            QString::fromLatin1(id.is_null() ? InboxRoutes::kCreateTagPath : InboxRoutes::kUpdateTagPath),
            language, AuthRoutes::kDemoMerchantId, "POST", body);
    };
    const struct {
        const char* language;
        Json id;
        const char* name;
        const char* refusal; // nullptr: saved
    } cases[] = {
        {"ar", nullptr, "مميز", "يوجد وسم بهذا الاسم بالفعل"},
        {"en", nullptr, "  vip ", "A tag with this name already exists"},
        {"en", nullptr, "مميز", "A tag with this name already exists"},
        {"en", 2, "VIP", "A tag with this name already exists"},
        {"ar", 2, " مميز", "يوجد وسم بهذا الاسم بالفعل"},
        {"en", 1, "vip", nullptr},
        {"ar", 2, "جملة", nullptr},
        {"en", nullptr, "VIP gold", nullptr},
    };
    for (const auto& c : cases) {
        const Json answer = save(c.language, c.id, c.name);
        EXPECT_EQ(answer["success"], c.refusal == nullptr) << c.name << " " << answer.dump();
        if (c.refusal) EXPECT_EQ(answer["message"], c.refusal) << c.name;
    }
    EXPECT_EQ(store.inbox.tags.size(), 5u);
    EXPECT_EQ(store.inbox.tags[1]["name"], "جملة");
}

TEST_F(DemoStoreTest, APictureOfAFewMegabytesSentInAConversationIsKept) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::InboxRoutes;
    // A photo as a phone takes it: about 3 MB, sent without a caption.
    QByteArray picture("\xff\xd8\xff\xe0", 4);
    picture += QByteArray(3 * 1024 * 1024, '\x5a');
    const Result sent = sendFile(77, picture, "image/jpeg", "photo.jpg");
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(Json::parse(sent.body.toStdString())["success"], true);
    const Json messages = call(QStringLiteral("%1?conversationId=77").arg(InboxRoutes::kMessagesPath), "en",
                               AuthRoutes::kDemoMerchantId);
    ASSERT_TRUE(messages.is_object());
    EXPECT_EQ(messages["returnedValue"].back()["fileName"], "photo.jpg");
}

TEST_F(DemoStoreTest, AnEditedTemplateDraftAndAPublishedAdAreKept) {
    using velmora::testbackend::AdRoutes;
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::TemplateRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const Json edited =
        call(QStringLiteral("%1?id=12").arg(TemplateRoutes::kUpdatePath), "en", merchant, "POST",
             Json{{"id", 12},
                  {"templateName", "welcome_back"},
                  {"categoryId", 3},
                  {"language", "en_US"},
                  {"bodyContent", "Welcome back, {{1}}! 10% off today."}});
    ASSERT_EQ(edited["success"], true) << edited.dump();
    EXPECT_EQ(call(QStringLiteral("%1?id=12").arg(TemplateRoutes::kTemplatePath), "en",
                   merchant)["returnedValue"]["bodyContent"],
              "Welcome back, {{1}}! 10% off today.");

    const Json draft = call(AdRoutes::kSaveDraftPath, "en", merchant, "POST",
                            Json{{"Id", nullptr}, {"Name", "Oud week"}, {"DailyBudget", 5}});
    ASSERT_EQ(draft["success"], true) << draft.dump();
    const Json id = draft["returnedValue"]["id"];
    const Json published =
        call(AdRoutes::kCreatePath, "en", merchant, "POST",
             Json{{"Id", id}, {"Name", "Oud week"}, {"DailyBudget", 5}, {"Publish", true}});
    ASSERT_EQ(published["success"], true) << published.dump();
    Json listed = Json::object();
    const Json all = call(AdRoutes::kLaunchedAdsPath, "en", merchant);
    for (const Json& ad : all["returnedValue"])
        if (ad["id"] == id) listed = ad;
    EXPECT_FALSE(listed.empty()) << id << all.dump().substr(0, 600);
    EXPECT_EQ(listed.value("status", ""), "ACTIVE");
    EXPECT_EQ(listed.value("effectiveStatus", ""), "IN_PROCESS"); // in Meta's review
    // An ad published with its name left empty goes by its headline.
    const Json unnamed =
        call(AdRoutes::kCreatePath, "ar", merchant, "POST",
             Json{{"Id", nullptr}, {"Name", ""}, {"Headline", "عود العيد"}, {"Publish", true}});
    ASSERT_EQ(unnamed["success"], true) << unnamed.dump();
    EXPECT_EQ(unnamed["returnedValue"].value("name", ""), "عود العيد");
    const Json listedInArabic = call(AdRoutes::kLaunchedAdsPath, "ar", merchant);
    for (const Json& ad : listedInArabic["returnedValue"])
        if (ad["id"] == unnamed["returnedValue"]["id"]) EXPECT_EQ(ad.value("name", ""), "عود العيد");
}

// The card replaces an ad with what its action answers, so each action answers the ad as the list shows it
// after that action: an unnamed ad by its headline, its picture at a whole address, its places and sale
// stage in the language asked.
TEST_F(DemoStoreTest, AnAdsActionsAnswerItAsTheListShowsIt) {
    using velmora::testbackend::AdRoutes;
    using velmora::testbackend::AuthRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto listed = [&](const Json& id) {
        const Json all = call(AdRoutes::kLaunchedAdsPath, "ar", merchant);
        for (const Json& ad : all["returnedValue"])
            if (ad["id"] == id) return ad;
        return Json();
    };
    const Json created = call(AdRoutes::kCreatePath, "ar", merchant, "POST",
                              Json{{"Id", nullptr},
                                   {"Name", ""},
                                   {"Headline", "المسك الأزرق"},
                                   {"ImageUrl", "/demo/images/amber-musk.png"},
                                   {"DailyBudget", 5},
                                   {"Days", 10},
                                   {"Publish", true}});
    ASSERT_EQ(created["success"], true) << created.dump();
    const Json unnamed = created["returnedValue"]["id"];
    const Json review = AdRoutes::kReviewId;
    struct Case {
        const char* path;
        Json body;
    };
    const Case cases[] = {
        {AdRoutes::kBudgetPath, Json{{"Id", unnamed},
                                     {"BudgetMode", "daily"},
                                     {"DailyBudget", 7},
                                     {"TotalBudget", nullptr},
                                     {"ExtraDays", 2}}},
        {AdRoutes::kBudgetPath, Json{{"Id", review},
                                     {"BudgetMode", "total"},
                                     {"DailyBudget", nullptr},
                                     {"TotalBudget", 120},
                                     {"ExtraDays", 1}}},
        {AdRoutes::kPausePath, Json{{"Id", unnamed}}},
        {AdRoutes::kPublishPath, Json{{"Id", unnamed}}},
        {AdRoutes::kPausePath, Json{{"Id", review}}},
    };
    for (const Case& c : cases) {
        const Json answer = call(c.path, "ar", merchant, "POST", c.body);
        ASSERT_EQ(answer["success"], true) << c.path << answer.dump();
        EXPECT_EQ(answer["returnedValue"], listed(c.body["Id"])) << c.path << ' ' << c.body.dump();
    }
    const Json shown = listed(unnamed);
    EXPECT_EQ(shown.value("name", ""), "المسك الأزرق");
    EXPECT_TRUE(QString::fromStdString(shown.value("imageUrl", "")).startsWith(QStringLiteral("http")))
        << shown.value("imageUrl", "");
    const Json carousel = listed(review);
    EXPECT_EQ(carousel["locations"].back().value("name", ""), "مسقط");
    EXPECT_NE(carousel.value("saleStageName", ""), "Won");

    // "Run it again" names the copy after the ad as its card reads, headline included.
    const Json copied = call(AdRoutes::kCopyAdPath, "ar", merchant, "POST", Json{{"Id", unnamed}});
    ASSERT_EQ(copied["success"], true) << copied.dump();
    EXPECT_EQ(copied["returnedValue"].value("name", ""), "المسك الأزرق (2)");
    EXPECT_EQ(copied["returnedValue"], listed(copied["returnedValue"]["id"]));
}

// Each seeded ad's costs are worked out from its own spend, chats and sales, and its versions add up to it.
TEST_F(DemoStoreTest, ASeededAdsCostsAreItsOwnSpendOverItsCounts) {
    using velmora::testbackend::AdRoutes;
    using velmora::testbackend::AuthRoutes;
    const Json ads = call(AdRoutes::kLaunchedAdsPath, "en", AuthRoutes::kDemoMerchantId)["returnedValue"];
    ASSERT_TRUE(ads.is_array());
    const auto cents = [](const Json& value) { return qRound64(value.get<double>() * 100); };
    int checked = 0;
    for (const Json& ad : ads) {
        const std::string name = ad.value("name", "");
        const Json spend = ad.value("spend", Json());
        const Json chats = ad.value("conversations", Json());
        if (spend.is_number() && chats.is_number() && chats.get<int>() > 0) {
            ++checked;
            EXPECT_EQ(cents(ad["costPerConversation"]),
                      qRound64(spend.get<double>() * 100 / chats.get<int>()))
                << name;
        }
        const Json sales = ad.value("sales", Json());
        if (sales.is_number() && sales.get<int>() > 0)
            EXPECT_EQ(cents(ad["costPerSale"]), qRound64(spend.get<double>() * 100 / sales.get<int>()))
                << name;
        else
            EXPECT_FALSE(ad.value("costPerSale", Json()).is_number()) << name;
        if (ad.value("mainVersion", Json()).is_object()) {
            double versionSpend = ad["mainVersion"].value("spend", 0.0);
            int versionChats = ad["mainVersion"].value("conversations", 0);
            for (const Json& version : ad.value("versions", Json::array())) {
                versionSpend += version.value("spend", 0.0);
                versionChats += version.value("conversations", 0);
            }
            EXPECT_EQ(qRound64(versionSpend * 100), cents(spend)) << name;
            EXPECT_EQ(versionChats, chats.get<int>()) << name;
        }
    }
    EXPECT_GE(checked, 2);
}

// A campaign is read and saved in one language at a time: a save sets the name of the language it was
// typed in and leaves the other's; a new campaign starts with the typed name in both.
TEST_F(DemoStoreTest, ASavedCampaignKeepsItsNameInTheOtherLanguage) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::CartRecoveryRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto read = [&](qint64 id, const char* language) {
        return call(QStringLiteral("%1?scriptId=%2").arg(CartRecoveryRoutes::kScriptPath).arg(id), language,
                    merchant)["returnedValue"];
    };
    const auto save = [&](Json campaign, const char* language) {
        const Json saved = call(CartRecoveryRoutes::kSaveScriptPath, language, merchant, "POST", campaign);
        EXPECT_EQ(saved["success"], true) << saved.dump();
        return saved["returnedValue"];
    };
    const auto listedName = [&](qint64 id, const char* language) {
        const Json listed = call(CartRecoveryRoutes::kScriptsPath, language, merchant);
        for (const Json& campaign : listed["returnedValue"])
            if (campaign["id"] == id) return campaign["name"];
        return Json();
    };

    EXPECT_EQ(save(read(302, "ar"), "ar")["name"], "سلات كبار العملاء فوق 50 ر.ع");
    EXPECT_EQ(read(302, "en")["name"], "VIP carts over 50 OMR");
    EXPECT_EQ(listedName(302, "en"), "VIP carts over 50 OMR");

    Json renamed = read(301, "en");
    renamed["name"] = "Soft nudge";
    EXPECT_EQ(save(renamed, "en")["name"], "Soft nudge");
    EXPECT_EQ(listedName(301, "en"), "Soft nudge");
    EXPECT_EQ(listedName(301, "ar"), "تذكير لطيف");

    Json fresh = read(303, "ar");
    fresh.erase("id");
    fresh["name"] = "حملة العيد";
    const Json added = save(fresh, "ar");
    EXPECT_EQ(listedName(added["id"].get<qint64>(), "en"), "حملة العيد");
    EXPECT_EQ(listedName(added["id"].get<qint64>(), "ar"), "حملة العيد");
}

// The discount editor shows and saves one name, in the language of its screen: a rename there leaves the
// other language's name as it was, and a discount added with one name gains a second on a rename.
TEST_F(DemoStoreTest, ARenamedDiscountKeepsItsNameInTheOtherLanguage) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::DiscountRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto listedName = [&](qint64 id, const char* language) {
        const Json listed = call(DiscountRoutes::kListPath, language, merchant);
        for (const Json& discount : listed["returnedValue"])
            if (discount["id"] == id) return discount["name"];
        return Json();
    };
    const auto save = [&](const char* path, Json body, const char* language) {
        body["DiscountTypeID"] = 2;
        body["DiscountPercentage"] = 10;
        const Json saved = call(path, language, merchant, "POST", body);
        EXPECT_EQ(saved["success"], true) << saved.dump();
    };

    save(DiscountRoutes::kUpdatePath, Json{{"Id", 402}, {"Name", "Oud week sale"}}, "en");
    EXPECT_EQ(listedName(402, "en"), "Oud week sale");
    EXPECT_EQ(listedName(402, "ar"), "أسبوع العود");
    save(DiscountRoutes::kUpdatePath, Json{{"Id", 401}, {"Name", "اليوم الوطني - عرض خاص"}}, "ar");
    EXPECT_EQ(listedName(401, "ar"), "اليوم الوطني - عرض خاص");
    EXPECT_EQ(listedName(401, "en"), "National Day 20%");

    save(DiscountRoutes::kAddPath, Json{{"Name", "خصم الصيف"}}, "ar");
    qint64 added = 0;
    const Json listed = call(DiscountRoutes::kListPath, "en", merchant);
    for (const Json& discount : listed["returnedValue"])
        added = std::max(added, discount["id"].get<qint64>());
    EXPECT_EQ(listedName(added, "en"), "خصم الصيف");
    save(DiscountRoutes::kUpdatePath, Json{{"Id", added}, {"Name", "Summer sale"}}, "en");
    EXPECT_EQ(listedName(added, "en"), "Summer sale");
    EXPECT_EQ(listedName(added, "ar"), "خصم الصيف");
}

TEST(DemoStoreKeeping, ARestartedStoreKeepsANewProductAndAResetForgetsIt) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::DemoStore;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    QNetworkAccessManager network;
    const QString create = QStringLiteral("/api/Product/CreateNewProduct");
    // The products named so, as a fresh start of the store on the database lists them.
    const auto productsAfterStart = [&](bool reset) {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database, .reset = reset});
        EXPECT_EQ(store.keepingError(), "");
        EXPECT_NE(backend.listen(), 0);
        return callAs(network, backend, QStringLiteral("/api/Product/GetProducts"), "en",
                      AuthRoutes::kDemoMerchantId, "POST",
                      Json{{"pageIndex", 0}, {"pageSize", 5}, {"search", "Sohar Rose"}})["returnedValue"]
            .size();
    };
    {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
        ASSERT_NE(backend.listen(), 0);
        const Json created = callAs(network, backend, create, "en", AuthRoutes::kDemoMerchantId, "POST",
                                    Json{{"ClassificationID", 23}, {"ProductNameEn", "Sohar Rose 10 ml"}});
        ASSERT_EQ(created["success"], true) << created.dump();
    }
    EXPECT_EQ(productsAfterStart(false), 1u);
    EXPECT_EQ(productsAfterStart(false), 1u); // read again, still one
    EXPECT_EQ(productsAfterStart(true), 0u);
    EXPECT_EQ(productsAfterStart(false), 0u);
}

// A record added after one was deleted takes an id of its own, not the deleted one's, also when the store
// was started again in between (with no record of the kind left above the deleted one).
TEST(DemoStoreKeeping, ANewRecordNeverTakesTheIdOfADeletedOneAlsoAfterARestart) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::DemoStore;
    using velmora::testbackend::highestIdAt;
    velmora::store_calls::KeptStore kept;
    const struct {
        const char* kind;
        const char* create;
        Json body;
        Json& (*records)(DemoStore&);
        // The delete's path and body for the id.
        QString (*removePath)(qint64);
        Json (*removeBody)(qint64);
    } kinds[] = {
        {"customer", "/api/User/CreateCustomerFromDash",
         Json{{"PhoneNumber", "+96891234567"}, {"FirstName", "Huda"}, {"Address", Json{{"CityCode", "MCT"}}}},
         [](DemoStore& s) -> Json& { return s.customers.demo; },
         [](qint64) { return QStringLiteral("/api/User/DeleteCustomerFromDash"); },
         [](qint64 id) {
             return Json{{"Id", id}};
         }},
        {"discount", "/api/Discount/AddConfiguredDiscount",
         Json{{"Name", "Winter 10"}, {"DiscountTypeID", 1}},
         [](DemoStore& s) -> Json& { return s.discounts.discounts; },
         [](qint64 id) {
             return QStringLiteral("/api/Discount/DeleteConfiguredDiscount?ConfiguredDiscountID=%1").arg(id);
         },
         [](qint64) { return Json(); }},
        {"tag", "/api/Tags/CreateNewTag", Json{{"NameEn", "Gift"}, {"NameAr", "هدية"}},
         [](DemoStore& s) -> Json& { return s.catalogStructure.tags; },
         [](qint64) { return QStringLiteral("/api/Tags/DeleteTag"); },
         [](qint64 id) {
             return Json{{"ID", id}};
         }},
        {"product", "/api/Product/CreateNewProduct",
         Json{{"ClassificationID", 23}, {"ProductNameEn", "Sohar Rose"}},
         [](DemoStore& s) -> Json& { return s.catalog.products; },
         [](qint64 id) { return QStringLiteral("/api/Product/DeleteProduct?productID=%1").arg(id); },
         [](qint64) { return Json(); }},
    };
    const auto call = [&](const QString& path, const Json& body) {
        return callAs(kept.network, *kept.backend, path, "en", AuthRoutes::kDemoMerchantId, "POST", body);
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        kept.start();
        // The id the new record took: the kind's highest.
        const auto created = [&] {
            const Json answer = call(QString::fromLatin1(k.create), k.body);
            EXPECT_EQ(answer.value("success", Json()), true) << answer.dump();
            return highestIdAt(k.records(*kept.store));
        };
        const qint64 deleted = created();
        const Json removed = call(k.removePath(deleted), k.removeBody(deleted));
        ASSERT_EQ(removed.value("success", Json()), true) << removed.dump();
        ASSERT_LT(highestIdAt(k.records(*kept.store)), deleted);
        kept.start();
        const qint64 next = created();
        EXPECT_GT(next, deleted);
        // And once more without a restart, past the one just taken.
        ASSERT_EQ(call(k.removePath(next), k.removeBody(next)).value("success", Json()), true);
        EXPECT_GT(created(), next);
    }
}

// The creator's last pictures are those of the store's ads, the last saved first, before the product
// shots: an uploaded picture of a published ad and the picture of a draft, also after a restart.
TEST(DemoStoreKeeping, TheLastPicturesAreTheAdsOwnNewestFirstAlsoAfterARestart) {
    using velmora::testbackend::AdRoutes;
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::DemoStore;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    QNetworkAccessManager network;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto recentPaths = [&](const TestBackend& backend) {
        const Json answer = callAs(network, backend, AdRoutes::kRecentImagesPath, "en", merchant);
        std::vector<std::string> paths;
        for (const Json& address : answer.value("returnedValue", Json::array())) {
            const QUrl url(QString::fromStdString(address.get<std::string>()));
            EXPECT_EQ(url.port(), backend.baseUrl().port()) << address; // served by the store as it runs
            paths.push_back(url.path().toStdString());
        }
        return paths;
    };
    const std::vector<std::string> shots = {"/demo/images/amber-musk.png", "/demo/images/oud-royale.png",
                                            "/demo/images/rose-attar.png", "/demo/images/gift-set.png"};
    std::vector<std::string> expected;
    {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database, .reset = true});
        ASSERT_NE(backend.listen(), 0);
        EXPECT_EQ(recentPaths(backend), shots);
        const QByteArray boundary = "velmoraAdPicture";
        const QByteArray body = "--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"shot.png\"\r\n"
                                "Content-Type: image/png\r\n\r\n\x89PNG\r\n\x1a\n-ad-\r\n--" +
                                boundary + "--\r\n";
        QNetworkRequest request(
            QUrl(backend.baseUrl().toString() + QLatin1String(AdRoutes::kUploadImagePath)));
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
        request.setRawHeader("Authorization",
                             "Bearer " + AuthRoutes::makeJwt(Json{{"MerchantID", std::to_string(merchant)},
                                                                  {"services", "WhatsApp"}})
                                             .toUtf8());
        const Result uploaded = fetch(network, request, "POST", body);
        ASSERT_EQ(uploaded.status, 200);
        const Json picture = Json::parse(uploaded.body.toStdString())["returnedValue"];
        ASSERT_TRUE(picture.is_string()) << uploaded.body.toStdString();
        const QString draftPicture =
            backend.baseUrl().toString() + QStringLiteral("/files/ad-pictures/d.png");
        const Json draft = callAs(network, backend, AdRoutes::kSaveDraftPath, "en", merchant, "POST",
                                  Json{{"Id", nullptr}, {"ImageUrl", draftPicture.toStdString()}});
        ASSERT_EQ(draft["success"], true) << draft.dump();
        // A published ad with the uploaded picture, a card with a product shot and one with the draft's,
        // sent as the creator sends them.
        const Json published =
            callAs(network, backend, AdRoutes::kCreatePath, "en", merchant, "POST",
                   Json{{"Id", nullptr},
                        {"ImageUrl", picture},
                        {"Cards", Json::array({Json{{"ImageUrl", backend.baseUrl().toString().toStdString() +
                                                                     "/demo/images/gift-set.png"},
                                                    {"Headline", "Gift set"}},
                                               Json{{"ImageUrl", draftPicture.toStdString()}}})},
                        {"Publish", true}});
        ASSERT_EQ(published["success"], true) << published.dump();
        // The cards come back under the keys the creator reads.
        const Json card = published["returnedValue"]["cards"][0];
        EXPECT_EQ(card.value("headline", ""), "Gift set") << card.dump();
        EXPECT_EQ(card.value("imageUrl", ""),
                  backend.baseUrl().toString().toStdString() + "/demo/images/gift-set.png");
        expected = {QUrl(QString::fromStdString(picture.get<std::string>())).path().toStdString(),
                    "/demo/images/gift-set.png",
                    "/files/ad-pictures/d.png",
                    "/demo/images/amber-musk.png",
                    "/demo/images/oud-royale.png",
                    "/demo/images/rose-attar.png"};
        EXPECT_EQ(recentPaths(backend), expected);
    }
    TestBackend backend;
    const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
    ASSERT_NE(backend.listen(), 0);
    EXPECT_EQ(recentPaths(backend), expected);
}

TEST(KeptFiles, ANameTheClientChoseStaysOnItsShelfAndAStoreInMemoryKeepsNothing) {
    using velmora::testbackend::KeptFiles;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    const QString files = KeptFiles::folderOf(database);
    EXPECT_EQ(files, folder.filePath(QStringLiteral("demo-store.files")));
    EXPECT_EQ(KeptFiles::folderOf(QStringLiteral(":memory:")), QString());

    KeptFiles shelf;
    shelf.keepUnder(files, QStringLiteral("inbox"));
    for (const QString& name :
         {QStringLiteral("../../escaped.png"), QStringLiteral("/etc/passwd"), QStringLiteral("صورة.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(shelf.put(name, "BYTES", "image/png"));
        const auto kept = shelf.get(name);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->bytes, "BYTES");
        EXPECT_EQ(kept->contentType, "image/png");
    }
    // Everything written lies on the shelf: nothing beside the database, nothing above the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(files).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inbox"});
    EXPECT_TRUE(KeptFiles::clearFolder(files));
    EXPECT_FALSE(shelf.get(QStringLiteral("صورة.jpg")));

    KeptFiles inMemory;
    inMemory.keepUnder(KeptFiles::folderOf(QStringLiteral(":memory:")), QStringLiteral("inbox"));
    EXPECT_FALSE(inMemory.put(QStringLiteral("a.png"), "BYTES"));
    EXPECT_FALSE(inMemory.get(QStringLiteral("a.png")));
}

// A send, a broadcast and a chat choose among the templates page's approved ones, with the page's ids and
// categories: not its draft, nor the one switched off, nor the one Meta deleted; the templates the
// campaigns and broadcasts send are on the page too. A draft approved later is offered from then on.
TEST_F(DemoStoreTest, TheApprovedTemplatesAreTheTemplatesPagesOwn) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::BroadcastRoutes;
    using velmora::testbackend::InboxRoutes;
    using velmora::testbackend::TemplateRoutes;
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto offered = [&] {
        std::set<std::string> names;
        const Json page = call(TemplateRoutes::kTemplatesPath, "en", merchant)["returnedValue"];
        const Json list = call(InboxRoutes::kApprovedTemplatesPath, "en", merchant)["returnedValue"];
        for (const Json& t : list) {
            const std::string name =
                t.value("templateName", std::string()) + "/" + t.value("language", std::string());
            names.insert(name);
            bool onPage = false;
            for (const Json& own : page)
                onPage = onPage ||
                         (own["id"] == t["id"] && own["status"] == 2 &&
                          own["categoryId"] == t["categoryId"] && own["templateName"] == t["templateName"]);
            EXPECT_TRUE(onPage) << name;
        }
        return names;
    };
    const std::set<std::string> approved{
        "order_update/en", "login_code/en",       "cart_reminder/en", "cart_reminder_coupon/en",
        "cart_vip/en",     "cart_reminder_ar/ar", "eid_offer/en",     "order_ready/en"};
    EXPECT_EQ(offered(), approved);

    // The history and the chat name the template a send chose by its id.
    const Json list = call(InboxRoutes::kApprovedTemplatesPath, "en", merchant)["returnedValue"];
    Json eid;
    for (const Json& t : list)
        if (t["templateName"] == "eid_offer") eid = t;
    ASSERT_TRUE(eid.is_object());
    ASSERT_EQ(call(BroadcastRoutes::kSendMessagePath, "en", merchant, "POST",
                   Json{{"templateId", eid["id"]}, {"recipientPhone", "96892223344"}})["success"],
              true);
    EXPECT_EQ(call(BroadcastRoutes::kHistoryPath, "en", merchant)["returnedValue"][0]["templateName"],
              "eid_offer");
    const Json reply =
        call(QStringLiteral("%1?conversationId=77").arg(InboxRoutes::kTemplateReplyPath), "en", merchant,
             "POST", Json{{"TemplateId", eid["id"]}, {"Parameters", Json::array({"Sara", "EID20"})}});
    EXPECT_EQ(reply["success"], true) << reply.dump();

    // welcome_back, a draft, once submitted and approved.
    ASSERT_EQ(
        call(QStringLiteral("%1?id=12").arg(TemplateRoutes::kSubmitPath), "en", merchant, "POST")["success"],
        true);
    ASSERT_EQ(call(TemplateRoutes::kSyncPath, "en", merchant, "POST")["success"], true);
    std::set<std::string> withWelcome = approved;
    withWelcome.insert("welcome_back/en_US");
    withWelcome.insert("promo/en"); // pending until the sync
    EXPECT_EQ(offered(), withWelcome);
}

// The ticks a reply earns are the thread's own: the chat opened again shows them, not the first grey one.
// Whatever the merchant sends is delivered and read as a text is, and the thread keeps the ticks.
TEST_F(DemoStoreTest, AReplyKeepsTheStatusesItWasGiven) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::InboxRoutes;
    const velmora::ScopedClockScale fast(0.01);
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto lastOutgoing = [&](qint64 conversation) {
        const Json messages =
            call(QStringLiteral("%1?conversationId=%2").arg(InboxRoutes::kMessagesPath).arg(conversation),
                 "en", merchant)["returnedValue"];
        for (auto m = messages.rbegin(); m != messages.rend(); ++m)
            if ((*m).value("direction", 0) == 1) return *m;
        return Json();
    };
    const struct {
        const char* what;
        qint64 conversation;
        std::function<bool()> send;
    } cases[] = {
        {"text", 77,
         [&] {
             return call(QStringLiteral("%1?conversationId=77").arg(InboxRoutes::kReplyPath), "en", merchant,
                         "POST", Json{{"Text", "Yes, in stock"}})["success"] == true;
         }},
        {"picture", 77,
         [&] {
             const Result sent = sendFile(77, velmora::testbackend::MediaRoutes::makePicture({64, 48}, "PNG"),
                                          "image/png", "colours.png");
             return sent.status == 200 && Json::parse(sent.body.toStdString())["success"] == true;
         }},
        {"forwarded picture", 80,
         [&] {
             return call(QLatin1String(InboxRoutes::kForwardPath), "en", merchant, "POST",
                         Json{{"MessageIds", Json::array({4004})},
                              {"TargetConversationIds", Json::array({80})}})["returnedValue"]["sent"] == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.send());
        const qint64 sentId = lastOutgoing(c.conversation).value("id", qint64(0));
        EXPECT_TRUE(velmora::test::waitUntilHolds([&] {
            const Json last = lastOutgoing(c.conversation);
            return last.value("id", qint64(0)) == sentId && last.value("status", 0) == 3;
        })) << lastOutgoing(c.conversation).dump();
    }
}

// Every file of the first chat is there to show or play, as what its message says it is.
TEST_F(DemoStoreTest, TheSeededChatsFilesAreAllThere) {
    using velmora::testbackend::InboxRoutes;
    const Json messages = call(QStringLiteral("%1?conversationId=77").arg(InboxRoutes::kMessagesPath), "en",
                               velmora::testbackend::AuthRoutes::kDemoMerchantId)["returnedValue"];
    int files = 0;
    for (const Json& m : messages) {
        if (!m.contains("mediaMimeType")) continue;
        ++files;
        const qint64 id = m["id"].get<qint64>();
        SCOPED_TRACE(id);
        QNetworkRequest request = at(QStringLiteral("%1?messageId=%2").arg(InboxRoutes::kMediaPath).arg(id));
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray bytes = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        reply->deleteLater();
        ASSERT_FALSE(bytes.isEmpty());
        const QString said = QString::fromStdString(m["mediaMimeType"].get<std::string>());
        EXPECT_EQ(type.section(u'/', 0, 0), said.section(u'/', 0, 0));
        if (said.startsWith(QLatin1String("image/"))) {
            EXPECT_FALSE(QImage::fromData(bytes).isNull());
        }
    }
    EXPECT_EQ(files, 5);
}

// A second product may not take an internal barcode the store already gives one, in either language.
TEST_F(DemoStoreTest, ANewProductWithATakenInternalBarcodeIsRefused) {
    using velmora::testbackend::AuthRoutes;
    const Json body{{"ClassificationID", 21},
                    {"ProductNameEn", "Royal Oud copy"},
                    {"ProductNameAr", "عود رويال نسخة"},
                    {"SellingPrice", 4},
                    {"InternalBarcode", "MP-0001"}};
    for (const char* language : {"en", "ar"}) {
        const Json refused =
            call("/api/Product/CreateNewProduct", language, AuthRoutes::kDemoMerchantId, "POST", body);
        EXPECT_EQ(refused["success"], false) << refused.dump();
        EXPECT_NE(refused.value("message", std::string()).find("MP-0001"), std::string::npos)
            << refused.dump();
    }
    Json fresh = body;
    fresh["InternalBarcode"] = "MP-9001";
    EXPECT_EQ(
        call("/api/Product/CreateNewProduct", "en", AuthRoutes::kDemoMerchantId, "POST", fresh)["success"],
        true);
}

// The dashboard keeps its application token between runs: a store started again on its database takes
// it, and the sign-in it serves, as before; a store started afresh refuses it.
TEST(DemoStoreKeeping, ARestartedStoreStillTakesTheApplicationTokenItIssued) {
    using velmora::testbackend::AuthRoutes;
    using velmora::testbackend::DemoStore;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    QNetworkAccessManager network;
    const auto post = [&](const TestBackend& backend, const char* path, const Json& body,
                          const QString& token) {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + QLatin1String(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        return fetch(network, request, "POST", QByteArray::fromStdString(body.dump()));
    };
    QString token;
    {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
        ASSERT_NE(backend.listen(), 0);
        const Result issued = post(backend, AuthRoutes::kTokenPath, Json::object(), {});
        token = QString::fromStdString(
            Json::parse(issued.body.toStdString())["returnedValue"].value("tokenString", std::string()));
        ASSERT_FALSE(token.isEmpty()) << issued.body.toStdString();
    }
    const Json login{
        {"email", AuthRoutes::kDemoEmail}, {"password", AuthRoutes::kDemoPassword}, {"userTypeId", 2}};
    for (const bool reset : {false, true}) {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database, .reset = reset});
        ASSERT_NE(backend.listen(), 0);
        const Result answer = post(backend, AuthRoutes::kLoginPath, login, token);
        EXPECT_EQ(answer.status, reset ? 401 : 200) << reset;
    }
}

// A cart's count of messages sent by hand is kept over a restart, as its campaign's is.
TEST(DemoStoreKeeping, ACartsSentCountIsKeptOverARestart) {
    using velmora::testbackend::CartRecoveryRoutes;
    using velmora::testbackend::DemoStore;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    const auto sentOf = [](const Json& carts, qint64 user) {
        for (const Json& cart : carts)
            if (cart.value("userId", qint64(0)) == user) return cart.value("sentCount", qint64(-1));
        return qint64(-1);
    };
    qint64 before = -1;
    {
        TestBackend backend;
        DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
        before = sentOf(store.cartRecovery.carts, 5000);
        ASSERT_GE(before, 0);
        for (Json& cart : store.cartRecovery.carts)
            if (cart.value("userId", qint64(0)) == 5000) cart["sentCount"] = before + 1; // as a send does
        store.save();
    }
    TestBackend backend;
    const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
    EXPECT_EQ(store.keepingError(), "");
    EXPECT_EQ(sentOf(store.cartRecovery.carts, 5000), before + 1);
}

// A restart reads the stock ledger back as it was kept, without writing its seed again; a kept record
// that is no store falls back to the seed.
TEST(DemoStoreKeeping, ARestartReadsTheKeptLedgerAndADamagedOneIsSeededAgain) {
    using velmora::testbackend::DemoStore;
    using velmora::testbackend::StockRoutes;
    using velmora::testbackend::StoreFile;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("demo-store.sqlite"));
    const auto ledgerAfterStart = [&database] {
        TestBackend backend;
        const DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
        EXPECT_EQ(store.keepingError(), "");
        return store.stock.stores.value(StockRoutes::kOmaniMerchant).transactions;
    };
    Json kept;
    {
        TestBackend backend;
        DemoStore store(backend, QStringLiteral(":/data/demo"), {.database = database});
        Json& ledger = store.stock.stores[StockRoutes::kOmaniMerchant].transactions;
        ASSERT_FALSE(ledger.empty());
        ledger.erase(ledger.begin()); // a ledger no seed writes
        store.save();
        kept = ledger;
    }
    EXPECT_EQ(ledgerAfterStart(), kept);
    {
        StoreFile file(database);
        ASSERT_TRUE(file.write({{QStringLiteral("stock.stores"), Json("damaged")}}));
    }
    EXPECT_EQ(ledgerAfterStart().size(), kept.size() + 1);
}
