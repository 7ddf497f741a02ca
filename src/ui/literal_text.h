#pragma once

// A text shown on a button, a tab, a check box or a menu entry as it is written: an "&" in it ("Words &
// replies", a tag named "Gifts & more") is the sign itself, not the mark of a shortcut letter.

#include <QString>

namespace velmora {

[[nodiscard]] inline QString literalAmpersands(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace velmora
