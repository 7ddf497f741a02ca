// The storefront, administration, subscription and payment calls against the test backend: what goes on
// the wire (verb, path with query, body), which failures are shown, and what never reaches a log.

#include "api/payment_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/storefront_endpoints.h"
#include "api/subscription_endpoints.h"
#include "api_fixture.h"

#include "support/log_capture.h"

#include <functional>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;
using testbackend::RecordedRequest;

namespace {

const SentPart* field(const QList<SentPart>& fields, const QString& name) {
    for (const SentPart& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

class StoreEndpointsTest : public EnvelopeApiTest {};

TEST_F(StoreEndpointsTest, EachCallSendsItsVerbPathAndBody) {
    DisplayCurrencySettingEntity unsetCurrency;
    unsetCurrency.currencyId = 4;
    DisplayCurrencySettingEntity manual;
    manual.currencyId = 9;
    manual.isEnabled = true;
    manual.rateSource = 1;
    manual.manualRatePerBase = 2.5;
    manual.markupPercent = 1.5;
    manual.roundUpToNearest = 0.05;
    manual.allowRoundDown = true;
    MenuListEntity noProducts;
    noProducts.id = 12;
    noProducts.nameEn = "New";
    noProducts.shuffle = false;
    MenuListEntity withProducts = noProducts;
    withProducts.products = QList<ProductEntity>{};
    withProducts.products->append(ProductEntity{});
    withProducts.products->back().id = 31;
    withProducts.products->append(ProductEntity{});
    withProducts.products->back().id = 32;
    PageEntity page;
    page.id = 5;
    page.pageNameEn = "About";
    page.pageContentAr = "<p>نحن</p>";
    CodCountryFeeEntity fee;
    fee.countryCode = "OM";
    fee.fee = 1.5;
    RoleAreaEntity area;
    area.areaKey = "orders";
    area.level = 2;

    expectWire({
        {"products page theme (small u)",
         [] { (void)QCoro::waitFor(api().storefront().updateMerchantProductsPageTheme("{\"a\":1}", 7)); },
         "POST", "/api/Theming/updateMerchantProductsPageTheme",
         R"({"ProductsPageStyleID":7,"ProductsPageCustomParameters":"{\"a\":1}"})"},
        {"footer theme has no style",
         [] { (void)QCoro::waitFor(api().storefront().updateMerchantFooterTheme("[]")); }, "POST",
         "/api/Theming/UpdateMerchantFooterTheme", R"({"FooterCustomParameters":"[]"})"},
        {"general settings have no style",
         [] { (void)QCoro::waitFor(api().storefront().updateMerchantGeneralSettings("[]")); }, "POST",
         "/api/Theming/UpdateMerchantGeneralSettings", R"({"GeneralCustomParameters":"[]"})"},
        {"product details theme",
         [] {
             (void)QCoro::waitFor(api().storefront().updateMerchantProductDetailsTheme(
                 {.styleId = 3, .customParameters = "p", .similarProductsCustomParameters = "s"}));
         },
         "POST", "/api/Theming/UpdateMerchantProductDetailsTheme",
         R"({"ProductDetailsStyleID":3,"ProductDetailsCustomParameters":"p","ProductDetailsSimilarProductsStyleId":null,"ProductDetailsSimilarProductsCustomParameters":"s"})"},
        {"product details theme without similar products",
         [] {
             (void)QCoro::waitFor(api().storefront().updateMerchantProductDetailsTheme(
                 {.styleId = 2, .customParameters = "[]"}));
         },
         "POST", "/api/Theming/UpdateMerchantProductDetailsTheme",
         R"({"ProductDetailsStyleID":2,"ProductDetailsCustomParameters":"[]","ProductDetailsSimilarProductsStyleId":null,"ProductDetailsSimilarProductsCustomParameters":null})"},
        {"styles for a department are encoded",
         [] { (void)QCoro::waitFor(api().storefront().getAllThemingStylesForDept("Home Page&x")); }, "GET",
         "/api/Theming/GetAllThemingStylesForDept?themingDept=Home+Page%26x", nullptr},
        {"styles with sections",
         [] {
             (void)QCoro::waitFor(api().storefront().getThemingStylesWithSections({"Navbar", "Footer"}));
         },
         "POST", "/api/Theming/GetThemingStylesWithSections", R"(["Navbar","Footer"])"},
        {"page update: ID then the four texts",
         [&] { (void)QCoro::waitFor(api().storefront().updateMerchantPage(page)); }, "POST",
         "/api/PageDesign/UpdateMerchantPage",
         R"({"ID":5,"PageNameEn":"About","PageNameAr":null,"PageContentEn":null,"PageContentAr":"<p>نحن</p>"})"},
        {"menu list without products",
         [&] { (void)QCoro::waitFor(api().storefront().createMenuList(noProducts)); }, "POST",
         "/api/MenuList/CreateMenuList",
         R"({"NameEn":"New","NameAr":null,"Shuffle":false,"InStockFirst":null,"SourceTypeID":null,"ProductsToDisplay":null,"ProductsIDs":null})"},
        {"menu list edit with products",
         [&] { (void)QCoro::waitFor(api().storefront().editMenuList(withProducts)); }, "POST",
         "/api/MenuList/UpdateMenuList",
         R"({"Id":12,"NameEn":"New","NameAr":null,"Shuffle":false,"InStockFirst":null,"SourceTypeID":null,"ProductsToDisplay":null,"ProductsIDs":[31,32]})"},
        {"SEO items: blank search is null",
         [] {
             (void)QCoro::waitFor(api().storefront().getSeoEntities({.entityType = 2,
                                                                     .pageIndex = 0,
                                                                     .pageSize = 20,
                                                                     .searchString = "   ",
                                                                     .onlyMissing = true}));
         },
         "POST", "/api/SeoSettings/GetSeoEntities",
         R"({"entityType":2,"pageIndex":0,"pageSize":20,"searchString":null,"onlyMissing":true})"},
        {"SEO items: search is trimmed",
         [] {
             (void)QCoro::waitFor(api().storefront().getSeoEntities(
                 {.entityType = 1, .pageIndex = 1, .pageSize = 10, .searchString = " shoes "}));
         },
         "POST", "/api/SeoSettings/GetSeoEntities",
         R"({"entityType":1,"pageIndex":1,"pageSize":10,"searchString":"shoes","onlyMissing":false})"},
        {"site links",
         [] {
             (void)QCoro::waitFor(
                 api().storefront().saveSiteLinks({.links = Json::array(), .floatingButton = true}));
         },
         "POST", "/api/StorefrontEditor/SaveSiteLinks", R"({"links":[],"floatingButton":true})"},
        {"editor address", [] { (void)QCoro::waitFor(api().storefront().getStorefrontEditorUrl("en")); },
         "GET", "/api/StorefrontEditor/GetEditorToken?lang=en", nullptr},
        {"team members GET carries an empty map",
         [] { (void)QCoro::waitFor(api().storeAdmin().getTeamMembers()); }, "GET",
         "/api/Core/Team/GetMembers", "{}"},
        {"invite",
         [] {
             (void)QCoro::waitFor(api().storeAdmin().inviteTeamMember({.firstName = "Sara",
                                                                       .lastName = "Ali",
                                                                       .email = "a@b.test",
                                                                       .phoneNo = "968",
                                                                       .roleId = 4}));
         },
         "POST", "/api/Core/Team/InviteMember",
         R"({"firstName":"Sara","lastName":"Ali","email":"a@b.test","phoneNo":"968","roleId":4})"},
        {"member update with only isActive",
         [] { (void)QCoro::waitFor(api().storeAdmin().updateTeamMember({.userId = 8, .isActive = false})); },
         "POST", "/api/Core/Team/UpdateMember", R"({"userId":8,"roleId":null,"isActive":false})"},
        {"member update with only a role",
         [] { (void)QCoro::waitFor(api().storeAdmin().updateTeamMember({.userId = 8, .roleId = 3})); },
         "POST", "/api/Core/Team/UpdateMember", R"({"userId":8,"roleId":3,"isActive":null})"},
        {"new role",
         [&] {
             (void)QCoro::waitFor(
                 api().storeAdmin().saveRole({.nameEn = "Manager", .nameAr = "مدير", .areas = {area}}));
         },
         "POST", "/api/Core/Team/SaveRole",
         R"({"id":null,"nameEn":"Manager","nameAr":"مدير","areas":[{"areaKey":"orders","level":2}]})"},
        {"account removal path", [] { (void)QCoro::waitFor(api().storeAdmin().deleteMyCompanyAccount()); },
         "POST", "/api/company/deleteMyCompanyAccount", nullptr},
        {"domain request",
         [] { (void)QCoro::waitFor(api().storeAdmin().requestDomainRegisteration("shop.example")); }, "POST",
         "/api/Merchant/RequestDomainRegisteration", R"({"Text":"shop.example"})"},
        {"plan price keeps the server's spelling",
         [] { (void)QCoro::waitFor(api().subscriptions().calculateNewSubscriponPlanPrice(2, 11)); }, "GET",
         "/api/Subscription/CalculateNewSubscriponPlanPrice?planid=11&periodID=2", nullptr},
        {"card subscription",
         [] {
             (void)QCoro::waitFor(api().subscriptions().generateMerchantSubscription(
                 {.planId = 11, .periodId = 1, .saveCard = true}));
         },
         "POST", "/api/Subscription/GenerateMerchantSubscription",
         R"({"PlanID":11,"PeriodID":1,"comments":null,"SaveCard":true,"SavedCardId":null})"},
        {"wallet subscription", [] { (void)QCoro::waitFor(api().subscriptions().subscribeViaWallet(2, 11)); },
         "POST", "/api/Subscription/SubscribeViaWallet", R"({"planID":11,"periodID":2})"},
        {"messaging add-ons", [] { (void)QCoro::waitFor(api().subscriptions().getAdditions("messaging")); },
         "GET", "/api/v1/Messaging/WhatsApp/GetMessagingAdditions", nullptr},
        {"store add-ons", [] { (void)QCoro::waitFor(api().subscriptions().getAdditions("ecommerce")); },
         "GET", "/api/Subscription/GetAdditions", nullptr},
        {"add-on quote keeps the order",
         [] {
             (void)QCoro::waitFor(api().subscriptions().quoteAdditions({{3, 2}, {5, 0}}, "ecommerce"));
         },
         "POST", "/api/Subscription/QuoteAdditions",
         R"({"changes":[{"typeId":3,"quantity":2},{"typeId":5,"quantity":0}]})"},
        {"add-on save",
         [] {
             (void)QCoro::waitFor(api().subscriptions().saveAdditions(
                 {.service = "messaging", .requestId = "req-1", .maxTotal = 12.5}));
         },
         "POST", "/api/v1/Messaging/WhatsApp/SaveMessagingAdditions",
         R"({"requestId":"req-1","changes":[],"maxTotal":12.5})"},
        {"wallet top-up amount as decimal text",
         [] { (void)QCoro::waitFor(api().payments().generateMerchantWalletTopUp(Decimal(5), 1)); }, "POST",
         "/api/Wallet/GenerateMerchantWalletTopUp",
         R"({"Amount":"5","CurrencyID":1,"comments":null,"SaveCard":false})"},
        {"wallet top-up keeps three decimals exact",
         [] {
             (void)QCoro::waitFor(
                 api().payments().generateMerchantWalletTopUp(*Decimal::parse(u"12.345"), 2));
         },
         "POST", "/api/Wallet/GenerateMerchantWalletTopUp",
         R"({"Amount":"12.345","CurrencyID":2,"comments":null,"SaveCard":false})"},
        {"wallet transactions by type",
         [] {
             (void)QCoro::waitFor(api().payments().getMerchantWalletTransactions(0, 20, {3, 7}));
         },
         "GET", "/api/Core/Wallet/GetMerchantWalletTransactions?pageIndex=0&pageSize=20&typeIds=3&typeIds=7",
         nullptr},
        {"wallet transactions of every type",
         [] { (void)QCoro::waitFor(api().payments().getMerchantWalletTransactions(2, 10, {})); }, "GET",
         "/api/Core/Wallet/GetMerchantWalletTransactions?pageIndex=2&pageSize=10", nullptr},
        {"payment means with both flags",
         [] {
             (void)QCoro::waitFor(api().payments().getMerchantPaymentMeans(
                 {.restrictedOnly = true, .includeSwitchedOff = true}));
         },
         "GET", "/api/Payment/GetMerchantPaymentMeans?restrictedOnly=true&includeSwitchedOff=true", nullptr},
        {"payment means with neither flag",
         [] { (void)QCoro::waitFor(api().payments().getMerchantPaymentMeans()); }, "GET",
         "/api/Payment/GetMerchantPaymentMeans", nullptr},
        {"payment means switched off too",
         [] { (void)QCoro::waitFor(api().payments().getMerchantPaymentMeans({.includeSwitchedOff = true})); },
         "GET", "/api/Payment/GetMerchantPaymentMeans?includeSwitchedOff=true", nullptr},
        {"gateway toggle path",
         [] { (void)QCoro::waitFor(api().payments().toggleMerchantPaymentGateway(6, {.isActive = true})); },
         "POST", "/api/Payment/ToggleMerchantPaymentGetway", R"({"ID":6,"IsActive":true})"},
        {"authorise and capture settings",
         [] {
             (void)QCoro::waitFor(api().payments().updateMerchantGatewayAuthorizeCaptureSettings(
                 {.paymentGetwayID = 6, .issueInvoiceOnAuthorization = true}));
         },
         "POST", "/api/Payment/UpdateMerchantGetwayAuthorizeCaptureSettings",
         R"({"PaymentGetwayID":6,"KeepAuthorizationOnOrderCancel":false,"IssueInvoiceOnAuthorization":true})"},
        {"payment mean toggle",
         [] {
             (void)QCoro::waitFor(
                 api().payments().toggleMerchantPaymentMean(6, {.paymentMeanId = 2, .isActive = false}));
         },
         "POST", "/api/Payment/ToggleMerchantPaymentMean",
         R"({"MerchantpaymentGetwayID":6,"PaymentMeanID":2,"IsActive":false})"},
        {"payment mean restriction under the switch's key",
         [] {
             (void)QCoro::waitFor(api().payments().setMerchantPaymentMeanRestriction(
                 6, {.paymentMeanId = 2, .restricted = true}));
         },
         "POST", "/api/Payment/SetMerchantPaymentMeanRestriction",
         R"({"MerchantpaymentGetwayID":6,"PaymentMeanID":2,"IsActive":true})"},
        {"cash on delivery with null lists",
         [] {
             (void)QCoro::waitFor(api().payments().updateMerchantCODData(std::nullopt, std::nullopt, 0.5));
         },
         "POST", "/api/Payment/UpdateMerchantCODData", R"({"CODIncrease":0.5})"},
        {"cash on delivery with lists",
         [&] {
             (void)QCoro::waitFor(api().payments().updateMerchantCODData(QList{fee}, QStringList{"SA"}, 1.0));
         },
         "POST", "/api/Payment/UpdateMerchantCODData",
         R"({"CODIncrease":1.0,"DisabledCountryCodes":["SA"],"CodFees":[{"countryCode":"OM","fee":1.5}]})"},
        {"invoice re-generation",
         [] { (void)QCoro::waitFor(api().payments().reGeneratePDFInvoice(44, {.thermal = true})); }, "POST",
         "/api/Payment/ReGeneratePDFInvoice", R"({"ID":44,"BoolValue":true})"},
        {"saved cards of gateway 2", [] { (void)QCoro::waitFor(api().payments().getSavedPaymentMethods()); },
         "GET", "/api/Payment/GetSavedPaymentMethods?paymentGatewayId=2", nullptr},
        {"saved card removal", [] { (void)QCoro::waitFor(api().payments().deleteSavedPaymentMethod(9)); },
         "POST", "/api/Payment/DeleteSavedPaymentMethod?id=9", nullptr},
        {"payment hand-off", [] { (void)QCoro::waitFor(api().payments().postPaymentMain("opaque+data/=")); },
         "POST", "/api/Payment/Main", R"({"Text":"opaque+data/="})"},
        {"base currencies of a country",
         [] { (void)QCoro::waitFor(api().payments().getBaseCurrenciesForCountry("OM")); }, "GET",
         "/api/Currencies/GetBaseCurrenciesForCountry?countryCode=OM", nullptr},
        {"preview of a currency never set up",
         [&] { (void)QCoro::waitFor(api().payments().previewDisplayCurrency(10.0, unsetCurrency)); }, "POST",
         "/api/DisplayCurrency/Preview",
         R"({"CurrencyId":4,"IsEnabled":false,"RateSource":0,"ManualRatePerBase":null,"MarkupPercent":0.0,"RoundUpToNearest":null,"RoundingOffset":null,"AllowRoundDown":false,"PreviewAmount":10.0})"},
        {"display currencies save",
         [&] {
             (void)QCoro::waitFor(api().payments().saveDisplayCurrencySettings({9}, {manual, unsetCurrency}));
         },
         "POST", "/api/DisplayCurrency/SaveSettings",
         R"({"Currencies":[{"CurrencyId":9,"IsEnabled":true,"RateSource":1,"ManualRatePerBase":2.5,"MarkupPercent":1.5,"RoundUpToNearest":0.05,"RoundingOffset":null,"AllowRoundDown":true,"ConfirmedUnusualRate":true},)"
         R"({"CurrencyId":4,"IsEnabled":false,"RateSource":0,"ManualRatePerBase":null,"MarkupPercent":0.0,"RoundUpToNearest":null,"RoundingOffset":null,"AllowRoundDown":false,"ConfirmedUnusualRate":false}]})"},
    });
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(StoreEndpointsTest, AStoreWithoutThemeIsNoFailureAnyOtherIsShownOnce) {
    backend.once("GET", "/api/Theming/GetMerchantTheme",
                 Answer::envelope(nullptr, false, QStringLiteral("Cannot find merchant theming specified.")));
    const auto none = QCoro::waitFor(api().storefront().getMerchantTheme());
    ASSERT_FALSE(none.unanswered()); // handed back unshown
    EXPECT_EQ(none.success(), false);
    EXPECT_EQ(none.message(), QStringLiteral("Cannot find merchant theming specified."));
    EXPECT_TRUE(feedback.errors.isEmpty());
    const auto empty = api::StorefrontEndpoints::themeOf(none); // kept as a theme with nothing saved
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->customCss);

    backend.once("GET", "/api/Theming/GetMerchantTheme",
                 Answer::envelope(nullptr, false, QStringLiteral("Theme service down")));
    const auto failed = QCoro::waitFor(api().storefront().getMerchantTheme());
    ASSERT_TRUE(failed.failed());
    EXPECT_EQ(failed.message(), QStringLiteral("Theme service down"));
    EXPECT_EQ(feedback.errorTexts(), QStringList({"Theme service down"}));
    EXPECT_FALSE(api::StorefrontEndpoints::themeOf(failed));

    feedback.errors.clear();
    backend.once("GET", "/api/Theming/GetMerchantTheme", Answer::withStatus(500));
    EXPECT_TRUE(QCoro::waitFor(api().storefront().getMerchantTheme()).failed());
    EXPECT_EQ(feedback.errors.size(), 1);

    feedback.errors.clear();
    backend.once("GET", "/api/Theming/GetMerchantTheme", Answer::envelope(Json{{"customCss", "a{}"}}));
    const auto found = QCoro::waitFor(api().storefront().getMerchantTheme());
    ASSERT_FALSE(found.failed());
    EXPECT_TRUE(found.entity());
    EXPECT_TRUE(feedback.errors.isEmpty());
    EXPECT_EQ(api::StorefrontEndpoints::themeOf(found)->customCss, QStringLiteral("a{}"));
}

TEST_F(StoreEndpointsTest, SilentCallsHandBackAFailedEnvelopeOthersShowIt) {
    DisplayCurrencySettingEntity currency;
    currency.currencyId = 1;
    const SilenceCase cases[] = {
        {"domain request state", "GET", "/api/Merchant/GetDomainRegisterationRequest",
         [] { return QCoro::waitFor(api().storeAdmin().getDomainRegisterationRequest()).success() == false; },
         true},
        {"invite", "POST", "/api/Core/Team/InviteMember",
         [] {
             return QCoro::waitFor(
                        api().storeAdmin().inviteTeamMember(
                            {.firstName = "f", .lastName = "l", .email = "e", .phoneNo = "p", .roleId = 1}))
                        .success() == false;
         },
         true},
        {"resend", "POST", "/api/Core/Team/ResendInvite",
         [] { return QCoro::waitFor(api().storeAdmin().resendTeamInvite(1)).success() == false; }, true},
        {"remove", "POST", "/api/Core/Team/RemoveMember",
         [] { return QCoro::waitFor(api().storeAdmin().removeTeamMember(1)).success() == false; }, true},
        {"update member", "POST", "/api/Core/Team/UpdateMember",
         [] {
             return QCoro::waitFor(api().storeAdmin().updateTeamMember({.userId = 1, .isActive = true}))
                        .success() == false;
         },
         true},
        {"save role", "POST", "/api/Core/Team/SaveRole",
         [] {
             return QCoro::waitFor(api().storeAdmin().saveRole({.id = 2, .nameEn = "b", .nameAr = "a"}))
                        .success() == false;
         },
         true},
        {"delete role", "POST", "/api/Core/Team/DeleteRole",
         [] { return QCoro::waitFor(api().storeAdmin().deleteRole(2)).success() == false; }, true},
        {"duplicate role", "POST", "/api/Core/Team/DuplicateRole",
         [] { return QCoro::waitFor(api().storeAdmin().duplicateRole(2)).success() == false; }, true},
        {"quote add-ons", "POST", "/api/Subscription/QuoteAdditions",
         [] { return QCoro::waitFor(api().subscriptions().quoteAdditions({}, "x")).success() == false; },
         true},
        {"save add-ons", "POST", "/api/Subscription/SaveAdditions",
         [] {
             return QCoro::waitFor(api().subscriptions().saveAdditions(
                                       {.service = "x", .requestId = "k", .maxTotal = 1}))
                        .success() == false;
         },
         true},
        {"preview currency", "POST", "/api/DisplayCurrency/Preview",
         [&] {
             return QCoro::waitFor(api().payments().previewDisplayCurrency(std::nullopt, currency))
                        .success() == false;
         },
         true},
        {"save currencies", "POST", "/api/DisplayCurrency/SaveSettings",
         [&] {
             return QCoro::waitFor(api().payments().saveDisplayCurrencySettings({}, {currency})).success() ==
                    false;
         },
         true},
        {"my account", "GET", "/api/Core/Team/GetMyAccount",
         [] { return QCoro::waitFor(api().storeAdmin().getMyAccount()).success() == false; }, false},
        {"wallet", "GET", "/api/Core/Wallet/GetMerchantWallet",
         [] { return QCoro::waitFor(api().payments().getMerchantWallet()).success() == false; }, false},
        {"plans", "GET", "/api/Subscription/GetMainSubscriptionPlans",
         [] { return QCoro::waitFor(api().subscriptions().getMainSubscriptionPlans()).success() == false; },
         false},
        {"css", "POST", "/api/Theming/UpdateMerchantCustomCss",
         [] { return QCoro::waitFor(api().storefront().updateMerchantCustomCss("a{}")).success() == false; },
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

TEST_F(StoreEndpointsTest, SavingAddOnsShowsNoTransportFailure) {
    backend.setAnswer("POST", "/api/Subscription/SaveAdditions", Answer::dropped());
    const auto dropped = QCoro::waitFor(api().subscriptions().saveAdditions(
        {.service = "ecommerce", .requestId = "req-9", .changes = {{3, 1}}, .maxTotal = 4.0}));
    EXPECT_TRUE(dropped.failed());
    backend.setAnswer("POST", "/api/Subscription/SaveAdditions", Answer::withStatus(500));
    EXPECT_TRUE(QCoro::waitFor(
                    api().subscriptions().saveAdditions(
                        {.service = "ecommerce", .requestId = "req-9", .changes = {{3, 1}}, .maxTotal = 4.0}))
                    .failed());
    EXPECT_TRUE(feedback.errors.isEmpty());
    EXPECT_EQ(feedback.loadingHidden, 0);
}

TEST_F(StoreEndpointsTest, StoreProfileFormLeavesOutWhatTheStoreLacks) {
    CompanyEntity company;
    company.name = "Velmora Demo";
    company.useVat = true;
    company.defaultBoxLength = 30.5;
    (void)QCoro::waitFor(api().storeAdmin().updateMerchantCompany(company));
    const auto fields = multipartParts(only());
    const QStringList names = partNames(fields);
    for (const char* absent : {"TikTokLink", "XLink", "SecondaryLanguage", "CompanyPhoto", "CompanyFavicon"})
        EXPECT_FALSE(names.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(names.first(), "Name");
    EXPECT_EQ(names.last(), "DefaultBoxHeight");
    EXPECT_EQ(field(fields, "Name")->body, "Velmora Demo");
    EXPECT_EQ(field(fields, "Address")->body, ""); // null travels as the empty text
    EXPECT_EQ(field(fields, "useVat")->body, "true");
    EXPECT_EQ(field(fields, "DefaultBoxLength")->body, "30.5");
    EXPECT_EQ(field(fields, "DefaultBoxWidth")->body, "");

    backend.clearRequests();
    company.tikTokLink = "tt";
    company.xLink = "";
    company.secondaryLanguage = "en";
    (void)QCoro::waitFor(
        api().storeAdmin().updateMerchantCompany(company, QByteArray("PNG"), QByteArray("ICO")));
    const auto full = multipartParts(only());
    const QStringList fullNames = partNames(full);
    EXPECT_EQ(fullNames.indexOf("TikTokLink"), fullNames.indexOf("YoutubeLink") + 1);
    EXPECT_EQ(fullNames.indexOf("XLink"), fullNames.indexOf("TikTokLink") + 1);
    EXPECT_EQ(fullNames.indexOf("SecondaryLanguage"), fullNames.indexOf("notificationsLanguage") + 1);
    EXPECT_EQ(field(full, "CompanyPhoto")->fileName, QStringLiteral("image"));
    EXPECT_EQ(field(full, "CompanyPhoto")->body, "PNG");
    EXPECT_EQ(field(full, "CompanyFavicon")->fileName, QStringLiteral("favicon"));
    EXPECT_EQ(fullNames.last(), "CompanyFavicon");
}

TEST_F(StoreEndpointsTest, PictureFormsSendFilesOnlyWhenAsked) {
    // Account: the logo only with the update flag.
    (void)QCoro::waitFor(api().storeAdmin().updateMerchantAccount({.name = "Shop",
                                                                   .phoneNo = "1",
                                                                   .whatsappNo = "2",
                                                                   .dashColor = "#112233",
                                                                   .notificationsLanguage = "ar",
                                                                   .logoBytes = QByteArray("LOGO")}));
    auto fields = multipartParts(only());
    EXPECT_EQ(partNames(fields), QStringList({"Name", "PhoneNo", "WhatsappNo", "DashColor",
                                              "NotificationsLanguage", "ShouldUpdateCompanyPhoto"}));
    EXPECT_EQ(field(fields, "ShouldUpdateCompanyPhoto")->body, "false");
    backend.clearRequests();
    (void)QCoro::waitFor(api().storeAdmin().updateMerchantAccount({.name = "Shop",
                                                                   .phoneNo = "1",
                                                                   .whatsappNo = "2",
                                                                   .dashColor = "#112233",
                                                                   .notificationsLanguage = "ar",
                                                                   .shouldUpdatePhoto = true,
                                                                   .logoBytes = QByteArray("LOGO")}));
    fields = multipartParts(only());
    ASSERT_TRUE(field(fields, "CompanyPhoto"));
    EXPECT_EQ(field(fields, "CompanyPhoto")->fileName, QStringLiteral("logo.png"));

    // Identity: both pictures or an empty form.
    backend.clearRequests();
    (void)QCoro::waitFor(api().storeAdmin().submitIdentityRequest(QByteArray("CR"), std::nullopt));
    EXPECT_TRUE(multipartParts(only()).isEmpty());
    backend.clearRequests();
    (void)QCoro::waitFor(api().storeAdmin().submitIdentityRequest(QByteArray("CR"), QByteArray("ID")));
    fields = multipartParts(only());
    EXPECT_EQ(partNames(fields), QStringList({"CRFormFile", "IdentityFormFile"}));
    EXPECT_EQ(field(fields, "IdentityFormFile")->fileName, QStringLiteral("image.png"));

    // Advertisement pictures: the file only for a new upload; "Id" between "DescriptionAr" and "typeID".
    AdvertiseItemEntity item;
    item.id = 70;
    item.shouldUpdatePhoto = false;
    item.productsIDs = "1,2";
    item.displayOrder = 3;
    backend.clearRequests();
    (void)QCoro::waitFor(api().storefront().createAdvertiseItem(15, item));
    fields = multipartParts(only());
    EXPECT_EQ(partNames(fields), QStringList({"AdvertiseID", "ShouldUpdatePhoto", "FileType", "Link",
                                              "TitleEn", "TitleAr", "DescriptionEn", "DescriptionAr",
                                              "typeID", "sortBy", "productsIDs", "displayOrder"}));
    EXPECT_EQ(field(fields, "AdvertiseID")->body, "15");
    EXPECT_EQ(field(fields, "productsIDs")->body, "1,2");
    item.fileName = "new.jpg";
    item.fileBytes = QList<qint64>{0x41, 0x42, 0xFF};
    backend.clearRequests();
    (void)QCoro::waitFor(api().storefront().updateAdvertiseItem(15, item));
    fields = multipartParts(only());
    const QStringList names = partNames(fields);
    EXPECT_EQ(names.indexOf("Id"), names.indexOf("DescriptionAr") + 1);
    EXPECT_EQ(field(fields, "Id")->body, "70");
    ASSERT_TRUE(field(fields, "File"));
    EXPECT_EQ(field(fields, "File")->fileName, QStringLiteral("image"));
    EXPECT_EQ(field(fields, "File")->body, QByteArray("AB\xFF"));
}

TEST_F(StoreEndpointsTest, GatewayKeysAndThePreviewTokenStayOutOfTheLog) {
    LogCapture log("velmora.api");
    backend.setAnswer("GET", "/api/Merchant/GetStorefrontPreviewToken",
                      Answer::envelope("preview-secret-77"));
    const auto token = QCoro::waitFor(api().storeAdmin().getStorefrontPreviewToken());
    ASSERT_FALSE(token.failed());
    EXPECT_EQ(*token.entity(), QStringLiteral("preview-secret-77"));
    backend.setAnswer("POST", "/api/Payment/GeneratePaymentGetwayActivation",
                      Answer::envelope(Json{{"data", "session"}}));
    const auto session = QCoro::waitFor(api().payments().generatePaymentGetwayActivation(
        {.paymentGetwayID = 3, .encryptedKey1Value = "sk_live_key1", .encryptedKey3Value = "whsec_3"}));
    ASSERT_FALSE(session.failed());
    EXPECT_EQ(
        toQString(backend.lastRequestTo("/api/Payment/GeneratePaymentGetwayActivation")->json().dump()),
        R"({"PaymentGetwayID":3,"EncryptedKey1Value":"sk_live_key1","EncryptedKey2Value":null,"EncryptedKey3Value":"whsec_3"})");
    for (const char* secret : {"preview-secret-77", "sk_live_key1", "whsec_3"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}

TEST_F(StoreEndpointsTest, ScalarResultsAreConverted) {
    backend.setAnswer("POST", "/api/MenuList/CreateMenuList", Answer::envelope(41));
    backend.setAnswer("POST", "/api/Payment/DeleteSavedPaymentMethod", Answer::envelope(true));
    backend.setAnswer("POST", "/api/Payment/Main", Answer::envelope("https://pay.example/checkout/1"));
    backend.setAnswer("GET", "/api/StorefrontEditor/GetSiteLinks",
                      Answer::envelope(Json{{"links", Json::array({Json{{"kind", "x"}, {"value", "@shop"}}})},
                                            {"floatingButton", true}}));
    const auto id = QCoro::waitFor(api().storefront().createMenuList(MenuListEntity{}));
    ASSERT_FALSE(id.failed());
    EXPECT_EQ(*id.entity(), 41);
    const auto removed = QCoro::waitFor(api().payments().deleteSavedPaymentMethod(3));
    ASSERT_FALSE(removed.failed());
    EXPECT_EQ(*removed.entity(), true);
    const auto checkout = QCoro::waitFor(api().payments().postPaymentMain("data"));
    ASSERT_FALSE(checkout.failed());
    EXPECT_EQ(*checkout.entity(), QStringLiteral("https://pay.example/checkout/1"));
    const auto links = QCoro::waitFor(api().storefront().getSiteLinks());
    ASSERT_FALSE(links.failed());
    EXPECT_EQ(links.entity()->at("floatingButton"), true);
    EXPECT_EQ(links.entity()->at("links").size(), 1u);
}

} // namespace
