#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/subscriptions_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace saved_cards_test {

using subscriptions::PaymentChoice;
using subscriptions::PaymentChoices;

SavedPaymentMethodEntity card(std::optional<qint64> id, const char* brand, const char* masked,
                              bool preferred = false) {
    SavedPaymentMethodEntity c;
    c.id = id;
    if (brand) c.cardBrand = QString::fromUtf8(brand);
    if (masked) c.maskedCard = QString::fromUtf8(masked);
    c.isDefault = preferred;
    return c;
}

TEST(SavedCards, ACardIsNamedByItsBrandAndItsLastDigitsOnly) {
    const struct {
        const char* brand;
        const char* masked;
        const char* label;
    } cases[] = {
        {"VISA", "4111 11** **** 1234", "VISA  •••• 1234"},
        {" mada ", "4111********1234", "mada  •••• 1234"},
        {nullptr, "**12", "•••• 12"},
        {"Amex", nullptr, "Amex"},
        {"  ", "****", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(subscriptions::cardLabel(card(1, c.brand, c.masked)), QString::fromUtf8(c.label))
            << (c.masked ? c.masked : "-");
    EXPECT_EQ(subscriptions::cardLast4(QStringLiteral("4111********1234")), "1234");
    EXPECT_EQ(subscriptions::cardBrandColor(QStringLiteral(" Master Card ")), look::cardMastercard);
    EXPECT_EQ(subscriptions::cardBrandColor(QStringLiteral("MC")), look::cardMastercard);
    EXPECT_EQ(subscriptions::cardBrandColor(QStringLiteral("American Express")), look::cardAmex);
    EXPECT_EQ(subscriptions::cardBrandColor(QStringLiteral("unionpay")), look::cardOther);
    EXPECT_EQ(subscriptions::cardBrandColor(std::nullopt), look::cardOther);
}

TEST(SavedCards, TheDefaultCardComesFirstThenTheWalletThenANewCard) {
    const QList<SavedPaymentMethodEntity> two{card(7, "VISA", "1111"), card(8, "mada", "2222", true)};
    EXPECT_EQ(subscriptions::initialChoice(two, true), PaymentChoice(8));
    EXPECT_EQ(subscriptions::initialChoice({card(7, "VISA", "1111")}, true), PaymentChoice(7));
    // A default card without an id gives way to the first card.
    EXPECT_EQ(subscriptions::preferredCard({card(7, "VISA", "1"), card(std::nullopt, "mada", "2", true)}),
              PaymentChoice(7));
    EXPECT_EQ(subscriptions::initialChoice({}, true), PaymentChoice(subscriptions::kWalletChoice));
    EXPECT_EQ(subscriptions::initialChoice({}, false), std::nullopt);
}

TEST(SavedCards, TheRowsFollowTheChoiceAndAnUnusableWalletCannotBeChosen) {
    PaymentChoices choices({card(7, "VISA", "4111 11** **** 1234"), card(8, "mada", "0071", true)}, 8,
                           {.walletText = QStringLiteral("Wallet"),
                            .walletUsable = false,
                            .payByCard = QStringLiteral("Pay by card"),
                            .saveCard = QStringLiteral("Save this card"),
                            .defaultBadge = QStringLiteral("Default")});
    choices.show();
    const auto radio = [&](const char* name) { return choices.findChild<QRadioButton*>(name); };
    ASSERT_TRUE(radio("paymentCard_8Radio"));
    EXPECT_TRUE(radio("paymentCard_8Radio")->isChecked());
    EXPECT_FALSE(radio("paymentWalletRadio")->isEnabled());
    EXPECT_FALSE(choices.findChild<QWidget*>("paymentSaveCardRow")->isVisible());
    EXPECT_TRUE(choices.findChild<QLabel*>("paymentCardDefault_8"));
    EXPECT_FALSE(choices.findChild<QLabel*>("paymentCardDefault_7"));

    // A click on the dimmed wallet row changes nothing; one on "Pay by card" shows the save tick.
    QTest::mouseClick(choices.findChild<QWidget*>("paymentWallet"), Qt::LeftButton);
    EXPECT_EQ(choices.choice(), PaymentChoice(8));
    QTest::mouseClick(choices.findChild<QWidget*>("paymentNewCardText"), Qt::LeftButton);
    EXPECT_EQ(choices.choice(), std::nullopt);
    EXPECT_TRUE(choices.findChild<QWidget*>("paymentSaveCardRow")->isVisible());
    EXPECT_TRUE(choices.saveNewCard());
    choices.findChild<QCheckBox*>("paymentSaveCard")->click();
    EXPECT_FALSE(choices.saveNewCard());

    // Removing the chosen card lets the owner choose the next one; another card leaves the choice alone.
    radio("paymentCard_7Radio")->click();
    EXPECT_EQ(choices.choice(), PaymentChoice(7));
    choices.removeCard(8, [](const QList<SavedPaymentMethodEntity>&) { return PaymentChoice(); });
    EXPECT_EQ(choices.choice(), PaymentChoice(7));
    choices.removeCard(
        7, [](const QList<SavedPaymentMethodEntity>& left) { return subscriptions::preferredCard(left); });
    EXPECT_EQ(choices.choice(), std::nullopt);
    EXPECT_TRUE(choices.cards().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(choices.findChild<QWidget*>("paymentCard_7"));
    EXPECT_TRUE(choices.findChild<QWidget*>("paymentSaveCardRow")->isVisibleTo(&choices));
}

} // namespace saved_cards_test
} // namespace velmora::test
