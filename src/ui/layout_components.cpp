#include "ui/layout_components.h"

#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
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
    for (QWidget* child : children) m_box->addWidget(child);
    onWindowResized(this, [this] { m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom); });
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

SettingsButton::SettingsButton(const QString& title, IconGlyph icon, QColor background, std::function<void()> action,
                               QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_background(std::move(background))
    , m_title(new FitTextLabel(title, this))
    , m_buttonAnim(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaximumWidth(440 + 26);
    setCursor(Qt::PointingHandCursor);
    const bool english = l10n::currentLocaleName() == u"en";
    m_title->setFont(uiFont(english ? 16 : 15, 600));
    m_title->setColor(Qt::white);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_buttonAnim->setStartValue(0.0);
    m_buttonAnim->setEndValue(1.0);
    m_buttonAnim->setDuration(Animations::duration(700));
    connect(m_buttonAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        replayFrom(0.5);
        if (action) action();
    });
}

void SettingsButton::replayFrom(double fraction) {
    m_buttonAnim->stop();
    m_buttonAnim->setCurrentTime(static_cast<int>(m_buttonAnim->duration() * fraction));
    m_buttonAnim->start();
}

void SettingsButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    QTimer::singleShot(0, this, [this] { replayFrom(0.2); });
}

void SettingsButton::paintEvent(QPaintEvent*) {
    // The entrance: the opacity rises over the first 45 % while the tile grows with an elastic curve.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_progress;
    painter.setOpacity(std::min(1.0, t / 0.45));
    const double scale = QEasingCurve(QEasingCurve::OutElastic).valueForProgress(t);
    const QRectF tile = QRectF(rect()).adjusted(13, 13, -13, -13);
    painter.translate(tile.center());
    painter.scale(scale, scale);
    painter.translate(-tile.center());
    paintSoftShadow(painter, tile, 10, QColor::fromRgba(0x42000000), 5, {0, 3});
    QPainterPath path;
    path.addRoundedRect(tile, 10, 10);
    painter.fillPath(path, m_background);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF iconBox(rtl ? tile.right() - 15 - 24 : tile.left() + 15, tile.top(), 24, tile.height());
    paintIcon(painter, iconBox, m_icon, 24, Qt::white);
    const QRectF chevron(rtl ? tile.left() + 10 : tile.right() - 10 - 25, tile.top(), 25, tile.height());
    painter.save();
    if (rtl) {
        painter.translate(chevron.center());
        painter.scale(-1, 1);
        painter.translate(-chevron.center());
    }
    paintIcon(painter, chevron, icons::chevronRight, 20, Qt::white);
    painter.restore();
    m_title->setGeometry(tile.adjusted(45, 0, -40, 0).toRect());
}

CircularButton::CircularButton(QColor background, QColor highlight, IconGlyph icon, qreal iconSize,
                               std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_background(std::move(background))
    , m_highlight(std::move(highlight))
    , m_icon(icon)
    , m_iconSize(iconSize) {
    setCursor(Qt::PointingHandCursor);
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
    const int pad = isLandscape(this) ? 15 : 10;
    const int side = static_cast<int>(std::ceil(m_iconSize)) + 2 * pad + 8; // 8: room for the raised shadow
    return {side, side};
}

void CircularButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(4, 2, -4, -6);
    paintSoftShadow(painter, disc, disc.width() / 2, QColor::fromRgba(0x42000000), 5, {0, 3});
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() || underMouse() ? m_highlight : m_background);
    painter.drawEllipse(disc);
    paintIcon(painter, disc, m_icon, m_iconSize, Qt::white);
}

GradientIcon::GradientIcon(IconGlyph icon, qreal size, QLinearGradient gradient, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_gradient(std::move(gradient)) {
    setFixedSize(sizeHint());
}

QSize GradientIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size * 1.2));
    return {side, side};
}

void GradientIcon::paintEvent(QPaintEvent*) {
    QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        QPainter icon(&layer);
        icon.setRenderHint(QPainter::Antialiasing);
        paintIcon(icon, rect(), m_icon, m_size, Qt::white);
        icon.setCompositionMode(QPainter::CompositionMode_Multiply);
        QLinearGradient gradient = m_gradient;
        gradient.setCoordinateMode(QGradient::LogicalMode);
        const QRectF square(0, 0, m_size, m_size);
        gradient.setStart(square.topLeft() + QPointF(m_gradient.start().x() * m_size, m_gradient.start().y() * m_size));
        gradient.setFinalStop(square.topLeft() +
                              QPointF(m_gradient.finalStop().x() * m_size, m_gradient.finalStop().y() * m_size));
        icon.fillRect(rect(), gradient);
        icon.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage mask(layer.size(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(devicePixelRatioF());
        mask.fill(Qt::transparent);
        QPainter shape(&mask);
        paintIcon(shape, rect(), m_icon, m_size, Qt::white);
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
    return m_size + QSize(2 * m_padding, 2 * m_padding + 5);
}

void ImageShadow::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(m_padding, m_padding + 5, m_size.width(), m_size.height());
    QImage silhouette = m_picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    silhouette = silhouette.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter black(&silhouette);
        black.setCompositionMode(QPainter::CompositionMode_SourceIn);
        black.fillRect(silhouette.rect(), Qt::black);
    }
    // A cheap blur: the silhouette drawn a few times around its place, fading out.
    const int steps = std::max(1, static_cast<int>(m_blur / 2));
    for (int i = steps; i >= 0; --i) {
        painter.setOpacity(m_shadowOpacity / (steps + 1));
        painter.drawImage(target.adjusted(-i, -i + 2, i, i + 2), silhouette);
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
        if (text->color() == QColor(Qt::black)) text->setColor(QColor(0xFFECA600));
        auto* glow = new QGraphicsDropShadowEffect(text);
        glow->setOffset(0, 0);
        text->setGraphicsEffect(glow);
        m_glows.append(glow);
    }
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(std::max(1, Animations::duration(2000)));
    m_pulse->setEasingCurve(QEasingCurve::InOutCubic);
    m_pulse->setLoopCount(Animations::instant() ? 1 : -1);
    auto apply = [this](const QVariant& value) {
        const double t = value.toDouble();
        QColor color(0xFFFFB900);
        color.setAlphaF(0.4 + 0.4 * t);
        for (auto* glow : m_glows) {
            glow->setColor(color);
            glow->setBlurRadius(1.5 + 4 * t);
        }
    };
    connect(m_pulse, &QVariantAnimation::valueChanged, this, apply);
    // There and back again: the direction flips at each end.
    connect(m_pulse, &QVariantAnimation::currentLoopChanged, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
    });
    apply(0.0);
    m_pulse->start();
}

} // namespace velmora
