#include "ui/custom_loading.h"

#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace velmora {

SpinningLines::SpinningLines(QWidget* parent)
    : QWidget(parent)
    , m_turn(new QVariantAnimation(this)) {
    setFixedSize(90, 90);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(std::max(1, Animations::duration(1500)));
    m_turn->setLoopCount(Animations::instant() ? 1 : -1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    m_turn->start();
}

void SpinningLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    QPen pen(AppTheme::palette().color1, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Five arcs spaced round the ring, each a little shorter than the gap after it.
    const QRectF ring(-44, -44, 88, 88);
    for (int i = 0; i < 5; ++i) painter.drawArc(ring, (i * 72) * 16, 40 * 16);
}

MiniCustomLoading::MiniCustomLoading(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* text = new FitTextLabel(S::current().loading(), this);
    text->setFont(uiFont(30));
    text->setAlignment(Qt::AlignCenter);
    text->setTextShadow(QColor::fromRgba(0x61000000), {0, 0}, 10);
    layout->addWidget(text);
    layout->addSpacing(20);
    layout->addWidget(new SpinningLines(this), 0, Qt::AlignHCenter);
    layout->addSpacing(100);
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
