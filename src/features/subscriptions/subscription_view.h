#pragma once

// The store plans page ("/subscriptions"): the store's current plan with its bill and its orders this
// month, the platform's plans as cards priced for the store's country with the yearly cashback offer and
// a feature comparison, the add-ons entry, and the card that renews the plan from the wallet.

#include "models/store/subscription_records.h"
#include "models/store/wallet_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QVBoxLayout;

namespace velmora {
class CustomSwitch;
class TitleWidget;
namespace media {
class BrowserHandOff;
}
} // namespace velmora

namespace velmora::subscriptions {

class SubscriptionPlan;

// A load's answer: nothing while it runs; then whether it failed and what it held.
template <class T> struct Loaded {
    bool answered = false;
    std::optional<T> value;
};

class SubscriptionView : public QWidget {
    Q_OBJECT
public:
    explicit SubscriptionView(QWidget* parent = nullptr);

    [[nodiscard]] bool isYearly() const { return m_yearly; }
    void setYearly(bool yearly);
    [[nodiscard]] QList<SubscriptionPlanEntity> shownPlans() const;
    [[nodiscard]] const Loaded<SubscriptionBillingEntity>& billing() const { return m_billing; }
    [[nodiscard]] const Loaded<MerchantSubscriptionEntity>& subscription() const { return m_subscription; }
    [[nodiscard]] QList<SubscriptionPlan*> cards() const { return m_cards; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    // Every one of the five loads has answered.
    [[nodiscard]] bool loaded() const {
        return m_mainPlans.answered && m_customPlans.answered && m_subscription.answered &&
               m_currencies.answered && m_billing.answered;
    }

    QCoro::Task<> loadMainPlans();
    QCoro::Task<> loadCustomPlans();
    QCoro::Task<> loadSubscription();
    QCoro::Task<> loadCurrencies();
    QCoro::Task<> loadBilling();
    QCoro::Task<> openAdditions();
    QCoro::Task<> toggleWalletAutoRenew(bool enabled);
    // Stores a billing state that another step fetched (the card checkout's check, the details dialog).
    void takeBilling(const SubscriptionBillingEntity& billing);
    [[nodiscard]] const Loaded<QList<CurrencyEntity>>& currencies() const { return m_currencies; }

    // The subscribe dialog of a plan for the chosen period: its price quote, then the saved cards; it
    // returns once the dialog is shown (store_checkout.cpp).
    QCoro::Task<> showDialogCalculation(SubscriptionPlanEntity plan);
    // True when the invoice has the details a card payment needs, after asking for the missing ones.
    QCoro::Task<bool> ensureSubscriptionDetails();
    // The card checkout: the payment request, the hand-off and the browser.
    QCoro::Task<> generateMerchantSubscription(qint64 planId, bool saveCard,
                                               std::optional<qint64> savedCardId, bool yearly);
    // Asks for the store name and/or phone number; true only when they were saved.
    QCoro::Task<bool> showCompleteDetailsDialog(QStringList missing);

private:
    void redraw();
    void applyLoading();
    [[nodiscard]] QWidget* periodSwitch(bool landscape);
    [[nodiscard]] QWidget* linkLine(const QString& text, const QString& address, int iconSize,
                                    const QString& name);
    [[nodiscard]] QWidget* planArea(bool landscape);
    [[nodiscard]] QWidget* currentPlanCard();
    [[nodiscard]] QWidget* planInfoRow(const QString& label, const QString& value,
                                       std::optional<QColor> valueColor = std::nullopt,
                                       const QString& name = {});
    [[nodiscard]] QWidget* autoRenewCard();
    QCoro::Task<> subscribe(SubscriptionPlanEntity plan, bool yearly, std::optional<qint64> choice,
                            bool saveNewCard);

    Loaded<QList<SubscriptionPlanEntity>> m_mainPlans;
    Loaded<QList<SubscriptionPlanEntity>> m_customPlans;
    Loaded<MerchantSubscriptionEntity> m_subscription;
    Loaded<QList<CurrencyEntity>> m_currencies;
    Loaded<SubscriptionBillingEntity> m_billing;
    bool m_yearly = true;
    bool m_landscape = false;
    TitleWidget* m_frame = nullptr;
    QWidget* m_barSwitch = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QList<SubscriptionPlan*> m_cards;
    // A card checkout handed to the browser: the plans are read again once the merchant is back.
    media::BrowserHandOff* m_checkoutReturn = nullptr;
};

// The address of one of the platform's public pages: the site setting, a path and a fragment.
[[nodiscard]] QString publicSiteAddress(const QString& path, const QString& fragment);

} // namespace velmora::subscriptions
