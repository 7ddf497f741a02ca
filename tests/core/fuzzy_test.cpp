#include "core/fuzzy.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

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

} // namespace
} // namespace velmora
