#include "ui/orient_row_column.h"

#include "ui/app_theme.h"
#include "ui/window_watch.h"

#include <QBoxLayout>

namespace velmora {

OrientRowColumn::OrientRowColumn(QList<QWidget*> children, Options options, QWidget* parent)
    : QWidget(parent)
    , m_box(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_options(options) {
    m_box->setContentsMargins(0, 0, 0, 0);
    if (options.gap >= 0) m_box->setSpacing(options.gap);
    for (QWidget* child : children)
        if (child) m_box->addWidget(child, options.equalShares ? 1 : 0);
    if (options.staysRow) return;
    onWindowResized(
        this, [this] { m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom); });
    m_box->setDirection(isRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

OrientRowColumn::OrientRowColumn(QList<QWidget*> children, bool wideSwitch, QWidget* parent)
    : OrientRowColumn(std::move(children), Options{.wideSwitch = wideSwitch}, parent) {}

bool OrientRowColumn::isRow() const {
    return m_options.staysRow || isLandscape(this, m_options.wideSwitch);
}

} // namespace velmora

#include "moc_orient_row_column.cpp"
