#include "features/customers/cart_recovery_rules.h"

#include <QDateTime>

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

QString recoveredRevenueText(std::optional<double> revenue) {
    return QString::number(revenue.value_or(0), 'f', 2);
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

} // namespace velmora::customers
