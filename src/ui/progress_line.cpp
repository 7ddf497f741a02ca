#include "ui/progress_line.h"

#include "ui/animations.h"
#include "ui/chip_look.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {

ProgressLine::ProgressLine(QWidget* parent)
    : QWidget(parent)
    , m_track(look::progressLineTrack)
    , m_sweep(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(look::progressLineHeight);
    repaintOnPaletteChange(this);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toDouble();
        update();
    });
}

void ProgressLine::setValue(double share) {
    m_value = std::clamp(share, 0.0, 1.0);
    m_busy = false;
    m_sweep->stop();
    update();
}

void ProgressLine::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    if (busy)
        sweep();
    else
        m_sweep->stop();
    update();
}

void ProgressLine::setColours(ThemeColor fill, ThemeColor track) {
    m_fill = std::move(fill);
    m_track = std::move(track);
    update();
}

void ProgressLine::setRadius(int radius) {
    m_radius = radius;
    update();
}

QSize ProgressLine::sizeHint() const {
    return {look::progressLineHeight * 20, look::progressLineHeight};
}

void ProgressLine::sweep() {
    if (!m_busy || !isVisible() || Animations::instant()) return;
    m_sweep->setDuration(std::max(1, Animations::duration(look::progressLineSweepMs)));
    if (m_sweep->state() != QAbstractAnimation::Running) m_sweep->start();
}

void ProgressLine::showEvent(QShowEvent*) {
    sweep();
}

void ProgressLine::hideEvent(QHideEvent*) {
    m_sweep->stop();
}

void ProgressLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF whole(rect());
    painter.setBrush(m_track.resolve());
    painter.drawRoundedRect(whole, m_radius, m_radius);
    QRectF part = whole;
    if (m_busy) {
        // The bar enters at the start edge and leaves at the end one.
        const double share = look::progressLineBusyShare;
        const double from = (m_phase * (1 + share) - share) * whole.width();
        part = QRectF(from, 0, share * whole.width(), whole.height()).intersected(whole);
    } else {
        part.setWidth(m_value * whole.width());
    }
    if (part.isEmpty()) return;
    if (layoutDirection() == Qt::RightToLeft) part.moveRight(whole.right() - (part.left() - whole.left()));
    painter.setBrush(m_fill.resolve());
    painter.drawRoundedRect(part, m_radius, m_radius);
}

} // namespace velmora

#include "moc_progress_line.cpp"
