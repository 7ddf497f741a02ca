#pragma once

// The colour chooser: a round swatch that opens a colour dialog (a hue ring around a saturation and
// value square, an opacity slider, the values as RGB, HSV and HSL, and a hexadecimal field).

#include "ui/look.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QSlider;

namespace velmora {

class AlertDialog;
class FitTextLabel;

// The colour panel's width in the context's window: the window's width less 50, at most 300.
[[nodiscard]] int fittedColorPickerWidth(const QWidget* context);
[[nodiscard]] int fittedColorPickerWidth(int windowWidth);

// The hue ring around the saturation and value square. Hue 0 is at the right, rising counter-clockwise.
class ColorWheel : public QWidget {
    Q_OBJECT
public:
    explicit ColorWheel(QWidget* parent = nullptr);
    // Hue in degrees [0, 360); saturation, value in [0, 1].
    void setHsv(double hue, double saturation, double value);
    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double saturation() const { return m_saturation; }
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] QRectF square() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { none, ring, square };
    void dragTo(QPointF at);
    [[nodiscard]] qreal outerRadius() const;
    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 0;
    Drag m_drag = Drag::none;
};

// The dialog's body: edits a working colour that starts as the given one.
class ColorPanel : public QWidget {
    Q_OBJECT
public:
    ColorPanel(const QColor& start, int width, QWidget* parent = nullptr);
    [[nodiscard]] QColor color() const;
    void setColor(const QColor& color);
    [[nodiscard]] ColorWheel* wheel() const { return m_wheel; }
    [[nodiscard]] QLineEdit* hexField() const { return m_hex; }

signals:
    void colorChanged(const QColor& color);

private:
    void showValues(bool fromHexField = false);
    ColorWheel* m_wheel;
    QWidget* m_thumb;
    QSlider* m_opacity;
    QLabel* m_values;
    QLineEdit* m_hex;
    double m_alpha = 1;
};

struct ColorPickerOptions {
    qreal size = look::colorSwatchSize;
    qreal padding = look::colorSwatchPadding;
    std::optional<QColor> circleEdgeBorderColor;
    // Called once with the colour after the swatch's first frame.
    std::function<void(const QColor&)> onInitialize;
};

class CustomColorPicker : public QAbstractButton {
    Q_OBJECT
public:
    // `hexText` (red, green, blue, optional alpha last) is what the swatch shows when it reads as a colour;
    // `color` is the dialog's starting point. A confirmed choice becomes both: the swatch shows it at once
    // and the next dialog starts from it, before the change callback runs (which may rebuild the swatch).
    CustomColorPicker(std::optional<QString> hexText, QColor color,
                      std::function<void(const QColor&)> onChanged, QString label,
                      ColorPickerOptions options = {}, QWidget* parent = nullptr);
    [[nodiscard]] QColor shownColor() const { return m_shown; }
    [[nodiscard]] QString dialogTitle() const;
    // The tap: the colour dialog over the window; nullptr when there is no window.
    AlertDialog* openDialog();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    [[nodiscard]] QRectF swatchRect() const;
    QColor m_color;
    QColor m_shown;
    std::function<void(const QColor&)> m_onChanged;
    QString m_label;
    ColorPickerOptions m_options;
    FitTextLabel* m_text;
    bool m_initialized = false;
};

// A checkerboard under a transparent colour.
void paintChecker(QPainter& painter, const QRectF& area);

} // namespace velmora
