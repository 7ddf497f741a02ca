#include "ui/gold_glow.h"

#include "ui/animations.h"
#include "ui/fit_text_label.h"
#include "ui/look.h"

#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {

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

#include "moc_gold_glow.cpp"
