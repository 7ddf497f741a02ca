#pragma once

// The record form shared by every payload record. A record is a plain struct with one field per JSON
// key, named as the key; one field table, in the key table's order, drives its builder (`fromJson`),
// its writer (`toJson`) and its text form (`toString`). In the header:
//
//     struct CurrencyEntity {
//         std::optional<qint64> id;
//         std::optional<QString> code;
//         VELMORA_RECORD(CurrencyEntity)
//     };
//
// and in the source file:
//
//     VELMORA_RECORD_IMPL(CurrencyEntity,
//         field("id", &CurrencyEntity::id),
//         field("code", &CurrencyEntity::code))
//
// Field kinds follow from the member's type: std::optional of QString, qint64, double, bool, QDateTime,
// Json (any value, held as received), a record, or a QList of any of these; Box<R> for a nested record
// that contains its enclosing record; a plain (non-optional) member keeps its default when the key is
// missing or does not convert. secretField() marks a value that toString() masks; customField<Codec>()
// reads and writes a field through a codec of its own.

#include "core/json.h"
#include "core/json_convert.h"

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace velmora {

// A nullable, deep-copying holder for a nested record whose type is not complete where it is declared
// (a record that contains itself, directly or through others). Copying a Box copies the record.
template <class T> class Box {
public:
    Box() = default;
    Box(std::nullopt_t) {}
    Box(T value) : m_ptr(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : m_ptr(other.m_ptr ? std::make_unique<T>(*other.m_ptr) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) m_ptr = other.m_ptr ? std::make_unique<T>(*other.m_ptr) : nullptr;
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    Box& operator=(T value) {
        m_ptr = std::make_unique<T>(std::move(value));
        return *this;
    }
    ~Box() = default;

    [[nodiscard]] bool has_value() const { return bool(m_ptr); }
    explicit operator bool() const { return bool(m_ptr); }
    T& operator*() { return *m_ptr; }
    const T& operator*() const { return *m_ptr; }
    T* operator->() { return m_ptr.get(); }
    const T* operator->() const { return m_ptr.get(); }
    void reset() { m_ptr.reset(); }

private:
    std::unique_ptr<T> m_ptr;
};

namespace record {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsBox : std::false_type {};
template <class T> struct IsBox<Box<T>> : std::true_type { using Inner = T; };

// A value of one field kind to JSON.
template <class X> Json writeValue(const X& value) {
    if constexpr (std::is_same_v<X, QString>) return value.toStdString();
    else if constexpr (std::is_same_v<X, QDateTime>) return value.isValid() ? Json(isoDateTimeText(value).toStdString()) : Json();
    else if constexpr (std::is_same_v<X, Json>) return value;
    else if constexpr (std::is_same_v<X, JsonMap>) return value.value;
    else if constexpr (IsQList<X>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(writeValue(element));
        return out;
    } else if constexpr (IsBox<X>::value) return value ? value->toJson() : Json();
    else if constexpr (RecordType<X>) return value.toJson();
    else return Json(value);
}

// A list key: null leaves the field as it is, anything but a list raises, and an element that converts
// to nothing raises; the error aborts the whole record.
template <class E> QList<E> readList(const Json& value) {
    if (!value.is_array()) throwTypeError("list key does not hold a list");
    QList<E> out;
    out.reserve(qsizetype(value.size()));
    for (const auto& element : value) {
        auto converted = jsonConvert().convert<E>(element);
        if (!converted) throwTypeError("list element converts to nothing");
        out.push_back(std::move(*converted));
    }
    return out;
}

// The default codec: reads and writes by the member's type.
struct DefaultCodec {
    template <class V> static void read(const Json& value, V& out) {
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
            if (auto converted = jsonConvert().convert<typename IsBox<V>::Inner>(value)) out = std::move(*converted);
        } else if constexpr (IsQList<V>::value) {
            if (!value.is_null()) out = readList<typename IsQList<V>::Element>(value);
        } else {
            if (auto converted = jsonConvert().convert<V>(value)) out = std::move(*converted);
        }
    }
    template <class V> static Json write(const V& in) {
        if constexpr (IsOptional<V>::value) return in ? writeValue(*in) : Json();
        else return writeValue(in);
    }
};

template <class Owner, class V, class Codec> struct FieldDef {
    std::string_view key;
    V Owner::*member;
    bool secret = false;
};

// Reads the keys of one object in table order. The server mostly sends keys in the same order, so each
// look-up first tries the position after the previous hit.
class ObjectReader {
public:
    explicit ObjectReader(const Json& object) : m_object(object.is_object() ? &object.get_ref<const Json::object_t&>() : nullptr) {}
    [[nodiscard]] const Json& get(std::string_view key);

private:
    const Json::object_t* m_object;
    std::size_t m_cursor = 0;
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
    static int& depth() {
        thread_local int value = 0;
        return value;
    }
};

template <class Owner, class... Fields> void readFields(Owner& record, const Json& object, const std::tuple<Fields...>& table) {
    ObjectReader reader(object);
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 using F = std::decay_t<decltype(f)>;
                 F::codec::read(reader.get(f.key), record.*(f.member));
             }()),
             ...);
        },
        table);
}

template <class Owner, class... Fields> void writeFields(const Owner& record, Json& object, const std::tuple<Fields...>& table) {
    const bool maskSecrets = MaskSecrets::active();
    if (!object.is_object()) object = Json::object();
    object.get_ref<Json::object_t&>().reserve(sizeof...(Fields));
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 using F = std::decay_t<decltype(f)>;
                 Json value = F::codec::write(record.*(f.member));
                 if (maskSecrets && f.secret && !value.is_null()) value = maskedSecret().toStdString();
                 appendKey(object, f.key, std::move(value));
             }()),
             ...);
        },
        table);
}

} // namespace record

template <class Owner, class V, class Codec = record::DefaultCodec> struct Field : record::FieldDef<Owner, V, Codec> {
    using codec = Codec;
};

template <class Owner, class V> constexpr auto field(std::string_view key, V Owner::*member) {
    return Field<Owner, V>{{key, member, false}};
}
template <class Owner, class V> constexpr auto secretField(std::string_view key, V Owner::*member) {
    return Field<Owner, V>{{key, member, true}};
}
template <class Codec, class Owner, class V> constexpr auto customField(std::string_view key, V Owner::*member) {
    return Field<Owner, V, Codec>{{key, member, false}};
}

} // namespace velmora

// Declares the record's registry name, builder, writer and text form, and the table-driven halves
// (`readTable`, `writeTable`) that a hand-written builder or writer can call.
#define VELMORA_RECORD(Name)                                                                                   \
    static constexpr std::string_view kTypeName = #Name;                                                       \
    [[nodiscard]] static Name fromJson(const Json& json);                                                      \
    [[nodiscard]] Json toJson() const;                                                                         \
    [[nodiscard]] QString toString() const;                                                                    \
    static void readTable(Name& record, const Json& json);                                                     \
    void writeTable(Json& json) const;

// Defines the table-driven halves and toString (the writer's map as compact text, secrets masked, also
// in nested records).
#define VELMORA_RECORD_FIELDS(Name, ...)                                                                       \
    namespace {                                                                                                \
    const auto& Name##_fieldTable() {                                                                          \
        using velmora::field;                                                                                  \
        using velmora::secretField;                                                                            \
        static const auto table = std::make_tuple(__VA_ARGS__);                                                \
        return table;                                                                                          \
    }                                                                                                          \
    }                                                                                                          \
    void Name::readTable(Name& record, const Json& json) {                                                     \
        velmora::record::readFields(record, json, Name##_fieldTable());                                        \
    }                                                                                                          \
    void Name::writeTable(Json& json) const { velmora::record::writeFields(*this, json, Name##_fieldTable()); } \
    QString Name::toString() const {                                                                           \
        velmora::record::MaskSecrets masking;                                                                  \
        return velmora::jsonText(toJson());                                                                    \
    }

// The usual builder and writer: exactly the table.
#define VELMORA_RECORD_DEFAULTS(Name)                                                                          \
    Name Name::fromJson(const Json& json) {                                                                    \
        Name record;                                                                                           \
        readTable(record, json);                                                                               \
        return record;                                                                                         \
    }                                                                                                          \
    Json Name::toJson() const {                                                                                \
        Json json = Json::object();                                                                            \
        writeTable(json);                                                                                      \
        return json;                                                                                           \
    }

#define VELMORA_RECORD_IMPL(Name, ...)                                                                         \
    VELMORA_RECORD_FIELDS(Name, __VA_ARGS__)                                                                   \
    VELMORA_RECORD_DEFAULTS(Name)
