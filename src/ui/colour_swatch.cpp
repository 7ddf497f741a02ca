#include "ui/colour_swatch.h"

#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/wrap_layout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velmora {

ColourSwatch::ColourSwatch(std::optional<QColor> colour, SwatchStyle style, QWidget* parent)
    : QAbstractButton(parent)
    , m_colour(std::move(colour))
    , m_style(std::move(style)) {
    const int side = m_style.side + int(2 * m_style.ring);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourSwatch::setColour(std::optional<QColor> colour) {
    m_colour = std::move(colour);
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SwatchStyle& s = m_style;
    const bool chosen = isCheckable() && isChecked();
    const QColor border = chosen && s.chosenBorder.isValid() ? s.chosenBorder : s.border;
    const qreal borderWidth = chosen && s.chosenBorder.isValid() ? s.chosenBorderWidth : s.borderWidth;
    const qreal inset = s.ring + (border.isValid() ? borderWidth / 2 : 0);
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Round when the radius is half the side: the radius shrinks with the border's inset.
    const qreal radius = std::max<qreal>(0, s.radius - (inset - s.ring));
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);

    painter.save();
    painter.setClipPath(shape);
    if (!m_colour)
        painter.fillRect(box, look::white);
    else if (m_colour->alpha() == 0 && s.clear)
        s.clear(painter, box);
    else
        painter.fillRect(box, *m_colour);
    painter.restore();
    if (border.isValid()) {
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    if (!m_colour && s.emptyIcon)
        paintIcon(painter, box, *s.emptyIcon, s.iconSize, s.emptyIconColour);
    else if (m_colour && s.icon)
        paintIcon(painter, box, *s.icon, s.iconSize, s.iconColour);

    if (s.ring > 0 && (chosen || (hasFocus() && s.focusAlpha > 0))) {
        QColor ring = AppTheme::palette().color1;
        if (!chosen) ring.setAlphaF(s.focusAlpha);
        painter.setPen(QPen(ring, s.ring));
        painter.setBrush(Qt::NoBrush);
        const qreal half = s.ring / 2.0;
        painter.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

SwatchRow::SwatchRow(const QStringList& colours, const QString& chosen, const SwatchStyle& style, int gap,
                     const QString& swatchName, QWidget* parent)
    : QWidget(parent)
    , m_colours(colours)
    , m_chosen(chosen) {
    auto* flow = new WrapLayout(this, gap, gap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& colour : colours) {
        auto* swatch = new ColourSwatch(QColor(colour), style, this);
        swatch->setObjectName(swatchName);
        swatch->setCheckable(true);
        swatch->setChecked(colour.compare(chosen, Qt::CaseInsensitive) == 0);
        swatch->setToolTip(colour);
        swatch->setAccessibleName(colour);
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] {
            setChosen(colour);
            emit picked(colour);
        });
        flow->addWidget(swatch);
        m_swatches.append(swatch);
    }
}

void SwatchRow::setChosen(const QString& colour) {
    m_chosen = colour;
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setChecked(m_colours[i].compare(colour, Qt::CaseInsensitive) == 0);
}

} // namespace velmora

#include "moc_colour_swatch.cpp"
