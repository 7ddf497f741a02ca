#pragma once

// Every text input follows what is typed: a line edit, a text edit or a plain text edit anywhere in the
// program takes the direction of its text's first strong letter (directionOfText), re-read on every
// change, and keeps its text on the side where the page's lines start. An empty field, or one with no
// letter, takes the direction it was given, else the page's. The shared field (CustomTextField) places
// its own input and is left to it.

#include <Qt>

class QWidget;

namespace velmora {

// Installs the watch on the application once; later calls do nothing. The root window calls it.
void followTypedDirection();

// Places one input now (the watch does this on every change): the direction and side as above.
void applyTypedDirection(QWidget* input);

// Marks an input that places its own text, so the watch leaves it alone.
void placesOwnDirection(QWidget* input);

// The side where the lines of a page of this direction start, as an absolute alignment. A label that shows
// a name in either language (a card's title) stands there, its text's own direction ordering only its
// letters: an Arabic name keeps the left of an English card, a Latin one the right of an Arabic card.
[[nodiscard]] Qt::Alignment pageStartSide(Qt::LayoutDirection page);

} // namespace velmora
