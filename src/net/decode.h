#pragma once

// A decoded answer to the type the caller named at compile time. A record (or a list of records) is
// built by calling its own builder; the registry is not consulted. The rules are those of
// JsonConvert::fromJsonAsT: JSON stays JSON, null gives nothing, a list must hold objects only (else
// ConversionError), and a single value that does not convert gives nothing.

#include "core/json.h"
#include "core/json_convert.h"

#include <optional>
#include <type_traits>

namespace velmora::net {

template <class T> [[nodiscard]] std::optional<T> decodeAs(const Json& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else {
        if (value.is_null()) return std::nullopt;
        if (value.is_array()) {
            for (const auto& element : value)
                if (!element.is_object()) throwTypeError("list element is not an object");
            if constexpr (IsQList<T>::value) {
                using Element = typename IsQList<T>::Element;
                if constexpr (RecordType<Element>)
                    return JsonConvertClassCollection::buildList<Element>(value);
            }
            qCDebug(lcJsonConvert).noquote() << QString::fromStdString(typeNameOf<T>() + " not found");
            return std::nullopt;
        }
        if constexpr (RecordType<T>) {
            if (!value.is_object()) {
                qCDebug(lcJsonConvert).noquote()
                    << QString::fromStdString(typeNameOf<T>() + ": value is not an object");
                return std::nullopt;
            }
            try {
                return T::fromJson(value);
            } catch (const std::exception& error) {
                qCDebug(lcJsonConvert).noquote()
                    << QString::fromStdString(typeNameOf<T>() + ": " + error.what());
                return std::nullopt;
            }
        } else {
            return jsonConvert().convert<T>(value);
        }
    }
}

// decodeAs as a Converter (net/result.h): what a domain source hands to a Reply of T.
template <class T> bool convertInto(const Json& value, void* entity) {
    auto& out = *static_cast<std::optional<T>*>(entity);
    out = decodeAs<T>(value);
    return out.has_value();
}

} // namespace velmora::net
