#pragma once

// The parts every panel of the order screens is made of: its title line (an icon in the dashboard
// colour and the title) and the white rounded box under it.

#include "ui/icon_glyph.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace velmora::orders {

[[nodiscard]] QWidget* panelTitle(IconGlyph icon, const QString& title, QWidget* parent);
[[nodiscard]] QWidget* panelDivider(QWidget* parent);

// White, corners rounded 10, a grey border and a light shadow drawn inside its own rectangle.
class PanelBox : public QWidget {
public:
    explicit PanelBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::orders
