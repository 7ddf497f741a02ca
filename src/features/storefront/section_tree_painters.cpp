#include "features/storefront/section_tree_painters.h"

#include "features/storefront/storefront_look.h"

#include <QPainter>

namespace velmora::storefront {

namespace tree_painters {

// The line's place: inset from the start edge, the right one in right-to-left text.
qreal lineX(const QWidget* strip) {
    return strip->layoutDirection() == Qt::RightToLeft ? strip->width() - look::sectionTreeLineInset
                                                       : look::sectionTreeLineInset;
}

void preparePen(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::sectionTreeLine, look::sectionTreeLineWidth));
}

} // namespace tree_painters

TreeElbowPainter::TreeElbowPainter(bool isLast, QWidget* parent)
    : QWidget(parent)
    , m_isLast(isLast) {
    setFixedWidth(look::sectionTreeStripWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TreeElbowPainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    tree_painters::preparePen(painter);
    const qreal x = tree_painters::lineX(this);
    const qreal middle = height() / 2.0;
    painter.drawLine(QPointF(x, 0), QPointF(x, m_isLast ? middle : height()));
    const qreal end = layoutDirection() == Qt::RightToLeft ? 0 : width();
    painter.drawLine(QPointF(x, middle), QPointF(end, middle));
}

TreeTrunkPainter::TreeTrunkPainter(QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(look::sectionTreeStripWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TreeTrunkPainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    tree_painters::preparePen(painter);
    const qreal x = tree_painters::lineX(this);
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace velmora::storefront

#include "moc_section_tree_painters.cpp"
