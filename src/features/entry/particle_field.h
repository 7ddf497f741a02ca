#pragma once

// The sign-in screen's background: soft circles drifting at constant speeds and wrapping around a
// rectangle a little larger than the window, seen through a blur. It takes its particles once, moves
// them by program time (the clock seam), and stands still while it is not on the screen (hidden,
// covered by another page, its window minimised or in the tray) or while animations are instant
// (tests). Each particle is drawn from a picture of its blurred disc made once, and a frame repaints
// only the places the particles left and entered, so the still layers around them stay as drawn.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>

class QTimer;
class QVariantAnimation;

namespace velmora::entry {

struct Particle {
    QPointF position;
    QPointF velocity; // logical pixels per second
    qreal radius = 0;
};

// New particles for a window of this width: radius u·R, speeds ±u·V per axis, all at the origin.
// `uniform` gives numbers in [0, 1).
[[nodiscard]] QList<Particle> createParticles(int windowWidth, const std::function<qreal()>& uniform);

// Moves every particle by its velocity over `seconds` and wraps it into `area`.
void advanceParticles(QList<Particle>& particles, qreal seconds, const QRectF& area);

class ParticleField : public QWidget {
    Q_OBJECT
public:
    explicit ParticleField(QWidget* parent = nullptr);

    [[nodiscard]] const QList<Particle>& particles() const { return m_particles; }
    [[nodiscard]] bool running() const;
    [[nodiscard]] qreal opacity() const { return m_opacity; }
    // Fades the field in to full opacity over 3 s.
    void fadeIn();
    // The rectangle the particles wrap around, centred on the window.
    [[nodiscard]] QRectF area() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    void startOrStop();
    // Repaints the particles that reached another pixel since they were last drawn, or all of them.
    void repaintParticles(bool all);
    // Where a particle's blob is drawn.
    [[nodiscard]] static QRect footprint(const Particle& particle);

    QList<Particle> m_particles;
    QList<QImage> m_sprites; // one blurred disc per particle, at full opacity
    QList<QRect> m_drawn;    // where each particle was last drawn
    bool m_placed = false;
    bool m_onScreen = false;
    qint64 m_lastTickMs = 0;
    qreal m_opacity = 0;
    QTimer* m_timer;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace velmora::entry
