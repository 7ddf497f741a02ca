#include "features/customers/cart_recovery_rules.h"

#include "core/session_facts.h"
#include "l10n/s.h"
#include "models/messaging/template_records.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora::customers {

namespace cart_recovery {

qint64 wrapHour(qint64 hour) {
    return ((hour % 24) + 24) % 24;
}

} // namespace cart_recovery

int tzOffsetHours() {
    // Integer division cuts towards zero, as the offset's fraction is cut.
    return QDateTime::currentDateTime().offsetFromUtc() / 3600;
}

std::optional<qint64> utcToLocalHour(std::optional<qint64> hour) {
    if (!hour) return std::nullopt;
    return cart_recovery::wrapHour(*hour + tzOffsetHours());
}

std::optional<qint64> localToUtcHour(std::optional<qint64> hour) {
    if (!hour) return std::nullopt;
    return cart_recovery::wrapHour(*hour - tzOffsetHours());
}

std::optional<qint64> typedWhole(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString wholeText(std::optional<qint64> value) {
    return value ? QString::number(*value) : QString();
}

QString recoveryRateText(std::optional<double> rate) {
    return QString::number(rate.value_or(0) * 100, 'f', 1) + u'%';
}

QString moneyText(std::optional<double> amount) {
    return QString::number(amount.value_or(0), 'f', SessionFacts::storeCurrencyDecimals());
}

QString campaignName(const CartRecoveryScriptEntity& campaign) {
    return campaign.name && !campaign.name->isEmpty() ? *campaign.name : QStringLiteral("—");
}

bool automaticCampaign(const CartRecoveryScriptEntity& campaign) {
    return campaign.mode.value_or(1) == 1;
}

QList<qint64> moveCampaign(QList<CartRecoveryScriptEntity>& campaigns, int from, int to) {
    if (from >= 0 && from < campaigns.size()) {
        if (from < to) --to;
        const CartRecoveryScriptEntity moved = campaigns.takeAt(from);
        campaigns.insert(std::clamp(to, 0, int(campaigns.size())), moved);
    }
    QList<qint64> ids;
    for (const CartRecoveryScriptEntity& campaign : campaigns)
        if (campaign.id.value_or(0) > 0) ids << *campaign.id;
    return ids;
}

// ---- the campaign editor and its preview ----

namespace cart_campaign {

const QRegularExpression& variable() {
    static const QRegularExpression pattern(QStringLiteral("\\{\\{(\\d+)\\}\\}"));
    return pattern;
}

bool discountField(const QString& field) {
    return field == QLatin1String("discount_percentage") || field == QLatin1String("discount_amount");
}

} // namespace cart_campaign

QList<CampaignTemplateOption> campaignTemplateOptions(const QList<WhatsappTemplateEntity>& templates) {
    QList<CampaignTemplateOption> options;
    for (const WhatsappTemplateEntity& t : templates) {
        const bool marketing =
            t.categoryId == 3 || t.categoryName.value_or(QString()).toUpper() == QLatin1String("MARKETING");
        const QString name = t.templateName.value_or(QString());
        if (!marketing || name.isEmpty()) continue;
        options << CampaignTemplateOption{.name = name,
                                          .language = t.language.value_or(QStringLiteral("ar")),
                                          .body = t.bodyContent,
                                          .headerType = t.headerType,
                                          .headerContent = t.headerContent,
                                          .footer = t.footerContent,
                                          .buttons = t.buttonsJson};
    }
    return options;
}

std::optional<CampaignTemplateOption> stepTemplate(const CartRecoveryStepEntity& step,
                                                   const QList<CampaignTemplateOption>& options) {
    if (step.templateOwner.value_or(2) != 2) return std::nullopt;
    const QString language = step.language.value_or(QStringLiteral("ar"));
    for (const CampaignTemplateOption& option : options)
        if (step.templateName && option.name == *step.templateName && option.language == language)
            return option;
    return std::nullopt;
}

QStringList bodyPlaceholders(const std::optional<QString>& body) {
    QStringList found;
    if (!body) return found;
    auto matches = cart_campaign::variable().globalMatch(*body);
    while (matches.hasNext()) {
        const QString digits = matches.next().captured(1);
        if (!found.contains(digits)) found << digits;
    }
    // By value: "2" before "10"; leading zeros do not count.
    const auto value = [](const QString& digits) {
        qsizetype first = 0;
        while (first + 1 < digits.size() && digits[first] == u'0')
            ++first;
        return digits.mid(first);
    };
    std::sort(found.begin(), found.end(), [&value](const QString& a, const QString& b) {
        const QString x = value(a);
        const QString y = value(b);
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return found;
}

const QStringList& cartFields() {
    static const QStringList fields{QStringLiteral("customer_name"),   QStringLiteral("cart_total"),
                                    QStringLiteral("currency"),        QStringLiteral("items_count"),
                                    QStringLiteral("store_name"),      QStringLiteral("product_name"),
                                    QStringLiteral("discount_code"),   QStringLiteral("discount_percentage"),
                                    QStringLiteral("discount_amount"), QStringLiteral("cart_link")};
    return fields;
}

std::optional<CouponDiscountEntity> stepCoupon(const CartRecoveryStepEntity& step,
                                               const QList<CouponDiscountEntity>& coupons) {
    if (!step.discountId) return std::nullopt;
    for (const CouponDiscountEntity& coupon : coupons)
        if (coupon.id == step.discountId) return coupon;
    return std::nullopt;
}

bool cartFieldEnabled(const std::optional<CouponDiscountEntity>& coupon, const QString& field) {
    if (field == QLatin1String("discount_percentage"))
        return coupon && coupon->discountPercentage && *coupon->discountPercentage != 0;
    if (field == QLatin1String("discount_amount"))
        return coupon && coupon->discountAmount && *coupon->discountAmount != 0;
    return true;
}

CartRecoveryScriptEntity newCampaign() {
    CartRecoveryScriptEntity campaign;
    campaign.isEnabled = true;
    campaign.mode = 1;
    campaign.idleMinutes = 60;
    campaign.requireNoOrderSince = true;
    campaign.featuredProductPick = 0;
    campaign.steps = QList<CartRecoveryStepEntity>{};
    return campaign;
}

CartRecoveryStepEntity newCampaignStep(int existing) {
    CartRecoveryStepEntity step;
    step.stepOrder = existing + 1;
    step.delayMinutes = existing == 0 ? 60 : 1440;
    step.templateOwner = 2;
    step.language = QStringLiteral("ar");
    step.isActive = true;
    step.parameterBindings = TextMap{};
    return step;
}

void chooseStepTemplate(CartRecoveryStepEntity& step, const CampaignTemplateOption& option) {
    step.templateName = option.name;
    step.templateOwner = 2;
    step.language = option.language;
    const QStringList kept = bodyPlaceholders(option.body);
    TextMap bindings;
    for (const auto& [key, value] : step.parameterBindings.value_or(TextMap{}).entries)
        if (kept.contains(key)) bindings.insert(key, value);
    step.parameterBindings = bindings;
}

void chooseStepCoupon(CartRecoveryStepEntity& step, const std::optional<CouponDiscountEntity>& coupon) {
    step.discountId = coupon ? coupon->id : std::nullopt;
    if (!step.parameterBindings) return;
    TextMap bindings;
    for (const auto& [key, value] : step.parameterBindings->entries)
        if (!cart_campaign::discountField(value) || cartFieldEnabled(coupon, value))
            bindings.insert(key, value);
    step.parameterBindings = bindings;
}

Checked<CartRecoveryScriptEntity> campaignToSave(CartRecoveryScriptEntity campaign,
                                                 const QString& typedName) {
    campaign.name = typedName.trimmed();
    if (campaign.name->isEmpty())
        return FieldProblem{QStringLiteral("cartScriptName"), S::current().CARTRECOVERY_nameRequired()};
    QList<CartRecoveryStepEntity> steps = campaign.steps.value_or(QList<CartRecoveryStepEntity>{});
    for (int k = 0; k < steps.size(); ++k)
        steps[k].stepOrder = k + 1;
    campaign.steps = steps;
    return campaign;
}

std::optional<double> typedDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString decimalText(std::optional<double> value) {
    if (!value) return {};
    QString text = QString::number(*value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
}

std::optional<CartRecoveryStepEntity> previewedStep(const CartRecoveryScriptEntity& campaign) {
    for (const CartRecoveryStepEntity& step : campaign.steps.value_or(QList<CartRecoveryStepEntity>{}))
        if (step.isActive != false) return step;
    return std::nullopt;
}

QString cartFieldSample(const QString& field) {
    static const QHash<QString, QString> samples{
        {QStringLiteral("customer_name"), QStringLiteral("Sara")},
        {QStringLiteral("cart_total"), QStringLiteral("18.00")},
        {QStringLiteral("currency"), QStringLiteral("OMR")},
        {QStringLiteral("items_count"), QStringLiteral("3")},
        {QStringLiteral("store_name"), QStringLiteral("Velmora Store")},
        {QStringLiteral("product_name"), QStringLiteral("Blue Dress")},
        {QStringLiteral("discount_code"), QStringLiteral("SAVE10")},
        {QStringLiteral("discount_percentage"), QStringLiteral("30")},
        {QStringLiteral("discount_amount"), QStringLiteral("5")},
        {QStringLiteral("cart_link"), QStringLiteral("https://store.velmora.example/cart")}};
    return samples.value(field);
}

QString fillPreview(const std::optional<QString>& body, const CartRecoveryStepEntity& step) {
    if (!body || body->isEmpty()) return S::current().CARTRECOVERY_previewSample();
    const TextMap bindings = step.parameterBindings.value_or(TextMap{});
    QString out;
    qsizetype last = 0;
    auto matches = cart_campaign::variable().globalMatch(*body);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += body->mid(last, match.capturedStart() - last);
        const QString field = bindings.value(match.captured(1)).value_or(QString());
        out += cartFields().contains(field) ? cartFieldSample(field) : QString(QChar(0x2026));
        last = match.capturedEnd();
    }
    out += body->mid(last);
    return out;
}

QStringList templateButtons(const std::optional<QString>& buttonsJson) {
    QStringList texts;
    if (!buttonsJson || buttonsJson->isEmpty()) return texts;
    const QJsonDocument document = QJsonDocument::fromJson(buttonsJson->toUtf8());
    if (!document.isArray()) return texts;
    for (const QJsonValue& item : document.array()) {
        if (!item.isObject()) continue;
        const QJsonValue text = item.toObject().value(QStringLiteral("text"));
        if (text.isUndefined() || text.isNull()) continue;
        const QString shown = text.isString() ? text.toString() : text.toVariant().toString();
        if (!shown.isEmpty()) texts << shown;
    }
    return texts;
}

int activeStepCount(const CartRecoveryScriptEntity& campaign) {
    int count = 0;
    for (const CartRecoveryStepEntity& step : campaign.steps.value_or(QList<CartRecoveryStepEntity>{}))
        if (step.isActive != false) ++count;
    return count;
}

QString costBadgeText(std::optional<double> cost, const std::optional<QString>& currency, int activeSteps) {
    if (!cost) return QStringLiteral("≈ ") + S::current().CARTRECOVERY_steps({.count = activeSteps});
    return QStringLiteral("≈ ") + QString::number(*cost * activeSteps, 'f', 3) + u' ' +
           currency.value_or(QString());
}

} // namespace velmora::customers
