#pragma once

// JSON written inline in a test, and the keys of an object in their written order.

#include "core/json.h"

#include <string>
#include <vector>

namespace velmora::test {

inline Json j(const char* text) {
    return Json::parse(text);
}

inline std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

} // namespace velmora::test
