#include "features/welcome/glow_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::welcome {

namespace glow_text {

// Three box passes in each direction come close to a gaussian of this standard deviation: a box of
// radius r adds r(r + 1) / 3 to the variance.
void blurAlpha(QImage& image, qreal sigma) {
    if (sigma <= 0) return;
    const int radius = std::max(1, static_cast<int>(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
    const int width = image.width();
    const int height = image.height();
    std::vector<int> alpha(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y) * width + x] = qAlpha(line[x]);
    }
    std::vector<int> scratch(alpha.size());
    const auto pass = [&](bool horizontal) {
        const int length = horizontal ? width : height;
        const int lines = horizontal ? height : width;
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) -> int& {
                return horizontal ? alpha[static_cast<size_t>(l) * width + i]
                                  : alpha[static_cast<size_t>(i) * width + l];
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < length) ? at(i) : 0;
            for (int i = 0; i < length; ++i) {
                const size_t out =
                    horizontal ? static_cast<size_t>(l) * width + i : static_cast<size_t>(i) * width + l;
                scratch[out] = sum / (2 * radius + 1);
                const int leaving = i - radius;
                const int entering = i + radius + 1;
                if (leaving >= 0) sum -= at(leaving);
                if (entering < length) sum += at(entering);
            }
        }
        alpha.swap(scratch);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y) * width + x]);
    }
}

} // namespace glow_text

using namespace glow_text;

GlowText::GlowText(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GlowText::setText(const QString& text) {
    m_text = text;
    changed();
}

void GlowText::setFont(const QFont& font) {
    m_font = font;
    changed();
}

void GlowText::setColor(const QColor& color) {
    m_color = color;
    changed();
}

void GlowText::setShadows(QList<TextShadow> shadows) {
    m_shadows = std::move(shadows);
    changed();
}

int GlowText::room() const {
    qreal widest = 0;
    for (const TextShadow& shadow : m_shadows)
        widest = std::max(widest, shadow.blur);
    return static_cast<int>(std::ceil(widest));
}

QSize GlowText::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
                 static_cast<int>(std::ceil(metrics.height()))) +
           QSize(2 * room(), 2 * room());
}

void GlowText::changed() {
    m_cache = QImage();
    updateGeometry();
    update();
}

void GlowText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) changed();
    QWidget::changeEvent(event);
}

void GlowText::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.size() != size() * ratio) {
        m_cache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        const QRectF area(rect());
        const auto drawText = [&](QPainter& painter, const QColor& color) {
            painter.setFont(m_font);
            painter.setPen(color);
            painter.setLayoutDirection(layoutDirection());
            painter.drawText(area, Qt::AlignCenter, m_text);
        };
        QPainter out(&m_cache);
        for (const TextShadow& shadow : m_shadows) {
            QImage mask(m_cache.size(), QImage::Format_ARGB32);
            mask.setDevicePixelRatio(ratio);
            mask.fill(Qt::transparent);
            {
                QPainter painter(&mask);
                drawText(painter, Qt::black);
            }
            // A blur radius stands for a standard deviation of about 0.58 of it, plus half a pixel.
            blurAlpha(mask, (shadow.blur * 0.57735 + 0.5) * ratio);
            QPainter tint(&mask);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(mask.rect(), shadow.color);
            tint.end();
            out.drawImage(QPointF(0, 0), mask);
        }
        drawText(out, m_color);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_cache);
}

} // namespace velmora::welcome

#include "moc_glow_text.cpp"
