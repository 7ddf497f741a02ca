#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"
#include "l10n/isolate.h"

#include <QVBoxLayout>

namespace velmora::inventory {

QString quantityText(qint64 value) {
    const QString number = QString::number(value);
    return value < 0 ? l10n::isolate(number, Qt::LeftToRight) : number;
}

QVBoxLayout* editorColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);
    return column;
}

} // namespace velmora::inventory
