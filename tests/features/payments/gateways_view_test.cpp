// The payment gateways page: its rules as tables (live methods, set-up gateways, the order of the rows
// and of the checkout's methods), and the page against the demo store's gateways: the rows and their
// shut buttons, the built-in methods before the bank accounts answer, and the methods' order dragged,
// saved and found again on the next visit.
#include "features/payments/gateway_method_switch.h"
#include "features/payments/gateways_view.h"
#include "features/payments/payments_look.h"
#include "features/payments_fixture.h"
#include "session/signed_in_session.h"
#include "support/table_frame.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

using payments::BuiltInMethodState;
using payments::GatewayBlock;
using payments::GatewayRow;
using payments::GatewaysView;
using payments::kGatewayName;
using testbackend::Answer;
using testbackend::PaymentRoutes;

MerchantPaymentGetwayEntity gateway(std::optional<qint64> id, qint64 platformId, bool activated, bool enabled,
                                    QList<qint64> means) {
    MerchantPaymentGetwayEntity g;
    g.id = id;
    g.paymentGetwayID = platformId;
    g.isActivated = activated;
    g.isEnabled = enabled;
    QList<PaymentMeanEntity> on;
    for (const qint64 mean : means) {
        PaymentMeanEntity m;
        m.id = mean;
        on.append(m);
    }
    g.merchantPaymentMeans = on;
    return g;
}

TEST(GatewayRules, LiveMethodsCountBankTransferOnlyWithAKnownBank) {
    const auto builtIn = gateway(1, 1, true, true, {1, 2});
    const struct {
        MerchantPaymentGetwayEntity gateway;
        std::optional<bool> hasBank;
        int live;
    } cases[] = {
        {builtIn, std::nullopt, 1}, // the bank accounts have not answered: bank transfer does not count yet
        {builtIn, false, 1},
        {builtIn, true, 2},
        {gateway(1, 1, true, false, {1, 2}), true, 0}, // switched off
        {gateway(1, 1, false, true, {1}), true, 0},    // not activated
        {gateway(3, 3, true, true, {5, 6}), std::nullopt, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(payments::liveMethodCount(c.gateway, c.hasBank), c.live) << c.gateway.toJson().dump();
}

TEST(GatewayRules, ButtonsKeepOneLiveMethodAndOneGateway) {
    const auto card = gateway(3, 3, true, true, {5});
    const struct {
        QList<MerchantPaymentGetwayEntity> gateways;
        GatewayBlock switchOff;
        GatewayBlock remove;
    } cases[] = {
        // The card gateway holds the store's only live method.
        {{gateway(1, 1, true, true, {}), card}, GatewayBlock::LastLiveMethod, GatewayBlock::LastLiveMethod},
        // Cash on delivery is live too: both may go, and two gateways are set up.
        {{gateway(1, 1, true, true, {1}), card}, GatewayBlock::None, GatewayBlock::None},
        // The built-in gateway is not set up: the card gateway is the last one.
        {{gateway(std::nullopt, 1, false, false, {}), gateway(7, 3, true, true, {6}), card},
         GatewayBlock::None,
         GatewayBlock::None},
        {{gateway(std::nullopt, 1, false, false, {}), gateway(3, 3, false, false, {})},
         GatewayBlock::None,
         GatewayBlock::LastGateway},
    };
    for (const auto& c : cases) {
        const MerchantPaymentGetwayEntity& last = c.gateways.last();
        const int total = payments::totalLiveMethods(c.gateways, true);
        EXPECT_EQ(payments::switchBlock(last, total, true), c.switchOff);
        EXPECT_EQ(payments::deleteBlock(last, total, payments::setUpGatewayCount(c.gateways), true),
                  c.remove);
    }
    // A switched-off gateway may always be switched on.
    EXPECT_EQ(payments::switchBlock(gateway(3, 3, true, false, {5}), 0, true), GatewayBlock::None);
}

TEST(GatewayRules, AvailabilityByTheStoresCountry) {
    PaymentGatewayEntity saudi;
    saudi.supportedCountryCodes = QStringList{"sa"};
    EXPECT_FALSE(payments::availableIn(saudi, QStringLiteral("OM")));
    EXPECT_TRUE(payments::availableIn(saudi, QStringLiteral("SA"))); // ignoring case
    EXPECT_TRUE(payments::availableIn(saudi, std::nullopt));         // the store's country unknown
    EXPECT_TRUE(payments::availableIn(PaymentGatewayEntity{}, QStringLiteral("OM")));
    EXPECT_EQ(payments::sortedCurrencyCodes(QStringList{"USD", "AED", "OMR"}),
              (QStringList{"AED", "OMR", "USD"}));
    EXPECT_TRUE(payments::sortedCurrencyCodes(std::nullopt).isEmpty());
}

TEST(GatewayRules, RowsOnFirstInTheServersOrder) {
    const QList<MerchantPaymentGetwayEntity> listed{
        gateway(9, 4, false, false, {}), gateway(1, 1, true, true, {2}), gateway(3, 3, true, false, {5})};
    const QList<GatewayRow> expected{
        {1, 2, true}, {2, std::nullopt, true}, {0, std::nullopt, false}, {1, 1, false}};
    EXPECT_EQ(payments::gatewayRows(listed), expected);
}

TEST(GatewayRules, MethodOrderComparesMeanIdsAndSavesThePresentOnes) {
    QList<GatewayMeanEntity> methods;
    for (const std::optional<qint64> mean : {std::optional<qint64>(1), std::optional<qint64>(5),
                                             std::optional<qint64>(), std::optional<qint64>(5)}) {
        GatewayMeanEntity m;
        m.paymentMeanId = mean;
        methods.append(m);
    }
    const QList<std::optional<qint64>> saved = payments::methodOrder(methods);
    payments::moveMethod(methods, 2, 0);
    EXPECT_TRUE(payments::orderChanged(methods, saved));
    EXPECT_EQ(payments::orderToSave(methods), (QList<qint64>{1, 5, 5}));
    payments::moveMethod(methods, 0, 2);
    EXPECT_FALSE(payments::orderChanged(methods, saved));
    payments::moveMethod(methods, 0, 9); // out of range: nothing
    EXPECT_FALSE(payments::orderChanged(methods, saved));
}

class GatewaysViewTest : public PaymentsTest {
protected:
    GatewaysView* openPage() {
        auto* view = open<GatewaysView>(QStringLiteral("/settings/payment-gateways"));
        EXPECT_TRUE(view);
        if (view)
            EXPECT_TRUE(waitFor([view] {
                return view->page()->statePanel() && view->methodsAnswered() && view->hasBankAccounts() &&
                       !view->gateways().isEmpty();
            }));
        return view;
    }
    Json& setup() { return payments.setupOf(testbackend::AuthRoutes::kDemoMerchantId); }
    static QString rowName(GatewaysView* view, int row) {
        return view->page()->table()->table()->model()->index(row, kGatewayName).data().toString();
    }
};

TEST_F(GatewaysViewTest, DemoStoreRowsAndTheirButtons) {
    auto& company = session::signedIn().currentCompany;
    if (!company) company.emplace();
    company->countryCode = QStringLiteral("OM");
    auto* view = openPage();
    ASSERT_TRUE(view);
    ListPage* page = view->page();
    // Cash on delivery, bank transfer and the card gateway are on; the instalments gateway, not set up, last.
    ASSERT_EQ(page->table()->table()->model()->rowCount(), 4);
    EXPECT_TRUE(rowName(view, 0).startsWith("Cash on Delivery"));
    EXPECT_TRUE(rowName(view, 1).startsWith("Bank Transfer"));
    EXPECT_TRUE(rowName(view, 2).startsWith("Thawani"));
    EXPECT_TRUE(rowName(view, 3).startsWith("Tamara"));
    // What is on is tinted green, under the cells' widgets too; the rest stays white.
    QTableView* table = page->table()->table();
    test::settleEvents();
    const QImage drawn = table->viewport()->grab().toImage();
    for (const int row : {0, 1, 2, 3})
        for (const int column : {kGatewayName, payments::kGatewayActive}) {
            const QRect cell = table->visualRect(table->model()->index(row, column));
            EXPECT_EQ(QColor(drawn.pixel(cell.topLeft() + QPoint(4, 4))),
                      row < 3 ? look::gatewayActiveRowFill : look::white)
                << row << ' ' << column;
        }
    // Not offered in Oman: its only button is shut and says why.
    ActionButton* configure = page->rowAction(3, "configure");
    ASSERT_TRUE(configure);
    EXPECT_FALSE(configure->isActive());
    EXPECT_EQ(configure->toolTip(), "This payment gateway is not available in your country.");
    EXPECT_FALSE(page->rowAction(3, "delete"));
    EXPECT_TRUE(page->rowAction(2, "delete")->isActive());
    EXPECT_TRUE(page->rowAction(0, "toggle")->isActive());
    expectNoLatinText(view, {QStringLiteral("AED SAR USD KWD")}); // the currency codes
    // Opening asks each of the three once.
    for (const char* path :
         {PaymentRoutes::kGatewaysPath, PaymentRoutes::kBankAccountsPath, PaymentRoutes::kActiveMethodsPath})
        EXPECT_EQ(backend.requestsTo(QLatin1String(path)).size(), 1) << path;
}

// Narrow, a card shows its row's Active tick, as the table does.
TEST_F(GatewaysViewTest, TheTabsStandApartFromThePageTitleOnBothTabsAndInBothLanguages) {
    // Wide, beside the title a gap away; narrow, across the width under it.
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        for (const int width : {1400, 460}) {
            app->resize(width, 800);
            auto* view = openPage();
            ASSERT_TRUE(view);
            for (const int tab : {0, 1}) {
                view->selectTab(tab);
                test::settleEvents();
                QWidget* bar = nullptr;
                for (QTabBar* candidate : view->findChildren<QTabBar*>(QStringLiteral("gatewayTabs")))
                    if (candidate->isVisible()) bar = candidate;
                FitTextLabel* title = nullptr;
                for (TitleWidget* frame : view->findChildren<TitleWidget*>())
                    if (frame->isVisible()) title = frame->titleLabel();
                ASSERT_TRUE(bar && title);
                const QRect barPlace(bar->mapTo(view, QPoint()), bar->size());
                const QRect titlePlace(title->mapTo(view, QPoint()), title->size());
                SCOPED_TRACE(QStringLiteral("%1 %2 tab %3")
                                 .arg(arabic ? "ar" : "en")
                                 .arg(width)
                                 .arg(tab)
                                 .toStdString());
                if (width > 700) {
                    const int gap =
                        arabic ? titlePlace.left() - barPlace.right() : barPlace.left() - titlePlace.right();
                    EXPECT_GE(gap, 8);
                } else {
                    // Narrow, the tabs take a line of their own under the title, which stays whole.
                    EXPECT_GE(barPlace.top(), titlePlace.bottom());
                    EXPECT_FALSE(title->isElided());
                    EXPECT_GE(barPlace.width(), view->width() * 3 / 4);
                }
            }
        }
    }
}

TEST_F(GatewaysViewTest, NarrowCardsShowTheActiveTick) {
    app->resize(460, 800);
    auto* view = openPage();
    ASSERT_TRUE(view);
    ResponsiveTable* table = view->page()->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(0, 0)); // cash on delivery
    ASSERT_TRUE(card);
    QWidget* tick = card->findChild<QWidget*>(QStringLiteral("active"));
    ASSERT_TRUE(tick);
    EXPECT_TRUE(waitFor([&] { return tick->isVisible(); }));
}

TEST_F(GatewaysViewTest, NarrowCardsShowTheBuiltInMethodsTilesWhole) {
    app->resize(460, 800);
    auto* view = openPage();
    ASSERT_TRUE(view);
    ResponsiveTable* table = view->page()->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    for (const int row : {0, 1}) { // cash on delivery, bank transfer
        QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(row, 0));
        ASSERT_TRUE(card);
        auto* tile = card->findChild<QWidget*>(QStringLiteral("methodTile"));
        ASSERT_TRUE(tile);
        ASSERT_TRUE(waitFor([&] { return tile->isVisible(); }));
        // The card's line as the list draws it, and the tile in the same place.
        const QRect line = table->cards()->visualRect(table->cards()->model()->index(row, 0));
        const QRect place(tile->mapTo(table->cards()->viewport(), QPoint()), tile->size());
        EXPECT_TRUE(line.contains(place)) << row << ": the tile " << place.y() << "–" << place.bottom()
                                          << " on a line " << line.y() << "–" << line.bottom();
    }
}

// Wide, in either language, the gateways' table ends under its last row, however tall the window: no
// empty frame runs on below the gateways.
TEST_F(GatewaysViewTest, TheTableEndsAtItsLastRow) {
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        auto* view = openPage();
        ASSERT_TRUE(view);
        ResponsiveTable* table = view->page()->table();
        ASSERT_TRUE(waitFor([&] { return table->isVisible() && !table->showsCards(); }));
        const auto endsAtLastRow = [&] { return table_frame::endsAtItsLastRow(table); };
        EXPECT_TRUE(waitFor(endsAtLastRow));
    }
}

TEST_F(GatewaysViewTest, OnlyCashOnDeliveryCannotBeSwitchedOff) {
    Json& gateways = setup()["gateways"];
    gateways[0]["merchantPaymentMeans"] = Json::array({gateways[0]["paymentGetway"]["paymentMeans"][0]});
    gateways = Json::array({gateways[0]}); // the built-in gateway alone
    auto* view = openPage();
    ASSERT_TRUE(view);
    ListPage* page = view->page();
    EXPECT_TRUE(rowName(view, 0).startsWith("Cash on Delivery"));
    ActionButton* disable = page->rowAction(0, "toggle");
    ASSERT_TRUE(disable);
    EXPECT_FALSE(disable->isActive());
    EXPECT_EQ(disable->toolTip(),
              "This is your store's only payment method on, so it can't be turned off. Turn on "
              "another payment method first. Bank transfer counts only after you add a bank.");
    const int last = page->table()->table()->model()->rowCount() - 1;
    EXPECT_TRUE(rowName(view, last).startsWith("Bank Transfer"));
    EXPECT_TRUE(page->rowAction(last, "configure"));
    EXPECT_FALSE(page->rowAction(last, "toggle"));
}

TEST_F(GatewaysViewTest, BankTransferWithoutAnsweredBanksLeavesCashOnDeliveryOn) {
    Json& gateways = setup()["gateways"];
    gateways.erase(1);
    setup()["bankAccounts"]["accounts"] = Json::array();
    Answer late = Answer::envelope(setup()["bankAccounts"]);
    late.gate = std::make_shared<testbackend::AnswerGate>(); // not answered while the page is looked at
    backend.setAnswer("GET", QLatin1String(PaymentRoutes::kBankAccountsPath), late);
    auto* view = open<GatewaysView>(QStringLiteral("/settings/payment-gateways"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->page()->table()->table()->model()->rowCount() == 3; }));
    EXPECT_FALSE(view->hasBankAccounts());
    ActionButton* cashOff = view->page()->rowAction(0, "toggle");
    ASSERT_TRUE(cashOff);
    EXPECT_FALSE(cashOff->isActive()); // bank transfer does not count until a bank is known
    EXPECT_TRUE(view->page()->rowAction(1, "toggle")->isActive());
    late.gate->release();
    ASSERT_TRUE(waitFor([view] { return view->hasBankAccounts().has_value(); }));
    EXPECT_FALSE(view->page()->rowAction(0, "toggle")->isActive()); // still no bank
    // Bank transfer, on but unseen by customers, says what it lacks.
    ASSERT_TRUE(waitFor([view] { return view->page()->table()->findChild<QLabel*>("needsBank"); }));
}

TEST_F(GatewaysViewTest, DraggedOrderIsSavedAndKept) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->selectTab(1);
    ASSERT_EQ(view->methods().size(), 4);
    // The cards are on screen, the first at the top of the list.
    QListWidget* list = view->methodList();
    ASSERT_TRUE(waitFor([list] {
        return list->isVisible() && list->count() == 4 &&
               list->viewport()->rect().intersects(list->visualItemRect(list->item(0)));
    }));
    EXPECT_EQ(list->itemAt(list->visualItemRect(list->item(0)).center()), list->item(0));
    QList<qint64> before;
    for (const GatewayMeanEntity& m : view->methods())
        before.append(*m.paymentMeanId);
    EXPECT_FALSE(view->saveOrderButton()->isVisibleTo(view));
    view->dropMethod(2, 0);
    EXPECT_TRUE(view->saveOrderButton()->isVisibleTo(view));
    view->dropMethod(0, 2);
    EXPECT_FALSE(view->saveOrderButton()->isVisibleTo(view)); // back where it was
    view->dropMethod(2, 0);
    QTest::mouseClick(view->saveOrderButton(), Qt::LeftButton, {},
                      view->saveOrderButton()->buttonRect().center());
    const QString orderPath = QLatin1String(PaymentRoutes::kMethodsOrderPath);
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(orderPath).isEmpty(); }));
    const QList<qint64> moved{before[2], before[0], before[1], before[3]};
    const Json body{{"IDs", moved}};
    EXPECT_EQ(backend.requestsTo(orderPath).first().json(), body);
    ASSERT_TRUE(waitFor([view] { return !view->orderChanged(); }));
    EXPECT_FALSE(view->saveOrderButton()->isVisibleTo(view));

    auto* again = openPage();
    ASSERT_TRUE(again);
    QList<qint64> kept;
    for (const GatewayMeanEntity& m : again->methods())
        kept.append(*m.paymentMeanId);
    EXPECT_EQ(kept, moved);
}

// Each card holds its place, the method's logo, its name (and the gateway's, smaller and grey, for a
// method of a gateway other than the store's own) and a drag handle; the hint has its arrows.
TEST_F(GatewaysViewTest, EachMethodCardShowsItsPlaceLogoNamesAndHandle) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->selectTab(1);
    QListWidget* list = view->methodList();
    ASSERT_TRUE(waitFor([list] { return list->isVisible() && list->count() == 4; }));
    auto* hintIcon = view->findChild<QWidget*>(QStringLiteral("methodsHintIcon"));
    ASSERT_TRUE(hintIcon);
    EXPECT_TRUE(hintIcon->isVisible());
    int throughGateways = 0;
    for (int i = 0; i < list->count(); ++i) {
        const GatewayMeanEntity& method = view->methods()[i];
        QWidget* card = list->itemWidget(list->item(i));
        ASSERT_TRUE(card) << i;
        EXPECT_TRUE(card->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the list takes the drag";
        EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("methodPlace"))->text(),
                  QStringLiteral("%1.").arg(i + 1));
        auto* logo = card->findChild<QWidget*>(QStringLiteral("methodLogo"));
        ASSERT_TRUE(logo) << i;
        ASSERT_FALSE(logo->findChildren<QWidget*>().isEmpty()) << i;
        // Every method of the demo store has a mark: its own, or its gateway's logo or fallback icon.
        EXPECT_GT(logo->findChildren<QWidget*>().first()->sizeHint().width(), 0)
            << i << " mean " << method.paymentMeanId.value_or(0);
        EXPECT_GT(logo->width(), 0) << i;
        auto* name = card->findChild<QLabel*>(QStringLiteral("methodName"));
        ASSERT_TRUE(name) << i;
        EXPECT_FALSE(name->text().isEmpty()) << i;
        EXPECT_TRUE(list->item(i)->text().contains(name->text())) << "the item keeps the card's words";
        EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("methodHandle"))) << i;
        auto* gateway = card->findChild<QLabel*>(QStringLiteral("methodGateway"));
        EXPECT_EQ(gateway != nullptr, method.paymentGetwayId != 1) << i;
        if (!gateway) continue;
        ++throughGateways;
        EXPECT_LT(gateway->font().pixelSize(), name->font().pixelSize()) << i;
        EXPECT_NE(gateway->palette().color(QPalette::WindowText), name->palette().color(QPalette::WindowText))
            << i;
    }
    EXPECT_GT(throughGateways, 0);
}

TEST_F(GatewaysViewTest, TheChosenCardIsOutlinedDarkerAndEachCardStandsInsideItsOutline) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->selectTab(1);
    QListWidget* list = view->methodList();
    ASSERT_TRUE(waitFor([list] { return list->isVisible() && list->count() == 4; }));
    list->setCurrentRow(1);
    const QImage shown = list->viewport()->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    for (int i = 0; i < 2; ++i) {
        const QRect box = list->visualItemRect(list->item(i));
        const QColor outline = shown.pixelColor(QPoint(box.center().x(), box.top()) * scale);
        EXPECT_EQ(outline, i == 1 ? look::methodCardChosenBorder : look::methodCardBorder) << i;
        const int line = look::methodCardLine;
        EXPECT_EQ(list->itemWidget(list->item(i))->geometry(), box.adjusted(line, line, -line, -line)) << i;
    }
}

// A logo wider than its column (the Apple Pay mark in the narrow column) widens the column of every
// card: the logo is whole and the names still start in one line.
TEST_F(GatewaysViewTest, EveryMethodsLogoIsWholeAtEitherWidth) {
    for (const int width : {460, 1200}) {
        SCOPED_TRACE(width);
        app->resize(width, 800);
        auto* view = openPage();
        ASSERT_TRUE(view);
        view->selectTab(1);
        QListWidget* list = view->methodList();
        ASSERT_TRUE(waitFor([list] { return list->isVisible() && list->count() == 4; }));
        bool applePay = false;
        QSet<int> columns;
        for (int i = 0; i < list->count(); ++i) {
            applePay = applePay || view->methods()[i].paymentMeanId == 6;
            QWidget* box = list->itemWidget(list->item(i))->findChild<QWidget*>(QStringLiteral("methodLogo"));
            ASSERT_TRUE(box) << i;
            const QList<QWidget*> marks = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            ASSERT_FALSE(marks.isEmpty()) << i;
            const QRect mark = marks.first()->geometry();
            EXPECT_TRUE(mark.left() >= 0 && mark.right() <= box->rect().right()) << i;
            EXPECT_GE(marks.first()->width(), marks.first()->sizeHint().width()) << i;
            columns.insert(box->width());
        }
        EXPECT_TRUE(applePay);
        EXPECT_EQ(columns.size(), 1);
    }
}

// The picture a drag lifts is the card as it stands in the list, its words and logo in it, not an empty
// white box.
TEST_F(GatewaysViewTest, TheLiftedCardShowsWhatIsDragged) {
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->selectTab(1);
    QListWidget* list = view->methodList();
    ASSERT_TRUE(waitFor([list] {
        return list->isVisible() && list->count() == 4 &&
               list->viewport()->rect().intersects(list->visualItemRect(list->item(1)));
    }));
    list->setDragEnabled(true); // as after the long press
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    // The first move takes the card up, the next one past the drag distance lifts it (offscreen, the
    // drag ends at once and its object waits for deletion with the picture it showed).
    const QPoint to = at + QPoint(0, 3 * QApplication::startDragDistance());
    for (const QPoint point : {at + QPoint(0, 1), to}) {
        QMouseEvent move(QEvent::MouseMove, point, list->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
    }
    auto* drag = list->findChild<QDrag*>();
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(drag);
    const QPixmap lifted = drag->pixmap();
    ASSERT_FALSE(lifted.isNull());
    const QImage picture = lifted.toImage();
    int ink = 0; // the dark pixels of the name and the place; the ground and its outline are light
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qAlpha(picture.pixel(x, y)) > 200 && qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 20);
}

// A card let go on no card (in the gap between two, or under the last one) takes the nearest place, and
// every card still shows its place and name: the list put an empty box at the end and kept the order.
TEST_F(GatewaysViewTest, ACardLetGoBetweenCardsTakesTheNearestPlace) {
    const struct {
        const char* name;
        int dragged;
        int gapAfter; // the card above the gap; the last card: under it
        QList<int> order;
    } cases[] = {
        {"the last card between the first two", 3, 0, {0, 3, 1, 2}},
        {"a card into the gap under it", 1, 1, {0, 1, 2, 3}},
        {"the first card under the last", 0, 3, {1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = openPage();
        ASSERT_TRUE(view);
        view->selectTab(1);
        QListWidget* list = view->methodList();
        ASSERT_TRUE(waitFor([list] {
            return list->isVisible() && list->count() == 4 &&
                   list->viewport()->rect().contains(list->visualItemRect(list->item(3)));
        }));
        QList<qint64> before;
        for (const GatewayMeanEntity& m : view->methods())
            before.append(*m.paymentMeanId);
        list->setCurrentRow(c.dragged);
        const QRect above = list->visualItemRect(list->item(c.gapAfter));
        const int below = c.gapAfter + 1 < list->count()
                              ? list->visualItemRect(list->item(c.gapAfter + 1)).top()
                              : above.bottom() + 3 * look::methodCardSpacing;
        const QPoint at(above.center().x(), (above.bottom() + below) / 2 + 1);
        ASSERT_FALSE(list->itemAt(at)) << "the point is on no card";
        std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(c.dragged, 0)}));
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        // Handed to the list as its viewport hands it a drop: the application lets no drop through without
        // a drag of its own going on.
        struct Viewport : QListWidget {
            using QListWidget::viewportEvent;
        };
        (list->*&Viewport::viewportEvent)(&drop);
        QList<qint64> expected;
        for (const int place : c.order)
            expected.append(before[place]);
        QList<qint64> after;
        EXPECT_TRUE(waitFor([&] {
            after.clear();
            for (const GatewayMeanEntity& m : view->methods())
                after.append(*m.paymentMeanId);
            return after == expected;
        })) << ::testing::PrintToString(after);
        ASSERT_EQ(list->count(), 4);
        for (int i = 0; i < list->count(); ++i) {
            QWidget* card = list->itemWidget(list->item(i));
            ASSERT_TRUE(card) << i;
            EXPECT_TRUE(card->isVisible()) << i;
            auto* place = card->findChild<QLabel*>(QStringLiteral("methodPlace"));
            ASSERT_TRUE(place);
            EXPECT_EQ(place->text(), QStringLiteral("%1.").arg(i + 1));
        }
        EXPECT_EQ(view->saveOrderButton()->isVisibleTo(view), after != before);
    }
}

// A card's place reads in the page's direction: its full stop follows the number, on the number's right
// in English and on its left in Arabic, as drawn.
TEST_F(GatewaysViewTest, ThePlacesFullStopFollowsTheNumberInThePagesDirection) {
    // The drawn label's first run of inked columns from the left: the full stop is much lower than the
    // number.
    const auto leftRunIsLow = [](QLabel* label) {
        const QImage drawn = label->grab().toImage();
        const QColor background = drawn.pixelColor(0, 0);
        const auto inked = [&](int x, int y) {
            return std::abs(qGray(drawn.pixel(x, y)) - qGray(background.rgb())) > 80;
        };
        int top = drawn.height(), bottom = -1, runTop = drawn.height();
        bool inRun = false, runDone = false;
        for (int x = 0; x < drawn.width(); ++x) {
            bool any = false;
            for (int y = 0; y < drawn.height(); ++y)
                if (inked(x, y)) {
                    any = true;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    if (!runDone) runTop = std::min(runTop, y);
                }
            if (any)
                inRun = true;
            else if (inRun)
                runDone = true;
        }
        return bottom >= 0 && runTop > (top + bottom) / 2;
    };
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(460, 800);
        auto* view = openPage();
        ASSERT_TRUE(view);
        view->selectTab(1);
        QListWidget* list = view->methodList();
        ASSERT_TRUE(waitFor([list] { return list->isVisible() && list->count() == 4; }));
        test::settleEvents();
        for (int i = 0; i < list->count(); ++i) {
            auto* place = list->itemWidget(list->item(i))->findChild<QLabel*>(QStringLiteral("methodPlace"));
            ASSERT_TRUE(place) << i;
            EXPECT_EQ(leftRunIsLow(place), arabic) << i;
        }
    }
}

TEST_F(GatewaysViewTest, CtrlUpAndDownMoveTheChosenCardOnePlace) {
    const struct {
        int chosen;
        Qt::Key key;
        QList<int> order; // the places of the first order
        int chosenAfter;
    } cases[] = {
        {0, Qt::Key_Down, {1, 0, 2, 3}, 1},
        {2, Qt::Key_Up, {0, 2, 1, 3}, 1},
        {0, Qt::Key_Up, {0, 1, 2, 3}, 0}, // the first and the last stay where they are
        {3, Qt::Key_Down, {0, 1, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        auto* view = openPage();
        ASSERT_TRUE(view);
        view->selectTab(1);
        QList<qint64> before;
        for (const GatewayMeanEntity& m : view->methods())
            before.append(*m.paymentMeanId);
        ASSERT_EQ(before.size(), 4);
        QListWidget* list = view->methodList();
        list->setFocus();
        list->setCurrentRow(c.chosen);
        QTest::keyClick(list, c.key, Qt::ControlModifier);
        QList<qint64> after;
        for (const GatewayMeanEntity& m : view->methods())
            after.append(*m.paymentMeanId);
        QList<qint64> expected;
        for (const int place : c.order)
            expected.append(before[place]);
        EXPECT_EQ(after, expected) << c.chosen;
        EXPECT_EQ(list->currentRow(), c.chosenAfter) << "the moved card stays chosen";
        EXPECT_EQ(view->saveOrderButton()->isVisibleTo(view), after != before);
    }
}

TEST_F(GatewaysViewTest, FailedSaveKeepsTheDraggedOrder) {
    backend.setAnswer("POST", QLatin1String(PaymentRoutes::kMethodsOrderPath),
                      Answer::envelope(nullptr, false, "Try again later"));
    auto* view = openPage();
    ASSERT_TRUE(view);
    view->selectTab(1);
    view->dropMethod(3, 0);
    QCoro::waitFor(view->submitMethodsOrder());
    EXPECT_TRUE(view->orderChanged());
    EXPECT_TRUE(view->saveOrderButton()->isVisibleTo(view));
}

TEST_F(GatewaysViewTest, MethodOnAtASwitchedOffGatewayLeavesItAloneAndStopsAtAFailure) {
    const auto builtIn = gateway(101, 1, true, false, {1});
    QWidget page;
    const QString meanPath = QLatin1String(PaymentRoutes::kToggleMeanPath);
    const QString gatewayPath = QLatin1String(PaymentRoutes::kToggleGatewayPath);
    EXPECT_TRUE(QCoro::waitFor(payments::setDefaultGatewayMethod(&page, builtIn, true, 2)));
    const auto means = backend.requestsTo(meanPath);
    ASSERT_EQ(means.size(), 2);
    EXPECT_EQ(means[0].json(),
              (Json{{"MerchantpaymentGetwayID", 101}, {"PaymentMeanID", 2}, {"IsActive", true}}));
    EXPECT_EQ(means[1].json(),
              (Json{{"MerchantpaymentGetwayID", 101}, {"PaymentMeanID", 1}, {"IsActive", false}}));
    ASSERT_EQ(backend.requestsTo(gatewayPath).size(), 1);
    EXPECT_EQ(backend.requestsTo(gatewayPath)[0].json(), (Json{{"ID", 101}, {"IsActive", true}}));
    const Json& on = setup()["gateways"][0];
    EXPECT_TRUE(on["isEnabled"].get<bool>());
    EXPECT_EQ(on["merchantPaymentMeans"].size(), 1u);

    backend.clearRequests();
    backend.setAnswer("POST", meanPath, Answer::envelope(nullptr, false, "Not now"));
    EXPECT_FALSE(QCoro::waitFor(payments::setDefaultGatewayMethod(&page, builtIn, true, 2)));
    EXPECT_EQ(backend.requestsTo(meanPath).size(), 1);
    EXPECT_TRUE(backend.requestsTo(gatewayPath).isEmpty());
    // A gateway the store has not set up asks nothing.
    EXPECT_FALSE(QCoro::waitFor(
        payments::setDefaultGatewayMethod(&page, gateway(std::nullopt, 1, false, false, {}), true, 1)));
    EXPECT_EQ(backend.requestsTo(meanPath).size(), 1);
}

TEST_F(GatewaysViewTest, ViewOnlyMemberCannotChangePayments) {
    signInAsMember({{QStringLiteral("ecommerce.payment_gateways"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    auto* view = openPage();
    ASSERT_TRUE(view);
    for (const QString& name : {QStringLiteral("toggle"), QStringLiteral("delete")})
        EXPECT_FALSE(view->page()->rowAction(2, name)->isActive()) << name.toStdString();
    EXPECT_FALSE(view->page()->rowAction(0, "toggle")->isActive());
    EXPECT_TRUE(view->page()->rowAction(0, "configure")->isActive());
}

} // namespace
} // namespace velmora::test
