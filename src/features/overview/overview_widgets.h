#pragma once

// The overview's "!" attention mark.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QWidget>

namespace velmora::overview {

// A round mark filled with the colour, its border the colour a third of the way to black, a white "!"
// in the middle; its tooltip says that something important is missing.
class AttentionMark : public QWidget {
    Q_OBJECT
public:
    explicit AttentionMark(QColor color, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const QColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace velmora::overview
