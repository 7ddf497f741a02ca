#include "ui/button_look.h"

#include "ui/icon_font.h"
#include "ui/look.h"

#include <QIcon>
#include <QPushButton>

#include <algorithm>

namespace velmora {

ButtonLook filledButtonLook(const QColor& fill) {
    return {.fill = fill, .text = look::white};
}

ButtonLook flatButtonLook(const QColor& text) {
    return {.text = text};
}

ButtonLook outlinedButtonLook(const QColor& text, const QColor& border) {
    return {.fill = look::white, .text = text, .border = border};
}

QString buttonSheet(const ButtonLook& l) {
    const auto outline = [](qreal width, const QColor& colour) {
        return QStringLiteral("border: %1px solid %2;").arg(width).arg(look::css(colour));
    };
    QString base =
        QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: %4px %5px;")
            .arg(look::css(l.text), l.fill.isValid() ? look::css(l.fill) : QStringLiteral("transparent"))
            .arg(l.radius)
            .arg(l.paddingY)
            .arg(l.paddingX);
    base += l.border.isValid() ? outline(l.borderWidth, l.border) : QStringLiteral("border: none;");
    if (l.minHeight > 0) base += QStringLiteral("min-height: %1px;").arg(l.minHeight);
    QString sheet = QStringLiteral("QPushButton { %1 }").arg(base);
    if (l.hoverFill.isValid())
        sheet += QStringLiteral(" QPushButton:hover { background: %1; }").arg(look::css(l.hoverFill));
    if (l.pressedFill.isValid())
        sheet += QStringLiteral(" QPushButton:pressed { background: %1; }").arg(look::css(l.pressedFill));
    QString focus;
    if (l.focusBorder.isValid()) {
        // The padding gives up the outline's room beyond the usual border, so the label stays in place.
        const int shift = int(l.focusBorderWidth - (l.border.isValid() ? l.borderWidth : 0));
        focus += outline(l.focusBorderWidth, l.focusBorder) + QStringLiteral("padding: %1px %2px;")
                                                                  .arg(std::max(0, l.paddingY - shift))
                                                                  .arg(std::max(0, l.paddingX - shift));
        if (l.focusRadius >= 0) focus += QStringLiteral("border-radius: %1px;").arg(l.focusRadius);
    }
    if (l.focusFill.isValid()) focus += QStringLiteral("background: %1;").arg(look::css(l.focusFill));
    if (l.focusUnderline) focus += QStringLiteral("text-decoration: underline;");
    if (!focus.isEmpty()) sheet += QStringLiteral(" QPushButton:focus { %1 }").arg(focus);
    QString disabled;
    if (l.disabledFill.isValid())
        disabled += QStringLiteral("background: %1;").arg(look::css(l.disabledFill));
    if (l.disabledText.isValid()) disabled += QStringLiteral("color: %1;").arg(look::css(l.disabledText));
    if (!disabled.isEmpty()) sheet += QStringLiteral(" QPushButton:disabled { %1 }").arg(disabled);
    return sheet;
}

void applyButtonLook(QPushButton* button, const ButtonLook& l) {
    button->setStyleSheet(buttonSheet(l));
    if (l.font) button->setFont(*l.font);
    const QColor iconColour = l.iconColor.isValid() ? l.iconColor : l.text;
    button->setIcon(l.icon ? QIcon(iconPixmap(*l.icon, l.iconSize, iconColour)) : QIcon());
    button->setAutoDefault(l.enterPresses);
}

QPushButton* lookButton(const QString& text, const ButtonLook& l, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, l);
    return button;
}

} // namespace velmora
