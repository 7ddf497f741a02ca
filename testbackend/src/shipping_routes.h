#pragma once

// The store's delivery set-up as the demo store keeps it: the shipping countries with their options and
// rules (Oman priced by the store with city, cart and weight rules, Saudi Arabia by Aramex with a fallback,
// the Emirates switched off), the digital-only cart setting and
// the store's delivery companies (its own delivery, Aramex and a second courier), and which cities of a
// country the store delivers to (Aramex reaches all but the last city of a country, the second courier
// every other one). How ready the catalogue is for prices from weight and size is counted at each call
// from the products and the store settings as they are then. A save stores the whole tree, giving every
// new record an id, and answers it; the price simulator walks the posted tree with a plain engine of its
// own and answers the price with the steps it took. A member whose role
// only views the area may read, and the save is refused with error code 1403 and the
// area "ecommerce.delivery".
// Kept in the store file: the delivery countries with their rules, and the couriers.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class ShippingRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kCountriesPath = "/api/Delivery/GetShippingCountries";
    static constexpr const char* kSavePath = "/api/Delivery/SaveShippingConfig";
    static constexpr const char* kSimulatePath = "/api/Delivery/SimulateShippingPrice";
    static constexpr const char* kReadinessPath = "/api/Delivery/GetProductDimensionReadiness";
    static constexpr const char* kDigitalPath = "/api/Delivery/GetDigitalCountriesSetting";
    static constexpr const char* kCompaniesPath = "/api/Delivery/GetMerchantDeliveryCompanies";
    static constexpr const char* kCoveragePath = "/api/Delivery/GetCityCoverage";
    static constexpr const char* kSaveCoveragePath = "/api/Delivery/SaveCityCoverage";
    static constexpr const char* kSwitchCompanyPath = "/api/Delivery/UpdateMerchantDeliveryCompany";
    static constexpr const char* kArea = "ecommerce.delivery";

    explicit ShippingRoutes(TestBackend& backend);

    [[nodiscard]] static Json demoCountries();
    [[nodiscard]] static Json demoCompanies();
    // The price of a cart in the posted tree, with its steps.
    [[nodiscard]] static Json simulate(const Json& body, bool arabic);
    // A country's cities with the couriers that reach them, and the stored sources.
    [[nodiscard]] Json coverage(const QString& countryCode, bool arabic) const;
    // The readiness answer of a catalogue under a store's settings: the physical products on sale, how
    // many of them lack a weight or one of their three sizes, whether the store's default box has all
    // three sides, and the store's dimensions and dangerous-goods switches.
    [[nodiscard]] static Json readinessOf(const Json& products, const Json& store);

    Json countries;
    Json companies;
    // The products and the store settings of the request's merchant that the readiness is counted from
    // (the catalogue's and the store profile's); none: the seeded catalogue and store.
    std::function<const Json*(const RecordedRequest&)> productsOf;
    std::function<const Json*(const RecordedRequest&)> storeOf;
    bool digitalAllCountries = false;
    qint64 digitalPhonePolicy = 2;
    QHash<QString, Json> coverageSources; // by country code; none: every city

private:
    void giveIds(Json& tree);

    static constexpr qint64 kFirstIds = 500; // the ids a save gives start past it, at each level
};

} // namespace velmora::testbackend
