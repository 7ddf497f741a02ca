// The weights and dimensions grid: how numbers read in its cells, the workbook names, the body a Submit
// sends and the texts kept afterwards, the page's cells, filters and Submit, and the workbook export and
// import with its question before stored values are erased.
#include "features/products/product_dimensions_rules.h"
#include "features/products/product_dimensions_view.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "platform/file_dialogs.h"
#include "product_sheet_routes.h"
#include "products_fixture.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace velmora::test {
namespace {

using products::DimensionEdits;
using products::DimensionField;

ProductEntity dimsProduct(qint64 id, std::optional<double> weight,
                          std::optional<double> length = std::nullopt) {
    ProductEntity entity;
    entity.id = id;
    entity.weight = weight;
    entity.length = length;
    entity.width = 10;
    entity.isDangerousGoods = true;
    return entity;
}

TEST(ProductDimensionsRulesTest, NumbersAndWorkbookNamesReadAsTheMerchantExpects) {
    const std::pair<std::optional<double>, const char*> numbers[] = {
        {2.0, "2"}, {0.25, "0.25"}, {1.25, "1.25"}, {std::nullopt, ""}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(products::formatDimension(value), text);
    EXPECT_EQ(products::spreadsheetName("ProductDimensions_", QDateTime(QDate(2026, 1, 1), QTime(0, 7))),
              "ProductDimensions_1_1_2026_007.xlsx");
    EXPECT_EQ(products::spreadsheetName("ProductDimensions_", QDateTime(QDate(2025, 12, 31), QTime(23, 59))),
              "ProductDimensions_31_12_2025_2359.xlsx");
    EXPECT_EQ(products::spreadsheetName("Products_", QDateTime(QDate(2025, 3, 5), QTime(14, 7))),
              "Products_5_3_2025_1407.xlsx");
}

TEST(ProductDimensionsRulesTest, TheBodySendsChangedRowsInFirstChangeOrderWithTheStoresRules) {
    DimensionEdits edits;
    edits.cellsFor(dimsProduct(1, 2.0, 30));
    edits.cellsFor(dimsProduct(2, 0.5, 20));
    edits.setText(2, DimensionField::weight, "");
    edits.setText(1, DimensionField::length, "");
    edits.setText(2, DimensionField::height, "7.5");
    const Json on = edits.saveBody({.dimensionsEnabled = true, .dangerousGoodsEnabled = true});
    EXPECT_EQ(on, Json::parse(R"([
        {"id": 2, "weight": 0, "length": 20, "width": 10, "height": 7.5, "isDangerousGoods": true},
        {"id": 1, "weight": 2, "length": null, "width": 10, "height": null, "isDangerousGoods": true}])"));
    // Where the store does not use sizes or marks, the stored ones go back unchanged.
    edits.setDangerousGoods(1, false);
    const Json off = edits.saveBody({.dimensionsEnabled = false, .dangerousGoodsEnabled = false});
    EXPECT_EQ(off[1], Json::parse(R"({"id": 1, "weight": 2, "length": 30, "width": 10, "height": null,
                                      "isDangerousGoods": true})"));

    // Saved: the reloaded product shows the stored values, the one not reloaded keeps what was sent.
    edits.saved({2, 1}, {dimsProduct(2, 0.75, 21)}, {.dimensionsEnabled = true});
    EXPECT_TRUE(edits.changedIds().isEmpty());
    EXPECT_EQ(edits.find(2)->weight, "0.75");
    EXPECT_EQ(edits.find(2)->length, "21");
    EXPECT_EQ(edits.find(1)->length, "");
    // A record seen again does not overwrite what the cells hold.
    edits.setText(1, DimensionField::weight, "3");
    EXPECT_EQ(edits.cellsFor(dimsProduct(1, 9.0)).weight, "3");
}

TEST(ProductDimensionsRulesTest, TheEraseQuestionListsEightProductsAndCountsTheRest) {
    Json clears = Json::array();
    clears.push_back(Json{{"productID", 7}, {"fields", Json::array({"Length", "Width"})}});
    for (int i = 0; i < 11; ++i)
        clears.push_back(Json{{"productID", 100 + i}, {"productName", "Shirt " + std::to_string(i)}});
    const QStringList lines = products::clearConfirmationLines(clears);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "• #7 — Length, Width");
    EXPECT_EQ(lines[1], "• Shirt 0 — ");
    EXPECT_EQ(lines[8], "• … +4");
}

class ProductDimensionsTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        platform::FileDialogs::setCurrent(&dialogs);
        session::signedIn().storeDimensionsEnabled = true;
        session::signedIn().storeDangerousGoodsEnabled = true;
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        ProductsTest::TearDown();
    }
    products::ProductDimensionsView* openGrid() {
        if (!openList()) return nullptr;
        auto* view = new products::ProductDimensionsView;
        router().pushBuilt(view);
        if (!waitFor([&] {
                return view->classificationsLoaded() && !view->loadingProducts() && !view->rows().isEmpty();
            }))
            return nullptr;
        return view;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> sent(const char* path) const {
        return backend.requestsTo(QLatin1String(path));
    }
    void answerQuestion(bool yes) {
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) != nullptr; }));
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(yes ? QStringLiteral("yesButton") : QStringLiteral("noButton")),
            Qt::LeftButton);
    }

    testbackend::ProductSheetRoutes sheets{backend, catalog};
    platform::FakeFileDialogs dialogs;
    QTemporaryDir folder;
};

TEST_F(ProductDimensionsTest, TypedCellsAreSentTogetherByOneSubmitAndTheReloadShowsWhatWasStored) {
    products::ProductDimensionsView* view = openGrid();
    ASSERT_TRUE(view);
    EXPECT_EQ(catalog.products.size() > 0, true);
    view->submitButton()->click();
    EXPECT_EQ(toastText(), "No changes to save.");
    EXPECT_TRUE(sent(testbackend::ProductSheetRoutes::kSaveDimensionsPath).isEmpty());

    QLineEdit* weight = view->cellField(1, DimensionField::weight);
    ASSERT_TRUE(weight);
    weight->selectAll();
    QTest::keyClicks(weight, "1.2345x-.");
    EXPECT_EQ(weight->text(), "1.234");
    QLineEdit* length = view->cellField(0, DimensionField::length);
    QTest::keyClicks(length, "12");
    length->selectAll();
    QTest::keyClick(length, Qt::Key_Backspace); // emptied: sent as null
    QLineEdit* firstWeight = view->cellField(0, DimensionField::weight);
    firstWeight->selectAll();
    QTest::keyClick(firstWeight, Qt::Key_Backspace); // emptied: sent as 0
    const qint64 second = *view->rows()[1].id;
    const qint64 first = *view->rows()[0].id;

    // Another classification and back: the typed texts stay.
    view->chips()[1]->click();
    ASSERT_TRUE(waitFor([&] { return !view->loadingProducts(); }));
    view->chips()[0]->click();
    ASSERT_TRUE(waitFor([&] { return !view->loadingProducts() && !view->rows().isEmpty(); }));
    EXPECT_EQ(view->cellField(1, DimensionField::weight)->text(), "1.234");

    view->submitButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return !sent(testbackend::ProductSheetRoutes::kSaveDimensionsPath).isEmpty(); }));
    const Json body = sent(testbackend::ProductSheetRoutes::kSaveDimensionsPath).back().json();
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0]["id"], second); // in the order of the first change
    EXPECT_EQ(body[0]["weight"], 1.234);
    EXPECT_EQ(body[1]["id"], first);
    EXPECT_EQ(body[1]["weight"], 0);
    EXPECT_TRUE(body[1]["length"].is_null());
    const std::vector<std::string> keys{"id", "weight", "length", "width", "height", "isDangerousGoods"};
    std::vector<std::string> order;
    for (auto it = body[0].begin(); it != body[0].end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, keys);
    ASSERT_TRUE(waitFor([&] { return toastText() == "Product dimensions saved successfully."; }));
    ASSERT_TRUE(waitFor([&] { return !view->loadingProducts(); }));
    EXPECT_TRUE(view->edits().changedIds().isEmpty());
    EXPECT_EQ(view->cellField(1, DimensionField::weight)->text(), "1.234");
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(ProductDimensionsTest, TabTakesTheTypingFromCellToCellAndTheCellShowsTheKeyboard) {
    products::ProductDimensionsView* view = openGrid();
    ASSERT_TRUE(view);
    ASSERT_GE(view->rows().size(), 2);
    const auto typed = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    QLineEdit* weight = view->cellField(0, DimensionField::weight);
    QWidget* box = weight->parentWidget();
    const QPoint edge(0, box->height() / 2);
    const QRgb idle = box->grab().toImage().pixel(edge);
    QTest::mouseClick(weight, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), weight);
    EXPECT_NE(box->grab().toImage().pixel(edge), idle); // the outline says where the typing goes

    // A row typed from the keyboard: each number in its own cell, then the mark, then the next row.
    weight->selectAll();
    typed("0.3");
    for (const auto& [field, text] : {std::pair{DimensionField::length, "20"},
                                      {DimensionField::width, "10"},
                                      {DimensionField::height, "8"}}) {
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), view->cellField(0, field));
        typed(text); // a cell reached by Tab is selected whole: the typing replaces what it held
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->dangerousBox(0));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->cellField(1, DimensionField::weight));
    EXPECT_EQ(box->grab().toImage().pixel(edge), idle);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), view->cellField(0, DimensionField::height));
    typed("9");
    EXPECT_EQ(weight->text(), "0.3");
    EXPECT_EQ(view->cellField(0, DimensionField::length)->text(), "20");
    EXPECT_EQ(view->cellField(0, DimensionField::width)->text(), "10");
    EXPECT_EQ(view->cellField(0, DimensionField::height)->text(), "9");
    view->submitButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return !sent(testbackend::ProductSheetRoutes::kSaveDimensionsPath).isEmpty(); }));
    const Json row = sent(testbackend::ProductSheetRoutes::kSaveDimensionsPath).back().json()[0];
    EXPECT_EQ(row["id"], *view->rows()[0].id);
    EXPECT_EQ(row["weight"], 0.3);
    EXPECT_EQ(row["length"], 20);
    EXPECT_EQ(row["width"], 10);
    EXPECT_EQ(row["height"], 9);
    ASSERT_TRUE(waitFor([&] { return !view->loadingProducts(); }));

    // The cards of a narrow window show only the weight: Tab goes from one card's to the next.
    app->resize(460, 800);
    ASSERT_TRUE(waitFor([&] { return view->page()->table()->showsCards(); }));
    QLineEdit* onCard = view->cellField(0, DimensionField::weight);
    ASSERT_TRUE(onCard);
    QTest::mouseClick(onCard, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), onCard);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->cellField(1, DimensionField::weight));
}

TEST_F(ProductDimensionsTest, WithoutClassificationsThePageAsksForOneAndWaitsForNoList) {
    ASSERT_TRUE(openList());
    finishRequests();
    backend.once("GET", "/api/Classification/GetClassifications",
                 testbackend::Answer::envelope(Json::array()));
    const QString products = QStringLiteral("/api/Product/GetProducts");
    const auto loadsBefore = backend.requestsTo(products).size();
    auto* view = new products::ProductDimensionsView;
    router().pushBuilt(view);
    ASSERT_TRUE(waitFor([&] { return view->classificationsLoaded(); }));
    finishRequests();
    const QString ask = S::current().PRODUCTSVIEW_youDontHaveClassificationsYetPleaseGoToClassificationsTab();
    QLabel* text = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text() == ask) text = label;
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isVisibleTo(view));
    QWidget* spinner = view->page()->frame()->loadingIndicator();
    EXPECT_TRUE(!spinner || !spinner->isVisibleTo(view));
    EXPECT_FALSE(view->page()->statePanel()->isVisibleTo(view));
    EXPECT_EQ(backend.requestsTo(products).size(), loadsBefore);
}

TEST_F(ProductDimensionsTest, TheWorkbookGoesOutUnderItsDateAndAnImportAsksBeforeErasing) {
    products::ProductDimensionsView* view = openGrid();
    ASSERT_TRUE(view);
    backend.once("GET", testbackend::ProductSheetRoutes::kExportDimensionsPath,
                 testbackend::Answer::withStatus(204));
    view->exportButton()->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "Export failed: 204"; }));
    EXPECT_TRUE(dialogs.suggestedNames.isEmpty());

    dialogs.saveAs = folder.filePath("dims.xlsx");
    view->exportButton()->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "Products exported successfully."; }));
    ASSERT_EQ(dialogs.suggestedNames.size(), 1);
    EXPECT_TRUE(dialogs.suggestedNames[0].startsWith("ProductDimensions_"));
    const auto exported = backend.lastRequestTo(testbackend::ProductSheetRoutes::kExportDimensionsPath);
    EXPECT_EQ(exported->header("accept"), products::kWorkbookType);
    EXPECT_TRUE(exported->header("authorization").startsWith("Bearer "));
    EXPECT_EQ(exported->header("accept-language"), "en");

    QFile picked(folder.filePath("sheet.xlsx"));
    picked.open(QIODevice::WriteOnly);
    picked.write("workbook");
    picked.close();
    dialogs.toOpen = {picked.fileName()};
    Json clears = Json::array();
    for (int i = 0; i < 12; ++i)
        clears.push_back(Json{{"productID", i + 1}, {"productName", "P" + std::to_string(i)}});
    const QString importPath = QLatin1String(testbackend::ProductSheetRoutes::kImportDimensionsPath);
    backend.once("POST", importPath,
                 testbackend::Answer::envelope(Json{{"needsClearConfirmation", true}, {"clears", clears}}));
    view->importButton()->click();
    AlertDialog* question = nullptr;
    ASSERT_TRUE(waitFor([&] { return (question = app->findChild<AlertDialog*>()) != nullptr; }));
    QStringList texts;
    for (const QLabel* label : question->findChildren<QLabel*>())
        texts << label->text();
    for (const FitTextLabel* label : question->findChildren<FitTextLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Values Will Be Erased")) << texts.join('|').toStdString();
    const QString message = texts.filter("product(s)").value(0);
    EXPECT_TRUE(message.startsWith("12 product(s)"));
    EXPECT_TRUE(message.contains("• P7 — \n• … +4"));
    EXPECT_EQ(sent(testbackend::ProductSheetRoutes::kImportDimensionsPath).back().query,
              "confirmClears=false");
    backend.once(
        "POST", importPath,
        testbackend::Answer::envelope(nullptr, true, QStringLiteral("12 products updated from the file.")));
    answerQuestion(true);
    ASSERT_TRUE(
        waitFor([&] { return sent(testbackend::ProductSheetRoutes::kImportDimensionsPath).size() == 2; }));
    const auto again = sent(testbackend::ProductSheetRoutes::kImportDimensionsPath).back();
    EXPECT_EQ(again.query, "confirmClears=true");
    EXPECT_TRUE(again.body.contains("workbook"));
    EXPECT_TRUE(again.body.contains("filename=\"sheet.xlsx\""));
    ASSERT_TRUE(waitFor([&] { return toastText() == "12 products updated from the file."; }));

    // "No" sends nothing more.
    backend.once("POST", importPath,
                 testbackend::Answer::envelope(Json{{"needsClearConfirmation", true}, {"clears", clears}}));
    view->importButton()->click();
    answerQuestion(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent(testbackend::ProductSheetRoutes::kImportDimensionsPath).size(), 3);
}

TEST_F(ProductDimensionsTest, AViewOnlyMemberCannotImport) {
    signInAsMember({{"ecommerce.products", 1}}, QStringLiteral("ecommerce"));
    products::ProductDimensionsView* view = openGrid();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->importButton()->isEnabled());
    EXPECT_FALSE(view->submitButton()->isEnabled());
    EXPECT_TRUE(view->exportButton()->isEnabled());
}

} // namespace
} // namespace velmora::test
