#pragma once

// The conversion core: decoded JSON values to the typed values and records the dashboard works with.
// It dispatches on the name text of the requested type (see TypeName) and finds record builders in the
// registry under that name. One field (`convert`) never raises; a whole list (`fromJsonAsT`) may.

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcJsonConvert)

namespace velmora {

// The project's one exception for conversion failures. The request layer turns exactly these into
// failure values.
class ConversionError : public std::runtime_error {
public:
    enum class Kind { Type, Format, Unimplemented };
    ConversionError(Kind kind, const std::string& what)
        : std::runtime_error(what)
        , m_kind(kind) {}
    [[nodiscard]] Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

[[noreturn]] void throwTypeError(const std::string& what);
[[noreturn]] void throwFormatError(const std::string& what);

// A decoded JSON object asked for as a string-keyed map ("Map").
struct JsonMap {
    Json value{Json::value_t::object};
    bool operator==(const JsonMap& other) const;
};

// ---- type names -----------------------------------------------------------------------------------

template <class T> struct TypeName {
    // Records carry their registry name as `kTypeName`.
    static std::string get() { return std::string(T::kTypeName); }
};
template <> struct TypeName<QString> {
    static std::string get() { return "String"; }
};
template <> struct TypeName<qint64> {
    static std::string get() { return "int"; }
};
template <> struct TypeName<double> {
    static std::string get() { return "double"; }
};
template <> struct TypeName<bool> {
    static std::string get() { return "bool"; }
};
template <> struct TypeName<QDateTime> {
    static std::string get() { return "DateTime"; }
};
template <> struct TypeName<JsonMap> {
    static std::string get() { return "Map"; }
};
template <> struct TypeName<Json> {
    static std::string get() { return "dynamic"; }
};
template <class T> struct TypeName<QList<T>> {
    static std::string get() { return "List<" + TypeName<T>::get() + ">"; }
};

template <class T> [[nodiscard]] std::string typeNameOf() {
    return TypeName<T>::get();
}

template <class T> struct IsQList : std::false_type {};
template <class T> struct IsQList<QList<T>> : std::true_type { using Element = T; };

template <class T>
concept RecordType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    { T::fromJson(std::declval<const Json&>()) } -> std::same_as<T>;
};

// ---- the registry -----------------------------------------------------------------------------------

// What the conversion core needs of one record type, without its type: the registry holds these, and
// generic code (a round trip over every record, a request that builds its answer) calls them directly.
// Each record's source defines `const RecordKind& <Name>RecordKind()` beside its field table.
struct RecordKind {
    std::string_view name;
    const std::type_info* type;
    const std::type_info* listType;
    void* builder;     // Name (*)(const Json&)
    void* listBuilder; // QList<Name> (*)(const Json&)
    Json (*write)(const void* record);
    // The record built from the JSON and written back.
    Json (*rebuild)(const Json& json);
};

// Name -> record kind, in insertion order. Filled at start-up (the models library installs the
// dashboard's records); never changed after that.
class JsonConvertClassCollection {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::type_index listType;
        void* builder;     // T (*)(const Json&)
        void* listBuilder; // QList<T> (*)(const Json&)
        const RecordKind* kind;
    };

    void add(const RecordKind& kind);

    [[nodiscard]] bool containsKey(std::string_view name) const {
        return m_index.count(std::string(name)) > 0;
    }
    [[nodiscard]] const Entry* find(std::string_view name) const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

    template <RecordType T> static QList<T> buildList(const Json& list);

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

namespace detail {

// The elements of a JSON list, each made into an E as it is read. A QList built from a range of these
// constructs every element in place in one allocation, so a list type costs no growth code.
template <class E, E (*make)(const Json&)> class MadeElements {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = E;

    MadeElements() = default;
    explicit MadeElements(Json::const_iterator at)
        : m_at(at) {}
    E operator*() const { return make(*m_at); }
    MadeElements& operator++() {
        ++m_at;
        return *this;
    }
    MadeElements operator++(int) {
        MadeElements before = *this;
        ++m_at;
        return before;
    }
    bool operator==(const MadeElements& other) const { return m_at == other.m_at; }

private:
    Json::const_iterator m_at;
};

// The list's elements made into Es, in order; what `make` raises aborts the whole list.
template <class E, E (*make)(const Json&)> QList<E> makeList(const Json& list) {
    return QList<E>(MadeElements<E, make>(list.cbegin()), MadeElements<E, make>(list.cend()));
}

template <RecordType T> T recordElement(const Json& element) {
    if (!element.is_object()) throwTypeError("list element is not an object");
    return T::fromJson(element);
}

} // namespace detail

template <RecordType T> QList<T> JsonConvertClassCollection::buildList(const Json& list) {
    return detail::makeList<T, &detail::recordElement<T>>(list);
}

// ---- text forms -------------------------------------------------------------------------------------

// Shortest decimal text that reads back to the same number, always with a fraction or an exponent:
// 2.0, 1.5, 1e+21, 1e-7.
[[nodiscard]] std::string doubleText(double value);
// The text form a value is converted through: texts as they are, arrays "[1, a]", objects "{a: 1}".
[[nodiscard]] std::string textForm(const Json& value);

[[nodiscard]] std::optional<qint64> parseIntText(std::string_view text);    // whole integer, 0x hex
[[nodiscard]] std::optional<double> parseDoubleText(std::string_view text); // NaN and Infinity included
[[nodiscard]] std::optional<QDateTime> parseDateTimeText(std::string_view text);

// ---- the converter -----------------------------------------------------------------------------------

class JsonConvert {
public:
    [[nodiscard]] static JsonConvert& instance();
    [[nodiscard]] const JsonConvertClassCollection& registry() const { return m_registry; }
    // Enters a record type; the program does it at start-up, before the first conversion. A name
    // entered twice raises std::logic_error.
    void install(const RecordKind& kind) { m_registry.add(kind); }

    // One field: never raises. Null and every failed conversion give nothing.
    template <class T> [[nodiscard]] std::optional<T> convert(const Json& value) const;

    // A whole body or envelope value; the only path for lists of records, and the only one that raises.
    template <class M> [[nodiscard]] static std::optional<M> fromJsonAsT(const Json& value);

private:
    JsonConvert();
    // May raise; only convert() calls it. Nothing without an error only for a text that is no integer.
    template <class T> std::optional<T> asT(const Json& value) const;
    template <class M> std::optional<M> getListChildType(const Json& list) const;
    template <RecordType T> T buildRecord(const Json& value) const;
    void logFailure(const std::string& typeName, const std::exception& error) const;
    [[noreturn]] static void throwUnimplemented(const std::string& typeName);

    JsonConvertClassCollection m_registry;
};

[[nodiscard]] inline JsonConvert& jsonConvert() {
    return JsonConvert::instance();
}

namespace detail {
// Whether a value already is a T of the plain kinds below, and that value as a T (json_convert.cpp: only
// the plain kinds are converted there).
template <class T> bool isAlready(const Json& v);
template <class T> T takeAlready(const Json& v);
// Only these kinds can already be what is asked for; records and lists never are.
template <class T>
constexpr bool kPlainKind =
    std::is_same_v<T, QString> || std::is_same_v<T, qint64> || std::is_same_v<T, double> ||
    std::is_same_v<T, bool> || std::is_same_v<T, JsonMap> || std::is_same_v<T, Json>;
} // namespace detail

template <RecordType T> T JsonConvert::buildRecord(const Json& value) const {
    const auto* entry = m_registry.find(T::kTypeName);
    if (!entry || entry->type != std::type_index(typeid(T))) throwUnimplemented(std::string(T::kTypeName));
    if (!value.is_object()) throwTypeError("value is not an object");
    return reinterpret_cast<T (*)(const Json&)>(entry->builder)(value);
}

template <class T> std::optional<T> JsonConvert::asT(const Json& value) const {
    if constexpr (std::is_same_v<T, QString>) {
        return toQString(textForm(value));
    } else if constexpr (std::is_same_v<T, qint64>) {
        const std::string text = textForm(value);
        if (auto i = parseIntText(text)) return *i;
        auto d = parseDoubleText(text);
        if (!d) return std::nullopt; // no integer and no number: nothing, silently
        if (!std::isfinite(*d)) throwFormatError("Infinity or NaN toInt");
        // Truncation toward zero; beyond the 64-bit range there is no integer to give.
        if (*d >= 9223372036854775808.0 || *d < -9223372036854775808.0)
            throwFormatError("number out of integer range");
        return qint64(*d);
    } else if constexpr (std::is_same_v<T, double>) {
        const std::string text = textForm(value);
        if (auto d = parseDoubleText(text)) return *d;
        throwFormatError("Invalid double: " + text);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        const std::string text = textForm(value);
        if (auto d = parseDateTimeText(text)) return *d;
        throwFormatError("Invalid date format: " + text);
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::string text = textForm(value);
        if (text == "0" || text == "1") return text == "1";
        return text == "true";
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        throwTypeError("value is not a map");
    } else if constexpr (RecordType<T>) {
        return buildRecord<T>(value);
    } else {
        throwUnimplemented(typeNameOf<T>());
    }
}

template <class T> std::optional<T> JsonConvert::convert(const Json& value) const {
    if (value.is_null()) return std::nullopt;
    if constexpr (detail::kPlainKind<T>) {
        if (detail::isAlready<T>(value)) return detail::takeAlready<T>(value);
    }
    try {
        return asT<T>(value);
    } catch (const std::exception& error) {
        logFailure(typeNameOf<T>(), error);
        return std::nullopt;
    }
}

template <class M> std::optional<M> JsonConvert::getListChildType(const Json& list) const {
    if constexpr (IsQList<M>::value) {
        const std::type_index wanted(typeid(M));
        for (const auto& entry : m_registry.entries()) {
            if (entry.listType == wanted)
                return reinterpret_cast<M (*)(const Json&)>(entry.listBuilder)(list);
        }
    }
    qCDebug(lcJsonConvert).noquote() << QString::fromStdString(typeNameOf<M>() + " not found");
    return std::nullopt;
}

template <class M> std::optional<M> JsonConvert::fromJsonAsT(const Json& value) {
    const JsonConvert& self = instance();
    if constexpr (std::is_same_v<M, Json>) return value;
    if (value.is_null()) return std::nullopt;
    if (value.is_array()) {
        for (const auto& element : value)
            if (!element.is_object()) throwTypeError("list element is not an object");
        return self.getListChildType<M>(value);
    }
    return self.convert<M>(value);
}

// The plain kinds are converted in json_convert.cpp, not in every user's source.
extern template std::optional<QString> JsonConvert::convert<QString>(const Json&) const;
extern template std::optional<qint64> JsonConvert::convert<qint64>(const Json&) const;
extern template std::optional<double> JsonConvert::convert<double>(const Json&) const;
extern template std::optional<bool> JsonConvert::convert<bool>(const Json&) const;
extern template std::optional<QDateTime> JsonConvert::convert<QDateTime>(const Json&) const;
extern template std::optional<Json> JsonConvert::convert<Json>(const Json&) const;
extern template std::optional<JsonMap> JsonConvert::convert<JsonMap>(const Json&) const;

// Specialisations for a list asked for through convert(): no rule, so the unimplemented error.
template <class T> struct TypeName<std::optional<T>> {
    static std::string get() { return TypeName<T>::get(); }
};

} // namespace velmora
