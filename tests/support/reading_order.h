#pragma once

// Whether the runs that read left to right on every page keep their order in a line: a phone number with
// its plus, an e-mail or web address, a path ("/products"), a version ("v1.0.0 (1)"), a number with its
// plus ("65+"), a signed number or amount ("-2", "+2.500 OMR"), a code ("ORD-1042") and
// a Latin sentence with its full stop. Such a run shown bare in a right-to-left line is laid out from the
// right
// ("96898049888+", "products/"); put between its isolates (l10n/isolate.h) it keeps its order.

#include <QString>
#include <QStringList>

namespace velmora::test {

// The runs of `text` that a line laid out in `direction` would show out of their order.
[[nodiscard]] QStringList runsOutOfOrder(const QString& text, Qt::LayoutDirection direction);

// The middle of the glyph that one line of `text`, laid out in `direction` as a label draws it, shows for the
// character at `index`; -1 for none (a mark, an isolate, no such index).
[[nodiscard]] qreal drawnAt(const QString& text, qsizetype index, Qt::LayoutDirection direction);

} // namespace velmora::test
