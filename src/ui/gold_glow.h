#pragma once

#include <QList>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace velmora {

class FitTextLabel;

// Texts inside that set no colour of their own turn gold with a glow that breathes every 2 s.
class GoldGlow : public QWidget {
    Q_OBJECT
public:
    explicit GoldGlow(QList<FitTextLabel*> texts, QWidget* parent = nullptr);

private:
    QList<QGraphicsDropShadowEffect*> m_glows;
    QVariantAnimation* m_pulse;
};

} // namespace velmora
