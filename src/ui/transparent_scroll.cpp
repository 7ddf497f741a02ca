#include "ui/transparent_scroll.h"

#include "ui/look.h"

#include <QScrollArea>

namespace velmora {

QScrollArea* transparentScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own: the area draws no mark and Enter or Space does nothing there, so Tab goes
    // from the widget before it straight to its first field. A click still gives it the keys that scroll.
    scroll->setFocusPolicy(Qt::ClickFocus);
    if (content) {
        content->setAutoFillBackground(false);
        scroll->setWidget(content);
    }
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QString thinScrollBarSheet(Qt::Orientation orientation, int thickness, int minimumLength,
                           const QColor& handle) {
    const bool across = orientation == Qt::Horizontal;
    const QString name = across ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    const QString side = across ? QStringLiteral("height") : QStringLiteral("width");
    const QString length = across ? QStringLiteral("min-width") : QStringLiteral("min-height");
    return QStringLiteral("QScrollBar:%1 { %2: %3px; background: transparent; margin: 0; } "
                          "QScrollBar::handle:%1 { background: %4; border-radius: %5px; %6: %7px; } "
                          "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; } "
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(name, side)
        .arg(thickness)
        .arg(look::css(handle), QString::number(thickness / 2), length)
        .arg(minimumLength);
}

} // namespace velmora
