// The shipping, delivery, customer, discount, cart-recovery and rating calls against the test backend: what
// goes on the wire (verb, path with query, body key order), the bare discount-type list and the silent
// order-details calls.

#include "api/customer_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api_fixture.h"

#include <functional>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;
using testbackend::RecordedRequest;

namespace {

class CustomerShippingEndpointsTest : public EnvelopeApiTest {};

#define RUN(call) [&] { (void)QCoro::waitFor(api().call); }

TEST_F(CustomerShippingEndpointsTest, ShippingCallsSendTheirVerbPathAndBody) {
    expectWire({
        {"config without digital values", RUN(shipping().saveShippingConfig({})), "POST",
         "/api/Delivery/SaveShippingConfig", R"({"Countries":[]})"},
        {"config with digital values",
         RUN(shipping().saveShippingConfig({.digitalAllCountries = false, .digitalPhonePolicy = 2})), "POST",
         "/api/Delivery/SaveShippingConfig",
         R"({"Countries":[],"DigitalAllCountries":false,"DigitalPhonePolicy":2})"},
        {"simulator never names an option",
         RUN(shipping().simulateShippingPrice({.countryCode = "OM", .cityCode = "MCT"})), "POST",
         "/api/Delivery/SimulateShippingPrice",
         R"({"CountryCode":"OM","CityCode":"MCT","OptionId":null,"Items":[],"Countries":[]})"},
        {"simulator for any city", RUN(shipping().simulateShippingPrice({.countryCode = "OM"})), "POST",
         "/api/Delivery/SimulateShippingPrice",
         R"({"CountryCode":"OM","CityCode":null,"OptionId":null,"Items":[],"Countries":[]})"},
        {"dimensions list unchanged", RUN(shipping().saveProductDimensions(Json::array({Json{{"id", 4}}}))),
         "POST", "/api/Delivery/SaveProductDimensions", R"([{"id":4}])"},
        {"city coverage country is encoded", RUN(shipping().getCityCoverage("O M")), "GET",
         "/api/Delivery/GetCityCoverage?countryCode=O+M", nullptr},
        {"coverage save", RUN(shipping().saveCityCoverage("OM", {})), "POST",
         "/api/Delivery/SaveCityCoverage", R"({"CountryCode":"OM","Sources":[]})"},
        {"company switch leaves activation to the server",
         RUN(shipping().updateMerchantDeliveryCompany({.deliveryCompanyId = 2, .isEnabled = true})), "POST",
         "/api/Delivery/UpdateMerchantDeliveryCompany",
         R"({"DeliveryCompanyID":2,"IsEnabled":true,"IsActivated":null})"},
        {"platform Aramex account", RUN(shipping().updateMerchantAramexDeliveryAccount({})), "POST",
         "/api/Delivery/UpdateMerchantAramexDeliveryAccount",
         R"({"IsPlatformAccount":true,"AccountNumber":null,"AccountPin":null,"Username":null,"Password":null,"AccountEntity":null})"},
        {"own Aramex account",
         RUN(shipping().updateMerchantAramexDeliveryAccount({.isPlatformAccount = false,
                                                             .accountNumber = "12",
                                                             .accountPin = "34",
                                                             .username = "u",
                                                             .password = "p",
                                                             .accountEntity = "MCT"})),
         "POST", "/api/Delivery/UpdateMerchantAramexDeliveryAccount",
         R"({"IsPlatformAccount":false,"AccountNumber":"12","AccountPin":"34","Username":"u","Password":"p","AccountEntity":"MCT"})"},
        {"domestic price",
         RUN(shipping().calculateAramexShipmentPrice({.accountId = 5,
                                                      .sourceCityCode = "MCT",
                                                      .destinationCityCode = "SLL",
                                                      .kgs = 1.5,
                                                      .length = 10.0,
                                                      .width = 20.0,
                                                      .height = 30.0})),
         "POST", "/api/Delivery/CalculateAramexShipmentPrice",
         R"({"AccountId":5,"SourceCityCode":"MCT","DestinationCityCode":"SLL","SourceCountryCode":null,"DestinationCountryCode":null,"Kgs":1.5,"Length":10.0,"Width":20.0,"Height":30.0,"ContainsDangerousGoods":false})"},
        {"international price without dimensions",
         RUN(shipping().calculateAramexShipmentPrice({.accountId = 5,
                                                      .sourceCountryCode = "OM",
                                                      .destinationCountryCode = "SA",
                                                      .kgs = 2.0,
                                                      .containsDangerousGoods = true})),
         "POST", "/api/Delivery/CalculateAramexShipmentPrice",
         R"({"AccountId":5,"SourceCityCode":null,"DestinationCityCode":null,"SourceCountryCode":"OM","DestinationCountryCode":"SA","Kgs":2.0,"Length":null,"Width":null,"Height":null,"ContainsDangerousGoods":true})"},
        {"tracking by waybill", RUN(shipping().getAramexDeliveryStatuses("W-1")), "POST",
         "/api/Delivery/GetAramexDeliveryStatuses", R"({"Text":"W-1"})"},
        {"waybill without delivery order", RUN(shipping().getDeliveryWaybillLink(std::nullopt, 77)), "POST",
         "/api/Delivery/GetDeliveryWaybillLink", R"({"ID":77,"DeliveryOrderID":null})"},
        {"waybill of a delivery order", RUN(shipping().getDeliveryWaybillLink(9, 77)), "POST",
         "/api/Delivery/GetDeliveryWaybillLink", R"({"ID":77,"DeliveryOrderID":9})"},
        {"last shipment", RUN(shipping().getLastAramexShipment()), "GET",
         "/api/Delivery/GetLastAramexShipment", nullptr},
        {"readiness", RUN(shipping().getProductDimensionReadiness()), "GET",
         "/api/Delivery/GetProductDimensionReadiness", nullptr},
    });
    EXPECT_TRUE(feedback.errors.isEmpty());

    // The create path puts the verb after the carrier's name.
    backend.clearRequests();
    AramexShipmentEntity shipment;
    (void)QCoro::waitFor(api().shipping().createAramexShipment(shipment));
    EXPECT_EQ(only().target(), QStringLiteral("/api/Delivery/AramexCreateShipment"));
}

TEST_F(CustomerShippingEndpointsTest, CustomerDiscountCartAndRatingCallsSendTheirVerbPathAndBody) {
    CustomerEntity person;
    person.firstName = "Sara";
    person.lastName = "Ali";
    person.phoneNumber = "968";
    person.signInMethodID = 1;
    person.isCompany = true; // the argument decides, not this field
    CustomerEntity company = person;
    company.id = 40;
    company.address = AddressEntity{};
    company.address->cityCode = "MCT";
    company.address->lat = "23.5"; // not sent
    company.customerCompany = OrderCompanyEntity{};
    company.customerCompany->companyName = "Dunes";
    company.customerCompany->taxNo = "T1";
    ProductsDiscountsEntity row;
    row.productId = 3;
    row.discountAmount = 2.5;

    const char* emptyAddress =
        R"("Address":{"CityCode":"","District":"","StreetName":"","FullAddress":"","NationalAddress":""})";
    const std::string personBody =
        std::string(
            R"({"FirstName":"Sara","LastName":"Ali","PhoneNumber":"968","SignInMethodID":1,"VerifiedPhoneNumber":null,"EmailAddress":null,"IsCompany":false,)") +
        emptyAddress + R"(,"CustomerCompany":null})";
    const std::string noCompanyBody =
        std::string(
            R"({"FirstName":"Sara","LastName":"Ali","PhoneNumber":"968","SignInMethodID":1,"VerifiedPhoneNumber":null,"EmailAddress":null,"IsCompany":true,)") +
        emptyAddress +
        R"(,"CustomerCompany":{"CompanyName":"","CityCode":"","PostalZone":"","StreetName":"","CitySubdivionName":"","BuildingNumber":"","TaxNo":"","NationalAddress":""}})";
    const char* shared =
        R"("Name":"Eid","IsCoupon":true,"IsAffiliate":false,"OneUsePerCustomer":true,"CouponCode":"EID","MaximumUses":50,)"
        R"("StartingDateTicks":638000000000000000,"EndDateTicks":null,"IsActive":true,"AllProducts":false,)";
    const char* products = R"("Products":[{"discountId":null,"productId":3,"discountAmount":2.5}]})";
    const std::string fixedAdd =
        std::string(R"({"DiscountTypeID":1,"DiscountAmount":1.5,)") + shared +
        R"("ConditionsIncluded":true,"MinimumOrderAmount":null,"GatewayMeanIds":[4,6],)" + products;
    const std::string percentUpdate =
        std::string(R"({"Id":12,"DiscountTypeID":2,"DiscountPercentage":10.0,)") + shared +
        R"("ConditionsIncluded":true,"MinimumOrderAmount":20.0,"GatewayMeanIds":[],)" + products;
    const std::string targetAdd = std::string(R"({"DiscountTypeID":8,)") + shared + products;
    const std::string targetUpdate = std::string(R"({"Id":12,"DiscountTypeID":8,)") + shared + products;
    const api::DiscountRequest eid{.name = "Eid",
                                   .isCoupon = true,
                                   .oneUsePerCustomer = true,
                                   .couponCode = "EID",
                                   .maximumUses = 50,
                                   .startingDateTicks = 638000000000000000,
                                   .isActive = true,
                                   .products = {row}};

    expectWire({
        {"customers without search", RUN(customers().getCustomersList(0, std::nullopt)), "POST",
         "/api/User/GetCustomersList", R"({"pageIndex":0,"pageSize":10})"},
        {"customers with search", RUN(customers().getCustomersList(2, "ali")), "POST",
         "/api/User/GetCustomersList", R"({"pageIndex":2,"pageSize":10,"searchString":"ali"})"},
        {"person without address",
         RUN(customers().createCustomerFromDash({.customer = person, .isCompany = false})), "POST",
         "/api/User/CreateCustomerFromDash", personBody.c_str()},
        {"company flag without company",
         RUN(customers().createCustomerFromDash({.customer = person, .isCompany = true})), "POST",
         "/api/User/CreateCustomerFromDash", noCompanyBody.c_str()},
        {"company update", RUN(customers().updateCustomerFromDash({.customer = company, .isCompany = true})),
         "POST", "/api/User/UpdateCustomerFromDash",
         R"({"Id":40,"FirstName":"Sara","LastName":"Ali","PhoneNumber":"968","SignInMethodID":1,"VerifiedPhoneNumber":null,"EmailAddress":null,"IsCompany":true,)"
         R"("Address":{"CityCode":"MCT","District":"","StreetName":"","FullAddress":"","NationalAddress":""},)"
         R"("CustomerCompany":{"CompanyName":"Dunes","CityCode":"","PostalZone":"","StreetName":"","CitySubdivionName":"","BuildingNumber":"","TaxNo":"T1","NationalAddress":""}})"},
        {"customer removal", RUN(customers().deleteCustomerFromDash(40)), "POST",
         "/api/User/DeleteCustomerFromDash", R"({"Id":40})"},
        {"discount by id (small c)", RUN(customers().getConfiguredDiscountById(12)), "GET",
         "/api/Discount/GetConfiguredDiscountById?configuredDiscountID=12", nullptr},
        {"discount products (capital C)", RUN(customers().getConfiguredDiscountProducts(12)), "GET",
         "/api/Discount/GetConfiguredDiscountProducts?ConfiguredDiscountID=12", nullptr},
        {"fixed amount add",
         RUN(customers().addFixedAmountDiscountByProductsIDs(eid, {.value = 1.5, .gatewayMeanIds = {4, 6}})),
         "POST", "/api/Discount/AddConfiguredDiscount", fixedAdd.c_str()},
        {"percentage update",
         RUN(customers().updatePercentageDiscountByProductsIDs(12, eid,
                                                               {.value = 10.0, .minimumOrderAmount = 20.0})),
         "POST", "/api/Discount/UpdateConfiguredDiscount", percentUpdate.c_str()},
        {"target amount add has no conditions", RUN(customers().addTargetAmountDiscountByProducts(eid)),
         "POST", "/api/Discount/AddConfiguredDiscount", targetAdd.c_str()},
        {"target amount update", RUN(customers().updateTargetAmountDiscountByProducts(12, eid)), "POST",
         "/api/Discount/UpdateConfiguredDiscount", targetUpdate.c_str()},
        {"discount removal", RUN(customers().deleteConfiguredDiscount(12)), "POST",
         "/api/Discount/DeleteConfiguredDiscount?ConfiguredDiscountID=12", nullptr},
        {"script", RUN(customers().getCartRecoveryScript(5)), "GET", "/api/CartRecovery/GetScript?scriptId=5",
         nullptr},
        {"script order", RUN(customers().reorderCartRecoveryScripts({3, 1, 2})), "POST",
         "/api/CartRecovery/ReorderScripts", R"({"ScriptIds":[3,1,2]})"},
        {"analytics of all scripts", RUN(customers().getCartRecoveryAnalytics()), "GET",
         "/api/CartRecovery/GetAnalytics", nullptr},
        {"analytics of one script", RUN(customers().getCartRecoveryAnalytics(5)), "GET",
         "/api/CartRecovery/GetAnalytics?scriptId=5", nullptr},
        {"carts always twenty a page", RUN(customers().getAbandonedCarts(0)), "GET",
         "/api/CartRecovery/GetAbandonedCarts?pageIndex=0&pageSize=20", nullptr},
        {"carts of one script", RUN(customers().getAbandonedCarts(3, 5)), "GET",
         "/api/CartRecovery/GetAbandonedCarts?pageIndex=3&pageSize=20&scriptId=5", nullptr},
        {"manual send", RUN(customers().sendCartRecoveryManual(5, 90)), "POST",
         "/api/CartRecovery/SendManual", R"({"UserId":90,"ScriptId":5})"},
        {"ratings", RUN(customers().getStoreRatings({.statusId = 1, .page = 2, .pageSize = 20})), "GET",
         "/api/StoreRating/GetRatings?statusID=1&page=2&pageSize=20", nullptr},
        {"ratings with no ids to include",
         RUN(customers().getStoreRatings(
             {.statusId = 2, .page = 1, .pageSize = 100, .includeIds = QList<qint64>{}})),
         "GET", "/api/StoreRating/GetRatings?statusID=2&page=1&pageSize=100", nullptr},
        {"ratings including chosen ids",
         RUN(customers().getStoreRatings(
             {.statusId = 2, .page = 1, .pageSize = 100, .includeIds = QList<qint64>{3, 7}})),
         "GET", "/api/StoreRating/GetRatings?statusID=2&page=1&pageSize=100&includeIds=3,7", nullptr},
        {"rating states", RUN(customers().setStoreRatingsStatus({4, 5}, 3)), "POST",
         "/api/StoreRating/SetStatus", R"({"IDs":[4,5],"StatusID":3})"},
        {"pin", RUN(customers().pinStoreRating({.id = 4, .isPinned = true})), "POST", "/api/StoreRating/Pin",
         R"({"Id":4,"IsPinned":true})"},
        {"reply", RUN(customers().replyToStoreRating(4, "Thanks")), "POST", "/api/StoreRating/Reply",
         R"({"Id":4,"ReplyText":"Thanks"})"},
        {"new manual rating without date",
         RUN(customers().saveManualStoreRating(
             {.displayName = "Sara", .city = "Muscat", .stars = 5, .comment = "Good"})),
         "POST", "/api/StoreRating/SaveManual",
         R"({"Id":0,"DisplayName":"Sara","City":"Muscat","Stars":5,"Comment":"Good","Date":null})"},
        {"rating settings", RUN(customers().updateStoreRatingSettings(false)), "POST",
         "/api/StoreRating/UpdateSettings", R"({"IsEnabled":false})"},
        {"order rating info", RUN(customers().getOrderRatingInfo(77)), "GET",
         "/api/StoreRating/GetOrderRatingInfo?orderID=77", nullptr},
        {"rating request log", RUN(customers().logRatingRequest(3, 77)), "POST",
         "/api/StoreRating/LogRatingRequest", R"({"OrderID":77,"ChannelID":3})"},
    });
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(CustomerShippingEndpointsTest, DiscountTypesArriveAsABareList) {
    backend.once("GET", "/api/Discount/GetDiscountTypes",
                 Answer::json(Json::array({Json{{"id", 1}}, Json{{"id", 8}}})));
    const auto types = QCoro::waitFor(api().customers().getDiscountsTypes());
    ASSERT_FALSE(types.failed());
    ASSERT_EQ(types.entity()->size(), 2);
    EXPECT_EQ(types.entity()->at(1).id, 8);
}

TEST_F(CustomerShippingEndpointsTest, OnlyTheOrderDetailsDeliveryCallsAreSilent) {
    const SilenceCase cases[] = {
        {"last shipment", "GET", "/api/Delivery/GetLastAramexShipment",
         [] { return QCoro::waitFor(api().shipping().getLastAramexShipment()).success() == false; }, true},
        {"tracking", "POST", "/api/Delivery/GetAramexDeliveryStatuses",
         [] { return QCoro::waitFor(api().shipping().getAramexDeliveryStatuses("W")).success() == false; },
         true},
        {"waybill", "POST", "/api/Delivery/GetDeliveryWaybillLink",
         [] {
             return QCoro::waitFor(api().shipping().getDeliveryWaybillLink(std::nullopt, 1)).success() ==
                    false;
         },
         false},
        // The shipment form shows the refusal itself: it needs the refusal's code.
        {"shipment", "POST", "/api/Delivery/AramexCreateShipment",
         [] { return QCoro::waitFor(api().shipping().createAramexShipment({})).success() == false; }, true},
        {"customer", "POST", "/api/User/DeleteCustomerFromDash",
         [] { return QCoro::waitFor(api().customers().deleteCustomerFromDash(1)).success() == false; },
         false},
        {"ratings", "GET", "/api/StoreRating/GetRatings",
         [] {
             return QCoro::waitFor(
                        api().customers().getStoreRatings({.statusId = 1, .page = 1, .pageSize = 1}))
                        .success() == false;
         },
         false},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        backend.once(c.method, c.path, Answer::envelope(nullptr, false, QStringLiteral("Refused"), 1500));
        EXPECT_EQ(c.handedBack(), c.silent);
        EXPECT_EQ(feedback.errors.size(), c.silent ? 0 : 1);
    }
}

} // namespace
