#include "catalog_structure_fixture.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/option_group_library.h"
#include "features/catalog/variant_groups.h"
#include "features/catalog/variant_screens.h"
#include "features/products/products_view.h"
#include "support/label_ink.h"
#include "test_backend.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/responsive_table.h"
#include "variant_routes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::test {
namespace variant_screens_test {

using catalog::AddEditVariants;
using catalog::EditVariantGroups;
using catalog::ProductOptionGroupsView;
using catalog::VariantsView;
using Routes = testbackend::VariantRoutes;

VariantAttributeEntity attribute(std::optional<qint64> id, const char* en, const char* ar) {
    VariantAttributeEntity a;
    a.id = id;
    a.attributeNameEn = QString::fromUtf8(en);
    a.attributeNameAr = QString::fromUtf8(ar);
    return a;
}

class VariantScreensTest : public CatalogStructureTest {
protected:
    void refuseChanges() {
        backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
        signIn(testbackend::AuthRoutes::makeJwt(Json{{"MerchantID", "1001"}, {"sub", "viewer@store.test"}}));
    }
    EditVariantGroups* openGroups(int row) {
        auto* list = open<VariantsView>(QStringLiteral("/variants"));
        EXPECT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
        list->rowAction(row, QStringLiteral("groups"))->click();
        auto* groups = shownScreen<EditVariantGroups>();
        EXPECT_TRUE(groups);
        return groups;
    }

    testbackend::VariantRoutes variants{backend, catalog, editors};
};

TEST_F(VariantScreensTest, CountsAndChipsFollowTheAttributes) {
    VariantCollectionEntity c;
    VariantEntity size;
    size.attributeDTOs =
        QList<VariantAttributeEntity>{attribute(1, "S", "S"), attribute(2, "", ""), attribute(3, "", "كبير")};
    VariantEntity colour;
    colour.attributeDTOs =
        QList<VariantAttributeEntity>{attribute(4, "Red", "أحمر"), attribute(5, "Blue", "أزرق")};
    c.variantsDTOs = QList<VariantEntity>{size, colour};
    EXPECT_EQ(catalog::attributeCount(c), 5);
    const auto chips = catalog::attributePreview(c);
    ASSERT_EQ(chips.size(), 4); // the attribute without names counts but shows nothing
    EXPECT_EQ(chips[0], (std::pair<QString, QString>{"S", "S"}));
    EXPECT_EQ(chips[1], (std::pair<QString, QString>{"", "كبير"}));
    const auto columns = catalog::variantColumns();
    EXPECT_EQ(columns[catalog::kVariantCount].cell(c), QStringLiteral("2"));
    EXPECT_EQ(columns[catalog::kVariantAttributes].cell(c), QStringLiteral("5"));
}

// Narrow, a collection's card shows every chip of its attributes: the card's line grows to the chips'
// lines, none cut off by the card or the name's place.
TEST_F(VariantScreensTest, NarrowACardShowsEveryAttributeChip) {
    app->resize(460, 800);
    auto* list = open<VariantsView>(QStringLiteral("/variants"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    auto* table = list->findChild<ResponsiveTable*>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    QListView* cards = table->cards();
    const QModelIndex perfume = cards->model()->index(0, 0);
    const auto whole = [&](QWidget* pill) {
        for (QWidget* up = pill->parentWidget(); up && up != cards->viewport(); up = up->parentWidget())
            if (!up->rect().contains(QRect(pill->mapTo(up, QPoint(0, 0)), pill->size()))) return false;
        return cards->visualRect(perfume).contains(
            QRect(pill->mapTo(cards->viewport(), QPoint(0, 0)), pill->size()));
    };
    const auto everyChipShown = [&] {
        QWidget* card = cards->indexWidget(perfume);
        const QList<QWidget*> pills =
            card ? card->findChildren<QWidget*>(QStringLiteral("namePill")) : QList<QWidget*>{};
        return pills.size() == 5 && std::all_of(pills.begin(), pills.end(), [&](QWidget* pill) {
                   return pill->isVisible() && whole(pill);
               });
    };
    EXPECT_TRUE(waitFor(everyChipShown));
    EXPECT_GT(cards->visualRect(perfume).height(), cards->visualRect(cards->model()->index(2, 0)).height());
}

TEST_F(VariantScreensTest, TheEditorRenumbersChecksInOrderAndSendsEmptyAttributeLists) {
    auto* list = open<VariantsView>(QStringLiteral("/variants"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    list->addButton()->click();
    auto* editor = shownScreen<AddEditVariants>();
    ASSERT_TRUE(editor);
    for (int i = 0; i < 3; ++i)
        editor->addVariant();
    editor->removeVariant(0);
    EXPECT_EQ(editor->variantBadges(), (QStringList{"Variant (1)", "Variant (2)"}));
    editor->removeVariant(1);
    const S s = S::current();
    const auto problem = [&] {
        return catalog::checkVariantCollection(editor->nameField()->text(), editor->variants(), s).error();
    };
    EXPECT_EQ(problem(), s.VARIANTSVIEW_pleaseFillVariantName());
    editor->nameField()->setText(QStringLiteral("Sizes"));
    EXPECT_EQ(problem(), QStringLiteral("Please Fill English Variant(#) Names"));
    editor->setVariantName(0, false, QStringLiteral("Size"));
    EXPECT_EQ(problem(), QStringLiteral("Please Fill Arabic Variant(#) Names"));
    editor->setVariantName(0, true, QStringLiteral("الحجم"));
    EXPECT_EQ(problem(), QStringLiteral("Please Fill English Attribute(#) Names"));
    editor->removeAttribute(0, 1);
    editor->removeAttribute(0, 0);
    EXPECT_EQ(problem(), QString());
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/variants"); }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kCreatePath))->json();
    EXPECT_EQ(body["CollectionName"], "Sizes");
    ASSERT_EQ(body["VariantsDTOs"].size(), 1U);
    EXPECT_EQ(body["VariantsDTOs"][0]["id"], nullptr);
    EXPECT_EQ(body["VariantsDTOs"][0]["attributeDTOs"], Json::array());
    EXPECT_EQ(toastText(), QStringLiteral("Variant Collection Created Successfully"));
    ASSERT_EQ(shownScreen<VariantsView>(), list);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 4; }));
    expectNoStaleTexts(list);
}

TEST_F(VariantScreensTest, AnEditedCollectionKeepsItsIdsAndOffersSubmitOnlyAfterItsVariantsLoaded) {
    backend.once(QStringLiteral("GET"), QLatin1String(Routes::kVariantsPath),
                 testbackend::Answer::withStatus(500));
    router().replaceAll(QStringLiteral("/variants/2/edit"));
    auto* editor = waitForScreen<AddEditVariants>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Oud grades"));
    ASSERT_TRUE(waitFor([&] { return !LoadingOverlay::instance().isShown(); }));
    EXPECT_FALSE(editor->submitButton()->isVisibleTo(editor));

    router().replaceAll(QStringLiteral("/variants/2/edit"));
    ASSERT_TRUE((editor = waitForScreen<AddEditVariants>()));
    ASSERT_TRUE(waitFor([&] { return editor->variants().size() == 2; }));
    EXPECT_TRUE(editor->submitButton()->isVisibleTo(editor));
    editor->addAttribute(1);
    editor->setAttributeName(1, 2, false, QStringLiteral("48 g"));
    editor->setAttributeName(1, 2, true, QStringLiteral("48 غ"));
    editor->submitButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return backend.lastRequestTo(QLatin1String(Routes::kUpdatePath)).has_value(); }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kUpdatePath))->json();
    EXPECT_EQ(body["Id"], 2);
    EXPECT_EQ(body["VariantsDTOs"][1]["id"], 104);
    EXPECT_EQ(body["VariantsDTOs"][1]["attributeDTOs"][0]["id"], 1008);
    EXPECT_EQ(body["VariantsDTOs"][1]["attributeDTOs"][2]["id"], nullptr);
    EXPECT_EQ(body["VariantsDTOs"][1]["attributeDTOs"][2]["attributeNameAr"], "48 غ");
    expectNoStaleTexts(editor);
}

// More attributes than a card's width holds: the strip scrolls to the new one and the add tile after it,
// in either direction, and its bar's handle stands at the end of the strip that is shown.
TEST_F(VariantScreensTest, AnAddedAttributeAndTheAddTileComeIntoSight) {
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        router().replaceAll(QStringLiteral("/variants/2/edit"));
        auto* editor = waitForScreen<AddEditVariants>();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(waitFor([&] { return editor->variants().size() == 2; }));
        QScrollArea* strip = nullptr;
        const auto tileInSight = [&] {
            QWidget* card = nullptr;
            for (QWidget* c : editor->findChildren<QWidget*>(QStringLiteral("variantCard")))
                if (!c->isHidden()) card = c; // the second card is the last shown
            strip = card ? card->findChild<QScrollArea*>() : nullptr;
            auto* add = card ? card->findChild<QWidget*>(QStringLiteral("addAttribute")) : nullptr;
            if (!strip || !add || !strip->horizontalScrollBar()->isVisible()) return false;
            const QRect tile(add->mapTo(strip->viewport(), QPoint(0, 0)), add->size());
            return strip->viewport()->rect().contains(tile);
        };
        for (int i = 0; i < 6; ++i)
            editor->addAttribute(1);
        ASSERT_GT(editor->variants()[1].attributeDTOs->size() * look::variantAttributeWidth, editor->width());
        ASSERT_TRUE(waitFor(tileInSight)) << int(direction);
        // The handle's grey, from its first to its last column across the bar's middle.
        const auto handle = [&] {
            QScrollBar* bar = strip->horizontalScrollBar();
            const QImage drawn = bar->grab().toImage();
            int first = -1, last = -1;
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, drawn.height() / 2);
                if (std::abs(c.red() - look::dialogScrollHandle.red()) < 4 && c.alpha() == 255) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            return std::pair{first, last};
        };
        const int width = strip->horizontalScrollBar()->width();
        const bool rtl = direction == Qt::RightToLeft;
        auto [first, last] = handle();
        ASSERT_GE(first, 0) << int(direction);
        EXPECT_LE(rtl ? first : width - 1 - last, 2) << int(direction) << " the end shown";
        strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->minimum());
        std::tie(first, last) = handle();
        EXPECT_LE(rtl ? width - 1 - last : first, 2) << int(direction) << " the start shown";
    }
}

// The add tile had the keyboard: it goes to the new attribute's first field, the page staying where it
// was, so that a name typed at once lands there (and its blank presses nothing).
TEST_F(VariantScreensTest, AnAddedAttributeTakesTheKeyboardWithoutMovingThePage) {
    router().replaceAll(QStringLiteral("/variants/2/edit"));
    auto* editor = waitForScreen<AddEditVariants>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->variants().size() == 2; }));
    settleEvents();
    app->activateWindow();
    const auto firstCard = [&]() -> QWidget* {
        for (QWidget* card : editor->findChildren<QWidget*>(QStringLiteral("variantCard")))
            if (!card->isHidden()) return card;
        return nullptr;
    };
    ASSERT_TRUE(firstCard());
    auto* add = firstCard()->findChild<QPushButton*>(QStringLiteral("addAttribute"));
    ASSERT_TRUE(add);
    QScrollArea* page = nullptr;
    for (auto* scroll : editor->findChildren<QScrollArea*>())
        if (scroll->isAncestorOf(firstCard())) page = scroll;
    ASSERT_TRUE(page);
    add->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitFor([&] { return add->hasFocus(); }));
    const int scrolled = page->verticalScrollBar()->value();

    QTest::mouseClick(add, Qt::LeftButton);
    settleEvents();
    ASSERT_EQ(editor->variants()[0].attributeDTOs->size(), 3);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    const QList<QWidget*> boxes = firstCard()->findChildren<QWidget*>(QStringLiteral("attributeCard"));
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes.last()->isAncestorOf(focus));
    EXPECT_EQ(page->verticalScrollBar()->value(), scrolled);
    QTest::keyClicks(focus, QStringLiteral("200 ml"));
    EXPECT_EQ(editor->variants()[0].attributeDTOs->at(2).attributeNameEn, QStringLiteral("200 ml"));
    EXPECT_EQ(editor->variants().size(), 2);
}

TEST_F(VariantScreensTest, TabGoesFromTheNameThroughTheVariantCardsInOrderToAddVariant) {
    router().replaceAll(QStringLiteral("/variants/2/edit"));
    auto* editor = waitForScreen<AddEditVariants>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->variants().size() == 2; }));
    settleEvents(); // the cards drawn before the load go, the new ones show
    QList<QWidget*> cards;
    for (QWidget* card : editor->findChildren<QWidget*>(QStringLiteral("variantCard")))
        if (!card->isHidden()) cards << card;
    ASSERT_EQ(cards.size(), 2);
    auto* add = editor->findChild<QWidget*>(QStringLiteral("addVariant"));
    // The widgets Tab stops at after the name, in order, until Add Variant.
    QList<QWidget*> stops;
    for (QWidget* w = editor->nameField()->input()->nextInFocusChain(); w && w != add && stops.size() < 200;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && editor->isAncestorOf(w)) stops << w;
    ASSERT_GE(stops.size(), 4);
    EXPECT_TRUE(cards[0]->isAncestorOf(stops.first()));
    EXPECT_TRUE(cards[1]->isAncestorOf(stops.last()));
    const auto firstInSecond =
        std::find_if(stops.begin(), stops.end(), [&](QWidget* w) { return cards[1]->isAncestorOf(w); });
    EXPECT_TRUE(
        std::all_of(firstInSecond, stops.end(), [&](QWidget* w) { return cards[1]->isAncestorOf(w); }));
    // Every stop is a field or a button, which shows that it has the keyboard: the attributes' strip that
    // holds them is none.
    EXPECT_TRUE(std::none_of(stops.begin(), stops.end(),
                             [](QWidget* w) { return qobject_cast<QAbstractScrollArea*>(w) != nullptr; }));
}

TEST_F(VariantScreensTest, GroupsAreAssignedFilteredAndSentInAnswerOrder) {
    EditVariantGroups* groups = openGroups(1); // Oud grades: four combinations, the first assigned
    ASSERT_TRUE(waitFor([&] { return groups->loaded(); }));
    ASSERT_EQ(groups->groups().size(), 4);
    EXPECT_EQ(catalog::groupStripeColour(groups->groups()[0]), QColor(0xFF4CAF50));
    EXPECT_EQ(catalog::groupStripeColour(groups->groups()[1]), QColor(0xFFFFA726));
    ASSERT_EQ(groups->groupAttributes()[3].size(), 2);
    EXPECT_EQ(groups->groupAttributes()[3][1].attributeNameEn, QStringLiteral("24 g"));

    groups->setUnassignedOnly(true);
    EXPECT_EQ(groups->shownCards().size(), 3);
    ProductEntity product;
    product.id = 7;
    product.productNameEn = QStringLiteral("Hindi Oud");
    for (int g : {1, 2, 3})
        groups->assign(g, product);
    EXPECT_TRUE(groups->shownCards().isEmpty());
    EXPECT_TRUE(groups->emptyState()->isVisibleTo(groups));
    EXPECT_EQ(groups->emptyState()->findChild<QLabel*>(QStringLiteral("allAssigned"))->text(),
              QStringLiteral("All combinations are assigned."));
    groups->clear(0);
    EXPECT_EQ(groups->shownCards(), QList<int>{0});
    expectNoStaleTexts(groups);

    groups->submitButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return backend.lastRequestTo(QLatin1String(Routes::kUpdateGroupsPath)).has_value(); }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kUpdateGroupsPath))->json();
    EXPECT_EQ(body["CollectionID"], 2);
    ASSERT_EQ(body["attributeGroupsDTOs"].size(), 4U);
    EXPECT_EQ(body["attributeGroupsDTOs"][0]["targetProductID"], nullptr);
    EXPECT_EQ(body["attributeGroupsDTOs"][0]["targetProduct"], nullptr);
    EXPECT_EQ(body["attributeGroupsDTOs"][1]["targetProductID"], 7);
    EXPECT_EQ(body["attributeGroupsDTOs"][1]["targetProduct"], nullptr);
    ASSERT_TRUE(waitFor([&] { return shownScreen<EditVariantGroups>() == nullptr; }));
    EXPECT_EQ(toastText(), QStringLiteral("Variant Groups Updated Successfully."));
}

TEST_F(VariantScreensTest, AnAttributeIdWithoutAttributeStopsTheGroupsEditor) {
    variants.collections[2]["groups"][0]["attributesIDs"] = Json::array({9999});
    EditVariantGroups* groups = openGroups(2);
    ASSERT_TRUE(waitFor([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), QStringLiteral("An error occurred, please contact customer service."));
    EXPECT_FALSE(groups->loaded());
    EXPECT_FALSE(groups->submitButton()->isVisibleTo(groups));
}

TEST_F(VariantScreensTest, SecondNamesShowOnlyWhatDiffers) {
    const struct {
        std::optional<QString> en;
        std::optional<QString> ar;
        std::optional<QString> second;
    } cases[] = {{"Rose", "ورد", QStringLiteral("ورد")},
                 {"Rose", " Rose ", std::nullopt},
                 {"Rose", std::nullopt, std::nullopt},
                 {std::nullopt, "ورد", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(catalog::secondName(c.en, c.ar), c.second) << c.en.value_or("").toStdString();
    SessionFacts::setStoreLanguages(QStringLiteral("en"), std::nullopt);
    EXPECT_EQ(catalog::secondName(QStringLiteral("Rose"), QStringLiteral("ورد")), std::nullopt);
}

// ---- the option groups library

TEST_F(VariantScreensTest, ValueTextsCarryTheirPriceDifference) {
    ProductOptionEntity group;
    const auto value = [](const char* name, std::optional<double> price) {
        ProductOptionValueEntity v;
        v.nameEn = QString::fromUtf8(name);
        v.nameAr = QString::fromUtf8(name);
        v.priceDelta = price;
        return v;
    };
    group.values = QList<ProductOptionValueEntity>{value("S", 0), value("M", 2.5), value("L", 2),
                                                   value("XS", -1), value("Gift", std::nullopt)};
    // Written as the store's prices are, each in its own left-to-right run that does not break between
    // the code and the amount.
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    const auto run = [](const char* text) {
        return u'\u2066' + QString::fromUtf8(text).replace(u' ', QChar(QChar::Nbsp)) + u'\u2069';
    };
    EXPECT_EQ(catalog::optionValuesText(group), "S · M (" + run("+OMR 2.500") + ") · L (" +
                                                    run("+OMR 2.000") + ") · XS (" + run("-OMR 1.000") +
                                                    ") · Gift");
}

// Narrow, an option group's card shows its type and its values with their prices whole, in either
// language: each wraps onto the lines it needs and the card's line grows with them.
TEST_F(VariantScreensTest, NarrowAnOptionGroupCardShowsItsTypeAndValuesWhole) {
    app->resize(460, 800);
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    S::load("ar");
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    auto* table = library->findChild<ResponsiveTable*>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    QListView* cards = table->cards();
    const auto wholeOnCard = [&](int row) {
        QWidget* card = cards->indexWidget(cards->model()->index(row, 0));
        const QList<QLabel*> texts =
            card ? card->findChildren<QLabel*>(QStringLiteral("wrappedText")) : QList<QLabel*>{};
        const ProductOptionEntity& group = library->rows()[row];
        QStringList shown;
        for (QLabel* text : texts)
            if (text->isVisible() && text->height() >= text->heightForWidth(text->width()) &&
                cards->visualRect(cards->model()->index(row, 0))
                    .contains(QRect(text->mapTo(cards->viewport(), QPoint(0, 0)), text->size())) &&
                // No word wider than its place, cut at both sides ("(إضافات)" losing its brackets).
                inkLeftEdge(text, text) > 0 && inkRightEdge(text, text) < text->width() - 1)
                shown << text->text();
        return shown == QStringList{catalog::optionGroupType(group), catalog::optionValuesText(group)};
    };
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(waitFor([&] { return wholeOnCard(row); })) << row;
    }
}

TEST_F(VariantScreensTest, ANewGroupTakesMinusTwoAndItsFirstValueMinusThree) {
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    library->addButton()->click();
    ASSERT_TRUE(dialogShown());
    auto* editor = dialog()->findChild<catalog::ProductOptionGroupEditor*>(QStringLiteral("po_dialog_-2"));
    ASSERT_TRUE(editor);
    editor->addValue();
    QTest::mouseClick(inDialog<QAbstractButton>("submit"), Qt::LeftButton);
    EXPECT_EQ(toastText(), QStringLiteral("Please fill the option group name."));
    const QList<CustomTextField*> fields = editor->findChildren<CustomTextField*>();
    ASSERT_FALSE(fields.isEmpty());
    // Every name; the value's numbers keep their 0.
    catalog::OptionValueRow* row = editor->valueRow(-3);
    ASSERT_TRUE(row);
    for (CustomTextField* field : fields)
        if (field != row->priceDelta() && field != row->discount()) field->setText(QStringLiteral("Wrap"));
    QTest::mouseClick(inDialog<QAbstractButton>("submit"), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return backend.lastRequestTo(QLatin1String(Routes::kSaveGroupPath)).has_value(); }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kSaveGroupPath))->json();
    EXPECT_EQ(body["id"], -2);
    ASSERT_EQ(body["values"].size(), 1U);
    EXPECT_EQ(body["values"][0]["id"], -3);
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Option group saved."); }));
    EXPECT_TRUE(waitFor([&] { return library->rows().size() == 5; }));
    expectNoStaleTexts(library);
}

// A price difference or a discount that is no number is refused, not saved as 0: the typed text stays
// for the merchant to mend, and once it reads as a number the group is saved with it.
TEST_F(VariantScreensTest, ANumberWithLettersIsRefusedAndKeptUntilItReads) {
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    library->rowAction(0, QStringLiteral("edit"))->click();
    ASSERT_TRUE(dialogShown());
    auto* editor = dialog()->findChild<catalog::ProductOptionGroupEditor*>(QStringLiteral("po_dialog_501"));
    ASSERT_TRUE(editor);
    const QList<catalog::OptionValueRow*> rows = editor->findChildren<catalog::OptionValueRow*>();
    ASSERT_FALSE(rows.isEmpty());
    catalog::OptionValueRow* row = rows.first();
    struct Case {
        CustomTextField* field;
        const char* typed;
        QString refusal;
    };
    const Case cases[] = {
        {row->priceDelta(), "1.5x", QStringLiteral("A price difference must be a number, such as 1.5.")},
        {row->discount(), "abc", QStringLiteral("A discount must be a number, such as 0.5.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.field->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(inDialog<QAbstractButton>("submit"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return toastText() == c.refusal; }));
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(sent(Routes::kSaveGroupPath), 0);
        c.field->setText(QString());
    }
    row->priceDelta()->setText(QStringLiteral("1.5"));
    QTest::mouseClick(inDialog<QAbstractButton>("submit"), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return backend.lastRequestTo(QLatin1String(Routes::kSaveGroupPath)).has_value(); }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kSaveGroupPath))->json();
    ASSERT_FALSE(body["values"].empty());
    EXPECT_EQ(body["values"][0]["priceDelta"], 1.5);
}

TEST_F(VariantScreensTest, ClosingTheDialogLeavesTheRowAsItWas) {
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    const Json before = library->rows()[0].toJson();
    library->rowAction(0, QStringLiteral("edit"))->click();
    ASSERT_TRUE(dialogShown());
    auto* editor = dialog()->findChild<catalog::ProductOptionGroupEditor*>(QStringLiteral("po_dialog_501"));
    ASSERT_TRUE(editor);
    editor->addValue();
    EXPECT_TRUE(dialog()->findChild<QLabel*>(QStringLiteral("sharedWarning")));
    dialog()->closeDialog();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    EXPECT_EQ(library->rows()[0].toJson(), before);
    EXPECT_EQ(sent(Routes::kSaveGroupPath), 0);
}

TEST_F(VariantScreensTest, ARefusedDeleteOfAUsedGroupAsksToDeleteFromAllProducts) {
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    // The open question whose red button reads `title`.
    const auto question = [this](const QString& title) -> AlertDialog* {
        for (AlertDialog* d : app->findChildren<AlertDialog*>())
            if (auto* button = d->findChild<QPushButton*>(QStringLiteral("yesButton"));
                button && button->text() == title)
                return d;
        return nullptr;
    };
    // Size (501) is used by four products.
    QCoro::connect(library->remove(0), library, [] {});
    ASSERT_TRUE(waitFor([&] { return question(QStringLiteral("Delete")); }));
    QTest::mouseClick(
        question(QStringLiteral("Delete"))->findChild<QPushButton*>(QStringLiteral("yesButton")),
        Qt::LeftButton);
    AlertDialog* force = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (force = question(QStringLiteral("Delete from all products"))) != nullptr; }));
    EXPECT_EQ(feedback.errors.size(), 1); // the server's refusal
    QStringList texts;
    for (QLabel* label : force->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Used by 4 product(s). Delete this option group? Products using it will "
                       "lose it; past orders keep what was bought.")))
        << texts.join(u'|').toStdString();
    QTest::mouseClick(force->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 3; }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kDeleteGroupPath))->json(),
              (Json{{"ID", 501}, {"Force", true}}));

    // A dropped connection asks nothing more.
    // The client sends a request again once when its connection closed before the answer: both go.
    for (int attempt = 0; attempt < 2; ++attempt)
        backend.once(QStringLiteral("POST"), QLatin1String(Routes::kDeleteGroupPath),
                     testbackend::Answer::dropped());
    bool done = false;
    QCoro::connect(library->remove(0), library, [&done] { done = true; });
    ASSERT_TRUE(waitFor([&] { return question(QStringLiteral("Delete")); }));
    QTest::mouseClick(
        question(QStringLiteral("Delete"))->findChild<QPushButton*>(QStringLiteral("yesButton")),
        Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return done; }))
        << sent(Routes::kDeleteGroupPath) << " " << feedback.errorTexts().join(u'|').toStdString();
    EXPECT_GE(sent(Routes::kDeleteGroupPath), 3);
    EXPECT_EQ(library->rows().size(), 3);
    EXPECT_EQ(question(QStringLiteral("Delete from all products")), nullptr);
}

TEST_F(VariantScreensTest, AViewOnlyMemberCannotChangeTheLibraryOrDeleteACollection) {
    signInAsMember({{"ecommerce.products", 1}, {"ecommerce.variants", 1}}, QStringLiteral("ecommerce"));
    auto* library = open<ProductOptionGroupsView>(QStringLiteral("/product-options"));
    ASSERT_TRUE(waitFor([&] { return library->rows().size() == 4; }));
    for (const char* name : {"duplicate", "delete"}) {
        ActionButton* button = library->rowAction(0, QLatin1String(name));
        button->refresh();
        EXPECT_FALSE(button->isActive()) << name;
    }
    library->rowAction(0, QStringLiteral("edit"))->click();
    ASSERT_TRUE(dialogShown());
    EXPECT_FALSE(inDialog<QAbstractButton>("submit")->isEnabled());
    dialog()->closeDialog();

    auto* list = open<VariantsView>(QStringLiteral("/variants"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    list->rowAction(0, QStringLiteral("delete"))->refresh();
    EXPECT_FALSE(list->rowAction(0, QStringLiteral("delete"))->isActive());
    // The groups editor keeps the list's page, and with it the list's rights.
    list->rowAction(0, QStringLiteral("groups"))->click();
    auto* groups = shownScreen<EditVariantGroups>();
    ASSERT_TRUE(waitFor([&] { return groups->loaded(); }));
    groups->submitButton()->refresh();
    EXPECT_FALSE(groups->submitButton()->isEnabled());

    refuseChanges();
    const auto refused = QCoro::waitFor(api().products().duplicateOptionGroup(501));
    EXPECT_TRUE(refused.failed());
    ASSERT_FALSE(feedback.errors.isEmpty());
    EXPECT_TRUE(feedback.errors.last().text.startsWith(S::current().PERMISSION_denied()));
}

} // namespace variant_screens_test
} // namespace velmora::test
