#include "core/json_convert.h"
#include "registry_names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>
#include <typeindex>

namespace {

using velmora::test::kRegistryOrder;

} // namespace

TEST(RecordRegistry, HoldsEveryRecordOnceInRegistryOrder) {
    const auto& registry = velmora::jsonConvert().registry();
    const auto& entries = registry.entries();
    ASSERT_EQ(std::size(kRegistryOrder), 279u);
    ASSERT_EQ(entries.size(), std::size(kRegistryOrder));
    std::set<std::type_index> listTypes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, kRegistryOrder[i]) << "position " << i;
        EXPECT_EQ(registry.find(kRegistryOrder[i]), &entries[i]) << kRegistryOrder[i];
        // The list-type table runs beside the names: each position answers for a list of its own type.
        EXPECT_NE(entries[i].listType, entries[i].type) << kRegistryOrder[i];
        EXPECT_TRUE(listTypes.insert(entries[i].listType).second) << kRegistryOrder[i];
    }
}
