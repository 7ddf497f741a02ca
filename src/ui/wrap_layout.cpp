#include "ui/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace velmora {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_lineSpacing(lineSpacing)
    , m_lineAlignment(Qt::AlignLeading | Qt::AlignTop) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::setSpacings(int spacing, int lineSpacing) {
    if (spacing == m_spacing && lineSpacing == m_lineSpacing) return;
    m_spacing = spacing;
    m_lineSpacing = lineSpacing;
    invalidate();
}

void WrapLayout::setLineAlignment(Qt::Alignment alignment) {
    if (alignment == m_lineAlignment) return;
    m_lineAlignment = alignment;
    invalidate();
}

void WrapLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* WrapLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// The layout's margins lie around its lines: the lines wrap within the width left inside them.
int WrapLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return place(QRect(0, 0, width, 0).marginsRemoved(margins), false) + margins.top() + margins.bottom();
}

QSize WrapLayout::sizeHint() const {
    // All on one line where there is the room; minimumSize() is what a narrower place may wrap down to.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? m_spacing : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width, height).grownBy(margins);
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect.marginsRemoved(contentsMargins()), true);
}

int WrapLayout::place(const QRect& rect, bool apply) const {
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // The lines first: their items and their widths and heights.
    struct Line {
        QList<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    // An item wider than the whole width is given the width, on a line of its own.
    const auto sizeOf = [&rect](const QLayoutItem* item) {
        QSize hint = item->sizeHint();
        hint.setWidth(std::min(hint.width(), std::max(rect.width(), item->minimumSize().width())));
        return hint;
    };
    QList<Line> lines(1);
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = sizeOf(item);
        if (!lines.last().items.isEmpty() && lines.last().width + m_spacing + hint.width() > rect.width())
            lines.append(Line{});
        Line& line = lines.last();
        line.width += (line.items.isEmpty() ? 0 : m_spacing) + hint.width();
        line.height = std::max(line.height, hint.height());
        line.items.append(item);
    }
    int height = int(lines.size() - 1) * m_lineSpacing;
    for (const Line& line : lines)
        height += line.height;
    if (!apply) return height;
    int y = rect.y();
    if (m_lineAlignment & Qt::AlignVCenter) y += std::max(0, rect.height() - height) / 2;
    for (const Line& line : lines) {
        int x = m_lineAlignment & Qt::AlignHCenter ? std::max(0, rect.width() - line.width) / 2 : 0;
        for (QLayoutItem* item : line.items) {
            const QSize hint = sizeOf(item);
            const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
            item->setGeometry(QRect(QPoint(left, y), hint));
            x += hint.width() + m_spacing;
        }
        y += line.height + m_lineSpacing;
    }
    return height;
}

} // namespace velmora
