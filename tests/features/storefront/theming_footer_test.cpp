#include "features/storefront/theming_footer.h"

#include "api/storefront_endpoints.h"
#include "core/session_facts.h"
#include "features/richeditor/html_editor_pane.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/rich_editor_toolbar.h"
#include "features/storefront/add_edit_pages.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront/theming_navbar.h"
#include "features/storefront_fixture.h"
#include "navigation/list_page.h"
#include "navigation/permissions.h"
#include "platform/editor_surface.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "support/table_frame.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/tab_strip.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace velmora;
using velmora::storefront::AddEditPages;
using velmora::storefront::ThemingFooter;
using velmora::testbackend::StorefrontRoutes;

namespace {

class FooterPageTest : public test::StorefrontPageTest {
protected:
    void SetUp() override {
        StorefrontPageTest::SetUp();
        SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
    }

    ThemingFooter* openFooter(const char* route) {
        auto* page = open<ThemingFooter>(QString::fromLatin1(route));
        EXPECT_TRUE(page);
        if (page) EXPECT_TRUE(waitFor([&] { return page->pages().answered(); }));
        return page;
    }
    void answerYes() {
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) != nullptr; }));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    }
    AddEditPages* openedEditor() {
        AddEditPages* editor = nullptr;
        EXPECT_TRUE(waitFor([&] { return (editor = shownScreen<AddEditPages>()) != nullptr; }));
        return editor;
    }
    // The shown language's editor page, ready, through the fake surface.
    static platform::FakeEditorSurface* readyPage(AddEditPages* editor) {
        auto* page = dynamic_cast<platform::FakeEditorSurface*>(editor->pane()->editor()->surface());
        if (!page) return nullptr;
        page->pageSays(QStringLiteral(R"({"type":"loaded"})"));
        page->pageSays(QStringLiteral(R"({"type":"ready"})"));
        return page;
    }
    // Answers each request for the HTML sent to the page from the `from`th command on.
    static void answerHtmlSince(platform::FakeEditorSurface* page, qsizetype from, const QString& html) {
        const QStringList asked = page->sent.mid(from);
        for (const QString& command : asked) {
            const Json ask = parseJson(command.toUtf8());
            if (ask["cmd"] != "getHtml") continue;
            Json reply = Json::object();
            reply["type"] = "html";
            reply["id"] = ask["id"];
            reply["html"] = html;
            page->pageSays(jsonText(reply));
        }
    }
    // Answers the page's next request for the HTML.
    void answerHtml(platform::FakeEditorSurface* page, const QString& html) {
        ASSERT_TRUE(waitFor([&] { return !page->sent.isEmpty() && page->sent.last().contains(u"getHtml"); }));
        answerHtmlSince(page, page->sent.size() - 1, html);
    }
    qsizetype pageLoads() const {
        return backend.requestsTo(QLatin1String(StorefrontRoutes::kPagesPath)).size();
    }

    StorefrontRoutes routes{backend};
};

TEST_F(FooterPageTest, TheSecondRouteOpensThePagesWithoutABottomButtonAndUpdateSendsOneKey) {
    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabIndex(), 1);
    EXPECT_TRUE(page->bottomButton() == nullptr || !page->bottomButton()->isVisible());
    ASSERT_TRUE(waitFor([&] { return page->manager() != nullptr; })); // the theme answered too
    EXPECT_EQ(page->pages().rows().size(), 2); // the seeded return policy and about page
    EXPECT_EQ(page->pagesTable()->isVisible(), true);
    test::expectNoLatinText(page);

    page->tabBar()->setCurrentIndex(0);
    ASSERT_TRUE(page->bottomButton());
    ASSERT_TRUE(waitFor([&] { return page->manager() && page->manager()->isLoaded(); }));
    page->askToUpdate();
    answerYes();
    const QString path = QStringLiteral("/api/Theming/UpdateMerchantFooterTheme");
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    const Json body = backend.lastRequestTo(path)->json();
    ASSERT_EQ(body.size(), 1u);
    EXPECT_TRUE(body["FooterCustomParameters"].is_string());
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
    for (const int asked : {5, -1}) {
        ThemingFooter clamped(asked);
        EXPECT_EQ(clamped.tabIndex(), asked > 0 ? 1 : 0) << asked;
    }
}

// The footer's sections as loaded leave at once; a typed tool value asks the discard question once before
// a menu entry leaves the page, "No" keeps it, and a saved value asks nothing.
TEST_F(FooterPageTest, AChangedFooterAsksOnceBeforeAMenuEntryLeaves) {
    const QString css = QStringLiteral("/theme/custom-css");
    const auto opened = [&] {
        ThemingFooter* page = openFooter("/theme/page-footer");
        if (page) EXPECT_TRUE(waitFor([&] { return page->manager() && page->manager()->isLoaded(); }));
        return page;
    };
    const auto left = [this] { return waitFor([this] { return shownScreen<ThemingFooter>() == nullptr; }); };
    ThemingFooter* page = opened();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->hasChanges());
    test::chooseMenuEntry(app.get(), css);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());

    page = opened();
    ASSERT_TRUE(page);
    QLineEdit* tool = page->manager()->findChild<QLineEdit*>();
    ASSERT_TRUE(tool);
    QTest::keyClicks(tool, QStringLiteral("7"));
    const QString typed = tool->text();
    EXPECT_TRUE(page->hasChanges());
    ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), css));
    EXPECT_EQ(tool->text(), typed);

    page->askToUpdate();
    answerYes();
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
    EXPECT_FALSE(page->hasChanges());
    test::chooseMenuEntry(app.get(), css);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
}

TEST_F(FooterPageTest, TheTabsStandInTheTopRowWhenWideAndAcrossTheBodyWhenNarrow) {
    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    TabStrip* tabs = page->tabBar();
    QWidget* topRow = tabs->parentWidget();
    EXPECT_EQ(tabs->maximumWidth(), look::designTabBarWidth);
    app->resize(460, 800);
    ASSERT_TRUE(waitFor([&] { return tabs->parentWidget() != topRow; }));
    EXPECT_EQ(tabs->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_TRUE(tabs->isVisible());
    app->resize(1200, 800);
    ASSERT_TRUE(waitFor([&] { return tabs->parentWidget() == topRow; }));
    EXPECT_EQ(tabs->maximumWidth(), look::designTabBarWidth);
    EXPECT_TRUE(tabs->isVisible());
}

// Wide, in either language, the pages' table ends under its last row, however tall the window: no empty
// frame runs on below the pages.
TEST_F(FooterPageTest, ThePagesTableEndsAtItsLastRow) {
    routes.pages["0"] = Json::array({Json{{"id", 7}, {"pageNameEn", "Shipping"}, {"pageNameAr", "الشحن"}},
                                     Json{{"id", 8}, {"pageNameEn", "Returns"}, {"pageNameAr", "الإرجاع"}}});
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        ThemingFooter* page = openFooter("/theme/footer-links");
        ASSERT_TRUE(page);
        ResponsiveTable* table = page->pagesTable();
        ASSERT_TRUE(waitFor([&] { return table->isVisible() && !table->showsCards(); }));
        const auto endsAtLastRow = [&] { return test::table_frame::endsAtItsLastRow(table); };
        EXPECT_TRUE(waitFor(endsAtLastRow));
    }
}

TEST_F(FooterPageTest, DeleteAsksSendsTheIdAndLoadsThePagesAgain) {
    // The fixture's token names no merchant, so the store files its pages under "0".
    routes.pages["0"] = Json::array({Json{{"id", 7}, {"pageNameEn", "Shipping"}, {"pageNameAr", "الشحن"}}});
    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->pages().rows().size(), 1);
    const qsizetype loads = pageLoads();
    QCoro::connect(page->deletePage(7), page, [] {});
    AlertDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) != nullptr; }));
    bool asked = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        asked = asked || label->text() == u"Delete this Page?";
    EXPECT_TRUE(asked);
    answerYes();
    const QString path = QLatin1String(StorefrontRoutes::kDeletePagePath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path)->json(), Json::parse(R"({"ID":7})"));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Deleted Successfully"); }));
    ASSERT_TRUE(waitFor([&] { return pageLoads() == loads + 1 && page->pages().rows().isEmpty(); }));
    // No page left: the empty text.
    EXPECT_EQ(page->pagesState()->state(), ListState::empty);
}

// A page listed is reopened and deleted through its row's buttons, in the wide table and on the narrow
// card alike: "edit" opens its editor with the page, "delete" asks and sends its id.
TEST_F(FooterPageTest, APagesRowOpensItsEditorAndDeletesItInTheTableAndOnTheCard) {
    for (const int width : {1400, 460}) {
        routes.pages["0"] =
            Json::array({Json{{"id", 7}, {"pageNameEn", "Shipping"}, {"pageNameAr", "الشحن"}},
                         Json{{"id", 8}, {"pageNameEn", "Returns"}, {"pageNameAr", "الإرجاع"}}});
        app->resize(width, 900);
        ThemingFooter* page = openFooter("/theme/footer-links");
        ASSERT_TRUE(page);
        ASSERT_EQ(page->pages().rows().size(), 2);
        ResponsiveTable* table = page->pagesTable();
        ASSERT_TRUE(waitFor([&] { return table->isVisible() && table->showsCards() == (width < 700); }));
        const auto button = [&](const char* name) -> QAbstractButton* {
            if (!table->showsCards()) return page->pagesList()->rowAction(1, QLatin1String(name));
            QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(1, 0));
            return card ? card->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
        };
        QAbstractButton* edit = button("edit");
        ASSERT_TRUE(edit) << width;
        ASSERT_TRUE(waitFor([&] { return edit->isVisible(); })) << width;
        QTest::mouseClick(edit, Qt::LeftButton);
        AddEditPages* editor = openedEditor();
        ASSERT_TRUE(editor) << width;
        EXPECT_EQ(editor->displayTitle(), QStringLiteral("Edit Page"));
        EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Returns")) << width;
        QTest::mouseClick(editor->topBar()->backButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() == page; }));

        QAbstractButton* remove = button("delete");
        ASSERT_TRUE(remove) << width;
        QTest::mouseClick(remove, Qt::LeftButton);
        answerYes();
        const QString path = QLatin1String(StorefrontRoutes::kDeletePagePath);
        ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
        EXPECT_EQ(backend.lastRequestTo(path)->json(), Json::parse(R"({"ID":8})")) << width;
        ASSERT_TRUE(waitFor([&] { return page->pages().rows().size() == 1; })) << width;
        backend.clearRequests();
    }
}

TEST_F(FooterPageTest, AddingSavesBothLanguagesAndTheListLoadsAgainButLeavingDoesNot) {
    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    // Leaving without saving does not reload.
    qsizetype loads = pageLoads();
    page->openEditor(std::nullopt);
    AddEditPages* editor = openedEditor();
    ASSERT_TRUE(editor);
    QTest::mouseClick(editor->topBar()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() == page; }));
    test::settleEvents();
    EXPECT_EQ(pageLoads(), loads);

    page->addButton()->click();
    editor = openedEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->displayTitle(), QStringLiteral("Add New Page"));
    EXPECT_FALSE(editor->showsArabic()); // English interface, both languages
    // An empty English name switches to English and says so; nothing is sent.
    editor->nameField()->setText(QString());
    platform::FakeEditorSurface* english = readyPage(editor);
    ASSERT_TRUE(english);
    english->pageSays(QStringLiteral(R"({"type":"change","html":"<p>Hello</p>"})"));
    editor->submitButton()->click();
    answerHtml(english, QStringLiteral("<p>Hello</p>"));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Please Fill English Page Name"); }));
    EXPECT_FALSE(backend.lastRequestTo(QLatin1String(StorefrontRoutes::kCreatePagePath)));
    editor->nameField()->setText(QStringLiteral("  Gifts  "));

    // HTML typed in English survives a switch to Arabic and back.
    QCoro::connect(editor->switchLanguage(true), editor, [] {});
    answerHtml(english, QStringLiteral("<p>Hello</p>"));
    ASSERT_TRUE(waitFor([&] { return editor->showsArabic(); }));
    EXPECT_EQ(editor->content(false), QStringLiteral("<p>Hello</p>"));
    platform::FakeEditorSurface* arabic = readyPage(editor);
    ASSERT_TRUE(arabic);
    EXPECT_EQ(parseJson(arabic->sent.first().toUtf8())["dir"], "rtl");
    editor->nameField()->setText(QStringLiteral("هدايا"));
    // Submit on the Arabic tab saves the Arabic HTML just typed with the English captured before; a tap on
    // the other language meanwhile leaves the bar where it was.
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return editor->busy(); }));
    editor->languageBar()->setCurrentIndex(0); // English is the interface's tab
    EXPECT_TRUE(editor->showsArabic());
    EXPECT_EQ(editor->languageBar()->currentIndex(), 1);
    loads = pageLoads();
    answerHtml(arabic, QStringLiteral("<p>مرحبا</p>"));
    const QString path = QLatin1String(StorefrontRoutes::kCreatePagePath);
    ASSERT_TRUE(waitFor([&] { return backend.lastRequestTo(path).has_value(); }));
    EXPECT_EQ(backend.lastRequestTo(path)->json(),
              Json::parse(R"({"PageNameEn":"  Gifts  ","PageNameAr":"هدايا","PageContentEn":"<p>Hello</p>",
                             "PageContentAr":"<p>مرحبا</p>"})"));
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Page Created Successfully"); }));
    ASSERT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() == page && pageLoads() == loads + 1; }));
    ASSERT_TRUE(waitFor([&] { return page->pages().rows().size() == 3; }));
}

// Typed work (a name, or HTML the editor page reports) asks the discard question once before the back arrow,
// Escape (in the name field, or in the text, whose page reports it) or a menu entry leaves the editor; "No"
// keeps the editor and what was typed, "Yes" leaves. Switching the language of an untouched page asks
// nothing.
TEST_F(FooterPageTest, TypedWorkAsksOnceBeforeTheEditorIsLeft) {
    enum class Out { arrow, menu, escapeInName, escapeInText };
    const struct {
        const char* what;
        bool edit;
        Out out;
        std::function<void(AddEditPages*)> type;
    } cases[] = {
        {"a new page's name, a menu entry", false, Out::menu,
         [](AddEditPages* e) { e->nameField()->setText(QStringLiteral("Gifts")); }},
        {"an edited page's name, the back arrow", true, Out::arrow,
         [](AddEditPages* e) { e->nameField()->setText(QStringLiteral("Returns")); }},
        {"an edited page's HTML, the back arrow", true, Out::arrow,
         [](AddEditPages* e) {
             readyPage(e)->pageSays(QStringLiteral(R"({"type":"change","html":"<p>Typed</p>"})"));
         }},
        {"a new page's name, Escape in the name", false, Out::escapeInName,
         [](AddEditPages* e) { QTest::keyClicks(e->nameField()->input(), QStringLiteral("Gifts")); }},
        {"an edited page's HTML, Escape in the text", true, Out::escapeInText,
         [](AddEditPages* e) {
             readyPage(e)->pageSays(QStringLiteral(R"({"type":"change","html":"<p>Typed</p>"})"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThemingFooter* page = openFooter("/theme/footer-links");
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->pages().rows().isEmpty());
        page->openEditor(c.edit ? std::optional(page->pages().rows().first()) : std::nullopt);
        QPointer<AddEditPages> editor = openedEditor();
        ASSERT_TRUE(editor);
        c.type(editor);
        const QString name = editor->nameField()->text();
        const auto leave = [&] {
            auto* surface = static_cast<platform::FakeEditorSurface*>(editor->pane()->editor()->surface());
            const qsizetype asked = surface->sent.size();
            switch (c.out) {
            case Out::menu:
                test::chooseMenuEntry(app.get(), QStringLiteral("/theme/footer-links"));
                break;
            case Out::arrow:
                QTest::mouseClick(editor->topBar()->backButton(), Qt::LeftButton);
                break;
            case Out::escapeInName:
                QTest::keyClick(editor->nameField()->input(), Qt::Key_Escape);
                break;
            case Out::escapeInText: // the page takes the key and reports it
                surface->pageSays(QStringLiteral(R"({"type":"escape"})"));
                break;
            }
            // A ready page is asked what it holds before the editor is left: what it reported.
            answerHtmlSince(surface, asked, editor->pane()->controller()->html());
        };
        EXPECT_TRUE(editor->hasChanges());
        leave();
        leave(); // a second way out while the question is open asks nothing more
        ASSERT_TRUE(waitFor([&] { return !test::questionsOver(app.get()).isEmpty(); }));
        EXPECT_EQ(test::questionsOver(app.get()).size(), 1);
        test::answerQuestion(app.get(), "noButton");
        EXPECT_EQ(shownScreen<AddEditPages>(), editor.data());
        EXPECT_EQ(editor->nameField()->text(), name);
        leave();
        test::answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() != nullptr; }));
        EXPECT_TRUE(waitFor([&] { return test::questionsOver(app.get()).isEmpty(); }));
    }

    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    page->openEditor(page->pages().rows().first());
    AddEditPages* editor = openedEditor();
    ASSERT_TRUE(editor);
    platform::FakeEditorSurface* english = readyPage(editor);
    ASSERT_TRUE(english);
    // The editor writes the content it was given its own way; that is no edit.
    QCoro::connect(editor->switchLanguage(true), editor, [] {});
    answerHtml(english, editor->content(false) + QStringLiteral("<br>"));
    ASSERT_TRUE(waitFor([&] { return editor->showsArabic(); }));
    EXPECT_FALSE(editor->hasChanges());
    QTest::mouseClick(editor->topBar()->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() == page; }));
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
}

// Text typed just before the back arrow or Escape, which the page has not reported yet, is asked of the
// page before the editor decides: it asks the discard question; the page answering the content as opened
// leaves at once.
TEST_F(FooterPageTest, TextTypedJustBeforeLeavingIsAskedOfThePageFirst) {
    const struct {
        const char* what;
        bool escape;
        bool typed;
    } cases[] = {
        {"typed, the back arrow", false, true},
        {"typed, Escape in the text", true, true},
        {"nothing typed, the back arrow", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThemingFooter* page = openFooter("/theme/footer-links");
        ASSERT_TRUE(page);
        page->openEditor(page->pages().rows().first());
        QPointer<AddEditPages> editor = openedEditor();
        ASSERT_TRUE(editor);
        platform::FakeEditorSurface* english = readyPage(editor);
        ASSERT_TRUE(english);
        const QString opened = editor->content(false);
        if (c.escape)
            english->pageSays(QStringLiteral(R"({"type":"escape"})"));
        else
            QTest::mouseClick(editor->topBar()->backButton(), Qt::LeftButton);
        test::settleEvents();
        EXPECT_EQ(shownScreen<AddEditPages>(), editor.data()); // waits for the page's answer
        answerHtml(english, c.typed ? opened + QStringLiteral("<p>Thanks</p>") : opened);
        if (!c.typed) {
            EXPECT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() == page; }));
            EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return !test::questionsOver(app.get()).isEmpty(); }));
        test::answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(waitFor([&] { return shownScreen<ThemingFooter>() != nullptr; }));
    }
}

TEST_F(FooterPageTest, AnArabicInterfaceOpensOnArabicWithItsTabFirst) {
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    PageEntity about;
    about.id = 1;
    about.pageNameEn = QStringLiteral("About");
    AddEditPages editor(AddEditMode::edit, about);
    ASSERT_TRUE(editor.languageBar());
    EXPECT_TRUE(editor.showsArabic());
    EXPECT_EQ(editor.languageBar()->tabText(0), QStringLiteral("العربية"));
    EXPECT_EQ(editor.languageBar()->tabText(1), QStringLiteral("English"));
    EXPECT_EQ(editor.languageBar()->currentIndex(), 0);
    EXPECT_EQ(editor.displayTitle(), QStringLiteral("Edit Page"));
}

// The page's editing tools stand in the one order of every HTML editor, undo first at the left, also on
// an Arabic dashboard (the product description's editor stands so).
TEST_F(FooterPageTest, ThePagesEditingToolsReadLeftToRightOnAnArabicDashboard) {
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    PageEntity about;
    about.id = 1;
    about.pageNameEn = QStringLiteral("About");
    {
        AddEditPages editor(AddEditMode::edit, about);
        ASSERT_TRUE(editor.pane() && editor.pane()->toolbar());
        EXPECT_EQ(editor.pane()->toolbar()->layoutDirection(), Qt::LeftToRight);
    }
    QGuiApplication::setLayoutDirection(before);
}

TEST_F(FooterPageTest, AViewOnlyMemberAddsNothingAndTheStoreRefusesTheirChanges) {
    const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    signInAsMember({{QStringLiteral("ecommerce.storefront"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    ThemingFooter* page = openFooter("/theme/footer-links");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->addButton()->isEnabled());
    const auto answer = QCoro::waitFor(api::APICaller::instance().storefront().deleteMerchantPage(1));
    EXPECT_TRUE(answer.failed());
}

} // namespace
