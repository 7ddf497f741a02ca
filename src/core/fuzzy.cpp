#include "core/fuzzy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::fuzzy {
namespace {

// The longest common subsequence is computed with the bit-parallel column recurrence: the shorter
// text's positions are the bits of a few machine words, and each character of the longer text
// updates all of them in a handful of word operations. A zero bit i in the column state after
// column j means that LCS(s[0..i], l[0..j]) exceeds LCS(s[0..i-1], l[0..j]), so the full dynamic
// programming table can be read back from the stored columns when an alignment is needed.
using Word = std::uint64_t;
constexpr qsizetype kWordBits = 64;
constexpr qsizetype kMaxWords = kMaxCompared / kWordBits;
static_assert(kMaxCompared % kWordBits == 0);

using Column = std::array<Word, kMaxWords>;

QStringView bounded(QStringView text) {
    return text.size() > kMaxCompared ? text.first(kMaxCompared) : text;
}

// Where each code unit occurs in a text of at most kMaxCompared units.
class Pattern {
public:
    void assign(QStringView text) {
        for (char16_t unit : m_usedLow)
            m_low[unit] = {};
        m_usedLow.clear();
        m_high.clear();
        m_size = text.size();
        m_words = (m_size + kWordBits - 1) / kWordBits;
        for (qsizetype i = 0; i < m_size; ++i) {
            const char16_t unit = text[i].unicode();
            Column* bits = nullptr;
            if (unit < m_low.size()) {
                bits = &m_low[unit];
                if (std::all_of(bits->begin(), bits->end(), [](Word w) { return w == 0; }))
                    m_usedLow.push_back(unit);
            } else {
                auto found =
                    std::find_if(m_high.begin(), m_high.end(), [&](const High& h) { return h.unit == unit; });
                if (found == m_high.end()) {
                    m_high.push_back({unit, {}});
                    found = m_high.end() - 1;
                }
                bits = &found->bits;
            }
            (*bits)[size_t(i / kWordBits)] |= Word(1) << (i % kWordBits);
        }
    }

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] qsizetype words() const { return m_words; }

    [[nodiscard]] const Column& of(char16_t unit) const {
        if (unit < m_low.size()) return m_low[unit];
        for (const High& h : m_high)
            if (h.unit == unit) return h.bits;
        return m_none;
    }

private:
    struct High {
        char16_t unit;
        Column bits;
    };
    std::array<Column, 256> m_low{};
    std::vector<char16_t> m_usedLow;
    std::vector<High> m_high;
    Column m_none{};
    qsizetype m_size = 0;
    qsizetype m_words = 0;
};

// The column state before any character of the other text: every bit set.
Column startColumn() {
    Column c;
    c.fill(~Word(0));
    return c;
}

void advance(Column& state, const Column& matches, qsizetype words) {
    Word carry = 0;
    for (qsizetype w = 0; w < words; ++w) {
        const Word v = state[size_t(w)];
        const Word u = v & matches[size_t(w)];
        const Word sum = v + u;
        const Word withCarry = sum + carry;
        carry = Word(sum < v) | Word(withCarry < sum);
        state[size_t(w)] = withCarry | (v - u);
    }
}

// LCS(s[0..rows), l[0..j)) read from the column state after j characters of l.
qsizetype countBelow(const Column& state, qsizetype rows) {
    qsizetype count = 0;
    const qsizetype full = rows / kWordBits;
    for (qsizetype w = 0; w < full; ++w)
        count += std::popcount(~state[size_t(w)]);
    if (const qsizetype rest = rows % kWordBits)
        count += std::popcount(~state[size_t(full)] & ((Word(1) << rest) - 1));
    return count;
}

qsizetype lcsWith(const Pattern& pattern, QStringView other) {
    if (pattern.words() == 1) {
        Word v = ~Word(0);
        for (QChar c : other) {
            const Word u = v & pattern.of(c.unicode())[0];
            v = (v + u) | (v - u);
        }
        return std::popcount(~v & (pattern.size() == kWordBits ? ~Word(0) : (Word(1) << pattern.size()) - 1));
    }
    Column state = startColumn();
    for (QChar c : other)
        advance(state, pattern.of(c.unicode()), pattern.words());
    return countBelow(state, pattern.size());
}

Pattern& scratchPattern() {
    // Reused: the ranking runs this for thousands of labels per keystroke.
    thread_local Pattern pattern;
    return pattern;
}

// Longest common subsequence length of texts of at most kMaxCompared units each; D = |a| + |b| -
// 2 LCS when substitutions cost 2. A shared start or end belongs to every longest subsequence.
qsizetype lcsLength(QStringView a, QStringView b) {
    qsizetype same = 0;
    while (!a.isEmpty() && !b.isEmpty() && a.front() == b.front())
        a = a.sliced(1), b = b.sliced(1), ++same;
    while (!a.isEmpty() && !b.isEmpty() && a.back() == b.back())
        a.chop(1), b.chop(1), ++same;
    if (a.size() > b.size()) std::swap(a, b);
    if (a.isEmpty()) return same;
    Pattern& pattern = scratchPattern();
    pattern.assign(a);
    return same + lcsWith(pattern, b);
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

// The window starts of the partial ratio: for every run of matched characters in one optimal
// insert/delete alignment of s and l, the window of l that the run puts s against (the alignment
// walked back from the end, preferring to drop a character of s on ties), and the window at the
// end of l. A run keeps its offset j - i from end to end, so every matched cell names its run's
// window. In a column the walk climbs while the cell above holds the same length and the
// characters differ; both facts are bits, so each column costs a few word operations.
void windowStarts(const Pattern& s, QStringView l, std::vector<qsizetype>& starts) {
    const qsizetype words = s.words();
    const qsizetype m = s.size(), n = l.size();
    thread_local std::vector<Word> columns;
    columns.resize(size_t((n + 1) * words));
    Column state = startColumn();
    std::copy_n(state.begin(), words, columns.begin());
    if (words == 1) {
        Word v = ~Word(0);
        for (qsizetype j = 0; j < n; ++j) {
            const Word u = v & s.of(l[j].unicode())[0];
            v = (v + u) | (v - u);
            columns[size_t(j + 1)] = v;
        }
    } else {
        for (qsizetype j = 0; j < n; ++j) {
            advance(state, s.of(l[j].unicode()), words);
            std::copy_n(state.begin(), words, columns.begin() + (j + 1) * words);
        }
    }

    // Offsets seen, one bit each (offsets are below kMaxCompared).
    std::array<Word, kMaxWords> seen{};
    auto note = [&](qsizetype start) { seen[size_t(start / kWordBits)] |= Word(1) << (start % kWordBits); };
    note(std::max<qsizetype>(0, n - m));
    qsizetype i = m, j = n;
    while (i > 0 && j > 0) {
        const Column& match = s.of(l[j - 1].unicode());
        const Word* column = &columns[size_t(j * words)];
        // The highest row r < i where the characters match or the cell above is shorter.
        qsizetype r = -1;
        for (qsizetype w = (i - 1) / kWordBits; w >= 0; --w) {
            const qsizetype rowsHere = std::min<qsizetype>(kWordBits, i - w * kWordBits);
            const Word below = rowsHere == kWordBits ? ~Word(0) : (Word(1) << rowsHere) - 1;
            if (const Word stop = (match[size_t(w)] | ~column[w]) & below) {
                r = w * kWordBits + (kWordBits - 1 - std::countl_zero(stop));
                break;
            }
        }
        if (r < 0) break; // up to the first row: nothing more is matched
        --j;
        if ((match[size_t(r / kWordBits)] >> (r % kWordBits)) & 1) {
            i = r;
            note(std::max<qsizetype>(0, j - i));
        } else {
            i = r + 1;
        }
    }
    starts.clear();
    for (qsizetype w = 0; w < kMaxWords; ++w)
        for (Word bits = seen[size_t(w)]; bits; bits &= bits - 1)
            starts.push_back(w * kWordBits + std::countr_zero(bits));
}

// The smallest LCS of a pair of `total` units whose percent reaches `score`.
qsizetype lcsFor(int score, qsizetype total) {
    // percent(x, total) >= score  <=>  400x + total >= score * 2 total
    const qsizetype need = qsizetype(score) * 2 * total - total;
    return need <= 0 ? 0 : (need + 399) / 400;
}

// Upper bounds of the longest common subsequence of the shorter text with the windows of the longer
// one, by where a window starts: the windows lie in blocks of the longer text, the last block holding
// the windows that the longer text's end cuts short.
struct WindowBounds {
    qsizetype step = 1;             // a block starts every `step` units
    const qsizetype* lcs = nullptr; // by block, the end block last
    qsizetype blocks = 0;           // the end block included

    [[nodiscard]] qsizetype of(qsizetype start, qsizetype windowSize, qsizetype fullSize) const {
        if (windowSize < fullSize) return lcs[blocks - 1];
        return lcs[std::min(start / step, blocks - 2)];
    }
};

// The partial ratio if it reaches `atLeast`, else any smaller number. `shortPattern`, when given,
// is the shorter text's pattern already built; `windows`, when given, bounds the windows. `mayHold`
// false: the shorter text is known not to lie whole inside the longer one.
int partialRatioOf(QStringView a, QStringView b, int atLeast = 0, const Pattern* shortPattern = nullptr,
                   bool mayHold = true, const WindowBounds* windows = nullptr) {
    const bool aIsLonger = a.size() >= b.size();
    const QStringView s = aIsLonger ? b : a;
    const QStringView l = aIsLonger ? a : b;
    // A text found whole inside the other is a perfect partial match; the window search below can
    // miss it when the alignment happens to spread the shorter text's letters.
    if (mayHold && !s.isEmpty() && l.contains(s)) return 100;
    if (s.isEmpty()) return 0;
    const Pattern* pattern = shortPattern;
    if (!pattern) {
        Pattern& scratch = scratchPattern();
        scratch.assign(s);
        pattern = &scratch;
    }
    thread_local std::vector<qsizetype> starts;
    windowStarts(*pattern, l, starts);
    int best = 0;
    for (qsizetype start : starts) {
        const QStringView window = l.mid(start, std::min(s.size(), l.size() - start));
        const qsizetype total = s.size() + window.size();
        const qsizetype goal = lcsFor(std::max(best + 1, atLeast), total);
        if (goal > window.size()) continue;
        if (windows && windows->of(start, window.size(), s.size()) < goal) continue;
        const qsizetype lcs = lcsWith(*pattern, window);
        if (nearlyEqual(lcs, total)) return 100;
        best = std::max(best, percent(lcs, total));
    }
    return best;
}

using Token = std::u16string_view;

// The white-space separated tokens in text order, repeats kept.
void splitTokens(QStringView text, std::vector<Token>& list) {
    list.clear();
    const char16_t* units = text.utf16();
    qsizetype start = -1;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        const bool space = k == text.size() || text[k].isSpace();
        if (space && start >= 0) {
            list.emplace_back(units + start, size_t(k - start));
            start = -1;
        } else if (!space && start < 0) {
            start = k;
        }
    }
}

void sortDistinct(std::vector<Token>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Sorted distinct white-space separated tokens, in code-unit order.
void tokens(QStringView text, std::vector<Token>& list) {
    splitTokens(text, list);
    sortDistinct(list);
}

// The common tokens, then the tokens of one side only, joined by single spaces.
void joinInto(std::vector<char16_t>& out, const std::vector<Token>& first, const std::vector<Token>& second) {
    out.clear();
    for (const auto* part : {&first, &second})
        for (Token token : *part) {
            if (!out.empty()) out.push_back(u' ');
            out.insert(out.end(), token.begin(), token.end());
        }
}

int tokenSetRatioOf(const std::vector<Token>& tokensA, const std::vector<Token>& tokensB) {
    thread_local std::vector<Token> common, onlyA, onlyB;
    common.clear(), onlyA.clear(), onlyB.clear();
    std::set_intersection(tokensA.begin(), tokensA.end(), tokensB.begin(), tokensB.end(),
                          std::back_inserter(common));
    std::set_difference(tokensA.begin(), tokensA.end(), tokensB.begin(), tokensB.end(),
                        std::back_inserter(onlyA));
    std::set_difference(tokensB.begin(), tokensB.end(), tokensA.begin(), tokensA.end(),
                        std::back_inserter(onlyB));
    thread_local std::vector<char16_t> combinedA, combinedB;
    joinInto(combinedA, common, onlyA);
    joinInto(combinedB, common, onlyB);
    qsizetype intersection = 0;
    for (Token token : common)
        intersection += qsizetype(token.size()) + 1;
    intersection = std::max<qsizetype>(0, intersection - 1);
    // The common tokens open both combined texts, so they are a subsequence of each.
    const qsizetype sizeA = qsizetype(combinedA.size()), sizeB = qsizetype(combinedB.size());
    const int withA = percent(intersection, intersection + sizeA);
    const int withB = percent(intersection, intersection + sizeB);
    const QStringView viewA(combinedA.data(), sizeA), viewB(combinedB.data(), sizeB);
    const int between = percent(lcsLength(viewA, viewB), sizeA + sizeB);
    return std::max({withA, withB, between});
}

int tokenSetRatioOf(QStringView a, QStringView b) {
    thread_local std::vector<Token> tokensA, tokensB;
    tokens(a, tokensA);
    tokens(b, tokensB);
    return tokenSetRatioOf(tokensA, tokensB);
}

int scoreOf(QStringView query, const std::vector<Token>& queryTokens, QStringView label,
            const std::vector<Token>& labelTokens) {
    const int partial = partialRatioOf(query, label);
    if (partial == 100) return 100;
    return std::max(partial, tokenSetRatioOf(queryTokens, labelTokens));
}

qsizetype joinedLength(const std::vector<Token>& list) {
    qsizetype length = 0;
    for (Token token : list)
        length += qsizetype(token.size()) + 1;
    return std::max<qsizetype>(0, length - 1);
}

// An upper bound of a label's score against one query, so that the ranking can pass over the labels
// that cannot enter it without aligning them. A longest common subsequence cannot exceed the letters
// two texts share, counted with repeats, nor the longest common subsequence of a longer stretch of
// one text with the other (white space counted as one kind of letter, since the token forms join
// with plain spaces; merging letters can only lengthen a common subsequence).
class ScoreBound {
public:
    ScoreBound(QStringView query, const std::vector<Token>& queryTokens)
        : m_query(query)
        , m_queryTokens(queryTokens)
        , m_joinedQuery(joinedLength(queryTokens)) {
        m_lowSlot.fill(-1);
        for (QChar c : query) {
            const int slot = slotOf(kindOf(c), true);
            if (size_t(slot) == m_need.size()) m_need.push_back(0);
            ++m_need[size_t(slot)];
        }
        // Every white-space unit below the table's end is of the space's kind.
        if (const int space = m_lowSlot[u' ']; space >= 0)
            for (char16_t unit = 0; unit < m_lowSlot.size(); ++unit)
                if (QChar(unit).isSpace()) m_lowSlot[unit] = space;
        for (char16_t unit = 0; unit < m_lowSpace.size(); ++unit)
            m_lowSpace[unit] = QChar(unit).isSpace();
        m_querySlots.reserve(size_t(query.size()));
        for (QChar c : query)
            m_querySlots.push_back(slotOf(kindOf(c), false));
        m_inWindow.resize(m_need.size());
        m_inLabel.resize(m_need.size());
        // The query's tokens in an open-addressed table by their hashes, at most half full.
        size_t tableSize = 8;
        while (tableSize < 2 * queryTokens.size())
            tableSize *= 2;
        m_tokenTable.assign(tableSize, {0, -1});
        m_tokenMask = tableSize - 1;
        for (size_t k = 0; k < queryTokens.size(); ++k) {
            std::uint32_t at = hashOf(queryTokens[k]);
            while (m_tokenTable[at & m_tokenMask].second >= 0)
                ++at;
            m_tokenTable[at & m_tokenMask] = {hashOf(queryTokens[k]), int(k)};
        }
    }

    // The partial ratio's bound; also counts the letters the label shares with the query.
    // The label's white-space separated tokens go to `labelTokens`, in text order.
    [[nodiscard]] int ofPartial(QStringView label, std::vector<Token>& labelTokens) {
        const qsizetype m = m_query.size(), n = label.size();
        m_labelSlots.resize(size_t(n));
        std::fill(m_inLabel.begin(), m_inLabel.end(), 0);
        labelTokens.clear();
        m_windows.blocks = 0;
        // The windows run over the label when it is the longer text, over the query otherwise.
        if (n <= m) {
            // A label this much shorter than the joined query tokens cannot reach the threshold by
            // their alignment, whatever letters they share: those are not counted.
            if (percent(n, m_joinedQuery + n) < kThreshold) {
                scan<false, false>(label, labelTokens);
                m_shared = n;
            } else {
                scan<false, true>(label, labelTokens);
            }
            return ofPartialOverQuery(n);
        }
        std::fill(m_inWindow.begin(), m_inWindow.end(), 0);
        const auto [bestWindow, lastWindow] = scan<true, true>(label, labelTokens);
        // Windows of the query's length, and the shorter ones at the end, which lie in the last.
        return std::max(percent(bestWindow, 2 * m), percent(lastWindow, m + lastWindow));
    }

    // After ofPartial on a label no longer than the query: bounds of the label's windows over the
    // query.
    [[nodiscard]] const WindowBounds* windows() const { return m_windows.blocks > 0 ? &m_windows : nullptr; }

    // The token-set ratio's bound, after ofPartial on the same label; `labelTokens` in text order.
    [[nodiscard]] int ofTokens(const std::vector<Token>& labelTokens) {
        qsizetype joinedLabel = 0, distinct = 0, common = 0, commonCount = 0;
        m_labelHashes.clear();
        for (size_t k = 0; k < labelTokens.size(); ++k) {
            const Token token = labelTokens[k];
            const std::uint32_t hash = hashOf(token);
            m_labelHashes.push_back(hash);
            bool repeated = false;
            for (size_t e = 0; e < k && !repeated; ++e)
                repeated = m_labelHashes[e] == hash && labelTokens[e] == token;
            if (repeated) continue;
            joinedLabel += qsizetype(token.size()), ++distinct;
            if (inQuery(token, hash)) common += qsizetype(token.size()), ++commonCount;
        }
        joinedLabel += std::max<qsizetype>(0, distinct - 1);
        const qsizetype intersection = commonCount > 0 ? common + commonCount - 1 : 0;
        const int withQuery = percent(intersection, intersection + m_joinedQuery);
        const int withLabel = percent(intersection, intersection + joinedLabel);
        const qsizetype shared = std::min({m_shared, m_joinedQuery, joinedLabel});
        const int between = percent(shared, m_joinedQuery + joinedLabel);
        return std::max({withQuery, withLabel, between});
    }

private:
    // One pass over the label: its slots, the letters it shares with the query (when counted), its
    // tokens and, with the windows over the label, the most letters a window of the query's length
    // shares with it and those the last window shares.
    template <bool OverLabel, bool CountShared>
    std::pair<qsizetype, qsizetype> scan(QStringView label, std::vector<Token>& labelTokens) {
        const qsizetype m = m_query.size(), n = label.size();
        const char16_t* units = label.utf16();
        int* slotAt = m_labelSlots.data();
        const int* need = m_need.data();
        int* inLabelOf = m_inLabel.data();
        int* inWindowOf = m_inWindow.data();
        qsizetype inLabel = 0, start = -1, inWindow = 0, bestWindow = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t unit = units[k];
            const int slot = slotOf(unit);
            slotAt[k] = slot;
            if (slot >= 0) {
                if constexpr (CountShared) inLabel += inLabelOf[slot]++ < need[slot];
                if constexpr (OverLabel) inWindow += inWindowOf[slot]++ < need[slot];
            }
            if constexpr (OverLabel) {
                if (k >= m)
                    if (const int gone = slotAt[k - m]; gone >= 0)
                        inWindow -= --inWindowOf[gone] < need[gone];
                if (k >= m - 1) bestWindow = std::max(bestWindow, inWindow);
            }
            const bool space = unit < m_lowSpace.size() ? m_lowSpace[unit] : QChar(unit).isSpace();
            if (space && start >= 0) {
                labelTokens.emplace_back(units + start, size_t(k - start));
                start = -1;
            } else if (!space && start < 0) {
                start = k;
            }
        }
        if (start >= 0) labelTokens.emplace_back(units + start, size_t(n - start));
        if constexpr (CountShared) m_shared = inLabel;
        return {bestWindow, inWindow};
    }

    static std::uint32_t hashOf(Token token) {
        std::uint32_t hash = 2166136261u;
        for (char16_t unit : token)
            hash = (hash ^ unit) * 16777619u;
        return hash;
    }

    [[nodiscard]] bool inQuery(Token token, std::uint32_t hash) const {
        for (std::uint32_t at = hash;; ++at) {
            const auto& [stored, index] = m_tokenTable[at & m_tokenMask];
            if (index < 0) return false;
            if (stored == hash && m_queryTokens[size_t(index)] == token) return true;
        }
    }

    // The query cut into blocks for labels of one length n: every window of n units lies inside a
    // block, and the last n units of the query are one more block of their own, for the shorter
    // windows at the end. The blocks are the lanes of one bit-parallel pass over the label.
    struct Blocks {
        qsizetype words = 0;     // per block
        qsizetype count = 0;     // the end block included, last
        qsizetype stride = 0;    // words of masks a slot: count x words, rounded up to even
        qsizetype step = 1;      // a block starts every `step` units of the query
        std::vector<Word> used;  // the bits that hold units, by block, then word
        std::vector<Word> masks; // by slot, then block, then word; the padding word stays clear
    };

#if defined(__SSE2__)
    // One-word blocks two to an instruction (every x86-64 processor has these), the state held in
    // registers for the whole label.
    template <int Pairs> void oneWordPairs(const Blocks& blocks, Word* state) const {
        __m128i v[Pairs];
#pragma GCC unroll 8
        for (int p = 0; p < Pairs; ++p)
            v[p] = _mm_set1_epi64x(-1);
        for (int slot : m_labelSlots) {
            if (slot < 0) continue; // a letter the query lacks changes no column
            const Word* match = &blocks.masks[size_t(slot * blocks.stride)];
#pragma GCC unroll 8
            for (int p = 0; p < Pairs; ++p) {
                const __m128i u =
                    _mm_and_si128(v[p], _mm_loadu_si128(reinterpret_cast<const __m128i*>(match + 2 * p)));
                v[p] = _mm_or_si128(_mm_add_epi64(v[p], u), _mm_sub_epi64(v[p], u));
            }
        }
#pragma GCC unroll 8
        for (int p = 0; p < Pairs; ++p)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 2 * p), v[p]);
    }
#endif

    // One-word blocks, when they are few enough to be held in registers.
    bool oneWordBlocks(const Blocks& blocks, Word* state) const {
#if defined(__SSE2__)
        switch (blocks.stride / 2) {
        case 1:
            return oneWordPairs<1>(blocks, state), true;
        case 2:
            return oneWordPairs<2>(blocks, state), true;
        case 3:
            return oneWordPairs<3>(blocks, state), true;
        case 4:
            return oneWordPairs<4>(blocks, state), true;
        case 5:
            return oneWordPairs<5>(blocks, state), true;
        case 6:
            return oneWordPairs<6>(blocks, state), true;
        case 7:
            return oneWordPairs<7>(blocks, state), true;
        case 8:
            return oneWordPairs<8>(blocks, state), true;
        default:
            break;
        }
#endif
        (void)blocks, (void)state;
        return false;
    }

    const Blocks& blocksFor(qsizetype n) {
        Blocks& blocks = m_blocks[size_t(n)];
        if (blocks.count > 0) return blocks;
        const qsizetype m = m_query.size();
        // Blocks of one to four words, long enough that they start at least every 16 units: more
        // one-word blocks cost less than fewer wider ones and bound the windows more closely.
        qsizetype words = 1;
        while (words * kWordBits < n + 15 && words * kWordBits < m && words < kMaxWords)
            words *= 2;
        const qsizetype length = std::min(words * kWordBits, m);
        words = (length + kWordBits - 1) / kWordBits;
        std::vector<std::pair<qsizetype, qsizetype>> spans; // start, units
        for (qsizetype start = 0;; start += length - n + 1) {
            spans.push_back({start, std::min(length, m - start)});
            if (start + length >= m) break;
        }
        spans.push_back({m - n, n});
        blocks.words = words;
        blocks.step = length - n + 1;
        blocks.count = qsizetype(spans.size());
        blocks.stride = (blocks.count * words + 1) / 2 * 2;
        blocks.masks.assign(size_t(qsizetype(m_need.size()) * blocks.stride), 0);
        for (qsizetype b = 0; b < blocks.count; ++b) {
            const auto [start, units] = spans[size_t(b)];
            for (qsizetype w = 0; w < words; ++w) {
                const qsizetype bits = std::clamp<qsizetype>(units - w * kWordBits, 0, kWordBits);
                blocks.used.push_back(bits == kWordBits ? ~Word(0) : (Word(1) << bits) - 1);
            }
            for (qsizetype k = 0; k < units; ++k) {
                const int slot = m_querySlots[size_t(start + k)];
                blocks.masks[size_t(slot * blocks.stride + b * words + k / kWordBits)] |= Word(1)
                                                                                          << (k % kWordBits);
            }
        }
        return blocks;
    }

    int ofPartialOverQuery(qsizetype n) {
        if (n == 0 || n > kMaxCompared) return 100;
        const Blocks& blocks = blocksFor(n);
        const qsizetype words = blocks.words, count = blocks.count;
        m_state.assign(size_t(blocks.stride), ~Word(0));
        Word* state = m_state.data();
        if (words > 1 || !oneWordBlocks(blocks, state))
            for (int slot : m_labelSlots) {
                if (slot < 0) continue; // a letter the query lacks changes no column
                const Word* match = &blocks.masks[size_t(slot * blocks.stride)];
                for (qsizetype b = 0; b < count; ++b) {
                    Word carry = 0;
                    for (qsizetype w = b * words; w < (b + 1) * words; ++w) {
                        const Word v = state[w], u = v & match[w];
                        const Word sum = v + u, withCarry = sum + carry;
                        carry = Word(sum < v) | Word(withCarry < sum);
                        state[w] = withCarry | (v - u);
                    }
                }
            }
        auto lcsOf = [&](qsizetype b) {
            qsizetype lcs = 0;
            for (qsizetype w = b * words; w < (b + 1) * words; ++w)
                lcs += std::popcount(~state[w] & blocks.used[size_t(w)]);
            return lcs;
        };
        m_blockLcs.resize(size_t(count));
        for (qsizetype b = 0; b < count; ++b)
            m_blockLcs[size_t(b)] = lcsOf(b);
        m_windows = {blocks.step, m_blockLcs.data(), count};
        const qsizetype best = *std::max_element(m_blockLcs.begin(), m_blockLcs.end() - 1);
        const qsizetype atEnd = m_blockLcs.back();
        return std::max(percent(best, 2 * n), percent(atEnd, n + atEnd));
    }

    static char16_t kindOf(QChar c) {
        return c.isSpace() ? u' ' : c.unicode();
    }

    // The slot of a label's unit, -1 when the query lacks it.
    int slotOf(char16_t unit) const {
        if (unit < m_lowSlot.size()) return m_lowSlot[unit];
        const char16_t kind = kindOf(QChar(unit));
        for (const auto& [u, slot] : m_highSlots)
            if (u == kind) return slot;
        return kind == u' ' ? m_lowSlot[u' '] : -1;
    }

    int slotOf(char16_t unit, bool add) {
        if (unit < m_lowSlot.size()) {
            if (m_lowSlot[unit] < 0 && add) m_lowSlot[unit] = int(m_need.size());
            return m_lowSlot[unit];
        }
        for (const auto& [u, slot] : m_highSlots)
            if (u == unit) return slot;
        if (!add) return -1;
        m_highSlots.push_back({unit, int(m_need.size())});
        return m_highSlots.back().second;
    }

    QStringView m_query;
    const std::vector<Token>& m_queryTokens;
    qsizetype m_joinedQuery;
    std::array<int, 256> m_lowSlot{};
    std::array<bool, 256> m_lowSpace{};
    std::vector<std::pair<char16_t, int>> m_highSlots;
    std::vector<int> m_need, m_inWindow, m_inLabel, m_querySlots, m_labelSlots;
    std::array<Blocks, kMaxCompared + 1> m_blocks;
    std::vector<Word> m_state;
    qsizetype m_shared = 0;
    std::vector<std::pair<std::uint32_t, int>> m_tokenTable; // hash, index into m_queryTokens (-1: free)
    size_t m_tokenMask = 0;
    std::vector<std::uint32_t> m_labelHashes;
    std::vector<qsizetype> m_blockLcs;
    WindowBounds m_windows;
};

// The partial ratio's bound for a label longer than a query of one machine word, by the alignment
// of the query with stretches of the label: every window of the query's length lies in a stretch
// (they start every 16 units), and the last stretch holds the windows that the label's end cuts
// short. It takes the order of the letters into account, as counting shared letters does not.
int stretchBound(const Pattern& query, QStringView label) {
    const qsizetype m = query.size(), n = label.size();
    const qsizetype length = m + 15, step = length - m + 1;
    qsizetype best = 0, last = 0;
    for (qsizetype start = 0;; start += step) {
        last = lcsWith(query, label.mid(start, std::min(length, n - start)));
        best = std::max(best, last);
        if (start + length >= n) break;
    }
    return std::max(percent(best, 2 * m), percent(last, m + last));
}

// QString::toLower without a new string for the usual all-ASCII label.
QStringView lowered(const QString& text, std::vector<char16_t>& buffer, QString& other) {
    buffer.resize(size_t(text.size()));
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k].unicode();
        if (unit >= 0x80) {
            other = text.toLower();
            return other;
        }
        buffer[size_t(k)] = unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    }
    return QStringView(buffer.data(), text.size());
}

} // namespace

int ratio(const QString& a, const QString& b) {
    const QStringView x = bounded(a), y = bounded(b);
    return percent(lcsLength(x, y), x.size() + y.size());
}

int partialRatio(const QString& a, const QString& b) {
    return partialRatioOf(bounded(a), bounded(b));
}

int tokenSetRatio(const QString& a, const QString& b) {
    return tokenSetRatioOf(bounded(a), bounded(b));
}

int score(const QString& query, const QString& label) {
    const QStringView q = bounded(query);
    const QStringView l = bounded(label);
    std::vector<Token> queryTokens, labelTokens;
    tokens(q, queryTokens);
    tokens(l, labelTokens);
    return scoreOf(q, queryTokens, l, labelTokens);
}

QList<qsizetype> rank(qsizetype count, const std::function<QString(qsizetype)>& labelAt,
                      const QString& query) {
    if (query.isEmpty() || count == 0) return {};
    const QString lowerQuery = query.toLower();
    const QStringView q = bounded(lowerQuery);
    std::vector<Token> queryTokens;
    tokens(q, queryTokens);
    struct Scored {
        int score;
        qsizetype index;
    };
    // The best kLimit so far, best first and ties in input order: a later label enters only with a
    // higher score than the last kept, so once every kept label scores 100 the rest cannot change
    // the answer.
    std::vector<Scored> kept;
    // The query is the shorter text against most labels: its pattern is built once.
    Pattern queryPattern;
    queryPattern.assign(q);
    ScoreBound bound(q, queryTokens);
    std::vector<Token> labelTokens;
    std::vector<char16_t> buffer;
    QString converted;
    for (qsizetype i = 0; i < count; ++i) {
        const int needed = kept.size() == size_t(kLimit) ? kept.back().score + 1 : kThreshold;
        if (needed > 100) break;
        const QStringView label = bounded(lowered(labelAt(i), buffer, converted));
        if (label.isEmpty()) continue;
        int partialBound = bound.ofPartial(label, labelTokens);
        if (partialBound >= needed && label.size() > q.size() && q.size() <= kWordBits)
            partialBound = std::min(partialBound, stretchBound(queryPattern, label));
        const int tokensBound = bound.ofTokens(labelTokens);
        if (partialBound < needed && tokensBound < needed) continue;
        // Each measure is taken only as far as it can decide: a partial ratio below `needed` may be
        // reported low, and the token-set ratio is skipped when it cannot exceed what is known.
        // Below 100 the label is not inside the query, nor the query inside the label.
        const int partial =
            partialBound >= needed
                ? partialRatioOf(q, label, needed, q.size() < label.size() ? &queryPattern : nullptr,
                                 partialBound == 100, bound.windows())
                : 0;
        int s = partial;
        if (partial < 100 && tokensBound > std::max(partial, needed - 1)) {
            sortDistinct(labelTokens);
            s = std::max(partial, tokenSetRatioOf(queryTokens, labelTokens));
        }
        if (s < needed) continue;
        auto at = std::find_if(kept.begin(), kept.end(), [&](const Scored& k) { return k.score < s; });
        kept.insert(at, {s, i});
        if (kept.size() > size_t(kLimit)) kept.pop_back();
    }
    QList<qsizetype> result;
    result.reserve(qsizetype(kept.size()));
    for (const Scored& k : kept)
        result.append(k.index);
    return result;
}

} // namespace velmora::fuzzy
