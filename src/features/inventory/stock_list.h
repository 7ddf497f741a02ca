#pragma once

// What the stock screens share: their icons, the editors' padded column in its scroll area, and the
// keyboard's way through fields typed in a table.

#include "ui/icon_glyph.h"

class QAbstractItemView;
class QVBoxLayout;
class QWidget;

namespace velmora::inventory {

inline constexpr IconGlyph kEditIcon = solidIcon(0xF304);      // pen
inline constexpr IconGlyph kDeleteIcon = solidIcon(0xF1F8);    // trash-can
inline constexpr IconGlyph kSupplierIcon = solidIcon(0xF0D1);  // truck
inline constexpr IconGlyph kInventoryIcon = solidIcon(0xF494); // warehouse
inline constexpr IconGlyph kBranchIcon = solidIcon(0xF126);    // code-branch
inline constexpr IconGlyph kShopIcon = solidIcon(0xF54F);      // shop
inline constexpr IconGlyph kWarningIcon = solidIcon(0xF071);   // triangle-exclamation
inline constexpr IconGlyph kPosIcon = solidIcon(0xF788);       // cash-register
inline constexpr IconGlyph kLockIcon = solidIcon(0xF023);      // lock

// The column of an editor's fields, padded, and the scroll area around the form.
[[nodiscard]] QVBoxLayout* editorColumn(QWidget* form);

// Tab and Shift+Tab through the widgets a table (or card list) holds in its cells, in reading order (row by
// row, each row from its first column): after `view` itself, each focusable one of `cells` in turn, then on
// to the control that followed the view. A field taking the focus scrolls its cell into sight. The view's
// own Tab moved its current cell alone and left the focus in the field, where the next number typed
// replaced the last one.
void chainCellWidgets(QAbstractItemView* view, const QList<QWidget*>& cells);
// The same for widgets that stand in no view (a list of cards): after `before`, each focusable one in turn.
void chainInReadingOrder(QWidget* before, const QList<QWidget*>& widgets);

} // namespace velmora::inventory
