#include "api/customer_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api_fixture.h"

using namespace velmora;
using namespace velmora::api;
using namespace velmora::test;
using testbackend::Answer;

TEST_F(ApiTest, CreateInventoryStaysQuietOnlyForMissingAddOns) {
    InventoryEntity inventory;
    inventory.title = "Main";
    inventory.merchantCompanyBranchID = 2;
    backend.setAnswer("POST", "/api/Inventory/CreateInventory",
                      Answer::envelope(nullptr, false, "Buy add-ons", 1453));
    const auto quiet = QCoro::waitFor(api().inventory().createInventory(inventory));
    ASSERT_EQ(quiet.success(), false);
    EXPECT_EQ(quiet.errorCode(), 1453);
    EXPECT_TRUE(feedback.errors.isEmpty());
    EXPECT_EQ(only().json().dump(), R"({"Title":"Main","MerchantCompanyBranchID":2})");

    backend.setAnswer("POST", "/api/Inventory/CreateInventory",
                      Answer::envelope(nullptr, false, "Title taken", 12));
    EXPECT_TRUE(QCoro::waitFor(api().inventory().createInventory(inventory)).failed());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Title taken"});
}

TEST_F(ApiTest, StoreRatingsQueryEndsWithTheIncludedIds) {
    backend.setAnswer("GET", "/api/StoreRating/GetRatings", Answer::envelope(Json::object()));
    const std::pair<std::optional<QList<qint64>>, QString> cases[] = {
        {QList<qint64>{3, 7}, "statusID=2&page=1&pageSize=100&includeIds=3,7"},
        {QList<qint64>{}, "statusID=2&page=1&pageSize=100"},
        {std::nullopt, "statusID=2&page=1&pageSize=100"},
    };
    for (const auto& [ids, query] : cases) {
        backend.clearRequests();
        ASSERT_FALSE(QCoro::waitFor(api().customers().getStoreRatings(
                                        {.statusId = 2, .page = 1, .pageSize = 100, .includeIds = ids}))
                         .failed());
        EXPECT_EQ(only().query, query);
    }
    backend.setAnswer("POST", "/api/StoreRating/SetStatus", Answer::envelope(2));
    const auto count = QCoro::waitFor(api().customers().setStoreRatingsStatus({4, 5}, 3));
    ASSERT_FALSE(count.failed());
    EXPECT_EQ(*count.entity(), 2);
}

TEST_F(ApiTest, ShippingBodiesKeepTheirNulls) {
    for (const char* p :
         {"/api/Delivery/SaveShippingConfig", "/api/Delivery/SimulateShippingPrice",
          "/api/Delivery/UpdateMerchantDeliveryCompany", "/api/Delivery/GetDeliveryWaybillLink"})
        backend.setAnswer("POST", p, Answer::envelope(nullptr));
    ASSERT_FALSE(QCoro::waitFor(api().shipping().saveShippingConfig({})).failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Delivery/SaveShippingConfig")->json().dump(),
              R"({"Countries":[]})");
    ASSERT_FALSE(
        QCoro::waitFor(api().shipping().simulateShippingPrice({.countryCode = "OM", .cityCode = "MCT"}))
            .failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Delivery/SimulateShippingPrice")->json().dump(),
              R"({"CountryCode":"OM","CityCode":"MCT","OptionId":null,"Items":[],"Countries":[]})");
    ASSERT_FALSE(QCoro::waitFor(api().shipping().updateMerchantDeliveryCompany(
                                    {.deliveryCompanyId = 3, .isEnabled = true}))
                     .failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Delivery/UpdateMerchantDeliveryCompany")->json().dump(),
              R"({"DeliveryCompanyID":3,"IsEnabled":true,"IsActivated":null})");
    backend.setAnswer("POST", "/api/Delivery/GetDeliveryWaybillLink", Answer::envelope("https://w.test/1"));
    const auto link = QCoro::waitFor(api().shipping().getDeliveryWaybillLink(std::nullopt, 5));
    ASSERT_FALSE(link.failed());
    EXPECT_EQ(*link.entity(), "https://w.test/1");
    EXPECT_EQ(backend.lastRequestTo("/api/Delivery/GetDeliveryWaybillLink")->json().dump(),
              R"({"ID":5,"DeliveryOrderID":null})");
}
