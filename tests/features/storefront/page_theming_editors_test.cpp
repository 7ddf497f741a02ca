#include "features/storefront/page_theming_editors.h"

#include "api/storefront_endpoints.h"
#include "auth_routes.h"
#include "core/session_facts.h"
#include "features/storefront/custom_dropdown.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront_fixture.h"
#include "navigation/permissions.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/title_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::storefront::PageThemingEditor;
using velmora::testbackend::StorefrontRoutes;

namespace {

Json mainTools(const Json& sections) {
    for (const Json& section : sections)
        if (section.value("isMainSection", false)) return section["tools"];
    return nullptr;
}

class DesignPagesTest : public test::StorefrontPageTest {
protected:
    PageThemingEditor* openPage(const char* route) {
        auto* editor = open<PageThemingEditor>(QString::fromLatin1(route));
        EXPECT_TRUE(editor);
        if (!editor) return nullptr;
        EXPECT_TRUE(waitFor([&] { return editor->submission().has_value(); })) << route;
        return editor;
    }
    // "Update", then the question's "Yes"; returns the question asked.
    QString update(PageThemingEditor* editor) {
        editor->askToUpdate();
        auto* dialog = app->findChild<AlertDialog*>();
        if (!dialog) return {};
        QString question;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().endsWith(u'?')) question = label->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
        return question;
    }
    [[nodiscard]] qsizetype themeLoads() const {
        return backend.requestsTo(QLatin1String(StorefrontRoutes::kMerchantThemePath)).size();
    }
    std::optional<testbackend::RecordedRequest> waitForPost(const char* path) {
        const QString at = QLatin1String(path);
        waitFor([&] { return backend.lastRequestTo(at).has_value(); });
        return backend.lastRequestTo(at);
    }

    StorefrontRoutes routes{backend};
};

TEST_F(DesignPagesTest, CartAsksThenSavesItsStyleAndWholeSectionListAndReloadsTheTheme) {
    PageThemingEditor* editor = openPage("/theme/cart");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->submission()->styleID, 2);
    // The page's frame carries the design bar of its page.
    auto* bar = qobject_cast<storefront::SiteLookBar*>(editor->frame()->designBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->chooser()->selectedId(), QStringLiteral("cart"));
    // The demo store's style names, as the English page loaded them.
    test::expectNoLatinText(editor, {QStringLiteral("Classic Modern Minimal")});

    EXPECT_EQ(update(editor), QStringLiteral("Update Cart Settings?"));
    const auto posted = waitForPost("/api/Theming/UpdateMerchantCartTheme");
    ASSERT_TRUE(posted);
    const Json body = posted->json();
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body["CartStyleID"], 2);
    const Json sections = Json::parse(body["CartCustomParameters"].get<std::string>());
    EXPECT_EQ(mainTools(sections)["CartImageSize"], 88); // the saved value, sent again unchanged
    EXPECT_EQ(sections[1]["sectionTable"], "Themingbuttons");
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 2; }));
    EXPECT_EQ(toastText(), QStringLiteral("Updated Successfully"));
    test::expectNoStaleTexts(editor);
}

// A design page as loaded leaves at once; a changed style or strip asks the discard question once before a
// menu entry leaves it, "No" keeps the change, and a saved change asks nothing.
TEST_F(DesignPagesTest, AChangedStyleOrStripAsksOnceBeforeAMenuEntryLeaves) {
    const QString css = QStringLiteral("/theme/custom-css");
    const auto left = [this] {
        return waitFor([this] { return shownScreen<PageThemingEditor>() == nullptr; });
    };
    for (const char* route :
         {"/theme/cart", "/theme/product-card", "/theme/products-page", "/theme/summary-page",
          "/theme/ratings-page", "/theme/login-page", "/theme/profile-page", "/theme/general-settings",
          "/theme/product-details-page"}) {
        SCOPED_TRACE(route);
        PageThemingEditor* editor = openPage(route);
        ASSERT_TRUE(editor);
        if (editor->similarManager())
            ASSERT_TRUE(waitFor([&] { return editor->similarManager()->isLoaded(); }));
        EXPECT_FALSE(editor->hasChanges());
        test::chooseMenuEntry(app.get(), css);
        ASSERT_TRUE(left());
        EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
    }

    const struct {
        const char* route;
        std::function<void(PageThemingEditor*)> change;
        std::function<bool(PageThemingEditor*)> changed;
    } cases[] = {
        {"/theme/cart", [](PageThemingEditor* e) { QCoro::waitFor(e->manager()->handleStyleChange(1)); },
         [](PageThemingEditor* e) { return e->submission()->styleID == 1; }},
        {"/theme/product-details-page",
         [](PageThemingEditor* e) { QTest::mouseClick(e->similarSwitch(), Qt::LeftButton); },
         [](PageThemingEditor* e) { return !e->similarSwitch()->value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        PageThemingEditor* editor = openPage(c.route);
        ASSERT_TRUE(editor);
        if (editor->similarManager())
            ASSERT_TRUE(waitFor([&] { return editor->similarManager()->isLoaded(); }));
        c.change(editor);
        ASSERT_TRUE(c.changed(editor));
        EXPECT_TRUE(editor->hasChanges());
        ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), css));
        EXPECT_TRUE(c.changed(editor));

        const qsizetype loads = themeLoads();
        update(editor);
        ASSERT_TRUE(waitFor([&] { return themeLoads() == loads + 1 && !editor->isLoading(); }));
        ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
        EXPECT_FALSE(editor->hasChanges());
        test::chooseMenuEntry(app.get(), css);
        ASSERT_TRUE(left());
        EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
    }
}

// A style taken in a section's own chooser (the buttons of a card, the card of a list) goes through its
// sheet as the merchant takes it: the page redraws with the section in that style, and its chooser shows
// it, on every page that has such a section.
TEST_F(DesignPagesTest, AStyleTakenInASectionsChooserRedrawsThePageWithIt) {
    using Chooser = storefront::CustomDropdown<ThemingModel>;
    const auto shownChooser = [](QWidget* page) -> Chooser* {
        for (Chooser* chooser : page->findChildren<Chooser*>(QStringLiteral("referenceStyleChooser")))
            if (chooser->isVisible()) return chooser;
        return nullptr;
    };
    for (const char* route :
         {"/theme/product-card", "/theme/cart", "/theme/products-page", "/theme/product-details-page",
          "/theme/summary-page", "/theme/bank-transfer-page", "/theme/ratings-page", "/theme/profile-page"}) {
        PageThemingEditor* editor = openPage(route);
        ASSERT_TRUE(editor);
        storefront::ThemingSectionManager* manager =
            editor->similarManager() ? editor->similarManager() : editor->manager();
        ASSERT_TRUE(waitFor([&] { return manager->isLoaded() && shownChooser(manager); })) << route;
        test::settleEvents(); // the drawn tools have taken their starting values
        QPointer<Chooser> chooser = shownChooser(manager);
        ASSERT_TRUE(chooser->shownItem()) << route;
        const qint64 before = chooser->shownItem()->styleID;
        chooser->showDropdown();
        ASSERT_TRUE(waitFor([&] { return chooser && chooser->isOpen(); })) << route;
        qsizetype other = -1;
        for (qsizetype row = 0; row < chooser->visibleItems().size() && other < 0; ++row)
            if (chooser->items()[chooser->visibleItems()[row]].styleID != before) other = row;
        ASSERT_GE(other, 0) << route;
        const qint64 wanted = chooser->items()[chooser->visibleItems()[other]].styleID;
        chooser->clickRow(other);
        ASSERT_TRUE(waitFor([&] {
            Chooser* now = shownChooser(manager);
            return now && now != chooser && now->shownItem() && now->shownItem()->styleID == wanted;
        })) << route;
        bool carried = false;
        for (const auto& section : manager->sections())
            carried = carried || (!section.isMainSection && section.styleID == wanted);
        EXPECT_TRUE(carried) << route;
    }
}

TEST_F(DesignPagesTest, GeneralSettingsHideTheWhatsappButtonAndSendOnlyTheirParameters) {
    PageThemingEditor* editor = openPage("/theme/general-settings");
    ASSERT_TRUE(editor);
    for (const QLabel* label : editor->findChildren<QLabel*>(QStringLiteral("toolName")))
        EXPECT_NE(label->text(), QStringLiteral("Floating WhatsApp button"));
    ASSERT_TRUE(editor->findChild<storefront::DesignPageHelp*>());
    update(editor);
    const auto posted = waitForPost("/api/Theming/UpdateMerchantGeneralSettings");
    ASSERT_TRUE(posted);
    const Json body = posted->json();
    ASSERT_EQ(body.size(), 1u);
    const Json sections = Json::parse(body["GeneralCustomParameters"].get<std::string>());
    EXPECT_EQ(mainTools(sections)["FloatingWhatsappButton"], true);
}

TEST_F(DesignPagesTest, RatingsPageWithoutASavedStyleTakesStyleOne) {
    PageThemingEditor* editor = openPage("/theme/ratings-page");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->manager()->selectedStyle().styleID, 1);
    update(editor);
    const auto posted = waitForPost("/api/Theming/UpdateMerchantRatingsPageTheme");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->json()["RatingsPageStyleID"], 1);
}

TEST_F(DesignPagesTest, ProductDetailsSendsTheSimilarProductsKeysOnlyWhileItsSwitchIsOn) {
    PageThemingEditor* editor = openPage("/theme/product-details-page");
    ASSERT_TRUE(editor);
    // The stored theme has the strip: the switch is on and its editor follows.
    ASSERT_TRUE(editor->similarSwitch());
    EXPECT_TRUE(editor->similarSwitch()->value());
    ASSERT_TRUE(editor->similarManager());
    ASSERT_TRUE(waitFor([&] { return editor->similarManager()->isLoaded(); }));
    update(editor);
    auto posted = waitForPost("/api/Theming/UpdateMerchantProductDetailsTheme");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->json()["ProductDetailsSimilarProductsStyleId"], 2);
    EXPECT_TRUE(posted->json()["ProductDetailsSimilarProductsCustomParameters"].is_string());
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 2; }));

    backend.clearRequests();
    QTest::mouseClick(editor->similarSwitch(), Qt::LeftButton);
    EXPECT_FALSE(editor->similarManager());
    update(editor);
    posted = waitForPost("/api/Theming/UpdateMerchantProductDetailsTheme");
    ASSERT_TRUE(posted);
    const Json body = posted->json();
    ASSERT_TRUE(body.contains("ProductDetailsSimilarProductsStyleId"));
    EXPECT_TRUE(body["ProductDetailsSimilarProductsStyleId"].is_null());
    ASSERT_TRUE(body.contains("ProductDetailsSimilarProductsCustomParameters"));
    EXPECT_TRUE(body["ProductDetailsSimilarProductsCustomParameters"].is_null());
    // After the reload the switch shows what the store now has: no strip.
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 1 && !editor->similarSwitch()->value(); }));
}

TEST_F(DesignPagesTest, AStoreWithoutAThemeOpensWithoutAnErrorAndCanSave) {
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"MerchantID", std::to_string(testbackend::AuthRoutes::kNewStoreMerchantId)}}));
    PageThemingEditor* editor = openPage("/theme/login-page");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(toastText().isEmpty()) << toastText().toStdString();
    EXPECT_EQ(editor->submission()->styleID, 1);
    update(editor);
    ASSERT_TRUE(waitForPost("/api/Theming/UpdateMerchantLoginTheme"));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
    EXPECT_TRUE(routes.others.contains(std::to_string(testbackend::AuthRoutes::kNewStoreMerchantId)));
}

TEST_F(DesignPagesTest, UpdateWhileTheThemeStillLoadsSaysSoAndStartsNoSecondLoad) {
    auto slow = testbackend::Answer::envelope(StorefrontRoutes::demoTheme());
    slow.delayMs = 3000;
    backend.once(QStringLiteral("GET"), QLatin1String(StorefrontRoutes::kMerchantThemePath), slow);
    auto* editor = open<PageThemingEditor>(QStringLiteral("/theme/summary-page"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return themeLoads() == 1; }));
    QCoro::waitFor(editor->update());
    EXPECT_EQ(toastText(), QStringLiteral("Sorry, an error occurred, please try again later"));
    test::passProgramTime(50);
    EXPECT_EQ(themeLoads(), 1);
    EXPECT_FALSE(backend.lastRequestTo(QStringLiteral("/api/Theming/UpdateMerchantSummaryTheme")));
}

TEST_F(DesignPagesTest, TheSettingsOpenedFromADesignPageCarryNoDesignBar) {
    ASSERT_TRUE(openPage("/theme/cart"));
    router().replaceAll(QStringLiteral("/settings")); // as the top bar's settings button does
    auto* frame = router().currentPage()->findChild<TitleWidget*>();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->designBar());
}

TEST_F(DesignPagesTest, AViewOnlyMemberSeesTheSwitchShutAndTheStoreRefusesTheSave) {
    const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    signInAsMember({{QStringLiteral("ecommerce.storefront"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    PageThemingEditor* editor = openPage("/theme/product-details-page");
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->similarSwitch()->isEnabled() && editor->similarSwitch()->tileOpacity() == 1.0);
    auto* bar = qobject_cast<storefront::SiteLookBar*>(editor->frame()->designBar());
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->liveButton()->isEnabled());
    const auto answer =
        QCoro::waitFor(api::APICaller::instance().storefront().updateMerchantCartTheme("[]", 1));
    EXPECT_TRUE(answer.failed());
    EXPECT_EQ(routes.demo["cartStyleID"], 2);
}

// A bilingual text the storefront shows is read whole in its fields, on a wide window (the fields share
// the tool's line) and on a narrow one (they stand one above the other), in either language.
TEST_F(DesignPagesTest, ABilingualTextShowsItsWholeTextOnAWideAndANarrowWindow) {
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
    for (const QSize size : {QSize(1400, 900), QSize(460, 800)}) {
        app->resize(size);
        PageThemingEditor* editor = openPage("/theme/general-settings");
        ASSERT_TRUE(editor);
        QList<QLineEdit*> fields;
        for (QLineEdit* field : editor->findChildren<QLineEdit*>(QStringLiteral("toolText")))
            if (!field->text().isEmpty()) fields.append(field);
        ASSERT_EQ(fields.size(), 2) << size.width(); // the announcement bar, in English and in Arabic
        for (QLineEdit* field : fields) {
            ASSERT_TRUE(waitFor([&] { return field->isVisible() && field->width() > 0; }));
            const int text = field->fontMetrics().horizontalAdvance(field->text());
            EXPECT_GT(field->width(), text + 4) << size.width() << ' ' << field->text().toStdString();
            EXPECT_LE(field->mapTo(app.get(), QPoint(field->width(), 0)).x(), app->width()) << size.width();
        }
    }
}

} // namespace
