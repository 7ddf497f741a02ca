#pragma once

// The bundled faces. The interface text is "Rubik" (text fields "Roboto"); the families listed after it
// take over where the first has no glyph or is not present, so Arabic letters come from the bundled
// Arabic face. Sizes are logical pixels; weights are the 100..900 scale of the layouts.

#include <QFont>

namespace velmora {

// Loads the bundled fonts into the application's font database once; later calls do nothing.
void registerBundledFonts();

[[nodiscard]] QFont uiFont(qreal size, int weight = 400);
[[nodiscard]] QFont fieldFont(qreal size, int weight = 400);

// The font size a layout states, in logical pixels (QFont keeps whole pixels; 12.5 becomes 13).
void setFontSize(QFont& font, qreal size);
[[nodiscard]] qreal fontSize(const QFont& font);

} // namespace velmora
