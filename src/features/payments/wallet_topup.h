#pragma once

// The wallet's balance card, shown on the wallet page and in the top-up dialog, and the top-up dialog:
// seven fixed amounts in Omani rials (with their value in the wallet's currency when that is another),
// and "Submit", which asks the platform for a payment request and opens its checkout page in the
// browser. The payment happens there; nothing waits for it.

#include "core/decimal.h"
#include "models/store/wallet_records.h"
#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QFrame>
#include <QPushButton>

#include <functional>
#include <optional>

class QLabel;

namespace velmora::payments {

// The balance in large orange figures (one decimal more than the store's) with the currency's code,
// the held amount under it while there is one, and the card's orange button.
class WalletCard : public QFrame {
    Q_OBJECT
public:
    WalletCard(IconGlyph buttonIcon, std::function<void()> action, QWidget* parent = nullptr);

    void setWallet(const std::optional<WalletEntity>& wallet);
    // The button's text (read again by the owner on a change of language).
    void setButtonText(const QString& text);
    [[nodiscard]] QPushButton* button() const { return m_button; }
    [[nodiscard]] QLabel* figureLabel() const { return m_figure; }
    [[nodiscard]] QLabel* reservedLabel() const { return m_reserved; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const std::optional<WalletEntity>& wallet);

    std::optional<WalletEntity> m_wallet;
    QLabel* m_figure;
    QLabel* m_code;
    QLabel* m_reserved;
    QPushButton* m_button;
};

// One amount of the dialog: the amount in rials over its converted line; pressing it chooses it.
class TopUpAmountButton : public QPushButton {
    Q_OBJECT
public:
    TopUpAmountButton(Decimal amount, const std::optional<QString>& convertedLine, QWidget* parent = nullptr);
    [[nodiscard]] const Decimal& amount() const { return m_amount; }
    [[nodiscard]] QLabel* amountLabel() const { return m_amountLabel; }
    [[nodiscard]] QLabel* convertedLabel() const { return m_convertedLabel; }
    // Filled with the merchant's colour while chosen, grey otherwise.
    void setChosen(bool chosen);

private:
    Decimal m_amount;
    QLabel* m_amountLabel;
    QLabel* m_convertedLabel = nullptr;
};

// The dialog's button of an amount, with its converted line for the wallet's currency.
[[nodiscard]] TopUpAmountButton* buildTopUpButton(const Decimal& amount,
                                                  const QList<CurrencyEntity>& supportedCurrencies,
                                                  const std::optional<CurrencyEntity>& selectedCurrency);

struct TopUpRequest {
    // What the wallet lacks: the dialog then starts with the insufficient-funds note and the wallet
    // card. It is not preselected.
    std::optional<Decimal> amountToRecharge;
    // The wallet's currency; without it the dialog loads the wallet for it.
    std::optional<CurrencyEntity> selectedCurrency;
};

// Opens the dialog after its loads and completes with false at once; it never reports the payment.
QCoro::Task<bool> topUpWalletPopup(TopUpRequest request = {});

} // namespace velmora::payments
