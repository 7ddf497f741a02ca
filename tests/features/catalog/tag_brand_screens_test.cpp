#include "catalog_structure_fixture.h"
#include "core/color.h"
#include "features/catalog/brand_screens.h"
#include "features/catalog/product_search.h"
#include "features/catalog/tag_screens.h"
#include "test_backend.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/responsive_table.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTableView>

namespace velmora::test {
namespace tag_brand_screens_test {

using catalog::AddEditBrand;
using catalog::AddEditTags;
using catalog::BrandsView;
using catalog::TagsView;
using Routes = testbackend::CatalogStructureRoutes;

ProductEntity product(qint64 id, double price, std::optional<qint64> tax) {
    ProductEntity p;
    p.id = id;
    p.sellingPrice = price;
    if (tax) {
        p.classification = ClassificationEntity{};
        p.classification->taxPercentage = tax;
    }
    return p;
}

class TagBrandScreensTest : public CatalogStructureTest {
protected:
    // The screen of the route once it shows (an editor opened by id alone after its record loads).
    template <class Screen> Screen* pushed(const QString& route) {
        router().push(route);
        auto* screen = waitForScreen<Screen>();
        EXPECT_TRUE(screen);
        return screen;
    }
    // The viewer's token with the owner's rights on the page: the page offers the change, the backend
    // refuses it.
    void refuseChanges() {
        backend.addViewOnlyMember(QStringLiteral("viewer@store.test"));
        signIn(testbackend::AuthRoutes::makeJwt(Json{{"MerchantID", "1001"}, {"sub", "viewer@store.test"}}));
    }
};

TEST_F(TagBrandScreensTest, ANewTagKeepsTheDefaultColourInLowerCaseAndAssignsNothingWithoutProducts) {
    auto* list = open<TagsView>(QStringLiteral("/tags"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 5; }));
    list->addButton()->click();
    auto* editor = shownScreen<AddEditTags>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->color(), QStringLiteral("#ff0000ff"));
    editor->submitButton()->click();
    EXPECT_EQ(toastText(), QStringLiteral("Please Fill English Tag Name"));
    editor->nameEnField()->setText(QStringLiteral("Eid"));
    editor->nameArField()->setText(QStringLiteral("عيد"));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/tags"); }));
    EXPECT_EQ(lastBody(Routes::kCreateTagPath),
              (Json{{"NameEn", "Eid"}, {"NameAr", "عيد"}, {"Color", "#ff0000ff"}, {"IsActive", true}}));
    EXPECT_EQ(sent(Routes::kAssignTagPath), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Tag Created Successfully."));
    ASSERT_EQ(shownScreen<TagsView>(), list);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 6; }));
    expectNoStaleTexts(list);
}

TEST_F(TagBrandScreensTest, AnEditedTagAlwaysSendsItsWholeProductListAndRefusesADuplicate) {
    auto* list = open<TagsView>(QStringLiteral("/tags"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 5; }));
    list->rowAction(0, QStringLiteral("edit"))->click(); // "New arrival", four products
    auto* editor = shownScreen<AddEditTags>();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->products().size(), 4);
    EXPECT_EQ(editor->color(), QStringLiteral("#2e7d32ff"));
    editor->productSearched(editor->products()[1]);
    EXPECT_EQ(toastText(), QStringLiteral("Product is already assigned to this tag"));
    EXPECT_EQ(editor->products().size(), 4);
    expectNoStaleTexts(editor);

    router().back();
    list->rowAction(3, QStringLiteral("edit"))->click(); // "Gift idea", no products
    editor = shownScreen<AddEditTags>();
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kAssignTagPath) == 1; }));
    EXPECT_EQ(lastBody(Routes::kAssignTagPath), (Json{{"EntityID", 34}, {"List", Json::array()}}));
    EXPECT_EQ(lastBody(Routes::kUpdateTagPath)["IsActive"], false);
    EXPECT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Tag Edited Successfully."); }));
}

// Products go onto a tag one after another from the keyboard: after Enter picks one, the caret waits in
// the emptied search for the next.
TEST_F(TagBrandScreensTest, TheProductSearchKeepsTheKeyboardAfterEachPick) {
    router().replaceAll(QStringLiteral("/tags"));
    auto* editor = pushed<AddEditTags>(QStringLiteral("/tags/add"));
    ASSERT_TRUE(editor);
    app->activateWindow();
    editor->searchField()->input()->setFocus(Qt::MouseFocusReason);
    for (int added = 1; added <= 2; ++added) {
        QPointer<catalog::CustomProductSearch> search = editor->searchField();
        ASSERT_TRUE(waitFor([&] { return search->input()->hasFocus(); })) << added;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("musk"));
        ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); })) << added;
        if (added == 2) QTest::keyClick(search->input(), Qt::Key_Down); // the first is on the tag already
        QTest::keyClick(search->input(), Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !search; })) << added; // a fresh field in its place
        EXPECT_EQ(editor->products().size(), added);
        EXPECT_TRUE(editor->searchField()->input()->text().isEmpty()) << added;
    }
    EXPECT_TRUE(waitFor([&] { return editor->searchField()->input()->hasFocus(); }));
}

TEST_F(TagBrandScreensTest, AFailedAssignmentKeepsTheEditorOnTheSavedTag) {
    router().replaceAll(QStringLiteral("/tags"));
    auto* editor = pushed<AddEditTags>(QStringLiteral("/tags/add"));
    editor->nameEnField()->setText(QStringLiteral("Eid"));
    editor->nameArField()->setText(QStringLiteral("عيد"));
    ProductEntity first;
    first.id = 9;
    editor->productSearched(first);
    backend.once(QStringLiteral("POST"), QLatin1String(Routes::kAssignTagPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Assignment failed")));
    QCoro::waitFor(editor->save());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Assignment failed"});
    EXPECT_EQ(toastText(), QString()); // no success
    EXPECT_EQ(shownScreen<AddEditTags>(), editor);
    ASSERT_TRUE(editor->savedTagId().has_value());
    const qint64 saved = *editor->savedTagId();

    QCoro::waitFor(editor->save());
    EXPECT_EQ(sent(Routes::kCreateTagPath), 1);
    EXPECT_EQ(lastBody(Routes::kUpdateTagPath)["ID"], saved);
    EXPECT_EQ(lastBody(Routes::kAssignTagPath), (Json{{"EntityID", saved}, {"List", Json::array({9})}}));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("/tags"));
    EXPECT_EQ(toastText(), QStringLiteral("Tag Created Successfully."));
}

TEST_F(TagBrandScreensTest, ARefusedTagToggleTurnsTheMarkBack) {
    auto* list = open<TagsView>(QStringLiteral("/tags"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 5; }));
    refuseChanges();
    list->rowAction(0, QStringLiteral("toggle"))->click();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return sent(Routes::kUpdateTagPath) == 1; }));
    EXPECT_EQ(lastBody(Routes::kUpdateTagPath)["IsActive"], false);
    ASSERT_TRUE(waitFor([&] { return !feedback.errors.isEmpty(); }));
    EXPECT_EQ(list->rows()[0].isActive, true);
    EXPECT_EQ(list->rowAction(0, QStringLiteral("toggle"))->toolTip(), QStringLiteral("Disable Tag"));
}

TEST_F(TagBrandScreensTest, ANarrowTagCardShowsTheTagsColour) {
    app->resize(600, 800);
    auto* list = open<TagsView>(QStringLiteral("/tags"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 5 && list->table()->showsCards(); }));
    // The cards draw the colour cell's mark (the wide table lays its dot widget over the cell).
    QAbstractItemModel* model = list->table()->cards()->model();
    ASSERT_TRUE(model);
    for (int row = 0; row < list->rows().size(); ++row) {
        const QImage dot = model->index(row, catalog::kTagColor).data(Qt::DecorationRole).value<QImage>();
        ASSERT_FALSE(dot.isNull()) << row;
        const QColor expected = QColor::fromRgba(*HexColor::fromHexNullable(*list->rows()[row].color));
        EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2).rgb(), expected.rgb()) << row;
    }
    // The editor's product cards draw each product's picture too.
    auto* editor = pushed<AddEditTags>(QStringLiteral("/tags/%1/edit").arg(*list->rows()[0].id));
    ASSERT_TRUE(waitFor([&] { return !editor->products().isEmpty() && editor->table()->showsCards(); }));
    QAbstractItemModel* products = editor->table()->cards()->model();
    ASSERT_TRUE(waitFor([&] {
        return products->index(0, catalog::kTagProductImage).data(Qt::DecorationRole).metaType() ==
               QMetaType::fromType<QImage>();
    }));
}

TEST_F(TagBrandScreensTest, EveryLogoStaysOverItsOwnCellWhenTheColumnsAreSharedAgain) {
    auto* list = open<BrandsView>(QStringLiteral("/brands"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 4; }));
    app->resize(1400, 900);
    QTableView* view = list->table()->table();
    // Each row's logo widget covers the whole of its cell, in the new widths.
    ASSERT_TRUE(waitFor([&] {
        for (int row = 0; row < 4; ++row) {
            const QModelIndex cell = view->model()->index(row, catalog::kBrandImage);
            QWidget* logo = view->indexWidget(cell);
            if (!logo || logo->geometry() != view->visualRect(cell)) return false;
        }
        return true;
    }));
}

TEST_F(TagBrandScreensTest, PricesCarryTheClassificationsTaxOnlyWithVat) {
    SessionFacts::setStoreCurrencyDecimals(3);
    EXPECT_EQ(catalog::tagProductPrice(product(1, 10, 5), true), QStringLiteral("10.500"));
    EXPECT_EQ(catalog::tagProductPrice(product(1, 10, 5), false), QStringLiteral("10.000"));
    EXPECT_EQ(catalog::tagProductPrice(product(1, 10, std::nullopt), true), QStringLiteral("10.000"));
    ProductEntity unpriced;
    EXPECT_EQ(catalog::tagProductPrice(unpriced, true), QStringLiteral("0.000"));
}

TEST_F(TagBrandScreensTest, ANewBrandNeedsItsNamesThenALogo) {
    auto* list = open<BrandsView>(QStringLiteral("/brands"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 4; }));
    list->addButton()->click();
    auto* editor = shownScreen<AddEditBrand>();
    ASSERT_TRUE(editor);
    const struct {
        const char* en;
        const char* ar;
        const char* toast;
    } steps[] = {{"", "", "Please Fill English Brand Name"},
                 {"Oudh", "", "Please Fill Arabic Brand Name"},
                 {"Oudh", "عود", "Please Add a Brand Image"}};
    for (const auto& step : steps) {
        editor->nameEnField()->setText(QString::fromUtf8(step.en));
        editor->nameArField()->setText(QString::fromUtf8(step.ar));
        // Enter in a name runs the same checks as Submit.
        QTest::keyClick(editor->nameArField()->input(), Qt::Key_Return);
        EXPECT_EQ(toastText(), QLatin1String(step.toast));
    }
    EXPECT_EQ(sent(Routes::kCreateBrandPath), 0);
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    editor->picture().updateBytes(bytes, media::FileTypeExtension::image);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/brands"); }));
    const auto form = lastForm(Routes::kCreateBrandPath);
    EXPECT_EQ(form.value(QStringLiteral("ShouldUploadPhoto")), QStringLiteral("true"));
    EXPECT_EQ(form.value(QStringLiteral("file:UploadFile")), QStringLiteral("image"));
    EXPECT_EQ(toastText(), QStringLiteral("Brand Added Successfully"));
    ASSERT_EQ(shownScreen<BrandsView>(), list);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 5; }));
    expectNoStaleTexts(list);
}

TEST_F(TagBrandScreensTest, AnEditedBrandWithoutANewLogoSendsNoFile) {
    auto* list = open<BrandsView>(QStringLiteral("/brands"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 4; }));
    list->rowAction(1, QStringLiteral("edit"))->click();
    auto* editor = shownScreen<AddEditBrand>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->idField()->text(), QStringLiteral("2"));
    // The stored logo's size, asked of the demo store by HEAD.
    auto* field = editor->findChild<media::ImagePDFPickerView*>();
    ASSERT_TRUE(field);
    EXPECT_TRUE(waitFor([&] { return !field->sizeText()->text().isEmpty(); }));
    editor->nameEnField()->setText(QStringLiteral("Qasr"));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/brands"); }));
    const auto form = lastForm(Routes::kUpdateBrandPath);
    EXPECT_EQ(form.value(QStringLiteral("ID")), QStringLiteral("2"));
    EXPECT_EQ(form.value(QStringLiteral("nameEn")), QStringLiteral("Qasr"));
    EXPECT_EQ(form.value(QStringLiteral("ShouldUploadPhoto")), QStringLiteral("false"));
    EXPECT_FALSE(form.contains(QStringLiteral("file:UploadFile")));
    EXPECT_EQ(toastText(), QStringLiteral("Brand Updated Successfully"));
    ASSERT_TRUE(waitFor([&] { return list->rows()[1].nameEn == QStringLiteral("Qasr"); }));
    editor = pushed<AddEditBrand>(QStringLiteral("/brands/1/edit"));
    ASSERT_TRUE(editor);
    expectNoStaleTexts(editor);
}

TEST_F(TagBrandScreensTest, ADeepLinkToAMissingBrandGoesBack) {
    router().replaceAll(QStringLiteral("/tags"));
    router().push(QStringLiteral("/brands/99/edit"));
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/tags"); }));
    EXPECT_EQ(toastText(), QStringLiteral("The item you opened no longer exists"));
}

TEST_F(TagBrandScreensTest, AViewOnlyMemberSeesTheChangesDisabled) {
    signInAsViewer(QStringLiteral("ecommerce.tags"));
    auto* tags = open<TagsView>(QStringLiteral("/tags"));
    ASSERT_TRUE(waitFor([&] { return tags->rows().size() == 5; }));
    for (const char* name : {"toggle", "delete"}) {
        ActionButton* button = tags->rowAction(0, QLatin1String(name));
        button->refresh();
        EXPECT_FALSE(button->isActive()) << name;
        EXPECT_EQ(button->toolTip(), S::current().PERMISSION_denied()) << name;
    }
    tags->rowAction(0, QStringLiteral("edit"))->click();
    auto* editor = shownScreen<AddEditTags>();
    ASSERT_TRUE(editor);
    editor->submitButton()->refresh();
    EXPECT_FALSE(editor->submitButton()->isEnabled());

    signInAsMember({{"ecommerce.brands", 1}}, QStringLiteral("ecommerce"));
    auto* brands = open<BrandsView>(QStringLiteral("/brands"));
    ASSERT_TRUE(waitFor([&] { return brands->rows().size() == 4; }));
    ActionButton* remove = brands->rowAction(0, QStringLiteral("delete"));
    remove->refresh();
    EXPECT_FALSE(remove->isActive());
    const auto refused = QCoro::waitFor(api().classifications().deleteBrand(1));
    EXPECT_TRUE(refused.failed());
    ASSERT_FALSE(feedback.errors.isEmpty());
    EXPECT_TRUE(feedback.errors.last().text.startsWith(S::current().PERMISSION_denied()));
}

} // namespace tag_brand_screens_test
} // namespace velmora::test
