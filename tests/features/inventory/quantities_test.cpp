#include "api/inventory_endpoints.h"
#include "features/inventory/quantities_view.h"
#include "features/inventory/quantity_conflicts.h"
#include "features/inventory/quantity_decisions.h"
#include "l10n/isolate.h"
#include "stock_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace velmora::test {
namespace {

using inventory::QuantitiesView;
using inventory::QuantityConflictsBody;
using inventory::QuantityTableModel;
using Routes = testbackend::StockRoutes;

InventoryQTYsEntity stockRow(qint64 inventory, std::optional<qint64> qty, std::optional<qint64> reserved) {
    InventoryQTYsEntity row;
    row.inventoryID = inventory;
    row.qty = qty;
    row.reservedQTY = reserved;
    return row;
}

InventoryEntity inventoryOf(qint64 id) {
    InventoryEntity inventory;
    inventory.id = id;
    return inventory;
}

// ---- decisions

TEST(QuantityDecisionsTest, FiguresSumEveryRowForAllAndTakeTheFirstRowOfOneInventory) {
    ProductEntity product;
    product.inventoryQTYs = QList<InventoryQTYsEntity>{stockRow(21, 4, 1), stockRow(22, std::nullopt, 2),
                                                       stockRow(21, 9, 9), stockRow(23, -3, std::nullopt)};
    const struct {
        std::optional<InventoryEntity> scope;
        qint64 total;
        qint64 reserved;
    } cases[] = {
        {std::nullopt, 10, 12}, // all: every row, absent figures count 0
        {inventory::allInventoriesEntry(), 10, 12},
        {inventoryOf(21), 4, 1}, // the first row of the inventory only
        {inventoryOf(23), -3, 0},
        {inventoryOf(99), 0, 0}, // no row: 0
    };
    for (const auto& c : cases) {
        const inventory::StockFigures figures = inventory::stockFigures(product, c.scope);
        EXPECT_EQ(figures.total, c.total) << (c.scope ? *c.scope->id : -1);
        EXPECT_EQ(figures.reserved, c.reserved) << (c.scope ? *c.scope->id : -1);
    }
    EXPECT_EQ(inventory::stockFigures(ProductEntity{}, std::nullopt).total, 0);
}

TEST(QuantityDecisionsTest, AllHeadsTwoOrMoreInventoriesAndIsNeverPicked) {
    const auto one = inventory::inventoryScope({inventoryOf(21)});
    EXPECT_EQ(one.list.size(), 1);
    EXPECT_EQ(one.selected->id, 21);
    EXPECT_FALSE(inventory::inventoryScope({}).selected);
    const auto two = inventory::inventoryScope({inventoryOf(21), inventoryOf(22)});
    ASSERT_EQ(two.list.size(), 3);
    EXPECT_EQ(two.selected->id, 0);
    EXPECT_FALSE(inventory::isSpecificInventory(two.selected));
    EXPECT_EQ(inventory::pickableInventories(two.list).size(), 2);
}

TEST(QuantityDecisionsTest, EditsKeepTheirFirstLoadAndSendOnlyChangedReadableRows) {
    ProductEntity product;
    product.id = 46;
    product.inventoryQTYs = QList<InventoryQTYsEntity>{stockRow(21, 5, 0)};
    ProductEntity other;
    other.id = 47;
    inventory::QuantityEdits edits;
    edits.addProducts({product, other, ProductEntity{}}, inventoryOf(21));
    ASSERT_EQ(edits.rows().size(), 2); // a product without an id has no field
    EXPECT_FALSE(edits.anyChanged());

    edits.setText(46, QStringLiteral("05")); // the same number, typed differently: a change
    edits.setText(47, QString());            // emptied: "0", the loaded quantity
    EXPECT_EQ(edits.find(47)->text, QStringLiteral("0"));
    product.inventoryQTYs = QList<InventoryQTYsEntity>{stockRow(21, 8, 0)};
    edits.addProducts({product}, inventoryOf(21)); // seen again: kept as first loaded
    const auto updates = edits.updates(21);
    ASSERT_TRUE(updates);
    ASSERT_EQ(updates->size(), 1);
    EXPECT_EQ((*updates)[0].toJson(),
              (Json{{"inventoryID", 21}, {"productID", 46}, {"newQTY", 5}, {"expectedCurrentQTY", 5}}));

    edits.setText(47, QStringLiteral("12345678901234567890"));
    EXPECT_FALSE(edits.updates(21));
    for (const char* text : {"", "-1", "1.5", " 2", "a"})
        EXPECT_FALSE(inventory::quantityValue(QLatin1String(text))) << text;
}

TEST(QuantityDecisionsTest, AConflictRowIsNeverSetBelowItsReservedQuantity) {
    InventoryQuantityConflictEntity conflict;
    conflict.inventoryID = 21;
    conflict.productID = 44;
    conflict.currentQTY = 9;
    conflict.reservedQTY = 3;
    const struct {
        const char* typed;
        const char* problem; // none: sent
    } cases[] = {
        {"3", nullptr},
        {"2", "Cannot set below the reserved quantity (3)."},
        {"", "Quantities must be of type number."},
        {"99999999999999999999", "Quantities must be of type number."},
    };
    for (const auto& c : cases) {
        const auto decided = inventory::conflictUpdate(conflict, QLatin1String(c.typed));
        if (c.problem) {
            ASSERT_FALSE(decided) << c.typed;
            EXPECT_EQ(decided.problem(), (FieldProblem{"conflictQuantity44", QLatin1String(c.problem)}));
        } else {
            ASSERT_TRUE(decided) << c.typed;
            EXPECT_EQ(
                decided->toJson(),
                (Json{{"inventoryID", 21}, {"productID", 44}, {"newQTY", 3}, {"expectedCurrentQTY", 9}}));
        }
    }
    conflict.productNameEn = QStringLiteral(" ");
    conflict.productNameAr = QStringLiteral("مسك");
    EXPECT_EQ(inventory::conflictName(conflict), QStringLiteral("مسك"));
    EXPECT_EQ(inventory::conflictFigure(std::nullopt), QStringLiteral("-"));
}

// ---- the page

class QuantitiesTest : public StockTest {
protected:
    QuantitiesView* openPage() {
        router().replaceAll(QStringLiteral("/quantities"));
        QuantitiesView* page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = shownScreen<QuantitiesView>();
            return page && !page->rows().isEmpty() && !page->loadingProducts();
        }));
        return page;
    }
    // Enters edit mode on the inventory (through the picker under "All").
    void enterEditing(QuantitiesView* page, int pickerCard) {
        QCoro::connect(page->pressEdit(), page, [] {});
        AlertDialog* picker = nullptr;
        ASSERT_TRUE(waitFor(
            [&] { return (picker = app->findChild<AlertDialog*>(QStringLiteral("inventoryPicker"))); }));
        const auto cards = picker->findChildren<QPushButton*>(QStringLiteral("inventoryCard"));
        ASSERT_GT(cards.size(), pickerCard);
        cards[pickerCard]->click();
        ASSERT_TRUE(waitFor([&] { return page->editing() && !page->loadingProducts(); }));
    }
    void type(QuantitiesView* page, qint64 productId, const QString& text) {
        for (int row = 0; row < page->rows().size(); ++row)
            if (page->rows()[row].id == productId) {
                QLineEdit* field = page->quantityField(row);
                ASSERT_TRUE(field) << productId;
                field->selectAll();
                QTest::keyClicks(field, text);
                return;
            }
        FAIL() << "no row for product " << productId;
    }
};

TEST_F(QuantitiesTest, AllHeadsTheSelectorAndTheFirstLoadAsksForEveryInventory) {
    QuantitiesView* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->inventories().size(), 3); // "All" and the first branch's two
    EXPECT_EQ(page->inventories()[0].id, 0);
    EXPECT_EQ(page->inventoryDropdown()->shownText(), QStringLiteral("All"));
    const Json body = lastBody(Routes::kQuantitiesPath);
    EXPECT_EQ(body["inventoryIDs"], nullptr);
    EXPECT_EQ(body["pageSize"], 10);
    EXPECT_EQ(body["pageIndex"], 0);
    EXPECT_EQ(body["classificationID"], nullptr);
    EXPECT_EQ(page->rows().size(), 10);
    // Under "All" the figures are sums: Oud Royale holds 24 + 6 + 4, of which 3 + 1 are reserved.
    const QModelIndex total = page->model()->index(0, QuantityTableModel::kTotalColumn);
    EXPECT_EQ(total.data().toString(), QStringLiteral("34"));
    EXPECT_EQ(page->model()->index(0, QuantityTableModel::kReservedColumn).data().toString(),
              QStringLiteral("4"));
    // 0 is red, any other number (a negative one too) black.
    EXPECT_EQ(
        page->model()->index(6, QuantityTableModel::kTotalColumn).data(Qt::ForegroundRole).value<QColor>(),
        QColor(0xFFF44336));
    EXPECT_EQ(total.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(page->editButton()->isVisible());
    EXPECT_EQ(page->editButton()->label()->text(), QStringLiteral("Edit Quantities Manually"));
}

TEST_F(QuantitiesTest, TypedRowsAreSentAcrossPagesWithTheQuantityEachRowShowed) {
    QuantitiesView* page = openPage();
    ASSERT_TRUE(page);
    enterEditing(page, 0); // Muscat warehouse (21)
    EXPECT_EQ(lastBody(Routes::kQuantitiesPath)["inventoryIDs"], Json::array({21}));
    type(page, 18, QStringLiteral("05"));  // 5 was loaded
    type(page, 11, QStringLiteral("a-.")); // refused whole: the field keeps its text
    EXPECT_EQ(page->edits().find(11)->text, QStringLiteral("24"));
    page->pagination()->nextButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->loadingProducts() && page->rows().size() == 2; }));
    EXPECT_TRUE(page->editing());
    QLineEdit* field = page->quantityField(1); // Eid gift box, loaded at -2: emptied, it holds "0"
    ASSERT_TRUE(field);
    field->clear();
    EXPECT_EQ(field->text(), QStringLiteral("0"));

    QCoro::connect(page->pressEdit(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kUpdateQuantitiesPath) == 1; }));
    EXPECT_EQ(lastBody(Routes::kUpdateQuantitiesPath),
              Json::array(
                  {Json{{"inventoryID", 21}, {"productID", 18}, {"newQTY", 5}, {"expectedCurrentQTY", 5}},
                   Json{{"inventoryID", 21}, {"productID", 27}, {"newQTY", 0}, {"expectedCurrentQTY", -2}}}));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Quantities Updated successfully."); }));
    EXPECT_FALSE(page->editing());
    EXPECT_EQ(lastBody(Routes::kQuantitiesPath)["pageIndex"], 1); // the same page again
}

TEST_F(QuantitiesTest, AnUnreadableQuantitySendsNothing) {
    QuantitiesView* page = openPage();
    enterEditing(page, 0);
    type(page, 11, QStringLiteral("12345678901234567890"));
    QCoro::connect(page->pressEdit(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), QStringLiteral("Quantities must be of type number."));
    EXPECT_EQ(sent(Routes::kUpdateQuantitiesPath), 0);
    EXPECT_FALSE(page->editing());
    EXPECT_EQ(page->edits().find(11)->text, QStringLiteral("12345678901234567890"));
}

TEST_F(QuantitiesTest, SkippedRowsOpenTheConflictsDialogWhichNeverGoesBelowTheReservedQuantity) {
    QuantitiesView* page = openPage();
    enterEditing(page, 0);
    type(page, 11, QStringLiteral("30"));
    type(page, 12, QStringLiteral("20"));
    type(page, 15, QStringLiteral("31"));
    // The stock of two products changes between the load and the submit.
    auto& store = stock.stores[Routes::kOmaniMerchant];
    store.stockOf(11, 21)["qty"] = 22;
    store.stockOf(12, 21)["qty"] = 16;
    const auto loadsBefore = sent(Routes::kQuantitiesPath);
    QCoro::connect(page->pressEdit(), page, [] {});
    QuantityConflictsBody* body = nullptr;
    ASSERT_TRUE(waitFor([&] { return (body = app->findChild<QuantityConflictsBody*>()) != nullptr; }));
    EXPECT_EQ(toastText(), QStringLiteral("Updated. 2 product(s) changed meanwhile and were skipped."));
    EXPECT_EQ(sent(Routes::kQuantitiesPath), loadsBefore + 1);
    EXPECT_EQ(store.stockOf(15, 21)["qty"], 31);
    ASSERT_EQ(body->rows().size(), 2);
    EXPECT_TRUE(body->showsTable());
    EXPECT_EQ(body->field(0)->text(), QStringLiteral("22"));

    // Below the reserved 2 of Amber Musk: refused; exactly 2: sent with the stock now as the expected one.
    body->field(1)->setText(QStringLiteral("1"));
    emit body->field(1)->textEdited(QStringLiteral("1"));
    body->submitButton(1)->click();
    EXPECT_EQ(toastText(), QStringLiteral("Cannot set below the reserved quantity (2)."));
    EXPECT_EQ(sent(Routes::kUpdateQuantitiesPath), 1);
    body->field(1)->setText(QStringLiteral("2"));
    emit body->field(1)->textEdited(QStringLiteral("2"));
    body->submitButton(1)->click();
    ASSERT_TRUE(waitFor([&] { return body->rows().size() == 1; }));
    EXPECT_EQ(lastBody(Routes::kUpdateQuantitiesPath),
              Json::array(
                  {Json{{"inventoryID", 21}, {"productID", 12}, {"newQTY", 2}, {"expectedCurrentQTY", 16}}}));
    EXPECT_EQ(toastText(), QStringLiteral("Updated Amber Musk 50 ml to 2."));

    // The last row changes again, then goes: the dialog closes and the page loads the same page again.
    store.stockOf(11, 21)["qty"] = 21;
    body->submitButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return body->field(0) && body->field(0)->text() == QStringLiteral("21"); }));
    EXPECT_EQ(body->rows()[0].currentQTY, 21);
    EXPECT_EQ(toastText(), QStringLiteral("Oud Royale 100 ml changed again — showing the latest value."));
    const auto loadsAtDialog = sent(Routes::kQuantitiesPath);
    QPointer<QuantityConflictsBody> watched(body);
    body->submitButton(0)->click();
    ASSERT_TRUE(waitFor([&] { return !watched; }));
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kQuantitiesPath) == loadsAtDialog + 1; }));
    EXPECT_EQ(store.stockOf(11, 21)["qty"], 21);
}

TEST_F(QuantitiesTest, ClosingTheConflictsDialogWithoutApplyingReloadsNothing) {
    QuantitiesView* page = openPage();
    InventoryQuantityConflictEntity conflict;
    conflict.productID = 11;
    conflict.inventoryID = 21;
    conflict.currentQTY = 3;
    bool closed = false;
    bool applied = true;
    AlertDialog* dialog = inventory::showQuantityConflictsDialog(page, {conflict}, [&](bool any) {
        closed = true;
        applied = any;
    });
    ASSERT_TRUE(dialog);
    auto* body = dialog->findChild<QuantityConflictsBody*>();
    // A narrow body shows the rows as cards, with the same field and button.
    body->resize(400, body->height());
    EXPECT_FALSE(body->showsTable());
    EXPECT_TRUE(body->field(0) && body->submitButton(0));
    dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(applied);
}

TEST_F(QuantitiesTest, OnlyTheNewestLoadIsShownAndAClassificationChangeStartsAtItsFirstPage) {
    QuantitiesView* page = openPage();
    // The Muscat warehouse answers late, the shop floor at once: the shop floor, asked last, stays.
    stock.quantitiesDelayMs = [](const Json& body) {
        return body["inventoryIDs"] == Json::array({21}) ? 300 : 0;
    };
    page->chooseInventory(1);
    page->chooseInventory(2);
    finishRequests();
    ASSERT_FALSE(page->loadingProducts());
    EXPECT_EQ(page->selectedInventory()->id, 22);
    EXPECT_EQ(page->model()->index(0, QuantityTableModel::kTotalColumn).data().toString(),
              QStringLiteral("6"));

    // A classification chosen while a load runs: what shows is page 0 of the new classification.
    stock.quantitiesDelayMs = [](const Json& body) { return body["classificationID"] == nullptr ? 300 : 0; };
    page->chooseInventory(0);
    page->chooseClassification(23);
    finishRequests();
    ASSERT_FALSE(page->loadingProducts());
    const Json last = lastBody(Routes::kQuantitiesPath);
    EXPECT_EQ(last["classificationID"], 23);
    EXPECT_EQ(last["pageIndex"], 0);
    ASSERT_EQ(page->rows().size(), 4);
    EXPECT_EQ(page->rows()[0].id, 13);
}

TEST_F(QuantitiesTest, ItsTextsAndItsHowToFollowALanguageChange) {
    QuantitiesView* page = openPage();
    ASSERT_TRUE(page);
    expectNoStaleTexts(page);
    expectNoLatinText(page, stockDemoNames());
    S::load("ar");
    auto* howTo = page->findChild<HowToUseTooltip*>();
    ASSERT_TRUE(howTo);
    EXPECT_EQ(qobject_cast<QLabel*>(howTo->instructions())->text(),
              S::current().HOWTO_QUANTITIES_youCanIncreaseProductQuantitiesUsingTwoMethodsManuallyOr());
}

// A stock below zero keeps its minus in front on the Arabic page ("-300", not "300-").
TEST_F(QuantitiesTest, ANegativeStockReadsWithItsMinusInFront) {
    stock.stores[Routes::kOmaniMerchant].stockOf(11, 21)["qty"] = -300;
    QuantitiesView* page = openPage();
    ASSERT_TRUE(page);
    int row = 0;
    while (row < page->rows().size() && page->rows()[row].id != 11)
        ++row;
    ASSERT_LT(row, page->rows().size());
    const QString total = page->model()->index(row, QuantityTableModel::kTotalColumn).data().toString();
    ASSERT_TRUE(l10n::withoutIsolates(total).startsWith(u'-')) << total.toStdString();
    expectNoLatinText(page, stockDemoNames());
}

TEST_F(QuantitiesTest, AStoreWithoutBranchesMakesNoProductCall) {
    stock.stores[Routes::kOmaniMerchant].branches = Json::array();
    router().replaceAll(QStringLiteral("/quantities"));
    QuantitiesView* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = shownScreen<QuantitiesView>();
        return page && page->emptyText()->isVisible();
    }));
    EXPECT_EQ(page->emptyText()->text(),
              QStringLiteral("You don't have Branches yet. Please go to Company Branches tab."));
    finishRequests();
    EXPECT_EQ(sent(Routes::kQuantitiesPath), 0);
    EXPECT_EQ(sent(Routes::kBranchInventoriesPath), 0);
}

TEST_F(QuantitiesTest, OneInventoryEntersEditingWithoutThePickerAndNoSimpleStockNoEditing) {
    auto& store = stock.stores[Routes::kOmaniMerchant];
    store.inventories.erase(store.inventories.begin() + 1); // the first branch keeps its warehouse only
    QuantitiesView* page = openPage();
    ASSERT_EQ(page->inventories().size(), 1);
    EXPECT_EQ(lastBody(Routes::kQuantitiesPath)["inventoryIDs"], Json::array({21}));
    QCoro::connect(page->pressEdit(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return page->editing(); }));
    EXPECT_FALSE(app->findChild<AlertDialog*>(QStringLiteral("inventoryPicker")));
    EXPECT_TRUE(page->cancelButton()->isVisible());
    QCoro::connect(page->cancel(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return !page->editing() && !page->loadingProducts(); }));

    store.profile["useSimpleInventory"] = false;
    page = openPage();
    EXPECT_FALSE(page->editButton()->isVisible());
}

TEST_F(QuantitiesTest, NarrowCardsCarryThePictureTheRedZeroAndTheQuantityField) {
    app->resize(460, 800);
    QuantitiesView* page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->table()->showsCards(); }));
    // Oud Chips has no picture: the missing-picture mark; the others' pictures arrive.
    const auto picture = [&](int row) {
        return page->model()->index(row, QuantityTableModel::kImageColumn).data(Qt::DecorationRole);
    };
    EXPECT_EQ(picture(6).value<QImage>(), missingPictureImage());
    ASSERT_TRUE(waitFor([&] { return picture(0).metaType() == QMetaType::fromType<QImage>(); }));
    EXPECT_NE(picture(0).value<QImage>(), missingPictureImage());

    enterEditing(page, 0);
    ASSERT_TRUE(page->quantityField(0));
    EXPECT_EQ(page->quantityField(0)->parentWidget()->parentWidget(), page->table()->cards()->viewport());
    type(page, 18, QStringLiteral("7"));
    // Back to the wide table: the row's field there holds what was typed on the card.
    app->resize(1300, 800);
    ASSERT_TRUE(waitFor([&] { return !page->table()->showsCards(); }));
    int row = 0;
    while (page->rows()[row].id != 18)
        ++row;
    EXPECT_EQ(page->quantityField(row)->text(), QStringLiteral("7"));
    QCoro::connect(page->pressEdit(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kUpdateQuantitiesPath) == 1; }));
    EXPECT_EQ(lastBody(Routes::kUpdateQuantitiesPath),
              Json::array(
                  {Json{{"inventoryID", 21}, {"productID", 18}, {"newQTY", 7}, {"expectedCurrentQTY", 5}}}));
}

// A narrow card's headings each stand within their column, in either language: "Image" ran into
// "Product name" on the Arabic page.
TEST_F(QuantitiesTest, NarrowCardHeadingsStandWithinTheirColumns) {
    for (const char* language : {"ar", "en"}) {
        S::load(language);
        const Qt::LayoutDirection direction =
            qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight;
        QApplication::setLayoutDirection(direction);
        app->resize(460, 800);
        QuantitiesView* page = openPage();
        ASSERT_TRUE(page);
        ResponsiveTable* table = page->table();
        ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
        constexpr int kName = 2; // the product's name
        const QList<int> kept{QuantityTableModel::kImageColumn, kName, QuantityTableModel::kTotalColumn,
                              QuantityTableModel::kReservedColumn};
        const QList<QRect> cells = table->cardLineCells(
            0, table->cards()->visualRect(table->cards()->model()->index(0, 0)), direction);
        ASSERT_EQ(cells.size(), kept.size());
        const QFontMetrics metrics(look::cardHeaderFont());
        for (qsizetype k = 0; k < kept.size(); ++k) {
            int widest = 0;
            for (const QString& line :
                 page->model()->headerData(kept[k], Qt::Horizontal, Qt::DisplayRole).toString().split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            // The next heading stands clear of this one, further than a word's space.
            constexpr int kClear = 16;
            EXPECT_LE(widest + kClear, cells[k].width()) << language << " column " << kept[k];
        }
    }
}

// In a wide window a product's long names each stand whole on their line, in either language: the name
// had a column no wider than the others', where the English name wrapped and the Arabic one was cut.
TEST_F(QuantitiesTest, ALongNameStandsWholeInAWideWindow) {
    for (Json& product : stock.stores[Routes::kOmaniMerchant].products)
        if (product["id"] == 11) {
            product["productNameEn"] = "Eid Gift Box Deluxe Limited Edition";
            product["productNameAr"] = "صندوق هدايا العيد فاخر إصدار محدود";
        }
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1150, 900); // the page of a window 1400 wide, beside the side menu
        QuantitiesView* page = openPage();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->rows()[0].id, 11);
        QTableView* view = page->table()->table();
        ASSERT_TRUE(waitFor([&] { return view->isVisible() && !page->table()->showsCards(); }));
        constexpr int kName = 2;
        const QModelIndex name = page->model()->index(0, kName);
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QFontMetrics metrics(look::interfaceFont()); // the dashboard's cells
        for (const QString& line : name.data().toString().split(u'\n'))
            EXPECT_LE(metrics.horizontalAdvance(line) + 2 * margin, view->columnWidth(kName))
                << line.toStdString();
    }
}

TEST_F(QuantitiesTest, AViewOnlyMemberCannotEditAndTheBackendRefuses) {
    installTeamRights();
    signInAsMember({{"ecommerce.inventory", 1}}, QStringLiteral("ecommerce"));
    QuantitiesView* page = openPage();
    page->editButton()->refresh();
    EXPECT_FALSE(page->editButton()->isEnabled());

    backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
    signInAs(Routes::kOmaniMerchant, QStringLiteral("viewer@store.test"));
    InventoryUpdateEntity update;
    update.inventoryID = 21;
    update.productID = 11;
    update.newQTY = 1;
    update.expectedCurrentQTY = 24;
    const auto refused = QCoro::waitFor(api().inventory().updateQuantitiesUsingSimpleTransaction({update}));
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(stock.stores[Routes::kOmaniMerchant].stockOf(11, 21)["qty"], 24);
}

} // namespace
} // namespace velmora::test
