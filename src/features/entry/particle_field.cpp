#include "features/entry/particle_field.h"

#include "core/clock.h"
#include "features/entry/login_checks.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/look.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velmora::entry {

namespace {

qreal randomUnit() {
    return QRandomGenerator::global()->generateDouble();
}

qreal wrap(qreal value, qreal start, qreal length) {
    if (length <= 0) return start;
    qreal offset = std::fmod(value - start, length);
    if (offset < 0) offset += length;
    return start + offset;
}

// A disc seen through a Gaussian blur is a soft blob: its centre keeps 1 - e^(-r²/2σ²) of the colour
// and it fades out over about three standard deviations of the combined spread.
void paintBlurredDisc(QPainter& painter, const QPointF& centre, qreal radius, QColor colour) {
    const qreal spread = std::sqrt(look::particleBlurSigma * look::particleBlurSigma + radius * radius / 2);
    const qreal reach = 3 * spread;
    const qreal peak =
        1 - std::exp(-radius * radius / (2 * look::particleBlurSigma * look::particleBlurSigma));
    QRadialGradient gradient(centre, reach);
    const qreal baseAlpha = colour.alphaF();
    for (int i = 0; i <= 6; ++i) {
        const qreal t = i / 6.0;
        const qreal d = t * reach / spread;
        colour.setAlphaF(baseAlpha * peak * std::exp(-d * d / 2));
        gradient.setColorAt(t, colour);
    }
    painter.setBrush(gradient);
    painter.drawEllipse(centre, reach, reach);
}

} // namespace

QList<Particle> createParticles(int windowWidth, const std::function<qreal()>& uniform) {
    const ParticleRanges ranges = particleRangesFor(windowWidth);
    const auto sign = [&] { return uniform() < 0.5 ? -1.0 : 1.0; };
    QList<Particle> particles;
    particles.reserve(ranges.count);
    for (int i = 0; i < ranges.count; ++i) {
        Particle particle;
        particle.radius = uniform() * ranges.maxRadius;
        // Drawn in a fixed order: speed, then sign, per axis.
        const qreal ux = uniform() * ranges.maxSpeed;
        const qreal vx = sign() * ux;
        const qreal uy = uniform() * ranges.maxSpeed;
        const qreal vy = sign() * uy;
        particle.velocity = {vx, vy};
        particles.append(particle);
    }
    return particles;
}

void advanceParticles(QList<Particle>& particles, qreal seconds, const QRectF& area) {
    for (Particle& particle : particles) {
        particle.position += particle.velocity * seconds;
        particle.position.setX(wrap(particle.position.x(), area.left(), area.width()));
        particle.position.setY(wrap(particle.position.y(), area.top(), area.height()));
    }
}

ParticleField::ParticleField(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ParticleField::tick);
}

bool ParticleField::running() const {
    return m_timer->isActive();
}

QRectF ParticleField::area() const {
    const QRectF window = rect();
    return QRectF(window.center().x() - (window.width() + look::particleExtraWidth) / 2,
                  window.center().y() - (window.height() + look::particleExtraHeight) / 2,
                  window.width() + look::particleExtraWidth, window.height() + look::particleExtraHeight);
}

void ParticleField::fadeIn() {
    if (m_fade) return;
    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(Animations::duration(look::particleFadeMs));
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toReal();
        update();
    });
    m_fade->start();
}

void ParticleField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The particles are taken once, for the width the window had when the field first showed.
    if (m_particles.isEmpty()) m_particles = createParticles(window()->width(), randomUnit);
    startOrStop();
}

void ParticleField::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    startOrStop();
}

void ParticleField::startOrStop() {
    const bool wanted = isVisible() && !Animations::instant();
    if (wanted && !m_timer->isActive()) {
        m_lastTickMs = Clock::nowMs();
        Clock::start(*m_timer, look::particleFrameMs);
    } else if (!wanted) {
        m_timer->stop();
    }
}

void ParticleField::tick() {
    const qint64 now = Clock::nowMs();
    const QRectF field = area();
    if (!m_placed) {
        // After the first frame every particle starts at a random point of the field.
        for (Particle& particle : m_particles)
            particle.position = {field.left() + randomUnit() * field.width(),
                                 field.top() + randomUnit() * field.height()};
        m_placed = true;
    } else {
        advanceParticles(m_particles, qreal(now - m_lastTickMs) / 1000.0, field);
    }
    m_lastTickMs = now;
    update();
}

void ParticleField::paintEvent(QPaintEvent*) {
    if (!m_placed || m_opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(m_opacity);
    const QColor colour = AppTheme::palette().loginScreenMetaBallsColor;
    for (const Particle& particle : m_particles)
        paintBlurredDisc(painter, particle.position, particle.radius, colour);
}

} // namespace velmora::entry

#include "moc_particle_field.cpp"
