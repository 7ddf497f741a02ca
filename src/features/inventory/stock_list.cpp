#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"

#include <QVBoxLayout>

namespace velmora::inventory {

QVBoxLayout* editorColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);
    return column;
}

} // namespace velmora::inventory
