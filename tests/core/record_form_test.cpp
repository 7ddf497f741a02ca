#include "core/json_convert.h"
#include "core/record.h"
#include "support/json_text.h"
#include "support/log_capture.h"
#include "test_records.h"

#include <gtest/gtest.h>

using velmora::JsonConvert;
using velmora::test::ChildEntity;
using velmora::test::j;
using velmora::test::keysOf;
using velmora::test::SampleEntity;

namespace {

const std::vector<std::string> kSampleKeys = {"id",        "name",         "price",  "active",
                                              "createdAt", "child",        "tags",   "children",
                                              "extra",     "displayOrder", "parent", "apiKey"};

} // namespace

TEST(RecordForm, EmptyObjectWritesEveryKeyInTableOrder) {
    const SampleEntity record = SampleEntity::fromJson(j("{}"));
    EXPECT_FALSE(record.id);
    EXPECT_FALSE(record.tags);
    EXPECT_FALSE(record.parent);
    const Json written = record.toJson();
    EXPECT_EQ(keysOf(written), kSampleKeys);
    for (const auto& [key, value] : written.items()) {
        if (key == "displayOrder")
            EXPECT_EQ(value, 0); // a plain field keeps its default
        else
            EXPECT_TRUE(value.is_null()) << key;
    }
    EXPECT_EQ(
        record.toString().toStdString(),
        R"({"id":null,"name":null,"price":null,"active":null,"createdAt":null,"child":null,"tags":null,)"
        R"("children":null,"extra":null,"displayOrder":0,"parent":null,"apiKey":null})");
}

TEST(RecordForm, ReadsLenientlyAndWritesBack) {
    const Json input = j(R"({
        "zzz": "dropped", "id": "12", "name": 5, "price": 2, "active": 1,
        "createdAt": "2024-05-01T10:00:00Z", "child": {"id": 3, "name": "c"},
        "tags": ["a", 7], "children": [], "extra": {"k": [1, 2.0, "x"]}, "displayOrder": "4",
        "parent": {"id": 1, "parent": {"id": 0}}, "apiKey": "sk-secret"
    })");
    const SampleEntity record = SampleEntity::fromJson(input);
    EXPECT_EQ(record.id, 12);
    EXPECT_EQ(record.name, QStringLiteral("5"));
    EXPECT_EQ(record.price, 2.0);
    EXPECT_EQ(record.active, true);
    EXPECT_EQ(record.child->name, QStringLiteral("c"));
    EXPECT_EQ(record.tags, (QStringList{QStringLiteral("a"), QStringLiteral("7")}));
    EXPECT_EQ(record.displayOrder, 4);
    ASSERT_TRUE(record.parent);
    ASSERT_TRUE(record.parent->parent);
    EXPECT_EQ(record.parent->parent->id, 0);

    const Json out = record.toJson();
    EXPECT_FALSE(out.contains("zzz"));
    EXPECT_EQ(out["createdAt"], "2024-05-01T10:00:00.000Z");
    EXPECT_TRUE(out["price"].is_number_float());
    EXPECT_EQ(out["children"], Json::array());              // [] stays [], not null
    EXPECT_EQ(out["extra"].dump(), R"({"k":[1,2.0,"x"]})"); // any value written back unchanged
    EXPECT_EQ(out["apiKey"], "sk-secret");                  // the wire keeps the secret
    EXPECT_EQ(out["parent"]["parent"]["id"], 0);
    EXPECT_EQ(keysOf(out), kSampleKeys);
}

TEST(RecordForm, TextFormMasksSecretsAlsoWhenNested) {
    SampleEntity inner;
    inner.apiKey = QStringLiteral("sk-inner");
    SampleEntity outer;
    outer.apiKey = QStringLiteral("sk-outer");
    outer.parent = inner;
    const QString text = outer.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("sk-")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("apiKey":"***")")));
    EXPECT_EQ(outer.toJson()["parent"]["apiKey"], "sk-inner");
}

TEST(RecordForm, NestedRecordOfTheWrongKindLeavesOnlyThatField) {
    const SampleEntity record = SampleEntity::fromJson(j(R"({"id": 1, "child": "text", "parent": 5})"));
    EXPECT_EQ(record.id, 1);
    EXPECT_FALSE(record.child);
    EXPECT_FALSE(record.parent);
}

TEST(RecordForm, BadListsFailTheRecord) {
    const char* failing[] = {R"({"tags": {"a": 1}})", R"({"tags": ["a", null]})",
                             R"({"children": [{}, null]})", R"({"children": ["x"]})", R"({"children": 3})"};
    for (const char* input : failing) {
        EXPECT_THROW((void)SampleEntity::fromJson(j(input)), velmora::ConversionError) << input;
        // Reached through the field conversion, the record becomes nothing.
        velmora::test::LogCapture log("velmora.json");
        EXPECT_FALSE(velmora::jsonConvert().convert<SampleEntity>(j(input))) << input;
        EXPECT_TRUE(log.anyStartsWith("asT<SampleEntity> ")) << input;
        // ... and as the parent of another record, only that key is lost.
        const Json wrapped = Json{{"id", 9}, {"parent", j(input)}};
        const SampleEntity outer = SampleEntity::fromJson(wrapped);
        EXPECT_EQ(outer.id, 9);
        EXPECT_FALSE(outer.parent);
    }
    // Null list keys are simply unset.
    EXPECT_FALSE(SampleEntity::fromJson(j(R"({"tags": null})")).tags);
}

TEST(RecordForm, CopiesAreDeep) {
    SampleEntity original = SampleEntity::fromJson(j(R"({"parent": {"id": 1}, "children": [{"id": 2}]})"));
    SampleEntity copy = original;
    copy.parent->id = 5;
    (*copy.children)[0].id = 6;
    EXPECT_EQ(original.parent->id, 1);
    EXPECT_EQ((*original.children)[0].id, 2);
}

TEST(Registry, NamesAreExactAndUnique) {
    const auto& registry = velmora::jsonConvert().registry();
    EXPECT_TRUE(registry.containsKey("SampleEntity"));
    EXPECT_FALSE(registry.containsKey("sampleentity"));
    EXPECT_FALSE(registry.containsKey("SampleEntity?"));
    EXPECT_FALSE(registry.containsKey("List<SampleEntity>"));
    ASSERT_EQ(registry.entries().size(), 2u);
    EXPECT_EQ(registry.entries()[0].name, "ChildEntity");
    EXPECT_EQ(registry.entries()[1].listType, std::type_index(typeid(QList<SampleEntity>)));

    velmora::JsonConvertClassCollection another;
    another.add(velmora::test::ChildEntityRecordKind());
    EXPECT_THROW(another.add(velmora::test::ChildEntityRecordKind()), std::logic_error);
}
