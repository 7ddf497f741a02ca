#include "api/inventory_endpoints.h"
#include "auth_routes.h"
#include "features/inventory/branch_screens.h"
#include "features/inventory/inventory_screens.h"
#include "features/inventory/supplier_screens.h"
#include "features/subscriptions/additions_dialog.h"
#include "l10n/isolate.h"
#include "navigation/list_page.h"
#include "payment_routes.h"
#include "session_routes.h"
#include "stock_fixture.h"
#include "subscription_routes.h"
#include "support/button_ink.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace velmora::test {
namespace {

using inventory::AddEditBranches;
using inventory::AddEditInventory;
using inventory::AddEditSupplier;
using inventory::BranchesView;
using inventory::BranchTableModel;
using inventory::InventoryView;
using inventory::SuppliersView;
using Routes = testbackend::StockRoutes;

class StockScreensTest : public StockTest {
protected:
    // The row's action button ("edit", "delete") in the table form.
    static ActionButton* rowAction(ResponsiveTable* table, int row, int column, const char* name) {
        QWidget* cell = table->table()->indexWidget(table->table()->model()->index(row, column));
        return cell ? cell->findChild<ActionButton*>(QLatin1String(name)) : nullptr;
    }
};

// ---- suppliers

TEST_F(StockScreensTest, SupplierEditorStopsAtTheNameThenTheContactAndSendsBlanksAsTyped) {
    auto* list = (router().replaceAll(QStringLiteral("/suppliers")), shownScreen<SuppliersView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    list->page()->addButton()->click();
    auto* editor = shownScreen<AddEditSupplier>();
    ASSERT_TRUE(editor);
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please Fill Supplier Name"));
    editor->nameField()->setText(QStringLiteral("Dhofar"));
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please Fill Contact Number"));
    // A half-typed e-mail stops the save too, and stays as typed to be mended.
    editor->contactField()->setText(QStringLiteral("+96823290011"));
    editor->emailField()->setText(QStringLiteral("rose@"));
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Email is not valid or is empty"));
    EXPECT_EQ(editor->emailField()->text(), QStringLiteral("rose@"));
    EXPECT_EQ(sent(Routes::kCreateSupplierPath), 0);
    editor->emailField()->setText(QString());

    editor->nameField()->setText(QStringLiteral(" "));
    editor->contactField()->setText(QStringLiteral(" "));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/suppliers"); }));
    EXPECT_EQ(lastBody(Routes::kCreateSupplierPath),
              (Json{{"SupplierName", " "}, {"VATNumber", ""}, {"ContactNumber", " "}, {"Email", ""}}));
    EXPECT_EQ(toastText(), QStringLiteral("Supplier Added Successfully"));
    // The list reloads with the new supplier.
    ASSERT_EQ(shownScreen<SuppliersView>(), list);
    EXPECT_TRUE(waitFor([&] { return list->rows().size() == 4; }));
}

TEST_F(StockScreensTest, SupplierDeepLinkLoadsAllSuppliersAndUpdatesByLowerCaseId) {
    auto* editor =
        (router().replaceAll(QStringLiteral("/suppliers/7/edit")), waitForScreen<AddEditSupplier>());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(
        waitFor([&] { return editor->nameField()->text() == QStringLiteral("Dhofar Frankincense Co."); }));
    EXPECT_EQ(sent(Routes::kSuppliersPath), 1);
    EXPECT_EQ(editor->idField()->text(), QStringLiteral("7"));
    EXPECT_EQ(editor->contactField()->text(), QStringLiteral("+96823290011"));
    editor->emailField()->setText(QString());
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kUpdateSupplierPath) == 1; }));
    const Json body = lastBody(Routes::kUpdateSupplierPath);
    EXPECT_EQ(body.begin().key(), "id");
    EXPECT_EQ(body["id"], 7);
    EXPECT_EQ(body["Email"], "");
}

TEST_F(StockScreensTest, DeepLinksToMissingRecordsLeaveForTheirList) {
    const std::pair<const char*, const char*> links[] = {{"/suppliers/99/edit", "/suppliers"},
                                                         {"/store-inventories/99/edit", "/store-inventories"},
                                                         {"/store-branches/99/edit", "/store-branches"}};
    for (const auto& [link, list] : links) {
        router().replaceAll(QLatin1String(link));
        ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QLatin1String(list); })) << link;
        EXPECT_EQ(toastText(), QStringLiteral("The item you opened no longer exists")) << link;
        ScopedToastLog::clear(); // the next link shows a toast of its own
    }
}

TEST_F(StockScreensTest, DeletingASupplierAsksThenReloads) {
    auto* list = (router().replaceAll(QStringLiteral("/suppliers")), shownScreen<SuppliersView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    ActionButton* remove = rowAction(list->table(), 1, 5, "delete");
    ASSERT_TRUE(remove);
    remove->click();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 2; }));
    EXPECT_EQ(lastBody(Routes::kDeleteSupplierPath), (Json{{"ID", 8}}));
    EXPECT_EQ(toastText(), QStringLiteral("Deleted Successfully"));
}

TEST_F(StockScreensTest, SupplierRowsHoldTheirNumbersAndAddressesWholeOnTheArabicPage) {
    auto* list = (router().replaceAll(QStringLiteral("/suppliers")), shownScreen<SuppliersView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    S::load("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QAbstractItemModel* model = list->table()->table()->model();
    const auto cell = [&](int column) { return model->index(0, column).data().toString(); };
    EXPECT_EQ(cell(3), l10n::isolate(QStringLiteral("+96823290011"), Qt::LeftToRight));
    EXPECT_EQ(cell(4), l10n::isolate(QStringLiteral("orders@dhofar-incense.example"), Qt::LeftToRight));
    EXPECT_EQ(cell(2), l10n::isolate(QStringLiteral("OM1100223344"), Qt::LeftToRight));
    EXPECT_EQ(l10n::withoutIsolates(cell(1)), QStringLiteral("Dhofar Frankincense Co."));
    expectNoLatinText(list);
}

// ---- inventories

TEST_F(StockScreensTest, NewInventoryWithoutBranchIsSentAsItIsAndTheRefusalKeepsTheEditor) {
    router().replaceAll(QStringLiteral("/store-inventories"));
    auto* editor = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
    ASSERT_TRUE(editor);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kCreateInventoryPath) == 1; }));
    const Json body = lastBody(Routes::kCreateInventoryPath);
    EXPECT_EQ(body, (Json{{"Title", ""}, {"MerchantCompanyBranchID", nullptr}}));
    EXPECT_EQ(body.begin().key(), "Title");
    // The request layer shows the server's refusal; the page adds nothing of its own.
    ASSERT_TRUE(waitFor([&] { return !feedback.errors.isEmpty(); }));
    EXPECT_EQ(feedback.errorTexts(), QStringList{QStringLiteral("Inventory name is required")});
    EXPECT_EQ(toastText(), QString());
    EXPECT_EQ(shownScreen<AddEditInventory>(), editor);
}

// "Assign Branch" keeps its icon beside its label in the button's middle, in Arabic as in English, on a
// wide window and a narrow one.
TEST_F(StockScreensTest, TheInventorysBranchButtonKeepsItsIconBesideItsLabel) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 1400}, {"ar", 460}, {"en", 1400}};
    for (const auto& c : cases) {
        const bool arabic = QString::fromLatin1(c.language) == u"ar";
        S::load(c.language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        router().replaceAll(QStringLiteral("/store-inventories"));
        auto* editor = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
        ASSERT_TRUE(editor) << when;
        ASSERT_TRUE(waitFor([&] { return editor->branchButton()->isVisible(); })) << when;
        expectIconBesideLabel(editor->branchButton(), when + " assign");
    }
}

TEST_F(StockScreensTest, InventoryBeyondTheAddOnsShowsTheMessageAndStays) {
    auto& store = stock.stores[Routes::kOmaniMerchant];
    for (qint64 id : {24, 25})
        store.inventories.push_back(Json{{"id", id}, {"title", "Extra"}, {"merchantCompanyBranchID", 1}});
    router().replaceAll(QStringLiteral("/store-inventories"));
    auto* editor = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
    editor->titleField()->setText(QStringLiteral("Seeb"));
    RoutePage* picker = editor->chooseBranch();
    ASSERT_TRUE(picker);
    auto* branches = picker->findChild<BranchesView*>();
    ASSERT_TRUE(waitFor([&] { return branches->rows().size() == 2; }));
    branches->model()->choose(0);
    branches->selectButton()->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<AddEditInventory>() == editor; }));
    EXPECT_EQ(editor->selectedBranch()->id, 1);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), QStringLiteral("Your plan's add-ons do not cover another inventory"));
    EXPECT_EQ(shownScreen<AddEditInventory>(), editor);
    EXPECT_EQ(feedback.errors.size(), 0); // the request layer showed nothing of its own
}

// The demo plan covers four inventories; the store holds three, and a fourth is added here.
class InventoryAddOnsTest : public StockScreensTest {
protected:
    void SetUp() override {
        StockScreensTest::SetUp();
        stock.inventoryLimit = [this](const testbackend::RecordedRequest& request) {
            return additions.allowed(request, QStringLiteral("ecommerce"), Routes::kInventoryAddition);
        };
        stock.stores[Routes::kOmaniMerchant].inventories.push_back(
            Json{{"id", 24}, {"title", "Sur depot"}, {"merchantCompanyBranchID", 2}});
        // A year of the store's period left, whatever today is: an inventory bought now costs twelve months.
        Json record = testbackend::SubscriptionRoutes::demoRecord();
        record["services"]["ecommerce"]["periodEndsAt"] =
            QDateTime::currentDateTimeUtc().addMonths(12).toString(Qt::ISODate).toStdString();
        additions.stores[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] = record;
        // What the dialog reads back after a store add-on is bought.
        backend.setAnswer(QStringLiteral("GET"), QLatin1String(testbackend::SessionRoutes::kSubscriptionPath),
                          testbackend::Answer::envelope(testbackend::SessionRoutes::demoSubscription()));
    }
    // A new inventory with its name and first branch, sent.
    AddEditInventory* submitNewInventory() {
        router().replaceAll(QStringLiteral("/store-inventories"));
        auto* editor = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
        editor->titleField()->setText(QStringLiteral("Seeb"));
        RoutePage* picker = editor->chooseBranch();
        auto* branches = picker->findChild<BranchesView*>();
        EXPECT_TRUE(waitFor([&] { return branches->rows().size() == 2; }));
        branches->model()->choose(0);
        branches->selectButton()->click();
        EXPECT_TRUE(waitFor([&] { return shownScreen<AddEditInventory>() == editor; }));
        editor->submitButton()->click();
        return editor;
    }

    testbackend::PaymentRoutes payments{backend};
    testbackend::SubscriptionRoutes additions{backend, payments};
};

TEST_F(InventoryAddOnsTest, AMemberWhoMayNotBuyIsToldWhomToAskAndNoDialogOpens) {
    signInAsMember({{"ecommerce.inventories", 2}, {"ecommerce.subscription", 1}},
                   QStringLiteral("ecommerce"));
    AddEditInventory* editor = submitNewInventory();
    ASSERT_TRUE(waitFor([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(),
              "You have reached your plan's limit. Ask the store owner, or someone who can edit: "
              "Store Subscriptions.");
    EXPECT_FALSE(app->findChild<AlertDialog*>());
    EXPECT_EQ(backend.requestsTo(QLatin1String(testbackend::SubscriptionRoutes::kGetPath)).size(), 0);
    EXPECT_EQ(shownScreen<AddEditInventory>(), editor);
}

TEST_F(InventoryAddOnsTest, TheOwnerBuysWhatIsMissingAndTheSameInventoryIsCreated) {
    submitNewInventory();
    subscriptions::AdditionsDialogBody* body = nullptr;
    ASSERT_TRUE(waitFor([&] {
        body = app->findChild<subscriptions::AdditionsDialogBody*>();
        return body && body->parts().size() == 1 && body->parts()[0].page;
    }));
    const auto label = [&](const QString& name) {
        auto* found = app->findChild<subscriptions::AdditionsDialogBody*>()->findChild<QLabel*>(name);
        return found ? found->text() : QString();
    };
    EXPECT_EQ(label(QStringLiteral("additionNeeded_1")), "Extra needed for your change: 1");
    EXPECT_EQ(label(QStringLiteral("additionsThenSaved")), "Your change is saved automatically after this.");
    app->findChild<subscriptions::AdditionsDialogBody*>()
        ->findChild<QAbstractButton*>(QStringLiteral("additionMore_1"))
        ->click();
    QPushButton* pay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pay = app->findChild<subscriptions::AdditionsDialogBody*>()->findChild<QPushButton*>(
            QStringLiteral("additionsSave"));
        return pay && pay->isEnabled();
    }));
    EXPECT_EQ(pay->text(), "Pay 18.000 OMR");
    pay->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "Inventory Created Successfully"; }));
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kCreateInventoryPath)).size(), 2);
    EXPECT_EQ(stock.stores[Routes::kOmaniMerchant].inventories.size(), 5u);
    EXPECT_FALSE(app->findChild<AlertDialog*>());
    EXPECT_FALSE(shownScreen<AddEditInventory>());
}

TEST_F(StockScreensTest, InventoryUpdateAndDeleteUseTheirIdKeys) {
    auto* list = (router().replaceAll(QStringLiteral("/store-inventories")), shownScreen<InventoryView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    rowAction(list->table(), 2, 3, "edit")->click();
    auto* editor = shownScreen<AddEditInventory>();
    ASSERT_TRUE(editor);
    // Opened with its record, the editor shows its form at once.
    EXPECT_FALSE(editor->frame()->loadingIndicator()->isVisibleTo(editor));
    EXPECT_EQ(editor->titleField()->text(), QStringLiteral("Nizwa store room"));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<InventoryView>() == list; }));
    EXPECT_EQ(lastBody(Routes::kUpdateInventoryPath),
              (Json{{"Id", 23}, {"Title", "Nizwa store room"}, {"MerchantCompanyBranchID", 2}}));
    EXPECT_EQ(toastText(), QStringLiteral("Inventory Updated Successfully"));
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kInventoriesPath) == 2; }));

    rowAction(list->table(), 0, 3, "delete")->click();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 2; }));
    EXPECT_EQ(lastBody(Routes::kDeleteInventoryPath), (Json{{"ID", 21}}));
}

TEST_F(StockScreensTest, PickerReturnsTheAssignedBranchAndItsBackArrowChangesNothing) {
    auto* list = (router().replaceAll(QStringLiteral("/store-inventories")), shownScreen<InventoryView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    rowAction(list->table(), 2, 3, "edit")->click();
    auto* editor = shownScreen<AddEditInventory>();
    ASSERT_EQ(editor->selectedBranch()->id, 2);

    // "Select" untouched returns the assigned branch.
    auto* picker = editor->chooseBranch()->findChild<BranchesView*>();
    ASSERT_TRUE(waitFor([&] { return picker->rows().size() == 2; }));
    EXPECT_EQ(picker->model()->index(1, 0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(picker->model()->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    picker->selectButton()->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<AddEditInventory>() == editor; }));
    EXPECT_EQ(editor->selectedBranch()->id, 2);

    // Another branch chosen, then the back arrow: the branch stays, nothing is sent, no reload.
    picker = editor->chooseBranch()->findChild<BranchesView*>();
    ASSERT_TRUE(waitFor([&] { return picker->rows().size() == 2; }));
    picker->model()->setData(picker->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    emit picker->frame()->backRequested(false);
    ASSERT_TRUE(waitFor([&] { return shownScreen<AddEditInventory>() == editor; }));
    EXPECT_EQ(editor->selectedBranch()->id, 2);

    picker = editor->chooseBranch()->findChild<BranchesView*>();
    ASSERT_TRUE(waitFor([&] { return picker->rows().size() == 2; }));
    picker->model()->choose(0);
    picker->selectButton()->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<AddEditInventory>() == editor; }));
    EXPECT_EQ(editor->selectedBranch()->id, 1);
    // Another branch is a change: the back arrow asks before it drops it.
    emit editor->frame()->backRequested(false);
    answerYes();
    ASSERT_TRUE(waitFor([&] { return shownScreen<InventoryView>() == list; }));
    EXPECT_EQ(sent(Routes::kUpdateInventoryPath), 0);
    finishRequests();
    EXPECT_EQ(sent(Routes::kInventoriesPath), 1);
}

TEST_F(StockScreensTest, PickerSelectWithNothingChosenStaysOpen) {
    router().replaceAll(QStringLiteral("/store-inventories"));
    auto* editor = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
    RoutePage* page = editor->chooseBranch();
    auto* picker = page->findChild<BranchesView*>();
    ASSERT_TRUE(waitFor([&] { return picker->rows().size() == 2; }));
    picker->selectButton()->click();
    settleEvents();
    EXPECT_EQ(router().currentPage(), page);
    EXPECT_FALSE(editor->selectedBranch());
}

// ---- branches

TEST_F(StockScreensTest, BranchRowsShowTheFlagAndTheMissingCityMark) {
    auto& branches = stock.stores[Routes::kOmaniMerchant].branches;
    branches.push_back(
        Json{{"id", 3}, {"branchName", "Abroad"}, {"countryCode", "OMN"}, {"cityCode", "MCT"}});
    auto* list = (router().replaceAll(QStringLiteral("/store-branches")), shownScreen<BranchesView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    const auto decoration = [&](int row, int column) {
        return list->model()->index(row, column).data(Qt::DecorationRole);
    };
    EXPECT_TRUE(decoration(0, BranchTableModel::kCountryColumn).isValid());
    EXPECT_FALSE(decoration(0, BranchTableModel::kCityColumn).isValid());
    EXPECT_EQ(list->model()->index(0, BranchTableModel::kCityColumn).data().toString(),
              QStringLiteral("Muscat\nمسقط"));
    EXPECT_FALSE(decoration(1, BranchTableModel::kCityColumn).isValid());
    EXPECT_FALSE(decoration(2, BranchTableModel::kCountryColumn).isValid()); // "OMN": no flag, no gap
    EXPECT_TRUE(decoration(2, BranchTableModel::kCityColumn).isValid());     // no city: the warning
    EXPECT_FALSE(list->selectButton());
    EXPECT_FALSE(list->frame()->backArrow() && list->frame()->backArrow()->isVisible());

    // The "+" the empty list points at opens a new branch; the picker of an inventory has none.
    ASSERT_TRUE(list->page()->addButton());
    EXPECT_TRUE(list->page()->addButton()->isVisibleTo(list));
    list->page()->addButton()->click();
    EXPECT_TRUE(shownScreen<AddEditBranches>());
    router().replaceAll(QStringLiteral("/store-inventories"));
    auto* inventory = push<AddEditInventory>(QStringLiteral("/store-inventories/add"));
    auto* picker = inventory->chooseBranch()->findChild<BranchesView*>();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->page()->addButton() && picker->page()->addButton()->isVisibleTo(picker));
}

TEST_F(StockScreensTest, EveryStockListFollowsALanguageChange) {
    auto* suppliers = (router().replaceAll(QStringLiteral("/suppliers")), shownScreen<SuppliersView>());
    ASSERT_TRUE(waitFor([&] { return suppliers->rows().size() == 3; }));
    expectNoStaleTexts(suppliers);
    auto* inventories =
        (router().replaceAll(QStringLiteral("/store-inventories")), shownScreen<InventoryView>());
    ASSERT_TRUE(waitFor([&] { return !inventories->rows().isEmpty(); }));
    expectNoStaleTexts(inventories);
    // The how-to, shown only on hover, follows too.
    ASSERT_TRUE(inventories->page()->howTo());
    EXPECT_EQ(
        qobject_cast<QLabel*>(inventories->page()->howTo()->instructions())->text(),
        S::current()
            .HOWTO_INVENTORY_inventoriesRepresentYourStorageLocationsLikeWarehousesWhereProductQuantities());
    auto* branches = (router().replaceAll(QStringLiteral("/store-branches")), shownScreen<BranchesView>());
    ASSERT_TRUE(waitFor([&] { return !branches->rows().isEmpty(); }));
    expectNoStaleTexts(branches);
}

TEST_F(StockScreensTest, EveryStockEditorFollowsALanguageChange) {
    // Each opened by its id, as a deep link: the record loads first.
    router().replaceAll(QStringLiteral("/suppliers/8/edit"));
    expectNoStaleTexts(waitForScreen<AddEditSupplier>());
    router().replaceAll(QStringLiteral("/store-inventories/22/edit"));
    expectNoStaleTexts(waitForScreen<AddEditInventory>());
    router().replaceAll(QStringLiteral("/store-branches/1/edit"));
    auto* branch = waitForScreen<AddEditBranches>();
    ASSERT_TRUE(branch);
    ASSERT_TRUE(waitFor([&] { return !branch->cities().isEmpty() && !branch->posLoading(); }));
    expectNoStaleTexts(branch);
}

TEST_F(StockScreensTest, BranchCreateSendsTheAdminCompanyFirstAndNeedsACity) {
    router().replaceAll(QStringLiteral("/store-branches"));
    auto* editor = push<AddEditBranches>(QStringLiteral("/store-branches/add"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return !editor->cities().isEmpty() && !editor->citiesLoading(); }));
    EXPECT_FALSE(editor->zatcaSwitch()->isVisibleTo(editor));
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please select branch city."));
    editor->field(QStringLiteral("branchName"))->setText(QStringLiteral(" Seeb "));
    editor->cityDropdown()->choose(2);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/store-branches"); }));
    const Json body = lastBody(Routes::kCreateBranchPath);
    EXPECT_EQ(body.begin().key(), "AdminCompanyID");
    EXPECT_EQ(body["AdminCompanyID"], 1);
    EXPECT_EQ(body["BranchName"], " Seeb ");
    EXPECT_EQ(body["CountryCode"], "OM");
    EXPECT_EQ(body["CityCode"], "SOH");
    EXPECT_EQ(body["IsUsingZatca"], false);
    EXPECT_EQ(sent(Routes::kMapPosPath), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Branch Created Successfully"));
}

TEST_F(StockScreensTest, SaudiBranchUpdateKeepsZatcaAndMapsItsPointsOfSale) {
    signInAs(Routes::kSaudiMerchant);
    auto* editor =
        (router().replaceAll(QStringLiteral("/store-branches/1/edit")), waitForScreen<AddEditBranches>());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(
        waitFor([&] { return editor->cityDropdown()->selectedIndex() == 0 && !editor->posLoading(); }));
    EXPECT_TRUE(editor->zatcaSwitch()->isVisibleTo(editor));
    EXPECT_TRUE(editor->zatcaSwitch()->value());
    EXPECT_EQ(editor->field(QStringLiteral("branchName"))->text(), QStringLiteral("Olaya Showroom"));
    EXPECT_EQ(editor->pointsOfSale().size(), 1);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kMapPosPath) == 1; }));
    const Json update = lastBody(Routes::kUpdateBranchPath);
    EXPECT_EQ(update.begin().key(), "Id");
    EXPECT_EQ(update["Id"], 1);
    EXPECT_EQ(update["AdminCompanyID"], 1);
    EXPECT_EQ(update["IsUsingZatca"], true);
    EXPECT_EQ(lastBody(Routes::kMapPosPath), (Json{{"BranchID", 1}, {"POSIDs", Json::array({11})}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Branch Updated Successfully"); }));
}

// ---- rights

TEST_F(StockScreensTest, ViewOnlyMemberCannotSubmitOrDeleteAndTheBackendRefuses) {
    installTeamRights();
    signInAsMember({{"ecommerce.suppliers", 1}}, QStringLiteral("ecommerce"));
    auto* list = (router().replaceAll(QStringLiteral("/suppliers")), shownScreen<SuppliersView>());
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    ActionButton* remove = rowAction(list->table(), 0, 5, "delete");
    remove->refresh();
    EXPECT_FALSE(remove->isActive());
    EXPECT_TRUE(rowAction(list->table(), 0, 5, "edit")->isActive());
    rowAction(list->table(), 0, 5, "edit")->click();
    auto* editor = shownScreen<AddEditSupplier>();
    ASSERT_TRUE(editor);
    editor->submitButton()->refresh();
    EXPECT_FALSE(editor->submitButton()->isEnabled());

    // The backend refuses the member's change whatever the page shows.
    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signInAs(Routes::kOmaniMerchant, QStringLiteral("viewer@store.test"));
    SupplierEntity supplier;
    supplier.supplierName = QStringLiteral("X");
    const auto refused = QCoro::waitFor(api().inventory().createNewSupplier(supplier));
    EXPECT_TRUE(refused.failed());
    ASSERT_EQ(feedback.errors.size(), 1);
    EXPECT_TRUE(feedback.errors[0].text.startsWith(S::current().PERMISSION_denied()));
    EXPECT_EQ(stock.stores[Routes::kOmaniMerchant].suppliers.size(), 3U);
}

} // namespace
} // namespace velmora::test
