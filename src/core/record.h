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
// and in the source file, which includes "core/record_table.h", one name per member:
//
//     VELMORA_RECORD_IMPL(CurrencyEntity, id, code)
//
// This header is what every user of a record includes: it holds none of the table machinery, which is
// in core/record_table.h.

#include "core/json.h"
#include "core/json_convert.h"

#include <memory>
#include <optional>
#include <string_view>

namespace velmora {

// A nullable, deep-copying holder for a nested record whose type is not complete where it is declared
// (a record that contains itself, directly or through others). Copying a Box copies the record.
template <class T> class Box {
public:
    Box() = default;
    Box(std::nullopt_t) {}
    Box(T value)
        : m_ptr(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other)
        : m_ptr(other.m_ptr ? std::make_unique<T>(*other.m_ptr) : nullptr) {}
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

} // namespace velmora

// Declares the record's registry name, builder, writer and text form, and the table-driven halves
// (`readTable`, `writeTable`) that a hand-written builder or writer can call.
#define VELMORA_RECORD(Name)                                                                                 \
    static constexpr std::string_view kTypeName = #Name;                                                     \
    [[nodiscard]] static Name fromJson(const Json& json);                                                    \
    [[nodiscard]] Json toJson() const;                                                                       \
    [[nodiscard]] QString toString() const;                                                                  \
    static void readTable(Name& record, const Json& json);                                                   \
    void writeTable(Json& json) const;
