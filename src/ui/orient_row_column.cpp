#include "ui/orient_row_column.h"

#include "ui/app_theme.h"
#include "ui/window_watch.h"

#include <QBoxLayout>

namespace velmora {

OrientRowColumn::OrientRowColumn(QList<QWidget*> children, bool wideSwitch, QWidget* parent)
    : QWidget(parent)
    , m_box(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_wideSwitch(wideSwitch) {
    m_box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* child : children)
        m_box->addWidget(child);
    onWindowResized(
        this, [this] { m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom); });
    m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool OrientRowColumn::isRow() const {
    return isLandscape(this, m_wideSwitch);
}

} // namespace velmora

#include "moc_orient_row_column.cpp"
