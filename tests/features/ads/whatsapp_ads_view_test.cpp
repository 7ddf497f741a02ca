#include "ad_routes.h"
#include "core/session_facts.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_dialogs.h"
#include "features/ads/ads_screens.h"
#include "features/ads/launched_ads_card.h"
#include "features/ads/page_connect_view.h"
#include "features/ads/whatsapp_ads_view.h"
#include "features/inbox/sales_stages.h"
#include "inbox_routes.h"
#include "l10n/isolate.h"
#include "navigation/screen_catalog.h"
#include "net/requests_underway.h"
#include "net/token_object.h"
#include "platform/url_opener.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/toasts.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextLayout>

namespace velmora::test {
namespace {

// A place as Meta names it when asked in English.
const QString kEnglishPlace = QStringLiteral("Muscat");

// What the demo store's Meta and inbox answer with, shown as they come on an Arabic page: account, ad,
// place, stage and contact names, Meta's own names and currency, and Meta's refusals of conversions.
const QSet<QString> kAdsDemoData = {
    QStringLiteral("Velmora Perfumes Gulf Oud House Facebook Instagram USD"),
    QStringLiteral("Eid oud offer National Day musk Gulf oud week Winter amber carousel Amber nights off"),
    QStringLiteral("New lead Interested Negotiating Won"),
    kEnglishPlace,
    QStringLiteral("Salim Al Harthy Maryam Khalid Noor"),
    QStringLiteral("(#100) Invalid parameter: event_time is too far in the past"),
    QStringLiteral("The dataset is not connected to the WhatsApp account"),
};

using Routes = testbackend::AdRoutes;

class WhatsappAdsViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        ads::registerAdsScreens();
        inbox::SalesStagesCache::resetForTests();
        app->resize(1300, 900);
        signInAsOwner(QStringLiteral("whatsapp"));
        platform::UrlOpener::setCurrent(&opener);
    }
    void TearDown() override {
        platform::UrlOpener::setCurrent(nullptr);
        inbox::SalesStagesCache::resetForTests();
        ScreenTest::TearDown();
    }

    ads::WhatsappAdsView* openPage() {
        auto* view = open<ads::WhatsappAdsView>(QStringLiteral("/whatsapp/ads"));
        if (view) {
            EXPECT_TRUE(waitFor([view] { return !view->loading(); }));
        }
        return view;
    }
    template <class W = QWidget> static W* named(QWidget* view, const QString& name) {
        return view->findChild<W*>(name);
    }
    static QString toastMessage() { return toastText(); }
    static void returnToForeground() {
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QCoreApplication::processEvents();
    }
    [[nodiscard]] qsizetype calls(const char* path) const {
        return backend.requestsTo(QLatin1String(path)).size();
    }
    static AlertDialog* dialog() {
        const auto dialogs = QApplication::activeWindow()
                                 ? QApplication::activeWindow()->findChildren<AlertDialog*>()
                                 : QList<AlertDialog*>();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->findChild<AlertDialog*>()) return found;
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    testbackend::InboxRoutes inbox{backend};
    Routes routes{backend, inbox.stages};
    platform::FakeUrlOpener opener;
};

TEST_F(WhatsappAdsViewTest, OpeningLoadsFiveThingsTogetherAndTheRangeChangesOnlyTheAds) {
    const auto adsAnswer = std::make_shared<testbackend::AnswerGate>();
    routes.gates.insert(QLatin1String(Routes::kAdsPath), adsAnswer);
    auto* view = open<ads::WhatsappAdsView>(QStringLiteral("/whatsapp/ads"));
    ASSERT_TRUE(view);
    // Every call is on its way before the ads' answer comes.
    ASSERT_TRUE(waitFor([&] {
        return calls(Routes::kConnectionPath) == 1 && calls(Routes::kRecentResultsPath) == 1 &&
               calls(Routes::kAdsPath) == 1;
    }));
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kAdsPath)).value(0).query, "days=7");
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kRecentResultsPath))->query, "take=6");
    EXPECT_EQ(calls(Routes::kReportingPath), 1);
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(testbackend::InboxRoutes::kStagesPath))->query, "lang=en");
    EXPECT_TRUE(view->loading());
    routes.gates.clear();
    adsAnswer->release();
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    EXPECT_EQ(view->adList().size(), 2);
    EXPECT_EQ(named<QLabel>(named(view, "adsStatChats"), "adsStatValue")->text(), "58");
    // The lead stage is none (no stage reports a lead); the buy stage is the last stage that is not lost.
    EXPECT_EQ(named<QLabel>(named(view, "adsStatBuy"), "adsStatLabel")->text(),
              QStringLiteral("\u2068Won\u2069 · not sent to Meta"));
    EXPECT_EQ(named<QLabel>(named(view, "adsStatBuy"), "adsStatValue")->text(), "7");
    ASSERT_TRUE(named<ResponsiveTable>(view, "adsTable"));
    const QAbstractItemModel* table = named<ResponsiveTable>(view, "adsTable")->table()->model();
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->headerData(4, Qt::Horizontal).toString(), "—");
    EXPECT_EQ(table->headerData(5, Qt::Horizontal).toString(), QStringLiteral("\u2068Won\u2069"));
    EXPECT_EQ(named<QLabel>(view, "adsRecentLine")->text(),
              QStringLiteral("\u2068Salim Al Harthy\u2069 · Purchase 25 OMR"));

    view->setRange(std::nullopt);
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kAdsPath))->query, "");
    EXPECT_EQ(view->adList().size(), 4);
    view->setRange(std::nullopt); // the range already shown sends nothing
    EXPECT_EQ(calls(Routes::kAdsPath), 2);

    routes.chatAds = Json::array();
    view->setRange(30);
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    EXPECT_EQ(named<QLabel>(view, "adsEmptyText")->text(), "No chats from ads in this period.");
    expectNoStaleTexts(view, {QStringLiteral("—"), QStringLiteral("0")});
    expectNoLatinText(view, kAdsDemoData);
}

// Opened in Arabic, the ads' places are named as Meta names them in Arabic: "عُمان، مسقط".
TEST_F(WhatsappAdsViewTest, AnArabicPageNamesTheAdsPlacesInArabic) {
    S::load("ar");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* view = openPage();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] {
        const QList<QLabel*> labels = view->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->isVisibleTo(label->window()) && label->text().contains(QStringLiteral("عُمان"));
        });
    })) << "no ad names its places";
    QSet<QString> shown = kAdsDemoData;
    shown.remove(kEnglishPlace);
    expectNoLatinText(view, shown);

    // An ad's date line read from the right: the platform, then the first day with its month after it.
    QLabel* facebook = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("adsAdSubLine")))
        if (label->text().contains(QStringLiteral("Facebook"))) facebook = label;
    ASSERT_TRUE(facebook);
    const QString line = facebook->text();
    const QRegularExpressionMatch day = QRegularExpression(QStringLiteral("\\d+")).match(line);
    ASSERT_TRUE(day.hasMatch()) << line.toStdString();
    const QRegularExpressionMatch month =
        QRegularExpression(QStringLiteral("[\\x{0621}-\\x{064A}]+")).match(line, day.capturedEnd());
    ASSERT_TRUE(month.hasMatch()) << line.toStdString();
    QTextLayout layout(line, facebook->font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(4000);
    layout.endLayout();
    const auto middle = [&](qsizetype from, qsizetype length) {
        return (laid.cursorToX(int(from)) + laid.cursorToX(int(from + length))) / 2;
    };
    const qreal platformAt = middle(line.indexOf(QStringLiteral("Facebook")), 8);
    const qreal dayAt = middle(day.capturedStart(), day.capturedLength());
    const qreal monthAt = middle(month.capturedStart(), month.capturedLength());
    EXPECT_GT(platformAt, dayAt) << line.toStdString();
    EXPECT_GT(dayAt, monthAt) << line.toStdString();
}

TEST_F(WhatsappAdsViewTest, OnlyTheNewestRoundOfLoadsIsShown) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    const auto slow = std::make_shared<testbackend::AnswerGate>();
    routes.gates.insert(QLatin1String(Routes::kAdsPath), slow);
    view->setRange(std::nullopt); // held: answers with every ad
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kAdsPath) == 2; }));
    routes.gates.clear();
    routes.chatAds = Json::array();
    view->setRange(90); // answers with none, at once
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kAdsPath) == 3 && slow->waiting() == 1; }));
    ASSERT_TRUE(waitFor([] { return net::requestsUnderway() == 1; })); // the newer round has its answer
    slow->release(); // the older round's answer arrives after the newer one's
    finishRequests();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->range(), 90);
    EXPECT_TRUE(view->adList().isEmpty());
    EXPECT_FALSE(view->loading());
}

TEST_F(WhatsappAdsViewTest, NarrowPagesShowCardsAndNoStagesFallBackToMetaCounts) {
    inbox.stages = Json::array();
    app->resize(899 + 40, 900);
    auto* view = openPage();
    ASSERT_TRUE(view);
    app->resize(460, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->wide());
    EXPECT_TRUE(named(view, "adsStatsNarrow"));
    // One card per ad: the ad and its buttons on the line; the figures and the path once the card is
    // opened.
    auto* table = named<ResponsiveTable>(view, "adsTable");
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    const auto onCards = [&](const char* name) {
        int shown = 0;
        for (const QWidget* widget : table->cards()->findChildren<QWidget*>(QLatin1String(name)))
            shown += widget->isVisibleTo(table) ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(onCards("adsAdTitle"), 2);
    // The ad's name has room beside its picture, not a sliver of it.
    for (const QLabel* title : table->cards()->findChildren<QLabel*>(QStringLiteral("adsAdTitle")))
        if (title->isVisibleTo(table)) EXPECT_GT(title->width(), 8 * title->fontMetrics().averageCharWidth());
    EXPECT_EQ(onCards("adsChats"), 2);
    EXPECT_EQ(onCards("adsAdMenu"), 2);
    EXPECT_EQ(onCards("adsMiniFunnel") + onCards("adsMiniFunnelNone"), 0);
    table->setExpanded(0, true);
    table->setExpanded(1, true);
    EXPECT_TRUE(waitFor([&] { return onCards("adsMiniFunnel") + onCards("adsMiniFunnelNone") == 2; }));
    const QAbstractItemModel* ads = table->cards()->model();
    EXPECT_EQ(ads->headerData(4, Qt::Horizontal).toString(), "Sent to Meta");
    EXPECT_EQ(ads->headerData(5, Qt::Horizontal).toString(), "By Meta");
    EXPECT_EQ(named<QLabel>(named(view, "adsStatLead"), "adsStatLabel")->text(), "Results sent to Meta");
    EXPECT_EQ(named<QLabel>(named(view, "adsStatLead"), "adsStatValue")->text(), "15");
    EXPECT_EQ(named<QLabel>(view, "adsPathText")->text(),
              "Set up your sales stages to see how far the chats of each ad go.");
    EXPECT_TRUE(named(view, "adsOpenStages"));
}

// Whether a label's text is drawn within the label: the same text, given room on either side of the
// label's width, puts no ink in that room.
bool drawnInside(const QLabel* label) {
    constexpr int room = 20;
    QLabel copy(label->text());
    copy.setFont(label->font());
    copy.setLayoutDirection(label->layoutDirection());
    copy.setTextFormat(label->textFormat());
    copy.setWordWrap(label->wordWrap());
    copy.setAlignment(label->alignment());
    copy.setContentsMargins(label->contentsMargins() + QMargins(room, 0, room, 0));
    copy.resize(label->width() + 2 * room, label->height());
    QImage image(copy.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    copy.render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < room; ++x)
            if (qGray(image.pixel(x, y)) < 200 || qGray(image.pixel(image.width() - 1 - x, y)) < 200)
                return false;
    return true;
}

class WhatsappAdsNarrowTest : public WhatsappAdsViewTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The page in the test's language, opened in a window of that width.
    ads::WhatsappAdsView* openInLanguage(int width) {
        const QString language = QString::fromLatin1(GetParam());
        S::load(language);
        SessionFacts::setCurrentLocale(language);
        QApplication::setLayoutDirection(language == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(width, 800);
        return openPage();
    }
};

// On a narrow window, in either language, an ad card's platform and days and the path note under the
// table read whole at every width: lines wrap, the card grows with them, no line ends past its label.
TEST_P(WhatsappAdsNarrowTest, TheAdsDaysAndThePathNoteReadWhole) {
    const QString language = QString::fromLatin1(GetParam());
    auto* view = openInLanguage(460);
    ASSERT_TRUE(view);
    auto* table = named<ResponsiveTable>(view, "adsTable");
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    for (int width = 440; width <= 480; width += 2) {
        app->resize(width, 800);
        QCoreApplication::processEvents();
        const QString at = language + u' ' + QString::number(width);
        int subLines = 0;
        for (QLabel* line : table->cards()->findChildren<QLabel*>(QStringLiteral("adsAdSubLine"))) {
            if (!line->isVisibleTo(table)) continue;
            ++subLines;
            EXPECT_TRUE(drawnInside(line)) << at.toStdString() << ": " << line->text().toStdString();
            EXPECT_LE(line->heightForWidth(line->width()), line->height()) << at.toStdString();
            // Inside its card: the card's line is as tall as the wrapped text.
            const QRect shown(line->mapTo(table->cards()->viewport(), QPoint(0, 0)), line->size());
            const int row = table->cards()->indexAt(shown.center()).row();
            EXPECT_TRUE(table->cards()->visualRect(table->cards()->model()->index(row, 0)).contains(shown))
                << at.toStdString();
        }
        EXPECT_EQ(subLines, 2) << at.toStdString();
        auto* path = named<QLabel>(view, "adsPathText");
        ASSERT_TRUE(path);
        EXPECT_TRUE(drawnInside(path)) << at.toStdString() << ": " << path->text().toStdString();
    }
}

// Wide, the subtitle stands in the title row beside the buttons; narrow, it reads across the top of the
// page instead of as a sliver between the title and the buttons, and it comes back when the page widens.
TEST_P(WhatsappAdsNarrowTest, TheSubtitleLeavesTheTitleRowOfANarrowPage) {
    auto* view = openInLanguage(1400);
    ASSERT_TRUE(view);
    auto* subtitle = named<QLabel>(view, "adsSubtitle");
    auto* range = named(view, "adsRange");
    ASSERT_TRUE(subtitle && range);
    const auto rowOf = [view](const QWidget* widget) {
        return widget->mapTo(view, QPoint(0, widget->height() / 2)).y();
    };
    for (const int width : {1400, 460, 1400}) {
        app->resize(width, 800);
        QCoreApplication::processEvents();
        ASSERT_TRUE(subtitle->isVisibleTo(view)) << width;
        const int lines = subtitle->height() / subtitle->fontMetrics().lineSpacing();
        if (view->wide()) {
            EXPECT_LT(std::abs(rowOf(subtitle) - rowOf(range)), range->height() / 2) << width;
            EXPECT_LE(lines, 2) << width;
        } else {
            EXPECT_GT(rowOf(subtitle), range->mapTo(view, QPoint(0, range->height())).y()) << width;
            EXPECT_GT(subtitle->width(), view->width() * 3 / 4) << width;
            EXPECT_LE(lines, 2) << width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WhatsappAdsNarrowTest, ::testing::Values("en", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

TEST_F(WhatsappAdsViewTest, ConnectingTheAdAccountGoesThroughTheBrowserAndReloadsOnceOnReturn) {
    const Json connected = routes.connection;
    routes.connection = Json{{"connected", false}};
    auto* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->launchedCard());
    auto* connect = named<QPushButton>(view, "adsConnectButton");
    ASSERT_TRUE(connect);
    returnToForeground(); // no hand-off yet: nothing reloads
    EXPECT_EQ(calls(Routes::kConnectionPath), 1);

    connect->click();
    const QString token = api::APICaller::loginToken().getToken().value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
              api::APICaller::baseURL() + "/api/v1/Messaging/assets/connect_ads.html#token=" + token +
                  "&lang=en");
    EXPECT_EQ(toastMessage(), "Finish in the page that opened, then come back here.");
    for (const testbackend::RecordedRequest& r : backend.requests())
        EXPECT_FALSE(r.query.contains(token)) << r.target().toStdString();

    routes.connection = connected; // the merchant connected in the browser
    returnToForeground();
    ASSERT_TRUE(waitFor([&] { return view->launchedCard() != nullptr; }));
    returnToForeground();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(Routes::kConnectionPath), 2);
    EXPECT_EQ(calls(Routes::kAdsPath), 1); // only the connection is loaded again

    opener.succeeds = false;
    view->connectAds();
    EXPECT_EQ(toastMessage(), "Could not open the connect page.");
    returnToForeground();
    EXPECT_EQ(calls(Routes::kConnectionPath), 2);
}

TEST_F(WhatsappAdsViewTest, AnActiveAdOfAClosedAccountWaitsForPaymentWithItsBanner) {
    routes.checks[QStringLiteral("act_5518203391")]["canPay"] = false;
    routes.checks[QStringLiteral("act_5518203391")]["payProblem"] = "closed";
    auto* view = openPage();
    ASSERT_TRUE(view);
    ads::LaunchedAdsCard* card = view->launchedCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(
        waitFor([&] { return card->findChildren<QWidget*>(QStringLiteral("payBanner")).size() == 2; }));
    // One check per account of the ads that are no draft, without the history.
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kAccountCheckPath))[0].query,
              "adAccountId=act_5518203391&history=false");
    QWidget* active = card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kActiveId));
    ASSERT_TRUE(active);
    EXPECT_EQ(named<QLabel>(active, "launchedStatus")->text(), "Waiting for payment");
    EXPECT_TRUE(named(active, "launchedBilling"));
    const QStringList titles = [&] {
        QStringList out;
        for (auto* label : card->findChildren<QLabel*>(QStringLiteral("payBannerTitle")))
            out << label->text();
        return out;
    }();
    EXPECT_TRUE(titles.contains("Meta has stopped your ads on Velmora Perfumes."))
        << titles.join('|').toStdString();
    EXPECT_TRUE(titles.contains("Your ads on Velmora Gulf can’t be published yet."))
        << titles.join('|').toStdString();
    EXPECT_EQ(named<QLabel>(card, "payBannerText")->text(),
              "The ad account is closed. Fix it in Meta, then refresh.");
    QWidget* paused = card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kPausedId));
    auto* publish = named<QPushButton>(paused, "launchedPublish");
    EXPECT_FALSE(publish->isEnabled());
    EXPECT_EQ(publish->toolTip(), "The ad account has an unpaid balance in Meta.");
    // Drafts, running, in review, paused and issues: chips, with "Need attention" holding the closed
    // account's ad.
    card->setFilter(ads::AdBucket::issues);
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kActiveId)));
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kPausedId)));

    routes.checks[QStringLiteral("act_5518203391")]["payProblem"] = "unknown";
    QCoro::waitFor(card->load());
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kAccountCheckPath) == 4; }));
    QCoreApplication::processEvents();
    active = card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kActiveId));
    EXPECT_EQ(card->filter(), ads::AdBucket::all); // its bucket emptied, the filter went back
    EXPECT_EQ(named<QLabel>(active, "launchedStatus")->text(), "Running");
    EXPECT_FALSE(named(active, "launchedBilling"));
    expectNoStaleTexts(view, {QStringLiteral("—"), QStringLiteral("0")});
    expectNoLatinText(view, kAdsDemoData);
}

// An ad's name stands beside its picture, where the lines under it start, whatever its language: an
// Arabic name on an English page too.
TEST_F(WhatsappAdsViewTest, AnAdsNameStandsBesideItsPictureInEitherLanguage) {
    for (Json& ad : routes.ads)
        if (ad.value("id", Json()) == Routes::kActiveId) ad["name"] = "أهدِ عود رويال هذا العيد";
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        const bool arabic = language == std::string("ar");
        S::load(language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* view = openPage();
        ASSERT_TRUE(view);
        ads::LaunchedAdsCard* card = view->launchedCard();
        ASSERT_TRUE(card);
        QWidget* active = nullptr;
        ASSERT_TRUE(waitFor([&] {
            active = card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kActiveId));
            return active && active->isVisible();
        }));
        QLabel* summary = named<QLabel>(active, "launchedSummary");
        QLabel* name = nullptr;
        for (QLabel* label : active->findChildren<QLabel*>())
            if (l10n::withoutIsolates(label->text()) == QString::fromUtf8("أهدِ عود رويال هذا العيد"))
                name = label;
        ASSERT_TRUE(name && summary);
        const auto edge = [&](QLabel* label) {
            return arabic ? inkRightEdge(label, active) : inkLeftEdge(label, active);
        };
        EXPECT_NEAR(edge(name), edge(summary), 3);
    }
}

TEST_F(WhatsappAdsViewTest, TheBudgetDialogOfADailyAdSendsItsFieldsInOrder) {
    routes.ads[1]["startedAt"] = "";
    routes.ads[1]["dailyBudget"] = 5;
    routes.ads[1]["days"] = 7;
    auto* view = openPage();
    ASSERT_TRUE(view && view->launchedCard());
    ads::LaunchedAdsCard* card = view->launchedCard();
    ASSERT_TRUE(waitFor([&] { return !card->loading(); }));
    QWidget* active = card->findChild<QWidget*>(QStringLiteral("launchedAd_%1").arg(Routes::kActiveId));
    named<QPushButton>(active, "launchedBudget")->click();
    AlertDialog* budget = nullptr;
    ASSERT_TRUE(waitFor([&] { return (budget = dialog()) != nullptr; }));
    auto* daily = named<ads::AdField>(budget, "budgetDaily");
    EXPECT_EQ(daily->text(), "5.0");
    EXPECT_EQ(named<ads::AdField>(budget, "budgetTotal")->text(), "35.0");
    auto* less = named<QPushButton>(budget, "budgetLess");
    auto* more = named<QPushButton>(budget, "budgetMore");
    EXPECT_FALSE(less->isEnabled());
    for (int i = 0; i < 60; ++i)
        more->click();
    EXPECT_FALSE(more->isEnabled());
    EXPECT_EQ(named<QLabel>(budget, "budgetExtraDays")->text(), "60");
    for (int i = 0; i < 57; ++i)
        less->click();
    named<QPushButton>(budget, "budgetSave")->click();
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kBudgetPath) == 1; }));
    EXPECT_EQ(
        backend.lastRequestTo(QLatin1String(Routes::kBudgetPath))->json().dump(),
        QStringLiteral(R"({"Id":%1,"BudgetMode":"daily","DailyBudget":5.0,"TotalBudget":null,"ExtraDays":3})")
            .arg(Routes::kActiveId)
            .toStdString());
    ASSERT_TRUE(waitFor([&] {
        return card->ads().size() == 4 && card->ads()[1].days == 10;
    })); // the answer replaced the ad in place
}

TEST_F(WhatsappAdsViewTest, TheResultsDialogSavesThePurchaseStageWithItsValueAndCurrency) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    QCoro::connect(view->openResultsSetup(), view, [] {});
    ads::ResultsSetupDialog* setup = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (setup = view->window()->findChild<ads::ResultsSetupDialog*>()) != nullptr; }));
    auto* save = view->window()->findChild<QAbstractButton*>(QStringLiteral("resultsSave"));
    ASSERT_TRUE(save);
    setup->setOn(QStringLiteral("Purchase"), true);
    EXPECT_EQ(setup->choice().stageFor.value(QStringLiteral("Purchase")), 4); // the last stage of the path
    auto* value = setup->findChild<ads::AdField*>(QStringLiteral("resultsValue"));
    auto* currency = setup->findChild<ads::AdField*>(QStringLiteral("resultsCurrency"));
    ASSERT_TRUE(value && currency);
    value->lineEdit()->setFocus();
    QTest::keyClicks(value->lineEdit(), QStringLiteral("25"));
    currency->lineEdit()->selectAll();
    QTest::keyClicks(currency->lineEdit(), QStringLiteral("om"));
    save->click();
    EXPECT_EQ(toastMessage(), "Enter the order value and a 3-letter currency (e.g. 25 OMR).");
    EXPECT_EQ(calls(Routes::kSaveStagePath), 0);

    QTest::keyClicks(currency->lineEdit(), QStringLiteral("r"));
    EXPECT_EQ(currency->text(), "OMR");
    save->click();
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kSaveStagePath) == 1; }));
    const Json body = backend.lastRequestTo(QLatin1String(Routes::kSaveStagePath))->json();
    EXPECT_EQ(body["Id"], 4);
    EXPECT_EQ(body["MetaEventName"], "Purchase");
    EXPECT_EQ(body["MetaEventValue"], 25);
    EXPECT_EQ(body["MetaEventCurrency"], "OMR");
    // Saved: the dialog closes and the page loads everything again.
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kAdsPath) == 2 && !view->loading(); }))
        << calls(Routes::kAdsPath) << view->loading()
        << bool(view->window()->findChild<ads::ResultsSetupDialog*>());
    EXPECT_FALSE(view->window()->findChild<ads::ResultsSetupDialog*>());
    EXPECT_EQ(calls(Routes::kAutomaticPath), 0);
}

TEST_F(WhatsappAdsViewTest, ChatsOpenTheInboxForTheAdAndTheAssistantSettingsSaveInPlace) {
    ScreenCatalog::registerScreen(QStringLiteral("WhatsappInboxView"),
                                  [](const ScreenRequest& r) -> QWidget* {
                                      auto* page = new QLabel;
                                      page->setObjectName(QStringLiteral("inbox:%1:%2")
                                                              .arg(r.values.value("adId").toLongLong())
                                                              .arg(r.values.value("adTitle").toString()));
                                      return page;
                                  });
    auto* view = openPage();
    ASSERT_TRUE(view);
    const WhatsappAdEntity ad = view->adList().value(1);
    EXPECT_EQ(ad.id, 502);
    QCoro::connect(view->openAdAi(ad), view, [] {});
    ads::AdAiSettings* settings = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (settings = view->window()->findChild<ads::AdAiSettings*>()) != nullptr; }));
    EXPECT_FALSE(settings->saveButton()->isEnabled());
    settings->setUseAdText(false);
    settings->setUseAdText(true);
    EXPECT_FALSE(settings->saveButton()->isEnabled());
    settings->instructions()->textEdit()->setFocus();
    QTest::keyClicks(settings->instructions()->textEdit(), QStringLiteral("Offer the gift box"));
    ASSERT_TRUE(settings->saveButton()->isEnabled());
    settings->saveButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return calls(Routes::kUpdateAdPath) == 1 && !view->window()->findChild<ads::AdAiSettings*>();
    }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kUpdateAdPath))->json().dump(),
              R"({"Id":502,"Name":null,"AiInstructions":"Offer the gift box","AiUseAdText":true})");
    EXPECT_EQ(toastMessage(), "Saved");
    // The closed dialog hands the answer to the list.
    EXPECT_TRUE(waitFor([&] { return view->adList().value(1).aiInstructions == "Offer the gift box"; }));

    view->openChats(view->adList().value(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(router().currentRouteName(), "/whatsapp/inbox");
    EXPECT_TRUE(router().currentPage()->findChild<QLabel*>("inbox:502:Amber nights — 20% off"));
}

class PageConnectViewTest : public WhatsappAdsViewTest {};

TEST_F(PageConnectViewTest, ASwitchMovesOnlyWhenTheListReloads) {
    auto* view = qobject_cast<ads::PageConnectView*>(
        ScreenCatalog::create({.screen = QStringLiteral("PageConnectView"), .values = {{"embedded", true}}}));
    ASSERT_TRUE(view);
    std::unique_ptr<QWidget> owner(view);
    view->resize(900, 700);
    view->show();
    ASSERT_TRUE(view->embedded());
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    QWidget* page = view->findChild<QWidget*>(QStringLiteral("pageCard_7"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->findChild<QWidget*>("pageDefaultStar"));
    EXPECT_FALSE(page->findChild<QWidget*>("pageMakeDefault"));
    EXPECT_FALSE(page->findChild<QWidget*>("pageWebhookWarning"));
    QWidget* other = view->findChild<QWidget*>(QStringLiteral("pageCard_8"));
    EXPECT_TRUE(other->findChild<QWidget*>("pageWebhookWarning"));
    EXPECT_FALSE(other->findChild<QWidget*>("pageSwitch_instagram"));

    const auto reload = std::make_shared<testbackend::AnswerGate>();
    routes.gates.insert(QLatin1String(Routes::kConnectionsPath), reload);
    auto* messenger = page->findChild<QAbstractButton*>("pageSwitch_messenger");
    ASSERT_TRUE(messenger->isChecked());
    messenger->click();
    EXPECT_TRUE(messenger->isChecked()); // the click alone does not move it
    ASSERT_TRUE(waitFor([&] { return calls(Routes::kTogglePath) == 1; }));
    EXPECT_EQ(backend.lastRequestTo(QLatin1String(Routes::kTogglePath))->json().dump(),
              R"({"Id":7,"Channel":"messenger","Enabled":false})");
    ASSERT_TRUE(waitFor([&] { return view->loading(); }));
    EXPECT_TRUE(view->findChild<QWidget*>("pageConnectProgress")->isVisibleTo(view));
    routes.gates.clear();
    reload->release();
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    QCoreApplication::processEvents();
    page = view->findChild<QWidget*>(QStringLiteral("pageCard_7"));
    EXPECT_FALSE(page->findChild<QAbstractButton*>("pageSwitch_messenger")->isChecked());

    // Connecting: the token only after "#token=", one reload on the return, none on the next.
    view->findChild<QPushButton*>("pageConnectButton")->click();
    const QString token = api::APICaller::loginToken().getToken().value_or(QString());
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
              api::APICaller::baseURL() + "/api/v1/Messaging/assets/page_connect.html#token=" + token);
    EXPECT_EQ(toastMessage(), "Complete the connect in your browser, then return.");
    const qsizetype before = calls(Routes::kConnectionsPath);
    returnToForeground();
    returnToForeground();
    ASSERT_TRUE(waitFor([view] { return !view->loading(); }));
    EXPECT_EQ(calls(Routes::kConnectionsPath), before + 1);
    expectNoStaleTexts(view, {QStringLiteral("@velmora.perfumes"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    expectNoLatinText(view, kAdsDemoData);
}

TEST_F(PageConnectViewTest, AReadOnlyPageShutsEveryChange) {
    PageAccess::setReadOnlyProvider([] { return true; });
    ads::PageConnectView view(true);
    ASSERT_TRUE(waitFor([&] { return !view.loading(); }));
    for (const char* name : {"pageSwitch_messenger", "pageSwitch_instagram", "pageDisconnect",
                             "pageMakeDefault", "pageConnectButton"})
        for (auto* button : view.findChildren<QAbstractButton*>(QLatin1String(name)))
            EXPECT_FALSE(button->isEnabled()) << name;
    EXPECT_TRUE(view.findChild<QAbstractButton*>("pageConnectRefresh")->isEnabled());

    routes.pageConnections = Json::array();
    PageAccess::setReadOnlyProvider({});
    QCoro::waitFor(view.load());
    EXPECT_TRUE(view.findChild<QWidget*>("pageConnectEmpty")->isVisibleTo(&view));
    EXPECT_FALSE(view.findChild<QWidget*>("pageConnectRefresh")->isVisibleTo(&view));
}

} // namespace
} // namespace velmora::test
