#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"
#include "ui/buttons.h"

#include <QVBoxLayout>

namespace velmora::inventory {

QWidget* addButton(std::function<void()> add) {
    auto* button = new ActionButton(&DashboardPalette::color1, kAddIcon, std::move(add));
    button->setObjectName(QStringLiteral("add"));
    return button;
}

QVBoxLayout* editorColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);
    return column;
}

} // namespace velmora::inventory
