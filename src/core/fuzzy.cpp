#include "core/fuzzy.h"

#include <algorithm>
#include <vector>

namespace velmora::fuzzy {
namespace {

// Longest common subsequence length; D = |a| + |b| - 2 LCS when substitutions cost 2.
qsizetype lcsLength(QStringView a, QStringView b) {
    if (a.size() > b.size()) std::swap(a, b);
    if (a.isEmpty()) return 0;
    // Scratch rows are reused: the ranking runs this for thousands of labels per keystroke.
    thread_local std::vector<qsizetype> row;
    row.assign(size_t(a.size()) + 1, 0);
    for (qsizetype j = 0; j < b.size(); ++j) {
        qsizetype diagonal = 0;
        const QChar cb = b[j];
        for (qsizetype i = 1; i <= a.size(); ++i) {
            const qsizetype up = row[size_t(i)];
            row[size_t(i)] = a[i - 1] == cb ? diagonal + 1 : std::max(up, row[size_t(i - 1)]);
            diagonal = up;
        }
    }
    return row[size_t(a.size())];
}

// round(100 x 2 LCS / total), halves away from zero, in whole numbers.
int percent(qsizetype lcs, qsizetype total) {
    if (total == 0) return 0;
    return int((400 * lcs + total) / (2 * total));
}

// 2 LCS / total > 0.995
bool nearlyEqual(qsizetype lcs, qsizetype total) {
    return 2000 * lcs > 995 * total;
}

struct Block {
    qsizetype inShort;
    qsizetype inLong;
};

// Starts of the runs that an optimal insert/delete alignment of s and l matches, in order, then the
// empty closing block at both ends.
std::vector<Block> matchingBlocks(QStringView s, QStringView l) {
    const size_t rows = size_t(s.size()) + 1, cols = size_t(l.size()) + 1;
    thread_local std::vector<qsizetype> m;
    m.assign(rows * cols, 0);
    auto at = [&](qsizetype i, qsizetype j) -> qsizetype& { return m[size_t(i) * cols + size_t(j)]; };
    for (qsizetype i = 1; i <= s.size(); ++i)
        for (qsizetype j = 1; j <= l.size(); ++j)
            at(i, j) = s[i - 1] == l[j - 1] ? at(i - 1, j - 1) + 1 : std::max(at(i - 1, j), at(i, j - 1));

    std::vector<Block> reversed;
    qsizetype i = s.size(), j = l.size();
    bool inRun = false;
    while (i > 0 && j > 0) {
        if (s[i - 1] == l[j - 1] && at(i, j) == at(i - 1, j - 1) + 1) {
            --i, --j;
            if (inRun)
                reversed.back() = {i, j};
            else
                reversed.push_back({i, j});
            inRun = true;
            continue;
        }
        inRun = false;
        if (at(i - 1, j) >= at(i, j - 1))
            --i;
        else
            --j;
    }
    std::vector<Block> blocks(reversed.rbegin(), reversed.rend());
    blocks.push_back({s.size(), l.size()});
    return blocks;
}

QStringList tokens(const QString& text) {
    QStringList list;
    qsizetype start = -1;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        const bool space = k == text.size() || text[k].isSpace();
        if (space && start >= 0) {
            list.append(text.mid(start, k - start));
            start = -1;
        } else if (!space && start < 0) {
            start = k;
        }
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace

int ratio(const QString& a, const QString& b) {
    return percent(lcsLength(a, b), a.size() + b.size());
}

int partialRatio(const QString& a, const QString& b) {
    const bool aIsLonger = a.size() >= b.size();
    const QString& s = aIsLonger ? b : a;
    const QString& l = aIsLonger ? a : b;
    // A text found whole inside the other is a perfect partial match; the block search below can miss
    // it when the alignment happens to spread the shorter text's letters.
    if (!s.isEmpty() && l.contains(s)) return 100;
    int best = 0;
    for (const Block& block : matchingBlocks(s, l)) {
        const qsizetype start = std::max<qsizetype>(0, block.inLong - block.inShort);
        const QStringView window = QStringView(l).mid(start, std::min(s.size(), l.size() - start));
        const qsizetype total = s.size() + window.size();
        const qsizetype lcs = lcsLength(s, window);
        if (total > 0 && nearlyEqual(lcs, total)) return 100;
        best = std::max(best, percent(lcs, total));
    }
    return best;
}

int tokenSetRatio(const QString& a, const QString& b) {
    const QStringList tokensA = tokens(a), tokensB = tokens(b);
    QStringList common, onlyA, onlyB;
    std::set_intersection(tokensA.begin(), tokensA.end(), tokensB.begin(), tokensB.end(),
                          std::back_inserter(common));
    std::set_difference(tokensA.begin(), tokensA.end(), tokensB.begin(), tokensB.end(),
                        std::back_inserter(onlyA));
    std::set_difference(tokensB.begin(), tokensB.end(), tokensA.begin(), tokensA.end(),
                        std::back_inserter(onlyB));
    const QString intersection = common.join(QLatin1Char(' ')).trimmed();
    const QString combinedA = (intersection + QLatin1Char(' ') + onlyA.join(QLatin1Char(' '))).trimmed();
    const QString combinedB = (intersection + QLatin1Char(' ') + onlyB.join(QLatin1Char(' '))).trimmed();
    return std::max(
        {ratio(intersection, combinedA), ratio(intersection, combinedB), ratio(combinedA, combinedB)});
}

int score(const QString& query, const QString& label) {
    const int partial = partialRatio(query, label);
    if (partial == 100) return 100;
    return std::max(partial, tokenSetRatio(query, label));
}

QList<qsizetype> rank(qsizetype count, const std::function<QString(qsizetype)>& labelAt,
                      const QString& query) {
    if (query.isEmpty() || count == 0) return {};
    const QString q = query.toLower();
    struct Scored {
        int score;
        qsizetype index;
    };
    std::vector<Scored> kept;
    for (qsizetype i = 0; i < count; ++i) {
        const QString label = labelAt(i).toLower();
        if (label.isEmpty()) continue;
        if (const int s = score(q, label); s >= kThreshold) kept.push_back({s, i});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Scored& x, const Scored& y) { return x.score > y.score; });
    QList<qsizetype> result;
    for (size_t k = 0; k < kept.size() && k < size_t(kLimit); ++k)
        result.append(kept[k].index);
    return result;
}

} // namespace velmora::fuzzy
