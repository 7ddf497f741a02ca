#pragma once

// Where a wide list's frame ends: under its last row (the frame's own border below it), or further down.

#include "ui/responsive_table.h"

#include <QTableView>

namespace velmora::test::table_frame {

// True when the table's frame ends under the last row of its model, no further than its border.
inline bool endsAtItsLastRow(ResponsiveTable* table) {
    QTableView* grid = table->table();
    const int rows = grid->model()->rowCount();
    if (rows == 0) return false;
    const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
    const int below = table->height() - grid->viewport()->mapTo(table, last.bottomLeft()).y() - 1;
    return below >= 0 && below <= 2 * grid->frameWidth();
}

} // namespace velmora::test::table_frame
