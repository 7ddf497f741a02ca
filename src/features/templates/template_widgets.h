#pragma once

// Small drawing pieces the template screens share: a tinted notice box and a badge.

#include "features/templates/templates_look.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QString>

#include <optional>

class QFont;
class QFrame;
class QLabel;
class QWidget;

namespace velmora::templates {

// A box tinted with the colour, framed in it, corners of 8: an icon and the text (a bold title line above
// it when there is one). The texts are plain. `name` is the box's object name.
struct NoticeLook {
    QColor color;
    IconGlyph icon;
    qreal fill = look::noticeFill;
    qreal border = look::noticeBorder;
    std::optional<QColor> textColor; // the colour itself when none
};
[[nodiscard]] QWidget* noticeBox(const NoticeLook& look, const QString& title, const QString& text,
                                 const QString& name);

// A plain-text, word-wrapping label in the font and colour.
[[nodiscard]] QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color);
// A thin horizontal rule between sections.
[[nodiscard]] QFrame* sectionRule();

// A small capital label on a 12 % tint of the colour with a 40 % frame of it.
[[nodiscard]] QLabel* templateBadge(const QColor& color, const QString& text);

} // namespace velmora::templates
