#include "catalog_editor_routes.h"
#include "core/clock.h"
#include "features/catalog/product_search.h"
#include "features/inventory/supply_order_editor.h"
#include "l10n/isolate.h"
#include "stock_fixture.h"
#include "support/label_ink.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace velmora::test {
namespace {

using inventory::AddEditSupplyOrder;
using inventory::SupplyOrderPageMode;
using Column = AddEditSupplyOrder::Column;
using Routes = testbackend::StockRoutes;

class SupplyOrderEditorTest : public StockTest {
protected:
    AddEditSupplyOrder* openEditor(const QString& route) {
        // Over the list, once its own loads are answered.
        router().replaceAll(QStringLiteral("/supply-orders"));
        EXPECT_TRUE(waitFor([&] { return sent(Routes::kSupplyOrdersTotalPath) > 0; }));
        finishRequests();
        router().push(route);
        // The editor's own start-up loads (suppliers, inventories, the order) are in before a test acts.
        finishRequests();
        return shownScreen<AddEditSupplyOrder>();
    }
    static SubmitButton* button(AddEditSupplyOrder* page, const char* name) {
        for (SubmitButton* b : page->buttons())
            if (b->objectName() == QLatin1String(name)) return b;
        return nullptr;
    }
    static QStringList buttonNames(AddEditSupplyOrder* page) {
        QStringList names;
        for (SubmitButton* b : page->buttons())
            names << b->objectName();
        return names;
    }
    static void type(QLineEdit* field, const QString& text) {
        ASSERT_TRUE(field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static ProductEntity product(qint64 id, const char* name) {
        ProductEntity p;
        p.id = id;
        p.productNameEn = QString::fromUtf8(name);
        return p;
    }
    [[nodiscard]] QStringList supplyCalls() const {
        QStringList paths;
        for (const auto& request : backend.requests())
            if (request.path.startsWith(QLatin1String("/api/Supplier/")) &&
                !request.path.endsWith(QLatin1String("GetSuppliers")))
                paths << request.path.mid(int(qstrlen("/api/Supplier/")));
        return paths;
    }
    // Types the text into the products search and picks its first suggestion with the keyboard.
    void searchAndPick(AddEditSupplyOrder* page, const QString& text) {
        catalog::CustomProductSearch* search = page->productSearch();
        search->window()->show();
        QApplication::setActiveWindow(search->window());
        ASSERT_TRUE(waitFor([&] { return search->isVisible(); }));
        search->input()->setFocus();
        ASSERT_TRUE(waitFor([&] { return search->input()->hasFocus(); }));
        QTest::keyClicks(search->input(), text);
        ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
        QTest::keyClick(search->input(), Qt::Key_Return);
    }
    // The "yes" of the question on screen (one that was just answered may not be gone yet).
    [[nodiscard]] QPushButton* question() const {
        for (QPushButton* b : app->findChildren<QPushButton*>(QStringLiteral("yesButton")))
            if (b->isVisible()) return b;
        return nullptr;
    }
    [[nodiscard]] bool questionOpen() const { return question() != nullptr; }
    testbackend::CatalogEditorRoutes editors{backend, catalog}; // the products search
    ScopedClockScale fast{0.1};
    void answerPost() {
        ASSERT_TRUE(waitFor([&] { return questionOpen(); }));
        question()->click();
    }
};

TEST_F(SupplyOrderEditorTest, ANewOrderAddsLinesWithTheirTotalsAndPostsAtOnce) {
    AddEditSupplyOrder* page = openEditor(QStringLiteral("/supply-orders/add"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->supplier() && page->inventory(); }));
    EXPECT_EQ(page->mode(), SupplyOrderPageMode::creating);
    EXPECT_EQ(page->supplier()->id, 7);
    EXPECT_EQ(page->inventory()->id, 21);
    EXPECT_EQ(page->deliveryFeeField()->text(), QStringLiteral("0"));
    EXPECT_FALSE(page->statusChip()->isVisible());
    EXPECT_FALSE(page->idField()->isVisible());
    EXPECT_EQ(buttonNames(page), (QStringList{"saveAsDraft", "post"}));

    button(page, "post")->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please add products"));

    // The search hands its product over and stands empty again for the next one.
    searchAndPick(page, QStringLiteral("musk"));
    ASSERT_EQ(page->lines().size(), 1);
    const ProductEntity picked = page->lines().first().product;
    ASSERT_TRUE(picked.id.has_value());
    EXPECT_FALSE(picked.productNameEn.value_or(QString()).isEmpty());
    EXPECT_TRUE(page->productSearch()->input()->text().isEmpty());
    searchAndPick(page, QStringLiteral("musk"));
    EXPECT_EQ(toastText(), QStringLiteral("This product is already in the order."));
    ASSERT_EQ(page->lines().size(), 1);
    // A line never edited already counts in the final total.
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 0.000"));

    type(page->lineField(0, Column::qty), QStringLiteral("2"));
    type(page->lineField(0, Column::cost), QStringLiteral("1.5"));
    type(page->lineField(0, Column::tax), QStringLiteral("5"));
    EXPECT_EQ(page->lineField(0, Column::costWithTax)->text(), QStringLiteral("1.575"));
    EXPECT_EQ(page->lineField(0, Column::totalCost)->text(), QStringLiteral("3.150"));
    EXPECT_EQ(page->lineField(0, Column::totalTax)->text(), QStringLiteral("0.150"));
    type(page->deliveryFeeField()->input(), QStringLiteral("2"));
    type(page->deliveryTaxField()->input(), QStringLiteral("10"));
    EXPECT_EQ(page->productsTaxField()->text(), QStringLiteral("0.150"));
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 5.350"));
    // A second line added recomputes the totals at once; deleting it puts them back.
    page->addProductToTable(product(12, "Amber Musk 50 ml"));
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 5.350"));
    type(page->lineField(1, Column::cost), QStringLiteral("1"));
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 6.350"));
    page->removeLine(1);
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 5.350"));
    type(page->lineField(0, Column::costWithTax), QStringLiteral("1"));
    EXPECT_EQ(page->lineField(0, Column::cost)->text(), QStringLiteral("0.952"));
    type(page->lineField(0, Column::cost), QStringLiteral("1.5"));

    backend.clearRequests();
    button(page, "post")->click();
    ASSERT_TRUE(waitFor([&] { return page->order() && page->order()->statusID; }));
    EXPECT_EQ(page->mode(), SupplyOrderPageMode::posted);
    EXPECT_FALSE(questionOpen());
    EXPECT_EQ(supplyCalls(), (QStringList{"CreateNewSupplyOrder", "GetSupplyOrders"}));
    const Json body = lastBody(Routes::kCreateSupplyOrderPath);
    EXPECT_EQ(body["PostImmediately"], true);
    EXPECT_EQ(body["SupplierID"], 7);
    EXPECT_EQ(body["InventoryID"], 21);
    EXPECT_EQ(body["DeliveryFee"], 2.0);
    EXPECT_EQ(body["OrderLevelTaxPercentage"], 10.0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(QString::fromStdString(body["SupplyDate"].get<std::string>()))
                    .hasMatch());
    EXPECT_EQ(body["Items"].dump(),
              QStringLiteral(R"([{"Id":0,"ProductID":%1,"Qty":2,"CostPrice":1.5,"CostTaxPercentage":5.0}])")
                  .arg(*picked.id)
                  .toStdString());
    // The stored order is shown: posted, read-only, its stock added.
    EXPECT_TRUE(page->saved());
    EXPECT_EQ(page->statusChip()->text(), QStringLiteral("Posted"));
    EXPECT_EQ(buttonNames(page), (QStringList{"editMode"}));
    EXPECT_EQ(page->lines().size(), 1);
    EXPECT_FALSE(page->dateButton()->isVisible());
    EXPECT_EQ(toastText(), QStringLiteral("Supply Order Added Successfully."));
    expectNoStaleTexts(page);
    expectNoLatinText(page, stockDemoNames());
}

TEST_F(SupplyOrderEditorTest, ADraftWithoutLinesSavesAndIsPostedAfterTheQuestionOnlyOnceSaved) {
    AddEditSupplyOrder* page = openEditor(QStringLiteral("/supply-orders/add"));
    ASSERT_TRUE(waitFor([&] { return page->supplier().has_value(); }));
    button(page, "saveAsDraft")->click();
    ASSERT_TRUE(waitFor([&] { return page->mode() == SupplyOrderPageMode::draft; }));
    EXPECT_EQ(lastBody(Routes::kCreateSupplyOrderPath)["PostImmediately"], false);
    EXPECT_EQ(page->statusChip()->text(), QStringLiteral("Draft"));
    // Stored, the order is no new one any more.
    EXPECT_EQ(page->frame()->titleLabel()->text(), QStringLiteral("Supply Order Details"));
    EXPECT_EQ(toastText(), QStringLiteral("Draft Saved Successfully."));
    const qint64 id = *page->order()->id;

    page->addProductToTable(product(13, "Rose Attar 12 ml"));
    // The save before the post goes through, the post is refused: the page counts as saved and stays a draft.
    backend.once(QStringLiteral("POST"), QLatin1String(Routes::kPostSupplyOrderPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Inventory is locked")));
    backend.clearRequests();
    button(page, "post")->click();
    ASSERT_TRUE(waitFor([&] { return questionOpen(); }));
    EXPECT_TRUE(supplyCalls().isEmpty());
    answerPost();
    ASSERT_TRUE(waitFor([&] { return supplyCalls().size() == 2; }));
    EXPECT_EQ(supplyCalls(), (QStringList{"UpdateSupplyOrder", "PostSupplyOrder"}));
    EXPECT_EQ(lastBody(Routes::kPostSupplyOrderPath), (Json{{"ID", id}}));
    EXPECT_TRUE(page->saved());
    EXPECT_EQ(page->mode(), SupplyOrderPageMode::draft);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    button(page, "post")->click();
    answerPost();
    ASSERT_TRUE(
        waitFor([&] { return page->mode() == SupplyOrderPageMode::posted && page->order()->statusID; }));
    EXPECT_EQ(toastText(), QStringLiteral("Supply Order Posted Successfully."));
    EXPECT_EQ(page->lines().size(), 1);
}

TEST_F(SupplyOrderEditorTest, APostedOrderChangesOnlyByAnAdjustmentThatSaysWhyAndWhatChanged) {
    AddEditSupplyOrder* page = openEditor(QStringLiteral("/supply-orders/41"));
    ASSERT_TRUE(page);
    // Until the order arrives it counts as posted: nothing can be changed.
    EXPECT_EQ(page->mode(), SupplyOrderPageMode::posted);
    EXPECT_FALSE(page->canEditFields());
    EXPECT_EQ(page->statusChip()->text(), QStringLiteral("Posted"));
    ASSERT_TRUE(waitFor([&] {
        return page->order().has_value() && page->supplierBox()->closed() != WizardDropdown::Closed::loading;
    }));
    EXPECT_EQ(page->lines().size(), 3);
    EXPECT_EQ(page->postedByLine()->text(), QStringLiteral("Posted By: Maryam Al Balushi"));
    EXPECT_TRUE(page->invoiceField()->input()->isReadOnly());
    EXPECT_FALSE(page->inventoryBox()->pickEnabled());
    EXPECT_FALSE(page->supplierBox()->pickEnabled());
    EXPECT_EQ(page->history()->findChildren<QWidget*>(QStringLiteral("adjustmentCard")).size(), 1);

    button(page, "editMode")->click();
    EXPECT_TRUE(page->supplierBox()->pickEnabled());
    EXPECT_FALSE(page->inventoryBox()->pickEnabled());
    EXPECT_TRUE(page->invoiceField()->input()->isReadOnly());
    EXPECT_EQ(buttonNames(page), (QStringList{"cancelEdit", "submit"}));
    button(page, "submit")->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please explain why you are making this change."));
    page->commentBox()->setPlainText(QStringLiteral("   "));
    button(page, "submit")->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please explain why you are making this change."));
    page->commentBox()->setPlainText(QStringLiteral("  Two bottles broke  "));
    // The same supplier chosen again and a figure typed back are no change.
    page->supplierBox()->choose(0);
    type(page->lineField(0, Column::cost), QStringLiteral("8.500"));
    button(page, "submit")->click();
    EXPECT_EQ(toastText(), QStringLiteral("There are no changes to save."));
    EXPECT_EQ(sent(Routes::kAdjustSupplyOrderPath), 0);

    // Cancel drops every unsaved change.
    page->removeLine(0);
    button(page, "cancelEdit")->click();
    EXPECT_FALSE(page->editMode());
    EXPECT_EQ(page->lines().size(), 3);
    EXPECT_TRUE(page->commentBox()->toPlainText().isEmpty());

    button(page, "editMode")->click();
    page->removeLine(0);
    page->commentBox()->setPlainText(QStringLiteral("  Two bottles broke  "));
    button(page, "submit")->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kAdjustSupplyOrderPath) == 1 && !page->editMode(); }));
    EXPECT_EQ(
        lastBody(Routes::kAdjustSupplyOrderPath).dump(),
        R"({"SupplyOrderID":41,"Comment":"Two bottles broke","AdjustedSupplierID":null,)"
        R"("AdjustedSupplyOrderDate":null,"ItemAdjustments":[{"SupplyOrderItemID":411,"AdjustedQty":0}]})");
    EXPECT_EQ(page->lines().size(), 2);
    EXPECT_EQ(page->history()->findChildren<QWidget*>(QStringLiteral("adjustmentCard")).size(), 2);
    EXPECT_EQ(toastText(), QStringLiteral("Supply Order Updated Successfully."));

    // The date alone: no item and no supplier.
    button(page, "editMode")->click();
    page->setSupplyDate(QDateTime(QDate(2026, 11, 1), QTime(9, 30), Qt::LocalTime));
    page->commentBox()->setPlainText(QStringLiteral("Delivered a day earlier"));
    button(page, "submit")->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kAdjustSupplyOrderPath) == 2 && !page->editMode(); }));
    const Json body = lastBody(Routes::kAdjustSupplyOrderPath);
    EXPECT_EQ(body["AdjustedSupplierID"], nullptr);
    EXPECT_EQ(body["AdjustedSupplyOrderDate"], "2026-11-01T09:30:00.000");
    EXPECT_EQ(body["ItemAdjustments"], Json::array());
    expectNoStaleTexts(page);
    expectNoLatinText(page, stockDemoNames());
}

// An opened adjustment is as tall as its lines, its comment wrapped where the card ends; its author and date
// line stands under its title, from the page's start (at the right in Arabic).
TEST_F(SupplyOrderEditorTest, AnOpenedAdjustmentShowsEveryLineWholeUnderItsTitle) {
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 1400}, {"en", 1400}, {"ar", 460}, {"en", 460}};
    for (const auto& c : cases) {
        const bool arabic = qstrcmp(c.language, "ar") == 0;
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        S::load(c.language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(c.width, 800);
        AddEditSupplyOrder* page = openEditor(QStringLiteral("/supply-orders/41"));
        ASSERT_TRUE(page) << when;
        ASSERT_TRUE(waitFor([&] { return page->order().has_value(); })) << when;
        auto* card = page->history()->findChild<QWidget*>(QStringLiteral("adjustmentCard"));
        ASSERT_TRUE(card) << when;
        auto* tile = card->findChild<CustomExpansionTile*>();
        QTest::mouseClick(tile->header(), Qt::LeftButton);
        // Every line of the opened block is as tall as its text needs and inside the card.
        const auto whole = [&] {
            for (QWidget* line : tile->body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const int needs = line->hasHeightForWidth() ? line->heightForWidth(line->width())
                                                            : line->minimumSizeHint().height();
                if (line->height() < needs ||
                    line->mapTo(card, QPoint(0, line->height())).y() > card->height())
                    return false;
            }
            return tile->openFactor() == 1;
        };
        ASSERT_TRUE(waitFor(whole)) << when;
        auto* comment = tile->body()->findChild<QLabel*>(QStringLiteral("adjustmentComment"));
        ASSERT_TRUE(comment && comment->isVisible()) << when;
        EXPECT_EQ(comment->width(), tile->body()->layout()->contentsRect().width())
            << when; // the card's width
        auto* title = card->findChild<QLabel*>(QStringLiteral("adjustmentTitle"));
        auto* subtitle = card->findChild<QLabel*>(QStringLiteral("adjustmentSubtitle"));
        ASSERT_TRUE(title && subtitle) << when;
        EXPECT_TRUE(l10n::withoutIsolates(subtitle->text()).startsWith(QStringLiteral("Maryam Al Balushi")))
            << when;
        const int titleStart = arabic ? inkRightEdge(title, card) : inkLeftEdge(title, card);
        const int subtitleStart = arabic ? inkRightEdge(subtitle, card) : inkLeftEdge(subtitle, card);
        EXPECT_LE(std::abs(titleStart - subtitleStart), 4)
            << when << ": " << titleStart << " " << subtitleStart;
    }
}

TEST_F(SupplyOrderEditorTest, NarrowLineCardsAreEditedLikeTheTableAndKeepWhatWasTypedAcrossWidths) {
    app->resize(600, 800);
    AddEditSupplyOrder* page = openEditor(QStringLiteral("/supply-orders/add"));
    ASSERT_TRUE(waitFor([&] { return page->supplier().has_value(); }));
    page->addProductToTable(product(12, "Amber Musk 50 ml"));
    page->addProductToTable(product(13, "Rose Attar 12 ml"));
    const auto cards = [&] { return page->lineCards(); };
    ASSERT_EQ(cards().size(), 2);
    EXPECT_FALSE(page->table()->isVisible());
    // The card's fields are the line's inputs: typing there works the line and the order out.
    QLineEdit* qty = page->lineField(1, Column::qty);
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->parentWidget(), cards()[1]);
    EXPECT_FALSE(qty->isReadOnly());
    EXPECT_TRUE(page->lineField(1, Column::totalCost)->isReadOnly());
    type(qty, QStringLiteral("2"));
    type(page->lineField(1, Column::cost), QStringLiteral("1.5"));
    type(page->lineField(1, Column::tax), QStringLiteral("5"));
    EXPECT_EQ(page->lineField(1, Column::costWithTax)->text(), QStringLiteral("1.575"));
    EXPECT_EQ(page->lineField(1, Column::totalCost)->text(), QStringLiteral("3.150"));
    EXPECT_EQ(page->finalPriceField()->text(), QStringLiteral("OMR 3.150"));
    // The card's own delete button removes its line.
    QList<ActionButton*> deletes = cards()[0]->findChildren<ActionButton*>();
    ASSERT_EQ(deletes.size(), 1);
    deletes.first()->click();
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(page->lines().first().product.id, 13);

    // Wide again: the table's row holds what was typed on the card.
    app->resize(1300, 800);
    ASSERT_TRUE(waitFor([&] { return cards().isEmpty(); }));
    EXPECT_EQ(page->lineField(0, Column::costWithTax)->text(), QStringLiteral("1.575"));
    EXPECT_EQ(page->lineField(0, Column::qty)->text(), QStringLiteral("2"));
}

TEST_F(SupplyOrderEditorTest, AnIdThatMatchesNoOrderReturnsToTheList) {
    router().replaceAll(QStringLiteral("/supply-orders/999"));
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/supply-orders"); }));
    EXPECT_EQ(toastText(), QStringLiteral("The item you opened no longer exists"));
    const Json asked = backend.requestsTo(QLatin1String(Routes::kSupplyOrdersPath)).first().json();
    EXPECT_EQ(asked["SupplyOrderID"], 999);
    EXPECT_EQ(asked["PageSize"], 1);
}

} // namespace
} // namespace velmora::test
