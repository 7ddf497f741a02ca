#pragma once

// The labelled on/off tile of yes/no settings. A tap anywhere on the tile flips the value the tile
// holds and reports the new one; a second tap before the page redraws reports the opposite again.

#include "ui/app_theme.h"
#include "ui/look.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace velmora {

class FitTextLabel;
class WidgetTooltip;

class CustomSwitch : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        std::optional<qreal> titleSize;
        bool enable = true;
        bool isFlexible = false;
        ThemeColor background = look::white;
        bool shadowEnabled = true;
        QWidget* customWidget = nullptr;
        QString tooltipTitle;
        QWidget* tooltipDescription = nullptr;
        bool tooltipTapToDismiss = true;
        int tooltipWidth = look::tooltipWidth;
    };
    CustomSwitch(std::function<void(bool)> onChanged, bool value, Options options, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool value);
    [[nodiscard]] WidgetTooltip* tooltip() const { return m_tooltip; }
    [[nodiscard]] FitTextLabel* title() const { return m_title; }
    [[nodiscard]] qreal tileOpacity() const { return m_options.enable ? 1.0 : look::switchDisabledOpacity; }
    [[nodiscard]] int startSpace() const;
    [[nodiscard]] QColor shadowColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Space or Enter flips it as a tap does; a switch with the focus is drawn as a hovered one, its track
    // ringed as the bare switch's.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyLayout();

    std::function<void(bool)> m_onChanged;
    bool m_value;
    Options m_options;
    QHBoxLayout* m_row;
    FitTextLabel* m_title = nullptr;
    QWidget* m_knob;
    WidgetTooltip* m_tooltip = nullptr;
    bool m_hovered = false;
};

} // namespace velmora
