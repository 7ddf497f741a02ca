#pragma once

// The keyboard's way through widgets that stand in a table's cells (or in a list of cards): Tab and
// Shift+Tab go from one to the next in reading order, row by row and each row from its first column, then
// on to the control that follows. A view's own Tab moves its current cell alone and leaves the focus in
// the field, where the next number typed goes into the same cell.

class QAbstractItemView;
class QWidget;

template <typename T> class QList;

namespace velmora {

// After `view` itself, each focusable one of `cells` in turn, then on to the control that followed the
// view. A field taking the focus scrolls its cell into sight.
void chainCellWidgets(QAbstractItemView* view, const QList<QWidget*>& cells);
// The same for widgets that stand in no view: after `before` (none: the first stays where it is), each
// focusable one in turn.
void chainInReadingOrder(QWidget* before, const QList<QWidget*>& widgets);

} // namespace velmora
