#pragma once

// A searchable dialog in which the user ticks any number of items of a list and saves; used to choose
// classifications and cities. It completes with the ticked items in the list's own order (hidden ones
// included), or with nothing when it was cancelled or dismissed.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// What the dialog keeps while it is open: the ticked identities in the order they were ticked, and
// the search text.
class MultiSelectState {
public:
    MultiSelectState(QStringList ids, QStringList labels, const QStringList& selectedIds);

    void setSearch(const QString& text) { m_search = text; }
    // Indices of the items the search shows: all of them without a search, else those whose label
    // contains the trimmed, lower-cased text (case ignored).
    [[nodiscard]] QList<int> visible() const;
    // Every visible item is ticked (and there is at least one).
    [[nodiscard]] bool allVisibleTicked() const;
    // Clears the visible items when all are ticked, else ticks them; hidden items keep their state.
    void toggleVisible();
    void setTicked(int index, bool ticked);
    [[nodiscard]] bool isTicked(int index) const { return m_ticked.contains(m_ids[index]); }
    // Indices of the ticked items in the list's order.
    [[nodiscard]] QList<int> chosen() const;

private:
    QStringList m_ids;
    QStringList m_labels;
    QStringList m_ticked;
    QString m_search;
};

// The dialog over the context's window; completes with the chosen indices, or nothing.
[[nodiscard]] QCoro::Task<std::optional<QList<int>>>
showMultiSelectIndices(QWidget* context, QStringList ids, QStringList labels, QStringList selectedIds,
                       QString title, std::function<QWidget*(int)> trailingOf = {});

template <class T>
[[nodiscard]] QCoro::Task<std::optional<QList<T>>>
showMultiSelectPicker(QWidget* context, QList<T> items, std::function<QString(const T&)> idOf,
                      std::function<QString(const T&)> labelOf, QStringList selectedIds, QString title,
                      std::function<QWidget*(const T&)> trailingOf = {}) {
    QStringList ids, labels;
    for (const T& item : items) {
        ids.append(idOf(item));
        labels.append(labelOf(item));
    }
    std::function<QWidget*(int)> trailing;
    if (trailingOf) trailing = [&items, trailingOf](int index) { return trailingOf(items[index]); };
    const std::optional<QList<int>> chosen =
        co_await showMultiSelectIndices(context, ids, labels, selectedIds, title, trailing);
    if (!chosen) co_return std::nullopt;
    QList<T> result;
    for (int index : *chosen)
        result.append(items[index]);
    co_return result;
}

} // namespace velmora
