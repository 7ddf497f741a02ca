#pragma once

// The reading direction of a text from its first strong letter, as a text field follows it while the
// user types. Characters are compared as 16-bit code units.

#include <QString>

#include <optional>

namespace velmora {

// Right to left when the first strong letter is Hebrew or Arabic, or a right-to-left or Arabic letter
// mark (U+200F, U+061C) comes before any letter; left to right when it is another letter, or a
// left-to-right mark (U+200E) comes first, or when the text has digits but no letter; none for empty
// text, spaces and punctuation.
[[nodiscard]] std::optional<Qt::LayoutDirection> directionOfText(const QString& text);

} // namespace velmora
