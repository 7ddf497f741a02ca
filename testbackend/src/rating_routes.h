#pragma once

// The store's ratings as the demo store keeps them: a seeded set of waiting, approved and hidden ratings
// (customers' ones, some verified buyers, some with a named source, a few the store added by hand), served
// per state page after page with the three counts and the approved summary; "includeIds" brings named
// ratings along whatever their state. Status changes, pins, replies, hand-made ratings and the collect
// setting change what later calls answer. Each merchant has ratings of its own, chosen by the bearer
// token's "MerchantID" claim (the demo merchant, and a call without a readable token, get the seeded
// ones; any other merchant starts with none). A member whose role only views the area
// may read, and every change is refused with error code 1403 and the area "ecommerce.ratings".
// Kept in the store file: every merchant's ratings with their replies, and the switch.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class RatingRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kListPath = "/api/StoreRating/GetRatings";
    static constexpr const char* kStatusPath = "/api/StoreRating/SetStatus";
    static constexpr const char* kPinPath = "/api/StoreRating/Pin";
    static constexpr const char* kReplyPath = "/api/StoreRating/Reply";
    static constexpr const char* kManualPath = "/api/StoreRating/SaveManual";
    static constexpr const char* kSettingsPath = "/api/StoreRating/GetSettings";
    static constexpr const char* kUpdateSettingsPath = "/api/StoreRating/UpdateSettings";
    static constexpr const char* kArea = "ecommerce.ratings";

    explicit RatingRoutes(TestBackend& backend);

    // The seeded ratings, newest first, their names and comments still in both languages.
    [[nodiscard]] static Json demoRatings();

    // The ratings of a merchant as the routes serve them (tests may change them).
    struct Store {
        Json ratings = Json::array();
        bool enabled = true;
    };
    [[nodiscard]] Store& storeOf(const RecordedRequest& request);
    Store demo;

    // Every merchant's ratings and switch as the store file keeps them, by merchant id.
    [[nodiscard]] Json kept() const;
    void restore(const Json& kept);

private:
    QHash<qint64, Store> m_others;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
