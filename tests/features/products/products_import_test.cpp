// The catalogue's workbook: the preview's reading and toasts, the review's groups, ticks and checks, and
// from the products list the export, the preview and the apply steps in their order.
#include "features/products/products_import.h"
#include "features/products/products_import_rules.h"
#include "l10n/isolate.h"
#include "platform/file_dialogs.h"
#include "product_sheet_routes.h"
#include "products_fixture.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/toasts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace velmora::test {
namespace {

using products::ImportReview;
using products::readImportPreview;

TEST(ProductsImportRulesTest, FailedRowsAndEmptyPreviewsReadAsTheirToasts) {
    QStringList rowLines =
        products::failedRowLines(Json::parse(R"([{"rowNumber": 14, "reason": "  bad price "},
        {"rowNumber": 15, "reason": "  "}, "not a row", {"rowNumber": "16"}])"));
    for (QString& line : rowLines)
        line = l10n::withoutIsolates(line);
    EXPECT_EQ(rowLines, QStringList({"#14: bad price", "#15", "#16"}));
    EXPECT_TRUE(products::failedRowLines(Json::parse(R"({"rowNumber": 1})")).isEmpty());

    const auto preview = readImportPreview(
        Json::parse(R"({"failed": 2.5, "skippedLanguageColumns": ["Name AR", "Description AR"],
        "classifications": [{"name": "A"}]})"));
    EXPECT_EQ(preview.failed, 0);
    EXPECT_TRUE(preview.nothingToApply());
    const products::PreviewToast info = products::nothingToApplyToast(preview);
    EXPECT_FALSE(info.error);
    EXPECT_EQ(info.text,
              "The file has no changes to apply.\nIgnored because your store doesn't use this language: "
              "Name AR، Description AR");

    Json rows = Json::array();
    for (int i = 1; i <= 7; ++i)
        rows.push_back(Json{{"rowNumber", i}, {"reason", "r"}});
    const auto failed = readImportPreview(Json{{"failed", 7}, {"failedRows", rows}});
    const products::PreviewToast error = products::nothingToApplyToast(failed);
    EXPECT_TRUE(error.error);
    const QStringList lines = error.text.split(u'\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "7 row(s) couldn't be read and will be skipped.");
    EXPECT_EQ(l10n::withoutIsolates(lines[5]), "#5: r");
    EXPECT_EQ(lines[6], "…");
    rows.erase(rows.begin() + 5, rows.end());
    EXPECT_EQ(products::nothingToApplyToast(readImportPreview(Json{{"failed", 5}, {"failedRows", rows}}))
                  .text.split(u'\n')
                  .size(),
              6);

    EXPECT_FALSE(readImportPreview(Json{{"optionRows", 3}}).nothingToApply());
    EXPECT_EQ(products::bulkSummary(2, 5, 0), "2 classification(s) created، 5 product(s) created.");
    EXPECT_EQ(products::bulkSummary(0, 0, 0), "No changes were applied.");
    EXPECT_TRUE(products::applyUpdatesPath({}).endsWith("excludedProductIDs="));
    EXPECT_TRUE(products::applyUpdatesPath({12, 40}).endsWith("excludedProductIDs=12,40"));
}

TEST(ProductsImportRulesTest, TheReviewGroupsNewProductsAndChecksTheNewClassificationsInputs) {
    const Json value = Json::parse(R"({
        "newProducts": [{"classificationName": "A", "productNameEn": "a1"}, {"classificationName": "B", "productNameEn": "b1"},
                        {"classificationName": "A", "productNameEn": "a2"}, {"classificationName": "C", "productNameEn": "c1"}],
        "classifications": [{"name": "A", "isNew": true, "needsOtherName": false}, {"name": "B", "isNew": true},
                            {"name": "A", "isNew": true}],
        "updates": [{"productID": 12, "name": "Shirt"}, {"productID": 120, "name": "Cap"}, {"productID": 7, "name": "Box 12"}],
        "deletions": [{"productId": 5, "canDelete": false, "reservedQty": 2}, {"productId": 6}]})");
    ImportReview review = ImportReview::of(readImportPreview(value), true);
    ASSERT_EQ(review.groups.size(), 3);
    EXPECT_EQ(review.groups[0].name, "A");
    EXPECT_EQ(review.groups[0].products.size(), 2);
    EXPECT_TRUE(review.groups[0].needsName()); // the last entry named A says nothing: a name is needed
    EXPECT_FALSE(review.groups[0].asksEnglishName(true));
    EXPECT_FALSE(review.groups[2].isNew()); // C has no entry: an existing classification
    EXPECT_EQ(review.deletionTicks, QList<bool>({false, true}));
    EXPECT_EQ(review.shownUpdates("12"), QList<int>({0, 2}));

    // Only the first group that fails is reported.
    products::ImportChoices choices = products::collectImportChoices(review);
    EXPECT_EQ(choices.error, "[A] Please Fill Arabic Classification Name");
    review.groups[0].otherName = " أ ";
    review.groups[1].otherName = "ب";
    review.groups[1].tax = " abc ";
    EXPECT_EQ(products::collectImportChoices(review).error, "[B] Please Fill Tax Percentage");
    review.groups[1].tax = " 5.5 ";
    review.updateTicks[1] = false;
    review.groups[0].productTicks[1] = false;
    choices = products::collectImportChoices(review);
    ASSERT_TRUE(choices.error.isEmpty());
    EXPECT_EQ(choices.classifications[0]["classificationNameOther"], "أ");
    EXPECT_EQ(choices.classifications[0]["classificationNameAr"], ""); // Arabic-first store
    EXPECT_EQ(choices.classifications[1]["taxPercentage"], 5.5);
    EXPECT_EQ(choices.products.size(), 3u); // a1, b1, c1
    EXPECT_EQ(choices.deletions, Json::array({6}));
    EXPECT_EQ(choices.excludedUpdates, QList<qint64>({120}));

    // A group unticked takes its products with it, and ticked again brings them all back.
    review.tickGroup(0, false);
    EXPECT_EQ(review.groups[0].productTicks, QList<bool>({false, false}));
    review.tickGroup(0, true);
    EXPECT_EQ(review.groups[0].productTicks, QList<bool>({true, true}));
    review.selectAllUpdates(); // not all ticked: all get ticked
    EXPECT_FALSE(review.updateTicks.contains(false));
    review.selectAllUpdates();
    EXPECT_FALSE(review.updateTicks.contains(true));
    review.preview.optionRows = 3;
    choices = products::collectImportChoices(review);
    EXPECT_TRUE(choices.runUpdates);
    EXPECT_EQ(choices.excludedUpdates, QList<qint64>({12, 120, 7}));
}

class ProductsImportTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        platform::FileDialogs::setCurrent(&dialogs);
        QFile file(folder.filePath("catalogue.xlsx"));
        file.open(QIODevice::WriteOnly);
        file.write("workbook bytes");
        dialogs.toOpen = {file.fileName()};
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        ProductsTest::TearDown();
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> sent(const char* path) const {
        return backend.requestsTo(QLatin1String(path));
    }

    testbackend::ProductSheetRoutes sheets{backend, catalog};
    platform::FakeFileDialogs dialogs;
    QTemporaryDir folder;
};

TEST_F(ProductsImportTest, TheExportNamesTheStatusOfAnAnswerWithoutAWorkbook) {
    products::ProductsView* list = openList();
    ASSERT_TRUE(list);
    backend.once("GET", testbackend::ProductSheetRoutes::kExportProductsPath,
                 testbackend::Answer::withStatus(204));
    QCoro::waitFor(products::exportProductsToExcel(list));
    EXPECT_EQ(toastText(), "Export failed: 204");
    EXPECT_TRUE(dialogs.suggestedNames.isEmpty());
    QCoro::waitFor(products::exportProductsToExcel(list)); // the dialog cancelled: nothing shown
    ASSERT_EQ(dialogs.suggestedNames.size(), 1);
    EXPECT_TRUE(dialogs.suggestedNames[0].startsWith("Products_"));
    EXPECT_EQ(dialogs.askedSaveTypes[0][0].extensions, QStringList({"xlsx"}));
    const auto request = backend.lastRequestTo(testbackend::ProductSheetRoutes::kExportProductsPath);
    EXPECT_EQ(request->header("accept"), products::kWorkbookType);
    EXPECT_TRUE(request->header("authorization").startsWith("Bearer "));
    EXPECT_EQ(request->header("accept-language"), "en");
}

TEST_F(ProductsImportTest, ApplySendsTheUpdatesThenTheNewProductsAndShowsOnlyTheBulkSummary) {
    products::ProductsView* list = openList();
    ASSERT_TRUE(list);
    const Json preview = Json::parse(R"({"updates": [{"productID": 12, "name": "Shirt", "changes": []},
        {"productID": 40, "name": "Cap", "changes": []}, {"productID": 41, "name": "Bag", "changes": []}],
        "newProducts": [{"classificationName": "Hats", "productNameEn": "Cap"}],
        "classifications": [{"name": "Hats", "isNew": false}]})");
    backend.once("POST", testbackend::ProductSheetRoutes::kImportProductsPath,
                 testbackend::Answer::envelope(preview));
    QCoro::waitFor(products::importProductsFromExcel(list, [] {}));
    const auto previewRequest = sent(testbackend::ProductSheetRoutes::kImportProductsPath).back();
    EXPECT_EQ(previewRequest.query, "preview=true");
    EXPECT_TRUE(previewRequest.body.contains("name=\"file\"; filename=\"catalogue.xlsx\""));
    EXPECT_TRUE(previewRequest.body.contains("workbook bytes"));
    auto* panel = app->findChild<products::ImportReviewPanel*>();
    ASSERT_TRUE(panel);
    const QList<QCheckBox*> ticks = panel->findChildren<QCheckBox*>("updateTick");
    ASSERT_EQ(ticks.size(), 3);
    ticks[0]->click();
    panel->findChildren<QCheckBox*>("updateTick")[1]->click(); // 12 and 40 left out
    AlertDialog* dialog = app->findChild<AlertDialog*>("reviewImport");
    expectNoStaleTexts(dialog);
    expectNoLatinText(dialog, {QStringLiteral("Shirt Cap Bag Hats")}); // the workbook's products
    backend.once("POST", testbackend::ProductSheetRoutes::kImportProductsPath,
                 testbackend::Answer::envelope(Json{{"updated", 1}}));
    backend.once(
        "POST", testbackend::ProductSheetRoutes::kBulkCreatePath,
        testbackend::Answer::envelope(Json{{"classificationsCreated", 2}, {"created", 5}, {"deleted", 0}}));
    dialog->findChild<SubmitButton*>("applyReview")->click();
    ASSERT_TRUE(waitFor([&] { return !sent(testbackend::ProductSheetRoutes::kBulkCreatePath).isEmpty(); }));
    const auto apply = sent(testbackend::ProductSheetRoutes::kImportProductsPath).back();
    EXPECT_TRUE(apply.query.endsWith("excludedProductIDs=12,40")) << apply.query.toStdString();
    EXPECT_TRUE(apply.query.startsWith("preview=false&confirmClears=true"));
    const auto bulk = sent(testbackend::ProductSheetRoutes::kBulkCreatePath).back();
    EXPECT_EQ(bulk.json()["products"].size(), 1u);
    EXPECT_TRUE(bulk.json()["classifications"].empty());
    EXPECT_EQ(bulk.header("content-type"), "application/json");
    ASSERT_TRUE(waitFor([&] { return toastText() == "2 classification(s) created، 5 product(s) created."; }));
}

// The first column a label's picture changes in when the character at `index` is swapped for `other` (one
// of its kind: "$" for "#", "3" for "2"): the left edge of that character as the label draws it. The label
// is laid out from its left meanwhile, so that a swap moves nothing to the left of the character.
qreal drawnAt(FitTextLabel* label, qsizetype index, QChar other) {
    const QString text = label->text();
    const Qt::Alignment alignment = label->alignment();
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
    const QImage before = label->grab().toImage();
    QString swapped = text;
    swapped[index] = other;
    label->setText(swapped);
    const QImage after = label->grab().toImage();
    label->setText(text);
    label->setAlignment(alignment);
    for (int x = 0; x < before.width(); ++x)
        for (int y = 0; y < before.height(); ++y)
            if (before.pixel(x, y) != after.pixel(x, y)) return x;
    return -1;
}

// A row the file could not give reads "#2: …" in the toast: on an Arabic page the "#" comes first from the
// right, before the row's number, and on an English one from the left.
TEST_F(ProductsImportTest, AFailedRowsTagReadsHashThenNumberInTheToastInBothLanguages) {
    const struct {
        const char* language;
        const char* reason; // the store's, in the page's language
    } cases[] = {{"ar", "السعر ليس رقمًا"}, {"en", "The price is not a number"}};
    for (const auto& [language, reason] : cases) {
        S::load(language);
        const Json row{{"rowNumber", 2}, {"reason", reason}};
        const Json preview{{"failed", 1}, {"failedRows", Json::array({row})}};
        products::ProductsView* list = openList();
        ASSERT_TRUE(list);
        backend.once("POST", testbackend::ProductSheetRoutes::kImportProductsPath,
                     testbackend::Answer::envelope(preview));
        QCoro::waitFor(products::importProductsFromExcel(list, [] {}));
        ToastCard* toast = currentToast();
        ASSERT_TRUE(toast);
        FitTextLabel* label = toast->label();
        const QString text = label->text();
        const QStringList lines = l10n::withoutIsolates(text).split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[1], QStringLiteral("#2: ") + QString::fromUtf8(reason));
        const qreal hash = drawnAt(label, text.indexOf(u'#'), u'$');
        const qreal number = drawnAt(label, text.indexOf(u'2', text.indexOf(u'#')), u'3');
        ASSERT_GE(hash, 0);
        ASSERT_GE(number, 0);
        if (QLatin1String(language) == "ar")
            EXPECT_GT(hash, number) << "the \"#\" stands after the number from the right";
        else
            EXPECT_LT(hash, number);
    }
}

// A price changed by the sheet: the old amount first in reading order, the arrow towards the new one, both
// with the store's decimals; the preview is asked in the page's language, which names the fields.
TEST_F(ProductsImportTest, AChangedPriceReadsFromTheOldAmountToTheNewInBothLanguages) {
    const Json preview = Json::parse(R"({"updates": [{"productID": 2, "name": "Cambodian Oud 25 g",
        "changes": [{"field": "Price", "oldValue": 27.0, "newValue": 29.25, "isClear": false}]}],
        "newProducts": [], "classifications": []})");
    const struct {
        const char* language;
        QString line;
        QString filter;
    } cases[] = {{"en", QStringLiteral("OMR 27.000  →  OMR 29.250"), QStringLiteral("Excel files")},
                 {"ar", QStringLiteral("\u200FOMR 27.000  ←  OMR 29.250"), QStringLiteral("ملفات Excel")}};
    for (const auto& c : cases) {
        S::load(c.language);
        products::ProductsView* list = openList();
        ASSERT_TRUE(list);
        backend.once("POST", testbackend::ProductSheetRoutes::kImportProductsPath,
                     testbackend::Answer::envelope(preview));
        QCoro::waitFor(products::importProductsFromExcel(list, [] {}));
        EXPECT_EQ(sent(testbackend::ProductSheetRoutes::kImportProductsPath).back().header("accept-language"),
                  c.language);
        // The file dialog's filter is named in the page's language.
        EXPECT_EQ(dialogs.askedGroups.last().first().label, c.filter);
        AlertDialog* dialog = app->findChild<AlertDialog*>("reviewImport");
        ASSERT_TRUE(dialog);
        dialog->findChild<QToolButton*>("updateDetails")->click();
        QLabel* values = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (values = dialog->findChild<QLabel*>("changeValues")) != nullptr; }));
        EXPECT_EQ(l10n::withoutIsolates(values->text()), l10n::withoutIsolates(c.line)) << c.language;
        EXPECT_EQ(values->text().startsWith(QChar(0x200F)), QLatin1String(c.language) == "ar");
        if (QLatin1String(c.language) == "ar") expectRunsInOrder(dialog);
        dialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace velmora::test
