// The products list against the demo store's catalogue: what it asks for, what a row says, the row
// actions, the picker and display-order mode.
#include "features/products/product_dimensions_view.h"
#include "features/products/product_picker.h"
#include "navigation/placeholder_page.h"
#include "products_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace velmora::test {
namespace {

using products::ProductsView;

class ProductsViewTest : public ProductsTest {
protected:
    [[nodiscard]] QList<AlertDialog*> questions() const { return app->findChildren<AlertDialog*>(); }
    void answer(const char* button) {
        ASSERT_TRUE(waitFor([&] { return questions().size() == 1; }));
        QTest::mouseClick(questions().first()->findChild<QPushButton*>(button), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString cell(ProductsView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    static QList<qint64> ids(const QList<ProductEntity>& products) {
        QList<qint64> out;
        for (const ProductEntity& p : products)
            out.append(p.id.value_or(0));
        return out;
    }
    // Waits until `count` product loads were made and the list shows the last one's answer.
    bool loadsReach(ProductsView* view, qsizetype count) {
        return waitFor([&] { return productLoads().size() == count && !view->list().busy(); });
    }
};

TEST_F(ProductsViewTest, TwoInventoriesPutAllFirstAndTheFirstLoadAsksForEveryInventory) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->inventoryField()->items().size(), 3);
    EXPECT_EQ(view->inventoryField()->items()[0].text, "All");
    EXPECT_EQ(view->inventoryField()->selectedIndex(), 0);
    const QList<testbackend::RecordedRequest> loads = productLoads();
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].json(), Json::parse(R"({"pageIndex": 0, "pageSize": 10, "classificationID": null,
        "showZeros": true, "showInactive": true, "search": "", "inventoryIDs": null})"));
    ASSERT_EQ(view->rows().size(), 10);
    // Product 1 holds 16 in inventory 21 and 0 in 22; the second branch's stock counts in the total.
    EXPECT_EQ(cell(view, 0, 4), "16");
    EXPECT_EQ(cell(view, 0, 2), "Royal Oud 25 g\nعود ملكي 25 غ");
}

TEST_F(ProductsViewTest, EveryTextFollowsALanguageChange) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    S::load("ar");
    expectNoStaleTexts(view);
    expectNoLatinText(view, {QStringLiteral("Muscat Main")}); // the store's branch
}

TEST_F(ProductsViewTest, TheSwitchesAndTheInventoryWorkFromTheKeyboard) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    QList<CustomSwitch*> switches = view->findChildren<CustomSwitch*>();
    ASSERT_EQ(switches.size(), 2);
    switches[0]->setFocus();
    QTest::keyClick(switches[0], Qt::Key_Space);
    ASSERT_TRUE(loadsReach(view, 2));
    EXPECT_EQ(productLoads().last().json()["showZeros"], false);
    WizardDropdown* inventory = view->inventoryField();
    inventory->setFocus();
    QTest::keyClick(inventory, Qt::Key_Down);
    ASSERT_TRUE(inventory->menuList());
    QTest::keyClick(inventory->menuList(), Qt::Key_Down);
    QTest::keyClick(inventory->menuList(), Qt::Key_Return);
    ASSERT_TRUE(loadsReach(view, 3));
    EXPECT_EQ(productLoads().last().json()["inventoryIDs"], Json::array({21}));
    EXPECT_EQ(productLoads().last().json()["pageIndex"], 0);
}

TEST_F(ProductsViewTest, OneInventoryIsSentAndItsStockShownWithARedZero) {
    setInventories({{22, "Muscat shop floor"}});
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->inventoryField()->items().size(), 1); // no "All" for a single inventory
    EXPECT_EQ(productLoads().last().json()["inventoryIDs"], Json::array({22}));
    // Product 1 has 11 in inventory 22; product 4 is sold out everywhere.
    EXPECT_EQ(cell(view, 0, 4), "2");
    EXPECT_EQ(cell(view, 3, 4), "0");
    EXPECT_EQ(view->model()->index(3, 4).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0xFFE53935));
}

TEST_F(ProductsViewTest, APricedProductShowsItsTaxOnlyWhenTheStoreUsesVat) {
    catalog.products[0]["sellingPrice"] = 20;
    // The tax is the product's classification's (the store's record, not a copy in the product).
    for (Json& c : catalog.classifications)
        if (c["id"] == catalog.products[0]["classificationID"]) c["taxPercentage"] = 15;
    session::signedIn().storeUsesVat = true;
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(cell(view, 0, 3), "OMR 23.000");
    session::signedIn().storeUsesVat = false;
    EXPECT_EQ(cell(view, 0, 3), "OMR 20.000");
}

// 29.25 with 5 % is 30.7125: the list and the weights page round it the same way, up.
TEST_F(ProductsViewTest, APriceWithVatReadsTheSameOnTheListAndTheWeightsPage) {
    catalog.products[0]["sellingPrice"] = 29.25;
    catalog.products[0]["classification"]["taxPercentage"] = 5;
    session::signedIn().storeUsesVat = true;
    ProductsView* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(cell(list, 0, 3), "OMR 30.713");
    auto* weights = new products::ProductDimensionsView;
    router().pushBuilt(weights);
    ASSERT_TRUE(waitFor([&] { return !weights->loadingProducts() && !weights->rows().isEmpty(); }));
    EXPECT_EQ(weights->model()->index(0, 3).data().toString(), "OMR 30.713");
}

TEST_F(ProductsViewTest, TypingSearchesOnceAfterThePauseAndSpacesSearchNothing) {
    const ScopedClockScale fast(0.1); // the 400 ms pause lasts 40
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    view->searchField()->input()->setFocus();
    QTest::keyClicks(view->searchField()->input(), QStringLiteral("ro"));
    EXPECT_EQ(productLoads().size(), 1); // nothing before the pause
    ASSERT_TRUE(loadsReach(view, 2));
    passProgramTime(1000);
    finishRequests();
    ASSERT_EQ(productLoads().size(), 2);
    EXPECT_EQ(productLoads().last().json()["search"], "ro");
    QTest::keyClicks(view->searchField()->input(), QStringLiteral("  "));
    ASSERT_TRUE(loadsReach(view, 3));
    view->searchField()->input()->clear();
    QTest::keyClicks(view->searchField()->input(), QStringLiteral("   "));
    ASSERT_TRUE(loadsReach(view, 4));
    EXPECT_EQ(productLoads().last().json()["search"], "");
}

TEST_F(ProductsViewTest, OnlyAnotherClassificationLoadsAndItClearsTheSearch) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    view->chooseClassification(std::nullopt); // "All" with none chosen
    finishRequests();
    EXPECT_EQ(productLoads().size(), 1);
    QTest::keyClicks(view->searchField()->input(), QStringLiteral("musk"));
    ASSERT_TRUE(loadsReach(view, 2));
    view->chooseClassification(2);
    ASSERT_TRUE(loadsReach(view, 3));
    EXPECT_EQ(productLoads().last().json()["classificationID"], 2);
    EXPECT_EQ(productLoads().last().json()["search"], "");
    EXPECT_EQ(view->searchField()->text(), "");
    view->chooseClassification(2); // the chosen chip again
    finishRequests();
    EXPECT_EQ(productLoads().size(), 3);
    view->chooseClassification(std::nullopt);
    ASSERT_TRUE(loadsReach(view, 4));
    EXPECT_TRUE(productLoads().last().json()["classificationID"].is_null());
}

TEST_F(ProductsViewTest, AStoreWithoutClassificationsSeesOnlyTheirText) {
    catalog.classifications = Json::array();
    router().replaceAll(QStringLiteral("/products"));
    auto* view = router().currentPage()->findChild<ProductsView*>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->classificationsLoaded(); }));
    EXPECT_TRUE(view->showsNoClassifications());
    EXPECT_FALSE(view->pagination()->isVisibleTo(view));
}

TEST_F(ProductsViewTest, OrderModeMovesTheTickedProductsInTheOrderTheyWereTicked) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    view->startOrderMode();
    EXPECT_TRUE(view->stopOrderButton()->isVisibleTo(view));
    EXPECT_FALSE(view->menuButton()->isVisibleTo(view));
    view->tapRow(3); // B: product 4
    view->tapRow(1); // A: product 2
    EXPECT_EQ(view->table()->reorderRows(), (QList<int>{0, 5, 6, 7, 8, 9}));
    QCoro::waitFor(view->moveHere(6)); // C: product 7
    const auto moved =
        backend.lastRequestTo(QString::fromLatin1(testbackend::CatalogRoutes::kDisplayOrderPath));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->json(), Json::parse(R"({"ProductIdsToMove": [4, 2], "TargetProductId": 7})"));
    EXPECT_EQ(toastText(), "Display Orders Updated Successfully.");
    EXPECT_FALSE(view->orderMode());
    EXPECT_FALSE(view->selectionMode());
    ASSERT_TRUE(loadsReach(view, 2));
    EXPECT_EQ(ids(view->rows()), (QList<qint64>{1, 3, 5, 6, 4, 2, 7, 8, 9, 10}));
}

TEST_F(ProductsViewTest, AFailedMoveKeepsTheModeAndTheTicks) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    view->startOrderMode();
    view->tapRow(1);
    backend.once("POST", QString::fromLatin1(testbackend::CatalogRoutes::kDisplayOrderPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again")));
    QCoro::waitFor(view->moveHere(4));
    EXPECT_TRUE(view->orderMode());
    EXPECT_EQ(ids(view->pickedProducts()), (QList<qint64>{2}));
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(ProductsViewTest, DeletingAsksThenReloadsThePageKeepingItsRows) {
    // No order holds any of product 1.
    for (Json& p : catalog.products)
        if (p["id"] == 1)
            for (Json& line : p["inventoryQTYs"])
                line["reservedQTY"] = 0;
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    auto task = view->deleteRow(0);
    answer("yesButton");
    QCoro::waitFor(std::move(task));
    EXPECT_EQ(
        backend.lastRequestTo(QString::fromLatin1(testbackend::CatalogRoutes::kDeleteProductPath))->query,
        "productID=1");
    EXPECT_EQ(toastText(), "Deleted Successfully");
    EXPECT_FALSE(view->showsTableLoader()); // the rows stay while the page loads again
    ASSERT_TRUE(loadsReach(view, 2));
    EXPECT_EQ(view->rows().first().id, 2);
}

TEST_F(ProductsViewTest, AProductThatPendingOrdersHoldIsKeptAndTheStoreSaysWhy) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    auto task = view->deleteRow(0); // product 1: an order holds one of it
    answer("yesButton");
    QCoro::waitFor(std::move(task));
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Has 1 reserved in pending orders"}); // the store's refusal
    EXPECT_EQ(toastText(), QString());                                                 // and no success
    EXPECT_TRUE(catalog.productById(Json(1)));
    EXPECT_EQ(productLoads().size(), 1); // nothing went, nothing is reloaded
    EXPECT_EQ(view->rows().first().id, 1);
}

TEST_F(ProductsViewTest, DisablingSendsTheWholeProductAndFlipsOnlyThatRow) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    auto task = view->toggleActive(1);
    ASSERT_TRUE(waitFor([&] { return questions().size() == 1; }));
    EXPECT_EQ(questions().first()->findChild<FitTextLabel*>("dialogTitle")->text(), "Products");
    answer("yesButton");
    QCoro::waitFor(std::move(task));
    const auto update =
        backend.lastRequestTo(QString::fromLatin1(testbackend::CatalogRoutes::kUpdateProductPath));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->json()["Id"], 2);
    EXPECT_EQ(update->json()["IsActive"], false);
    EXPECT_EQ(update->json()["ProductNameEn"], "Cambodian Oud 25 g");
    EXPECT_EQ(view->rows()[1].isActive, false);
    EXPECT_EQ(productLoads().size(), 1); // the page is not loaded again
}

TEST_F(ProductsViewTest, AViewOnlyMemberCannotStartOrderModeOrImport) {
    signInAsMember({{QStringLiteral("ecommerce.products"), 1}}, QStringLiteral("ecommerce"));
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    QMenu* menu = view->buildMenu();
    QStringList disabled;
    for (QAction* action : menu->actions())
        if (!action->isEnabled()) disabled << action->text();
    EXPECT_TRUE(disabled.contains("Order Mode"));
    EXPECT_TRUE(disabled.contains("Import Products from Excel"));
    delete menu;
    view->startOrderMode();
    EXPECT_FALSE(view->orderMode());
}

// The store restricts payment methods: the menu opens the page that decides which products allow them.
TEST_F(ProductsViewTest, TheRestrictedPaymentsEntryOpensItsPage) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    QMenu* menu = view->buildMenu();
    const QList<QAction*> actions = menu->actions();
    const auto restricted = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text() == S::current().RESTRICTEDPAYMENTPRODUCTS_title();
    });
    ASSERT_NE(restricted, actions.end());
    ASSERT_TRUE((*restricted)->isEnabled());
    (*restricted)->trigger();
    delete menu;
    RoutePage* top = router().currentPage();
    auto* opened = top ? top->findChild<PlaceholderPage*>() : nullptr;
    ASSERT_TRUE(opened); // the payments area is not registered in this program
    EXPECT_EQ(opened->screenName(), "RestrictedPaymentProductsView");
}

class ProductPickerTest : public ProductsViewTest {
protected:
    ProductsView* picker() {
        ProductsView* view = nullptr;
        waitFor([&] {
            RoutePage* top = router().currentPage();
            view = top ? top->findChild<ProductsView*>() : nullptr;
            return view && view->selectionMode() && view->list().answered() && !view->list().busy();
        });
        return view;
    }
};

TEST_F(ProductPickerTest, ASinglePickIsReplacedNotTakenBackAndSelectReturnsIt) {
    router().replaceAll(QStringLiteral("/orders"));
    std::optional<std::optional<ProductEntity>> result;
    QCoro::connect(products::pickProduct(), app.get(), [&](std::optional<ProductEntity> p) { result = p; });
    ProductsView* view = picker();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->menuButton()->isVisibleTo(view));
    view->tapRow(2);
    view->tapRow(2);
    view->tapHeaderTick();
    EXPECT_EQ(ids(view->pickedProducts()), (QList<qint64>{3}));
    view->tapRow(5);
    EXPECT_EQ(ids(view->pickedProducts()), (QList<qint64>{6}));
    view->select();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->id, 6);
}

TEST_F(ProductPickerTest, TheAnswerArrivesThoughThePickerPageIsDeletedFirst) {
    router().replaceAll(QStringLiteral("/orders"));
    std::optional<std::optional<ProductEntity>> result;
    QCoro::connect(products::pickProduct(), app.get(), [&](std::optional<ProductEntity> p) { result = p; });
    ProductsView* view = picker();
    ASSERT_TRUE(view);
    view->tapRow(2);
    // In a running event loop the closed page is deleted before anything queued after its close runs.
    QEventLoop loop;
    QTimer::singleShot(0, view, [view, &loop] {
        view->select();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->id, 3);
}

TEST_F(ProductPickerTest, MultiplePicksSurvivePagingAndTheHeaderTicksThePage) {
    router().replaceAll(QStringLiteral("/orders"));
    ProductEntity kept;
    kept.id = 200;
    std::optional<std::optional<QList<ProductEntity>>> result;
    QCoro::connect(products::pickProducts({kept}), app.get(),
                   [&](std::optional<QList<ProductEntity>> p) { result = p; });
    ProductsView* view = picker();
    ASSERT_TRUE(view);
    view->tapRow(0);
    view->pagination()->nextButton()->click();
    ASSERT_TRUE(loadsReach(view, 2));
    EXPECT_EQ(view->rows().first().id, 11);
    view->tapHeaderTick();
    view->pagination()->previousButton()->click();
    ASSERT_TRUE(loadsReach(view, 3));
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(view->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    view->select();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_EQ(ids(**result), (QList<qint64>{200, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST_F(ProductPickerTest, TheBackArrowAnswersNothing) {
    router().replaceAll(QStringLiteral("/orders"));
    std::optional<std::optional<QList<ProductEntity>>> result;
    QCoro::connect(products::pickProducts({}), app.get(),
                   [&](std::optional<QList<ProductEntity>> p) { result = p; });
    ProductsView* view = picker();
    ASSERT_TRUE(view);
    view->tapRow(0);
    ASSERT_TRUE(view->frame()->backArrow());
    QTest::mouseClick(view->frame()->backArrow(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
}

} // namespace
} // namespace velmora::test
