#include "core/json.h"
#include "core/json_parse.h"

#include <cstdlib>

#ifdef VELMORA_JSON_LITERALS_OUT_OF_LINE
// The build's copy of the JSON library's header only declares its two string literals
// (cmake/json_literals.cmake); this is their one definition.
NLOHMANN_JSON_NAMESPACE_BEGIN
inline namespace literals {
inline namespace json_literals {
nlohmann::json operator"" _json(const char* s, std::size_t n) {
    return nlohmann::json::parse(s, s + n);
}
nlohmann::json::json_pointer operator"" _json_pointer(const char* s, std::size_t n) {
    return nlohmann::json::json_pointer(std::string(s, n));
}
} // namespace json_literals
} // namespace literals
NLOHMANN_JSON_NAMESPACE_END
#endif

namespace velmora {

void appendKey(Json& object, std::string_view key, Json value) {
    if (!object.is_object()) object = Json::object();
    auto& map = object.get_ref<Json::object_t&>();
    map.std::vector<Json::object_t::value_type>::emplace_back(std::string(key), std::move(value));
}

QString isoDateTimeText(const QDateTime& value) {
    const bool local = value.timeSpec() == Qt::LocalTime;
    const QDateTime v = local ? value : value.toUTC();
    const QDate d = v.date();
    const QTime t = v.time();
    const int year = d.year();
    QString yearText;
    if (year >= 0 && year <= 9999)
        yearText = QString::number(year).rightJustified(4, u'0');
    else
        yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   QString::number(std::abs(year)).rightJustified(6, u'0');
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                      .arg(yearText)
                      .arg(d.month(), 2, 10, QChar(u'0'))
                      .arg(d.day(), 2, 10, QChar(u'0'))
                      .arg(t.hour(), 2, 10, QChar(u'0'))
                      .arg(t.minute(), 2, 10, QChar(u'0'))
                      .arg(t.second(), 2, 10, QChar(u'0'))
                      .arg(t.msec(), 3, 10, QChar(u'0'));
    if (!local) out += u'Z';
    return out;
}

QString jsonText(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json parseJson(std::string_view text) {
    return parseBoundedJson(text.begin(), text.end());
}
Json parseJson(const QByteArray& text) {
    return parseBoundedJson(text.begin(), text.end());
}

} // namespace velmora

namespace nlohmann {
void adl_serializer<QString>::to_json(ordered_json& j, const QString& s) {
    j = s.toStdString();
}
void adl_serializer<QString>::to_json(json& j, const QString& s) {
    j = s.toStdString();
}
void adl_serializer<QDateTime>::to_json(ordered_json& j, const QDateTime& d) {
    if (d.isValid())
        j = velmora::isoDateTimeText(d).toStdString();
    else
        j = nullptr;
}
} // namespace nlohmann
