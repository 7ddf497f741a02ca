#pragma once

// The one JSON value type of the program. Objects keep the order of their keys (records write their
// keys in table order, and request bodies must reach the server in the order it documents), integers
// and floating-point numbers stay apart as written (1 is not 1.0) and 64-bit integers are exact.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace velmora {

[[nodiscard]] inline QString toQString(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
[[nodiscard]] inline std::string toStdString(const QString& s) {
    return s.toStdString();
}

// ISO-8601 text of a date-time as the server reads it: date, "T", time with milliseconds, "Z" for UTC,
// the numeric offset for a fixed offset and nothing for local time.
[[nodiscard]] QString isoDateTimeText(const QDateTime& value);

// Compact JSON text; non-ASCII characters stay as they are.
[[nodiscard]] QString jsonText(const Json& value);

// Parses JSON text; a text that is no JSON gives a discarded value (is_discarded()).
[[nodiscard]] Json parseJson(std::string_view text);
[[nodiscard]] Json parseJson(const QByteArray& text);

// Appends a key known not to be in the object yet, without the ordered map's linear look-up.
void appendKey(Json& object, std::string_view key, Json value);

} // namespace velmora

// QString and QDateTime go in and out of Json without noise at call sites: `Json j = name;`,
// `j.get<QString>()`. Lists of them (QList, QStringList) follow from nlohmann's container support.
namespace nlohmann {
template <> struct adl_serializer<QString> {
    static void to_json(ordered_json& j, const QString& s);
    static void to_json(json& j, const QString& s);
    template <class J> static void from_json(const J& j, QString& s) {
        s = QString::fromStdString(j.template get_ref<const typename J::string_t&>());
    }
};
template <> struct adl_serializer<QDateTime> {
    // An invalid date-time is null.
    static void to_json(ordered_json& j, const QDateTime& d);
    template <class J> static void from_json(const J& j, QDateTime& d) {
        d = QDateTime::fromString(QString::fromStdString(j.template get<std::string>()), Qt::ISODateWithMs);
    }
};
} // namespace nlohmann
