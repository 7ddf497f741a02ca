#pragma once

#include <QList>

#include <optional>

namespace velmora {

// The first element, or nothing for an empty list.
template <class T> [[nodiscard]] std::optional<T> nullableFirst(const QList<T>& list) {
    if (list.isEmpty()) return std::nullopt;
    return list.first();
}

// The items that pass, in order; nothing (not an empty list) when none passes.
template <class T, class Test>
[[nodiscard]] std::optional<QList<T>> whereOrNull(const QList<T>& items, Test test) {
    QList<T> kept;
    for (const T& item : items)
        if (test(item)) kept.append(item);
    if (kept.isEmpty()) return std::nullopt;
    return kept;
}

} // namespace velmora
