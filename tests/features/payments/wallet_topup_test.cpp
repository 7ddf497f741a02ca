// The top-up dialog against the demo store's wallet: the amount buttons and their converted line, the
// choice, the one top-up a dialog sends, the checkout hand-off and its reports, the insufficient-funds
// opening through the media seam, and the right to top up.
#include "features/media/checkout_handoff.h"
#include "features/payments/wallet_topup.h"
#include "features/payments/wallet_view.h"
#include "features/payments_fixture.h"
#include "support/log_capture.h"

#include <QLabel>
#include <QUrlQuery>

namespace velmora::test {
namespace {

using testbackend::Answer;

const QString kTopUp = QString::fromLatin1(testbackend::PaymentRoutes::kTopUpPath);
const QString kMain = QString::fromLatin1(testbackend::PaymentRoutes::kPaymentMainPath);
const QString kWallet = QString::fromLatin1(testbackend::PaymentRoutes::kWalletPath);

class WalletTopUpTest : public PaymentsTest {
protected:
    void openDialog(payments::TopUpRequest request = {}) {
        QCoro::connect(payments::topUpWalletPopup(std::move(request)), app.get(), [](bool) {});
        ASSERT_TRUE(waitFor([this] { return dialog() != nullptr; }));
    }
    payments::TopUpAmountButton* amount(int value) const {
        return inDialog<payments::TopUpAmountButton>(QStringLiteral("topUp%1").arg(value));
    }
    QStringList chosenAmounts() const {
        QStringList chosen;
        for (auto* button : dialog()->findChildren<payments::TopUpAmountButton*>())
            if (button->property("chosen").toBool()) chosen << button->amount().toString();
        return chosen;
    }
    void submitFive() {
        amount(5)->click();
        inDialog(QStringLiteral("topUpSubmit"))->click();
        finishRequests();
    }
};

TEST_F(WalletTopUpTest, AmountsInRialsWithTheirValueInARiyalWallet) {
    useRiyalWallet();
    openDialog();
    QStringList amounts;
    for (auto* button : dialog()->findChildren<payments::TopUpAmountButton*>())
        amounts << button->amountLabel()->text();
    EXPECT_EQ(amounts, (QStringList{"1 OMR", "2 OMR", "3 OMR", "5 OMR", "10 OMR", "20 OMR", "50 OMR"}));
    ASSERT_TRUE(amount(5)->convertedLabel());
    EXPECT_EQ(amount(5)->convertedLabel()->text(), "≈ 48.7 SAR");
    // The wallet was loaded for its currency; without an amount lacking there is no note and no card.
    EXPECT_EQ(backend.requestsTo(kWallet).size(), 1);
    EXPECT_FALSE(inDialog<QWidget>(QStringLiteral("topUpNote")));
    EXPECT_FALSE(inDialog<QWidget>(QStringLiteral("walletCard")));

    submitFive();
    // Still the rial amount, with the wallet currency's id.
    const auto sent = backend.lastRequestTo(kTopUp);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json().dump(), R"({"Amount":"5","CurrencyID":2,"comments":null,"SaveCard":false})");
}

TEST_F(WalletTopUpTest, ChoosingMovesTheHighlightAndSubmitSendsOneTopUp) {
    openDialog({.selectedCurrency = rial()});
    EXPECT_EQ(backend.requestsTo(kWallet).size(), 0); // the page handed its currency over
    EXPECT_FALSE(amount(5)->convertedLabel());        // a rial wallet shows the rials only
    QPushButton* submit = inDialog(QStringLiteral("topUpSubmit"));
    EXPECT_FALSE(submit->isEnabled());
    amount(5)->click();
    amount(10)->click();
    EXPECT_EQ(chosenAmounts(), QStringList{"10"});
    EXPECT_TRUE(submit->isEnabled());
    amount(5)->click();
    EXPECT_EQ(chosenAmounts(), QStringList{"5"});

    submit->click();
    submit->click(); // the dialog has closed: nothing more is sent
    finishRequests();
    EXPECT_FALSE(waitFor([this] { return dialog() != nullptr; }, 0));
    ASSERT_EQ(backend.requestsTo(kTopUp).size(), 1);
    EXPECT_EQ(backend.lastRequestTo(kTopUp)->json().dump(),
              R"({"Amount":"5","CurrencyID":1,"comments":null,"SaveCard":false})");
    // The checkout opened in the browser with the payment request the top-up answered.
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened[0].toString().startsWith(base() + "/checkout/pay?session=topup-"));
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(WalletTopUpTest, ACheckoutThatCannotOpenIsReportedWithoutItsAddress) {
    const struct {
        std::optional<QString> address; // none: the service's own address
        bool browserOpens;
        QString details;
        QString message;
    } cases[] = {
        {QString(), true, "amount=5", "Payment/Main returned no checkout URL"},
        {QStringLiteral("file:///home/merchant/secret.html"), true, "amount=5",
         "Payment/Main returned no checkout URL"},
        {QStringLiteral("http://pay.example.com/checkout"), true, "amount=5",
         "Payment/Main returned no checkout URL"},
        {std::nullopt, false, "launchUrl returned false", "Browser could not open the payment page"},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        opener.opened.clear();
        opener.succeeds = c.browserOpens;
        if (c.address) backend.once("POST", kMain, Answer::envelope(c.address->toStdString()));
        openDialog({.selectedCurrency = rial()});
        submitFive();
        ASSERT_TRUE(waitFor([this] { return !reports().isEmpty(); })) << c.message.toStdString();
        finishRequests();
        const QList<Json> sent = reports();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0]["Source"], "WalletTopUp");
        EXPECT_EQ(sent[0]["Message"], c.message.toStdString());
        EXPECT_EQ(sent[0]["Details"], c.details.toStdString());
        EXPECT_EQ(toastText(), "Sorry, an error occurred, please try again later");
        if (c.browserOpens) EXPECT_TRUE(opener.opened.isEmpty()) << c.address->toStdString();
        EXPECT_FALSE(LoadingOverlay::instance().isShown());
    }
}

TEST_F(WalletTopUpTest, RefusalsStopBeforeTheBrowser) {
    // A refused top-up was shown by the request layer; an empty payment request is the dialog's to tell.
    backend.setAnswer("POST", kTopUp, Answer::envelope(nullptr, false, "Top-ups are paused"));
    openDialog({.selectedCurrency = rial()});
    submitFive();
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Top-ups are paused"});
    EXPECT_TRUE(backend.requestsTo(kMain).isEmpty());

    backend.setAnswer("POST", kTopUp, Answer::envelope(Json{{"data", ""}}));
    openDialog({.selectedCurrency = rial()});
    submitFive();
    EXPECT_EQ(toastText(), "Sorry, an error occurred, please try again later");
    EXPECT_TRUE(backend.requestsTo(kMain).isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(WalletTopUpTest, InsufficientFundsThroughTheOrdersSeamAndTheWalletPage) {
    wallet()["wallet"]["balance"] = 12.5;
    wallet()["wallet"]["reservedBalance"] = 0;
    router().replaceAll(QStringLiteral("/orders"));
    // The Arabic dialog first (a dialog stays in the language it opened in: the menu is behind it).
    S::load("ar");
    media::topUpWalletPopup(15);
    ASSERT_TRUE(waitFor([this] { return dialog() != nullptr; }));
    expectNoLatinText(dialog(), {"OMR"});
    dialog()->closeDialog();
    S::load("en");

    media::topUpWalletPopup(15); // the failed Aramex shipment's call
    ASSERT_TRUE(waitFor([this] { return dialog() != nullptr; }));
    auto* note = inDialog<FitTextLabel>(QStringLiteral("topUpNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "Insufficient funds. please top up your wallet with at least (15.000)");
    EXPECT_EQ(inDialog<QLabel>(QStringLiteral("walletBalance"))->text(), "12.5000");
    EXPECT_EQ(inDialog<QLabel>(QStringLiteral("walletCurrency"))->text(), "OMR");
    EXPECT_FALSE(inDialog<QLabel>(QStringLiteral("walletReserved"))->isVisibleTo(dialog()));
    EXPECT_TRUE(chosenAmounts().isEmpty()); // what is lacking is not preselected
    EXPECT_FALSE(inDialog(QStringLiteral("topUpSubmit"))->isEnabled());

    inDialog(QStringLiteral("walletCardButton"))->click();
    ASSERT_TRUE(waitFor([this] { return shownScreen<payments::WalletView>() != nullptr; }));
    EXPECT_FALSE(waitFor([this] { return dialog() != nullptr; }, 0));
    EXPECT_TRUE(backend.requestsTo(kTopUp).isEmpty());
}

TEST_F(WalletTopUpTest, AMemberWhoMayOnlyViewTheWalletCannotSubmit) {
    signInAsMember({{"core.wallet", 1}}, QStringLiteral("ecommerce"));
    openDialog({.selectedCurrency = rial()});
    amount(5)->click();
    QPushButton* submit = inDialog(QStringLiteral("topUpSubmit"));
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(submit->toolTip(), "You do not have permission for this. Ask your store owner for access");
    submit->click();
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(kTopUp).isEmpty());
}

TEST_F(WalletTopUpTest, NoPaymentRequestInTheLogs) {
    LogCapture api("velmora.api"); // the request layer's lines (one capture at a time)
    openDialog({.selectedCurrency = rial()});
    submitFive();
    ASSERT_EQ(opener.opened.size(), 1);
    const QString session = QUrlQuery(opener.opened[0]).queryItemValue(QStringLiteral("session"));
    ASSERT_FALSE(session.isEmpty());
    EXPECT_FALSE(api.lines().isEmpty());
    EXPECT_FALSE(api.contains(session));
}

} // namespace
} // namespace velmora::test
