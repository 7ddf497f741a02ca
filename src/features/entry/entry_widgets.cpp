#include "features/entry/entry_widgets.h"

#include "ui/animations.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/tooltips.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora::entry {

ThemeColor signUpColour() {
    return ThemeColor(&DashboardPalette::color1).darkened(look::loginSignUpDarken);
}

RoundButton::RoundButton(std::optional<IconGlyph> icon, qreal iconSize, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_fill(&DashboardPalette::color1) {
    setFixedSize(look::loginRoundButtonSide, look::loginRoundButtonSide);
    setCursor(Qt::PointingHandCursor);
}

void RoundButton::setFill(ThemeColor fill) {
    m_fill = std::move(fill);
    update();
}

QSize RoundButton::sizeHint() const {
    return {look::loginRoundButtonSide, look::loginRoundButtonSide};
}

void RoundButton::paintEvent(QPaintEvent*) {
    const QColor fill = AppTheme::stateShade(m_fill.resolve(), isDown(), underMouse());
    // The button stands over the moving particles, which repaint it often: it is drawn once per look.
    const qreal pixelRatio = devicePixelRatioF();
    const QString shown = QStringLiteral("%1 %2 %3x%4 %5")
                              .arg(fill.rgba())
                              .arg(text())
                              .arg(width())
                              .arg(height())
                              .arg(pixelRatio);
    if (shown != m_pictureLook) {
        m_pictureLook = shown;
        m_picture = QPixmap(size() * pixelRatio);
        m_picture.setDevicePixelRatio(pixelRatio);
        m_picture.fill(Qt::transparent);
        QPainter drawing(&m_picture);
        drawing.setRenderHint(QPainter::Antialiasing);
        drawing.setPen(Qt::NoPen);
        drawing.setBrush(fill);
        drawing.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        if (m_icon) {
            paintIcon(drawing, rect(), *m_icon, m_iconSize, Qt::white);
        } else {
            drawing.setPen(Qt::white);
            drawing.setFont(look::loginRoundButtonFont());
            drawing.drawText(rect(), Qt::AlignCenter, text());
        }
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

PillButton::PillButton(ThemeColor fill, QWidget* parent)
    : QAbstractButton(parent)
    , m_fill(std::move(fill)) {
    setFixedHeight(look::loginPillHeight + look::loginPillElevation + 2);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PillButton::sizeHint() const {
    return {look::loginFormWidth, look::loginPillHeight + look::loginPillElevation + 2};
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, 1, width() - 2, look::loginPillHeight);
    // Elevation 4: a soft dark band under the button.
    for (int i = look::loginPillElevation; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::loginPillShadow);
        painter.drawRoundedRect(body.translated(0, i), look::loginPillRadius, look::loginPillRadius);
    }
    painter.setBrush(AppTheme::stateShade(m_fill.resolve(), isDown(), underMouse()));
    painter.drawRoundedRect(body, look::loginPillRadius, look::loginPillRadius);
    painter.setPen(Qt::white);
    painter.setFont(look::loginPillFont());
    painter.drawText(body, Qt::AlignCenter, text());
}

LoginTabBar::LoginTabBar(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(look::loginTabBarWidth, look::loginTabBarHeight);
    setCursor(Qt::PointingHandCursor);
    for (int i = 0; i < 2; ++i) {
        auto* animation = new QVariantAnimation(this);
        animation->setEndValue(1.0);
        animation->setEasingCurve(QEasingCurve::OutElastic);
        connect(animation, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& value) {
            m_scale[i] = value.toReal();
            update();
        });
        m_animations[i] = animation;
        replay(i, 0);
    }
}

void LoginTabBar::setTexts(const QString& signIn, const QString& signUp) {
    m_texts[0] = signIn;
    m_texts[1] = signUp;
    update();
}

void LoginTabBar::setCurrentIndex(int index) {
    m_index = index;
    update();
}

void LoginTabBar::replay(int index, qreal from) {
    QVariantAnimation* animation = m_animations[index];
    animation->stop();
    const int duration = Animations::duration(look::loginTabSpringMs);
    animation->setStartValue(0.0);
    animation->setDuration(duration);
    animation->start();
    animation->setCurrentTime(int(duration * from));
    if (duration == 0) m_scale[index] = 1;
}

QSize LoginTabBar::sizeHint() const {
    return {look::loginTabBarWidth, look::loginTabBarHeight};
}

QRectF LoginTabBar::tabRect(int index) const {
    const qreal half = width() / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int visual = rtl ? 1 - index : index;
    return QRectF(visual * half, 0, half, height()).adjusted(2, 2, -2, -2);
}

void LoginTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = AppTheme::palette().color1;
    static constexpr IconGlyph kIcons[2] = {solidIcon(0xF2F6), solidIcon(0xF234)};
    static constexpr qreal kIconSizes[2] = {look::loginSignInIconSize, look::loginSignUpIconSize};
    for (int i = 0; i < 2; ++i) {
        const QRectF box = tabRect(i);
        if (i == m_index) {
            painter.setPen(QPen(main, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, look::loginTabRadius, look::loginTabRadius);
        }
        const QColor colour = i == m_index ? main : look::loginIdleGrey;
        painter.save();
        painter.translate(box.center());
        painter.scale(m_scale[i], m_scale[i]);
        const QFont font = look::loginTabFont();
        const qreal textWidth = QFontMetricsF(font).horizontalAdvance(m_texts[i]);
        const qreal gap = look::loginTabIconGap;
        const qreal total = kIconSizes[i] + gap + textWidth;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal iconX = rtl ? total / 2 - kIconSizes[i] : -total / 2;
        const qreal textX = rtl ? -total / 2 : -total / 2 + kIconSizes[i] + gap;
        paintIcon(painter, QRectF(iconX, -kIconSizes[i] / 2, kIconSizes[i], kIconSizes[i]), kIcons[i],
                  kIconSizes[i], colour);
        painter.setPen(colour);
        painter.setFont(font);
        painter.drawText(QRectF(textX, -box.height() / 2, textWidth + 1, box.height()), Qt::AlignVCenter,
                         m_texts[i]);
        painter.restore();
    }
}

void LoginTabBar::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < 2; ++i)
        if (tabRect(i).contains(event->position())) emit tabTapped(i);
}

ServiceCard::ServiceCard(IconGlyph icon, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_change(new QVariantAnimation(this)) {
    setFixedHeight(look::loginServiceCardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_look = value.toReal();
        update();
    });
}

void ServiceCard::setTexts(const QString& title, const QString& information) {
    m_title = title;
    m_information = information;
    rebuildTooltip();
    update();
}

void ServiceCard::setSelected(bool selected) {
    if (m_selected == selected && m_change->state() != QAbstractAnimation::Running &&
        m_look == (selected ? 1.0 : 0.0))
        return;
    m_selected = selected;
    m_change->stop();
    m_change->setStartValue(m_look);
    m_change->setEndValue(selected ? 1.0 : 0.0);
    m_change->setDuration(Animations::duration(look::loginServiceCardChangeMs));
    m_change->start();
    if (m_change->duration() == 0) m_look = selected ? 1.0 : 0.0;
    update();
}

QSize ServiceCard::sizeHint() const {
    return {(look::loginFormWidth - look::loginServiceCardGap) / 2, look::loginServiceCardHeight};
}

void ServiceCard::rebuildTooltip() {
    delete m_tooltip;
    auto* text = new QLabel(m_information);
    text->setWordWrap(true);
    WidgetTooltip::Options options;
    options.width = look::loginInfoTooltipWidth;
    options.widgetSize = look::loginInfoMarkSize;
    m_tooltip = new WidgetTooltip(text, m_title, options, this);
    m_tooltip->show();
    resizeEvent(nullptr);
}

void ServiceCard::resizeEvent(QResizeEvent*) {
    if (!m_tooltip) return;
    const QSize size = m_tooltip->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? look::loginServiceCardInset : width() - look::loginServiceCardInset - size.width();
    m_tooltip->setGeometry(x, look::loginServiceCardInset, size.width(), size.height());
}

static QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void ServiceCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor chosen = signUpColour().resolve();
    QColor background = chosen;
    background.setAlphaF(look::loginServiceCardSelectedFill);
    QColor clear = chosen;
    clear.setAlphaF(0);
    const qreal border = 1 + m_look;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(mix(look::loginServiceCardIdleBorder, chosen, m_look), border));
    painter.setBrush(mix(clear, background, m_look));
    painter.drawRoundedRect(box, look::loginServiceCardRadius, look::loginServiceCardRadius);
    const QColor content = mix(look::loginSoftWhite, chosen, m_look);
    const QRectF inner = QRectF(rect()).adjusted(look::loginServiceCardInset, look::loginServiceCardInset,
                                                 -look::loginServiceCardInset, -look::loginServiceCardInset);
    // The icon over the title, both centred in the card.
    const QFont font = fitFont(look::loginServiceCardTitleFont(), m_title, inner.width(),
                               look::loginServiceCardTitleMinSize);
    const qreal titleHeight = QFontMetricsF(font).height();
    const qreal iconGap = look::loginServiceCardInset;
    const qreal top =
        inner.top() + (inner.height() - look::loginServiceCardIconSize - iconGap - titleHeight) / 2;
    paintIcon(painter, QRectF(inner.left(), top, inner.width(), look::loginServiceCardIconSize), m_icon,
              look::loginServiceCardIconSize, content);
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(
        QRectF(inner.left(), top + look::loginServiceCardIconSize + iconGap, inner.width(), titleHeight),
        Qt::AlignCenter, elidedToFit(QFontMetricsF(font), m_title, Qt::ElideRight, inner.width()));
}

void staggeredEntrance(const QList<QWidget*>& items, int shift, int durationMs, int stepMs) {
    const int duration = Animations::duration(durationMs);
    if (duration == 0) return;
    for (int i = 0; i < items.size(); ++i) {
        QWidget* item = items[i];
        auto* effect = new QGraphicsOpacityEffect(item);
        effect->setOpacity(0);
        item->setGraphicsEffect(effect);
        auto* group = new QSequentialAnimationGroup(item);
        group->addPause(Animations::duration(stepMs * i));
        auto* both = new QParallelAnimationGroup(group);
        auto* fade = new QPropertyAnimation(effect, "opacity", both);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(duration);
        auto* slide = new QVariantAnimation(both);
        slide->setStartValue(qreal(shift));
        slide->setEndValue(0.0);
        slide->setDuration(duration);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(slide, &QVariantAnimation::valueChanged, item, [item](const QVariant& value) {
            const int offset = int(value.toReal());
            item->setContentsMargins(qMax(0, offset), 0, qMax(0, -offset), 0);
        });
        both->addAnimation(fade);
        both->addAnimation(slide);
        group->addAnimation(both);
        // Once in place the item draws without the effect again.
        QObject::connect(group, &QAbstractAnimation::finished, item, [item] {
            item->setGraphicsEffect(nullptr);
            item->setContentsMargins(0, 0, 0, 0);
        });
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace velmora::entry

#include "moc_entry_widgets.cpp"
