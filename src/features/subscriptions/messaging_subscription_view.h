#pragma once

// The messaging plan page ("/whatsapp/subscription"): the plans on offer as cards (monthly fee, message
// markup tiers, AI reply rates, team members, features and one action each), the status of the current
// plan with this month's messages and bill, and the wallet card with its auto-renew switch. Every load
// first confirms a subscription paid in the browser. The purchase and switch flows the plan buttons
// start are in messaging_purchase.cpp.

#include "models/store/messaging_plan_records.h"
#include "models/store/payment_records.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace velmora {
class Panel;
class TitleWidget;
} // namespace velmora

namespace velmora::subscriptions {

class MessagingSubscriptionView : public QWidget {
    Q_OBJECT
public:
    explicit MessagingSubscriptionView(QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<MessagingSubscriptionPageEntity>& pageRecord() const { return m_page; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    // Whether the plan cards stand in one row (the width the body offers them is above 720).
    [[nodiscard]] bool cardsInRow() const { return m_inRow; }
    // The bottom message bar (tests).
    [[nodiscard]] QLabel* toastBar() const { return m_toastText; }

    // Confirms, then loads the page; only the newest of overlapping loads sets the page and the flag.
    QCoro::Task<> load();
    QCoro::Task<> toggleAutoRenew(bool enabled);
    QCoro::Task<> openAdditions();
    // A message at the bottom of the page for 4 seconds, while the page is on screen.
    void toast(const QString& text);

    // The purchase flows (messaging_purchase.cpp).
    QCoro::Task<> openSubscribeDialog(MessagingPlanCardEntity plan, bool renew = false);
    QCoro::Task<> switchToPayg();
    // Both buy the plan of `planType` (none: the Subscription).
    QCoro::Task<> payFromWallet(std::optional<qint64> planType = {});
    QCoro::Task<bool> ensurePhoneForCard();
    QCoro::Task<> startCardPayment(bool saveCard, std::optional<qint64> savedCardId,
                                   std::optional<qint64> planType = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void placeToast();
    [[nodiscard]] int availableWidth() const;
    [[nodiscard]] QWidget* blockedBanner();
    [[nodiscard]] QWidget* planCard(const MessagingPlanCardEntity& plan, int index);
    [[nodiscard]] QWidget* planActions(const MessagingPlanCardEntity& plan, const QColor& colour, int index);
    [[nodiscard]] QWidget* statusCard();
    [[nodiscard]] QWidget* walletToggle();
    [[nodiscard]] QWidget* walletWarning(const QString& text);
    [[nodiscard]] QWidget* row(const QString& label, const QString& value, const QString& name);

    std::optional<MessagingSubscriptionPageEntity> m_page;
    bool m_loading = true;
    int m_loads = 0;
    bool m_inRow = false;
    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    Panel* m_toast = nullptr;
    QLabel* m_toastText = nullptr;
    QTimer* m_toastTimer = nullptr;
};

} // namespace velmora::subscriptions
