#pragma once

// The storefront's extra display currencies as the demo store keeps them: each merchant's set, seeded on
// first use with its store currency and the platform's other currencies (some offered, one on the
// store's own rate that was set long ago, the others on the automatic daily rate), answered in both
// languages. A preview prices a sample amount with the settings sent (rate, markup, rounding); a save
// stores the set, so the next load shows it. A view-only member's save is refused with error code 1403
// and the area "ecommerce.payment_gateways".
// Kept in the store file: the currency settings.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

#include <memory>

namespace velmora::testbackend {

class AnswerGate;
class TestBackend;
struct RecordedRequest;

class DisplayCurrencyRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kSettingsPath = "/api/DisplayCurrency/GetSettings";
    static constexpr const char* kPreviewPath = "/api/DisplayCurrency/Preview";
    static constexpr const char* kSavePath = "/api/DisplayCurrency/SaveSettings";
    static constexpr const char* kArea = "ecommerce.payment_gateways";

    explicit DisplayCurrencyRoutes(TestBackend& backend);

    // A merchant's settings {"baseCurrencyId", "baseCurrencyCode", "switcherVisible", "currencies"},
    // seeded on its first call, with its effective rates and sample prices worked out.
    [[nodiscard]] Json& settingsOf(qint64 merchant);
    [[nodiscard]] static Json seededSettings(qint64 merchant);
    // The rate in force, the sample amount and its price for one currency's settings (the preview's
    // answer {"effectiveRate", "previewBaseAmount", "previewOfBaseAmount", "rateWarning"}).
    [[nodiscard]] static Json priced(const Json& currency, double amount);

    // Every merchant's settings by merchant id (as text), kept by the demo store.
    Json settings = Json::object();
    // When set, the preview's answers wait until the test releases it.
    std::shared_ptr<AnswerGate> previewGate;

private:
    [[nodiscard]] Json& settingsOf(const RecordedRequest& request);
};

} // namespace velmora::testbackend
