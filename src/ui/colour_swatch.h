#pragma once

// A colour to pick: `ColourSwatch`, one round or rounded-square button showing a colour (or, with none, an
// icon on white or the checkerboard of a clear colour), and `SwatchRow`, a row of them of which one is
// chosen. The chosen swatch of a row wears a ring around it or a border of its own. A screen whose
// swatches look different passes its own SwatchStyle; it writes no swatch class of its own.

#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace velmora {

struct SwatchStyle {
    int side = 0;     // the colour's square
    qreal radius = 0; // side / 2: round
    QColor border;    // around the colour; none when not valid
    qreal borderWidth = 1;
    // The chosen swatch's border instead of `border` (none when not valid).
    QColor chosenBorder;
    qreal chosenBorderWidth = 0;
    // A ring this far outside the colour marks the chosen swatch in the theme colour, and a focused one
    // at `focusAlpha` of it (0: no ring).
    qreal ring = 0;
    qreal focusAlpha = 0;
    // With no colour: this icon on white. A clear colour is painted by `clear` (a checkerboard) when set.
    std::optional<IconGlyph> emptyIcon;
    QColor emptyIconColour;
    std::function<void(QPainter&, const QRectF&)> clear;
    // An icon over the colour (a brush that says the swatch opens a picker).
    std::optional<IconGlyph> icon;
    QColor iconColour;
    qreal iconSize = 0;
};

class ColourSwatch : public QAbstractButton {
public:
    ColourSwatch(std::optional<QColor> colour, SwatchStyle style, QWidget* parent = nullptr);
    void setColour(std::optional<QColor> colour);
    [[nodiscard]] std::optional<QColor> colour() const { return m_colour; }
    [[nodiscard]] const SwatchStyle& style() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_colour;
    SwatchStyle m_style;
};

// One swatch per colour (written "#RRGGBB"), each named `swatchName` and told by its colour text; a click
// chooses it, checks it alone and reports it. The row lays the swatches out in lines that wrap.
class SwatchRow : public QWidget {
    Q_OBJECT
public:
    SwatchRow(const QStringList& colours, const QString& chosen, const SwatchStyle& style, int gap,
              const QString& swatchName, QWidget* parent = nullptr);
    [[nodiscard]] QString chosen() const { return m_chosen; }
    void setChosen(const QString& colour);
    [[nodiscard]] const QList<ColourSwatch*>& swatches() const { return m_swatches; }

signals:
    void picked(const QString& colour);

private:
    QStringList m_colours;
    QString m_chosen;
    QList<ColourSwatch*> m_swatches;
};

} // namespace velmora
