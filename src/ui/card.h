#pragma once

// The white rounded panel a screen groups its parts on, with its soft shadow and an optional title.
// The shadow is drawn inside the card's own rectangle (look::cardPanelShadow on every side), so cards
// side by side never paint over each other. The first call of body() gives the card its column,
// padded inside the shadow; a card that lays out its contents itself sets its own layout instead.
//
//     auto* card = new Card(S::current().STATISTICS_orders());
//     card->body()->addWidget(table);
//
// A card whose screen has a look of its own says what differs in a `CardStyle`. A flat panel (a settings
// group, a box of a form: a 1-pixel border and no shadow) is a `Panel`:
//
//     auto* group = new Panel({.border = look::settingsCardBorder, .radius = look::settingsCardRadius});
//     group->body()->addWidget(row);
//
// A panel whose colours follow a state (chosen, a warning) takes its new look with `setStyle`. A widget
// of its own class that cannot be a Panel (one with signals, a QFrame subclass) paints the same box in its
// paintEvent with `paintPanel`.
//
// A screen writes no panel style sheet of its own.

#include "ui/look.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;
class QVBoxLayout;

namespace velmora {

struct CardStyle {
    qreal radius = look::cardPanelRadius;
    int shadow = look::cardPanelShadow; // 0: none
    QColor fill = look::white;
    QColor fillEnd; // the fill fades into this towards the bottom right corner; none when invalid
    QColor border;  // a line round the card; none when invalid
    int borderWidth = 1;
    QMargins padding{look::cardPanelPadding, look::cardPanelPadding, look::cardPanelPadding,
                     look::cardPanelPadding}; // inside the shadow
    int gap = look::cardPanelTitleGap;        // between the body's widgets
};

class Card : public QWidget {
public:
    explicit Card(QWidget* parent = nullptr);
    explicit Card(const QString& title, QWidget* parent = nullptr);
    explicit Card(CardStyle style, QWidget* parent = nullptr);

    // The title line at the top of the body; an empty title hides it.
    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    // The column under the title.
    [[nodiscard]] QVBoxLayout* body();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new look for a card that is shown (the padding and gap of a body already made stay).
    void setCardStyle(CardStyle style);

private:
    CardStyle m_style;
    QVBoxLayout* m_body = nullptr;
    QLabel* m_title = nullptr;
};

struct PanelStyle {
    QColor fill = look::white;
    QColor fillEnd; // the fill fades into this towards the bottom right corner; none when invalid
    QColor border = look::panelBorder; // none when invalid (a tinted ground alone)
    int borderWidth = 1;
    qreal radius = look::panelRadius;
    int padding = look::panelPadding;
    int gap = look::panelGap;
};

class Panel : public Card {
public:
    explicit Panel(PanelStyle style = {}, QWidget* parent = nullptr);

    // The fill, border and radius of a new state, drawn at once.
    void setStyle(const PanelStyle& style);
};

// A panel's box (its fill, border and radius) over `rect`, as a Panel of `style` draws itself.
void paintPanel(QPainter& painter, const QRect& rect, const PanelStyle& style);

} // namespace velmora
