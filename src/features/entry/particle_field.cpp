#include "features/entry/particle_field.h"

#include "core/clock.h"
#include "features/entry/login_checks.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/look.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velmora::entry {

namespace particle_field {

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
qreal blurredReach(qreal radius) {
    return 3 * std::sqrt(look::particleBlurSigma * look::particleBlurSigma + radius * radius / 2);
}

void paintBlurredDisc(QPainter& painter, const QPointF& centre, qreal radius, QColor colour) {
    const qreal reach = blurredReach(radius);
    const qreal spread = reach / 3;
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

// The side of the square picture of one blob: its reach on both sides of the centre pixel, and a pixel
// to spare on each side.
int blobSide(qreal radius) {
    return 2 * int(std::ceil(blurredReach(radius))) + 2;
}

QImage blurredDiscPicture(qreal radius, const QColor& colour, qreal pixelRatio) {
    const int side = blobSide(radius);
    QImage picture(QSize(side, side) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintBlurredDisc(painter, QPointF(side / 2.0, side / 2.0), radius, colour);
    return picture;
}

} // namespace particle_field

using namespace particle_field;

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
        // While the field moves, its next frame draws the new opacity.
        if (!running()) repaintParticles(true);
    });
    connect(m_fade, &QAbstractAnimation::finished, this, [this] { repaintParticles(true); });
    m_fade->start();
}

void ParticleField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The particles are taken once, for the width the window had when the field first showed.
    if (m_particles.isEmpty()) m_particles = createParticles(window()->width(), randomUnit);
    m_onScreen = true;
    startOrStop();
}

void ParticleField::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window sends its widgets a hide event of the window system's but keeps them visible.
    m_onScreen = false;
    startOrStop();
}

void ParticleField::startOrStop() {
    const bool wanted = m_onScreen && isVisible() && !window()->isMinimized() && !Animations::instant();
    if (wanted && !m_timer->isActive()) {
        m_lastTickMs = Clock::nowMs();
        Clock::start(*m_timer, look::particleFrameMs);
    } else if (!wanted) {
        m_timer->stop();
    }
}

QRect ParticleField::footprint(const Particle& particle) {
    // Drawn on whole pixels: a particle that has not reached its next pixel needs no repaint.
    const int side = blobSide(particle.radius);
    return {particle.position.toPoint() - QPoint(side / 2, side / 2), QSize(side, side)};
}

void ParticleField::repaintParticles(bool all) {
    if (!m_placed) return;
    m_drawn.resize(m_particles.size());
    for (qsizetype i = 0; i < m_particles.size(); ++i) {
        const QRect now = footprint(m_particles[i]);
        QRect& before = m_drawn[i];
        if (now == before && !all) continue;
        // About a pixel a frame: the old and the new place make one rectangle, unless the particle has
        // just wrapped to the other side.
        if (before.intersects(now)) {
            update(before | now);
        } else {
            if (!before.isNull()) update(before);
            update(now);
        }
        before = now;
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
    // While the field fades in, every blob changes.
    repaintParticles(m_fade && m_fade->state() == QAbstractAnimation::Running);
}

void ParticleField::paintEvent(QPaintEvent* event) {
    if (!m_placed || m_opacity <= 0) return;
    const qreal pixelRatio = devicePixelRatioF();
    if (m_sprites.size() != m_particles.size() ||
        (!m_sprites.isEmpty() && m_sprites.first().devicePixelRatio() != pixelRatio)) {
        const QColor colour = AppTheme::palette().loginScreenMetaBallsColor;
        m_sprites.clear();
        for (const Particle& particle : m_particles)
            m_sprites.append(blurredDiscPicture(particle.radius, colour, pixelRatio));
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    const QRegion& dirty = event->region();
    for (qsizetype i = 0; i < m_particles.size(); ++i) {
        const QRect place = footprint(m_particles[i]);
        if (dirty.intersects(place)) painter.drawImage(place.topLeft(), m_sprites[i]);
    }
}

} // namespace velmora::entry

#include "moc_particle_field.cpp"
