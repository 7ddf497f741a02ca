#pragma once

// The tests of the store's country and the tiers of the country list (which the location call sends).

#include <QString>

namespace velmora {

enum class CountryTier { all, supported, targeting };
// The tier number the country list call sends: the position plus one.
[[nodiscard]] int countryTierNumber(CountryTier tier);
[[nodiscard]] QString toString(CountryTier tier); // "CountryTier.all"

namespace Constants {
[[nodiscard]] bool isOmaniStore();
[[nodiscard]] bool isSaudiStore();
} // namespace Constants

} // namespace velmora
