#pragma once

// Layout helpers and decorative pieces: a row that becomes a column in narrow windows, a size
// reporter, the settings tile, the raised round button, a gradient-tinted icon, an image with a soft
// shadow and a glowing gold text.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QColor>
#include <QGradient>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace velmora {

class FitTextLabel;

class OrientRowColumn : public QWidget {
    Q_OBJECT
public:
    // `wideSwitch`: the row needs a window at least 992 wide instead of 700.
    OrientRowColumn(QList<QWidget*> children, bool wideSwitch = false, QWidget* parent = nullptr);
    [[nodiscard]] bool isRow() const;
    [[nodiscard]] QBoxLayout* box() const { return m_box; }

private:
    QBoxLayout* m_box;
    bool m_wideSwitch;
};

// Shows its content unchanged and reports the content's size after each layout that changed it, once
// the frame has been drawn.
class MeasureSize : public QWidget {
    Q_OBJECT
public:
    MeasureSize(QWidget* content, std::function<void(QSize)> onChange, QWidget* parent = nullptr);
    void setOnChange(std::function<void(QSize)> onChange) { m_onChange = std::move(onChange); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    std::function<void(QSize)> m_onChange;
    std::optional<QSize> m_reported;
    bool m_pending = false;
};

// The coloured tile of the app settings page.
class SettingsButton : public QAbstractButton {
    Q_OBJECT
public:
    SettingsButton(const QString& title, IconGlyph icon, ThemeColor background, std::function<void()> action,
                   QWidget* parent = nullptr);
    [[nodiscard]] FitTextLabel* title() const { return m_title; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void replayFrom(double fraction);
    IconGlyph m_icon;
    ThemeColor m_background;
    FitTextLabel* m_title;
    QVariantAnimation* m_buttonAnim;
    double m_progress = 1.0;
};

// A raised round icon button (the PDF viewer's zoom buttons).
class CircularButton : public QAbstractButton {
    Q_OBJECT
public:
    CircularButton(ThemeColor background, ThemeColor highlight, IconGlyph icon, qreal iconSize,
                   std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_background;
    ThemeColor m_highlight;
    IconGlyph m_icon;
    qreal m_iconSize;
};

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

// A picture with a soft shadow: its black silhouette below, the picture above, from 5 below the top.
class ImageShadow : public QWidget {
    Q_OBJECT
public:
    ImageShadow(const QString& assetPath, QSize size, int padding, qreal shadowOpacity, qreal blur,
                QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QSize m_size;
    int m_padding;
    qreal m_shadowOpacity;
    qreal m_blur;
};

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
