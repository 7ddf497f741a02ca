// The restricted payment products page against the demo store: nothing is listed without a restricted
// method, the search waits for its pause, prices carry the tax of a VAT store, changes on two pages go in
// one save and show as saved, a switch turned back leaves nothing to save, an older page answer never
// replaces a newer one, and a member who may only view the page changes nothing.
#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "catalog_routes.h"
#include "core/clock.h"
#include "core/session_facts.h"
#include "features/payments/gateways_view.h"
#include "features/payments/restricted_products_view.h"
#include "features/payments_fixture.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "product_editor_routes.h"
#include "session/signed_in_session.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace velmora::test {
namespace {

using payments::RestrictedPaymentProductsView;
using testbackend::CatalogRoutes;
using testbackend::ProductEditorRoutes;

class RestrictedProductsTest : public PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        // Cash on delivery (the built-in gateway's) and the instalments are restricted.
        catalog.paymentMeans[0]["isRestricted"] = true;
    }
    RestrictedPaymentProductsView* openPage() {
        if (!open<payments::GatewaysView>(QStringLiteral("/settings/payment-gateways"))) return nullptr;
        router().pushBuilt(
            ScreenCatalog::create({.screen = QStringLiteral("RestrictedPaymentProductsView")}));
        auto* page = shownScreen<RestrictedPaymentProductsView>();
        if (!page || !waitFor([page] { return page->opened() && (!page->page() || shown(page)); }))
            return nullptr;
        return page;
    }
    static bool shown(RestrictedPaymentProductsView* page) {
        return !page->loadingProducts() && page->page()->table()->table()->model()->rowCount() > 0;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> productLoads() const {
        return backend.requestsTo(QLatin1String(CatalogRoutes::kProductsPath));
    }
    static QString cell(RestrictedPaymentProductsView* page, int row, int column) {
        return page->page()->table()->table()->model()->index(row, column).data().toString();
    }
    static void flip(RestrictedPaymentProductsView* page, int row, int mean) {
        CustomSwitch* toggle = page->meanSwitch(row, mean);
        ASSERT_TRUE(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
    }

    CatalogRoutes catalog{backend};
    ProductEditorRoutes editor{backend, catalog};
};

TEST_F(RestrictedProductsTest, WithoutARestrictedMethodOnlyTheWayToRestrictOneShows) {
    for (Json& mean : catalog.paymentMeans)
        mean["isRestricted"] = false;
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->page());
    ASSERT_TRUE(page->noMeansText());
    EXPECT_TRUE(page->noMeansText()->isVisibleTo(page));
    EXPECT_EQ(page->noMeansText()->text(),
              "No payment method is restricted to selected products yet. Turn on \"Restrict to selected "
              "products\" for a payment method in its gateway page first.");
    finishRequests();
    EXPECT_TRUE(productLoads().isEmpty());
    expectNoStaleTexts(page);
}

TEST_F(RestrictedProductsTest, ColumnsPricesAndTheSearchPause) {
    const ScopedClockScale fast(0.1); // the 400 ms pause lasts 40
    session::signedIn().storeUsesVat = true;
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    catalog.products[0]["sellingPrice"] = 10;
    catalog.products[0]["classification"]["taxPercentage"] = 5;
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    QAbstractItemModel* model = page->page()->table()->table()->model();
    EXPECT_EQ(model->headerData(payments::kRestrictedFirstMean, Qt::Horizontal).toString(),
              "Cash on delivery");
    EXPECT_EQ(model->headerData(payments::kRestrictedFirstMean + 1, Qt::Horizontal).toString(),
              "Tamara\nInstalments");
    EXPECT_EQ(cell(page, 0, payments::kRestrictedPrice), "OMR 10.500");
    // Product 1 allows the instalments only.
    EXPECT_FALSE(page->meanSwitch(0, 0)->value());
    EXPECT_TRUE(page->meanSwitch(0, 1)->value());
    ASSERT_EQ(productLoads().size(), 1);
    EXPECT_EQ(productLoads()[0].json()["pageSize"], 10);

    QTest::keyClicks(page->searchField()->input(), QStringLiteral("abc"));
    EXPECT_EQ(productLoads().size(), 1); // nothing before the pause
    ASSERT_TRUE(waitFor([&] { return productLoads().size() == 2; }));
    passProgramTime(1000);
    finishRequests();
    ASSERT_EQ(productLoads().size(), 2);
    const Json body = productLoads().last().json();
    EXPECT_EQ(body["search"], "abc");
    EXPECT_EQ(body["pageIndex"], 0);
    EXPECT_EQ(body["pageSize"], 10);
    EXPECT_EQ(body["showZeros"], true);
    EXPECT_EQ(body["showInactive"], true);
    EXPECT_TRUE(body["classificationID"].is_null());
    expectNoStaleTexts(page, {"OMR 10.500"});

    // The back arrow leads back to the page it was opened over.
    QTest::mouseClick(page->frame()->backArrow(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shownScreen<payments::GatewaysView>() != nullptr; }));
}

// On a wide page the explanation beside the title takes the room the title bar has: one line, not two
// squeezed ones.
TEST_F(RestrictedProductsTest, TheExplanationBesideTheTitleReadsOnOneLine) {
    app->resize(1400, 900);
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    QCoreApplication::processEvents();
    const QString explanation = S::current().RESTRICTEDPAYMENTPRODUCTS_explainShort();
    FitTextLabel* shown = nullptr;
    for (FitTextLabel* label : page->findChildren<FitTextLabel*>())
        if (label->text() == explanation && label->isVisibleTo(page)) shown = label;
    ASSERT_TRUE(shown);
    EXPECT_GE(shown->width(), shown->sizeHint().width());
    EXPECT_EQ(shown->height(), shown->heightForWidth(shown->sizeHint().width()));
    EXPECT_EQ(shown->heightForWidth(shown->width()), shown->heightForWidth(1 << 20));
}

TEST_F(RestrictedProductsTest, ChangesOnTwoPagesGoInOneSaveAndShowAsSaved) {
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    const qint64 first = *page->rows()[0].id;
    // On and off again: nothing to save, no button.
    flip(page, 0, 0);
    EXPECT_TRUE(page->saveButton()->isVisibleTo(page));
    flip(page, 0, 0);
    EXPECT_TRUE(page->pendingChanges().isEmpty());
    EXPECT_FALSE(page->saveButton()->isVisibleTo(page));

    flip(page, 0, 1); // product 1's instalments off
    QTest::mouseClick(page->pagination()->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(page) && page->rows()[0].id != first; }));
    const qint64 second = *page->rows()[1].id;
    flip(page, 1, 0);
    EXPECT_EQ(page->saveButton()->label()->text(), "Save changes (2)");

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->pendingChanges().isEmpty(); }));
    EXPECT_EQ(toastText(), "Saved Successfully");
    const auto saves = backend.requestsTo(QLatin1String(ProductEditorRoutes::kRestrictedMeansPath));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].json(),
              (Json{{"Items",
                     Json::array(
                         {Json{{"ProductID", first}, {"MerchantPaymentMeanID", 3}, {"Allowed", false}},
                          Json{{"ProductID", second}, {"MerchantPaymentMeanID", 1}, {"Allowed", true}}})}}));
    EXPECT_FALSE(page->saveButton()->isVisibleTo(page));
    // The page shown has the saved state without a reload; the store has both.
    EXPECT_TRUE(page->meanSwitch(1, 0)->value());
    EXPECT_EQ(productLoads().size(), 2);
    EXPECT_EQ(editor.allowed.value(first), Json::array());
    EXPECT_EQ(editor.allowed.value(second), Json::array({1}));

    // A refused save keeps the change and the button for another try.
    backend.once("POST", QLatin1String(ProductEditorRoutes::kRestrictedMeansPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Not now")));
    flip(page, 0, 0);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return feedback.errorTexts().contains("Not now"); }));
    finishRequests();
    EXPECT_EQ(payments::pendingCount(page->pendingChanges()), 1);
    EXPECT_TRUE(page->saveButton()->isVisibleTo(page));
}

TEST_F(RestrictedProductsTest, AnOlderPageAnswerArrivingLateIsNotShown) {
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    const testbackend::TestBackend::Handler listed =
        backend.handler("POST", QLatin1String(CatalogRoutes::kProductsPath));
    backend.setHandler("POST", QLatin1String(CatalogRoutes::kProductsPath),
                       [gate, listed](const testbackend::RecordedRequest& request) {
                           testbackend::Answer answer = listed(request);
                           if (request.json()["pageIndex"] == 1) answer.gate = gate;
                           return answer;
                       });
    QTest::mouseClick(page->pagination()->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return productLoads().size() == 2; }));
    ASSERT_GE(page->chips().size(), 2);
    QTest::mouseClick(page->chips()[1], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return productLoads().size() == 3 && shown(page); }));
    const QList<ProductEntity> newer = page->rows();
    gate->release();
    finishRequests();
    ASSERT_EQ(page->rows().size(), newer.size());
    EXPECT_EQ(page->rows()[0].id, newer[0].id);
    EXPECT_EQ(productLoads().last().json()["classificationID"], *page->rows()[0].classification->id);
}

TEST_F(RestrictedProductsTest, AViewOnlyMemberChangesNothing) {
    signInAsMember({{QStringLiteral("ecommerce.payment_gateways"), 1}});
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    CustomSwitch* toggle = page->meanSwitch(0, 0);
    EXPECT_EQ(toggle->tileOpacity(), look::switchDisabledOpacity);
    EXPECT_EQ(toggle->toolTip(), S::current().PERMISSION_denied());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(page->pendingChanges().isEmpty());

    // The store refuses the change from such a member too.
    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signIn(testbackend::AuthRoutes::makeJwt(Json{{"sub", "viewer@store.test"}}));
    const auto answer =
        QCoro::waitFor(api::APICaller::instance().products().setProductsRestrictedPaymentMeans(
            Json::array({Json{{"ProductID", 2}, {"MerchantPaymentMeanID", 3}, {"Allowed", true}}})));
    EXPECT_TRUE(answer.failed());
    EXPECT_FALSE(editor.allowed.contains(2));
}

TEST_F(RestrictedProductsTest, TheArabicPageReadsInArabic) {
    S::load("ar");
    RestrictedPaymentProductsView* page = openPage();
    ASSERT_TRUE(page);
    QAbstractItemModel* model = page->page()->table()->table()->model();
    EXPECT_EQ(model->headerData(payments::kRestrictedFirstMean + 1, Qt::Horizontal).toString(),
              "تمارا\nتقسيط");
    QSet<QString> data;
    for (int row = 0; row < model->rowCount(); ++row)
        data << cell(page, row, payments::kRestrictedName) << cell(page, row, payments::kRestrictedPrice);
    expectNoLatinText(page, data);
}

} // namespace
} // namespace velmora::test
