#pragma once

// The kinds of push button the screens draw with a style sheet: filled, outlined and flat (text only).
// A kind starts a ButtonLook; a screen sets the sizes and colours of its own style table on it and makes
// the button with `lookButton` (or gives its own push or tool button the look with `applyButtonLook`).
// A screen writes no button style sheet of its own.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace velmora {

// Colours that are not valid and sizes of 0 leave that part out.
struct ButtonLook {
    QColor fill;   // not valid: transparent
    QColor text;   // not valid: the style's
    QColor border; // not valid: no outline
    qreal borderWidth = 1;
    int radius = 0;
    int paddingX = 0;
    int paddingY = 0;
    int minHeight = 0;
    QColor hoverFill;
    QColor pressedFill;
    // The keyboard's place: an outline drawn inside the button's own size (nothing moves as it comes),
    // a fill, the label in another colour, or underlined.
    QColor focusBorder;
    int focusBorderWidth = 2;
    int focusRadius = -1; // -1: the button's
    QColor focusFill;
    QColor focusText;
    bool focusUnderline = false;
    QColor disabledFill;
    QColor disabledText;
    QColor disabledBorder;
    // A checkable button while it is checked (a choice among a few, a tab).
    QColor checkedFill;
    QColor checkedText;
    QColor checkedBorder;
    qreal checkedBorderWidth = 0; // a wider outline while checked (a chosen swatch); 0: the usual
    int checkedWeight = 0;        // a bolder label while checked; 0: the font's
    // The label's place in the button; not set: the style's (centred).
    std::optional<Qt::AlignmentFlag> textAlign;
    bool dashedBorder = false;
    // The outline is only a line under the label (a tab's).
    bool borderBelowOnly = false;
    // A segment of a row of them rounds one side only: the left corners' and the right corners' radius
    // (-1: `radius`).
    int leftRadius = -1;
    int rightRadius = -1;
    std::optional<QFont> font;
    std::optional<IconGlyph> icon; // not set: the button keeps its own
    qreal iconSize = 0;
    QColor iconColor; // not valid: the text's
    // Enter presses the focused button, as Space does (a dialog that is no QDialog does not do it).
    bool enterPresses = false;
};

// White text on the colour, no outline.
[[nodiscard]] ButtonLook filledButtonLook(const QColor& fill);
// Coloured text, no frame.
[[nodiscard]] ButtonLook flatButtonLook(const QColor& text);
// Coloured text on white in a thin outline.
[[nodiscard]] ButtonLook outlinedButtonLook(const QColor& text, const QColor& border);
// A dialog's button of coloured text: the dialog text-button padding, a ring inside its size where the
// keyboard is, grey text while it is disabled, and with `shadeOnHover` the faint hover shade.
[[nodiscard]] ButtonLook dialogTextButtonLook(const QColor& text, bool shadeOnHover);

// The style sheet of the look for the buttons of a class (`QToolButton` for a tool button).
[[nodiscard]] QString buttonSheet(const ButtonLook& look,
                                  const QString& buttonClass = QStringLiteral("QPushButton"));
// A push button of the look, with a pointing hand and the icon before its text.
[[nodiscard]] QPushButton* lookButton(const QString& text, const ButtonLook& look, QWidget* parent = nullptr);
// Gives a push or tool button the look (a new colour or icon after a change).
void applyButtonLook(QAbstractButton* button, const ButtonLook& look);
// A button's text as the button reads: "&&" the sign itself, a lone "&" (the mark of a shortcut letter)
// left out.
[[nodiscard]] QString shownButtonText(const QString& text);
// The label a look button draws at its present size: its shown text, ended with "…" only when the
// button is narrower than that text.
[[nodiscard]] QString shownButtonLabel(const QPushButton* button);

} // namespace velmora
