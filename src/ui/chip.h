#pragma once

// The small pieces that mark and pick things: a round colour dot, a chip (a rounded label that may be
// checked, lead with a dot or an icon and end with a remove cross), a display chip (the same look that
// only shows: a role, a state, a count, or an icon alone in a badge) and a chip frame (the same ground
// around widgets of its own). A screen whose chips look different passes its own ChipStyle; it writes no
// chip class or chip style sheet of its own.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <optional>

class QPainter;

namespace velmora {

// A filled circle of the colour in the rectangle; no colour draws a dashed grey ring (none chosen).
void paintColourDot(QPainter& painter, const QRectF& area, const std::optional<QColor>& colour);

class ColourDot : public QWidget {
public:
    ColourDot(std::optional<QColor> colour, int diameter, QWidget* parent = nullptr);
    void setColour(std::optional<QColor> colour);
    [[nodiscard]] std::optional<QColor> colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_colour;
};

struct ChipStyle {
    QFont font;
    int paddingX = 0;
    int paddingY = 0;
    int radius = 0;
    int gap = 0;  // between the dot or icon, the text and the cross
    int mark = 0; // the side of the dot, the icon and the cross
    ThemeColor fill = QColor();
    ThemeColor border = QColor();
    int borderWidth = 1;
    ThemeColor text = QColor();
    // The remove cross in this colour instead of the text's.
    std::optional<ThemeColor> crossColor;
    // Checked, the chip is tinted with this colour: its outline, a light fill and a darker text.
    ThemeColor checkedAccent = &DashboardPalette::color1;
    int checkedAlpha = 0;
    // Checked, the text in this colour instead of the darker accent (a chip filled with the accent).
    std::optional<ThemeColor> checkedText;
};

// The shared look: grey outline on a light fill, accent-tinted when checked.
[[nodiscard]] ChipStyle defaultChipStyle();
// A chip in one colour (a tag's, a stage's): its outline, that colour at `tint` as the fill, and `text`.
[[nodiscard]] ChipStyle tintedChipStyle(ChipStyle base, const QColor& colour, qreal tint, const QColor& text);

// A click on the chip emits clicked(), unless it has a remove cross and no body action: then only the
// cross is the button. The cross emits removeRequested(); with the focus, Delete and Backspace do too.
// A secondary click or the menu key asks for a menu.
class Chip : public QAbstractButton {
    Q_OBJECT
public:
    explicit Chip(const QString& text, ChipStyle style = defaultChipStyle(), QWidget* parent = nullptr);

    void setStyle(ChipStyle style);
    [[nodiscard]] const ChipStyle& style() const { return m_style; }
    void setDot(std::optional<QColor> colour);
    void setLeadingIcon(std::optional<IconGlyph> icon);
    // `bodyActs`: the chip's body stays a button of its own beside the cross (it opens something).
    void setRemovable(bool removable, bool bodyActs = false);
    [[nodiscard]] bool removable() const { return m_removable; }
    [[nodiscard]] QRect removeCross() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void removeRequested();
    void menuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    [[nodiscard]] bool hasLead() const { return m_dot.has_value() || m_icon.has_value(); }
    [[nodiscard]] bool onCross(const QPoint& pos) const;

    ChipStyle m_style;
    std::optional<QColor> m_dot;
    std::optional<IconGlyph> m_icon;
    bool m_removable = false;
    bool m_bodyActs = false;
    bool m_pressOnCross = false;
};

// A chip that only shows: a label (its text is the label's, read as such), not a button, not in the Tab
// order; the row or cell under it takes the clicks. Without a text its icon or dot stands in its middle
// (a badge).
class DisplayChip : public QLabel {
public:
    explicit DisplayChip(const QString& text, ChipStyle style = defaultChipStyle(),
                         QWidget* parent = nullptr);

    void setStyle(ChipStyle style);
    [[nodiscard]] const ChipStyle& style() const { return m_style; }
    void setLeadingIcon(std::optional<IconGlyph> icon);
    void setDot(std::optional<QColor> colour);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChipStyle m_style;
    std::optional<QColor> m_dot;
    std::optional<IconGlyph> m_icon;
};

// A chip that holds widgets (an icon and a text of their own, a button with a part after it, the two
// lines of a name): the chip's ground and outline around a row or a column laid inside its padding, the
// style's gap between them. The widgets in it take the clicks and show in their own colours.
class ChipFrame : public QWidget {
public:
    explicit ChipFrame(ChipStyle style, QBoxLayout::Direction direction = QBoxLayout::LeftToRight,
                       QWidget* parent = nullptr);

    void setStyle(ChipStyle style);
    [[nodiscard]] const ChipStyle& style() const { return m_style; }
    [[nodiscard]] QBoxLayout* box() const { return m_box; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChipStyle m_style;
    QBoxLayout* m_box;
};

} // namespace velmora
