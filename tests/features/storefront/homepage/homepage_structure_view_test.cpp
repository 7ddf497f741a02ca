#include "features/storefront/homepage/homepage_structure_view.h"

#include "auth_routes.h"
#include "features/storefront/homepage/homepage_component.h"
#include "features/storefront/homepage/homepage_look.h"
#include "features/storefront/storefront_screens.h"
#include "homepage_routes.h"
#include "navigation/permissions.h"
#include "session/signed_in_session.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/custom_switch.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using namespace velmora::storefront::homepage;
using velmora::testbackend::HomepageRoutes;
using velmora::testbackend::StorefrontRoutes;

namespace {

Json block(qint64 id, qint64 type, Json style = nullptr, Json parameters = nullptr) {
    return Json{
        {"id", id},         {"typeID", type}, {"menuListID", nullptr}, {"advertiseID", nullptr},
        {"isActive", true}, {"index", 0},     {"styleID", style},      {"styleParameters", parameters}};
}

class HomepageBuilderTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        storefront::registerStorefrontScreens();
        app->resize(1300, 850);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }

    void seed(Json components) {
        homepage.homepages[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] =
            Json{{"components", std::move(components)},
                 {"menuLists", Json::array()},
                 {"advertises", Json::array()},
                 {"theming", Json::object()}};
    }
    HomePageStructureView* openBuilder() {
        auto* view = open<HomePageStructureView>(QStringLiteral("/theme/homepage-structure"));
        EXPECT_TRUE(view);
        if (view) EXPECT_TRUE(waitFor([&] { return view->isLoaded(); }));
        return view;
    }
    [[nodiscard]] QList<Json> sectionCalls() const {
        QList<Json> out;
        for (const auto& r : backend.requestsTo(QLatin1String(StorefrontRoutes::kStylesWithSectionsPath)))
            out.append(r.json());
        return out;
    }
    bool waitForPrefetch(HomePageStructureView* view) {
        return waitFor([&] {
            for (const QString& d : droppableDepartments())
                if (view->departmentSectionStyles().value(d).isEmpty()) return false;
            return net::requestsUnderway() == 0;
        });
    }

    StorefrontRoutes routes{backend};
    HomepageRoutes homepage{backend};
};

TEST_F(HomepageBuilderTest, AnEmptyHomepageAsksNoSectionStylesWhileLoadingThenPrefetchesTheSixDepartments) {
    seed(Json::array());
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->components().isEmpty());
    test::expectNoLatinText(view);
    ASSERT_TRUE(waitForPrefetch(view));
    const QList<Json> calls = sectionCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), Json::array({"Themingmenulist", "Themingclassification", "Themingcarousel",
                                          "Themingadvertise", "Themingratings", "Themingfaq"}));
    // The palette: eleven tiles in their order, 150 wide in a window of 1300.
    const QList<HomepageComponent*> tiles = view->paletteItems();
    ASSERT_EQ(tiles.size(), 11);
    EXPECT_EQ(tiles.first()->options().title, QStringLiteral("Products Menu"));
    EXPECT_EQ(tiles[2]->options().title, QStringLiteral("Customer ratings"));
    EXPECT_EQ(tiles.last()->options().title, QStringLiteral("Three Pictures"));
    EXPECT_EQ(tiles.first()->width(), 150);
    // Every tile's title is drawn at one size, a long one whole on two lines.
    for (const HomepageComponent* tile : tiles) {
        auto* title = tile->findChild<FitTextLabel*>(QStringLiteral("blockTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->fittedFont().pixelSize(), title->baseFont().pixelSize())
            << title->text().toStdString();
        EXPECT_FALSE(title->isElided()) << title->text().toStdString();
    }
}

TEST_F(HomepageBuilderTest, LoadMergesSavedValuesAndAsksEachDepartmentOnce) {
    seed(Json::array(
        {block(1, 5, 1),
         block(
             2, 7, 2,
             R"([{"sectionID":"main","isMainSection":true,"sectionTable":"Themingadvertise","styleID":2,"tools":{"maxWidth":1000,"gappingAmount":0}}])"),
         block(3, 9, 1), block(4, 3)}));
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    const QList<Json> calls = sectionCalls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), Json::array({"Themingadvertise"}));
    ASSERT_EQ(view->components().size(), 4);
    // The saved values lie over the platform's tree; the special block keeps no tree.
    const auto& mosaic = view->components()[1];
    ASSERT_TRUE(mosaic->hasSections());
    qint64 width = 0;
    for (const auto& tool : *mosaic->entity.sections->first().tools)
        if (tool.keyName == QStringLiteral("maxWidth")) width = tool.numberDefaultValue.value_or(0);
    EXPECT_EQ(width, 1000);
    EXPECT_FALSE(view->components()[3]->hasSections());
    ASSERT_EQ(view->cards().size(), 4);
    EXPECT_FALSE(view->cards()[3]->options().canAssign);
    EXPECT_EQ(view->cards()[3]->options().title, QStringLiteral("Special advertisement"));
}

TEST_F(HomepageBuilderTest, ASecondBlockCopiesTheLastOfItsOwnKindAndAFaqCopyLeavesTheQuestions) {
    const std::string questions = R"([{"questionEn":"Q","questionAr":"س","answerEn":"A","answerAr":"ج"}])";
    const Json faqTools{{"faqItems_Text", Json{{"en", questions}, {"ar", questions}}}, {"OpenFirst", false}};
    const Json faqSaved = Json::array({Json{{"sectionID", "main"},
                                            {"isMainSection", true},
                                            {"sectionTable", "Themingfaq"},
                                            {"styleID", 2},
                                            {"tools", faqTools}}});
    seed(Json::array({block(1, 12, 2, faqSaved.dump()), block(2, 7, 3), block(3, 8, 1)}));
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitForPrefetch(view));

    QCoro::waitFor(view->insertComponentAt(HomepageComponentType::faq, 99));
    ASSERT_EQ(view->components().size(), 4);
    auto& copy = *view->components().last();
    EXPECT_EQ(copy.entity.styleID, 2);
    EXPECT_EQ(holderValue(copy, ValueHolder::faq), QString());
    EXPECT_EQ(holderValue(*view->components().first(), ValueHolder::faq), QString::fromStdString(questions));
    for (const auto& tool : *copy.entity.sections->first().tools)
        if (tool.keyName == QStringLiteral("OpenFirst")) EXPECT_EQ(tool.toggleDefaultValue, false);

    // "Two + One" copies only the last "Two + One", not the "One + Two" after it.
    QCoro::waitFor(view->insertComponentAt(HomepageComponentType::advertise2h1v, 0));
    EXPECT_EQ(view->components().first()->entity.styleID, 3);
    for (int i = 0; i < view->components().size(); ++i)
        EXPECT_EQ(view->components()[i]->entity.index, i);
    // A kind not on the page takes its department's first style.
    QCoro::waitFor(view->insertComponentAt(HomepageComponentType::ratings, 1));
    EXPECT_EQ(view->components()[1]->entity.styleID, 1);
    EXPECT_TRUE(view->components()[1]->hasSections());
}

TEST_F(HomepageBuilderTest, TheInsertionOverlayShowsOnlyWhenTheStylesTakeLongerThanAQuarterSecond) {
    seed(Json::array());
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitForPrefetch(view));
    // A quick insertion: styles are cached.
    QCoro::waitFor(view->insertComponentAt(HomepageComponentType::carousel, 0));
    EXPECT_FALSE(view->isLoadingComponent());

    // A department not loaded yet, whose answer is held.
    auto gate = std::make_shared<testbackend::AnswerGate>();
    const auto handler =
        backend.handler(QStringLiteral("POST"), QLatin1String(StorefrontRoutes::kStylesWithSectionsPath));
    backend.setHandler(QStringLiteral("POST"), QLatin1String(StorefrontRoutes::kStylesWithSectionsPath),
                       [&](const testbackend::RecordedRequest& r) {
                           testbackend::Answer answer = handler(r);
                           answer.gate = gate;
                           return answer;
                       });
    const_cast<QHash<QString, QList<ThemingStyleWithSectionsEntity>>&>(view->departmentSectionStyles())
        .insert(QStringLiteral("Themingratings"), {});
    bool done = false;
    QCoro::connect(view->insertComponentAt(HomepageComponentType::ratings, 0), view, [&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return gate->waiting() > 0; }));
    EXPECT_TRUE(waitFor([&] { return view->isLoadingComponent(); }));
    auto* text = view->findChild<QLabel*>(QStringLiteral("insertOverlayText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Loading component..."));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_FALSE(view->isLoadingComponent());
    EXPECT_EQ(view->components().first()->entity.typeID, 11);
}

TEST_F(HomepageBuilderTest, ATwoPlusOneCardRecommendsItsPictureSizes) {
    seed(Json::array({block(
        1, 7, 1,
        R"([{"sectionID":"main","isMainSection":true,"sectionTable":"Themingadvertise","styleID":1,"tools":{"maxWidth":1200,"maxHeight":400,"gappingAmount":20}}])")}));
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->cards().size(), 1);
    HomepageComponent* card = view->cards().first();
    card->tile()->setExpanded(true);
    ASSERT_TRUE(waitFor(
        [&] { return card->findChild<QLabel*>(QStringLiteral("recommendedSizesTitle")) != nullptr; }));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("recommendedSizesTitle"))->text(),
              QStringLiteral("Recommended image sizes"));
    QStringList lines;
    for (const QLabel* line : card->findChildren<QLabel*>(QStringLiteral("recommendedSizesLine")))
        lines << line->text();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Images 1-2: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("590×190"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("1180×380")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("590×400")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("1180×800")));
}

TEST_F(HomepageBuilderTest, APrimaryStyleChoiceTakesTheEntryWithThatIdAndKeepsTheHeldValues) {
    // The picker's answers live in the block's hidden tool; the chosen style's tree replaces the tree.
    seed(Json::array({block(
        1, 2, 1,
        R"([{"sectionID":"main","isMainSection":true,"sectionTable":"Themingclassification","styleID":1,"tools":{"selectedClassifications_Text":{"en":"7,3","ar":"7,3"}}}])")}));
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    HomepageComponent* card = view->cards().first();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->options().assignedName, QStringLiteral("2 selected"));
    // Offered out of order and with a gap: the choice is found by its id, not its place.
    QList<ThemingEntity> styles;
    for (const qint64 id : {2, 9}) {
        ThemingEntity entity;
        entity.styleID = id;
        entity.styleName = QStringLiteral("Style %1").arg(id);
        styles.append(entity);
    }
    EXPECT_FALSE(chosenPrimaryStyle(styles, 1));
    EXPECT_EQ(chosenPrimaryStyle(styles, 9)->styleName, QStringLiteral("Style 9"));

    card->choosePrimaryStyle(2);
    ASSERT_TRUE(waitFor([&] { return view->components().first()->entity.styleID == 2; }));
    EXPECT_EQ(holderIds(*view->components().first(), ValueHolder::classification), (QList<qint64>{7, 3}));
}

TEST_F(HomepageBuilderTest, RemovingAndPastingAsNewKeepIndexesInStepAndTheSaveSendsTheThemeGroups) {
    seed(Json::array({block(1, 4, 1), block(2, 12, 1), block(3, 4, 2)}));
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    const auto source = view->components().first();
    view->copyComponentStyle(source);
    EXPECT_FALSE(view->canPasteInto(source));
    EXPECT_TRUE(view->canPasteInto(view->components()[2]));
    EXPECT_FALSE(view->canPasteInto(view->components()[1]));
    EXPECT_FALSE(view->cards().first()->options().onPaste);
    EXPECT_TRUE(view->cards()[2]->options().onPaste);

    QCoro::waitFor(view->removeAt(1)); // a FAQ block without questions goes without a question
    ASSERT_EQ(view->components().size(), 2);
    QCoro::waitFor(view->pasteStyleAsNewComponent());
    ASSERT_EQ(view->components().size(), 3);
    EXPECT_FALSE(view->clipboardHoldsType());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->components()[i]->entity.index, i);

    QCoro::waitFor(view->updateHomePage());
    const auto sent = backend.lastRequestTo(QLatin1String(HomepageRoutes::kUpdateHomePagePath));
    ASSERT_TRUE(sent);
    const Json body = sent->json();
    ASSERT_EQ(body["components"].size(), 3u);
    EXPECT_TRUE(body["components"][2]["id"].is_null());
    EXPECT_EQ(body["theming"]["carouselStyles"].size(), 3u);
    EXPECT_TRUE(body["theming"]["advertiseStyles"].is_null());
    EXPECT_EQ(toastText(), QStringLiteral("Updated Successfully"));
    // The reload shows what the store kept: the pasted block has an id now.
    ASSERT_TRUE(waitFor([&] {
        return view->isLoaded() && view->components().size() == 3 &&
               view->components()[2]->entity.id.has_value();
    }));
}

// The homepage as loaded leaves at once; a moved or removed block asks the discard question once before a
// menu entry leaves the page, "No" keeps it, and a saved homepage asks nothing.
TEST_F(HomepageBuilderTest, AChangedHomepageAsksOnceBeforeAMenuEntryLeaves) {
    seed(Json::array({block(1, 4, 1), block(2, 12, 1), block(3, 4, 2)}));
    const QString css = QStringLiteral("/theme/custom-css");
    const auto left = [this] {
        return waitFor([this] { return shownScreen<HomePageStructureView>() == nullptr; });
    };
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitForPrefetch(view));
    EXPECT_FALSE(view->hasChanges());
    test::chooseMenuEntry(app.get(), css);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());

    view = openBuilder();
    ASSERT_TRUE(view);
    const auto first = view->components().first();
    view->onReorder(0, 2);
    ASSERT_NE(view->components().first(), first);
    EXPECT_TRUE(view->hasChanges());
    ASSERT_NO_FATAL_FAILURE(test::expectOneQuestionAndStay(app.get(), css));
    EXPECT_NE(view->components().first(), first);

    QCoro::waitFor(view->updateHomePage());
    ASSERT_TRUE(
        waitFor([&] { return view->isLoaded() && toastText() == QStringLiteral("Updated Successfully"); }));
    EXPECT_FALSE(view->hasChanges());
    test::chooseMenuEntry(app.get(), css);
    ASSERT_TRUE(left());
    EXPECT_TRUE(test::questionsOver(app.get()).isEmpty());
}

TEST_F(HomepageBuilderTest, ASaveAfterAFailedLoadIsRefusedAndReloads) {
    backend.once(QStringLiteral("GET"), QLatin1String(HomepageRoutes::kGetHomePagePath),
                 testbackend::Answer::envelope(nullptr, false, QStringLiteral("Server is down")));
    HomePageStructureView* view = open<HomePageStructureView>(QStringLiteral("/theme/homepage-structure"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));
    const auto loads = backend.requestsTo(QLatin1String(HomepageRoutes::kGetHomePagePath)).size();
    QCoro::waitFor(view->updateHomePage());
    EXPECT_EQ(toastText(), QStringLiteral("Sorry, an error occurred, please try again later"));
    EXPECT_FALSE(backend.lastRequestTo(QLatin1String(HomepageRoutes::kUpdateHomePagePath)));
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(HomepageRoutes::kGetHomePagePath)).size() == loads + 1;
    }));
}

TEST_F(HomepageBuilderTest, TheSwitchTurnsTheHomepageOnAndTheStoreFlagFollows) {
    seed(Json::array());
    Json profile{{"isProductsPageEnabled", true}};
    homepage.profileOf = [&](const testbackend::RecordedRequest&) { return &profile; };
    // The fixture signs in without a company profile: the store's own comes with the switch's flag.
    auto& company = session::signedIn().currentCompany;
    if (!company) company.emplace();
    company->isProductsPageEnabled = true;
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->enableSwitch());
    EXPECT_FALSE(view->enableSwitch()->value());
    QCoro::waitFor(view->onToggleHomePageEnabled(true));
    const auto sent = backend.lastRequestTo(QLatin1String(HomepageRoutes::kSetEnabledPath));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json(), (Json{{"IsActive", true}}));
    ASSERT_TRUE(session::signedIn().currentCompany);
    EXPECT_EQ(session::signedIn().currentCompany->isProductsPageEnabled, false);
    EXPECT_EQ(toastText(), QStringLiteral("Homepage status updated successfully."));
    EXPECT_TRUE(view->enableSwitch()->value());
    EXPECT_EQ(profile["isProductsPageEnabled"], false);
}

TEST_F(HomepageBuilderTest, AViewOnlyPageDragsNothingAndDisablesEveryChange) {
    seed(Json::array({block(1, 4, 1), block(2, 11, 1)}));
    PageAccess::setReadOnlyProvider([] { return true; });
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("homepageStructure"))->acceptDrops());
    EXPECT_FALSE(view->findChild<QToolButton*>(QStringLiteral("homepageImport"))->isEnabled());
    EXPECT_FALSE(view->enableSwitch()->isEnabled() && view->enableSwitch()->tileOpacity() == 1.0);
    for (HomepageComponent* card : view->cards()) {
        EXPECT_FALSE(card->findChild<QToolButton*>(QStringLiteral("blockRemove"))->isEnabled());
        EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("blockHandle"))->isEnabled());
    }
    EXPECT_EQ(view->paletteItems().first()->cursor().shape(), Qt::ArrowCursor);
}

// On a narrow window the palette waits in a drawer under the blocks. Its hint is seen (inside the window,
// its words whole) and says how to open it; a click, a swipe that starts on it and the keyboard each open
// or shut the drawer, a swipe only once.
TEST_F(HomepageBuilderTest, TheNarrowDrawerShowsItsHintAndOpensByAClickASwipeAndTheKeyboard) {
    seed(Json::array({block(1, 4, 1), block(2, 12, 1)}));
    app->resize(460, 800);
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    auto* hint = view->findChild<QAbstractButton*>(QStringLiteral("homepageDrawerHint"));
    ASSERT_TRUE(hint);
    // Icon and text are one picture, which the bounce moves: drawn whole, in red, inside the window.
    ASSERT_TRUE(waitFor([&] { return hint->isVisible() && hint->height() > 0; }));
    EXPECT_EQ(hint->text(), QStringLiteral("Swipe up to show components"));
    const QImage drawn = hint->grab().toImage();
    QRect ink;
    int red = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel == AppTheme::dashWindowBackground) continue;
            ink |= QRect(QPoint(x, y) / drawn.devicePixelRatio(), QSize(1, 1));
            red += pixel.red() > 2 * pixel.green() ? 1 : 0;
        }
    ASSERT_FALSE(ink.isEmpty());
    const QRect seen(hint->mapTo(app.get(), ink.topLeft()), ink.size());
    EXPECT_TRUE(app->rect().contains(seen)) << seen.x() << ',' << seen.y() << ' ' << seen.width();
    QFont bold = hint->font();
    bold.setBold(true);
    bold.setPixelSize(look::drawerHintTextSize);
    EXPECT_GE(ink.width(), QFontMetrics(bold).horizontalAdvance(hint->text()));
    EXPECT_GT(red, ink.width()) << "the icon and the words are red";
    EXPECT_TRUE(hint->focusPolicy() & Qt::TabFocus);
    auto* box = view->findChild<QScrollArea*>(QStringLiteral("homepageDrawerBox"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->maximumHeight(), 0);

    QTest::mouseClick(hint, Qt::LeftButton);
    EXPECT_TRUE(view->isPaletteOpen());
    EXPECT_EQ(hint->text(), QStringLiteral("Hold a component for a second to select them"));
    ASSERT_TRUE(waitFor([&] { return box->maximumHeight() > 0; }));

    const QPoint from = hint->rect().center();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, hint->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(hint, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(0, 8), Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(0, 30), Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(0, 40), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(0, 40), Qt::NoButton);
    EXPECT_FALSE(view->isPaletteOpen()) << "a downward swipe shuts it, and its release clicks nothing";
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from - QPoint(0, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from - QPoint(0, 30), Qt::NoButton);
    EXPECT_TRUE(view->isPaletteOpen()) << "an upward swipe opens it";

    hint->setFocus();
    QTest::keyClick(hint, Qt::Key_Return);
    EXPECT_FALSE(view->isPaletteOpen());
    QTest::keyClick(hint, Qt::Key_Space);
    EXPECT_TRUE(view->isPaletteOpen());
    EXPECT_EQ(view->paletteItems().size(), 11);
}

} // namespace

TEST_F(HomepageBuilderTest, ALongListScrollsAndKeepsEveryCollapsedCardAtItsFullHeight) {
    Json blocks = Json::array();
    for (qint64 id = 1; id <= 9; ++id)
        blocks.push_back(block(id, 5, 1));
    seed(blocks);
    app->resize(1300, 600);
    HomePageStructureView* view = openBuilder();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->cards().size(), 9);
    auto* area = view->findChild<QScrollArea*>(QStringLiteral("homepageStructure"));
    ASSERT_TRUE(area);
    ASSERT_TRUE(waitFor([&] { return area->verticalScrollBar()->maximum() > 0; }));
    for (HomepageComponent* card : view->cards()) {
        ASSERT_TRUE(card);
        EXPECT_GE(card->height(), card->sizeHint().height()) << card->options().title.toStdString();
    }
}
