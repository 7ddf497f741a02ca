#include "ui/record_table_model.h"

#include "l10n/language_change.h"

namespace velmora {

RecordTableModelBase::RecordTableModelBase(QObject* parent)
    : QAbstractTableModel(parent) {
    l10n::onLanguageChanged(this, [this] { rereadHeaders(); });
}

void RecordTableModelBase::rereadHeaders() {
    const int columns = columnCount();
    if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

} // namespace velmora
