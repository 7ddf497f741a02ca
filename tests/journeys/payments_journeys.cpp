// Plans bought from the wallet and by card, as the merchant buys them: the amount the dialog shows is the
// amount taken, the plan is current after, and every page that shows the wallet shows one balance, with
// a line of its list for each charge, after the demo store has restarted.
#include "features/media/foreground_return.h"
#include "features/subscriptions/additions_dialog.h"
#include "frame/user_details.h"
#include "journeys/journey.h"
#include "journeys/wallet_steps.h"
#include "l10n/s.h"
#include "ui/custom_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace velmora::journeys {

class PaymentsJourney : public WalletSteps {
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
    [[nodiscard]] double walletBalance() {
        openWallet();
        return shownBalance();
    }
    // The amounts of the wallet list's newest lines, a debit as a positive amount.
    [[nodiscard]] QList<double> newestWalletLines(int count) const {
        const auto [view, ignored] = row(QStringLiteral("-"));
        QList<double> amounts;
        for (int r = 0; view && r < count && r < view->model()->rowCount(); ++r)
            amounts << amountIn(view->model()->index(r, 1).data().toString());
        return amounts;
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
    // The last store plan bought was Pro: the header of the store's pages names it from the start.
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_activeOrders()));
    EXPECT_EQ(headerPlan(), arabic() ? QStringLiteral("الاحترافية") : QStringLiteral("Pro"));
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

// A store plan paid by card in the browser: once the merchant is back in the dashboard, the header's plan
// line names the new plan at once, as the plans page does, without a restart.
TEST_P(PaymentsJourney, AStorePlanBoughtByCardIsNamedInTheHeaderAtOnce) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_subscriptions()));
    QWidget* period = nullptr;
    ASSERT_TRUE(waitFor([&] { return (period = named(QStringLiteral("plansYearly"))) != nullptr; }));
    settle();
    const QString growth = arabic() ? QStringLiteral("النمو") : QStringLiteral("Growth");
    const QString pro = arabic() ? QStringLiteral("الاحترافية") : QStringLiteral("Pro");
    EXPECT_TRUE(waitFor([&] { return headerPlan() == growth; })) << headerPlan().toStdString(); // the page's
    if (qobject_cast<CustomSwitch*>(period)->value()) ASSERT_NO_FATAL_FAILURE(click(period));
    ASSERT_NO_FATAL_FAILURE(clickIn(QStringLiteral("planCard_3"), QStringLiteral("planSubscribe")));
    ASSERT_TRUE(waitFor([&] { return amountOf(QStringLiteral("checkoutPrice")) > 0; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("paymentNewCardRadio"))));
    const qsizetype opened = openedAddresses().size();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("checkoutSubscribe"))));
    ASSERT_TRUE(waitFor([&] { return openedAddresses().size() > opened; }));
    ASSERT_TRUE(fetchAsBrowser(openedAddresses().last()).contains(QLatin1String("Payment received")));
    // Back from the browser: the window system says the dashboard is in front again.
    media::ForegroundReturn::instance().notifyReturned();
    EXPECT_TRUE(waitFor([&] { return headerPlan() == pro; })) << headerPlan().toStdString();
    EXPECT_TRUE(waitFor([&] {
        QWidget* card = named(QStringLiteral("planCard_3"));
        auto* badge = card ? card->findChild<QWidget*>(QStringLiteral("planCurrentBadge")) : nullptr;
        return badge && badge->isVisible();
    })) << shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, PaymentsJourney, journeySettings(), settingName);

// ---- The payment gateways

class GatewaysJourney : public Journey {
protected:
    void openGateways() {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_paymentGateways()));
        ASSERT_TRUE(waitFor([&] { return showsRow(QStringLiteral("Thawani")); }))
            << shownTexts().join(" | ").toStdString();
        settle();
    }
    void openMethodsTab() {
        ASSERT_NO_FATAL_FAILURE(openGateways());
        ASSERT_NO_FATAL_FAILURE(click(S::current().CONFIGURE_GATEWAY_paymentMethods()));
        ASSERT_TRUE(waitFor([&] { return methodCards().size() >= 2; }))
            << shownTexts().join(" | ").toStdString();
    }
    // The method cards the tab draws, top to bottom: their names without their numbers.
    [[nodiscard]] QStringList methodCards() const {
        auto* list = qobject_cast<QAbstractItemView*>(named(QStringLiteral("paymentMethods")));
        if (!list) return {};
        QList<std::pair<int, QString>> drawn;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex index = list->model()->index(r, 0);
            const QRect place = list->visualRect(index);
            if (place.isEmpty() || !list->viewport()->rect().intersects(place)) continue;
            static const QRegularExpression number(QStringLiteral("^[0-9]+\\.\\s*"));
            drawn.append({place.top(), index.data().toString().remove(number)});
        }
        std::sort(drawn.begin(), drawn.end());
        QStringList names;
        for (const auto& [top, name] : drawn)
            names << name;
        return names;
    }
    // The configuration page of a row of the gateways list, once it shows the named field.
    void configure(const QString& rowName, const QString& shownField) {
        ASSERT_NO_FATAL_FAILURE(clickRowAction(rowName, S::current().PAYMENT_GATEWAY_configure()));
        ASSERT_TRUE(waitFor([&] { return named(shownField) != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        settle();
    }
    // The card gateway's page, and cash on delivery's own.
    void configureThawani() { configure(QStringLiteral("Thawani"), QStringLiteral("keyInput1")); }
    void configureCashOnDelivery() {
        configure(QStringLiteral("Cash on Delivery"), QStringLiteral("codFeeInput_OM"));
    }
    [[nodiscard]] QLineEdit* omanFee() const {
        return qobject_cast<QLineEdit*>(named(QStringLiteral("codFeeInput_OM")));
    }
    [[nodiscard]] QString keyShown(int key) const {
        auto* input = qobject_cast<QLineEdit*>(named(QStringLiteral("keyInput%1").arg(key)));
        return input ? input->text() : QString();
    }
};

TEST_P(GatewaysJourney, TheMethodsOrderChangedFromTheKeyboardIsSavedAndKept) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openMethodsTab());
    const S s = S::current();
    const QStringList before = methodCards();
    EXPECT_FALSE(button(s.GATEWAYS_saveOrder())) << "nothing to save yet";
    // The first card is chosen and moved down one place.
    ASSERT_NO_FATAL_FAILURE(clickRow(before.first()));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, Qt::ControlModifier));
    QStringList moved = before;
    moved.swapItemsAt(0, 1);
    ASSERT_EQ(methodCards(), moved);
    ASSERT_NO_FATAL_FAILURE(click(s.GATEWAYS_saveOrder()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.GATEWAYS_orderUpdatedSuccessfully()); }));
    settle();
    EXPECT_FALSE(button(s.GATEWAYS_saveOrder())) << "the saved order is the page's own";

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openMethodsTab());
    EXPECT_EQ(methodCards(), moved);
}

TEST_P(GatewaysJourney, AGatewaysSecretKeyIsSavedAndNeverShownAgain) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openGateways());
    ASSERT_NO_FATAL_FAILURE(configureThawani());
    const S s = S::current();
    // The store's card gateway is activated: its keys change once it is deactivated.
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("deactivateGateway"))));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor(
        [&] { return toasts().contains(s.CONFIGURE_GATEWAY_merchantPaymentGatewayRemovedSuccessfully()); }));
    settle();
    ASSERT_NO_FATAL_FAILURE(configureThawani());
    const QString secret = QStringLiteral("sk_live_9f8e7d6c5b");
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("keyInput1")), secret));
    // The second key, copied from the provider's page, is pasted after a Tab.
    QApplication::clipboard()->setText(QStringLiteral("pk_live_1a2b3c"));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_V, Qt::ControlModifier));
    auto* second = qobject_cast<QLineEdit*>(named(QStringLiteral("keyInput2")));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), "pk_live_1a2b3c");
    QWidget* activate = named(QStringLiteral("activateGateway"));
    ASSERT_TRUE(activate);
    ASSERT_NO_FATAL_FAILURE(click(activate));
    ASSERT_TRUE(waitFor([&] { return !openedAddresses().isEmpty(); }));
    EXPECT_TRUE(fetchAsBrowser(openedAddresses().last()).contains(QLatin1String("activated")));
    settle();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openGateways());
    ASSERT_NO_FATAL_FAILURE(configureThawani());
    EXPECT_FALSE(keyShown(1).isEmpty()) << "the stored key is marked as stored";
    EXPECT_FALSE(keyShown(1).contains(secret));
    // Its eye shows what the field holds: the mask, never the key.
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("revealKey1"))));
    EXPECT_FALSE(keyShown(1).contains(secret));
    EXPECT_FALSE(shows(secret)) << shownTexts().join(" | ").toStdString();
}

// Every gateway and method that is on shows its Active tick, in the table and on the narrow card.
TEST_P(GatewaysJourney, EveryActiveGatewayShowsItsTickAtEveryWidth) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openGateways());
    const auto ticked = [&](const QString& name) {
        const auto [view, r] = row(name);
        if (!view) return false;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (QWidget* cell = view->indexWidget(view->model()->index(r, c)))
                for (QWidget* tick : cell->findChildren<QWidget*>(QStringLiteral("active")))
                    if (tick->isVisible()) return true;
        return false;
    };
    for (const char* on : {"Cash on Delivery", "Bank Transfer", "Thawani"})
        EXPECT_TRUE(waitFor([&] { return ticked(QLatin1String(on)); })) << on;
    EXPECT_FALSE(ticked(QStringLiteral("Tamara"))) << "not set up";
}

// A fee typed over the shown one with a comma is the fee saved, and it reads so after a restart.
TEST_P(GatewaysJourney, ACashOnDeliveryFeeTypedWithACommaIsSavedAsTyped) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openGateways());
    ASSERT_NO_FATAL_FAILURE(configureCashOnDelivery());
    QLineEdit* oman = omanFee();
    ASSERT_TRUE(oman);
    ASSERT_NO_FATAL_FAILURE(type(oman, QStringLiteral("1,25")));
    EXPECT_EQ(oman->text(), "1,25");
    ASSERT_NO_FATAL_FAILURE(click(S::current().submit()));
    ASSERT_TRUE(waitFor(
        [&] { return toasts().contains(S::current().CONFIGURE_GATEWAY_codPriceUpdatedSuccessfully()); }));
    settle();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openGateways());
    ASSERT_NO_FATAL_FAILURE(configureCashOnDelivery());
    ASSERT_TRUE(omanFee());
    EXPECT_EQ(omanFee()->text(), "1.25");
}

INSTANTIATE_TEST_SUITE_P(Journeys, GatewaysJourney, narrowSettings(), settingName);

} // namespace velmora::journeys
