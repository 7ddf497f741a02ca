#pragma once

// Texts a person typed (names, addresses, notes), seeded in both languages as {"@en": …, "@ar": …}; an
// answer keeps the one its request asks for (inLanguage, test_backend.h).

#include "core/json.h"

#include <QString>

namespace velmora::testbackend::typed {

[[nodiscard]] Json both(const char* en, const char* ar);
[[nodiscard]] Json both(const QString& en, const QString& ar);

} // namespace velmora::testbackend::typed
