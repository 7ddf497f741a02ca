#include "ui/record_table_model.h"

#include "l10n/language_change.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora {

QList<int> fittedColumnWidths(const QList<ColumnWidth>& widths, int available) {
    int fixed = 0;
    int shares = 0;
    int lastShared = -1;
    for (int c = 0; c < widths.size(); ++c) {
        fixed += widths[c].fixed;
        shares += widths[c].share;
        if (widths[c].share > 0) lastShared = c;
    }
    const int free = std::max(0, available - fixed);
    // What the fixed columns can give up, and what they must: each in proportion to its room, the
    // rounding's rest a pixel at a time to those with room left.
    int spare = 0;
    for (const ColumnWidth& width : widths)
        if (width.least > 0 && width.least < width.fixed) spare += width.fixed - width.least;
    const int giveUp = std::min(spare, std::max(0, fixed - available));
    QList<int> less(widths.size(), 0);
    int rest = giveUp;
    for (int c = 0; c < widths.size() && giveUp > 0; ++c)
        if (widths[c].least > 0 && widths[c].least < widths[c].fixed) {
            less[c] = giveUp * (widths[c].fixed - widths[c].least) / spare;
            rest -= less[c];
        }
    for (int c = 0; c < widths.size() && rest > 0; ++c)
        if (widths[c].least > 0 && widths[c].fixed - less[c] > widths[c].least) {
            ++less[c];
            --rest;
        }
    QList<int> out;
    int given = 0;
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c].share > 0) {
            const int width = c == lastShared ? free - given : free * widths[c].share / std::max(1, shares);
            given += width;
            out.append(width);
        } else {
            out.append(widths[c].fixed > 0 ? widths[c].fixed - less[c] : -1);
        }
    }
    return out;
}

QVariant headerTickBox(bool ticked, bool enabled) {
    QStyleOptionButton box;
    const int side = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    box.rect = QRect(0, 0, side, side);
    box.state = ticked ? QStyle::State_On : QStyle::State_Off;
    if (enabled) box.state |= QStyle::State_Enabled;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    painter.end();
    return picture;
}

RecordTableModelBase::RecordTableModelBase(QObject* parent)
    : QAbstractTableModel(parent) {
    l10n::onLanguageChanged(this, [this] { rereadHeaders(); });
}

void RecordTableModelBase::rereadHeaders() {
    const int columns = columnCount();
    if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void RecordTableModelBase::ticksChanged() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void RecordTableModelBase::picturesArrived() {
    const int rows = rowCount();
    if (rows == 0) return;
    for (int column = 0; column < columnCount(); ++column)
        if (pictureWidth(column) > 0)
            emit dataChanged(index(0, column), index(rows - 1, column), {Qt::DecorationRole});
}

QVariant RecordTableModelBase::picture(int row, int column) const {
    if (!m_pictures) return {};
    return m_pictures(pictureAddress(row, column).value_or(QString()), pictureWidth(column));
}

} // namespace velmora
