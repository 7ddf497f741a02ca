#pragma once

// JSON written inline in a test, the keys of an object in their written order, and records read from a
// list.

#include "core/json.h"

#include <QList>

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

// A record of each element of a JSON list, as its own builder reads it.
template <class T> QList<T> recordsOf(const Json& list) {
    QList<T> records;
    for (const auto& element : list)
        records.append(T::fromJson(element));
    return records;
}

} // namespace velmora::test
