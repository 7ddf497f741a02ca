#include "ui/custom_loading.h"

#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/look.h"

#include <QEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace velmora {
namespace loading_parts {

// An arc of the circle in `box`, both angles in degrees (0 at three o'clock, counter-clockwise).
void paintArc(QPainter& painter, const QRectF& box, qreal startDegrees, qreal spanDegrees) {
    constexpr int sixteenths = 16; // arcs are given in sixteenths of a degree
    painter.drawArc(box, qRound(startDegrees * sixteenths), qRound(spanDegrees * sixteenths));
}

} // namespace loading_parts

QSize SpinningLines::sizeHint() const {
    return {look::spinnerSide, look::spinnerSide};
}

SpinningLines::SpinningLines(QWidget* parent)
    : QWidget(parent)
    , m_turn(new QVariantAnimation(this)) {
    setFixedSize(look::spinnerSide, look::spinnerSide);
    repaintOnPaletteChange(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(std::max(1, Animations::duration(look::spinnerTurnMs)));
    m_turn->setLoopCount(Animations::instant() ? 1 : -1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
}

bool SpinningLines::turning() const {
    return m_turn->state() == QAbstractAnimation::Running;
}

void SpinningLines::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_turn->start();
}

void SpinningLines::hideEvent(QHideEvent* event) {
    m_turn->stop();
    QWidget::hideEvent(event);
}

void SpinningLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    QPen pen(AppTheme::palette().color1, look::spinnerLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Arcs spaced evenly round the ring, each a little shorter than the gap after it.
    const qreal radius = (look::spinnerSide - look::spinnerLineWidth) / 2;
    const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
    const int spacing = 360 / look::spinnerLines;
    for (int i = 0; i < look::spinnerLines; ++i)
        loading_parts::paintArc(painter, ring, i * spacing, look::spinnerArcDegrees);
}

ProgressRing::ProgressRing(ThemeColor color, qreal stroke, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_stroke(stroke)
    , m_turn(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_color.followsPalette()) repaintOnPaletteChange(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
}

void ProgressRing::centreInParent() {
    if (!parentWidget()) return;
    parentWidget()->installEventFilter(this);
    followParent();
}

void ProgressRing::followParent() {
    const QWidget* parent = parentWidget();
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

bool ProgressRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) followParent();
    return false;
}

QSize ProgressRing::sizeHint() const {
    return {look::progressRingSide, look::progressRingSide};
}

void ProgressRing::showEvent(QShowEvent*) {
    if (Animations::instant()) return;
    m_turn->setDuration(std::max(1, Animations::duration(look::progressRingTurnMs)));
    m_turn->start();
}

void ProgressRing::hideEvent(QHideEvent*) {
    m_turn->stop();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color.resolve(), m_stroke, Qt::SolidLine, Qt::RoundCap));
    const qreal side = std::min(width(), height()) - m_stroke;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    // Clockwise: the start moves against Qt's counter-clockwise angles.
    loading_parts::paintArc(painter, box, -m_angle, look::progressRingArcDegrees);
}

MiniCustomLoading::MiniCustomLoading(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* text = new FitTextLabel(S::current().loading(), this);
    text->setFont(look::loadingTextFont());
    text->setAlignment(Qt::AlignCenter);
    text->setTextShadow(look::loadingTextGlow, {0, 0}, look::loadingTextGlowBlur);
    layout->addWidget(text);
    layout->addSpacing(look::loadingTextGap);
    layout->addWidget(new SpinningLines(this), 0, Qt::AlignHCenter);
    layout->addSpacing(look::loadingBottomRoom);
    layout->addStretch();
}

CustomLoading::CustomLoading(bool loading, int verticalSpace, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_loading(loading)
    , m_stack(new QStackedLayout(this))
    , m_spinner(new QWidget(this))
    , m_content(content) {
    auto* spinnerLayout = new QVBoxLayout(m_spinner);
    spinnerLayout->setContentsMargins(0, verticalSpace, 0, verticalSpace);
    spinnerLayout->addWidget(new SpinningLines(m_spinner), 0, Qt::AlignCenter);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(content);
    setLoading(loading);
}

void CustomLoading::setLoading(bool loading) {
    m_loading = loading;
    m_stack->setCurrentWidget(loading ? m_spinner : m_content);
}

} // namespace velmora

#include "moc_custom_loading.cpp"
