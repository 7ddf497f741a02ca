#pragma once

// One plan's card on the store plans page: its name over its colours, its monthly price for the store's
// country in the currency to show it in, the yearly cashback offer, the comparison button and the
// subscribe or renew action (a badge on the current plan). The page decides the plan's status; the card
// picks its price and currency.

#include "models/store/subscription_records.h"
#include "models/store/wallet_records.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVariantAnimation;

namespace velmora::subscriptions {

struct PlanCardInputs {
    QColor lightColor;
    QColor darkColor;
    QColor nameColor;
    QColor buttonColor;
    SubscriptionPlanEntity plan;
    bool isYearly = true;
    bool cashbackEligible = true;
    std::function<void()> onSubscribe; // none: the action is shut
    std::function<void()> onCompare;
    bool isCurrent = false;
    bool isExpired = false;
    QList<CurrencyEntity> currencies;
};

class SubscriptionPlan : public QWidget {
    Q_OBJECT
public:
    explicit SubscriptionPlan(PlanCardInputs inputs, QWidget* parent = nullptr);

    // The period switch moved: the cashback offer fades in or out and the price band grows or shrinks.
    void setYearly(bool yearly);

    [[nodiscard]] std::optional<double> monthlyPrice() const;
    [[nodiscard]] double cashback() const;
    [[nodiscard]] QString displayCurrencyCode() const;
    [[nodiscard]] int displayCurrencyDecimals() const;
    [[nodiscard]] bool isFree() const;
    [[nodiscard]] bool offersCashback() const;
    // The price as written ("5.000"), empty for a free plan.
    [[nodiscard]] QString priceText() const;
    [[nodiscard]] QAbstractButton* actionButton() const { return m_action; }
    [[nodiscard]] QWidget* priceBand() const { return m_band; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void placeOffer(qreal shown);

    PlanCardInputs m_in;
    QWidget* m_band = nullptr;
    QWidget* m_offer = nullptr;
    QVariantAnimation* m_fade = nullptr;
    QAbstractButton* m_action = nullptr;
};

} // namespace velmora::subscriptions
