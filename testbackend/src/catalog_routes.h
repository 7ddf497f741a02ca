#pragma once

// The demo store's catalogue as the frame's calls see it: the classifications, the global search over
// products, orders, customers, classifications and discounts, and the product pictures (served under
// "/demo/images/"). Only the demo merchant (or a call without a readable login token) has a catalogue;
// any other merchant's store is new and empty.

#include "core/json.h"

#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class CatalogRoutes {
public:
    static constexpr const char* kClassificationsPath = "/api/Classification/GetClassifications";
    static constexpr const char* kSearchPath = "/api/GlobalSearch/Search";
    static constexpr const char* kImagesPrefix = "/demo/images/";

    explicit CatalogRoutes(TestBackend& backend);

    [[nodiscard]] static Json classifications();
    // The hits of a search text (case-blind, in either language), at most `perType` of each kind, with the
    // pictures' addresses at the origin ("http://host:port").
    [[nodiscard]] static Json search(const QString& text, int perType, const QString& origin);
};

} // namespace velmora::testbackend
