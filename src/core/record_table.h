#pragma once

// The field table of a record, for the record's own source file. One entry per data member, in key
// order:
//
//     VELMORA_RECORD_IMPL(ConfiguredDiscountEntity, id, name, discountTypeID, secret(couponCode), products)
//
// An entry is one of
//   member                          the key is the member's name;
//   secret(member)                  the value travels, but toString() masks it;
//   custom(Codec, member)           read and written by Codec::read(const Json&, V&) / Codec::write(const
//                                   V&);
//   strict(member)                  a value of another JSON type than the member's raises a type error
//                                   (see .strict() below);
//   strictOr(member, "Other")       strict, and the second spelling when the key is missing or null;
//   field("key", &Name::member)     for a key that is no valid member name, and for options:
//       .secret()                   as secret(member);
//       .strict()                   a value of another JSON type than the member's raises a type error
//                                   (a text only from a string, a number only from a number of its kind,
//                                   a flag only from true or false, a list element only from an object);
//       .orKey("Other")             when the key is missing or null, the value under the second spelling.
//
// The build fails when the table leaves out a data member of the record (the record is an aggregate: a
// brace list with one more element than the table has entries must not initialise it) or names a key
// twice.
//
// Field kinds follow from the member's type: std::optional of QString, qint64, double, bool, QDateTime,
// Json (any value, held as received), a record, or a QList of any of these; Box<R> for a nested record
// that contains its enclosing record; a plain (non-optional) member keeps its default when the key is
// missing or does not convert.

#include "core/json.h"
#include "core/json_convert.h"
#include "core/record.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velmora::record {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsBox : std::false_type {};
template <class T> struct IsBox<Box<T>> : std::true_type { using Inner = T; };

// A value of one field kind to JSON.
template <class X> Json writeValue(const X& value);

// A list key: null leaves the field as it is, anything but a list raises, and an element that converts
// to nothing raises; the error aborts the whole record.
template <class E> QList<E> readList(const Json& value);

// The default codec: reads and writes by the member's type.
struct DefaultCodec {
    template <class V> static void read(const Json& value, V& out);
    template <class V> static Json write(const V& in);
};

// Strict reading: the value must already be of the member's JSON type; null and a missing key leave the
// field as it is.
struct StrictCodec {
    template <class V> static void read(const Json& value, V& out);
    template <class V> static Json write(const V& in) { return DefaultCodec::write(in); }
};

// The common kinds are converted in one place (record.cpp), not in every record's source.
// clang-format off
#define VELMORA_RECORD_COMMON_KINDS(X) \
    X(std::optional<QString>) \
    X(std::optional<qint64>) \
    X(std::optional<double>) \
    X(std::optional<bool>) \
    X(std::optional<QDateTime>) \
    X(std::optional<Json>) \
    X(std::optional<QStringList>) \
    X(std::optional<QList<qint64>>) \
    X(QString) \
    X(qint64) \
    X(double) \
    X(bool) \
    X(Json)
// clang-format on
#define VELMORA_RECORD_EXTERN_KIND(V)                                                                        \
    extern template void DefaultCodec::read<V>(const Json&, V&);                                             \
    extern template Json DefaultCodec::write<V>(const V&);
VELMORA_RECORD_COMMON_KINDS(VELMORA_RECORD_EXTERN_KIND)
#undef VELMORA_RECORD_EXTERN_KIND

template <class Owner, class V, class Codec = DefaultCodec> struct Field {
    std::string_view key;
    V Owner::*member;
    bool masked = false;
    std::string_view otherKey = {};

    [[nodiscard]] constexpr Field secret() const {
        Field f = *this;
        f.masked = true;
        return f;
    }
    [[nodiscard]] constexpr Field<Owner, V, StrictCodec> strict() const {
        return {key, member, masked, otherKey};
    }
    [[nodiscard]] constexpr Field orKey(std::string_view other) const {
        Field f = *this;
        f.otherKey = other;
        return f;
    }
};

[[nodiscard]] QString maskedSecret();

// While one of these lives on a thread, every writer on it masks secret fields: toString() of a record
// masks the secrets of the records nested in it too.
class MaskSecrets {
public:
    MaskSecrets() { ++depth(); }
    ~MaskSecrets() { --depth(); }
    MaskSecrets(const MaskSecrets&) = delete;
    MaskSecrets& operator=(const MaskSecrets&) = delete;
    [[nodiscard]] static bool active() { return depth() > 0; }

private:
    static int& depth();
};

// ---- the run-time table -------------------------------------------------------------------------------

// How one member is read and written, without its type: one pair of functions per (codec, member type),
// shared by every field of that kind in the program.
struct FieldOps {
    void (*read)(const Json& value, void* member); // null for a field that is only written
    Json (*write)(const void* member);
};

// One entry of a record's table as the reader and the writer walk it.
struct FieldEntry {
    std::string_view key;
    std::string_view otherKey;
    std::size_t offset; // of the member in the record
    const FieldOps* ops;
    bool masked;
};

using FieldEntries = std::span<const FieldEntry>;

// Reads the keys of the object in table order into the record's members. The server mostly sends keys
// in the same order, so each look-up first tries the position after the previous hit.
void readFields(void* record, const Json& object, FieldEntries table);
// Appends the members under their keys in table order (secrets masked while MaskSecrets is active).
void writeFields(const void* record, Json& object, FieldEntries table);

template <class Codec, class V> void readMember(const Json& value, void* member) {
    Codec::read(value, *static_cast<V*>(member));
}
template <class Codec, class V> Json writeMember(const void* member) {
    return Codec::write(*static_cast<const V*>(member));
}

template <class Codec, class V> struct CodecOps { static const FieldOps ops; };
template <class Codec, class V>
const FieldOps CodecOps<Codec, V>::ops{&readMember<Codec, V>, &writeMember<Codec, V>};

// For tables that are only written (request bodies): the codec needs no reader.
template <class Codec, class V> struct WriterOps { static const FieldOps ops; };
template <class Codec, class V> const FieldOps WriterOps<Codec, V>::ops{nullptr, &writeMember<Codec, V>};

// The common kinds' functions are in record.cpp.
#define VELMORA_RECORD_EXTERN_OPS(V)                                                                         \
    extern template void readMember<DefaultCodec, V>(const Json&, void*);                                    \
    extern template Json writeMember<DefaultCodec, V>(const void*);                                          \
    extern template struct CodecOps<DefaultCodec, V>;
VELMORA_RECORD_COMMON_KINDS(VELMORA_RECORD_EXTERN_OPS)
#undef VELMORA_RECORD_EXTERN_OPS

template <bool kWriteOnly, class Codec, class V> const FieldOps* opsOf() {
    if constexpr (kWriteOnly)
        return &WriterOps<Codec, V>::ops;
    else
        return &CodecOps<Codec, V>::ops;
}

// The run-time entry of one field: the member's offset in a record of the table (the probe) and its
// kind's functions. A table is an array of these, one call per field, so no type holds the whole table.
template <bool kWriteOnly, class Owner, class V, class Codec>
FieldEntry entryOf(const Owner& probe, const Field<Owner, V, Codec>& f) {
    const auto* base = reinterpret_cast<const char*>(&probe);
    return FieldEntry{f.key, f.otherKey,
                      std::size_t(reinterpret_cast<const char*>(&(probe.*(f.member))) - base),
                      opsOf<kWriteOnly, Codec, V>(), f.masked};
}

// Two entries name the same member only when they have the same owner and member type.
template <class Owner, class V, class C1, class C2>
constexpr bool sameMember(const Field<Owner, V, C1>& a, const Field<Owner, V, C2>& b) {
    return a.member == b.member;
}
constexpr bool sameMember(const auto&, const auto&) {
    return false;
}

template <class F, class... Fields> constexpr int timesNamed(const F& x, const Fields&... all) {
    return (int(sameMember(x, all)) + ...);
}

// No key twice, and no member twice under two keys.
template <class... Fields> constexpr bool distinctEntries(const Fields&... f) {
    const std::array<std::string_view, sizeof...(Fields)> keys{f.key...};
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] == keys[j]) return false;
    return ((timesNamed(f, f...) == 1) && ...);
}

template <class T> RecordKind kindOf() {
    return RecordKind{T::kTypeName,
                      &typeid(T),
                      &typeid(QList<T>),
                      reinterpret_cast<void*>(&T::fromJson),
                      reinterpret_cast<void*>(&JsonConvertClassCollection::buildList<T>),
                      [](const void* record) { return static_cast<const T*>(record)->toJson(); },
                      [](const Json& json) { return T::fromJson(json).toJson(); }};
}

// ---- templates --------------------------------------------------------------------------------------

template <class X> Json writeValue(const X& value) {
    if constexpr (std::is_same_v<X, QString>)
        return value.toStdString();
    else if constexpr (std::is_same_v<X, QDateTime>)
        return value.isValid() ? Json(isoDateTimeText(value).toStdString()) : Json();
    else if constexpr (std::is_same_v<X, Json>)
        return value;
    else if constexpr (std::is_same_v<X, JsonMap>)
        return value.value;
    else if constexpr (IsQList<X>::value) {
        Json out = Json::array();
        for (const auto& element : value)
            out.push_back(writeValue(element));
        return out;
    } else if constexpr (IsBox<X>::value)
        return value ? value->toJson() : Json();
    else if constexpr (RecordType<X>)
        return value.toJson();
    else
        return Json(value);
}

namespace detail {
template <class E> E convertedElement(const Json& element) {
    auto converted = jsonConvert().convert<E>(element);
    if (!converted) throwTypeError("list element converts to nothing");
    return std::move(*converted);
}
} // namespace detail

template <class E> QList<E> readList(const Json& value) {
    if (!value.is_array()) throwTypeError("list key does not hold a list");
    return ::velmora::detail::makeList<E, &detail::convertedElement<E>>(value);
}

template <class V> void DefaultCodec::read(const Json& value, V& out) {
    if constexpr (IsOptional<V>::value) {
        using X = typename IsOptional<V>::Inner;
        if constexpr (std::is_same_v<X, Json>) {
            if (!value.is_null()) out = value;
        } else if constexpr (IsQList<X>::value) {
            if (!value.is_null()) out = readList<typename IsQList<X>::Element>(value);
        } else {
            if (auto converted = jsonConvert().convert<X>(value)) out = std::move(*converted);
        }
    } else if constexpr (IsBox<V>::value) {
        if (auto converted = jsonConvert().convert<typename IsBox<V>::Inner>(value))
            out = std::move(*converted);
    } else if constexpr (IsQList<V>::value) {
        if (!value.is_null()) out = readList<typename IsQList<V>::Element>(value);
    } else {
        if (auto converted = jsonConvert().convert<V>(value)) out = std::move(*converted);
    }
}

template <class V> Json DefaultCodec::write(const V& in) {
    if constexpr (IsOptional<V>::value)
        return in ? writeValue(*in) : Json();
    else
        return writeValue(in);
}

namespace detail {
// The value as X when it already is of X's JSON type; a type error otherwise.
template <class X> X strictValue(const Json& value) {
    if constexpr (std::is_same_v<X, QString>) {
        if (!value.is_string()) throwTypeError("value is not a text");
        return toQString(value.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<X, qint64>) {
        if (!value.is_number_integer()) throwTypeError("value is not a whole number");
        return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    } else if constexpr (std::is_same_v<X, double>) {
        if (!value.is_number()) throwTypeError("value is not a number");
        return value.get<double>();
    } else if constexpr (std::is_same_v<X, bool>) {
        if (!value.is_boolean()) throwTypeError("value is not true or false");
        return value.get<bool>();
    } else if constexpr (std::is_same_v<X, Json>) {
        return value;
    } else if constexpr (IsQList<X>::value) {
        using E = typename IsQList<X>::Element;
        if (!value.is_array()) throwTypeError("value is not a list");
        X out;
        out.reserve(qsizetype(value.size()));
        for (const auto& element : value) {
            if constexpr (RecordType<E>) {
                if (!element.is_object()) throwTypeError("list element is not an object");
                out.push_back(E::fromJson(element));
            } else {
                out.push_back(strictValue<E>(element));
            }
        }
        return out;
    } else if constexpr (RecordType<X>) {
        if (!value.is_object()) throwTypeError("value is not an object");
        return X::fromJson(value);
    } else {
        static_assert(RecordType<X>, "no strict reading for this kind");
    }
}
} // namespace detail

template <class V> void StrictCodec::read(const Json& value, V& out) {
    if (value.is_null()) return;
    if constexpr (IsOptional<V>::value)
        out = detail::strictValue<typename IsOptional<V>::Inner>(value);
    else
        out = detail::strictValue<V>(value);
}

} // namespace velmora::record

namespace velmora {

template <class Owner, class V> constexpr auto field(std::string_view key, V Owner::*member) {
    return record::Field<Owner, V>{key, member};
}
template <class Codec, class Owner, class V>
constexpr auto customField(std::string_view key, V Owner::*member) {
    return record::Field<Owner, V, Codec>{key, member};
}

} // namespace velmora

// ---- the table macros ---------------------------------------------------------------------------------

#define VELMORA_PP_CAT(a, ...) VELMORA_PP_CAT_I(a, __VA_ARGS__)
#define VELMORA_PP_CAT_I(a, ...) a##__VA_ARGS__
#define VELMORA_PP_SECOND(a, b, ...) b
#define VELMORA_PP_PROBE_PAREN(...) ~, 1
#define VELMORA_PP_IS_PAREN(x) VELMORA_PP_IS_PAREN_I(VELMORA_PP_PROBE_PAREN x, 0)
#define VELMORA_PP_IS_PAREN_I(...) VELMORA_PP_SECOND(__VA_ARGS__)
#define VELMORA_PP_IF(c) VELMORA_PP_CAT(VELMORA_PP_IF_, c)
#define VELMORA_PP_IF_1(t, f) t
#define VELMORA_PP_IF_0(t, f) f
#define VELMORA_PP_UNPAREN(...) __VA_ARGS__
#define VELMORA_PP_APPLY(m, args) m args

// m(Name, entry) for every entry, comma-separated; up to 256 entries.
#define VELMORA_PP_PARENS ()
#define VELMORA_PP_EXPAND(...)                                                                               \
    VELMORA_PP_EXPAND3(VELMORA_PP_EXPAND3(VELMORA_PP_EXPAND3(VELMORA_PP_EXPAND3(__VA_ARGS__))))
#define VELMORA_PP_EXPAND3(...)                                                                              \
    VELMORA_PP_EXPAND2(VELMORA_PP_EXPAND2(VELMORA_PP_EXPAND2(VELMORA_PP_EXPAND2(__VA_ARGS__))))
#define VELMORA_PP_EXPAND2(...)                                                                              \
    VELMORA_PP_EXPAND1(VELMORA_PP_EXPAND1(VELMORA_PP_EXPAND1(VELMORA_PP_EXPAND1(__VA_ARGS__))))
#define VELMORA_PP_EXPAND1(...) __VA_ARGS__
#define VELMORA_PP_FOR_EACH(m, Name, ...)                                                                    \
    __VA_OPT__(VELMORA_PP_EXPAND(VELMORA_PP_FOR_EACH_I(m, Name, __VA_ARGS__)))
#define VELMORA_PP_FOR_EACH_I(m, Name, entry, ...)                                                           \
    m(Name, entry) __VA_OPT__(, VELMORA_PP_FOR_EACH_AGAIN VELMORA_PP_PARENS(m, Name, __VA_ARGS__))
#define VELMORA_PP_FOR_EACH_AGAIN() VELMORA_PP_FOR_EACH_I

// An entry is a plain member name, or a marker that turns into "(kind, arguments)" when pasted after
// VELMORA_FIELD_MARK_.
#define VELMORA_FIELD_MARK_secret(member) (VELMORA_FIELD_SECRET, member)
#define VELMORA_FIELD_MARK_custom(Codec, member) (VELMORA_FIELD_CUSTOM, Codec, member)
#define VELMORA_FIELD_MARK_field(...) (VELMORA_FIELD_EXPR, ::velmora::field(__VA_ARGS__))
#define VELMORA_FIELD_MARK_strict(member) (VELMORA_FIELD_STRICT, member)
#define VELMORA_FIELD_MARK_strictOr(member, other) (VELMORA_FIELD_STRICT_OR, member, other)
#define VELMORA_FIELD_SECRET(Name, member) ::velmora::field(#member, &Name::member).secret()
#define VELMORA_FIELD_CUSTOM(Name, Codec, member) ::velmora::customField<Codec>(#member, &Name::member)
#define VELMORA_FIELD_EXPR(Name, ...) __VA_ARGS__
#define VELMORA_FIELD_STRICT(Name, member) ::velmora::field(#member, &Name::member).strict()
#define VELMORA_FIELD_STRICT_OR(Name, member, other)                                                         \
    ::velmora::field(#member, &Name::member).strict().orKey(other)

#define VELMORA_FIELD_ENTRY(Name, entry)                                                                     \
    VELMORA_PP_IF(VELMORA_PP_IS_PAREN(VELMORA_PP_CAT(VELMORA_FIELD_MARK_, entry)))                           \
    (VELMORA_FIELD_MARKED, VELMORA_FIELD_PLAIN)(Name, entry, VELMORA_PP_CAT(VELMORA_FIELD_MARK_, entry))
#define VELMORA_FIELD_PLAIN(Name, entry, marked) ::velmora::field(#entry, &Name::entry)
#define VELMORA_FIELD_MARKED(Name, entry, marked)                                                            \
    VELMORA_PP_APPLY(VELMORA_FIELD_MARKED_I, (Name, VELMORA_PP_UNPAREN marked))
#define VELMORA_FIELD_MARKED_I(Name, kind, ...) kind(Name, __VA_ARGS__)
// The run-time entry of an entry, for a table with a `probe` record in scope.
#define VELMORA_FIELD_DESCRIBE(Name, entry)                                                                  \
    ::velmora::record::entryOf<false>(probe, VELMORA_FIELD_ENTRY(Name, entry))
#define VELMORA_FIELD_BRACE(Name, entry)                                                                     \
    {}

// Fails the build when a table leaves out a data member of the aggregate Name (one brace per entry plus
// one more must not initialise it) or names a key or a member twice. entry(Name, e) makes the Field of an
// entry. Every table of records and of request bodies goes through it.
#define VELMORA_TABLE_CHECKS(Name, entry, ...)                                                               \
    static_assert(                                                                                           \
        []<class T>() {                                                                                      \
            return !requires {                                                                               \
                T{VELMORA_PP_FOR_EACH(VELMORA_FIELD_BRACE, Name, __VA_ARGS__), {}};                          \
            };                                                                                               \
        }.template operator()<Name>(),                                                                       \
        "the field table of " #Name " leaves out a data member");                                            \
    static_assert(::velmora::record::distinctEntries(VELMORA_PP_FOR_EACH(entry, Name, __VA_ARGS__)),         \
                  "the field table of " #Name " names a key or a member twice")

// The run-time entries of a table, an array built once from a probe record; describe(Name, e) makes the
// entry of one field.
#define VELMORA_TABLE_ENTRIES(Name, describe, ...)                                                           \
    [] {                                                                                                     \
        const Name probe{};                                                                                  \
        return std::array{VELMORA_PP_FOR_EACH(describe, Name, __VA_ARGS__)};                                 \
    }()

// Defines the table-driven halves, toString (the writer's map as compact text, secrets masked, also in
// nested records) and the record's kind, and checks the table against the record's members.
#define VELMORA_RECORD_FIELDS(Name, ...)                                                                     \
    VELMORA_TABLE_CHECKS(Name, VELMORA_FIELD_ENTRY, __VA_ARGS__);                                            \
    namespace {                                                                                              \
    ::velmora::record::FieldEntries Name##_fieldEntries() {                                                  \
        static const auto entries = VELMORA_TABLE_ENTRIES(Name, VELMORA_FIELD_DESCRIBE, __VA_ARGS__);        \
        return entries;                                                                                      \
    }                                                                                                        \
    }                                                                                                        \
    void Name::readTable(Name& record, const Json& json) {                                                   \
        ::velmora::record::readFields(&record, json, Name##_fieldEntries());                                 \
    }                                                                                                        \
    void Name::writeTable(Json& json) const {                                                                \
        ::velmora::record::writeFields(this, json, Name##_fieldEntries());                                   \
    }                                                                                                        \
    QString Name::toString() const {                                                                         \
        ::velmora::record::MaskSecrets masking;                                                              \
        return ::velmora::jsonText(toJson());                                                                \
    }                                                                                                        \
    const ::velmora::RecordKind& Name##RecordKind() {                                                        \
        static const ::velmora::RecordKind kind = ::velmora::record::kindOf<Name>();                         \
        return kind;                                                                                         \
    }

// The usual builder and writer: exactly the table.
#define VELMORA_RECORD_DEFAULTS(Name)                                                                        \
    Name Name::fromJson(const Json& json) {                                                                  \
        Name record;                                                                                         \
        readTable(record, json);                                                                             \
        return record;                                                                                       \
    }                                                                                                        \
    Json Name::toJson() const {                                                                              \
        Json json = Json::object();                                                                          \
        writeTable(json);                                                                                    \
        return json;                                                                                         \
    }

#define VELMORA_RECORD_IMPL(Name, ...)                                                                       \
    VELMORA_RECORD_FIELDS(Name, __VA_ARGS__)                                                                 \
    VELMORA_RECORD_DEFAULTS(Name)
