#include "core/json_convert.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using velmora::ConversionError;
using velmora::RecordKind;
using velmora::test::keysOf;

namespace {

// A value the key takes: the first of a number, a text, a flag, an object and a list that the record
// reads without raising and writes back as something.
Json valueFor(const RecordKind& kind, const std::string& key) {
    for (const Json& candidate : {Json(7), Json("7"), Json(true), Json::object(), Json::array()}) {
        try {
            const Json written = kind.rebuild(Json{{key, candidate}});
            if (written.contains(key) && !written[key].is_null()) return candidate;
        } catch (const ConversionError&) {
        }
    }
    return nullptr;
}

} // namespace

TEST(RecordRegistry, HoldsNoNameTwiceAndNoOwnParserRecords) {
    const auto& registry = velmora::jsonConvert().registry();
    std::set<std::string> seen;
    for (const auto& entry : registry.entries())
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
    for (const char* name : {"IsSuccessEntity", "GlobalSearchEntity", "ProductDimensionReadinessEntity",
                             "PendingTerms", "RichEditorFormat"})
        EXPECT_FALSE(registry.containsKey(name)) << name;
    EXPECT_EQ(registry.entries().front().name, "AdminEntity");
}

// Every registered record, built from an object that holds each of its keys with a value (in reverse
// order), writes the same keys back in table order with the values it read.
TEST(RecordRegistry, EveryRecordWritesItsKeysBackInTableOrder) {
    // Their writers leave out unset keys.
    const std::set<std::string> partialWriters = {"ThemingToolModel", "MerchantSectionThemeEntity"};
    const auto& entries = velmora::jsonConvert().registry().entries();
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        const RecordKind& kind = *entry.kind;
        EXPECT_EQ(kind.name, entry.name);
        const Json empty = kind.rebuild(Json::object());
        ASSERT_TRUE(empty.is_object()) << entry.name;
        const std::vector<std::string> keys = keysOf(empty);
        if (!partialWriters.count(entry.name)) {
            EXPECT_FALSE(keys.empty()) << entry.name;
        }

        Json full = Json::object();
        Json expected = Json::object();
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            const Json value = valueFor(kind, *key);
            full[*key] = value;
            expected[*key] = value.is_null() ? Json() : kind.rebuild(Json{{*key, value}})[*key];
        }
        const Json written = kind.rebuild(full);
        if (!partialWriters.count(entry.name)) {
            EXPECT_EQ(keysOf(written), keys) << entry.name;
        }
        for (const auto& key : keys)
            EXPECT_EQ(written[key], expected[key]) << entry.name << " " << key;
        // Written and read again, a record writes the same.
        EXPECT_EQ(kind.rebuild(written), written) << entry.name;
    }
}
