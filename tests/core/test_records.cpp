#include "test_records.h"

namespace velmora {
void registerRecordTypes(JsonConvertClassCollection& registry) {
    registry.add<test::ChildEntity>();
    registry.add<test::SampleEntity>();
}
} // namespace velmora

namespace velmora::test {

VELMORA_RECORD_IMPL(ChildEntity, field("id", &ChildEntity::id), field("name", &ChildEntity::name))

VELMORA_RECORD_IMPL(SampleEntity,
    field("id", &SampleEntity::id),
    field("name", &SampleEntity::name),
    field("price", &SampleEntity::price),
    field("active", &SampleEntity::active),
    field("createdAt", &SampleEntity::createdAt),
    field("child", &SampleEntity::child),
    field("tags", &SampleEntity::tags),
    field("children", &SampleEntity::children),
    field("extra", &SampleEntity::extra),
    field("displayOrder", &SampleEntity::displayOrder),
    field("parent", &SampleEntity::parent),
    secretField("apiKey", &SampleEntity::apiKey))

VELMORA_RECORD_IMPL(UnregisteredEntity, field("id", &UnregisteredEntity::id))

} // namespace velmora::test
