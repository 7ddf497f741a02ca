#pragma once

// User-perceived characters (grapheme clusters) of a text: an emoji with its modifiers, a letter with its
// combining marks, a flag, each counts as one, as a person sees it.

#include <QString>

namespace velmora {

// The first user-perceived character of the text; empty for an empty text.
[[nodiscard]] QString firstGrapheme(const QString& text);
// How many user-perceived characters the text has.
[[nodiscard]] qsizetype graphemeCount(const QString& text);
// The text's first `count` user-perceived characters.
[[nodiscard]] QString leftGraphemes(const QString& text, qsizetype count);

} // namespace velmora
