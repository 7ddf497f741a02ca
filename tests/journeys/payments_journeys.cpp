// Plans bought from the wallet and by card, as the merchant buys them: the amount the dialog shows is the
// amount taken, the plan is current after, and every page that shows the wallet shows one balance, with
// a line of its list for each charge, after the demo store has restarted.
#include "features/subscriptions/additions_dialog.h"
#include "journeys/journey.h"
#include "l10n/s.h"
#include "ui/custom_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

namespace velmora::journeys {

// The last amount a text shows ("Wallet — 21.490 OMR available", "⁦-27.000⁩", "(محجوز ⁦3.7000
// OMR⁩)").
double amountIn(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("[0-9][0-9,]*(\\.[0-9]+)?"));
    double last = -1;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        last = it.next().captured(0).remove(u',').toDouble();
    return last;
}

class PaymentsJourney : public Journey {
protected:
    [[nodiscard]] QString labelText(const QString& name) const {
        auto* label = qobject_cast<QLabel*>(named(name));
        return label ? label->text() : QString();
    }
    // The amount a label of that name shows, -1 while there is none.
    [[nodiscard]] double amountOf(const QString& name) const {
        const QString text = labelText(name);
        return text.isEmpty() ? -1 : amountIn(text);
    }
    // A button inside the visible widget of that name (a plan's card).
    void clickIn(const QString& container, const QString& buttonName) {
        QAbstractButton* found = nullptr;
        ASSERT_TRUE(waitFor([&] {
            QWidget* box = named(container);
            found = box ? box->findChild<QAbstractButton*>(buttonName) : nullptr;
            return found && found->isVisible();
        })) << container.toStdString()
            << " has no " << buttonName.toStdString() << " among " << shownTexts().join(" | ").toStdString();
        ASSERT_TRUE(found->isEnabled()) << buttonName.toStdString() << " is disabled";
        ASSERT_NO_FATAL_FAILURE(click(found));
    }

    // ---- The wallet page
    void openWallet() {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_wallet()));
        ASSERT_TRUE(waitFor([&] {
            return amountOf(QStringLiteral("walletBalance")) >= 0 && showsRow(QStringLiteral("-"));
        })) << shownTexts().join(" | ").toStdString();
        settle();
    }
    [[nodiscard]] double walletBalance() {
        openWallet();
        return amountOf(QStringLiteral("walletBalance"));
    }
    // The amounts of the wallet list's newest lines, a debit as a positive amount.
    [[nodiscard]] QList<double> newestWalletLines(int count) const {
        const auto [view, ignored] = row(QStringLiteral("-"));
        QList<double> amounts;
        for (int r = 0; view && r < count && r < view->model()->rowCount(); ++r)
            amounts << amountIn(view->model()->index(r, 1).data().toString());
        return amounts;
    }
    void topUp(const char* amount) {
        ASSERT_NO_FATAL_FAILURE(openWallet());
        const double before = amountOf(QStringLiteral("walletBalance"));
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_addMoneyToWallet()));
        ASSERT_TRUE(
            waitFor([&] { return named(QStringLiteral("topUp") + QLatin1String(amount)) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("topUp") + QLatin1String(amount))));
        const qsizetype opened = openedAddresses().size();
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("topUpSubmit"))));
        ASSERT_TRUE(waitFor([&] { return openedAddresses().size() > opened; }));
        ASSERT_TRUE(fetchAsBrowser(openedAddresses().last()).contains(QLatin1String("Payment received")));
        ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_refresh()));
        ASSERT_TRUE(waitFor([&] { return amountOf(QStringLiteral("walletBalance")) > before; }));
    }
};

// One purchase: the page, the plan's card, and how it is paid.
struct Purchase {
    bool messaging;   // the messaging plan's page, else the store plans
    int card;         // the store plan's id, or the messaging card's place
    bool byCard;      // a new card through the checkout, else the wallet
    bool backToStart; // once paid, the dashboard starts again on the overview with the new plan
};

TEST_P(PaymentsJourney, EveryPlanCostsWhatItsDialogShowsAndEveryPageShowsTheOneWallet) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    // The wallet is topped up first, as the plans below cost more than it holds.
    ASSERT_NO_FATAL_FAILURE(topUp("50"));
    ASSERT_NO_FATAL_FAILURE(topUp("50"));
    QList<double> charges; // newest first, as the wallet lists them

    // The store is on Growth, the messaging plan on Subscription: each row changes the plan.
    const Purchase purchases[] = {
        {.messaging = false, .card = 7, .byCard = true, .backToStart = false}, // Souq Partner
        {.messaging = false, .card = 3, .byCard = false, .backToStart = true}, // Pro
        {.messaging = true, .card = 2, .byCard = false, .backToStart = false}, // Enterprise
        {.messaging = true, .card = 1, .byCard = true, .backToStart = true},   // Subscription
        {.messaging = true, .card = 2, .byCard = true, .backToStart = true},   // Enterprise
        {.messaging = true, .card = 1, .byCard = false, .backToStart = false}, // Subscription
    };
    for (const Purchase& purchase : purchases) {
        const std::string row = (purchase.messaging ? "messaging plan " : "store plan ") +
                                std::to_string(purchase.card) + (purchase.byCard ? " by card" : " by wallet");
        SCOPED_TRACE(row);
        const double before = walletBalance();
        const QString cardName = purchase.messaging
                                     ? QStringLiteral("messagingPlanCard_%1").arg(purchase.card)
                                     : QStringLiteral("planCard_%1").arg(purchase.card);
        if (purchase.messaging) {
            ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.MESSAGING_SUBSCRIPTION_title()));
            ASSERT_NO_FATAL_FAILURE(
                clickIn(cardName, QStringLiteral("messagingPlanAction_%1").arg(purchase.card)));
        } else {
            ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_subscriptions()));
            // The monthly price.
            QWidget* period = nullptr;
            ASSERT_TRUE(waitFor([&] { return (period = named(QStringLiteral("plansYearly"))) != nullptr; }));
            settle();
            if (qobject_cast<CustomSwitch*>(period)->value()) ASSERT_NO_FATAL_FAILURE(click(period));
            ASSERT_NO_FATAL_FAILURE(clickIn(cardName, QStringLiteral("planSubscribe")));
        }
        const QString costName =
            purchase.messaging ? QStringLiteral("messagingDialogCost") : QStringLiteral("checkoutPrice");
        ASSERT_TRUE(waitFor([&] { return amountOf(costName) > 0; }))
            << shownTexts().join(" | ").toStdString();
        const double shown = amountOf(costName);
        ASSERT_NO_FATAL_FAILURE(click(named(purchase.byCard ? QStringLiteral("paymentNewCardRadio")
                                                            : QStringLiteral("paymentWalletRadio"))));
        const qsizetype opened = openedAddresses().size();
        ASSERT_NO_FATAL_FAILURE(click(named(purchase.messaging ? QStringLiteral("messagingSubscribe")
                                                               : QStringLiteral("checkoutSubscribe"))));
        if (purchase.byCard) {
            ASSERT_TRUE(waitFor([&] { return openedAddresses().size() > opened; }));
            const QString page = fetchAsBrowser(openedAddresses().last());
            ASSERT_TRUE(page.contains(QLatin1String("Payment received"))) << page.toStdString();
            static const QRegularExpression charged(QStringLiteral("Charged to your card: ([^<]*)<"));
            EXPECT_NEAR(amountIn(charged.match(page).captured(1)), shown, 0.0005) << page.toStdString();
        }
        if (purchase.backToStart)
            ASSERT_TRUE(waitFor([&] { return route() == QLatin1String("/overview"); }))
                << route().toStdString();
        settle();
        if (!purchase.byCard) charges.prepend(shown);
        EXPECT_NEAR(walletBalance(), before - (purchase.byCard ? 0 : shown), 0.0005);
        // The plan the merchant paid for is the current one.
        if (purchase.messaging) {
            ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.MESSAGING_SUBSCRIPTION_title()));
            EXPECT_TRUE(waitFor([&] {
                return named(QStringLiteral("messagingPlanCurrent_%1").arg(purchase.card)) != nullptr;
            })) << shownTexts().join(" | ").toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_subscriptions()));
            EXPECT_TRUE(waitFor([&] {
                QWidget* card = named(cardName);
                auto* badge = card ? card->findChild<QWidget*>(QStringLiteral("planCurrentBadge")) : nullptr;
                return badge && badge->isVisible();
            })) << shownTexts().join(" | ").toStdString();
        }
    }

    ASSERT_NO_FATAL_FAILURE(restart());
    const double balance = walletBalance();
    const double reserved = amountOf(QStringLiteral("walletReserved"));
    // Each charge from the wallet is a line of its list, the newest first.
    EXPECT_EQ(newestWalletLines(int(charges.size())), charges);
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_subscriptions()));
    ASSERT_TRUE(waitFor([&] { return amountOf(QStringLiteral("autoRenewBalance")) >= 0; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_NEAR(amountOf(QStringLiteral("autoRenewBalance")), balance, 0.0005);
    EXPECT_NEAR(amountOf(QStringLiteral("autoRenewReserved")), reserved, 0.0005);
    auto* additions = qobject_cast<subscriptions::SubscriptionAdditionsButton*>(
        named(QStringLiteral("subscriptionAdditionsButton")));
    ASSERT_TRUE(additions);
    ASSERT_NO_FATAL_FAILURE(click(additions, additions->buttonRect().center()));
    // The wallet shows once an addition is stepped up; the dialog is left without saving.
    QAbstractButton* more = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QAbstractButton* candidate : window()->findChildren<QAbstractButton*>())
            if (candidate->isVisible() && candidate->isEnabled() &&
                candidate->objectName().startsWith(QLatin1String("additionMore_")))
                return (more = candidate) != nullptr;
        return false;
    }));
    ASSERT_NO_FATAL_FAILURE(click(more));
    ASSERT_TRUE(waitFor([&] { return amountOf(QStringLiteral("additionsWalletAmount")) >= 0; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_NEAR(amountOf(QStringLiteral("additionsWalletAmount")), balance - reserved, 0.0005);
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Escape));
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.MESSAGING_SUBSCRIPTION_title()));
    ASSERT_TRUE(waitFor([&] { return amountOf(QStringLiteral("messagingWalletBalance")) >= 0; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_NEAR(amountOf(QStringLiteral("messagingWalletBalance")), balance, 0.005);
    EXPECT_NEAR(amountOf(QStringLiteral("messagingWalletReserved")), reserved, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Journeys, PaymentsJourney, journeySettings(), settingName);

} // namespace velmora::journeys
