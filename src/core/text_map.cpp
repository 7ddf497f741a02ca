#include "core/text_map.h"

namespace velmora {

std::optional<QString> TextMap::value(const QString& key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return std::nullopt;
}

void TextMap::insert(const QString& key, const QString& value) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries.push_back({key, value});
}

void TextMapCodec::read(const Json& value, std::optional<TextMap>& out) {
    if (value.is_null()) return;
    if (!value.is_object()) throwTypeError("map key does not hold an object");
    TextMap map;
    map.entries.reserve(qsizetype(value.size()));
    for (const auto& [key, element] : value.items()) {
        auto text = jsonConvert().convert<QString>(element);
        if (!text) throwTypeError("map value converts to no text");
        map.entries.push_back({toQString(key), std::move(*text)});
    }
    out = std::move(map);
}

Json TextMapCodec::write(const std::optional<TextMap>& in) {
    if (!in) return nullptr;
    Json object = Json::object();
    for (const auto& [key, value] : in->entries)
        appendKey(object, key.toStdString(), value.toStdString());
    return object;
}

} // namespace velmora
