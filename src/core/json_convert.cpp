#include "core/json_convert.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcJsonConvert, "velmora.json")

namespace velmora {

void throwTypeError(const std::string& what) {
    throw ConversionError(ConversionError::Kind::Type, "type error: " + what);
}
void throwFormatError(const std::string& what) {
    throw ConversionError(ConversionError::Kind::Format, "FormatException: " + what);
}

// ---- registry ---------------------------------------------------------------------------------------

void JsonConvertClassCollection::add(const RecordKind& kind) {
    std::string name(kind.name);
    if (m_index.count(name)) throw std::logic_error("record type registered twice: " + name);
    m_index.emplace(name, m_entries.size());
    m_entries.push_back(Entry{std::move(name), std::type_index(*kind.type), std::type_index(*kind.listType),
                              kind.builder, kind.listBuilder, &kind});
}

const JsonConvertClassCollection::Entry* JsonConvertClassCollection::find(std::string_view name) const {
    const auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

// ---- converter --------------------------------------------------------------------------------------

bool JsonMap::operator==(const JsonMap& other) const {
    return value == other.value;
}

namespace detail {
template <class T> bool isAlready(const Json& v) {
    if constexpr (std::is_same_v<T, QString>)
        return v.is_string();
    else if constexpr (std::is_same_v<T, qint64>)
        return v.is_number_integer();
    else if constexpr (std::is_same_v<T, double>)
        return v.is_number_float();
    else if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean();
    else if constexpr (std::is_same_v<T, JsonMap>)
        return v.is_object();
    else if constexpr (std::is_same_v<T, Json>)
        return true;
    else
        return false;
}
template <class T> T takeAlready(const Json& v) {
    if constexpr (std::is_same_v<T, QString>)
        return toQString(v.get_ref<const std::string&>());
    else if constexpr (std::is_same_v<T, qint64>)
        return v.is_number_unsigned() ? qint64(v.get<quint64>()) : v.get<qint64>();
    else if constexpr (std::is_same_v<T, double>)
        return v.get<double>();
    else if constexpr (std::is_same_v<T, bool>)
        return v.get<bool>();
    else if constexpr (std::is_same_v<T, JsonMap>)
        return JsonMap{v};
    else
        return v; // Json: any value
}
} // namespace detail

JsonConvert::JsonConvert() = default;

JsonConvert& JsonConvert::instance() {
    static JsonConvert converter;
    return converter;
}

void JsonConvert::logFailure(const std::string& typeName, const std::exception& error) const {
    qCDebug(lcJsonConvert).noquote() << QString::fromStdString("asT<" + typeName + "> " + error.what());
}

void JsonConvert::throwUnimplemented(const std::string& typeName) {
    throw ConversionError(ConversionError::Kind::Unimplemented,
                          typeName + " unimplemented,you can try running the app again");
}

template std::optional<QString> JsonConvert::convert<QString>(const Json&) const;
template std::optional<qint64> JsonConvert::convert<qint64>(const Json&) const;
template std::optional<double> JsonConvert::convert<double>(const Json&) const;
template std::optional<bool> JsonConvert::convert<bool>(const Json&) const;
template std::optional<QDateTime> JsonConvert::convert<QDateTime>(const Json&) const;
template std::optional<Json> JsonConvert::convert<Json>(const Json&) const;
template std::optional<JsonMap> JsonConvert::convert<JsonMap>(const Json&) const;

// ---- text forms -------------------------------------------------------------------------------------

std::string doubleText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits, then laid out as fixed text for 1e-7 <= |x| < 1e21 and as an
    // exponent otherwise.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, result.ptr);
    const bool negative = sci.front() == '-';
    if (negative) sci.erase(0, 1);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(ePos + 1)); // value = d.ddd * 10^exponent
    const int k = int(digits.size());
    const int n = exponent + 1; // value = 0.ddd * 10^n

    std::string out;
    if (n >= k && n <= 21) {
        out = digits + std::string(std::size_t(n - k), '0') + ".0";
    } else if (n > 0 && n <= 21) {
        out = digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (n > -6 && n <= 0) {
        out = "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "e";
        out += (n - 1 >= 0 ? "+" : "-");
        out += std::to_string(std::abs(n - 1));
    }
    return negative ? "-" + out : out;
}

std::string textForm(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return value.get_ref<const std::string&>();
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return doubleText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::null:
        return "null";
    case Json::value_t::array: {
        std::string out = "[";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ", ";
            first = false;
            out += textForm(element);
        }
        return out + "]";
    }
    case Json::value_t::object: {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, element] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += key + ": " + textForm(element);
        }
        return out + "}";
    }
    default:
        return "";
    }
}

namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// For a well-formed decimal number with a non-zero digit: n such that the value is 0.d... x 10^n,
// saturated far beyond any double's range.
long long decimalOrder(std::string_view number) {
    constexpr long long kSaturated = 1'000'000'000'000LL;
    std::size_t i = 0;
    long long order = 0;
    bool significant = false;
    for (; i < number.size() && isAsciiDigit(number[i]); ++i) {
        significant = significant || number[i] != '0';
        if (significant && order < kSaturated) ++order;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isAsciiDigit(number[i]); ++i) {
            if (significant) continue;
            if (number[i] != '0')
                significant = true;
            else if (order > -kSaturated)
                --order;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        long long exponent = 0;
        for (; i < number.size() && isAsciiDigit(number[i]); ++i)
            exponent = std::min(kSaturated, exponent * 10 + (number[i] - '0'));
        order += negative ? -exponent : exponent;
    }
    return order;
}

} // namespace

std::optional<qint64> parseIntText(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    constexpr unsigned long long limit = 9223372036854775807ULL;
    if (negative) {
        if (magnitude > limit + 1) return std::nullopt;
        return magnitude == limit + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    }
    if (magnitude > limit) return std::nullopt;
    return qint64(magnitude);
}

std::optional<double> parseDoubleText(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN")
        return text.size() == 3 ? std::optional<double>(std::numeric_limits<double>::quiet_NaN())
                                : std::nullopt;
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // digits [. digits] [e [sign] digits], at least one digit in the mantissa; nothing else.
    std::size_t i = 0, mantissaDigits = 0;
    while (i < body.size() && isAsciiDigit(body[i]))
        ++i, ++mantissaDigits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && isAsciiDigit(body[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < body.size() && isAsciiDigit(body[i]))
            ++i;
        if (i == start) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small becomes zero, as the platform's reader does. Which of the
        // two it is follows from the decimal order of the first significant digit, not from the
        // exponent alone ("0.<400 zeros>1" is tiny, "1<400 zeros>e-1" is huge).
        value = decimalOrder(body) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<QDateTime> parseDateTimeText(std::string_view text) {
    // The server's ISO-8601 forms: date alone or with " " or "T" and a time (minutes, seconds and a
    // fraction optional, separators optional), then nothing (local time), "Z" or a numeric offset (UTC).
    std::size_t i = 0;
    const auto digitsAt = [&](std::size_t count, int& out) {
        if (i + count > text.size()) return false;
        int v = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (!isAsciiDigit(text[i + k])) return false;
            v = v * 10 + (text[i + k] - '0');
        }
        out = v;
        i += count;
        return true;
    };
    const auto skip = [&](char c) {
        if (i < text.size() && text[i] == c) ++i;
    };

    int sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    std::size_t yearDigits = 0;
    while (i + yearDigits < text.size() && isAsciiDigit(text[i + yearDigits]))
        ++yearDigits;
    // Without separators the year takes what the month and day leave.
    const bool compact = i + yearDigits == text.size() || text[i + yearDigits] != '-';
    if (compact) yearDigits = yearDigits >= 8 ? yearDigits - 4 : 0;
    if (yearDigits < 4 || yearDigits > 6) return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!digitsAt(yearDigits, year)) return std::nullopt;
    skip('-');
    if (!digitsAt(2, month)) return std::nullopt;
    skip('-');
    if (!digitsAt(2, day)) return std::nullopt;
    year *= sign;

    int hour = 0, minute = 0, second = 0, millis = 0;
    bool zoned = false;
    int offsetMinutes = 0;
    if (i < text.size()) {
        if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
        ++i;
        if (!digitsAt(2, hour)) return std::nullopt;
        const auto optionalPart = [&](int& out) {
            const std::size_t save = i;
            skip(':');
            if (digitsAt(2, out)) return true;
            i = save;
            return false;
        };
        if (optionalPart(minute) && optionalPart(second) && i < text.size() &&
            (text[i] == '.' || text[i] == ',')) {
            ++i;
            const std::size_t start = i;
            while (i < text.size() && isAsciiDigit(text[i]))
                ++i;
            if (i == start) return std::nullopt;
            std::string fraction(text.substr(start, std::min<std::size_t>(3, i - start)));
            while (fraction.size() < 3)
                fraction += '0';
            millis = std::stoi(fraction);
        }
        if (i < text.size()) {
            skip(' ');
            if (i < text.size() && (text[i] == 'z' || text[i] == 'Z')) {
                ++i;
                zoned = true;
            } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
                const int offsetSign = text[i++] == '-' ? -1 : 1;
                int oh = 0, om = 0;
                if (!digitsAt(2, oh)) return std::nullopt;
                if (i < text.size()) {
                    skip(':');
                    if (!digitsAt(2, om)) return std::nullopt;
                }
                zoned = true;
                offsetMinutes = offsetSign * (oh * 60 + om);
            }
            if (i != text.size()) return std::nullopt;
        }
    }

    // Out-of-range parts roll over into the next unit, as the server's own reader does.
    QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    qint64 ms = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + millis;
    date = date.addDays(ms / 86400000);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms % 86400000));
    if (!date.isValid()) return std::nullopt;
    QDateTime result(date, time, zoned ? Qt::UTC : Qt::LocalTime);
    if (zoned && offsetMinutes != 0) result = result.addSecs(-qint64(offsetMinutes) * 60);
    if (!result.isValid()) return std::nullopt;
    return result;
}

} // namespace velmora
