#include "core/decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

Decimal dec(const char* text) {
    const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(text));
    if (!d) throw std::invalid_argument(text);
    return *d;
}

TEST(Decimal, ParsesAndPrintsPlainDecimalText) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"12", "12"},
        {"+3.", "3"},
        {".5", "0.5"},
        {"-0.125", "-0.125"},
        {"3.850", "3.85"},
        {"007.010", "7.01"},
        {"1.5e-3", "0.0015"},
        {"2E3", "2000"},
        {"0.000000001", "0.000000001"},
        {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455"},
        {"3402823669209384634633746074317682114.55", "3402823669209384634633746074317682114.55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dec(c.text).toString(), c.printed);
    }
    for (const char* bad :
         {"", "-", ".", "1.2.3", "1e", "12a", " 1", "1,5", "0x10", "340282366920938463463374607431768211456"})
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(Decimal, SumsOfThreeDecimalAmountsAreExact) {
    Decimal total = 0;
    for (int i = 0; i < 1000; ++i)
        total += dec("0.001");
    EXPECT_EQ(total, Decimal(1));
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ((dec("19.990") * 3).toString(), "59.97");
    EXPECT_EQ((dec("2.5") - dec("4")).toString(), "-1.5");
    EXPECT_EQ((-dec("1.25") * dec("-2")).toString(), "2.5");
    EXPECT_LT(dec("-1"), dec("0.001"));
    EXPECT_GT(dec("10.01"), dec("10.001"));
    EXPECT_EQ(dec("1.10"), dec("1.1"));
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    EXPECT_EQ(dec("2.345").rounded(2).toString(), "2.35");
    EXPECT_EQ(dec("-2.345").rounded(2).toString(), "-2.35");
    EXPECT_EQ(dec("2.344").rounded(2).toString(), "2.34");
    EXPECT_EQ(dec("3.9").toStringAsFixed(3), "3.900");
    EXPECT_EQ(dec("7").toStringAsFixed(2), "7.00");
    EXPECT_EQ(dec("0.9996").toStringAsFixed(3), "1.000");
    EXPECT_EQ(dec("10").dividedBy(dec("3"), 3).toString(), "3.333");
    EXPECT_EQ(dec("-2").dividedBy(dec("3"), 2).toString(), "-0.67");
    EXPECT_EQ(dec("1.5").dividedBy(dec("0.05"), 0).toString(), "30");
    EXPECT_THROW((void)dec("1").dividedBy(Decimal(), 2), std::domain_error);
}

TEST(Decimal, OverflowIsAnErrorNotAWrongValue) {
    const Decimal big = dec("340282366920938463463374607431768211455");
    EXPECT_THROW((void)(big + 1), std::overflow_error);
    EXPECT_THROW((void)(big * 10), std::overflow_error);
    EXPECT_THROW((void)(dec("0.5") + dec("1e-40")), std::overflow_error); // needs 10^40 units
    EXPECT_EQ((big - 1 + 1), big);
}

TEST(Decimal, ResultsThatFitAreExactWhateverTheOperandsScales) {
    // Each of these once overflowed on an intermediate value.
    EXPECT_EQ(dec("1e-39").rounded(0), Decimal());
    EXPECT_EQ(dec("-0.5e-39").rounded(39).toString(), "-0.000000000000000000000000000000000000001");
    EXPECT_LT(Decimal(), dec("1e-39"));
    EXPECT_LT(dec("1.535"), dec("4e35"));
    EXPECT_GT(dec("-1e-60"), dec("-4e35"));
    EXPECT_EQ((Decimal() + dec("1e-52")).toString(), "0." + QString(51, u'0') + "1");
    EXPECT_EQ((dec("1e-52") - dec("1e-52")), Decimal());
    EXPECT_EQ((dec("1e-30") * dec("1e-30")).scale(), 60);
    EXPECT_EQ(Decimal().dividedBy(dec("0.0301e-30"), 15), Decimal());
    EXPECT_EQ(dec("1e-30").dividedBy(dec("1e-31"), 2), Decimal(10));
    EXPECT_EQ(dec("300").dividedBy(dec("1e35"), 2), Decimal());
    // A result that really needs more units than the value holds is still an error.
    EXPECT_THROW((void)dec("1").dividedBy(dec("1e-39"), 0), std::overflow_error);
    EXPECT_THROW((void)(dec("1e-9000") * dec("1e-9000")), std::overflow_error);
}

TEST(Decimal, FixedTextReadsBack) {
    const Decimal big = dec("50000000000000000000000000000000");
    const QString fixed = big.toStringAsFixed(14);
    EXPECT_EQ(fixed, "50000000000000000000000000000000.00000000000000");
    EXPECT_EQ(Decimal::parse(fixed), big);
    EXPECT_EQ(Decimal::parse(QStringLiteral("1.5") + QString(5000, u'0')), dec("1.5"));
    EXPECT_EQ(Decimal::parse(QStringLiteral("0.") + QString(20000, u'0') + QStringLiteral("1")),
              std::nullopt);
}

TEST(Decimal, DoublesGoThroughTheirShortestText) {
    EXPECT_EQ(Decimal::fromDouble(0.1)->toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(3.85)->toString(), "3.85");
    EXPECT_EQ(Decimal::fromDouble(1e25)->toString(), "10000000000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-2.5e-7)->toString(), "-0.00000025");
    EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_DOUBLE_EQ(dec("3.85").toDouble(), 3.85);
}

struct Currency {
    std::optional<double> exchangeRate;
};

TEST(ConvertCurrency, ShortestTextOfTheFloatingPointQuotient) {
    EXPECT_EQ(Utilities::convertCurrency(Currency{1.0}, Currency{0.385}, Decimal(10)), dec("3.85"));
    EXPECT_EQ(Utilities::convertCurrency(Currency{0.385}, Currency{1.0}, dec("3.85")), Decimal(10));
    // Not rounded: the caller rounds to the target currency's decimal places.
    EXPECT_EQ(Utilities::convertCurrency(Currency{3.0}, Currency{1.0}, Decimal(1))->toString(),
              "0.3333333333333333");
    EXPECT_EQ(Utilities::convertCurrency(Currency{0.0}, Currency{1.0}, Decimal(1)), std::nullopt);
    EXPECT_EQ(Utilities::convertCurrency(Currency{std::nullopt}, Currency{1.0}, Decimal(1)), std::nullopt);
    EXPECT_EQ(Utilities::convertCurrency(Currency{1.0}, Currency{std::nullopt}, Decimal(1)), std::nullopt);
}

} // namespace
} // namespace velmora
