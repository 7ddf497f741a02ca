#include "core/json_convert.h"

#include <gtest/gtest.h>

#include <set>

// The whole registry of the dashboard's records.
TEST(RecordRegistry, HoldsNoNameTwiceAndNoOwnParserRecords) {
    const auto& registry = velmora::jsonConvert().registry();
    std::set<std::string> seen;
    for (const auto& entry : registry.entries())
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
    for (const char* name : {"IsSuccessEntity", "GlobalSearchEntity", "ProductDimensionReadinessEntity",
                             "PendingTerms", "RichEditorFormat"})
        EXPECT_FALSE(registry.containsKey(name)) << name;
}
