#pragma once

// The platform's place and money lists as the demo store serves them: the countries the platform sells
// in (and some it does not yet), their cities and the base currencies a store in each may keep. Names are
// kept in both languages; "localizedName" is the one the request asks for.
// It keeps nothing in the store file: it only reads.

#include "core/json.h"

#include <QString>

#include <optional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class LocationRoutes {
public:
    static constexpr const char* kCountriesPath = "/api/Core/Location/GetCountries";
    static constexpr const char* kCitiesPath = "/api/Core/Location/GetCitiesOfCountry";
    static constexpr const char* kBaseCurrenciesPath = "/api/Currencies/GetBaseCurrenciesForCountry";
    static constexpr const char* kSupportedCurrenciesPath = "/api/Core/Currency/GetSupportedCurrencies";

    explicit LocationRoutes(TestBackend& backend);

    [[nodiscard]] static Json countries(bool arabic);
    // An unknown country has no cities and no currencies.
    [[nodiscard]] static Json cities(const QString& countryCode, bool arabic);
    [[nodiscard]] static Json baseCurrencies(const QString& countryCode, bool arabic);
    // A currency by its id, in English; nothing for an unknown id.
    [[nodiscard]] static std::optional<Json> currency(qint64 currencyId);
    [[nodiscard]] static bool hasCity(const QString& countryCode, const QString& cityCode);
};

} // namespace velmora::testbackend
