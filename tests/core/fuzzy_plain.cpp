#include "core/fuzzy_plain.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

// Compiled optimised, unlike the other test sources: the fast path is checked against these tables on
// thousands of pairs, and unoptimised they took nearly all of the fuzzy tests' time.
namespace velmora::test::plain {
namespace {

qsizetype lcsLength(QStringView a, QStringView b) {
    std::vector<qsizetype> row(size_t(a.size()) + 1, 0);
    for (qsizetype j = 0; j < b.size(); ++j) {
        qsizetype diagonal = 0;
        for (qsizetype i = 1; i <= a.size(); ++i) {
            const qsizetype up = row[size_t(i)];
            row[size_t(i)] = a[i - 1] == b[j] ? diagonal + 1 : std::max(up, row[size_t(i - 1)]);
            diagonal = up;
        }
    }
    return row[size_t(a.size())];
}

int percent(qsizetype lcs, qsizetype total) {
    return total == 0 ? 0 : int((400 * lcs + total) / (2 * total));
}

QStringList tokens(const QString& text) {
    QStringList list;
    QString current;
    for (QChar c : text + QLatin1Char(' ')) {
        if (!c.isSpace()) {
            current += c;
        } else if (!current.isEmpty()) {
            list.append(current);
            current.clear();
        }
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace

int ratio(QStringView a, QStringView b) {
    return percent(lcsLength(a, b), a.size() + b.size());
}

int partialRatio(QStringView a, QStringView b) {
    const QStringView s = a.size() >= b.size() ? b : a;
    const QStringView l = a.size() >= b.size() ? a : b;
    if (!s.isEmpty() && l.contains(s)) return 100;
    const size_t cols = size_t(l.size()) + 1;
    std::vector<qsizetype> m((size_t(s.size()) + 1) * cols, 0);
    auto at = [&](qsizetype i, qsizetype j) -> qsizetype& { return m[size_t(i) * cols + size_t(j)]; };
    for (qsizetype i = 1; i <= s.size(); ++i)
        for (qsizetype j = 1; j <= l.size(); ++j)
            at(i, j) = s[i - 1] == l[j - 1] ? at(i - 1, j - 1) + 1 : std::max(at(i - 1, j), at(i, j - 1));
    std::vector<std::pair<qsizetype, qsizetype>> blocks{{s.size(), l.size()}};
    qsizetype i = s.size(), j = l.size();
    bool inRun = false;
    while (i > 0 && j > 0) {
        if (s[i - 1] == l[j - 1] && at(i, j) == at(i - 1, j - 1) + 1) {
            --i, --j;
            if (inRun)
                blocks.back() = {i, j};
            else
                blocks.push_back({i, j});
            inRun = true;
        } else {
            inRun = false;
            at(i - 1, j) >= at(i, j - 1) ? --i : --j;
        }
    }
    int best = 0;
    for (auto [inShort, inLong] : blocks) {
        const qsizetype start = std::max<qsizetype>(0, inLong - inShort);
        const QStringView window = l.mid(start, std::min(s.size(), l.size() - start));
        const qsizetype lcs = lcsLength(s, window), total = s.size() + window.size();
        if (total > 0 && 2000 * lcs > 995 * total) return 100;
        best = std::max(best, percent(lcs, total));
    }
    return best;
}

int tokenSetRatio(const QString& a, const QString& b) {
    const QStringList ta = tokens(a), tb = tokens(b);
    QStringList common, onlyA, onlyB;
    std::set_intersection(ta.begin(), ta.end(), tb.begin(), tb.end(), std::back_inserter(common));
    std::set_difference(ta.begin(), ta.end(), tb.begin(), tb.end(), std::back_inserter(onlyA));
    std::set_difference(tb.begin(), tb.end(), ta.begin(), ta.end(), std::back_inserter(onlyB));
    const QString intersection = common.join(' ');
    const QString combinedA = (intersection + ' ' + onlyA.join(' ')).trimmed();
    const QString combinedB = (intersection + ' ' + onlyB.join(' ')).trimmed();
    return std::max(
        {ratio(intersection, combinedA), ratio(intersection, combinedB), ratio(combinedA, combinedB)});
}

} // namespace velmora::test::plain
