#include "ui/layout_components.h"

#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"
#include "ui/window_watch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

namespace velmora {

OrientRowColumn::OrientRowColumn(QList<QWidget*> children, bool wideSwitch, QWidget* parent)
    : QWidget(parent)
    , m_box(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_wideSwitch(wideSwitch) {
    m_box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* child : children)
        m_box->addWidget(child);
    onWindowResized(
        this, [this] { m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom); });
    m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool OrientRowColumn::isRow() const {
    return isLandscape(this, m_wideSwitch);
}

MeasureSize::MeasureSize(QWidget* content, std::function<void(QSize)> onChange, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_onChange(std::move(onChange)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->installEventFilter(this);
}

bool MeasureSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize && !m_pending) {
        m_pending = true;
        // After the frame in which the size changed has been drawn.
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            const QSize size = m_content->size();
            if (m_reported == size) return;
            m_reported = size;
            if (m_onChange) m_onChange(size);
        });
    }
    return QWidget::eventFilter(watched, event);
}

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

CircularButton::CircularButton(ThemeColor background, ThemeColor highlight, IconGlyph icon, qreal iconSize,
                               std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_background(std::move(background))
    , m_highlight(std::move(highlight))
    , m_icon(icon)
    , m_iconSize(iconSize) {
    setCursor(Qt::PointingHandCursor);
    repaintOnPaletteChange(this);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    onWindowResized(this, [this] {
        setFixedSize(sizeHint());
        update();
    });
    setFixedSize(sizeHint());
}

QSize CircularButton::sizeHint() const {
    const int pad = isLandscape(this) ? look::circularButtonPadding : look::circularButtonPortraitPadding;
    const int side = static_cast<int>(std::ceil(m_iconSize)) + 2 * pad + look::raisedShadowRoom;
    return {side, side};
}

void CircularButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The raised shadow's room: half at each side, a quarter above and three quarters below.
    const qreal room = look::raisedShadowRoom;
    const QRectF disc = QRectF(rect()).adjusted(room / 2, room / 4, -room / 2, -room * 3 / 4);
    paintSoftShadow(painter, disc, disc.width() / 2, look::softShadow, look::raisedShadowBlur,
                    {0, look::raisedShadowOffsetY});
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() || underMouse() ? m_highlight.resolve() : m_background.resolve());
    painter.drawEllipse(disc);
    paintIcon(painter, disc, m_icon, m_iconSize, look::white);
}

GradientIcon::GradientIcon(IconGlyph icon, qreal size, QLinearGradient gradient, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_gradient(std::move(gradient)) {
    setFixedSize(sizeHint());
}

QSize GradientIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size * look::gradientIconBox));
    return {side, side};
}

void GradientIcon::paintEvent(QPaintEvent*) {
    QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        QPainter icon(&layer);
        icon.setRenderHint(QPainter::Antialiasing);
        paintIcon(icon, rect(), m_icon, m_size, look::white);
        icon.setCompositionMode(QPainter::CompositionMode_Multiply);
        QLinearGradient gradient = m_gradient;
        gradient.setCoordinateMode(QGradient::LogicalMode);
        const QRectF square(0, 0, m_size, m_size);
        gradient.setStart(square.topLeft() +
                          QPointF(m_gradient.start().x() * m_size, m_gradient.start().y() * m_size));
        gradient.setFinalStop(square.topLeft() + QPointF(m_gradient.finalStop().x() * m_size,
                                                         m_gradient.finalStop().y() * m_size));
        icon.fillRect(rect(), gradient);
        icon.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage mask(layer.size(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(devicePixelRatioF());
        mask.fill(Qt::transparent);
        QPainter shape(&mask);
        paintIcon(shape, rect(), m_icon, m_size, look::white);
        shape.end();
        icon.drawImage(0, 0, mask);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, layer);
}

ImageShadow::ImageShadow(const QString& assetPath, QSize size, int padding, qreal shadowOpacity, qreal blur,
                         QWidget* parent)
    : QWidget(parent)
    , m_picture(assetPath)
    , m_size(size)
    , m_padding(padding)
    , m_shadowOpacity(shadowOpacity)
    , m_blur(blur) {
    setFixedSize(sizeHint());
}

QSize ImageShadow::sizeHint() const {
    return m_size + QSize(2 * m_padding, 2 * m_padding + look::imageShadowDrop);
}

void ImageShadow::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(m_padding, m_padding + look::imageShadowDrop, m_size.width(), m_size.height());
    QImage silhouette = m_picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    silhouette = silhouette.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter black(&silhouette);
        black.setCompositionMode(QPainter::CompositionMode_SourceIn);
        black.fillRect(silhouette.rect(), look::black);
    }
    // A cheap blur: the silhouette drawn a few times around its place, fading out.
    const int steps = std::max(1, static_cast<int>(m_blur / 2));
    for (int i = steps; i >= 0; --i) {
        painter.setOpacity(m_shadowOpacity / (steps + 1));
        painter.drawImage(target.adjusted(-i, -i + look::imageShadowOffsetY, i, i + look::imageShadowOffsetY),
                          silhouette);
    }
    painter.setOpacity(1);
    painter.drawPixmap(target, m_picture);
}

GoldGlow::GoldGlow(QList<FitTextLabel*> texts, QWidget* parent)
    : QWidget(parent)
    , m_pulse(new QVariantAnimation(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (FitTextLabel* text : texts) {
        layout->addWidget(text);
        if (text->color() == look::black) text->setColor(look::goldText);
        auto* glow = new QGraphicsDropShadowEffect(text);
        glow->setOffset(0, 0);
        text->setGraphicsEffect(glow);
        m_glows.append(glow);
    }
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(std::max(1, Animations::duration(look::goldGlowCycleMs)));
    m_pulse->setEasingCurve(QEasingCurve::InOutCubic);
    m_pulse->setLoopCount(Animations::instant() ? 1 : -1);
    auto apply = [this](const QVariant& value) {
        const double t = value.toDouble();
        QColor color = look::goldGlow;
        color.setAlphaF(look::goldGlowAlphaFrom + look::goldGlowAlphaRise * t);
        for (auto* glow : m_glows) {
            glow->setColor(color);
            glow->setBlurRadius(look::goldGlowBlurFrom + look::goldGlowBlurRise * t);
        }
    };
    connect(m_pulse, &QVariantAnimation::valueChanged, this, apply);
    // There and back again: the direction flips at each end.
    connect(m_pulse, &QVariantAnimation::currentLoopChanged, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward
                                  ? QAbstractAnimation::Backward
                                  : QAbstractAnimation::Forward);
    });
    apply(0.0);
    m_pulse->start();
}

} // namespace velmora
