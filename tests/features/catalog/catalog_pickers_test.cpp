#include "catalog_fixture.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/catalog_pickers.h"
#include "features/catalog/picker_list.h"
#include "features/catalog/product_search.h"
#include "features/catalog/selector_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>

namespace velmora::test {
namespace catalog_pickers_test {

using catalog::ClassificationChoice;
using catalog::PickerList;
using catalog::PickerRows;

ClassificationEntity classification(qint64 id, const char* en, const char* ar = "") {
    ClassificationEntity c;
    c.id = id;
    c.classificationNameEn = QString::fromUtf8(en);
    c.classificationNameAr = QString::fromUtf8(ar);
    return c;
}

Json classificationJson(qint64 id, const char* en, const char* ar) {
    return Json{
        {"id", id}, {"classificationNameEn", en}, {"classificationNameAr", ar}, {"photoUrlstring", ""}};
}

QList<qint64> idsOf(const QList<ClassificationEntity>& list) {
    QList<qint64> ids;
    for (const ClassificationEntity& c : list)
        ids.append(c.id.value_or(0));
    return ids;
}

class CatalogPickersTest : public CatalogEditorsTest {
protected:
    void SetUp() override {
        CatalogEditorsTest::SetUp();
        catalog.classifications =
            Json::array({classificationJson(1, "Attar", "عطور زيتية"),
                         classificationJson(2, "Bakhoor", "بخور"), classificationJson(3, "Candles", "شموع")});
    }
    [[nodiscard]] QStringList shownRows() const {
        QStringList rows;
        PickerList* view = dialog() ? dialog()->findChild<PickerList*>() : nullptr;
        for (int k = 0; view && k < view->model()->rowCount(); ++k)
            rows << view->model()->index(k, 0).data().toString();
        return rows;
    }
    void clickRow(int row) const {
        PickerList* view = dialog()->findChild<PickerList*>();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
};

TEST_F(CatalogPickersTest, TheSearchMatchesEitherNameOrTheIdAsPlainText) {
    const ClassificationChoice choice({classification(112, "Oud", "عود"), classification(7, "Musk", "مسك"),
                                       classification(120, "Rose oils", "زيوت الورد"),
                                       classification(8, "Gifts 12")},
                                      {}, true, false);
    const auto found = [&](const QString& text) {
        ClassificationChoice c = choice;
        c.setSearch(text);
        return idsOf(c.filtered());
    };
    EXPECT_EQ(found(QStringLiteral("12")), (QList<qint64>{112, 120, 8}));
    EXPECT_EQ(found(QStringLiteral("  ROSE ")), (QList<qint64>{120}));
    EXPECT_EQ(found(QStringLiteral("مسك")), (QList<qint64>{7}));
    EXPECT_EQ(found(QStringLiteral("rose  oils")), QList<qint64>{}); // inner spaces count
    EXPECT_EQ(found(QStringLiteral("   ")).size(), 4);
}

TEST_F(CatalogPickersTest, SelectAllAndClearAllActOnTheVisibleRowsOnly) {
    ClassificationChoice choice(
        {classification(1, "Oud"), classification(2, "Musk"), classification(3, "Oud oil")},
        {classification(2, "Musk"), classification(2, "Musk"), classification(99, "Gone")}, true, false);
    EXPECT_EQ(choice.choice(), QList<qint64>{2}); // repeated and unknown ones dropped
    choice.setSearch(QStringLiteral("oud"));
    EXPECT_FALSE(choice.allVisibleChosen());
    choice.selectAllVisible();
    EXPECT_TRUE(choice.allVisibleChosen());
    choice.setSearch(QString());
    EXPECT_EQ(idsOf(choice.answer()), (QList<qint64>{1, 2, 3}));
    choice.setSearch(QStringLiteral("oud"));
    choice.clearAllVisible();
    EXPECT_EQ(idsOf(choice.answer()), QList<qint64>{2}); // the hidden one stays chosen
}

TEST_F(CatalogPickersTest, TheDisplayOrderIsDraggedByItsHandleAndTickedRowsJoinItsEnd) {
    auto* page = place(new QWidget);
    catalog::ClassificationPickerOptions options;
    options.orderable = true;
    auto answer = catalog::showClassificationPicker(
        page, {classification(3, "Candles"), classification(1, "Attar")}, true, options);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(shownRows(), (QStringList{"Display order (drag a handle to change it)", "1. Candles",
                                        "2. Attar", "Other classifications", "Bakhoor"}));
    PickerList* view = dialog()->findChild<PickerList*>();
    const QPoint handle = view->handleRect(2).center();
    const QPoint target = view->visualRect(view->model()->index(1, 0)).topLeft() + QPoint(handle.x(), 4);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, handle);
    QMouseEvent move(QEvent::MouseMove, target, view->viewport()->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, target);
    EXPECT_EQ(shownRows().mid(1, 2), (QStringList{"1. Attar", "2. Candles"}));
    clickRow(4); // Bakhoor, under "Other classifications"
    EXPECT_EQ(shownRows().mid(1, 3), (QStringList{"1. Attar", "2. Candles", "3. Bakhoor"}));
    // A search shows the plain check list and leaves the order alone.
    dialog()->findChild<QLineEdit*>("search")->setText(QStringLiteral("a"));
    EXPECT_EQ(shownRows(), (QStringList{"Attar", "Bakhoor", "Candles"}));
    dialog()->findChild<QLineEdit*>("search")->clear();
    QTest::mouseClick(inDialog("save"), Qt::LeftButton);
    const auto picked = QCoro::waitFor(std::move(answer));
    ASSERT_TRUE(picked);
    EXPECT_EQ(idsOf(*picked), (QList<qint64>{1, 3, 2}));
    expectNoStaleTexts(page);
    expectNoLatinText(page);
}

TEST_F(CatalogPickersTest, MultipleChoiceAnswersTheLoadedOrderAndCancelAnswersNothing) {
    auto* page = place(new QWidget);
    auto answer = catalog::showClassificationPicker(page, {}, true);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(inDialog("toggleAll")->text(), "Select all");
    clickRow(2);
    clickRow(0);
    QTest::mouseClick(inDialog("save"), Qt::LeftButton);
    const auto picked = QCoro::waitFor(std::move(answer));
    ASSERT_TRUE(picked);
    EXPECT_EQ(idsOf(*picked), (QList<qint64>{1, 3}));

    auto cancelled = catalog::showClassificationPicker(page, {}, true);
    ASSERT_TRUE(waitFor([&] { return inDialog("cancel") != nullptr; }));
    QTest::mouseClick(inDialog("cancel"), Qt::LeftButton);
    EXPECT_FALSE(QCoro::waitFor(std::move(cancelled)));
}

TEST_F(CatalogPickersTest, APickedClassificationOrBrandComesBackAndEmptyListsSaySo) {
    auto* page = place(new QWidget);
    auto single = catalog::pickSingleClassification(page, classification(2, "Bakhoor"));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->findChild<PickerList*>()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
              int(Qt::Checked));
    clickRow(2);
    const auto one = QCoro::waitFor(std::move(single));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, 3);

    BrandEntity chosen;
    chosen.id = 2;
    auto brand = catalog::pickSingleBrand(page, chosen);
    ASSERT_TRUE(waitFor([&] { return dialog() && dialog()->findChild<PickerList*>(); }));
    EXPECT_EQ(shownRows(), (QStringList{"Al Sahra", "Qasr Al Oud", "Layali", "Dhofar Gold"}));
    clickRow(1); // the brand already chosen
    const auto same = QCoro::waitFor(std::move(brand));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->id, 2);

    catalog.classifications = Json::array();
    EXPECT_FALSE(QCoro::waitFor(catalog::pickSingleClassification(page, std::nullopt)));
    EXPECT_EQ(toastText(), "No classifications to pick from");
    editors.brands = Json::array();
    EXPECT_FALSE(QCoro::waitFor(catalog::pickSingleBrand(page, std::nullopt)));
    EXPECT_EQ(toastText(), "No brands to pick from");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(CatalogPickersTest, ThePickersSpeakArabicInAnArabicInterface) {
    S::load("ar");
    auto* page = place(new QWidget);
    auto answer = catalog::showClassificationPicker(page, {}, true);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(inDialog("toggleAll")->text(), "تحديد الكل");
    EXPECT_EQ(dialog()->findChild<QLineEdit*>("search")->placeholderText(), "بحث...");
    EXPECT_EQ(shownRows().first(), "عطور زيتية");
    dialog()->findChild<QLineEdit*>("search")->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(dialog()->findChild<QLabel*>("noMatches")->isVisible());
    QTest::mouseClick(inDialog("cancel"), Qt::LeftButton);
    EXPECT_FALSE(QCoro::waitFor(std::move(answer)));
}

TEST_F(CatalogPickersTest, ARowsNameStartsBesideItsMarkInEitherDirection) {
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction); // a painter's own direction is the program's
        auto* page = place(new QWidget);
        auto answer = catalog::showClassificationPicker(page, {}, true);
        ASSERT_TRUE(dialogShown());
        PickerList* list = dialog()->findChild<PickerList*>();
        ASSERT_TRUE(list);
        const QImage drawn = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(list->model()->index(0, 0)); // "Attar", far shorter than its row
        // The name's dark letters, past the mark at the start side.
        const int markEnd = look::pickerRowPadding + look::pickerMarkSize + look::pickerRowGap / 2;
        int nearest = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int offset = markEnd; offset < row.width() / 2; ++offset) {
                const int x = direction == Qt::RightToLeft ? row.right() - offset : row.left() + offset;
                if (qGray(drawn.pixel(x, y)) < 100 && (nearest < 0 || offset < nearest)) nearest = offset;
            }
        EXPECT_GE(nearest, 0) << int(direction);
        EXPECT_LT(nearest, markEnd + look::pickerRowGap * 2) << int(direction);
        QTest::mouseClick(inDialog("cancel"), Qt::LeftButton);
        EXPECT_FALSE(QCoro::waitFor(std::move(answer)));
    }
}

TEST_F(CatalogPickersTest, TheSelectorFieldShowsItsChoiceOrItsPlaceholder) {
    int taps = 0;
    auto* field = place(new catalog::SelectorField({.label = QStringLiteral("Brand"),
                                                    .value = QStringLiteral("   "),
                                                    .placeholder = QStringLiteral("Pick a brand"),
                                                    .icon = solidIcon(0xF02B),
                                                    .imageUrl = QString(),
                                                    .onTap = [&] { ++taps; }}));
    EXPECT_FALSE(field->hasValue());
    EXPECT_EQ(field->valueLabel()->text(), "Pick a brand");
    EXPECT_TRUE(field->iconView()->isVisible());
    QTest::mouseClick(field->actionButton(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // A picture that cannot be loaded shows the icon again.
    field->setChoice(QStringLiteral("Layali"), base() + QStringLiteral("/catalog/pictures/none.png"));
    EXPECT_EQ(field->valueLabel()->text(), "Layali");
    EXPECT_FALSE(field->iconView()->isVisible());
    EXPECT_TRUE(waitFor([&] { return field->iconView()->isVisible(); }));
    field->setChoice(QStringLiteral("Layali"), base() + QStringLiteral("/demo/images/gift-set.png"));
    EXPECT_TRUE(waitFor([&] { return field->showsPicture(); }));
    EXPECT_FALSE(field->iconView()->isVisible());
    EXPECT_EQ(field->height(), 64);
}

// ---- the product search -----------------------------------------------------------------------------------

class ProductSearchTest : public CatalogEditorsTest {
protected:
    catalog::CustomProductSearch* field(std::optional<ProductEntity> selected = std::nullopt) {
        catalog::CustomProductSearch::Options options;
        options.selectedProduct = std::move(selected);
        options.onSelected = [this](const std::optional<ProductEntity>& product) { answers.append(product); };
        auto* search = place(new catalog::CustomProductSearch(options));
        app->activateWindow(); // the list opens only while the field has the keyboard focus
        search->input()->setFocus();
        EXPECT_TRUE(waitFor([&] { return search->input()->hasFocus(); }));
        return search;
    }
    [[nodiscard]] QList<Json> searchedTexts() const {
        QList<Json> texts;
        for (const auto& request : backend.requestsTo(QString::fromLatin1(kSearch)))
            texts.append(request.json());
        return texts;
    }
    static constexpr const char* kSearch = testbackend::CatalogEditorRoutes::kSearchPath;
    ScopedClockScale fast{0.1};
    QList<std::optional<ProductEntity>> answers;
};

TEST_F(ProductSearchTest, QuickTypingSendsOneSearchAfterThePause) {
    auto* search = field();
    QTest::keyClicks(search->input(), QStringLiteral("musk"));
    EXPECT_TRUE(searchedTexts().isEmpty());
    ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
    EXPECT_EQ(searchedTexts(), QList<Json>{(Json{{"Text", "musk"}})});
    EXPECT_EQ(catalog::CustomProductSearch::displayName(search->suggestions().first(), "en"),
              search->suggestionList()->model()->index(0, 0).data().toString());
    // Down, Enter: the second suggestion is picked and handed over.
    const ProductEntity second = search->suggestions().at(1);
    QTest::keyClick(search->input(), Qt::Key_Down);
    QTest::keyClick(search->input(), Qt::Key_Return);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first()->id, second.id);
    EXPECT_EQ(search->input()->text(), second.productNameEn.value());
    EXPECT_FALSE(search->suggestionsShown());
    EXPECT_TRUE(search->clearButton()->isVisible());
    // One more letter drops the choice and empties the box.
    QTest::keyClicks(search->input(), QStringLiteral("x"));
    EXPECT_EQ(search->input()->text(), "");
    ASSERT_EQ(answers.size(), 2);
    EXPECT_FALSE(answers.last().has_value());
    expectNoStaleTexts(search);
    expectNoLatinText(search);
}

// A suggestion's name stands beside its picture, at the reading start, in either direction.
TEST_F(ProductSearchTest, ASuggestionsNameStandsNextToItsPicture) {
    // A short name, far shorter than its row.
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kSearch), [](const testbackend::RecordedRequest&) {
            return testbackend::Answer::envelope(Json::array({Json{{"id", 7}, {"productNameEn", "Oud"}}}));
        });
    auto* search = field();
    QTest::keyClicks(search->input(), QStringLiteral("oud"));
    ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
    QListView* list = search->suggestionList();
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction); // a painter's own direction is the program's
        list->setLayoutDirection(direction);
        const QImage drawn = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // The name's dark letters, past the picture's place at the start side.
        const int pictureEnd = look::pickerRowPadding + look::productSearchThumb + look::pickerRowGap / 2;
        int nearest = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int offset = pictureEnd; offset < row.width(); ++offset) {
                const int x = direction == Qt::RightToLeft ? row.right() - offset : row.left() + offset;
                if (qGray(drawn.pixel(x, y)) < 100 && (nearest < 0 || offset < nearest)) nearest = offset;
            }
        ASSERT_GE(nearest, 0) << int(direction);
        EXPECT_LT(nearest, pictureEnd + look::pickerRowGap * 2) << int(direction);
    }
}

TEST_F(ProductSearchTest, AnOlderAnswerArrivingLateIsNotShown) {
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kSearch), [gate](const testbackend::RecordedRequest& request) {
            const QString text = QString::fromStdString(request.json().value("Text", std::string()));
            const Json product{{"id", text.size()}, {"productNameEn", text.toStdString() + " product"}};
            testbackend::Answer answer = testbackend::Answer::envelope(Json::array({product}));
            if (text == u"oud") answer.gate = gate;
            return answer;
        });
    auto* search = field();
    QTest::keyClicks(search->input(), QStringLiteral("oud"));
    ASSERT_TRUE(waitFor([&] { return searchedTexts().size() == 1; }));
    QTest::keyClicks(search->input(), QStringLiteral(" oil"));
    ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
    EXPECT_EQ(search->suggestions().first().productNameEn, "oud oil product");
    gate->release();
    finishRequests(); // the first answer arrives now
    ASSERT_EQ(search->suggestions().size(), 1);
    EXPECT_EQ(search->suggestions().first().productNameEn, "oud oil product");
}

TEST_F(ProductSearchTest, AnArabicTextListsArabicNamesAndTheSameProductIsNoNewChoice) {
    EXPECT_TRUE(catalog::CustomProductSearch::isArabic(QStringLiteral("مسك")));
    EXPECT_FALSE(catalog::CustomProductSearch::isArabic(QStringLiteral("1 مسك")));
    EXPECT_FALSE(catalog::CustomProductSearch::isArabic(QString()));
    EXPECT_TRUE(catalog::CustomProductSearch::isArabic(QString(QChar(0xFEFF))));

    ProductEntity chosen;
    chosen.id = 50; // "White Musk 50 ml"
    chosen.productNameEn = QStringLiteral("White Musk 50 ml");
    chosen.productNameAr = QStringLiteral("المسك الأبيض 50 مل");
    auto* search = field(chosen);
    EXPECT_EQ(search->input()->text(), "White Musk 50 ml");
    search->setSelectedProduct(std::nullopt); // the host dropped it
    search->input()->clear();
    for (const QChar letter : QStringLiteral("المسك الأبيض 50")) { // keyClicks sends Latin-1 only
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(search->input(), &press);
    }
    ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
    EXPECT_EQ(search->suggestionList()->model()->index(0, 0).data().toString(), "المسك الأبيض 50 مل");
    search->setSelectedProduct(search->suggestions().first());
    QTest::keyClick(search->input(), Qt::Key_Return);
    EXPECT_EQ(toastText(), "Same Product");
    EXPECT_TRUE(answers.isEmpty());
}

} // namespace catalog_pickers_test
} // namespace velmora::test
