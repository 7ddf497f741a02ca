#pragma once

// Paints its child in a layer of its own and lays that layer onto what lies beneath with the luminosity
// blend: the backdrop keeps its hue and saturation and takes the child's lightness, at full opacity.

#include <QImage>
#include <QWidget>

namespace velmora {

// The luminosity blend of `layer` over `backdrop` (both of one size; premultiplied or not), composited
// source-over: where the layer is transparent the backdrop stays as it is.
[[nodiscard]] QImage blendLuminosity(const QImage& backdrop, const QImage& layer);

class BlendMask : public QWidget {
    Q_OBJECT
public:
    // Takes the child; it is drawn only through the blend, never on its own.
    explicit BlendMask(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child;
};

} // namespace velmora
