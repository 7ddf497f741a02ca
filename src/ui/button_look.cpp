#include "ui/button_look.h"

#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QIcon>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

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

ButtonLook dialogTextButtonLook(const QColor& text, bool shadeOnHover) {
    ButtonLook button = flatButtonLook(text);
    button.radius = look::dialogTextButtonRadius;
    button.paddingX = look::dialogTextButtonPaddingX;
    button.paddingY = look::dialogTextButtonPaddingY;
    if (shadeOnHover) button.hoverFill = look::dialogTextButtonHover;
    button.focusBorder = look::dialogTextButtonFocusRing;
    button.focusBorderWidth = look::dialogTextButtonFocusWidth;
    button.disabledText = look::dialogTextButtonDisabledText;
    return button;
}

QString buttonSheet(const ButtonLook& l, const QString& buttonClass) {
    const QString lineStyle = l.dashedBorder ? QStringLiteral("dashed") : QStringLiteral("solid");
    const auto outline = [&lineStyle](qreal width, const QColor& colour) {
        return QStringLiteral("border: %1px %2 %3;").arg(width).arg(lineStyle, look::css(colour));
    };
    const auto state = [&buttonClass](const QString& name, const QString& body) {
        return QStringLiteral(" %1:%2 { %3 }").arg(buttonClass, name, body);
    };
    QString base = l.text.isValid() ? QStringLiteral("color: %1;").arg(look::css(l.text)) : QString();
    base += QStringLiteral("background: %1; border-radius: %2px; padding: %3px %4px;")
                .arg(l.fill.isValid() ? look::css(l.fill) : QStringLiteral("transparent"))
                .arg(l.radius)
                .arg(l.paddingY)
                .arg(l.paddingX);
    if (!l.border.isValid())
        base += QStringLiteral("border: none;");
    else if (l.borderBelowOnly)
        base += QStringLiteral("border: none; border-bottom: %1px %2 %3;")
                    .arg(l.borderWidth)
                    .arg(lineStyle, look::css(l.border));
    else
        base += outline(l.borderWidth, l.border);
    if (l.leftRadius >= 0 || l.rightRadius >= 0) {
        const int left = l.leftRadius >= 0 ? l.leftRadius : l.radius;
        const int right = l.rightRadius >= 0 ? l.rightRadius : l.radius;
        base += QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px; "
                               "border-top-right-radius: %2px; border-bottom-right-radius: %2px;")
                    .arg(left)
                    .arg(right);
    }
    if (l.minHeight > 0) base += QStringLiteral("min-height: %1px;").arg(l.minHeight);
    if (l.textAlign) {
        const QString side = *l.textAlign == Qt::AlignLeft    ? QStringLiteral("left")
                             : *l.textAlign == Qt::AlignRight ? QStringLiteral("right")
                                                              : QStringLiteral("center");
        base += QStringLiteral("text-align: %1;").arg(side);
    }
    // A button with a ring of its own draws no focus box of the style too: a tinted box behind its label
    // would read as selected text.
    if (l.focusBorder.isValid()) base += QStringLiteral("outline: none;");
    QString sheet = QStringLiteral("%1 { %2 }").arg(buttonClass, base);
    if (l.hoverFill.isValid())
        sheet +=
            state(QStringLiteral("hover"), QStringLiteral("background: %1;").arg(look::css(l.hoverFill)));
    if (l.pressedFill.isValid())
        sheet +=
            state(QStringLiteral("pressed"), QStringLiteral("background: %1;").arg(look::css(l.pressedFill)));
    // After hover and press: a checked button keeps its own fill under the mouse.
    QString checked;
    if (l.checkedFill.isValid()) checked += QStringLiteral("background: %1;").arg(look::css(l.checkedFill));
    if (l.checkedText.isValid()) checked += QStringLiteral("color: %1;").arg(look::css(l.checkedText));
    if (l.checkedBorder.isValid())
        checked += QStringLiteral("border-color: %1;").arg(look::css(l.checkedBorder));
    if (l.checkedBorderWidth > 0) checked += QStringLiteral("border-width: %1px;").arg(l.checkedBorderWidth);
    if (l.checkedWeight > 0) checked += QStringLiteral("font-weight: %1;").arg(l.checkedWeight);
    if (!checked.isEmpty()) sheet += state(QStringLiteral("checked"), checked);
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
    if (l.focusText.isValid()) focus += QStringLiteral("color: %1;").arg(look::css(l.focusText));
    if (l.focusUnderline) focus += QStringLiteral("text-decoration: underline;");
    if (!focus.isEmpty()) sheet += state(QStringLiteral("focus"), focus);
    QString disabled;
    if (l.disabledFill.isValid())
        disabled += QStringLiteral("background: %1;").arg(look::css(l.disabledFill));
    if (l.disabledText.isValid()) disabled += QStringLiteral("color: %1;").arg(look::css(l.disabledText));
    if (l.disabledBorder.isValid())
        disabled += QStringLiteral("border-color: %1;").arg(look::css(l.disabledBorder));
    if (!disabled.isEmpty()) sheet += state(QStringLiteral("disabled"), disabled);
    return sheet;
}

void applyButtonLook(QAbstractButton* button, const ButtonLook& l) {
    auto* push = qobject_cast<QPushButton*>(button);
    button->setStyleSheet(
        buttonSheet(l, push ? QStringLiteral("QPushButton") : QStringLiteral("QToolButton")));
    if (l.font) button->setFont(*l.font);
    const QColor iconColour = l.iconColor.isValid() ? l.iconColor : l.text;
    if (l.icon) button->setIcon(QIcon(iconPixmap(*l.icon, l.iconSize, iconColour)));
    if (push) push->setAutoDefault(l.enterPresses);
}

namespace button_look {

// A push button whose icon and text stand together in the middle in either direction. Right to left, the
// style mirrors the icon's place and aligns the text to the right of its part, which the right-to-left
// painter mirrors once more: the text went to the far left of a wide button, away from its icon. Right to
// left it draws the two itself: the icon at the right end of the pair, the text before it.
class CentredLabelButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    [[nodiscard]] QString shownLabel() const {
        QStyleOptionButton option;
        initStyleOption(&option);
        if (option.direction != Qt::RightToLeft || option.icon.isNull() || option.text.isEmpty())
            return shownButtonText(option.text);
        return fittedLabel(option);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        if (option.direction != Qt::RightToLeft || option.icon.isNull() || option.text.isEmpty()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionButton frame = option;
        frame.text.clear();
        frame.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, frame);
        const QRect room = contentsRoom(option);
        const QSize icon = option.iconSize;
        const int textRoom = std::max(0, room.width() - icon.width() - kSpacing);
        const QString text = fittedLabel(option);
        const int textWidth = std::min(textRoom, fontMetrics().horizontalAdvance(text));
        const int pair = icon.width() + kSpacing + textWidth;
        const int right = room.left() + (room.width() + pair) / 2;
        const QRect iconRect(right - icon.width(), room.top() + (room.height() - icon.height()) / 2,
                             icon.width(), icon.height());
        option.icon.paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QRect textRect(right - pair, room.top(), textWidth, room.height());
        style()->drawItemText(&painter, textRect, Qt::AlignCenter, palette(), isEnabled(), text,
                              QPalette::ButtonText);
    }

private:
    static constexpr int kSpacing = 4; // as the style puts between an icon and its text

    [[nodiscard]] QRect contentsRoom(const QStyleOptionButton& option) const {
        return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    }
    // The text is measured as it reads: "&&" in the button's text is one "&" on the button, and the size
    // hint gave room for that one.
    [[nodiscard]] QString fittedLabel(const QStyleOptionButton& option) const {
        const int textRoom = std::max(0, contentsRoom(option).width() - option.iconSize.width() - kSpacing);
        return elidedToFit(fontMetrics(), shownButtonText(option.text), Qt::ElideRight, textRoom);
    }
};

} // namespace button_look

QString shownButtonText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" stands for the character after it: "&" itself, or the underlined shortcut letter.
        if (text[i] == u'&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

QString shownButtonLabel(const QPushButton* button) {
    if (const auto* centred = dynamic_cast<const button_look::CentredLabelButton*>(button))
        return centred->shownLabel();
    return shownButtonText(button->text());
}

QPushButton* lookButton(const QString& text, const ButtonLook& l, QWidget* parent) {
    auto* button = new button_look::CentredLabelButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, l);
    return button;
}

} // namespace velmora
