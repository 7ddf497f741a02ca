#include "ui/settings_button.h"

#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

namespace velmora {

SettingsButton::SettingsButton(const QString& title, IconGlyph icon, ThemeColor background,
                               std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_background(std::move(background))
    , m_title(new FitTextLabel(title, this))
    , m_buttonAnim(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaximumWidth(look::settingsTileMaxWidth + 2 * look::settingsTileMargin);
    setCursor(Qt::PointingHandCursor);
    if (m_background.followsPalette()) repaintOnPaletteChange(this);
    const bool english = l10n::currentLocaleName() == u"en";
    m_title->setFont(english ? look::settingsTileTitleFontEnglish() : look::settingsTileTitleFont());
    m_title->setColor(look::white);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_buttonAnim->setStartValue(0.0);
    m_buttonAnim->setEndValue(1.0);
    m_buttonAnim->setDuration(Animations::duration(look::settingsTileEntranceMs));
    connect(m_buttonAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        replayFrom(look::settingsTileTapFrom);
        if (action) action();
    });
}

QSize SettingsButton::sizeHint() const {
    return {look::settingsTileWidth, look::settingsTileHeight + 2 * look::settingsTileMargin};
}

QSize SettingsButton::minimumSizeHint() const {
    return {look::settingsTileMinWidth + 2 * look::settingsTileMargin,
            look::settingsTileHeight + 2 * look::settingsTileMargin};
}

void SettingsButton::replayFrom(double fraction) {
    m_buttonAnim->stop();
    m_buttonAnim->setCurrentTime(static_cast<int>(m_buttonAnim->duration() * fraction));
    m_buttonAnim->start();
}

void SettingsButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    QTimer::singleShot(0, this, [this] { replayFrom(look::settingsTileFirstFrom); });
}

void SettingsButton::paintEvent(QPaintEvent*) {
    // The entrance: the opacity rises over the first 45 % while the tile grows with an elastic curve.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_progress;
    painter.setOpacity(std::min(1.0, t / look::settingsTileFadePart));
    const double scale = QEasingCurve(QEasingCurve::OutElastic).valueForProgress(t);
    const qreal margin = look::settingsTileMargin;
    const QRectF tile = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    painter.translate(tile.center());
    painter.scale(scale, scale);
    painter.translate(-tile.center());
    paintSoftShadow(painter, tile, look::settingsTileRadius, look::softShadow, look::settingsTileShadowBlur,
                    {0, look::settingsTileShadowOffsetY});
    QPainterPath path;
    path.addRoundedRect(tile, look::settingsTileRadius, look::settingsTileRadius);
    painter.fillPath(path, m_background.resolve());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal icon = look::settingsTileIconSize;
    const qreal start = look::settingsTileStart;
    const QRectF iconBox(rtl ? tile.right() - start - icon : tile.left() + start, tile.top(), icon,
                         tile.height());
    paintIcon(painter, iconBox, m_icon, icon, look::white);
    const qreal chevronSide = look::settingsTileChevronSize;
    const qreal end = look::settingsTileEnd;
    const QRectF chevron(rtl ? tile.left() + end : tile.right() - end - chevronSide, tile.top(), chevronSide,
                         tile.height());
    painter.save();
    if (rtl) {
        painter.translate(chevron.center());
        painter.scale(-1, 1);
        painter.translate(-chevron.center());
    }
    paintIcon(painter, chevron, icons::chevronRight, chevronSide, look::white);
    painter.restore();
    m_title->setGeometry(
        tile.adjusted(look::settingsTileTitleStart, 0, -look::settingsTileTitleEnd, 0).toRect());
}

} // namespace velmora

#include "moc_settings_button.cpp"
