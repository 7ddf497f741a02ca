#pragma once

// The white rounded panel a screen groups its parts on, with its soft shadow and an optional title.
// The shadow is drawn inside the card's own rectangle (look::cardPanelShadow on every side), so cards
// side by side never paint over each other. The first call of body() gives the card its column,
// padded inside the shadow; a card that lays out its contents itself sets its own layout instead.
//
//     auto* card = new Card(S::current().STATISTICS_orders());
//     card->body()->addWidget(table);

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velmora {

class Card : public QWidget {
public:
    explicit Card(QWidget* parent = nullptr);
    explicit Card(const QString& title, QWidget* parent = nullptr);

    // The title line at the top of the body; an empty title hides it.
    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    // The column under the title.
    [[nodiscard]] QVBoxLayout* body();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_body = nullptr;
    QLabel* m_title = nullptr;
};

} // namespace velmora
