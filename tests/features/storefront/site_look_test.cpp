#include "features/storefront/site_look.h"

#include "core/session_facts.h"
#include "navigation/route_guards.h"
#include "session/signed_in_session.h"
#include "support/log_capture.h"
#include "support/screen_test.h"

#include <QTest>
#include <QVBoxLayout>

using namespace velmora;
using velmora::storefront::ColorIcon;
using velmora::storefront::DesignPageHelp;
using velmora::storefront::SiteLook;
using velmora::storefront::SiteLookBar;

namespace {

class SiteLookTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        signInAsOwner(QStringLiteral("ecommerce"));
        session::shellSeams().launchExternal = [this](const QUrl& address) {
            opened.append(address);
            return true;
        };
    }

    static QString shownTitle(const SiteLookBar* bar) {
        for (const auto& row : bar->chooser()->rows())
            if (row.id == bar->chooser()->selectedId()) return row.title;
        return {};
    }

    QList<QUrl> opened;
};

TEST_F(SiteLookTest, ChoicesLeaveOutTheSecondTabsAndEachPageGetsTheBarOfItsChoice) {
    const QList<TabPageModel> choices = SiteLook::choices();
    EXPECT_EQ(choices.size(), 15);
    for (const TabPageModel& page : choices) {
        EXPECT_NE(page.pageId, QStringLiteral("navigation_elements"));
        EXPECT_NE(page.pageId, QStringLiteral("footer_links"));
    }
    struct Case {
        std::optional<QString> pageId;
        const char* shows; // null: no bar
    };
    for (const Case& c :
         {Case{QStringLiteral("footer_links"), "Page Footer"},
          Case{QStringLiteral("navigation_elements"), "Navigation Bar"}, Case{QStringLiteral("cart"), "Cart"},
          Case{QStringLiteral("orders"), nullptr}, Case{std::nullopt, nullptr}}) {
        std::unique_ptr<QWidget> bar(SiteLook::barFor(c.pageId));
        if (!c.shows) {
            EXPECT_FALSE(bar) << c.pageId.value_or(QStringLiteral("none")).toStdString();
            continue;
        }
        auto* siteBar = qobject_cast<SiteLookBar*>(bar.get());
        ASSERT_TRUE(siteBar);
        EXPECT_EQ(shownTitle(siteBar), QString::fromUtf8(c.shows));
    }
}

TEST_F(SiteLookTest, ChoosingThePageShownDoesNothingAndAnotherOneIsOpened) {
    SiteLookBar bar(QStringLiteral("cart"));
    RouteState::setOpeningPageId(QStringLiteral("cart"));
    const auto& rows = bar.chooser()->rows();
    const auto at = [&](const char* id) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].id == QLatin1String(id)) return i;
        return qsizetype(-1);
    };
    const QString before = router().currentRouteName();
    bar.chooser()->chooseRow(at("cart"));
    test::passProgramTime(50);
    EXPECT_EQ(router().currentRouteName(), before);
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("cart"));
    bar.chooser()->chooseRow(at("login_page"));
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("login_page"));
    ASSERT_TRUE(waitFor([&] { return router().currentRouteName() == QStringLiteral("/theme/login-page"); }));
}

// The chooser from the keyboard alone: the list opens on the page shown, the arrows move its current row,
// Escape leaves without a choice and Enter opens the current row's page. The keyboard on the chooser or
// the live button is drawn.
TEST_F(SiteLookTest, TheChooserIsDrivenByTheKeysAndShowsWhereTheKeyboardIs) {
    SiteLookBar bar(QStringLiteral("cart"));
    RouteState::setOpeningPageId(QStringLiteral("cart"));
    bar.resize(900, 80);
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    storefront::IconRowDropdown* chooser = bar.chooser();
    const auto& rows = chooser->rows();
    const auto at = [&](const char* id) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].id == QLatin1String(id)) return i;
        return qsizetype(-1);
    };
    const qsizetype cart = at("cart");
    ASSERT_GT(cart, 1);

    bar.liveButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar.liveButton()->hasFocus());
    const QImage chooserWithout = chooser->grab().toImage();
    const QImage liveWith = bar.liveButton()->grab().toImage();
    chooser->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(chooser->hasFocus());
    EXPECT_NE(chooser->grab().toImage(), chooserWithout);
    EXPECT_NE(bar.liveButton()->grab().toImage(), liveWith);
    QTest::keyClick(chooser, Qt::Key_Space);
    ASSERT_TRUE(chooser->list());
    EXPECT_EQ(chooser->currentRow(), cart);
    struct Step {
        Qt::Key key;
        qsizetype current;
    };
    for (const Step& step : {Step{Qt::Key_Down, cart + 1}, Step{Qt::Key_Up, cart}, Step{Qt::Key_Up, cart - 1},
                             Step{Qt::Key_Home, 0}, Step{Qt::Key_Up, 0}, Step{Qt::Key_End, rows.size() - 1},
                             Step{Qt::Key_Down, rows.size() - 1}}) {
        QTest::keyClick(chooser->list(), step.key);
        EXPECT_EQ(chooser->currentRow(), step.current) << step.key;
    }
    QTest::keyClick(chooser->list(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return chooser->list() == nullptr; }));
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("cart"));

    // Down opens the list too; the row under the cart is opened with Enter.
    QTest::keyClick(chooser, Qt::Key_Down);
    ASSERT_TRUE(chooser->list());
    QTest::keyClick(chooser->list(), Qt::Key_Down);
    const QString wanted = rows[cart + 1].id;
    QTest::keyClick(chooser->list(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return chooser->list() == nullptr; }));
    EXPECT_EQ(RouteState::openingPageId(), wanted);
}

TEST_F(SiteLookTest, TheBarIsOneRowFrom660AndTwoBelow) {
    SiteLookBar bar(QStringLiteral("cart"));
    bar.resize(660, 80);
    bar.show();
    QApplication::processEvents();
    EXPECT_TRUE(bar.isOneRow());
    bar.resize(659, 120);
    QApplication::processEvents();
    EXPECT_FALSE(bar.isOneRow());
    EXPECT_GT(bar.liveButton()->y(), bar.chooser()->y());
}

TEST_F(SiteLookTest, TheLiveButtonAsksOnceInTheInterfaceLanguageAndOpensOnlyAWebAddress) {
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    const QString path = QStringLiteral("/api/StorefrontEditor/GetEditorToken");
    auto slow = testbackend::Answer::envelope("https://muscat.velmora.store/editor?token=t-1");
    slow.delayMs = 300;
    backend.once(QStringLiteral("GET"), path, slow);
    SiteLookBar bar(QStringLiteral("cart"));
    bar.show();
    QTest::mouseClick(bar.liveButton(), Qt::LeftButton);
    QTest::mouseClick(bar.liveButton(), Qt::LeftButton);
    EXPECT_TRUE(bar.liveButton()->isBusy());
    ASSERT_TRUE(waitFor([&] { return !bar.isOpening(); }));
    ASSERT_EQ(backend.requestsTo(path).size(), 1);
    EXPECT_EQ(backend.requestsTo(path)[0].query, QStringLiteral("lang=ar"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(bar.liveButton()->isBusy());

    // An address that is no https one (nor http to this machine) is not handed on, and never shown.
    for (const char* address :
         {"http://muscat.velmora.store/editor?token=t-2", "javascript:alert(1)", "/editor"}) {
        backend.once(QStringLiteral("GET"), path, testbackend::Answer::envelope(address));
        EXPECT_FALSE(QCoro::waitFor(session::openStoreEditor())) << address;
        EXPECT_FALSE(toastText().contains(QStringLiteral("token"))) << address;
    }
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(SiteLookTest, AnimatedPiecesStandStillWhenAnimationsAreInstant) {
    ColorIcon icon(solidIcon(0xF015), 24, Qt::magenta, Qt::cyan);
    icon.show();
    storefront::LiveDesignButton button;
    button.show();
    EXPECT_FALSE(icon.isAnimating());
    EXPECT_FALSE(button.isAnimating());
    EXPECT_EQ(icon.phase(), 0);
    EXPECT_EQ(button.phase(), 0);
}

TEST_F(SiteLookTest, TheMovingPiecesStayOpaqueUnderAPageStyleSheet) {
    // A sheet without a selector reaches every child, and polishing takes their opaque painting away.
    QWidget page;
    page.setStyleSheet(QStringLiteral("background: transparent;"));
    auto* column = new QVBoxLayout(&page);
    auto* icon = new ColorIcon(solidIcon(0xF015), 24, Qt::magenta, Qt::cyan, nullptr, Qt::white);
    auto* button = new storefront::LiveDesignButton;
    column->addWidget(icon);
    column->addWidget(button);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(icon->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
    page.setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(icon->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(SiteLookTest, TheLiveButtonWithoutRoomDrawsNothingAndWarnsOfNothing) {
    // A painter on an empty picture writes a warning, and each warning is reported to the server.
    test::LogCapture log("default");
    QWidget page;
    auto* button = new storefront::LiveDesignButton(&page);
    page.show();
    bool busy = false;
    for (const QSize size : {QSize(0, 0), QSize(0, 40), QSize(2, 40), QSize(200, 40), QSize(1, 40)}) {
        button->resize(size);
        QCoreApplication::processEvents();
        button->setBusy(busy = !busy);
        button->repaint();
    }
    EXPECT_TRUE(log.lines().filter(QStringLiteral("QPainter")).isEmpty())
        << log.lines().join(u'\n').toStdString();
}

TEST(DesignPageHelp, LineBreaksAndTheBlanksAroundThemReadAsOneSpace) {
    EXPECT_EQ(DesignPageHelp::oneParagraph(QStringLiteral("  First sentence.\n\n    Second one.  ")),
              QStringLiteral("First sentence. Second one."));
}

} // namespace
