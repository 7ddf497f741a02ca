#pragma once

#include "core/json.h"
#include "core/session_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::test {

inline std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Every test starts from the start-up facts: locale "en_US", no stored language, OMR with 3 decimals.
class CommerceTest : public ::testing::Test {
protected:
    void SetUp() override { SessionFacts::reset(); }
    void TearDown() override { SessionFacts::reset(); }
};

} // namespace velmora::test
