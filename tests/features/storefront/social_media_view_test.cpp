#include "features/storefront/social_media_view.h"

#include "api/storefront_endpoints.h"
#include "auth_routes.h"
#include "core/session_facts.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/storefront_screens.h"
#include "features/storefront_fixture.h"
#include "l10n/isolate.h"
#include "navigation/permissions.h"
#include "stock_routes.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "ui/buttons.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace velmora;
using velmora::storefront::LinkRow;
using velmora::storefront::SiteLinks;
using velmora::storefront::SocialMediaView;
using velmora::testbackend::StorefrontRoutes;

namespace {

struct LinkCase {
    const char* kind;
    QString value;
    bool ok;
};

TEST(SiteLinkChecks, NumbersAndLinksPassOnlyInTheirOwnForms) {
    const LinkCase cases[] = {
        {"whatsapp", QStringLiteral("1234567"), true},
        {"whatsapp", QStringLiteral("+968 1234-5678 (9012)"), true}, // 15 digits
        {"whatsapp", QStringLiteral("1234567890123456"), false},     // 16
        {"whatsapp", QStringLiteral("123456"), false},
        {"whatsapp", QStringLiteral("00123456"), false}, // the leading 00 does not count
        {"whatsapp", QStringLiteral("001234567"), true},
        {"whatsapp", QStringLiteral("+٩٦٨ ٩١٢٣ ٤٥٦٧"), true},
        {"whatsapp", QStringLiteral("۹۶۸۹۱۲۳۴۵۶۷"), true},
        {"whatsapp", QStringLiteral("+968 9123 456x"), false},
        {"whatsapp", QStringLiteral("   "), true}, // empty: passes and is not sent
        {"instagram", QStringLiteral("https://instagram.com/muscat"), true},
        {"instagram", QStringLiteral("HTTP://user@instagram.com"), true},
        {"instagram", QStringLiteral("instagram.com/muscat?x=1"), true},
        {"instagram", QStringLiteral("javascript:alert(1)"), false},
        {"instagram", QStringLiteral("ftp://files.example.com"), false},
        {"instagram", QStringLiteral("localhost/page"), false},
        {"instagram", QStringLiteral("instagram.com/a b"), false},
        {"instagram", QStringLiteral("instagram.com/\"onmouseover"), false},
        {"instagram", QStringLiteral("instagram.com/<b>"), false},
        {"facebook", QStringLiteral("фейсбук.com/page"), false}, // \w is ASCII here
        {"facebook", QStringLiteral("facebook.com/") + QString(287, u'a'), true},
        {"facebook", QStringLiteral("facebook.com/") + QString(288, u'a'), false}, // 301
    };
    for (const LinkCase& c : cases) {
        const LinkRow row{.kind = QLatin1String(c.kind), .value = c.value};
        EXPECT_EQ(SiteLinks::linkOk(row), c.ok) << c.kind << " " << c.value.toStdString();
    }
    EXPECT_FALSE(
        SiteLinks::licenseOk({.kind = QStringLiteral("maroof"), .value = QStringLiteral("maroof.om/a")}));
    EXPECT_TRUE(SiteLinks::licenseOk({.kind = QStringLiteral("maroof"), .value = QStringLiteral(" ")}));
    EXPECT_TRUE(SiteLinks::licenseOk({.kind = QStringLiteral("x"), .value = QStringLiteral("x.com/a")}));
}

TEST(SiteLinkChecks, TheRegistersAreOfferedByCountryAndOnceAList) {
    SiteLinks links;
    SessionFacts::setStoreCountryCode(QStringLiteral("AE"));
    EXPECT_EQ(links.kindsFor(nullptr).size(), 7);
    EXPECT_EQ(links.kindsFor(nullptr).first(), QStringLiteral("instagram"));
    SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    EXPECT_EQ(links.kindsFor(nullptr).last(), QStringLiteral("maroof"));
    SessionFacts::setStoreCountryCode(QStringLiteral("SA"));
    EXPECT_EQ(links.kindsFor(nullptr).last(), QStringLiteral("saudiBusiness"));
    links.fill(Json{{"links", Json::array({{{"kind", "saudiBusiness"}, {"value", "https://a.sa"}},
                                           {{"kind", "maroof"}, {"value", ""}}})}});
    EXPECT_FALSE(links.kindsFor(nullptr).contains(QStringLiteral("saudiBusiness")));
    EXPECT_TRUE(links.kindsFor(&links.rows[0]).contains(QStringLiteral("saudiBusiness")));
    // A row keeps a register its store's country does not have.
    EXPECT_EQ(links.kindsFor(&links.rows[1]).last(), QStringLiteral("maroof"));
    SessionFacts::reset();
}

TEST(SiteLinkChecks, AFillReadsWhatTheServerSendsAndMovesFollowTheDrop) {
    SiteLinks links;
    links.fill(Json{{"links", Json::array({{{"kind", 5}, {"value", 42}},
                                           "junk",
                                           {{"kind", "x"}, {"value", "x.com/1"}},
                                           {{"kind", "x"}, {"value", "x.com/2"}}})}});
    EXPECT_FALSE(links.floatingButtonOn); // no "floatingButton": off
    ASSERT_EQ(links.rows.size(), 3);
    EXPECT_EQ(links.rows[0].kind, QStringLiteral("5"));
    EXPECT_EQ(links.rows[0].value, QStringLiteral("42"));
    EXPECT_TRUE(links.showErrors); // "42" is no link: marked at once
    links.move(0, 3);              // the first dropped below the last
    EXPECT_EQ(links.rows[0].value, QStringLiteral("x.com/1"));
    EXPECT_EQ(links.rows[1].value, QStringLiteral("x.com/2"));
    EXPECT_EQ(links.rows[2].value, QStringLiteral("42"));
    links.move(2, 0);
    EXPECT_EQ(links.rows[0].value, QStringLiteral("42"));
    EXPECT_FALSE(links.fill(Json::array())); // no object: nothing changes
    EXPECT_EQ(links.rows.size(), 3);
}

class SocialMediaTest : public test::StorefrontPageTest {
protected:
    void SetUp() override {
        StorefrontPageTest::SetUp();
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    }
    SocialMediaView* openPage() {
        auto* view = open<SocialMediaView>(QStringLiteral("/theme/social-media"));
        EXPECT_TRUE(view);
        if (view) EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
        return view;
    }
    std::optional<Json> submit(SocialMediaView* view) {
        backend.clearRequests();
        QCoro::waitFor(view->save());
        const auto sent = backend.lastRequestTo(QLatin1String(StorefrontRoutes::kSaveSiteLinksPath));
        if (!sent) return std::nullopt;
        return sent->json();
    }
    storefront::LinkRowCard* lastCard(SocialMediaView* view) { return view->cards().last(); }
    StorefrontRoutes routes{backend};
};

// A kind taken from the row's own drop-down redraws the row with the kind's fields; the drop-down the
// choice came from outlives its own signal.
TEST_F(SocialMediaTest, AKindChosenFromTheRowsMenuGivesTheRowItsFields) {
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    QPointer<WizardDropdown> kinds = view->cards()[0]->kindDropdown();
    ASSERT_TRUE(kinds);
    kinds->openMenu();
    ASSERT_TRUE(kinds->menuList());
    int whatsapp = -1;
    for (int i = 0; i < kinds->items().size(); ++i)
        if (kinds->items()[i].text == S::current().SITELOOK_kindWhatsapp()) whatsapp = i;
    ASSERT_GE(whatsapp, 0);
    kinds->choose(whatsapp);
    EXPECT_TRUE(kinds) << "gone under its own choice";
    test::settleEvents();
    EXPECT_EQ(view->links().rows[0].kind, QStringLiteral("whatsapp"));
    ASSERT_TRUE(view->cards()[0]->kindDropdown());
    EXPECT_EQ(view->cards()[0]->kindDropdown()->shownText(), S::current().SITELOOK_kindWhatsapp());
}

// Wide, in either language, every row's type drop-down is one width, so the value fields of rows whose
// types have labels of different lengths start at the same place.
TEST_F(SocialMediaTest, WideTheValueFieldsOfAllRowsStartInOneColumn) {
    routes.siteLinks[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] = Json{
        {"links", Json::array({{{"kind", "tiktok"}, {"value", "tiktok.com/@muscat"}},
                               {{"kind", "instagram"}, {"value", "instagram.com/muscat"}},
                               {{"kind", "whatsapp"}, {"value", "96891234567"}},
                               {{"kind", "maroof"}, {"value", "maroof.om/1"}, {"license", "L1234567"}}})}};
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        const bool arabic = language == std::string("ar");
        S::load(language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        SocialMediaView* view = openPage();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->cards().size(), 4);
        // The start edge of each row's value field, in the page's coordinates.
        const auto starts = [&] {
            QList<int> edges;
            for (const storefront::LinkRowCard* card : view->cards()) {
                const QLineEdit* field = card->valueField();
                const QRect at(field->mapTo(view, QPoint()), field->size());
                edges.append(arabic ? at.right() : at.left());
            }
            return edges;
        };
        ASSERT_TRUE(waitFor([&] { return view->cards().first()->valueField()->isVisible(); }));
        test::settleEvents();
        const QList<int> edges = starts();
        for (int edge : edges)
            EXPECT_EQ(edge, edges.first()) << QDebug::toString(edges).toStdString();
    }
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(SocialMediaTest, TheSeededListLoadsAndIsSavedBackInTheOrderAndFormItWasGiven) {
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isLoaded());
    ASSERT_EQ(view->cards().size(), 4);
    EXPECT_TRUE(view->floatingSwitch()->isChecked());
    EXPECT_EQ(view->cards()[3]->secondField()->text(), QStringLiteral("L2045187"));
    EXPECT_EQ(view->floatingNote()->text(), S::current().SITELOOK_floatingHelp());
    // The examples the address fields hold until something is typed.
    test::expectNoLatinText(view, {QStringLiteral("instagram.com/… maroof.om/… L1234567 +966 5x xxx xxxx")});

    // A WhatsApp row named with blanks only, typed in Arabic-Indic digits.
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    view->chooseKind(view->links().rows.last().key, QStringLiteral("whatsapp"));
    // Typed through the field's own edit signal (the key simulator has no Arabic-Indic keys).
    lastCard(view)->valueField()->setText(QStringLiteral("+٩٦٨ ٩٥٥٥ ١٢١٢"));
    emit lastCard(view)->valueField()->textEdited(QStringLiteral("+٩٦٨ ٩٥٥٥ ١٢١٢"));
    QTest::keyClicks(lastCard(view)->secondField(), QStringLiteral("   "));
    const auto sent = submit(view);
    ASSERT_TRUE(sent);
    const Json links = (*sent)["links"];
    ASSERT_EQ(links.size(), 5u);
    EXPECT_EQ(links[4], Json({{"kind", "whatsapp"}, {"value", "+٩٦٨ ٩٥٥٥ ١٢١٢"}}));
    EXPECT_EQ(links[1].dump(), R"({"kind":"whatsapp","value":"+968 9123 4567","name":"Sales / المبيعات"})");
    EXPECT_EQ(links[3].dump(),
              R"({"kind":"maroof","value":"https://maroof.om/store/muscat-perfumes","license":"L2045187"})");
    EXPECT_EQ((*sent)["floatingButton"], true);
    ASSERT_TRUE(waitFor([&] { return toastText() == QStringLiteral("Updated Successfully"); }));
    EXPECT_EQ(routes.siteLinks[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)]["links"].size(), 5u);
}

TEST_F(SocialMediaTest, ARowThatBreaksTheRulesStopsTheSaveWithItsMessageAndIsMarked) {
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    // The Maroof row loses its licence.
    storefront::LinkRowCard* maroof = view->cards()[3];
    maroof->secondField()->selectAll();
    QTest::keyClick(maroof->secondField(), Qt::Key_Backspace);
    EXPECT_FALSE(submit(view));
    EXPECT_EQ(toastText(),
              QStringLiteral("Write the Maroof licence number: Ma'roof Oman does not approve the "
                             "store without it"));
    EXPECT_TRUE(maroof->isMarkedBad());
    EXPECT_FALSE(view->cards()[0]->isMarkedBad());
    // The marked card's border is red, the others' grey.
    const auto edge = [](QWidget* card) {
        return QColor(card->grab().toImage().pixel(0, card->height() / 2));
    };
    EXPECT_EQ(edge(maroof), look::linksCardBadEdge);
    EXPECT_NE(edge(view->cards()[0]), look::linksCardBadEdge);

    // A bad link and a bad number together: the number is named first.
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    QTest::keyClicks(lastCard(view)->valueField(), QStringLiteral("javascript:alert(1)"));
    EXPECT_TRUE(lastCard(view)->isMarkedBad()); // the marks follow the typing
    EXPECT_FALSE(submit(view));
    EXPECT_EQ(toastText(), QStringLiteral("Fix the link marked in red."));
    view->cards()[2]->valueField()->setText(QStringLiteral("12"));
    view->edited(view->cards()[2]->key(), 0, QStringLiteral("12"));
    EXPECT_FALSE(submit(view));
    // The example number keeps its order on a page of either direction.
    EXPECT_EQ(toastText(), QStringLiteral("Write each WhatsApp number with its country code, for example ") +
                               l10n::isolate(QStringLiteral("+966 5x xxx xxxx"), Qt::LeftToRight) + u'.');

    // Leaving WhatsApp for another kind and coming back leaves the name empty.
    const int named = view->cards()[1]->key();
    view->chooseKind(named, QStringLiteral("x"));
    view->chooseKind(named, QStringLiteral("whatsapp"));
    EXPECT_TRUE(view->links().row(named)->name.isEmpty());
    EXPECT_TRUE(view->cards()[1]->secondField()->text().isEmpty());
}

// A change to the rows or the switch asks the discard question once before a menu entry leaves the page;
// "No" keeps it, "Yes" leaves. Nothing changed, or all of it saved, leaves at once.
TEST_F(SocialMediaTest, ChangedLinksAskOnceBeforeAMenuEntryLeaves) {
    const QString css = QStringLiteral("/theme/custom-css");
    const auto left = [this] {
        return waitFor([this] { return shownScreen<SocialMediaView>() == nullptr; });
    };
    const struct {
        const char* what;
        std::function<void(SocialMediaView*)> change;
    } cases[] = {
        {"a typed link",
         [](SocialMediaView* v) {
             QTest::keyClick(v->cards()[0]->valueField(), Qt::Key_End);
             QTest::keyClicks(v->cards()[0]->valueField(), QStringLiteral("/shop"));
         }},
        {"a moved row", [](SocialMediaView* v) { v->moveRow(0, 2); }},
        {"the switch", [](SocialMediaView* v) { v->floatingSwitch()->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SocialMediaView* view = openPage();
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->hasChanges());
        c.change(view);
        const QString value = view->cards()[0]->valueField()->text();
        EXPECT_TRUE(view->hasChanges());
        ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), css));
        EXPECT_EQ(view->cards()[0]->valueField()->text(), value);
        test::chooseMenuEntry(app.get(), css);
        test::answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(left());
    }

    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    // At the link's end, where a merchant adds to it.
    QTest::keyClick(view->cards()[0]->valueField(), Qt::Key_End);
    QTest::keyClicks(view->cards()[0]->valueField(), QStringLiteral("/shop"));
    // A refused save keeps the rows as typed, still a change; the next one saves them.
    backend.once(QStringLiteral("POST"), QLatin1String(StorefrontRoutes::kSaveSiteLinksPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Try again later")));
    ASSERT_TRUE(submit(view));
    EXPECT_TRUE(view->hasChanges());
    EXPECT_TRUE(view->cards()[0]->valueField()->text().endsWith(QStringLiteral("/shop")));
    EXPECT_NE(toastText(), QStringLiteral("Updated Successfully"));
    ASSERT_TRUE(submit(view));
    EXPECT_FALSE(view->hasChanges());
    test::chooseMenuEntry(app.get(), css);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
}

TEST_F(SocialMediaTest, RowsMoveByDropAddStopsAtThirtyAndTheSwitchWarnsWithoutANumber) {
    routes.siteLinks[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] =
        Json{{"links", Json::array({{{"kind", "x"}, {"value", "x.com/1"}},
                                    {{"kind", "x"}, {"value", "x.com/2"}},
                                    {{"kind", "x"}, {"value", "x.com/3"}}})}};
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->floatingSwitch()->isChecked());
    storefront::LinkRowCard* first = view->cards()[0];
    view->moveRow(0, 3);
    EXPECT_EQ(view->cards()[2], first); // the card goes with its row
    const auto sent = submit(view);
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["links"][0]["value"], "x.com/2");
    EXPECT_EQ((*sent)["links"][1]["value"], "x.com/3");
    EXPECT_EQ((*sent)["links"][2]["value"], "x.com/1");

    QTest::mouseClick(view->floatingSwitch(), Qt::LeftButton);
    EXPECT_TRUE(view->links().floatingButtonOn);
    EXPECT_EQ(view->floatingNote()->text(), S::current().SITELOOK_floatingNoNumber());
    while (view->links().rows.size() < 30)
        view->add();
    EXPECT_FALSE(view->addButton()->isEnabled());
    view->removeRow(view->links().rows.first().key);
    EXPECT_TRUE(view->addButton()->isEnabled());
    // Rows left empty are not sent.
    const auto again = submit(view);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["links"].size(), 2u);
}

// A row deleted by its button leaves the keyboard on the delete of the row that takes its place (the one
// before it for the last row, "add" for the only one), never in another row's link with its text selected.
TEST_F(SocialMediaTest, ADeleteLeavesTheKeyboardOnTheNextDeleteAndSelectsNoLink) {
    routes.siteLinks[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] =
        Json{{"links", Json::array({{{"kind", "x"}, {"value", "x.com/1"}},
                                    {{"kind", "x"}, {"value", "x.com/2"}},
                                    {{"kind", "x"}, {"value", "x.com/3"}}})}};
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    app->activateWindow();
    const auto deleteRow = [&](int at) {
        ActionButton* button = view->cards()[at]->deleteButton();
        button->setFocus();
        ASSERT_TRUE(waitFor([&] { return button->hasFocus(); }));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto noLinkSelected = [&] {
        for (storefront::LinkRowCard* card : view->cards())
            if (card->valueField()->hasSelectedText()) return false;
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(deleteRow(0));
    ASSERT_TRUE(waitFor([&] { return view->cards().size() == 2; }));
    EXPECT_EQ(QApplication::focusWidget(), view->cards()[0]->deleteButton());
    EXPECT_TRUE(noLinkSelected());
    ASSERT_NO_FATAL_FAILURE(deleteRow(1));
    ASSERT_TRUE(waitFor([&] { return view->cards().size() == 1; }));
    EXPECT_EQ(QApplication::focusWidget(), view->cards()[0]->deleteButton());
    ASSERT_NO_FATAL_FAILURE(deleteRow(0));
    ASSERT_TRUE(waitFor([&] { return view->cards().isEmpty(); }));
    EXPECT_EQ(QApplication::focusWidget(), view->addButton());
    EXPECT_EQ(view->links().rows.size(), 0);
}

TEST_F(SocialMediaTest, AFailedLoadOffersTryAgainAndNothingToSave) {
    backend.once(QStringLiteral("GET"), QLatin1String(StorefrontRoutes::kSiteLinksPath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Server busy")));
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_TRUE(view->retryButton()->isVisible());
    EXPECT_FALSE(view->submitButton()->isVisible());
    EXPECT_FALSE(submit(view));
    QTest::mouseClick(view->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));
    EXPECT_FALSE(view->retryButton()->isVisible());
    EXPECT_EQ(view->cards().size(), 4);
}

TEST_F(SocialMediaTest, TheSaudiStoreHasItsRegisterAndAViewOnlyMemberChangesNothing) {
    const QString viewer = QStringLiteral("viewer@riyadh.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::StockRoutes::kSaudiMerchant)}}));
    signInAsMember({{QStringLiteral("ecommerce.storefront"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    SessionFacts::setStoreCountryCode(QStringLiteral("SA"));
    SocialMediaView* view = openPage();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->cards().size(), 3);
    EXPECT_EQ(view->links().rows[2].kind, QStringLiteral("saudiBusiness"));
    storefront::LinkRowCard* card = view->cards()[0];
    EXPECT_FALSE(view->addButton()->isEnabled());
    EXPECT_FALSE(view->floatingSwitch()->isEnabled());
    EXPECT_FALSE(card->valueField()->isEnabled());
    EXPECT_FALSE(card->kindDropdown()->isEnabled());
    EXPECT_FALSE(card->handle()->isEnabled());
    EXPECT_FALSE(card->deleteButton()->isActive());
    const auto answer = QCoro::waitFor(api::APICaller::instance().storefront().saveSiteLinks(
        {.links = Json::array(), .floatingButton = false}));
    EXPECT_TRUE(answer.failed());
    EXPECT_EQ(routes.siteLinks[std::to_string(testbackend::StockRoutes::kSaudiMerchant)]["links"].size(), 3u);
}

} // namespace
