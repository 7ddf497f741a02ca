#pragma once

// The messaging plan page's decisions and texts without widgets: how it writes money, dates, bills,
// message tiers and AI reply rates, whether the plan has run out, which action a plan card offers and
// whether the cards stand side by side. The purchase flows of the page use the same money and bill texts.

#include "models/store/messaging_plan_records.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::subscriptions {

// The amount (0 when absent) with `decimals` places (2 when absent), halves upwards, then the code: "12.500
// OMR".
[[nodiscard]] QString messagingMoney(std::optional<double> amount, const std::optional<QString>& currency,
                                     std::optional<qint64> decimals = std::nullopt);
// The places the page writes amounts of `currency` with: those of its bill, else of its first plan card in
// that currency; none when no amount of the page is in it.
[[nodiscard]] std::optional<qint64> pageDecimalsOf(const MessagingSubscriptionPageEntity& page,
                                                   const QString& currency);
// "yyyy-MM-dd" in local time, a zone-less text as written; "—" for none or one that does not read.
[[nodiscard]] QString messagingDate(const std::optional<QString>& text);
// "plan 9.000 + Team members (1) 3.000 = 12.000 OMR / month", or "12.000 OMR / month" without add-ons.
[[nodiscard]] QString totalBreakdown(const MessagingMonthlyTotalEntity& total);
// "1,000 – 5,000 messages", "1,000+ messages", grouped as the interface language writes numbers.
[[nodiscard]] QString tierRange(std::optional<qint64> min, std::optional<qint64> max);

// One band of the AI reply prices of a plan type: monthly tokens and US dollars per million tokens.
struct AiRate {
    qint64 from = 0;
    std::optional<qint64> to; // none: the open top band
    double inputPerMillion = 0;
    double outputPerMillion = 0;
    // "⁦6M – 30M⁩ tokens/mo", the band isolated left to right.
    [[nodiscard]] QString label(bool isArabic) const;
};
// The bands of plan types 1 and 2; none for another type.
[[nodiscard]] QList<AiRate> aiRates(std::optional<qint64> planType);
// Replies per dollar: one reply is 2,500 input and 200 output tokens; 0 for a cost that is not above 0.
[[nodiscard]] qint64 repliesPerUsd(const AiRate& rate);

// A paid subscription that is blocked, or whose next billing (a zone-less one read as UTC) has passed.
[[nodiscard]] bool messagingExpired(const std::optional<MessagingSubscriptionPageEntity>& page);
// The first current plan, if any.
[[nodiscard]] std::optional<MessagingPlanCardEntity>
currentMessagingPlan(const std::optional<MessagingSubscriptionPageEntity>& page);

enum class PlanAction { renew, current, subscribe, switchToPayg };
// The first rule that matches: the current paid plan run out renews; the current plan is shown as such; a
// plan with a fee is subscribed to; any other is switched to.
[[nodiscard]] PlanAction planAction(const MessagingPlanCardEntity& plan,
                                    const std::optional<MessagingSubscriptionPageEntity>& page);
// The plan's colour, blue-grey 600 when it has none that reads.
[[nodiscard]] QColor messagingPlanColor(const MessagingPlanCardEntity& plan);
// Cards stand side by side only where more than 720 px are available.
[[nodiscard]] bool cardsSideBySide(int availableWidth);

} // namespace velmora::subscriptions
