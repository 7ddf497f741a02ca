#pragma once

// The one way to put a run of the other direction inside a line: a phone number, an e-mail or web
// address, a code or an id, a signed number, an amount with its currency, a Latin name in an Arabic line
// or an Arabic name in an English line. The run goes between Unicode isolates, so it keeps its own order
// and the line's punctuation stays where the line puts it:
//
//     S::current().SUPPLIERS_phoneLine({.phone = l10n::isolate(phone, Qt::LeftToRight)});
//
// Qt::LayoutDirectionAuto lets the run's first strong letter choose its direction (a name that may be
// in either language).

#include <QString>

namespace velmora::l10n {

// The text between LEFT-TO-RIGHT (U+2066), RIGHT-TO-LEFT (U+2067) or FIRST STRONG ISOLATE (U+2068) and
// POP DIRECTIONAL ISOLATE (U+2069); an empty text stays empty.
[[nodiscard]] QString isolate(const QString& text, Qt::LayoutDirection direction);

// A range of two numbers or amounts, "18 – 65+": each end in a left-to-right isolate (so "65+" keeps its
// plus and "1.500 OMR" its currency), the dash between spaces; the line reads it in its own direction,
// from the lower end.
[[nodiscard]] QString range(const QString& from, const QString& to);

// A web address or a file path, which reads from the left as a whole whatever letters its parts are in: in
// "…/product/عود-هندي-25-غ-3" the words and numbers between its '/', '-', '.', '_' and the like stand in
// that order from the left, each Arabic word still spelled from the right. The address goes in a
// left-to-right isolate, each of those signs followed by a LEFT-TO-RIGHT MARK (U+200E), so that a line of
// either direction takes it whole.
[[nodiscard]] QString address(const QString& text);

// The text laid out from the page's start however it begins: on an Arabic page a text whose first strong
// letter (outside isolates) is Latin, as "ID المتغير" or "PDF أو وورد …", gets a RIGHT-TO-LEFT MARK (U+200F)
// before it, so that it still reads from the right; every other text, one all in Latin letters included,
// comes back as it is.
[[nodiscard]] QString pageLine(const QString& text);

// The text without the isolates and the marks a line puts around its runs (U+200E, U+200F, U+061C,
// U+202A-202E, U+2066-2069): what a person copies or a test compares.
[[nodiscard]] QString withoutIsolates(QString text);

} // namespace velmora::l10n
