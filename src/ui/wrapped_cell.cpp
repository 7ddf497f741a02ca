#include "ui/wrapped_cell.h"

#include "ui/look.h"

#include <QLabel>

namespace velmora {

QWidget* wrappedCell(const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("wrappedText"));
    label->setTextFormat(Qt::PlainText); // a merchant's name is never markup
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(look::cardCellFont());
    label->setContentsMargins(look::autoFitCellMargin, look::autoFitCellMargin, look::autoFitCellMargin,
                              look::autoFitCellMargin);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace velmora
