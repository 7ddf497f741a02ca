#pragma once

#include "ui/icon_glyph.h"

#include <QGradient>
#include <QWidget>

namespace velmora {

// The icon in white, tinted by a gradient laid over a square of its size, in a box 1.2 times as large.
class GradientIcon : public QWidget {
    Q_OBJECT
public:
    GradientIcon(IconGlyph icon, qreal size, QLinearGradient gradient, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconGlyph m_icon;
    qreal m_size;
    QLinearGradient m_gradient;
};

} // namespace velmora
