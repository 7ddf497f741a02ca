#include "features/templates/template_health.h"

#include "features/templates/templates_look.h"
#include "l10n/s.h"
#include "ui/chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace velmora::templates {

namespace template_health {

QString upper(const std::optional<QString>& text) {
    return text.value_or(QString()).toUpper();
}

const QString kDash = QStringLiteral("—");

} // namespace template_health

QString whatsappQualityKey(const std::optional<QString>& rating) {
    const QString r = template_health::upper(rating);
    if (r.contains(QLatin1String("GREEN")) || r == QLatin1String("HIGH")) return QStringLiteral("green");
    if (r.contains(QLatin1String("YELLOW")) || r.contains(QLatin1String("MEDIUM")))
        return QStringLiteral("yellow");
    if (r.contains(QLatin1String("RED")) || r.contains(QLatin1String("LOW")) ||
        r.contains(QLatin1String("FLAG")))
        return QStringLiteral("red");
    return QStringLiteral("unknown");
}

QColor whatsappQualityColor(const std::optional<QString>& rating) {
    const QString key = whatsappQualityKey(rating);
    if (key == QLatin1String("green")) return look::qualityGreen;
    if (key == QLatin1String("yellow")) return look::qualityYellow;
    if (key == QLatin1String("red")) return look::qualityRed;
    return look::qualityUnknown;
}

QString whatsappQualityLabel(const std::optional<QString>& rating) {
    const S& s = S::current();
    const QString key = whatsappQualityKey(rating);
    if (key == QLatin1String("green")) return s.WHATSAPP_HEALTH_qualityGreen();
    if (key == QLatin1String("yellow")) return s.WHATSAPP_HEALTH_qualityYellow();
    if (key == QLatin1String("red")) return s.WHATSAPP_HEALTH_qualityRed();
    return s.WHATSAPP_HEALTH_qualityUnknown();
}

QWidget* whatsappQualityPill(const std::optional<QString>& rating, QWidget* parent) {
    const QColor color = whatsappQualityColor(rating);
    const QString label = whatsappQualityLabel(rating);
    if (whatsappQualityKey(rating) == QLatin1String("unknown")) {
        auto* dash = new QLabel(template_health::kDash, parent);
        dash->setObjectName(QStringLiteral("qualityDash"));
        dash->setFont(look::qualityDashFont());
        dash->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
        dash->setToolTip(label);
        return dash;
    }
    QColor tint = color;
    tint.setAlphaF(look::qualityPillTint);
    auto* pill = new DisplayChip(label,
                                 {.font = look::pillFont(),
                                  .paddingX = look::pillPaddingX,
                                  .paddingY = look::pillPaddingY,
                                  .radius = look::pillRadius,
                                  .gap = look::pillGap,
                                  .mark = look::qualityDot,
                                  .fill = tint,
                                  .border = color,
                                  .text = color},
                                 parent);
    pill->setObjectName(QStringLiteral("qualityPill"));
    pill->setDot(color);
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return pill;
}

QString whatsappTierLabel(const std::optional<QString>& tier) {
    const QString t = template_health::upper(tier);
    if (t.isEmpty()) return template_health::kDash;
    if (t.contains(QLatin1String("UNLIMITED"))) return S::current().WHATSAPP_HEALTH_tierUnlimited();
    if (t.contains(QLatin1String("100K"))) return QStringLiteral("100,000");
    if (t.contains(QLatin1String("10K"))) return QStringLiteral("10,000");
    if (t.contains(QLatin1String("2K"))) return QStringLiteral("2,000");
    if (t.contains(QLatin1String("1K"))) return QStringLiteral("1,000");
    if (t.contains(QLatin1String("250"))) return QStringLiteral("250");
    return tier.value_or(QString());
}

bool whatsappAccountRestricted(const std::optional<QString>& status) {
    const QString s = template_health::upper(status);
    return s.contains(QLatin1String("RESTRICT")) || s.contains(QLatin1String("BAN")) ||
           s.contains(QLatin1String("DISABLE"));
}

} // namespace velmora::templates
