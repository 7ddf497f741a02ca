// Test programs start as the dashboard does: the models library installs its records before the first
// test converts anything.
#include "models/registry.h"

#include <gtest/gtest.h>

namespace {

class InstallRecords : public ::testing::Environment {
public:
    void SetUp() override { velmora::models::installRecords(); }
};

[[maybe_unused]] ::testing::Environment* const kInstallRecords =
    ::testing::AddGlobalTestEnvironment(new InstallRecords);

} // namespace
