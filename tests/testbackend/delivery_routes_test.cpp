// The demo store's delivery readiness, counted from the catalogue and the store settings it keeps, and
// the delivery companies' logos it draws.

#include "auth_routes.h"
#include "demo_store.h"
#include "media_routes.h"
#include "product_sheet_routes.h"
#include "shipping_routes.h"
#include "store_calls.h"
#include "store_profile_routes.h"
#include "test_backend.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using velmora::store_calls::callAs;
using velmora::testbackend::AuthRoutes;
using velmora::testbackend::DemoStore;
using velmora::testbackend::MediaRoutes;
using velmora::testbackend::ProductSheetRoutes;
using velmora::testbackend::ShippingRoutes;
using velmora::testbackend::StoreProfileRoutes;
using velmora::testbackend::TestBackend;

namespace {

// A store settings save as the settings page sends it: its fields as a multipart form.
Json saveStoreSettings(QNetworkAccessManager& network, const TestBackend& backend,
                       const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    const QByteArray boundary = "settings-form-boundary";
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    body += "--" + boundary + "--\r\n";
    QNetworkRequest request(
        QUrl(backend.baseUrl().toString() + QLatin1String(StoreProfileRoutes::kUpdateCompanyPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + boundary);
    request.setRawHeader(
        "Authorization",
        "Bearer " + AuthRoutes::makeJwt(Json{{"MerchantID", std::to_string(AuthRoutes::kDemoMerchantId)},
                                             {"services", "Ecommerce, WhatsApp"}})
                        .toUtf8());
    const velmora::store_calls::Result result = velmora::store_calls::fetch(network, request, "POST", body);
    return result.status == 200 ? Json::parse(result.body.toStdString()) : Json(result.status);
}

Json product(qint64 id, Json weight, Json length, Json width, Json height) {
    return Json{{"id", id}, {"weight", weight}, {"length", length}, {"width", width}, {"height", height}};
}

} // namespace

// What is counted: the active physical products, a weight or a side that is empty or zero as missing; the
// default box only with all three sides.
TEST(DeliveryReadiness, CountsTheProductsOnSaleAndTheDefaultBoxFromWhatIsGiven) {
    Json inactive = product(4, nullptr, nullptr, nullptr, nullptr);
    inactive["isActive"] = false;
    Json digital = product(5, nullptr, nullptr, nullptr, nullptr);
    digital["productTypeID"] = 3;
    Json physical = product(6, 0.2, 10, 10, nullptr);
    physical["productTypeID"] = 1;
    const Json products = Json::array({product(1, 0.5, 20, 10, 8), product(2, nullptr, 20, 0, 8),
                                       product(3, 0.0, 20, 10, 8), inactive, digital, physical});
    const Json readiness = ShippingRoutes::readinessOf(products, Json{{"defaultBoxLength", 30.0},
                                                                      {"defaultBoxWidth", 20.0},
                                                                      {"defaultBoxHeight", 15.0},
                                                                      {"dimensionsEnabled", true}});
    EXPECT_EQ(readiness, (Json{{"totalProducts", 4},
                               {"productsMissingWeight", 2},
                               {"productsMissingDimensions", 2},
                               {"hasDefaultBox", true},
                               {"dimensionsEnabled", true},
                               {"dangerousGoodsEnabled", false}}));
    struct Box {
        Json length, width, height;
        bool whole;
    };
    for (const Box& box : {Box{30.0, 20.0, 15.0, true}, Box{30.0, 20.0, nullptr, false},
                           Box{30.0, 0.0, 15.0, false}, Box{nullptr, nullptr, nullptr, false}})
        EXPECT_EQ(
            ShippingRoutes::readinessOf(products, Json{{"defaultBoxLength", box.length},
                                                       {"defaultBoxWidth", box.width},
                                                       {"defaultBoxHeight", box.height}})["hasDefaultBox"],
            box.whole)
            << box.length << box.width << box.height;
    EXPECT_EQ(ShippingRoutes::readinessOf(Json::array(), Json::object())["totalProducts"], 0);
}

// The answer follows the products' sizes and the store's default box as they are saved, in both languages,
// and after a restart on the kept data; another merchant counts its own empty catalogue.
TEST(DeliveryReadiness, FollowsTheSavedSizesAndDefaultBoxAlsoAfterARestart) {
    velmora::store_calls::KeptStore kept;
    kept.start();
    const qint64 merchant = AuthRoutes::kDemoMerchantId;
    const auto readiness = [&](const char* language, qint64 who = AuthRoutes::kDemoMerchantId) {
        const Json answer =
            callAs(kept.network, *kept.backend, QLatin1String(ShippingRoutes::kReadinessPath), language, who);
        EXPECT_TRUE(answer.is_object() && answer.value("success", false)) << answer;
        return answer.is_object() ? answer.value("returnedValue", Json()) : Json();
    };

    // The seeded store: every product weighed, none measured, the settings' 30 × 20 × 12.5 box.
    const Json seeded = readiness("ar");
    const qint64 total = seeded.value("totalProducts", qint64(0));
    EXPECT_GT(total, 0);
    EXPECT_EQ(seeded["productsMissingWeight"], 0);
    EXPECT_EQ(seeded["productsMissingDimensions"], total);
    EXPECT_EQ(seeded["hasDefaultBox"], true);
    EXPECT_EQ(seeded["dimensionsEnabled"], false);
    EXPECT_EQ(readiness("en"), seeded);

    // One product measured, one product's weight cleared, the box's height emptied with dimensions on.
    const Json saved = callAs(kept.network, *kept.backend,
                              QLatin1String(ProductSheetRoutes::kSaveDimensionsPath), "ar", merchant, "POST",
                              Json::array({Json{{"id", 1}, {"length", 20}, {"width", 10}, {"height", 8}},
                                           Json{{"id", 2}, {"weight", nullptr}}}));
    ASSERT_EQ(saved.value("success", false), true) << saved;
    const std::vector<std::pair<QByteArray, QByteArray>> settings{{"Name", "Muscat Perfumes"},
                                                                  {"DimensionsEnabled", "true"},
                                                                  {"DefaultBoxLength", "30"},
                                                                  {"DefaultBoxWidth", "20"},
                                                                  {"DefaultBoxHeight", ""}};
    ASSERT_EQ(saveStoreSettings(kept.network, *kept.backend, settings).value("success", false), true);
    Json changed = seeded;
    changed["productsMissingWeight"] = 1;
    changed["productsMissingDimensions"] = total - 1;
    changed["hasDefaultBox"] = false;
    changed["dimensionsEnabled"] = true;
    EXPECT_EQ(readiness("ar"), changed);

    // The box given its height again, and the store restarted on what it kept.
    std::vector<std::pair<QByteArray, QByteArray>> boxed = settings;
    boxed.back().second = "15";
    ASSERT_EQ(saveStoreSettings(kept.network, *kept.backend, boxed).value("success", false), true);
    changed["hasDefaultBox"] = true;
    EXPECT_EQ(readiness("en"), changed);
    kept.start();
    EXPECT_EQ(readiness("ar"), changed);
    EXPECT_EQ(readiness("en"), changed);

    EXPECT_EQ(readiness("en", velmora::testbackend::StockRoutes::kSaudiMerchant)["totalProducts"], 0);
}

// A company's logo keeps its whole name inside its field: no letter of the white text reaches the
// picture's edge, and the words stay big enough to read, for a short name, two words and four.
TEST(DemoLogos, TheWholeNameFitsInsideTheField) {
    for (const char* name : {"aramex", "swift-couriers", "muscat", "gulf-express-cargo-services"}) {
        QImage logo;
        ASSERT_TRUE(logo.loadFromData(MediaRoutes::makeLogo(QLatin1String(name)), "PNG")) << name;
        ASSERT_EQ(logo.size(), QSize(240, 100)) << name;
        QRect ink;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x) {
                const QColor c = logo.pixelColor(x, y);
                if (c.alpha() > 128 && c.red() > 225 && c.green() > 225 && c.blue() > 225)
                    ink = ink.united(QRect(x, y, 1, 1));
            }
        ASSERT_FALSE(ink.isEmpty()) << name;
        EXPECT_TRUE(QRect(10, 6, 220, 88).contains(ink))
            << name << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_GE(ink.height(), 20) << name;
        EXPECT_GE(ink.width(), 80) << name;
    }
}
