#include "core/store_country.h"

#include "core/session_facts.h"

namespace velmora {

int countryTierNumber(CountryTier tier) {
    return int(tier) + 1;
}

QString toString(CountryTier tier) {
    switch (tier) {
    case CountryTier::all:
        return QStringLiteral("CountryTier.all");
    case CountryTier::supported:
        return QStringLiteral("CountryTier.supported");
    case CountryTier::targeting:
        return QStringLiteral("CountryTier.targeting");
    }
    return {};
}

namespace Constants {

bool isOmaniStore() {
    return SessionFacts::storeCountryCode() == QStringLiteral("OM");
}
bool isSaudiStore() {
    return SessionFacts::storeCountryCode() == QStringLiteral("SA");
}

} // namespace Constants

} // namespace velmora
