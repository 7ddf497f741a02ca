#include "features/subscriptions/additions_rules.h"

#include "core/date_time.h"
#include "features/subscriptions/subscription_money.h"
#include "l10n/s.h"
#include "navigation/permissions.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace velmora::subscriptions {

namespace additions_rules {

constexpr qint64 kPricedUpperLimit = 100;
constexpr double kShortfallTolerance = 1e-7;

QString orNull(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace additions_rules

QString additionsArea(const QString& service) {
    return service == QLatin1String("messaging") ? QStringLiteral("messaging.subscription")
                                                 : QStringLiteral("ecommerce.subscription");
}

bool canEditAdditions(const QString& service) {
    return can(additionsArea(service), PermissionLevel::edit);
}

QList<AdditionEntity> pageAdditions(const AdditionsPart& part) {
    return part.page ? part.page->additions.value_or(QList<AdditionEntity>{}) : QList<AdditionEntity>{};
}

qint64 chosenOf(const AdditionsPart& part, const AdditionEntity& addition) {
    if (addition.typeId) {
        const auto it = part.chosen.constFind(*addition.typeId);
        if (it != part.chosen.cend()) return *it;
    }
    return addition.renewal.value_or(0);
}

api::AdditionChanges changesOf(const AdditionsPart& part) {
    api::AdditionChanges changes;
    for (const AdditionEntity& addition : pageAdditions(part)) {
        if (!addition.typeId) continue;
        const qint64 chosen = chosenOf(part, addition);
        if (chosen != addition.renewal.value_or(0)) changes.append({*addition.typeId, chosen});
    }
    return changes;
}

qint64 minimumOf(const AdditionEntity& addition) {
    return std::max<qint64>(addition.minimum.value_or(0), 0);
}

qint64 upperLimitOf(const AdditionsPart& part, const AdditionEntity& addition) {
    if (!part.page || part.page->periodLive != true) return addition.renewal.value_or(0);
    if (addition.monthlyPrice.value_or(0) > 0) return additions_rules::kPricedUpperLimit;
    return addition.paid.value_or(0);
}

QList<AdditionEntity> shownRows(const AdditionsPart& part) {
    QList<AdditionEntity> rows;
    for (const AdditionEntity& addition : pageAdditions(part))
        if (addition.canBuy == true || addition.monthlyPrice.value_or(0) > 0 ||
            addition.paid.value_or(0) >= 1)
            rows.append(addition);
    return rows;
}

double partPayNow(const AdditionsPart& part) {
    if (changesOf(part).isEmpty() || !part.quote) return 0;
    return part.quote->payNow.value_or(0);
}

qint64 paymentOpenMinutes(const AdditionsPart& part) {
    return part.page ? part.page->paymentOpenMinutes.value_or(0) : 0;
}

bool partReady(const AdditionsPart& part) {
    if (!part.page || part.quoting) return false;
    if (changesOf(part).isEmpty()) return true;
    return !part.problem && part.quote && paymentOpenMinutes(part) == 0;
}

bool canStepDown(const AdditionsPart& part, const AdditionEntity& addition, bool saving) {
    return !part.unconfirmed && paymentOpenMinutes(part) <= 0 && !saving &&
           minimumOf(addition) < chosenOf(part, addition);
}

bool canStepUp(const AdditionsPart& part, const AdditionEntity& addition, bool saving) {
    return !part.unconfirmed && paymentOpenMinutes(part) <= 0 && !saving &&
           chosenOf(part, addition) < upperLimitOf(part, addition);
}

void takePage(AdditionsPart& part, const AdditionsEntity& page, bool keep) {
    const QHash<qint64, qint64> before = part.chosen;
    part.page = page;
    part.chosen.clear();
    for (const AdditionEntity& addition : pageAdditions(part)) {
        if (!addition.typeId) continue;
        qint64 start = addition.renewal.value_or(0);
        if (keep && before.contains(*addition.typeId)) start = before.value(*addition.typeId);
        const qint64 lower = minimumOf(addition);
        const qint64 upper = std::max(lower, upperLimitOf(part, addition));
        part.chosen.insert(*addition.typeId, std::min(std::max(start, lower), upper));
    }
}

double totalPayNow(const QList<AdditionsPart>& parts) {
    double total = 0;
    for (const AdditionsPart& part : parts)
        total += partPayNow(part);
    return total;
}

double walletAvailable(const QList<AdditionsPart>& parts) {
    for (const AdditionsPart& part : parts)
        if (part.quote && part.quote->walletAvailable) return *part.quote->walletAvailable;
    for (const AdditionsPart& part : parts)
        if (part.page && part.page->walletAvailable) return *part.page->walletAvailable;
    return 0;
}

double walletMissing(const QList<AdditionsPart>& parts) {
    const double missing = totalPayNow(parts) - walletAvailable(parts);
    return missing > additions_rules::kShortfallTolerance ? missing : 0;
}

const AdditionsEntity* walletPage(const QList<AdditionsPart>& parts) {
    for (const AdditionsPart& part : parts)
        if (part.page) return &*part.page;
    return nullptr;
}

QString walletMoney(const QList<AdditionsPart>& parts, double amount) {
    const AdditionsEntity* page = walletPage(parts);
    return subscriptionMoney(amount, page ? page->walletCurrencyDecimals : std::nullopt,
                             page ? page->walletCurrencyCode : std::nullopt);
}

QString planMoney(const AdditionsEntity& page, double amount) {
    return subscriptionMoney(amount, page.currencyDecimals, page.currencyCode);
}

bool saveEnabled(const QList<AdditionsPart>& parts, bool saving) {
    if (saving || parts.isEmpty()) return false;
    bool changed = false;
    for (const AdditionsPart& part : parts) {
        if (!partReady(part)) return false;
        changed = changed || !changesOf(part).isEmpty();
    }
    return changed && walletMissing(parts) == 0;
}

QString saveButtonText(const QList<AdditionsPart>& parts) {
    const double due = totalPayNow(parts);
    if (due > 0) return S::current().ADDITIONS_pay({.amount = walletMoney(parts, due)});
    return S::current().ADDITIONS_save();
}

QString saveFingerprint(const AdditionsPart& part) {
    using additions_rules::orNull;
    QStringList items{part.service, part.page && part.page->periodEndsAt ? *part.page->periodEndsAt
                                                                         : QStringLiteral("null")};
    for (const AdditionEntity& addition : pageAdditions(part))
        items << QStringList{orNull(addition.typeId), orNull(addition.paid), orNull(addition.renewal),
                             QString::number(chosenOf(part, addition))}
                     .join(u':');
    return items.join(u'|');
}

QString newRequestId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    QString id;
    id.reserve(16);
    QRandomGenerator* secure = QRandomGenerator::system();
    for (int i = 0; i < 16; ++i)
        id.append(QLatin1Char(kDigits[secure->bounded(16)]));
    return id;
}

QHash<QString, QString>& unansweredSaves() {
    static QHash<QString, QString> open;
    return open;
}

QString requestIdFor(const QString& fingerprint) {
    QHash<QString, QString>& open = unansweredSaves();
    auto it = open.find(fingerprint);
    if (it == open.end()) it = open.insert(fingerprint, newRequestId());
    return *it;
}

std::optional<QString> isolatedDate(const std::optional<QString>& text) {
    const std::optional<QDateTime> date = parseServerDateToLocal(text);
    if (!date) return std::nullopt;
    return QStringLiteral("\u2066") + date->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("\u2069");
}

std::optional<QString> shownPeriodEnd(const AdditionsPart& part) {
    if (!part.page || part.page->periodLive != true) return std::nullopt;
    return isolatedDate(part.page->periodEndsAt);
}

} // namespace velmora::subscriptions
