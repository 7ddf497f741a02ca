#include "ui/segmented_progress_bar.h"

#include "ui/app_theme.h"
#include "ui/look.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}
} // namespace

int segmentCountForWidth(int windowWidth) {
    return differentScreenBreakpoints<int>(windowWidth, 8, 12, 16, std::nullopt, 20);
}

int filledSegments(double progress, int segments) {
    return std::clamp(int(std::floor(progress * segments)), 0, segments);
}

SegmentedProgressBar::SegmentedProgressBar(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(look::segmentBarHeight);
}

void SegmentedProgressBar::setProgress(double progress) {
    if (progress == m_progress) return;
    m_progress = progress;
    update();
}

QSize SegmentedProgressBar::sizeHint() const {
    return {look::segmentBarWidth, look::segmentBarHeight};
}

int SegmentedProgressBar::segmentCount() const {
    return segmentCountForWidth(windowWidth(this));
}

void SegmentedProgressBar::paintEvent(QPaintEvent*) {
    const int segments = segmentCount();
    const int filled = filledSegments(m_progress, segments);
    const double width = (double(this->width()) - look::segmentGap * (segments - 1)) / segments;
    if (width <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < segments; ++i) {
        const int slot = rightToLeft ? segments - 1 - i : i;
        const QRectF rect(slot * (width + look::segmentGap), 0, width, height());
        const double t = segments > 1 ? double(i) / (segments - 1) : 0;
        painter.setBrush(i < filled ? mix(look::segmentFilledStart, look::segmentFilledEnd, t)
                                    : look::segmentEmpty);
        painter.drawRoundedRect(rect, look::segmentRadius, look::segmentRadius);
    }
}

} // namespace velmora

#include "moc_segmented_progress_bar.cpp"
