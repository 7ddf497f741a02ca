// The wallet page against the demo store's wallet: the balance card, the movements asked for only after
// a wallet, the type filter's order and requests, the empty texts, the newest answer winning, the
// controls shut while a page loads, the top-up from the card, and both languages.
#include "features/payments/wallet_topup.h"
#include "features/payments/wallet_view.h"
#include "features/payments_fixture.h"
#include "l10n/isolate.h"
#include "support/label_ink.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTableView>

namespace velmora::test {
namespace {

using testbackend::Answer;

const QString kWalletRoute = QString::fromLatin1(testbackend::PaymentRoutes::kWalletPath);
const QString kMovements = QString::fromLatin1(testbackend::PaymentRoutes::kTransactionsPath);

class WalletViewTest : public PaymentsTest {
protected:
    payments::WalletView* openWallet() {
        auto* view = open<payments::WalletView>(QStringLiteral("/wallet"));
        EXPECT_TRUE(view);
        if (view) EXPECT_TRUE(waitFor([view] { return view->movements().answered(); }));
        return view;
    }
    // One movement of its own, as the page's only one.
    void onlyMovement(Json movement) {
        wallet()["transactions"] = Json::array();
        testbackend::PaymentRoutes::addMovement(wallet(), movement);
    }
    static QString panelText(payments::WalletView* view) {
        return view->page()->statePanel()->textLabel()->text();
    }
    QStringList movementTargets() const {
        QStringList targets;
        for (const auto& request : backend.requestsTo(kMovements))
            targets << request.target();
        return targets;
    }
};

TEST_F(WalletViewTest, BalanceCardThenTheFirstPageOfMovements) {
    wallet()["wallet"]["balance"] = 12.5;
    wallet()["wallet"]["reservedBalance"] = 2.5;
    auto* view = openWallet();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->card()->figureLabel()->text(), "12.5000");
    EXPECT_EQ(l10n::withoutIsolates(view->card()->reservedLabel()->text()), "(2.5000 OMR Reserved)");
    EXPECT_EQ(movementTargets(),
              QStringList{"/api/Core/Wallet/GetMerchantWalletTransactions?pageIndex=0&pageSize=20"});
    // The wallet was asked before its movements.
    const auto& all = backend.requests();
    const auto at = [&all](const QString& path) {
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].path == path) return i;
        return qsizetype(-1);
    };
    EXPECT_LT(at(kWalletRoute), at(kMovements));
    EXPECT_EQ(view->movements().rows().size(), 20);
    ASSERT_TRUE(view->selectedCurrency());
    EXPECT_EQ(view->selectedCurrency()->currencyCode, "OMR");
}

TEST_F(WalletViewTest, NoWalletNoMovements) {
    for (const Answer& answer :
         {Answer::envelope(nullptr), Answer::envelope(nullptr, false, "Wallet is locked")}) {
        backend.setAnswer("GET", kWalletRoute, answer);
        auto* view = open<payments::WalletView>(QStringLiteral("/wallet"));
        ASSERT_TRUE(view);
        finishRequests();
        EXPECT_TRUE(backend.requestsTo(kMovements).isEmpty());
        EXPECT_EQ(view->movements().state(), ListState::loading); // the area keeps its spinner
        EXPECT_EQ(view->card()->figureLabel()->text(), "0.0000");
        EXPECT_FALSE(view->typeFilter()->isEnabled());
        EXPECT_TRUE(view->refreshButton()->isVisibleTo(view)); // the page is not left on its spinner
        EXPECT_TRUE(view->card()->isVisibleTo(view));
        // A refresh that finds the wallet loads its movements.
        backend.setHandler("GET", kWalletRoute, [this](const testbackend::RecordedRequest&) {
            return Answer::envelope(wallet()["wallet"]);
        });
        view->refreshButton()->click();
        ASSERT_TRUE(waitFor([view] { return view->movements().answered(); }));
        EXPECT_EQ(backend.requestsTo(kMovements).size(), 1);
        backend.clearRequests();
    }
}

TEST_F(WalletViewTest, TypeFilterOffersTheKindsInItsOrderAndGoesBackToTheFirstPage) {
    auto* view = openWallet();
    ASSERT_TRUE(view);
    view->page()->paging()->nextButton()->click();
    ASSERT_TRUE(waitFor([this] { return movementTargets().size() == 2; }));
    finishRequests();
    EXPECT_TRUE(movementTargets().last().contains("pageIndex=1&"));

    view->typeFilter()->click();
    QMenu* menu = view->typeFilter()->menu();
    ASSERT_TRUE(menu);
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    EXPECT_EQ(offered.mid(0, 4), (QStringList{"Wallet top-up", "Refund", "Starter credit", "Shipping hold"}));
    EXPECT_EQ(offered.size(), 16);
    menu->actions()[3]->trigger(); // shipping hold: 4
    ASSERT_TRUE(waitFor([view] { return !view->movements().busy(); }));
    view->typeFilter()->click();
    view->typeFilter()->menu()->actions()[4]->trigger(); // shipping charge: 5
    ASSERT_TRUE(waitFor([this] { return movementTargets().size() == 4; }));
    finishRequests();
    EXPECT_TRUE(movementTargets().last().endsWith("?pageIndex=0&pageSize=20&typeIds=4&typeIds=5"))
        << movementTargets().last().toStdString();
    EXPECT_EQ(view->movements().paging.pageIndex, 0);
    QStringList chips;
    for (auto* chip : view->typeFilter()->findChildren<QLabel*>(QStringLiteral("typeChip")))
        chips << chip->text();
    EXPECT_EQ(chips, (QStringList{"Shipping hold", "Shipping charge"}));
    for (const auto& row : view->movements().rows())
        EXPECT_TRUE(row.typeID == 4 || row.typeID == 5);
}

// The type list hangs from the field's start edge in either language, in the title bar of a wide window
// and over the rows of a narrow one (both within the test screen's 800 pixels).
TEST_F(WalletViewTest, TheTypeListOpensAtTheFieldsStartEdge) {
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        for (const int width : {800, 460}) {
            const std::string when = std::string(arabic ? "ar " : "en ") + std::to_string(width);
            app->resize(width, 800);
            auto* view = openWallet();
            ASSERT_TRUE(view) << when;
            payments::WalletTypeFilter* field = view->typeFilter();
            ASSERT_TRUE(waitFor([field] { return field->isVisible() && field->isEnabled(); })) << when;
            settleEvents();
            field->click();
            QMenu* menu = field->menu();
            ASSERT_TRUE(menu) << when;
            ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); })) << when;
            const QRect at = menu->geometry();
            const QRect under(field->mapToGlobal(QPoint(0, 0)), field->size());
            ASSERT_LT(at.width(), under.width()) << when; // else both edges would line up
            EXPECT_EQ(at.top(), under.bottom() + 1) << when;
            if (arabic)
                EXPECT_EQ(at.right(), under.right()) << when;
            else
                EXPECT_EQ(at.left(), under.left()) << when;
            menu->hide();
        }
    }
}

TEST_F(WalletViewTest, EmptyAndFailedPagesReadAsTheirText) {
    wallet()["transactions"] = Json::array();
    auto* view = openWallet();
    ASSERT_TRUE(view);
    EXPECT_EQ(panelText(view), "No transactions made yet.");

    view->typeFilter()->choose({8});
    ASSERT_TRUE(waitFor([view] { return !view->movements().busy(); }));
    EXPECT_EQ(panelText(view), "No transactions of the selected types.");

    // Past the last page; then a page whose call failed (its toast said why).
    wallet() = testbackend::PaymentRoutes::seededWallet(testbackend::AuthRoutes::kDemoMerchantId);
    view->typeFilter()->choose({});
    ASSERT_TRUE(waitFor([view] { return view->movements().rows().size() == 20; }));
    backend.setAnswer("GET", kMovements, Answer::envelope(Json::array()));
    view->page()->paging()->nextButton()->click();
    ASSERT_TRUE(waitFor([view] { return view->movements().rows().isEmpty() && !view->movements().busy(); }));
    EXPECT_EQ(panelText(view), "Please return to previous page");
    backend.setAnswer("GET", kMovements, Answer::withStatus(500));
    view->page()->paging()->previousButton()->click();
    ASSERT_TRUE(
        waitFor([view] { return !view->movements().busy() && view->movements().paging.pageIndex == 0; }));
    finishRequests();
    EXPECT_TRUE(view->movements().rows().isEmpty());
    EXPECT_EQ(panelText(view), "No transactions made yet.");
}

TEST_F(WalletViewTest, OnlyTheNewestPageApplies) {
    auto* view = openWallet();
    ASSERT_TRUE(view);
    // The full page comes back late, after the narrowed one.
    const Json all = wallet()["transactions"];
    Json full = Json::array();
    for (auto it = all.rbegin(); it != all.rend() && full.size() < 20; ++it)
        full.push_back(*it);
    Answer slow = Answer::envelope(full);
    slow.delayMs = 1500; // long enough for the narrowed page to overtake it on a loaded machine
    backend.once("GET", kMovements, slow);
    view->refreshButton()->click();
    ASSERT_TRUE(waitFor([this] { return movementTargets().size() == 2; }));
    EXPECT_FALSE(view->refreshButton()->isEnabled());
    EXPECT_FALSE(view->typeFilter()->isEnabled());
    view->typeFilter()->choose({3}); // stands for a choice made before the page ended
    ASSERT_TRUE(waitFor([this] { return movementTargets().size() == 3; }));
    finishRequests();
    ASSERT_FALSE(view->movements().rows().isEmpty());
    for (const auto& row : view->movements().rows())
        EXPECT_EQ(row.typeID, 3);
    EXPECT_TRUE(view->refreshButton()->isEnabled());
}

TEST_F(WalletViewTest, RowsShowTheirAmountKindAndReference) {
    onlyMovement(Json{{"typeID", 5},
                      {"description", "Shipping for Order #1234"},
                      {"amountDebited", 2.1},
                      {"amountUnreserved", 2.5},
                      {"createdAt", "2026-12-01T06:30:00Z"}});
    auto* view = openWallet();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->movements().rows().size(), 1);
    QTableView* table = view->page()->table()->table();
    const auto cell = [table](int column) {
        return l10n::withoutIsolates(table->model()->index(0, column).data().toString());
    };
    EXPECT_EQ(cell(payments::kWalletAmount), "-2.100\nReleased 2.500");
    EXPECT_EQ(cell(payments::kWalletType), "Shipping charge\nOrder #1234");
    QWidget* type = table->indexWidget(table->model()->index(0, payments::kWalletType));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->toolTip(), "Shipping for Order #1234");
    EXPECT_EQ(type->findChild<QLabel*>(QStringLiteral("typeReference"))->text(), "Order #1234");
    QWidget* amount = table->indexWidget(table->model()->index(0, payments::kWalletAmount));
    ASSERT_TRUE(amount);
    EXPECT_EQ(l10n::withoutIsolates(amount->findChild<QLabel*>(QStringLiteral("amountMain"))->text()),
              "-2.100");
}

// A template's name too long for a narrow window's row keeps its start and ends with "…", in either
// language (an Arabic row cut it at its left, where the Latin name begins).
TEST_F(WalletViewTest, ALongTemplateNameKeepsItsStartInANarrowRow) {
    onlyMovement(Json{{"typeID", 4},
                      {"description", "WhatsApp broadcast #11 (cart_reminder_second_notice_ar): Winter sale"},
                      {"amountReserved", 0.308},
                      {"createdAt", "2026-12-01T06:30:00Z"}});
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        showIn(language, 460);
        auto* view = openWallet();
        ASSERT_TRUE(view);
        settleEvents();
        QLabel* line = nullptr;
        for (QLabel* l : view->findChildren<QLabel*>(QStringLiteral("typeReference")))
            if (l->isVisible()) line = l;
        ASSERT_TRUE(line);
        ASSERT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width());
        // The letters stop short of the edge where the text would run on: it was ended, not cut.
        if (QString::fromLatin1(language) == u"ar")
            EXPECT_GT(inkLeftEdge(line, line), 0);
        else
            EXPECT_LT(inkRightEdge(line, line), line->width() - 1);
    }
}

TEST_F(WalletViewTest, AddCreditOpensTheTopUpWithTheWalletsCurrency) {
    useRiyalWallet();
    auto* view = openWallet();
    ASSERT_TRUE(view);
    backend.clearRequests();
    view->card()->button()->click();
    ASSERT_TRUE(waitFor([this] { return dialog() != nullptr; }));
    EXPECT_TRUE(backend.requestsTo(kWalletRoute).isEmpty()); // the page's currency, not a second load
    auto* five = inDialog<payments::TopUpAmountButton>(QStringLiteral("topUp5"));
    ASSERT_TRUE(five && five->convertedLabel());
    EXPECT_EQ(five->convertedLabel()->text(), "≈ 48.7 SAR");
}

TEST_F(WalletViewTest, AViewerCannotAddCredit) {
    signInAsMember({{"core.wallet", 1}}, QStringLiteral("ecommerce"));
    auto* view = openWallet();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->card()->button()->isEnabled());
    EXPECT_EQ(view->card()->button()->toolTip(),
              "You do not have permission for this. Ask your store owner for access");
}

TEST_F(WalletViewTest, BothLanguagesWideAndNarrow) {
    auto* view = openWallet();
    ASSERT_TRUE(view);
    view->typeFilter()->choose({4, 5});
    ASSERT_TRUE(waitFor([view] { return !view->movements().busy(); }));
    QSet<QString> descriptions{"OMR"};
    for (const auto& row : view->movements().rows())
        descriptions.insert(row.description.value_or(QString()));
    expectNoStaleTexts(view);
    expectNoLatinText(view, descriptions);
    app->resize(460, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->typeFilter()->isVisibleTo(view));
    // The cards show the amounts in their colours, as the table does.
    ResponsiveTable* table = view->page()->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    QWidget* card = table->cards()->indexWidget(table->cards()->model()->index(0, 0));
    ASSERT_TRUE(card);
    auto* amount = card->findChild<QLabel*>(QStringLiteral("amountMain"));
    ASSERT_TRUE(amount);
    EXPECT_TRUE(waitFor([&] { return amount->isVisible() && !amount->text().isEmpty(); }));
    expectNoLatinText(view, descriptions);
}

} // namespace
} // namespace velmora::test
