#include "features/storefront/theming_navbar.h"

#include "catalog_editor_routes.h"
#include "core/session_facts.h"
#include "features/catalog/product_search.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront_fixture.h"
#include "navigation/permissions.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "ui/alert_dialogs.h"
#include "ui/animations.h"
#include "ui/buttons.h"
#include "ui/color_picker.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::storefront::ThemingNavbar;
using velmora::storefront::ThemingNavbarElements;
using velmora::testbackend::StorefrontRoutes;

namespace {

Json stored(qint64 id, const char* en, const char* ar, Json children = Json::array()) {
    return Json{{"id", id},
                {"nameEn", en},
                {"nameAr", ar},
                {"typeID", 1},
                {"displayOrder", 0},
                {"subElements", children},
                {"parentNavbarID", nullptr}};
}

class NavigationBarTest : public test::StorefrontPageTest {
protected:
    void SetUp() override {
        StorefrontPageTest::SetUp();
        SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
    }

    ThemingNavbar* openNavbar(const char* route, const QVariant& argument = {}) {
        auto* page = open<ThemingNavbar>(QString::fromLatin1(route), argument);
        EXPECT_TRUE(page);
        if (page) EXPECT_TRUE(waitFor([&] { return !page->elements()->isLoading(); }));
        return page;
    }
    void answerYes() {
        auto* dialog = app->findChild<AlertDialog*>();
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    }
    static QString buttonText(QAbstractButton* button) {
        auto* submit = qobject_cast<SubmitButton*>(button);
        return submit ? submit->label()->text() : QString();
    }

    StorefrontRoutes routes{backend};
};

TEST_F(NavigationBarTest, TheTabFollowsItsRouteAndTheBottomButtonFollowsTheTab) {
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabIndex(), 1);
    EXPECT_EQ(buttonText(page->bottomButton()), QStringLiteral("Submit"));
    page->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(buttonText(page->bottomButton()), QStringLiteral("Update"));
    for (const int asked : {5, -1}) {
        ThemingNavbar clamped(asked);
        EXPECT_EQ(clamped.tabIndex(), asked > 0 ? 1 : 0) << asked;
    }
}

// On a wide window the two tabs stand in the title's row, apart from the title, in either language.
TEST_F(NavigationBarTest, TheTabsStandApartFromThePageTitle) {
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 800);
        ThemingNavbar* page = openNavbar("/theme/navigation-list");
        ASSERT_TRUE(page);
        test::settleEvents();
        FitTextLabel* title = nullptr;
        for (TitleWidget* frame : page->findChildren<TitleWidget*>())
            if (frame->isVisible()) title = frame->titleLabel();
        ASSERT_TRUE(title);
        const QRect bar(page->tabBar()->mapTo(page, QPoint()), page->tabBar()->size());
        const QRect named(title->mapTo(page, QPoint()), title->size());
        EXPECT_GE(arabic ? named.left() - bar.right() : bar.left() - named.right(), 8) << arabic;
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(NavigationBarTest, UpdateSavesTheBarsStyleAndSections) {
    ThemingNavbar* page = openNavbar("/theme/navigation-list");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->manager() && page->manager()->isLoaded(); }));
    page->askToUpdate();
    answerYes();
    const QString path = QStringLiteral("/api/Theming/UpdateMerchantNavbarTheme");
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    const Json body = backend.lastRequestTo(path)->json();
    EXPECT_EQ(body["NavbarStyleID"], 2); // the stored one
    EXPECT_TRUE(body["NavbarCustomParameters"].is_string());
    test::expectNoStaleTexts(page);
}

TEST_F(NavigationBarTest, SubmitSendsDeletedIdsAndThePreOrderTreeThenLoadsItAgain) {
    routes.demoNavbar = Json::array({stored(12, "Gifts", "الهدايا"), stored(13, "Offers", "العروض")});
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    storefront::NavbarTree& tree = page->elements()->tree();
    const auto child = tree.addChild(12);
    ASSERT_EQ(child, -1);
    tree.remove(12);
    const qint64 root = tree.addRoot();
    const auto grandchild = tree.addChild(root);
    ASSERT_TRUE(grandchild);
    for (const qint64 id : {root, *grandchild}) {
        tree.findByID(id)->nameEn = QStringLiteral("New");
        tree.findByID(id)->nameAr = QStringLiteral("جديد");
    }
    const qsizetype loads = backend.requestsTo(QLatin1String(StorefrontRoutes::kNavbarElementsPath)).size();
    page->askToSubmit();
    answerYes();
    const QString path = QLatin1String(StorefrontRoutes::kUpdateNavbarElementsPath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    const Json body = backend.lastRequestTo(path)->json();
    EXPECT_EQ(body["deletedIDs"], Json::array({12}));
    ASSERT_EQ(body["elements"].size(), 3u);
    EXPECT_EQ(body["elements"][0]["id"], 13);
    EXPECT_EQ(body["elements"][1]["id"], root);
    EXPECT_EQ(body["elements"][2]["parentNavbarID"], root);
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(StorefrontRoutes::kNavbarElementsPath)).size() == loads + 1 &&
               !page->elements()->tree().roots().isEmpty() && *page->elements()->tree().roots().last().id > 0;
    }));
    EXPECT_EQ(toastText(), QStringLiteral("Updated Successfully"));
    // The store gave the new ones ids of its own, and the child follows its parent.
    const auto& saved = page->elements()->tree().roots();
    ASSERT_EQ(saved.size(), 2);
    ASSERT_TRUE(saved[1].subElements && saved[1].subElements->size() == 1);
    EXPECT_EQ(saved[1].subElements->first().parentNavbarID, saved[1].id);
}

// The bar as loaded leaves at once; another style or a changed navigation list asks the discard question
// once before a menu entry leaves the page, "No" keeps the change, and what was saved asks nothing.
TEST_F(NavigationBarTest, AChangedStyleOrListAsksOnceBeforeAMenuEntryLeaves) {
    routes.demoNavbar = Json::array({stored(12, "Gifts", "الهدايا"), stored(13, "Offers", "العروض")});
    const QString css = QStringLiteral("/theme/custom-css");
    const auto opened = [&](const char* route) {
        ThemingNavbar* page = openNavbar(route);
        if (page) EXPECT_TRUE(waitFor([&] { return page->manager() && page->manager()->isLoaded(); }));
        return page;
    };
    const auto left = [this] { return waitFor([this] { return shownScreen<ThemingNavbar>() == nullptr; }); };
    const struct {
        const char* route;
        std::function<void(ThemingNavbar*)> change;
        std::function<void(ThemingNavbar*)> save;
    } cases[] = {
        {"/theme/navigation-list",
         [](ThemingNavbar* p) {
             const qint64 other = p->manager()->selectedStyle().styleID == 1 ? 2 : 1;
             QCoro::waitFor(p->manager()->handleStyleChange(other));
         },
         [](ThemingNavbar* p) { p->askToUpdate(); }},
        {"/theme/navigation-elements",
         [](ThemingNavbar* p) { p->elements()->tree().findByID(12)->nameEn = QStringLiteral("Gift sets"); },
         [](ThemingNavbar* p) { p->askToSubmit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        ThemingNavbar* page = opened(c.route);
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->hasChanges());
        test::chooseMenuEntry(app.get(), css);
        ASSERT_TRUE(left());
        EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());

        page = opened(c.route);
        ASSERT_TRUE(page);
        c.change(page);
        EXPECT_TRUE(page->hasChanges());
        ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), css));
        EXPECT_TRUE(page->hasChanges());

        c.save(page);
        answerYes();
        ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
        ASSERT_TRUE(waitFor([&] { return !page->hasChanges(); }));
        test::chooseMenuEntry(app.get(), css);
        ASSERT_TRUE(left());
        EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
    }
}

TEST_F(NavigationBarTest, AMissingNameOrAScriptLinkStopsTheSaveAndOpensThatForm) {
    routes.demoNavbar = Json::array({stored(12, "Gifts", "الهدايا")});
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    ThemingNavbarElements* elements = page->elements();
    const qint64 blank = elements->tree().addRoot();
    elements->tree().expandedIDs.clear();
    QCoro::waitFor(elements->submit());
    EXPECT_EQ(toastText(), QStringLiteral("Please Fill English Navigation ELement Name"));
    EXPECT_TRUE(elements->tree().expandedIDs.contains(blank));

    elements->tree().remove(blank);
    elements->tree().setType(12, 4);
    elements->tree().findByID(12)->link = QStringLiteral("JavaScript:alert(document.cookie)");
    QCoro::waitFor(elements->submit());
    EXPECT_EQ(toastText(), QStringLiteral("Fix the link marked in red."));
    EXPECT_EQ(elements->badLink(), 12);
    auto* field = elements->findChild<CustomTextField*>(QStringLiteral("navbarLink"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasError());
    EXPECT_FALSE(backend.lastRequestTo(QLatin1String(StorefrontRoutes::kUpdateNavbarElementsPath)));
}

TEST_F(NavigationBarTest, RowsShowTheirTypeAndOnlyTheTopTwoLevelsTakeChildren) {
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    // The demo menu: three levels under "Perfumes".
    QStringList levelTwo;
    for (QWidget* row : page->elements()->findChildren<QWidget*>(QStringLiteral("navbarRow"))) {
        const qint64 id = row->property("elementID").toLongLong();
        const bool deepest = page->elements()->tree().depthForParent(
                                 page->elements()->tree().findByID(id)->parentNavbarID) == 2;
        EXPECT_EQ(row->findChild<QWidget*>(QStringLiteral("navbarAddChild")) == nullptr, deepest) << id;
        if (deepest) levelTwo << QString::number(id);
    }
    EXPECT_FALSE(levelTwo.isEmpty());
    test::expectNoLatinText(page, {QStringLiteral("—")});
}

TEST_F(NavigationBarTest, AProductFoundByNameJoinsTheElementOnceAndTheFormOpensAndClosesInItsTime) {
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    ThemingNavbarElements* elements = page->elements();
    // "Best sellers" (4) holds three products; the search finds the first of them and a new one.
    Json held = Json::object();
    held["id"] = *elements->tree().findByID(4)->products->first().id;
    held["productNameEn"] = "Held musk";
    const Json fresh{{"id", 9999}, {"productNameEn", "New musk"}};
    backend.setAnswer(QStringLiteral("POST"), QLatin1String(testbackend::CatalogEditorRoutes::kSearchPath),
                      testbackend::Answer::envelope(Json::array({held, fresh})));
    elements->toggleForm(4);
    ASSERT_TRUE(waitFor([&] { return elements->formOf(4) != nullptr; }));
    QWidget* form = elements->formOf(4);
    ASSERT_TRUE(waitFor([&] { return form->height() >= form->sizeHint().height(); })); // grown in its time

    const auto pick = [&](int downs) {
        auto* search = elements->formOf(4)->findChild<catalog::CustomProductSearch*>();
        ASSERT_TRUE(search);
        app->activateWindow(); // the list opens only while the field has the keyboard focus
        search->input()->setFocus();
        ASSERT_TRUE(waitFor([&] { return search->input()->hasFocus(); }));
        QTest::keyClicks(search->input(), QStringLiteral("musk"));
        ASSERT_TRUE(waitFor([&] { return search->suggestionsShown(); }));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(search->input(), Qt::Key_Down);
        QTest::keyClick(search->input(), Qt::Key_Return);
    };
    pick(0);
    EXPECT_EQ(toastText(), QStringLiteral("Product is already assigned to this navbar element"));
    EXPECT_EQ(elements->tree().findByID(4)->products->size(), 3);
    pick(1);
    ASSERT_TRUE(waitFor([&] { return elements->tree().findByID(4)->products->size() == 4; }));
    EXPECT_EQ(elements->tree().findByID(4)->productsIDs->last(), 9999);
    // The field is made anew, empty, for the longer list.
    ASSERT_TRUE(waitFor([&] {
        return elements->formOf(4) &&
               elements->formOf(4)->findChild<QWidget*>(QStringLiteral("navbar_product_search_4_4"));
    }));

    elements->toggleForm(4);
    EXPECT_FALSE(elements->tree().expandedIDs.contains(4));
    ASSERT_TRUE(waitFor([&] { return elements->formOf(4) == nullptr; })); // shrunk, then gone
}

// A filled form still says what each box holds: the two names by their language, the type list, and the
// colour, whose reset is offered only while the element has a colour of its own.
TEST_F(NavigationBarTest, TheElementFormNamesItsFieldsAndAColourOfItsOwnCanBeReset) {
    Json coloured = stored(12, "Gifts", "الهدايا");
    coloured["color"] = "#e53935ff";
    routes.demoNavbar = Json::array({coloured, stored(13, "Offers", "العروض")});
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    ThemingNavbarElements* elements = page->elements();
    elements->toggleForm(12);
    ASSERT_TRUE(waitFor([&] { return elements->formOf(12) != nullptr; }));
    QWidget* form = elements->formOf(12);
    ASSERT_TRUE(waitFor([&] { return form->height() >= form->sizeHint().height(); })); // grown in its time
    const auto caption = [&](const char* name) {
        auto* field = form->findChild<CustomTextField*>(QLatin1String(name));
        return field && field->caption() ? field->caption()->text() : QString();
    };
    EXPECT_EQ(caption("navbarNameEn"), QStringLiteral("Navigation English Title"));
    EXPECT_EQ(caption("navbarNameAr"), QStringLiteral("Navigation Arabic Title"));
    EXPECT_EQ(form->findChild<CustomTextField*>(QStringLiteral("navbarNameEn"))->text(),
              QStringLiteral("Gifts"));
    auto* type = form->findChild<WizardDropdown*>(QStringLiteral("navbarTypeList"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->label(), QStringLiteral("Select Element Type"));
    auto* color = form->findChild<QLabel*>(QStringLiteral("navbarColorCaption"));
    ASSERT_TRUE(color);
    EXPECT_EQ(color->text(), QStringLiteral("Color"));
    EXPECT_TRUE(color->isVisible());
    auto* reset = form->findChild<QAbstractButton*>(QStringLiteral("navbarColorReset"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Back to the default color"));
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_FALSE(elements->tree().findByID(12)->color.has_value());
    ASSERT_TRUE(waitFor([&] {
        return elements->formOf(12) &&
               !elements->formOf(12)->findChild<QAbstractButton*>(QStringLiteral("navbarColorReset"));
    }));
    // Without a colour the swatch is clear and the caption stays.
    auto* swatch = elements->formOf(12)->findChild<CustomColorPicker*>(QStringLiteral("navbarColor"));
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->shownColor().alpha(), 0);
    EXPECT_TRUE(elements->formOf(12)->findChild<QLabel*>(QStringLiteral("navbarColorCaption")));
}

// On a store in Arabic alone, a new element's form and a saved one's are as tall as their one name field,
// the type list and the colour make them: nothing stretches them to fill the page.
TEST_F(NavigationBarTest, AnArabicOnlyStoresElementFormIsAsTallAsItsFields) {
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), std::nullopt);
    routes.demoNavbar = Json::array({stored(12, "", "الهدايا")});
    ThemingNavbar* page = openNavbar("/theme/navigation-elements");
    ASSERT_TRUE(page);
    ThemingNavbarElements* elements = page->elements();
    const auto expectCompact = [&](qint64 id, const char* which) {
        QWidget* form = nullptr;
        ASSERT_TRUE(waitFor([&] {
            return (form = elements->formOf(id)) && form->height() >= form->sizeHint().height();
        })) << which;
        QApplication::processEvents();
        form = elements->formOf(id);
        EXPECT_FALSE(form->findChild<CustomTextField*>(QStringLiteral("navbarNameEn"))) << which;
        EXPECT_LE(form->height(), form->sizeHint().height()) << which;
        auto* name = form->findChild<CustomTextField*>(QStringLiteral("navbarNameAr"));
        auto* type = form->findChild<WizardDropdown*>(QStringLiteral("navbarTypeList"));
        ASSERT_TRUE(name && type) << which;
        // The type list stands right under the name field, as tall as it asks.
        EXPECT_LE(type->y() - (name->y() + name->height()), 12) << which;
        EXPECT_LE(type->height(), type->sizeHint().height()) << which;
    };
    elements->toggleForm(12);
    expectCompact(12, "saved");
    elements->toggleForm(12);
    ASSERT_TRUE(waitFor([&] { return elements->formOf(12) == nullptr; }));
    auto* add = page->findChild<QPushButton*>(QStringLiteral("addNavbarElement"));
    ASSERT_TRUE(add);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return elements->tree().roots().size() == 2; }));
    expectCompact(*elements->tree().roots().last().id, "new");
}

} // namespace
