#include "api/classification_endpoints.h"
#include "api/order_endpoints.h"
#include "api/product_endpoints.h"
#include "api_fixture.h"
#include "support/json_text.h"

using namespace velmora;
using namespace velmora::api;
using namespace velmora::test;
using testbackend::Answer;

TEST_F(ApiTest, ProductBodiesKeepTheirKeyOrders) {
    ProductEntity product;
    product.id = 9;
    product.classificationID = 3;
    product.productNameEn = "Shirt";
    product.sellingPrice = 3.85;
    product.additionalData = R"({"k":1})";
    product.options = QList<ProductOptionEntity>{};
    backend.setAnswer("POST", "/api/Product/CreateNewProduct", Answer::envelope(Json{{"id", 9}}));
    const auto created = QCoro::waitFor(api().products().createNewProduct(product));
    ASSERT_FALSE(created.failed());
    EXPECT_EQ(created.entity()->id, 9);
    const Json sent = only().json();
    EXPECT_EQ(keysOf(sent), (std::vector<std::string>{"ClassificationID",
                                                      "BrandID",
                                                      "ProductNameEn",
                                                      "ProductNameAr",
                                                      "DescriptionEn",
                                                      "DescriptionAr",
                                                      "ShortDescriptionEn",
                                                      "ShortDescriptionAr",
                                                      "IsActive",
                                                      "SellingPrice",
                                                      "InternalBarcode",
                                                      "ExternalBarcode",
                                                      "AdditionalData",
                                                      "ProductTypeID",
                                                      "EnableInventoryTracking",
                                                      "Weight",
                                                      "Length",
                                                      "Width",
                                                      "Height",
                                                      "IsDangerousGoods",
                                                      "AllowedMerchantPaymentMeanIDs",
                                                      "SpecificationValues",
                                                      "NewSpecifications",
                                                      "Options"}));
    EXPECT_EQ(sent["AdditionalData"], Json(nullptr));
    EXPECT_EQ(sent["SellingPrice"].dump(), "3.85");
    EXPECT_EQ(sent["SpecificationValues"], Json(nullptr)); // a missing list stays null
    EXPECT_EQ(sent["Options"], Json::array());

    const Json update = updateProductBody(product);
    ASSERT_EQ(update.size(), 25u);
    const auto keys = keysOf(update);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"Id", "ProductNameEn", "ProductNameAr"}));
    EXPECT_EQ(keys[9], "ClassificationID");
    EXPECT_EQ(keys[10], "BrandID");
    EXPECT_EQ(update["AdditionalData"], R"({"k":1})");
}

TEST_F(ApiTest, OptionGroupSearchIsTrimmedAndEncoded) {
    backend.setAnswer("GET", "/api/Product/GetMerchantOptionGroups", Answer::envelope(Json::array()));
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("  red blue  "), "/api/Product/GetMerchantOptionGroups?search=red+blue"},
        {std::nullopt, "/api/Product/GetMerchantOptionGroups"},
        {QString(""), "/api/Product/GetMerchantOptionGroups"},
        {QStringLiteral("   "), "/api/Product/GetMerchantOptionGroups"},
        {QStringLiteral("a&b"), "/api/Product/GetMerchantOptionGroups?search=a%26b"},
    };
    for (const auto& [search, target] : cases) {
        backend.clearRequests();
        ASSERT_FALSE(QCoro::waitFor(api().products().getMerchantOptionGroups(search)).failed());
        EXPECT_EQ(only().target(), target);
    }
    backend.setAnswer("GET", "/api/Classification/GetMerchantSpecifications",
                      Answer::envelope(Json::array()));
    backend.clearRequests();
    ASSERT_FALSE(QCoro::waitFor(api().products().getMerchantSpecifications(QStringLiteral(" x "))).failed());
    EXPECT_EQ(only().target(), "/api/Classification/GetMerchantSpecifications?search=+x+");
}

TEST_F(ApiTest, OrderAttachmentFormGoesToTheCapitalPath) {
    backend.setAnswer("POST", "/API/Order/StoreNewOrderAttachment", Answer::envelope(nullptr));
    ASSERT_FALSE(QCoro::waitFor(api().orders().storeNewOrderAttachment({.orderId = 77,
                                                                        .nameEn = "bill.pdf",
                                                                        .nameAr = "bill.pdf",
                                                                        .fileName = "bill.pdf",
                                                                        .fileBytes = "%PDF-1"}))
                     .failed());
    const auto parts = multipartParts(only());
    EXPECT_EQ(partNames(parts), (QStringList{"orderid", "NameEn", "NameAr", "IsHiddenFromCustomer", "File"}));
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].body, "77");
    EXPECT_EQ(parts[3].body, "true");
    EXPECT_EQ(parts[4].fileName, "bill.pdf");
    EXPECT_EQ(parts[4].body, "%PDF-1");
}

TEST_F(ApiTest, ProductFormsSendTheirFieldsAsTheServerReadsThem) {
    backend.setAnswer("POST", "/api/Product/UploadProductMedia", Answer::envelope(Json::object()));
    backend.setAnswer("POST", "/api/DigitalProducts/UpdateFile", Answer::envelope(Json::object()));
    ASSERT_FALSE(QCoro::waitFor(api().products().uploadProductVideo("https://v.test/1", 5)).failed());
    auto parts = multipartParts(*backend.lastRequestTo("/api/Product/UploadProductMedia"));
    EXPECT_EQ(partNames(parts), (QStringList{"EntityID", "Photo", "FileExtension", "MediaType",
                                             "IsOuterMedia", "OuterMediaLink"}));
    EXPECT_FALSE(parts[1].fileName);
    EXPECT_EQ(parts[1].body, "");
    EXPECT_EQ(parts[3].body, "2");

    ASSERT_FALSE(
        QCoro::waitFor(api().products().uploadProductPhoto(
                           {.productId = 5, .photoBytes = QByteArray("img"), .fileExtension = "png"}))
            .failed());
    parts = multipartParts(*backend.lastRequestTo("/api/Product/UploadProductMedia"));
    EXPECT_EQ(parts[1].fileName, "image");
    EXPECT_EQ(parts[2].body, "png");
    EXPECT_EQ(parts[4].body, "false");
    EXPECT_EQ(parts[5].body, "");

    ASSERT_FALSE(
        QCoro::waitFor(api().products().updateDigitalFile({.fileId = 4, .previewPages = "1-3, 7"})).failed());
    parts = multipartParts(*backend.lastRequestTo("/api/DigitalProducts/UpdateFile"));
    EXPECT_EQ(partNames(parts), (QStringList{"fileId", "previewPages"}));
    EXPECT_EQ(parts[1].body, "1-3, 7");
}

TEST_F(ApiTest, CatalogAndOrderBodiesWithRules) {
    struct Case {
        std::function<bool()> call;
        QString path;
        QString body;
    };
    for (const char* p : {"/api/Product/DeleteOptionGroup", "/api/Order/GetAllOrders",
                          "/api/ReturnOrder/ChangeReturnOrderState", "/api/ReturnOrder/CreateReturnOrder",
                          "/api/Variants/UpdateVariantCollectionGroups", "/api/Product/GetProducts"})
        backend.setAnswer("POST", p, Answer::envelope(Json::array()));
    for (const char* p : {"/api/Tags/CreateNewTag", "/api/Tags/UpdateTag"})
        backend.setAnswer("POST", p, Answer::envelope(Json::object()));
    QList<VariantGroupEntity> groups(1);
    groups[0].groupID = 1;
    groups[0].targetProduct = ProductEntity{};
    const Case cases[] = {
        {[&] { return !QCoro::waitFor(api().products().deleteOptionGroup({.id = 4})).failed(); },
         "/api/Product/DeleteOptionGroup", R"({"ID":4,"Force":false})"},
        {[&] {
             return !QCoro::waitFor(
                         api().classifications().createNewTag(
                             {.nameEn = "New", .nameAr = "جديد", .color = "#123456", .isActive = false}))
                         .failed();
         },
         "/api/Tags/CreateNewTag", R"({"NameEn":"New","NameAr":"جديد","Color":"#123456","IsActive":false})"},
        {[&] {
             return !QCoro::waitFor(
                         api().classifications().updateTag(9, {.nameEn = "Sale", .color = "#000000"}))
                         .failed();
         },
         "/api/Tags/UpdateTag", R"({"ID":9,"NameEn":"Sale","NameAr":"","Color":"#000000","IsActive":true})"},
        {[&] {
             return !QCoro::waitFor(
                         api().orders().getAllOrders({.searchText = "", .pageIndex = 0, .pageSize = 20}))
                         .failed();
         },
         "/api/Order/GetAllOrders",
         R"({"SearchText":"","StateID":null,"ReturnStateID":null,"PageIndex":0,"PageSize":20,"CustomerID":null})"},
        {[&] {
             return !QCoro::waitFor(
                         api().orders().changeReturnOrderState(
                             {.returnOrderId = 8, .newStateId = 3, .comment = "ok", .items = Json()}))
                         .failed();
         },
         "/api/ReturnOrder/ChangeReturnOrderState",
         R"({"ReturnOrder":{"ID":8,"Items":[]},"NewState":{"newStateID":3,"comment":"ok"}})"},
        {[&] {
             return !QCoro::waitFor(api().orders().createReturnOrder({.orderID = 8, .returnReason = "late"}))
                         .failed();
         },
         "/api/ReturnOrder/CreateReturnOrder",
         R"({"OrderID":8,"ReturnReason":"late","DeliveryRefundAmount":0.0,"Items":[]})"},
        {[&] { return !QCoro::waitFor(api().products().updateVariantCollectionGroups(2, groups)).failed(); },
         "/api/Variants/UpdateVariantCollectionGroups",
         R"({"CollectionID":2,"attributeGroupsDTOs":[{"groupID":1,"targetProductID":null,"targetProduct":null,"attributesIDs":null}]})"},
        {[&] {
             return !QCoro::waitFor(
                         api().products().getProductsForDashboard({.pageIndex = 1,
                                                                   .pageSize = 30,
                                                                   .showZeros = true,
                                                                   .search = "q",
                                                                   .inventoryIDs = QList<qint64>{5}}))
                         .failed();
         },
         "/api/Product/GetProducts",
         R"({"pageIndex":1,"pageSize":30,"classificationID":null,"showZeros":true,"showInactive":null,"search":"q","inventoryIDs":[5]})"},
        {[&] { return !QCoro::waitFor(api().products().getProductsForDashboard({})).failed(); },
         "/api/Product/GetProducts",
         R"({"pageIndex":0,"pageSize":20,"classificationID":null,"showZeros":null,"showInactive":null,"search":"","inventoryIDs":null})"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.call()) << c.path.toStdString();
        EXPECT_EQ(QString::fromStdString(backend.lastRequestTo(c.path)->json().dump()), c.body);
    }
    EXPECT_FALSE(groups[0].targetProduct);
}

TEST_F(ApiTest, SilentOrderCallsAndThumbnails) {
    backend.setAnswer("GET", "/api/ReturnOrder/GetReturnOrderStatesAvailableActions",
                      Answer::envelope(nullptr, false, "No"));
    const auto r = QCoro::waitFor(api().orders().getReturnOrderStatesAvailableActions(3));
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(r.success(), false);
    EXPECT_TRUE(feedback.errors.isEmpty());
    EXPECT_EQ(only().query, "returnOrderID=3");

    backend.setAnswer("GET", "/api/DigitalProducts/PageThumbnail", Answer{200, {}, "JPEG", 0, false, {}});
    EXPECT_EQ(QCoro::waitFor(api().products().getDigitalFilePageThumbnail(4, 2)), QByteArray("JPEG"));
    EXPECT_EQ(backend.lastRequestTo("/api/DigitalProducts/PageThumbnail")->query, "fileId=4&page=2");
}

TEST_F(ApiTest, ClassificationFormsAndDisplayOrder) {
    QList<ClassificationEntity> three(3);
    three[0].id = 10;
    three[2].id = 12;
    EXPECT_EQ(classificationsDisplayOrderBody(three).dump(),
              R"([{"ID":10,"DisplayNumber":0},{"ID":12,"DisplayNumber":2}])");

    for (const char* p : {"/api/Classification/updateClassification",
                          "/api/Classification/CreateNewClassification", "/api/Brand/CreateNewBrand"})
        backend.setAnswer("POST", p, Answer::envelope(nullptr));
    ClassificationEntity c;
    c.id = 4;
    c.classificationNameEn = "Shoes";
    ASSERT_FALSE(QCoro::waitFor(api().classifications().updateClassification(c)).failed());
    auto parts = multipartParts(*backend.lastRequestTo("/api/Classification/updateClassification"));
    EXPECT_EQ(partNames(parts), (QStringList{"id", "ShouldUpdatePhoto", "ClassificationNameEn",
                                             "ClassificationNameAr", "IsActive", "TaxPercentage", "TypeID"}));
    EXPECT_EQ(parts[1].body, "false");

    ASSERT_FALSE(QCoro::waitFor(api().classifications().addClassification(c, QByteArray("img"),
                                                                          QList<SpecificationEntity>{}))
                     .failed());
    parts = multipartParts(*backend.lastRequestTo("/api/Classification/CreateNewClassification"));
    EXPECT_EQ(partNames(parts), (QStringList{"ClassificationNameEn", "ClassificationNameAr", "IsActive",
                                             "TaxPercentage", "SpecificationsJson", "Photo"}));
    EXPECT_EQ(parts[4].body, "[]");

    ASSERT_FALSE(
        QCoro::waitFor(api().classifications().createNewBrand(BrandEntity{}, std::nullopt)).failed());
    EXPECT_EQ(partNames(multipartParts(*backend.lastRequestTo("/api/Brand/CreateNewBrand"))),
              (QStringList{"nameEn", "nameAr", "ShouldUploadPhoto"}));
}
