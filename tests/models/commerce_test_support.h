#pragma once

#include "core/json.h"
#include "core/session_facts.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::test {

// Every test starts from the start-up facts: locale "en_US", no stored language, OMR with 3 decimals.
class CommerceTest : public ::testing::Test {
protected:
    void SetUp() override { SessionFacts::reset(); }
    void TearDown() override { SessionFacts::reset(); }
};

} // namespace velmora::test
