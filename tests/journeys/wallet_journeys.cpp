// The wallet topped up through the checkout the browser opens, its balance read before and after, and
// again after the demo store has restarted, on the wallet page and in a broadcast's price dialog, which
// reads the same wallet; a single WhatsApp message sent and paid from it.
#include "features/templates/template_text.h"
#include "journeys/wallet_steps.h"

#include <QLabel>

namespace velmora::journeys {

class WalletJourney : public WalletSteps {
protected:
    // The seeded draft broadcast opened from the broadcasts list, and its price dialog asked for: the
    // amount on its "Available in wallet" line (-1 while there is none), the dialog closed again.
    double broadcastBalance() {
        const S s = S::current();
        const QString available = inLanguage("Available in wallet", "المتاح في المحفظة");
        const QString draft = inLanguage("Eid offer (draft)", "عرض العيد (مسودة)");
        const auto availableLine = [&]() -> QLabel* {
            for (QLabel* label : window()->findChildren<QLabel*>(QStringLiteral("pricedLabel")))
                if (label->isVisible() && label->text() == available) return label;
            return nullptr;
        };
        EXPECT_NO_FATAL_FAILURE(chooseMenuEntry(inLanguage("Broadcasts", "الرسائل الجماعية"),
                                                s.LOGINVIEW_serviceTypeMessaging()));
        QLabel* title = nullptr;
        EXPECT_TRUE(waitFor([&] {
            for (QLabel* label : window()->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == draft) title = label;
            return title != nullptr;
        })) << shownTexts().join(" | ").toStdString();
        if (!title) return -1;
        EXPECT_NO_FATAL_FAILURE(click(title));
        EXPECT_TRUE(waitFor([&] {
            auto* pricing = named(QStringLiteral("broadcastPricing"));
            return pricing && pricing->isEnabled() && fieldHolding(draft) != nullptr;
        }));
        settle();
        EXPECT_NO_FATAL_FAILURE(click(named(QStringLiteral("broadcastPricing"))));
        EXPECT_TRUE(waitFor([&] { return availableLine() != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        QLabel* line = availableLine();
        if (!line) return -1;
        const auto* amount = line->parentWidget()->findChild<QLabel*>(QStringLiteral("pricedAmount"));
        const double shown = amount ? amountIn(amount->text()) : -1;
        EXPECT_NO_FATAL_FAILURE(answer("noButton"));
        EXPECT_TRUE(waitFor([&] { return availableLine() == nullptr; }));
        return shown;
    }
};

TEST_P(WalletJourney, AWalletTopUpPaidAtTheCheckoutRaisesTheBalanceForGood) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    // What a broadcast may spend: the wallet less what running broadcasts hold.
    const double spendable = broadcastBalance();
    ASSERT_GE(spendable, 0);
    ASSERT_NO_FATAL_FAILURE(openWallet());
    const double before = shownBalance();
    ASSERT_NO_FATAL_FAILURE(topUp("5"));
    EXPECT_NEAR(shownBalance(), before + 5, 0.001);
    EXPECT_NEAR(broadcastBalance(), spendable + 5, 0.001) << "the broadcast's price dialog reads the wallet";

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openWallet());
    EXPECT_NEAR(shownBalance(), before + 5, 0.001);
    EXPECT_NEAR(broadcastBalance(), spendable + 5, 0.001);
}

// The price the send screen and its confirmation show is what the wallet gives: a WhatsApp message line
// naming the template, the balance lowered by it, in the broadcasts' price dialog too, after a restart as
// well.
TEST_P(WalletJourney, ASingleMessageSentIsPaidFromTheWalletForGood) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const double spendable = broadcastBalance();
    ASSERT_GE(spendable, 0);
    ASSERT_NO_FATAL_FAILURE(openWallet());
    const double before = shownBalance();
    const S s = S::current();
    const QString line = s.WALLETVIEW_templateName({.templateName = QStringLiteral("cart_reminder_ar")});
    ASSERT_FALSE(showsRow(line));

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_whatsappMessaging(), s.LOGINVIEW_serviceTypeMessaging()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("sendPhone")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("sendPhone")), QStringLiteral("91234567")));
    ASSERT_NO_FATAL_FAILURE(
        click(named(QStringLiteral("sendTemplate"))->findChild<QWidget*>(QStringLiteral("dropdownBox"))));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("cart_reminder_ar  ·  ") +
                                           templates::templateCategoryLabel(QStringLiteral("MARKETING"))));
    for (int i = 1; i <= 3; ++i)
        ASSERT_NO_FATAL_FAILURE(
            type(named(QStringLiteral("sendParameter%1").arg(i)), QStringLiteral("Sara")));
    const auto* cost = qobject_cast<QLabel*>(named(QStringLiteral("sendCost")));
    ASSERT_TRUE(cost);
    ASSERT_TRUE(waitFor([&] { return amountIn(cost->text()) > 0; })) << cost->text().toStdString();
    const double price = amountIn(cost->text());
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("sendSubmit"))));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.WSEND_sentSuccess()); }))
        << toasts().join(" | ").toStdString();

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "sent");
        if (restarted) ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(openWallet());
        EXPECT_NEAR(shownBalance(), before - price, 0.0001);
        EXPECT_TRUE(showsRow(line)) << shownTexts().join(" | ").toStdString();
        EXPECT_NEAR(broadcastBalance(), spendable - price, 0.001);
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, WalletJourney, journeySettings(), settingName);

} // namespace velmora::journeys
