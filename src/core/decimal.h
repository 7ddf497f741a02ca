#pragma once

// The one exact decimal number of the dashboard, for every amount of money that is added, multiplied
// or converted. A value is a signed 128-bit whole number of units of 10^-scale, so the sums of
// three-decimal prices are exact and "3.85" stays 3.85. Text in and out is plain decimal ("-12.5");
// the text form has no exponent and no trailing zeros after the point. Every result is exact (or
// rounded as its operation says) whatever the operands' scales; a result whose whole number of units
// does not fit in 128 bits (38 digits and a bit), or that needs more than 10,000 digits after the
// point, throws std::overflow_error; a zero divisor throws std::domain_error.

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace velmora {

class Decimal {
public:
    Decimal() = default;
    Decimal(qint64 integer); // NOLINT: whole numbers convert implicitly (Decimal total = 0;)
    Decimal(int integer)
        : Decimal(qint64(integer)) {}
    Decimal(double) = delete; // say Decimal::fromDouble, which goes through the shortest decimal text

    // Plain or exponent notation: "12", "-0.125", "+3.", ".5", "1.5e-3". Nothing for anything else or
    // for more digits than the value can hold (zeros at the end of the fraction do not count).
    [[nodiscard]] static std::optional<Decimal> parse(QStringView text);
    // The double's shortest round-trip text read as a decimal: fromDouble(0.1) is exactly 0.1.
    // Nothing for infinities and NaN.
    [[nodiscard]] static std::optional<Decimal> fromDouble(double value);

    [[nodiscard]] QString toString() const;
    // Rounded half away from zero to `places` decimals, padded with zeros: "3.90".
    [[nodiscard]] QString toStringAsFixed(int places) const;
    [[nodiscard]] double toDouble() const;

    // Rounded half away from zero to `places` decimals.
    [[nodiscard]] Decimal rounded(int places) const;
    // this ÷ divisor, rounded half away from zero to `places` decimals.
    [[nodiscard]] Decimal dividedBy(const Decimal& divisor, int places) const;

    // Digits after the point in the text form.
    [[nodiscard]] int scale() const { return m_scale; }
    [[nodiscard]] bool isZero() const { return m_high == 0 && m_low == 0; }
    [[nodiscard]] bool isNegative() const { return m_negative; }

    [[nodiscard]] Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    // Values are kept without trailing zeros, so equal numbers have equal members.
    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    friend struct DecimalAccess;
    bool m_negative = false;
    quint64 m_high = 0; // magnitude, upper 64 bits
    quint64 m_low = 0;  // magnitude, lower 64 bits
    int m_scale = 0;
};

// What a value in one currency is worth in another. Both rates are against one common base; the
// result is the floating-point quotient written as its shortest decimal text, not rounded (callers
// round to the target currency's decimal places). Nothing when a rate is missing, zero or not finite.
[[nodiscard]] std::optional<Decimal>
convertCurrencyByRate(std::optional<double> fromRate, std::optional<double> toRate, const Decimal& amount);

struct Utilities {
    // Any currency record with an "exchangeRate" member (CurrencyEntity).
    template <class Currency>
    [[nodiscard]] static std::optional<Decimal> convertCurrency(const Currency& from, const Currency& to,
                                                                const Decimal& amount) {
        return convertCurrencyByRate(from.exchangeRate, to.exchangeRate, amount);
    }
};

} // namespace velmora
