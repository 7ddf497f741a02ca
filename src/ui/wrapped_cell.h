#pragma once

// A column's text over its cell, on as many lines as it needs in the cell's width: a list column's mark
// that fills its cell, with the cards' lines following their widgets, so that a narrow card's line grows
// with the text and reads it whole instead of cut with an ellipsis.

#include <Qt>

class QString;
class QWidget;

namespace velmora {

// Plain text (its own line breaks kept) in the cards' cell font, named "wrappedText", on its own ground
// over the cell's text, which stays for measuring. A single word wider than the cell ("Checkboxes" in a
// narrow card) ends with an ellipsis on its line, the rest still wrapping, and the tip reads the whole
// text; `text()` stays whole.
[[nodiscard]] QWidget* wrappedCell(const QString& text, Qt::Alignment alignment);

} // namespace velmora
