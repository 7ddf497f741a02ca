#pragma once

// How the subscription dialogs offer a payment: the wallet, the merchant's saved cards and a new card,
// one radio row each, with the save-card tick under "Pay by card" while a new card is chosen. A card is
// named by its brand and its last four digits only; the masked number is never shown whole. The
// dialogs bring their texts (the store plans' catalog texts or the messaging page's pairs) and decide
// what a delete does; the rows and the choice are kept here.

#include "models/store/payment_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace velmora::subscriptions {

// The payment chosen: the wallet (kWalletChoice), a saved card's id, or a new card (none).
using PaymentChoice = std::optional<qint64>;
constexpr qint64 kWalletChoice = -1;

// The digits of the masked number: the last four, or all of them when there are fewer.
[[nodiscard]] QString cardLast4(const std::optional<QString>& maskedCard);
// The colour of a card brand (Visa, Mastercard, mada, Amex, Discover), blue-grey 600 for any other.
[[nodiscard]] QColor cardBrandColor(const std::optional<QString>& brand);
// The trimmed brand and "•••• " with the last digits, joined by two blanks, each left out when empty.
[[nodiscard]] QString cardLabel(const SavedPaymentMethodEntity& card);
// The first default card's id, else the first card's; none without cards.
[[nodiscard]] PaymentChoice preferredCard(const QList<SavedPaymentMethodEntity>& cards);
// What a dialog opens with: the preferred card; without cards the wallet when it can pay, else a new card.
[[nodiscard]] PaymentChoice initialChoice(const QList<SavedPaymentMethodEntity>& cards, bool walletUsable);

// A dialog's filled button (the green confirmation, the grey cancel).
[[nodiscard]] QPushButton* checkoutButton(const QString& label, const QColor& fill, const QString& name);

struct PaymentChoicesSetup {
    QString walletText;
    bool walletUsable = true; // otherwise the row is dimmed and cannot be chosen
    QString payByCard;
    QString saveCard;
    QString defaultBadge;
    // A card's line (its label, or a fallback when it has none) and the small grey line under it (none
    // when empty).
    std::function<QString(const SavedPaymentMethodEntity&)> cardLine;
    std::function<QString(const SavedPaymentMethodEntity&)> cardDetail;
    bool readOnly = false; // the delete buttons are shut
};

class PaymentChoices : public QWidget {
    Q_OBJECT
public:
    PaymentChoices(QList<SavedPaymentMethodEntity> cards, PaymentChoice initial, PaymentChoicesSetup setup,
                   QWidget* parent = nullptr);

    [[nodiscard]] PaymentChoice choice() const { return m_choice; }
    [[nodiscard]] bool saveNewCard() const { return m_saveNewCard; }
    [[nodiscard]] const QList<SavedPaymentMethodEntity>& cards() const { return m_cards; }
    // Chooses a row; the wallet only while it can pay, a card only while it is listed.
    void choose(PaymentChoice choice);
    // Removes every card with the id; when one of them was chosen, `next` (given the cards left) is.
    void removeCard(qint64 id,
                    const std::function<PaymentChoice(const QList<SavedPaymentMethodEntity>&)>& next);

signals:
    void changed();
    void deleteRequested(const velmora::SavedPaymentMethodEntity& card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showChoice();
    [[nodiscard]] QWidget* row(const QString& name, PaymentChoice value, QWidget* content, bool enabled);

    QList<SavedPaymentMethodEntity> m_cards;
    PaymentChoice m_choice;
    bool m_saveNewCard = true;
    PaymentChoicesSetup m_setup;
    QVBoxLayout* m_column = nullptr;
    QCheckBox* m_saveBox = nullptr;
    QWidget* m_saveRow = nullptr;
};

} // namespace velmora::subscriptions
