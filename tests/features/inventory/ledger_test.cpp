#include "api/inventory_endpoints.h"
#include "core/session_facts.h"
#include "features/inventory/transaction_details_view.h"
#include "features/inventory/transactions_view.h"
#include "features/inventory/transfer_editor.h"
#include "features/inventory/transfer_lists.h"
#include "features/orders/order_details_view.h"
#include "l10n/isolate.h"
#include "stock_fixture.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/look.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

namespace velmora::test {
namespace {

using inventory::AddDetailsTransferView;
using inventory::LedgerColumn;
using inventory::TransactionsView;
using inventory::TransfersView;
using Routes = testbackend::StockRoutes;

class LedgerTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        installTeamRights();
    }
    TransactionsView* openLedger() {
        router().replaceAll(QStringLiteral("/transactions"));
        TransactionsView* page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = shownScreen<TransactionsView>();
            return page && settled(page);
        }));
        return page;
    }
    static bool settled(TransactionsView* page) { return page->list().answered() && !page->list().busy(); }
    [[nodiscard]] QString lastQuery(const char* path = Routes::kTransactionsPath) const {
        const auto request = backend.lastRequestTo(QLatin1String(path));
        return request ? request->query : QString();
    }
    static int rowOf(TransactionsView* page, const std::function<bool(const TransactionEntity&)>& matches) {
        for (int row = 0; row < page->rows().size(); ++row)
            if (matches(page->rows()[row])) return row;
        return -1;
    }
    [[nodiscard]] Routes::Store& store() { return stock.stores[Routes::kOmaniMerchant]; }
    Json* transferById(qint64 id) {
        for (Json& t : store().transfers)
            if (t["id"] == Json(id)) return &t;
        return nullptr;
    }
};

// ---- the ledger

TEST_F(LedgerTest, TheQueryCarriesOnlyTheChosenFiltersInItsOrderAndEveryChoiceStartsAtPageOne) {
    TransactionsView* page = openLedger();
    ASSERT_TRUE(page);
    // Two branches show the branch picker; "All Inventories" sends no inventory and shows the column.
    EXPECT_TRUE(page->branchDropdown()->isVisible());
    EXPECT_EQ(page->inventoryDropdown()->shownText(), QStringLiteral("All Inventories"));
    EXPECT_EQ(lastQuery(), QStringLiteral("pageIndex=0&pageSize=20"));
    EXPECT_EQ(page->rows().size(), 20);
    EXPECT_GE(page->model()->columnOf(LedgerColumn::inventory), 0);

    page->pagination()->nextButton()->click();
    ASSERT_TRUE(waitFor([&] { return settled(page); }));
    page->pagination()->nextButton()->click();
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastQuery().contains(QLatin1String("pageIndex=2")); }));
    page->chooseInventory(1); // Muscat warehouse
    ASSERT_TRUE(waitFor([&] { return settled(page); }));
    EXPECT_EQ(lastQuery(), QStringLiteral("inventoryId=21&pageIndex=0&pageSize=20"));
    EXPECT_EQ(page->model()->columnOf(LedgerColumn::inventory), -1);

    const QDateTime picked(QDate(2026, 11, 3), QTime(14, 37, 52), Qt::LocalTime);
    const qint64 minute = QDateTime(QDate(2026, 11, 3), QTime(14, 37), Qt::LocalTime).toSecsSinceEpoch();
    page->setStart(picked);
    EXPECT_EQ(page->startField()->text(),
              Constants::formatter().format(QDateTime(picked.date(), QTime(14, 37))));
    page->chooseType(1);
    ProductEntity product;
    product.id = 11;
    product.productNameEn = QStringLiteral("Oud Royale 100 ml");
    page->chooseProduct(product);
    page->setEnd(picked.addDays(3));
    ASSERT_TRUE(waitFor([&] { return settled(page); }));
    EXPECT_EQ(lastQuery(),
              QStringLiteral("transactionTypeId=1&inventoryId=21&productId=11&startDate=%1&endDate=%2"
                             "&pageIndex=0&pageSize=20")
                  .arg(minute)
                  .arg(minute + 3 * 86400));
    // A product chosen: the per-product table, until the switch turns it off.
    EXPECT_GE(page->model()->columnOf(LedgerColumn::before), 0);
    QTest::keyClick(page->perProductSwitch(), Qt::Key_Space);
    EXPECT_EQ(page->model()->columnOf(LedgerColumn::before), -1);
    EXPECT_GE(page->model()->columnOf(LedgerColumn::changes), 0);

    const int before = int(backend.requestsTo(QLatin1String(Routes::kTransactionsPath)).size());
    page->setStart(std::nullopt);
    page->chooseType(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return settled(page); }));
    EXPECT_EQ(lastQuery(), QStringLiteral("inventoryId=21&productId=11&endDate=%1&pageIndex=0&pageSize=20")
                               .arg(minute + 3 * 86400));
    page->chooseType(std::nullopt); // "All" while no type is chosen: nothing
    finishRequests();
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kTransactionsPath)).size(), before + 2);
    expectNoStaleTexts(page);
    expectNoLatinText(page, stockDemoNames());
}

TEST_F(LedgerTest, OfTwoQuickChoicesOnlyTheSecondsPageIsShown) {
    TransactionsView* page = openLedger();
    ASSERT_TRUE(page);
    stock.transactionsDelayMs = [](const QString& query) {
        return query.contains(QLatin1String("transactionTypeId=1&")) ? 300 : 0;
    };
    page->chooseType(1);
    page->chooseType(2);
    finishRequests();
    ASSERT_TRUE(settled(page));
    ASSERT_FALSE(page->rows().isEmpty());
    for (const TransactionEntity& t : page->rows())
        EXPECT_EQ(t.transactionTypeID, 2);
}

TEST_F(LedgerTest, RowsSayTheirTypeAndChangeAndOpenTheirDocument) {
    TransactionsView* page = openLedger();
    ASSERT_TRUE(page);
    page->chooseType(16);
    ASSERT_TRUE(waitFor([&] { return settled(page) && !page->rows().isEmpty(); }));
    const int reservation = rowOf(page, [](const TransactionEntity& t) { return t.orderID == 1533; });
    ASSERT_GE(reservation, 0);
    const int type = page->model()->columnOf(LedgerColumn::type);
    const int changes = page->model()->columnOf(LedgerColumn::changes);
    EXPECT_EQ(page->model()->index(reservation, type).data().toString(),
              QStringLiteral("Reservation (Order 1533)"));
    EXPECT_EQ(page->model()->index(reservation, changes).data().toString(),
              QStringLiteral("1 item · ") + l10n::isolate(QStringLiteral("+3"), Qt::LeftToRight));
    EXPECT_EQ(page->model()->index(reservation, changes).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0xFF4CAF50));
    EXPECT_EQ(page->model()->index(reservation, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor::fromRgba(0x14F44336));

    // "View Order" opens the order; without an order id it does nothing.
    page->chooseType(1);
    ASSERT_TRUE(waitFor([&] { return settled(page) && !page->rows().isEmpty(); }));
    const int order = rowOf(page, [](const TransactionEntity& t) { return t.orderID == 1532; });
    ASSERT_GE(order, 0);
    const int pagesBefore = int(router().pages().size());
    for (Json& t : store().transactions)
        if (t["orderID"] == Json(1532)) t["orderID"] = nullptr;
    page->chooseType(2);
    page->chooseType(1);
    ASSERT_TRUE(waitFor([&] { return settled(page) && page->rows().size() > order; }));
    ASSERT_FALSE(page->rows()[order].orderID);
    page->openDocument(order);
    QCoreApplication::processEvents();
    EXPECT_EQ(int(router().pages().size()), pagesBefore);

    // The quick look: a line's history opens its product's ledger in the look's place; then its full page.
    const auto peekAt = [&](int row) {
        page->peek(row);
        AlertDialog* sheet = nullptr;
        EXPECT_TRUE(waitFor(
            [&] { return (sheet = app->findChild<AlertDialog*>(QStringLiteral("transactionPeek"))); }));
        return sheet;
    };
    AlertDialog* sheet = peekAt(order);
    ASSERT_TRUE(sheet);
    auto* details = sheet->findChild<inventory::TransactionDetailsView*>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->typeChip()->text(), QStringLiteral("Customer order"));
    EXPECT_EQ(details->metaTexts().size(), 4);
    auto* history = sheet->findChild<QAbstractButton*>(QStringLiteral("productHistory"));
    ASSERT_TRUE(history);
    history->click();
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !app->findChild<AlertDialog*>(QStringLiteral("transactionPeek")) &&
               int(router().pages().size()) == pagesBefore + 1;
    }));
    EXPECT_NE(shownScreen<TransactionsView>(), page);
    router().back();
    sheet = peekAt(order);
    ASSERT_TRUE(sheet);
    sheet->findChild<QPushButton*>(QStringLiteral("fullPage"))->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<inventory::TransactionDetailsView>() != nullptr; }));
    expectNoStaleTexts(shownScreen<inventory::TransactionDetailsView>());
    expectNoLatinText(shownScreen<inventory::TransactionDetailsView>(), stockDemoNames());
}

// A quantity below zero keeps its minus in front on the Arabic pages, before and after a transaction as
// in its change: the quick look and the product's history.
TEST_F(LedgerTest, NegativeQuantitiesReadWithTheirMinusInFront) {
    for (Json& t : store().transactions)
        if (t["orderID"] == Json(1532))
            for (Json& item : t["items"]) {
                item["beforeTransactionQTY"] = -28;
                item["afterTransactionQTY"] = -30;
            }
    TransactionsView* page = openLedger();
    ASSERT_TRUE(page);
    page->chooseType(1);
    ASSERT_TRUE(waitFor([&] { return settled(page) && !page->rows().isEmpty(); }));
    const int order = rowOf(page, [](const TransactionEntity& t) { return t.orderID == 1532; });
    ASSERT_GE(order, 0);
    page->peek(order);
    AlertDialog* sheet = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (sheet = app->findChild<AlertDialog*>(QStringLiteral("transactionPeek"))); }));
    auto* details = sheet->findChild<inventory::TransactionDetailsView*>();
    ASSERT_TRUE(details);
    expectNoLatinText(details, stockDemoNames());
    sheet->findChild<QAbstractButton*>(QStringLiteral("productHistory"))->click();
    TransactionsView* history = nullptr;
    ASSERT_TRUE(waitFor([&] {
        history = shownScreen<TransactionsView>();
        return history && history != page && settled(history) && !history->rows().isEmpty();
    }));
    expectNoLatinText(history, stockDemoNames());
}

TEST_F(LedgerTest, ATransferChangedFromTheLedgerReloadsItsPageInPlace) {
    Json* shipped = transferById(61);
    ASSERT_TRUE(shipped);
    (*shipped)["stateID"] = 5; // shipped: the receiving side may receive it
    TransactionsView* page = openLedger();
    ASSERT_TRUE(page);
    page->chooseType(5);
    ASSERT_TRUE(waitFor([&] { return settled(page) && !page->rows().isEmpty(); }));
    const int row = rowOf(page, [](const TransactionEntity& t) { return t.transferRequestID == 61; });
    ASSERT_GE(row, 0);
    page->openDocument(row);
    AddDetailsTransferView* details = nullptr;
    ASSERT_TRUE(waitFor([&] {
        details = shownScreen<AddDetailsTransferView>();
        return details && details->actionButtons().size() == 1;
    }));
    EXPECT_EQ(details->frame()->titleLabel()->text(), QStringLiteral("Transfer Details"));
    EXPECT_EQ(lastQuery(Routes::kTransferActionsPath), QStringLiteral("requestID=61&isSender=false"));
    EXPECT_EQ(details->actionButtons()[0]->label()->text(), QStringLiteral("Receive"));
    expectNoStaleTexts(details);
    expectNoLatinText(details, stockDemoNames());
    const auto loads = backend.requestsTo(QLatin1String(Routes::kTransactionsPath)).size();
    details->actionButtons()[0]->click();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return shownScreen<TransactionsView>() == page; }));
    EXPECT_EQ(lastBody(Routes::kChangeTransferPath),
              (Json{{"RequestID", 61}, {"NewStateID", 9}, {"IsSender", false}}));
    ASSERT_TRUE(waitFor(
        [&] { return backend.requestsTo(QLatin1String(Routes::kTransactionsPath)).size() == loads + 1; }));
    EXPECT_FALSE(page->spinnerShown()); // the rows stay while the page loads again
    ASSERT_TRUE(waitFor([&] { return settled(page); }));
    EXPECT_EQ((*transferById(61))["stateID"], 9);
}

TEST_F(LedgerTest, AStoreWithoutBranchesSaysSoAndAsksForNoTransactions) {
    store().branches = Json::array();
    router().replaceAll(QStringLiteral("/transactions"));
    TransactionsView* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = shownScreen<TransactionsView>();
        return page && page->emptyText()->isVisible();
    }));
    EXPECT_EQ(page->emptyText()->text(),
              QStringLiteral("You don't have Branches yet. Please go to Company Branches tab."));
    page->chooseType(1); // the chips light up but load nothing
    finishRequests();
    EXPECT_EQ(sent(Routes::kTransactionsPath), 0);
    EXPECT_FALSE(page->spinnerShown());
}

// ---- the transfer lists

class TransfersTest : public LedgerTest {
protected:
    TransfersView* openList(const char* route) {
        router().replaceAll(QLatin1String(route));
        TransfersView* page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = shownScreen<TransfersView>();
            return page && !page->spinnerShown() &&
                   (page->emptyText()->isVisible() || !page->rows().isEmpty());
        }));
        return page;
    }
};

TEST_F(TransfersTest, ListsShowTheirInventorysRequestsWithTheStateColour) {
    TransfersView* outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    EXPECT_EQ(lastQuery(Routes::kOutgoingTransfersPath), QStringLiteral("inventoryId=21"));
    ASSERT_EQ(outgoing->rows().size(), 2); // the warehouse sends 62 and 61, newest first
    const auto state = [](TransfersView* page, int row) {
        return page->model()->index(row, TransfersView::kStateColumn);
    };
    EXPECT_EQ(state(outgoing, 1).data().toString(), QStringLiteral("Received"));
    EXPECT_EQ(state(outgoing, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF4CAF50));
    EXPECT_EQ(state(outgoing, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFFE53935));
    // A creation time without zone is UTC, shown in local time.
    const QDateTime created = QDateTime(QDate(2026, 11, 6), QTime(3, 15), Qt::UTC).toLocalTime();
    EXPECT_EQ(outgoing->model()->index(0, TransfersView::kDateColumn).data().toString(),
              Constants::formatter().format(created));
    expectNoStaleTexts(outgoing);
    expectNoLatinText(outgoing, stockDemoNames());

    // Switching quickly: the shop floor, chosen last, stays although the warehouse answers last.
    stock.transfersDelayMs = [](qint64 inventory) { return inventory == 21 ? 300 : 0; };
    outgoing->chooseInventory(1);
    outgoing->chooseInventory(0);
    outgoing->chooseInventory(1);
    finishRequests();
    ASSERT_FALSE(outgoing->spinnerShown());
    ASSERT_EQ(outgoing->rows().size(), 1);
    EXPECT_EQ(outgoing->rows()[0].id, 63);

    TransfersView* incoming = openList("/transfers/incoming");
    ASSERT_TRUE(incoming);
    EXPECT_FALSE(incoming->createButton());
    ASSERT_EQ(incoming->rows().size(), 2); // 64 and 63 arrive at the warehouse
    EXPECT_EQ(incoming->rows()[0].id, 64);
}

// A new request opens with the keyboard on its first branch, and a request's details on their first
// control: not on the back arrow, where Enter would leave the page.
TEST_F(TransfersTest, ANewRequestAndADetailsPageOpenWithTheKeyboardOffTheBackArrow) {
    const auto focused = [] { return QApplication::focusWidget(); };
    TransfersView* outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    outgoing->create();
    AddDetailsTransferView* added = nullptr;
    ASSERT_TRUE(waitFor([&] {
        added = shownScreen<AddDetailsTransferView>();
        QWidget* branch = added ? added->branchBox(true) : nullptr;
        return branch && (focused() == branch || branch->isAncestorOf(focused()));
    })) << (focused() ? focused()->metaObject()->className() : "no focus");

    outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    outgoing->openDetails(0);
    AddDetailsTransferView* details = nullptr;
    ASSERT_TRUE(waitFor([&] {
        details = shownScreen<AddDetailsTransferView>();
        return details && !details->frame()->loading() && focused() && details->isAncestorOf(focused()) &&
               focused() != details->frame()->backArrow();
    })) << (focused() ? focused()->metaObject()->className() : "no focus");
    EXPECT_FALSE(details->frame()->bottomBar() && details->frame()->bottomBar()->isAncestorOf(focused()));
}

// Narrow, a request opens from its card: the opened card holds the details button, which opens the
// request's details with their state changes.
TEST_F(TransfersTest, ANarrowCardOpensItsRequestsDetails) {
    app->resize(460, 800);
    TransfersView* outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    ResponsiveTable* table = outgoing->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    table->setExpanded(0, true);
    QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(0, 0));
    ASSERT_TRUE(card);
    auto* details = card->findChild<QAbstractButton*>(QStringLiteral("details"));
    ASSERT_TRUE(details);
    ASSERT_TRUE(waitFor([&] { return details->isVisible(); }));
    QTest::mouseClick(details, Qt::LeftButton);
    AddDetailsTransferView* opened = nullptr;
    ASSERT_TRUE(waitFor([&] {
        opened = shownScreen<AddDetailsTransferView>();
        return opened && sent(Routes::kTransferActionsPath) == 1;
    }));
    EXPECT_EQ(lastQuery(Routes::kTransferActionsPath), QStringLiteral("requestID=62&isSender=true"));
    // The details' lines are cards as well, whole, each price above its currency.
    ASSERT_TRUE(waitFor([&] { return opened->table()->showsCards() && !opened->lines().isEmpty(); }));
    ResponsiveTable* lines = opened->table();
    const QAbstractItemModel* model = lines->cards()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_TRUE(model->index(row, AddDetailsTransferView::kPriceColumn)
                        .data()
                        .toString()
                        .endsWith(QStringLiteral("\nOMR")));
    const auto whole = [&] {
        return lines->cards()->height() > lines->cards()->sizeHintForRow(0) &&
               lines->cards()->mapTo(lines, QPoint(0, lines->cards()->height())).y() <= lines->height();
    };
    EXPECT_TRUE(waitFor(whole)) << "the cards are cut at " << lines->height() << " of "
                                << lines->cards()->height();
}

TEST_F(TransfersTest, OfTwoQuickBranchChoicesOnlyTheSecondsInventoriesShow) {
    TransfersView* page = openList("/transfers/outgoing");
    ASSERT_TRUE(page);
    auto muscat = std::make_shared<testbackend::AnswerGate>();
    stock.branchInventoryGates.insert(1, muscat);
    page->chooseBranch(1);
    page->chooseBranch(0); // Muscat's inventories wait at the gate
    page->chooseBranch(1);
    ASSERT_TRUE(waitFor([&] { return muscat->waiting() == 1 && !page->spinnerShown(); }));
    EXPECT_EQ(page->inventoryBox()->shownText(), QStringLiteral("Nizwa store room"));
    muscat->release();
    finishRequests();
    EXPECT_EQ(page->branchBox()->shownText(), QStringLiteral("Nizwa Souq"));
    EXPECT_EQ(page->inventoryBox()->shownText(), QStringLiteral("Nizwa store room"));
    EXPECT_EQ(page->inventoryBox()->items().size(), 1);
}

TEST_F(TransfersTest, WithoutBranchesOrInventoriesTheListSaysSo) {
    store().inventories = Json::array();
    TransfersView* page = openList("/transfers/incoming");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->emptyText()->text(),
              QStringLiteral("You don't have Inventories yet. Please go to Company Inventories tab."));
    store().branches = Json::array();
    page = openList("/transfers/outgoing");
    EXPECT_EQ(page->emptyText()->text(),
              QStringLiteral("You don't have Branches yet. Please go to Company Branches tab."));
    EXPECT_EQ(sent(Routes::kOutgoingTransfersPath), 0);
}

TEST_F(TransfersTest, DetailsWhoseActionsAreRefusedShowNoButtonAndNoToast) {
    TransfersView* outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    outgoing->openDetails(1); // 61, received: no action for anyone
    AddDetailsTransferView* details = nullptr;
    ASSERT_TRUE(waitFor([&] {
        details = shownScreen<AddDetailsTransferView>();
        return details && sent(Routes::kTransferActionsPath) == 1 &&
               !details->frame()->loadingIndicator()->isVisibleTo(details->frame());
    }));
    EXPECT_TRUE(details->actionButtons().isEmpty());
    EXPECT_EQ(toastText(), QString());
    EXPECT_EQ(details->idField()->text(), QStringLiteral("61"));
    EXPECT_EQ(details->lines().size(), 2);
    EXPECT_FALSE(details->inventoryBox(true)->pickEnabled());
    EXPECT_EQ(details->inventoryBox(false)->shownText(), QStringLiteral("Nizwa store room"));
    expectNoStaleTexts(details);
    expectNoLatinText(details, stockDemoNames());

    // Without a request id, and for a request the server does not know, the page leaves its loading state.
    for (std::optional<qint64> id : {std::optional<qint64>(), std::optional<qint64>(999)}) {
        auto* lost = new AddDetailsTransferView(AddEditMode::edit, {}, id, true);
        router().pushBuilt(lost);
        ASSERT_TRUE(waitFor([&] { return !lost->frame()->loadingIndicator()->isVisibleTo(lost->frame()); }));
        EXPECT_TRUE(lost->actionButtons().isEmpty());
    }
}

TEST_F(TransfersTest, ANewRequestSendsItsSidesAndLinesAndTheListReloads) {
    // One branch with two inventories: the two sides take one each.
    TransfersView* outgoing = openList("/transfers/outgoing");
    ASSERT_TRUE(outgoing);
    outgoing->create();
    AddDetailsTransferView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        editor = shownScreen<AddDetailsTransferView>();
        return editor && editor->sides().fromInventory && editor->sides().toInventory;
    }));
    EXPECT_NE(editor->sides().fromInventory->id, editor->sides().toInventory->id);
    // Picking the source's inventory as the destination swaps the two.
    const qint64 source = *editor->sides().fromInventory->id;
    const qint64 destination = *editor->sides().toInventory->id;
    editor->chooseInventory(false, source == 21 ? 0 : 1);
    EXPECT_EQ(editor->sides().toInventory->id, source);
    EXPECT_EQ(editor->sides().fromInventory->id, destination);

    QCoro::connect(editor->submit(), editor, [] {});
    EXPECT_EQ(toastText(), QStringLiteral("Please Add Products"));
    store().stockOf(12, 22)["qty"] = 4; // either side holds what the request moves
    QCoro::connect(editor->assignProducts(), editor, [] {});
    // The products picker answers with two products.
    ASSERT_TRUE(waitFor([&] { return int(router().pages().size()) == 3; }));
    ProductEntity oud;
    oud.id = 11;
    ProductEntity musk;
    musk.id = 12;
    router().back(QVariant::fromValue(QList<ProductEntity>{oud, musk}));
    ASSERT_TRUE(waitFor([&] { return editor->lines().size() == 2; }));
    QLineEdit* quantity = editor->quantityField(1);
    ASSERT_TRUE(quantity);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("4x"));
    EXPECT_EQ(editor->lines()[1].quantity, QStringLiteral("4"));
    const auto loads = sent(Routes::kOutgoingTransfersPath);
    QCoro::connect(editor->submit(), editor, [] {});
    ASSERT_TRUE(waitFor([&] { return shownScreen<TransfersView>() == outgoing; }));
    EXPECT_EQ(lastBody(Routes::kCreateTransferPath), (Json{{"FromInventoryID", destination},
                                                           {"ToInventoryID", source},
                                                           {"Items", Json::array({Json{{"id", nullptr},
                                                                                       {"requestID", nullptr},
                                                                                       {"productID", 11},
                                                                                       {"product", nullptr},
                                                                                       {"qty", 1}},
                                                                                  Json{{"id", nullptr},
                                                                                       {"requestID", nullptr},
                                                                                       {"productID", 12},
                                                                                       {"product", nullptr},
                                                                                       {"qty", 4}}})}}));
    EXPECT_EQ(toastText(), QStringLiteral("Transfer Request Created Successfully."));
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kOutgoingTransfersPath) == loads + 1; }));
}

// Narrow, a new request's lines are open cards that hold what the table's cells hold: the quantity's
// field, the same as the table's, at the start of its value beside the label (on an Arabic page too),
// and the delete button.
TEST_F(TransfersTest, ANarrowNewRequestTypesItsQuantitiesAndRemovesItsLinesOnTheCards) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    app->resize(460, 800);
    router().replaceAll(QStringLiteral("/transfers/add"));
    AddDetailsTransferView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        editor = shownScreen<AddDetailsTransferView>();
        return editor && editor->sides().toInventory && editor->table()->showsCards();
    }));
    QCoro::connect(editor->assignProducts(), editor, [] {});
    ASSERT_TRUE(waitFor([&] { return int(router().pages().size()) == 2; }));
    ProductEntity oud;
    oud.id = 11;
    ProductEntity musk;
    musk.id = 12;
    router().back(QVariant::fromValue(QList<ProductEntity>{oud, musk}));
    ASSERT_TRUE(waitFor([&] { return editor->lines().size() == 2; }));
    QListView* cards = editor->table()->cards();
    QLineEdit* quantity = editor->quantityField(1);
    ASSERT_TRUE(quantity);
    ASSERT_TRUE(waitFor([&] { return quantity->isVisible(); })) << "the card is open with its field";
    QWidget* card = cards->indexWidget(cards->model()->index(1, 0));
    ASSERT_TRUE(card->isAncestorOf(quantity));
    // The value's place runs from the card's far side to the labels' rule, which stands on the right.
    const int rule = card->width() - look::cardDetailMargin - look::cardDetailLabelWidth;
    const QRect field(quantity->mapTo(card, QPoint(0, 0)), quantity->size());
    EXPECT_GT(field.center().x(), (look::cardDetailMargin + rule) / 2)
        << "the field stands away from its label";
    EXPECT_LE(field.right(), rule);
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("4"));
    EXPECT_EQ(editor->lines()[1].quantity, QStringLiteral("4"));
    // The wide table's field shows what the card's took.
    QWidget* cell = editor->table()->table()->indexWidget(
        editor->table()->table()->model()->index(1, AddDetailsTransferView::kQuantityColumn));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->findChild<QLineEdit*>()->text(), QStringLiteral("4"));

    auto* remove = cards->indexWidget(cards->model()->index(0, 0))->findChild<ActionButton*>();
    ASSERT_TRUE(remove);
    ASSERT_TRUE(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(editor->lines().size(), 1);
    EXPECT_EQ(editor->lines()[0].product.id, 12);
    EXPECT_EQ(editor->lines()[0].quantity, QStringLiteral("4"));
}

// A request, and later its shipping, takes out of its source no more of a product than the source holds
// beyond what orders reserved there: more is refused with what is available, and nothing moves.
TEST_F(TransfersTest, ARequestTakesNoMoreThanItsSourceHoldsWhenWrittenAndWhenShipped) {
    const auto line = [](qint64 product, qint64 qty) {
        TransferItemEntity item;
        item.productID = product;
        item.qty = qty;
        return item;
    };
    // The warehouse holds 24 Oud Royale (3 reserved), 18 Amber Musk (2 reserved) and no Jasmine Attar.
    const struct {
        QList<TransferItemEntity> lines;
        const char* refusal; // none: written
    } cases[] = {
        {{line(11, 22)}, "Only 21 of Oud Royale 100 ml can be moved from Muscat warehouse."},
        {{line(11, 12), line(12, 1), line(11, 10)}, // one product's lines count together
         "Only 21 of Oud Royale 100 ml can be moved from Muscat warehouse."},
        {{line(19, 1)}, "None of Jasmine Attar 12 ml can be moved from Muscat warehouse."},
        {{line(11, 21), line(12, 16)}, nullptr},
    };
    for (const auto& c : cases) {
        const qsizetype before = store().transfers.size();
        const auto answer = QCoro::waitFor(api().inventory().createInventoryTransferRequest(21, c.lines, 22));
        if (!c.refusal) {
            EXPECT_FALSE(answer.failed()) << answer.message().toStdString();
            EXPECT_EQ(store().transfers.size(), before + 1);
            continue;
        }
        EXPECT_TRUE(answer.failed()) << c.refusal;
        EXPECT_EQ(answer.message(), QLatin1String(c.refusal));
        EXPECT_EQ(store().transfers.size(), before);
    }
    EXPECT_EQ(store().stockOf(11, 21)["qty"], 24);        // a request moves nothing yet
    SessionFacts::setCurrentLocale(QStringLiteral("ar")); // the server answers in the page's language
    EXPECT_EQ(
        QCoro::waitFor(api().inventory().createInventoryTransferRequest(21, {line(11, 22)}, 22)).message(),
        QStringLiteral("المتوفر للتحويل من عود رويال 100 مل في Muscat warehouse هو 21 فقط."));
    SessionFacts::setCurrentLocale(QStringLiteral("en"));

    // 63 asks the shop floor for 2 Cambodian Oud Oil, accepted; one of them is sold before it ships.
    store().stockOf(16, 22)["qty"] = 1;
    const qsizetype entries = store().transactions.size();
    const api::TransferStateChange ship{.requestId = 63, .newStateId = 5, .isSender = true};
    const auto refused = QCoro::waitFor(api().inventory().changeInventoryTransferRequestState(ship));
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.message(),
              QStringLiteral("Only 1 of Cambodian Oud Oil 3 ml can be moved from Muscat shop floor."));
    EXPECT_EQ((*transferById(63))["stateID"], 2);
    EXPECT_EQ(store().stockOf(16, 22)["qty"], 1);
    EXPECT_EQ(store().transactions.size(), entries);
    store().stockOf(16, 22)["qty"] = 2;
    EXPECT_FALSE(QCoro::waitFor(api().inventory().changeInventoryTransferRequestState(ship)).failed());
    EXPECT_EQ((*transferById(63))["stateID"], 5);
    EXPECT_EQ(store().stockOf(16, 22)["qty"], 0);
}

TEST_F(TransfersTest, OneInventoryGoesToBothSidesAndTheServerDecides) {
    auto& inventories = store().inventories;
    inventories.erase(inventories.begin() + 1); // the first branch keeps its warehouse only
    router().replaceAll(QStringLiteral("/transfers/add"));
    AddDetailsTransferView* editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        editor = shownScreen<AddDetailsTransferView>();
        return editor && editor->sides().fromInventory && editor->sides().toInventory;
    }));
    EXPECT_EQ(editor->sides().fromInventory->id, 21);
    EXPECT_EQ(editor->sides().toInventory->id, 21);
    expectNoStaleTexts(editor);
    expectNoLatinText(editor, stockDemoNames());
}

TEST_F(TransfersTest, AViewOnlyMemberSeesTheActionsDisabledAndTheServerRefuses) {
    (*transferById(62))["stateID"] = 1; // requested: the receiving side accepts or rejects
    signInAsMember({{"ecommerce.transfers", 1}, {"ecommerce.inventory_transactions", 2}},
                   QStringLiteral("ecommerce"));
    auto* details = new AddDetailsTransferView(AddEditMode::edit, {}, 62, false);
    router().pushBuilt(details);
    ASSERT_TRUE(waitFor([&] { return details->actionButtons().size() == 2; }));
    for (SubmitButton* button : details->actionButtons()) {
        button->refresh();
        EXPECT_FALSE(button->isEnabled());
    }

    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signInAs(Routes::kOmaniMerchant, QStringLiteral("viewer@store.test"));
    api::TransferStateChange change;
    change.requestId = 62;
    change.newStateId = 2;
    const auto refused = QCoro::waitFor(api().inventory().changeInventoryTransferRequestState(change));
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ((*transferById(62))["stateID"], 1);
}

} // namespace
} // namespace velmora::test
