#pragma once

// Fuzzy ranking of items by a label, as the search boxes use it: each label is scored against the
// query with the better of the partial ratio and the token-set ratio (0 to 100); labels below 55 are
// dropped, the rest ranked highest first (ties in input order) and the first six kept.

#include <QList>
#include <QString>

#include <functional>

namespace velmora::fuzzy {

inline constexpr int kThreshold = 55;
inline constexpr int kLimit = 6;
// Texts are compared on their first 256 UTF-16 code units, far more than any name or title holds:
// the measures cost the product of the two lengths, and a pasted paragraph must not stall typing.
inline constexpr qsizetype kMaxCompared = 256;

// The similarity measures, on texts as UTF-16 code units. ratio: 100 x (|a|+|b|-D)/(|a|+|b|) where D
// counts insertions and deletions 1 and substitutions 2; two empty texts give 0.
[[nodiscard]] int ratio(const QString& a, const QString& b);
// The best ratio of the shorter text against the windows of the longer one that its matching blocks
// point at; 100 when the shorter text occurs in the longer.
[[nodiscard]] int partialRatio(const QString& a, const QString& b);
// The best ratio among the sorted common tokens and each side's tokens appended to them.
[[nodiscard]] int tokenSetRatio(const QString& a, const QString& b);
// max(partialRatio, tokenSetRatio); both texts already lower-cased.
[[nodiscard]] int score(const QString& query, const QString& label);

// Indices (into 0..count-1) of the kept labels, best first.
[[nodiscard]] QList<qsizetype> rank(qsizetype count, const std::function<QString(qsizetype)>& labelAt,
                                    const QString& query);

} // namespace velmora::fuzzy

namespace velmora {

// At most six items ranked by how well their label matches the query (not trimmed, case ignored).
template <class T, class LabelOf>
[[nodiscard]] QList<T> fuzzyFilter(const QList<T>& items, LabelOf labelOf, const QString& query) {
    QList<T> result;
    const QList<qsizetype> order = fuzzy::rank(
        items.size(), [&](qsizetype i) { return QString(labelOf(items[i])); }, query);
    result.reserve(order.size());
    for (qsizetype i : order)
        result.append(items[i]);
    return result;
}

} // namespace velmora
