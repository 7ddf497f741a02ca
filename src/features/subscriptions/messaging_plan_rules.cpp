#include "features/subscriptions/messaging_plan_rules.h"

#include "features/subscriptions/subscription_money.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "ui/app_theme.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace velmora::subscriptions {

namespace messaging_plan_rules {

constexpr l10n::InlineText kPerMonth{.en = " / month", .ar = " / شهرياً"};
constexpr l10n::InlineText kPlan{.en = "plan ", .ar = "الباقة "};
constexpr l10n::InlineText kMessages{.en = " messages", .ar = " رسالة"};
constexpr l10n::InlineText kMessagesOpen{.en = " messages", .ar = " رسالة"};
constexpr l10n::InlineText kTokens{.en = "tokens/mo", .ar = "توكن/شهر"};

QString millions(qint64 tokens) {
    return QString::number(std::llround(double(tokens) / 1'000'000.0)) + u'M';
}

} // namespace messaging_plan_rules

QString messagingMoney(std::optional<double> amount, const std::optional<QString>& currency,
                       std::optional<qint64> decimals) {
    return subscriptionMoney(amount.value_or(0), decimals, currency);
}

std::optional<qint64> pageDecimalsOf(const MessagingSubscriptionPageEntity& page, const QString& currency) {
    if (page.monthlyTotal && page.monthlyTotal->currencyCode == currency &&
        page.monthlyTotal->currencyDecimals)
        return page.monthlyTotal->currencyDecimals;
    for (const MessagingPlanCardEntity& plan : page.plans.value_or(QList<MessagingPlanCardEntity>()))
        if (plan.currencyCode == currency && plan.currencyDecimals) return plan.currencyDecimals;
    return std::nullopt;
}

QString messagingDate(const std::optional<QString>& text) {
    const QString written = text.value_or(QString()).trimmed();
    if (written.isEmpty()) return QStringLiteral("—");
    QDateTime when = QDateTime::fromString(written, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(written, Qt::ISODate);
    if (!when.isValid()) return QStringLiteral("—");
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString totalBreakdown(const MessagingMonthlyTotalEntity& total) {
    using namespace messaging_plan_rules;
    const qint64 places = total.currencyDecimals.value_or(2);
    const QString sum = messagingMoney(total.total, total.currencyCode, places);
    QStringList lines;
    for (const AdditionLineEntity& line : total.additions.value_or(QList<AdditionLineEntity>{}))
        lines << line.title() + u' ' + moneyFigure(line.amount.value_or(0), places);
    if (lines.isEmpty()) return sum + kPerMonth.text();
    return kPlan.text() + moneyFigure(total.baseFee.value_or(0), places) + QStringLiteral(" + ") +
           lines.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + sum + kPerMonth.text();
}

QString tierRange(std::optional<qint64> min, std::optional<qint64> max) {
    using namespace messaging_plan_rules;
    const QLocale numbers = l10n::displayLocale();
    const QString from = numbers.toString(qlonglong(min.value_or(0)));
    // "10,000+" keeps its plus after the number in an Arabic line; a range reads from its lower end.
    if (!max) return l10n::isolate(from + u'+', Qt::LeftToRight) + kMessagesOpen.text();
    return l10n::range(from, numbers.toString(qlonglong(*max))) + kMessages.text();
}

QString AiRate::label(bool isArabic) const {
    using namespace messaging_plan_rules;
    // A band reads from its lower end in the line's direction, as the message tiers do.
    const QString band = to ? l10n::range(millions(from), millions(*to))
                            : l10n::isolate(millions(from) + u'+', Qt::LeftToRight);
    return band + u' ' + QString::fromUtf8(isArabic ? kTokens.ar : kTokens.en);
}

QList<AiRate> aiRates(std::optional<qint64> planType) {
    if (planType == 1)
        return {{0, 6'000'000, 5.0, 15.0},
                {6'000'000, 30'000'000, 3.75, 11.25},
                {30'000'000, std::nullopt, 2.5, 7.5}};
    if (planType == 2)
        return {{0, 6'000'000, 1.5, 6.0},
                {6'000'000, 30'000'000, 1.2, 4.8},
                {30'000'000, std::nullopt, 1.0, 4.0}};
    return {};
}

qint64 repliesPerUsd(const AiRate& rate) {
    const double cost = (rate.inputPerMillion * 2500 + rate.outputPerMillion * 200) / 1'000'000;
    if (!(cost > 0)) return 0;
    return std::llround(1 / cost);
}

bool messagingExpired(const std::optional<MessagingSubscriptionPageEntity>& page) {
    if (!page || page->isSubscription != true) return false;
    if (page->isBlocked == true) return true;
    QString text = page->nextBillingAt.value_or(QString()).trimmed();
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    if (!text.isEmpty() && !zone.match(text).hasMatch()) text += u'Z';
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    return when.isValid() && when < QDateTime::currentDateTimeUtc();
}

std::optional<MessagingPlanCardEntity>
currentMessagingPlan(const std::optional<MessagingSubscriptionPageEntity>& page) {
    if (!page) return std::nullopt;
    for (const MessagingPlanCardEntity& plan : page->plans.value_or(QList<MessagingPlanCardEntity>{}))
        if (plan.isCurrent == true) return plan;
    return std::nullopt;
}

PlanAction planAction(const MessagingPlanCardEntity& plan,
                      const std::optional<MessagingSubscriptionPageEntity>& page) {
    const bool current = plan.isCurrent == true;
    const bool fee = plan.hasBaseFee == true;
    if (current && fee && messagingExpired(page)) return PlanAction::renew;
    if (current) return PlanAction::current;
    if (fee) return PlanAction::subscribe;
    return PlanAction::switchToPayg;
}

QColor messagingPlanColor(const MessagingPlanCardEntity& plan) {
    return AppTheme::parseHexColor(plan.colorHex).value_or(look::messagingPlanFallback);
}

bool cardsSideBySide(int availableWidth) {
    return availableWidth > look::messagingCardsRowFrom;
}

} // namespace velmora::subscriptions
