#pragma once

// A JSON object whose values are all texts, kept in the order the keys arrived (a "map of text to text"
// field of a record), and the record-field codec that reads and writes it.

#include "core/json_convert.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

struct TextMap {
    QList<std::pair<QString, QString>> entries;

    [[nodiscard]] std::optional<QString> value(const QString& key) const;
    // Replaces the value of a present key in place; appends a new key.
    void insert(const QString& key, const QString& value);
    [[nodiscard]] bool isEmpty() const { return entries.isEmpty(); }
    bool operator==(const TextMap&) const = default;
};

// Null leaves the field as it is; a value that is no object, or an entry that converts to no text (a null),
// fails the reading of the whole record, as a list does.
struct TextMapCodec {
    static void read(const Json& value, std::optional<TextMap>& out);
    [[nodiscard]] static Json write(const std::optional<TextMap>& in);
};

} // namespace velmora
