#include "test_records.h"

#include "core/record_table.h"

#include <gtest/gtest.h>

namespace velmora::test {

VELMORA_RECORD_IMPL(ChildEntity, id, name)

VELMORA_RECORD_IMPL(SampleEntity, id, name, price, active, createdAt, child, tags, children, extra,
                    displayOrder, parent, secret(apiKey))

VELMORA_RECORD_IMPL(UnregisteredEntity, id)

namespace {

// The core's test program installs its own records, as the dashboard installs the models' at start-up.
class InstallTestRecords : public ::testing::Environment {
public:
    void SetUp() override {
        jsonConvert().install(ChildEntityRecordKind());
        jsonConvert().install(SampleEntityRecordKind());
    }
};

[[maybe_unused]] ::testing::Environment* const kInstallTestRecords =
    ::testing::AddGlobalTestEnvironment(new InstallTestRecords);

} // namespace

} // namespace velmora::test
