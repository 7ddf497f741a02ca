#pragma once

// The bundled faces (resources/fonts). The interface text is "Rubik", which draws Latin and Arabic
// letters alike; text fields use "Roboto", whose missing Arabic letters come from Rubik. "Noto Sans
// Arabic" only stands in for a letter that neither has. Sizes are logical pixels; weights are the 100..900
// scale of the layouts. Screens take their fonts from the look (ui/look.h); these build them.

#include "ui/look.h"

#include <QFont>

namespace velmora {

enum class Face { interface, field };

// Loads the bundled fonts into the application's font database once; later calls do nothing.
void registerBundledFonts();
// Registers the fonts and makes the interface font the application's; call it before the first widget
// is created (a widget takes its font when it is first polished).
void installInterfaceFont();

[[nodiscard]] QFont faceFont(Face face, qreal size, int weight = look::regularWeight,
                             qreal letterSpacing = 0);
// For sizes that a caller passes in (options such as a label's font size).
[[nodiscard]] QFont uiFont(qreal size, int weight = look::regularWeight);
[[nodiscard]] QFont fieldFont(qreal size, int weight = look::regularWeight);

// The font size a layout states, in logical pixels (QFont keeps whole pixels; 12.5 becomes 13).
void setFontSize(QFont& font, qreal size);
[[nodiscard]] qreal fontSize(const QFont& font);
// The font at `scale` times its size.
[[nodiscard]] QFont scaledFont(QFont font, qreal scale);

} // namespace velmora
