#pragma once

// The JSON value type's common operations, used once here so that a header set built with clang holds
// them instantiated: every unit that reads or writes JSON would otherwise instantiate them again (the
// class itself, its constructors from the plain types, look-ups, reading and writing). Nothing calls
// this function. Only the JSON library's own types appear here, never a type the project converts
// (QString, QDateTime): their conversions are declared in core/json.h, after the header set.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace velmora_header_set {

inline void useJsonCommonOperations(nlohmann::ordered_json& out, const nlohmann::ordered_json& in,
                                    std::string key, const char* text) {
    using J = nlohmann::ordered_json;
    J object = J::object();
    J array = J::array();
    J copy(in);
    J moved(std::move(copy));
    moved = in;
    moved = std::move(array);
    J typed(J::value_t::object);
    J fromString = std::string("x");
    J fromText = text;
    J fromInt64 = std::int64_t(1);
    J fromInt = 1;
    J fromBool = true;
    J fromDouble = 1.5;
    J null = nullptr;
    J listed = {{"a", 1}, {"b", "c"}};
    out[key] = std::move(object);
    out["k"] = std::move(typed);
    out[std::string_view("v")] = std::move(fromString);
    out.push_back(std::move(fromText));
    out.push_back(in);
    out.emplace_back(std::move(fromInt64));
    (void)(in.contains("k") || in.contains(key) || in.find("k") != in.end() || in.find(key) != in.end() ||
           in == out || in != out || in.at("k").is_null() || in.at(key).is_null() || in["k"].is_null() ||
           in[key].is_null() || in.at(0).is_null() || in[0].is_null() || out.erase("k") == 0 ||
           out.erase(key) == 0);
    (void)in.value("k", std::string()).size();
    (void)in.value("k", std::int64_t(0));
    (void)in.value("k", false);
    (void)in.value("k", 0.0);
    (void)in.value("k", 0);
    (void)in.value("k", J());
    (void)in.get<std::int64_t>();
    (void)in.get<std::uint64_t>();
    (void)in.get<std::string>();
    (void)in.get<double>();
    (void)in.get<bool>();
    (void)in.get<int>();
    (void)in.get_ref<const std::string&>();
    (void)in.dump();
    (void)in.dump(2);
    for (const auto& [name, element] : in.items())
        (void)(name.size() + element.size());
    for (auto& element : out)
        (void)element.size();
    for (const auto& element : in)
        (void)element.size();
    (void)(fromInt.size() + fromBool.size() + fromDouble.size() + null.size() + listed.size() +
           moved.empty());
    out.get_ref<J::object_t&>().std::vector<J::object_t::value_type>::emplace_back(std::move(key),
                                                                                   std::move(moved));
}

} // namespace velmora_header_set
