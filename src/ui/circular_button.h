#pragma once

#include "ui/app_theme.h"
#include "ui/focus_mark.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>

#include <functional>

namespace velmora {

// A raised round icon button (the PDF viewer's zoom buttons); reached by the keyboard it wears a white
// ring inside its disc.
class CircularButton : public QAbstractButton {
    Q_OBJECT
public:
    CircularButton(ThemeColor background, ThemeColor highlight, IconGlyph icon, qreal iconSize,
                   std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    // A button whose meaning flips (a torch on or off) changes its glyph.
    void setGlyph(IconGlyph icon);
    [[nodiscard]] IconGlyph glyph() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_background;
    ThemeColor m_highlight;
    IconGlyph m_icon;
    qreal m_iconSize;
    KeyboardFocusMark m_focusMark{this};
};

} // namespace velmora
