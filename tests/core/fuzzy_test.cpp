#include "core/fuzzy.h"
#include "core/fuzzy_plain.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

namespace plain = test::plain;

TEST(FuzzyMeasures, MatchPublishedScoreTables) {
    struct Case {
        const char* a;
        const char* b;
        int ratio, partial, tokenSet;
    };
    // Scores of the well-known fuzzy-matching examples (the baseball and "fuzzy bear" tables).
    const Case cases[] = {
        {"this is a test", "this is a test!", 97, 100, 97}, // no punctuation is stripped
        {"fuzzy wuzzy was a bear", "wuzzy fuzzy was a bear", 91, 91, 100},
        {"fuzzy was a bear", "fuzzy fuzzy was a bear", 84, 100, 100},
        {"NEW YORK METS", "NEW YORK MEATS", 96, 92, 96},
        {"YANKEES", "NEW YORK YANKEES", 61, 100, 100},
        {"NEW YORK METS", "NEW YORK YANKEES", 76, 69, 76},
        {"mariners vs angels", "los angeles angels of anaheim at seattle mariners", 36, 61,
         91}, // 90.9 rounds up
        {"", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(fuzzy::ratio(c.a, c.b), c.ratio);
        EXPECT_EQ(fuzzy::partialRatio(c.a, c.b), c.partial);
        EXPECT_EQ(fuzzy::partialRatio(c.b, c.a), c.partial);
        EXPECT_EQ(fuzzy::tokenSetRatio(c.a, c.b), c.tokenSet);
    }
}

struct Product {
    QString name;
};

QList<QString> names(const QList<Product>& products) {
    QList<QString> result;
    for (const Product& p : products)
        result.append(p.name);
    return result;
}

TEST(FuzzyFilter, KeepsAtMostSixAboveTheThresholdBestFirstTiesInInputOrder) {
    const QList<Product> products = {
        {"Arabica Coffee Beans 1kg"},
        {"Green Tea"},
        {"Coffee Mug"},
        {""},
        {"coffee"},
        {"Iced Coffee Latte"},
        {"Coffee Filter Papers"},
        {"Cold Brew COFFEE"},
        {"Turkish Coffee"},
        {"Coffee Grinder"},
        {"Toffee"},
    };
    const auto byName = [](const Product& p) { return p.name; };
    // Eight labels contain "coffee" (100 each); the first six in input order are kept.
    EXPECT_EQ(names(fuzzyFilter(products, byName, QStringLiteral("Coffee"))),
              (QList<QString>{"Arabica Coffee Beans 1kg", "Coffee Mug", "coffee", "Iced Coffee Latte",
                              "Coffee Filter Papers", "Cold Brew COFFEE"}));
    // A near miss ranks first; the coffee labels follow at their lower, equal scores in input order.
    const QList<QString> nearMiss = names(fuzzyFilter(products, byName, QStringLiteral("tofee")));
    ASSERT_EQ(nearMiss.size(), 6);
    EXPECT_EQ(nearMiss.first(), "Toffee");
    EXPECT_EQ(fuzzy::score("tofee", "toffee"), 91);
    // Below the threshold: dropped.
    EXPECT_LT(fuzzy::score("mug", "green tea"), fuzzy::kThreshold);
    EXPECT_EQ(names(fuzzyFilter(products, byName, QStringLiteral("mug"))), (QList<QString>{"Coffee Mug"}));
    EXPECT_TRUE(fuzzyFilter(products, byName, QString()).isEmpty());
    EXPECT_TRUE(fuzzyFilter(QList<Product>{{""}}, byName, QString()).isEmpty());
    EXPECT_TRUE(fuzzyFilter(products, byName, QStringLiteral("xyz")).isEmpty());
}

TEST(FuzzyFilter, IgnoresCase) {
    const QList<Product> products = {{"Tea"}, {"Black TEA"}};
    const auto byName = [](const Product& p) { return p.name; };
    EXPECT_EQ(names(fuzzyFilter(products, byName, QStringLiteral("tEa"))),
              (QList<QString>{"Tea", "Black TEA"}));
}

TEST(FuzzyMeasures, FastPathScoresEqualThePlainTables) {
    std::vector<std::pair<QString, QString>> pairs = {
        {"cardamom pods", "al noor cardamom pods premium 250g"},
        {"cardamon", "oasis cardamom pods gift set 1kg"},
        {"velvet bean arabica coffee classic", "velvet bean arabica coffee family pack 500g"},
        {"قهوة", "قهوة عربية فاخرة 250g"},
        {"تمر خلص", "تمر خلاص size m"},
        {"abcabcabc", "cbacbacba"},
        {"aaaa", "aaab aaaa"},
        {"a b c d", "d c b a"},
        {"x", ""},
        // Longer than one machine word on either side, and up to the compared bound.
        {QString(70, 'a') + "b", QString(65, 'a') + "b" + QString(10, 'c')},
        {QString(200, 'z'), "zz top " + QString(180, 'z') + " zz"},
        {QString("tea ").repeated(60), QString("tea pot ").repeated(30)},
    };
    // Random texts over a small alphabet make long runs, many ties in the alignment and repeated
    // tokens: the cases where a wrong bit, carry or walk-back step would show.
    QRandomGenerator random(7);
    const QString alphabet = QStringLiteral("ab c\u0628");
    auto text = [&](int maxLength) {
        QString t;
        for (int k = int(random.bounded(maxLength + 1)); k > 0; --k)
            t += alphabet[int(random.bounded(quint32(alphabet.size())))];
        return t;
    };
    for (int k = 0; k < 1500; ++k)
        pairs.push_back({text(k < 1000 ? 20 : 140), text(k < 1000 ? 60 : 250)});

    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE((a + " | " + b).toStdString());
        ASSERT_EQ(fuzzy::ratio(a, b), plain::ratio(a, b));
        ASSERT_EQ(fuzzy::partialRatio(a, b), plain::partialRatio(a, b));
        ASSERT_EQ(fuzzy::partialRatio(b, a), plain::partialRatio(b, a));
        ASSERT_EQ(fuzzy::tokenSetRatio(a, b), plain::tokenSetRatio(a, b));
        ASSERT_EQ(fuzzy::score(a, b), std::max(plain::partialRatio(a, b), plain::tokenSetRatio(a, b)));
    }
}

// The ranking passes over labels that cannot enter the first six; it must keep exactly the labels,
// order and ties that scoring every label in full gives.
void expectFullRanking(const QStringList& labels, const QStringList& queries) {
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        std::vector<std::pair<int, qsizetype>> scored;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // Texts are compared on their first kMaxCompared units.
            const QString q = query.toLower().left(fuzzy::kMaxCompared), l = labels[i].toLower();
            const int full = std::max(plain::partialRatio(q, l), plain::tokenSetRatio(q, l));
            if (full >= fuzzy::kThreshold) scored.push_back({full, i});
        }
        std::stable_sort(scored.begin(), scored.end(), [](auto& x, auto& y) { return x.first > y.first; });
        QList<qsizetype> expected;
        for (size_t k = 0; k < scored.size() && k < size_t(fuzzy::kLimit); ++k)
            expected.append(scored[k].second);
        EXPECT_EQ(fuzzy::rank(
                      labels.size(), [&](qsizetype i) { return labels[i]; }, query),
                  expected);
    }
}

TEST(FuzzyFilter, RanksAsTheFullScoresDo) {
    const QStringList words = {"Cardamom", "Pods",    "Coffee", "Tea",   "Green", "Rose",     "Water",
                               "Oil",      "Premium", "Gift",   "Set",   "250g",  "1kg",      "Desert",
                               "Oasis",    "pot",     "قهوة",   "عربية", "تمر",   "cardamon", "Pots"};
    QRandomGenerator random(11);
    QStringList labels;
    for (int i = 0; i < 600; ++i) {
        QStringList parts;
        // A few labels longer than one and two machine words.
        for (int k = i % 40 == 0 ? 12 + int(random.bounded(30)) : 1 + int(random.bounded(6)); k > 0; --k)
            parts.append(words[int(random.bounded(quint32(words.size())))]);
        labels.append(parts.join(random.bounded(8) == 0 ? "  " : " "));
    }
    QStringList queries = {"c", "card", "kardamon potz", "green tea", "tea tea", "desrt rose oil", "قهو",
                           "zzz", " ", "premium gift set 250g cardamom pods from the oasis",
                           // Longer than every label: the labels' windows run over the query.
                           "please send the green tea and rose water with the desert oil gift "
                           "set from the oasis before the end of the week"};
    // Long queries over the labels' own words, some misspelt by a letter or run together, so that
    // many labels come near them and close to one another.
    for (int length : {70, 140, 300})
        for (int form = 0; form < 3; ++form) {
            QString query;
            while (query.size() < length) {
                QString word = words[int(random.bounded(quint32(words.size())))].toLower();
                if (form > 0 && word.size() > 3) word.remove(int(random.bounded(quint32(word.size()))), 1);
                query += form == 2 ? word : word + " ";
            }
            queries.append(query);
        }
    expectFullRanking(labels, queries);

    // Product names against pasted paragraphs: the names are shorter than the query, many score
    // within a point or two of one another, and the partial ratio decides the sixth place.
    const QStringList brands = {"Al Noor", "Velvet Bean", "Desert Rose", "Oasis", "Sahara", "Dhofar"};
    const QStringList kinds = {"Arabica Coffee", "Green Tea",        "Saffron Rice", "Rose Water",
                               "Cardamom Pods",  "Frankincense Oil", "Cotton Towel", "Honey Jar"};
    const QStringList details = {"Premium", "Organic", "Family Pack", "Limited Edition", "Gift Set"};
    const QStringList sizes = {"250g", "1kg", "100ml", "12 pcs", "Size M", "2 Pack"};
    QStringList names;
    for (int i = 0; i < 800; ++i) {
        auto any = [&](const QStringList& list) { return list[int(random.bounded(quint32(list.size())))]; };
        names.append(any(brands) + " " + any(kinds) + " " + any(details) + " " + any(sizes));
    }
    expectFullRanking(names,
                      {"please find attached the quarterly stock report for the desert branch with the "
                       "missing saffron and frankincense orders from the last week of the month",
                       "the oasis cotton towels and the sahara honey jars in family packs were sold "
                       "out, and the premium rose water came in bottles of 100ml instead of 250g"});

    // Queries of a few labels, each with some letters changed, between runs of a letter no label
    // has: the bounds come close to the scores, so one that is too low drops a label it should keep.
    QStringList texts;
    for (int i = 0; i < 300; ++i) {
        QString text;
        for (int k = 5 + int(random.bounded(56)); k > 0; --k)
            text += QStringLiteral("abcdefghijklmnop ")[int(random.bounded(17))];
        texts.append(text);
    }
    QStringList copies;
    for (int q = 0; q < 12; ++q) {
        QString query;
        while (query.size() < 60 + 15 * q) {
            QString copy = texts[int(random.bounded(quint32(texts.size())))];
            for (int k = 1 + int(random.bounded(4)); k > 0; --k)
                copy[int(random.bounded(quint32(copy.size())))] = QChar(u'a' + int(random.bounded(16)));
            query += QString(1 + int(random.bounded(30)), u'~') + copy;
        }
        // Half of the queries end inside a copy: the shorter windows at the end then count.
        if (q % 2) query.chop(int(random.bounded(quint32(query.size() / 4))));
        copies.append(query);
    }
    expectFullRanking(texts, copies);

    // Labels longer than the query that hold a copy of it with a letter changed, at every offset (so
    // that the copy straddles the stretches a bound aligns the query with) or cut short by the
    // label's end; queries up to one machine word and just past it.
    for (int length : {3, 13, 40, 63, 64, 65}) {
        QString query;
        for (int k = 0; k < length; ++k)
            query += QChar(u'a' + int(random.bounded(6)));
        for (int offset = 0; offset < 40; ++offset) {
            QString copy = query;
            copy[int(random.bounded(quint32(copy.size())))] = u'z';
            expectFullRanking({QString(offset, u'q') + copy + QString(int(random.bounded(20)), u'r'),
                               QString(offset + 1, u'q') + copy.left(copy.size() * 2 / 3)},
                              {query});
        }
    }
}

TEST(FuzzyMeasures, ComparePastedParagraphsOnTheirFirstPartOnly) {
    // A paragraph pasted into a search box is compared on its start only, so that a keystroke stays
    // cheap: a name that appears only further on does not match it.
    const QString paragraph =
        QStringLiteral("lorem ipsum dolor ").repeated(20) + QStringLiteral("cardamom pods");
    const QString bounded = paragraph.left(fuzzy::kMaxCompared);
    const QString name = QStringLiteral("cardamom pods");
    EXPECT_EQ(fuzzy::score(paragraph, name), fuzzy::score(bounded, name));
    EXPECT_EQ(fuzzy::score(name, paragraph), fuzzy::score(name, bounded));
    EXPECT_LT(fuzzy::score(paragraph, name), fuzzy::kThreshold);
    const QString other = QStringLiteral("lorem ipsum ") + QString(400, 'x');
    EXPECT_EQ(fuzzy::ratio(paragraph, other), fuzzy::ratio(bounded, other.left(fuzzy::kMaxCompared)));
    EXPECT_EQ(fuzzy::tokenSetRatio(other, paragraph), fuzzy::tokenSetRatio(other, bounded));
}

} // namespace
} // namespace velmora
