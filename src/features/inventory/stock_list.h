#pragma once

// What the stock screens share: their icons and the editors' padded column in its scroll area.

#include "ui/icon_glyph.h"

#include <QString>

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

// A quantity as the stock screens write it: a negative one keeps its minus in front on an Arabic page too
// ("-30", never "30-"), in a table cell as inside a line.
[[nodiscard]] QString quantityText(qint64 value);

// The column of an editor's fields, padded, and the scroll area around the form.
[[nodiscard]] QVBoxLayout* editorColumn(QWidget* form);

} // namespace velmora::inventory
