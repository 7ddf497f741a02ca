#pragma once

// Texts a person typed (names, addresses, notes), seeded in both languages as {"@en": …, "@ar": …}; an
// answer keeps the one its request asks for (inLanguage, test_backend.h).

#include "core/json.h"

#include <QString>

namespace velmora::testbackend::typed {

[[nodiscard]] Json both(const char* en, const char* ar);
[[nodiscard]] Json both(const QString& en, const QString& ar);
// What a save keeps of a text that may be such a pair: the pair, when the text posted is its text in the
// language the record was read in (the person left it as it was); otherwise the text posted.
[[nodiscard]] Json kept(const Json& stored, const Json& posted, bool arabic);
// What a save keeps of a name each language has its own of (a discount's), typed on a screen in one
// language: the text posted as that language's name, the other language's as it was. A name kept as one
// text for both becomes a pair when the text posted differs from it.
[[nodiscard]] Json renamed(const Json& stored, const Json& posted, bool arabic);

} // namespace velmora::testbackend::typed
