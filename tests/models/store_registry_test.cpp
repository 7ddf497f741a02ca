#include "core/json_convert.h"
#include "registry_names.h"

#include <gtest/gtest.h>

// The store records are registered first, in this order, with TokenEntity last.
TEST(StoreRegistry, HoldsTheStoreRecordsInOrder) {
    using velmora::test::kRegistryOrder;
    using velmora::test::kStoreRecordCount;
    ASSERT_EQ(kRegistryOrder[kStoreRecordCount - 1], "TokenEntity");
    const auto& entries = velmora::jsonConvert().registry().entries();
    ASSERT_GE(entries.size(), kStoreRecordCount);
    for (std::size_t i = 0; i < kStoreRecordCount; ++i) EXPECT_EQ(entries[i].name, kRegistryOrder[i]) << i;
}
