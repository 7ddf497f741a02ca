// Decimal texts and the arithmetic on them against a reference of unbounded precision: every result
// that fits is exact (or rounded half away from zero where the operation rounds), and every one that
// does not is an overflow error, never a wrong value or another failure.

#include "fuzz_target.h"

#include "core/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

using velmora::Decimal;
namespace mp = boost::multiprecision;

namespace {

constexpr int kMaxScale = 10000; // digits after the point that a Decimal may hold
const mp::cpp_int kLargest = (mp::cpp_int(1) << 128) - 1;

// value = number / 10^scale
struct Exact {
    mp::cpp_int number;
    int scale = 0;
};

mp::cpp_int magnitude(const mp::cpp_int& n) {
    return n < 0 ? mp::cpp_int(-n) : n;
}

mp::cpp_int tenTo(int exponent) {
    return mp::pow(mp::cpp_int(10), unsigned(exponent));
}

// The normalised form, or nothing when a Decimal cannot hold it.
std::optional<Exact> fitted(Exact x) {
    if (x.number == 0) return Exact{};
    while (x.scale > 0 && x.number % 10 == 0) {
        x.number /= 10;
        --x.scale;
    }
    if (x.scale < 0) {
        if (x.scale < -40) return std::nullopt;
        x.number *= tenTo(-x.scale);
        x.scale = 0;
    }
    if (magnitude(x.number) > kLargest || x.scale > kMaxScale) return std::nullopt;
    return x;
}

// The text a Decimal writes for the value: no exponent, no trailing zeros after the point.
std::string text(const Exact& x) {
    std::string digits = magnitude(x.number).str();
    if (x.scale > 0) {
        if (int(digits.size()) <= x.scale) digits.insert(0, std::size_t(x.scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(x.scale), 1, '.');
    }
    return (x.number < 0 ? "-" : "") + digits;
}

// The grammar of Decimal::parse: sign, digits with one optional point, an exponent of at most 10000.
std::optional<Exact> parseExact(const std::string& s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;
    int fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits += s[i];
            if (point) ++fraction;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const std::size_t start = i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            exponent = exponent * 10 + (s[i] - '0');
            if (exponent > 10000) return std::nullopt;
        }
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;
    // (A leading zero would make the library read the digits as octal.)
    const auto significant = digits.find_first_not_of('0');
    mp::cpp_int number(significant == std::string::npos ? std::string("0") : digits.substr(significant));
    if (negative) number = -number;
    return Exact{number, fraction - exponent};
}

// n / d rounded half away from zero (d > 0).
mp::cpp_int roundedQuotient(const mp::cpp_int& n, const mp::cpp_int& d) {
    mp::cpp_int q, r;
    mp::divide_qr(n, d, q, r);
    if (2 * magnitude(r) >= d) q += n < 0 ? -1 : 1;
    return q;
}

std::pair<mp::cpp_int, mp::cpp_int> aligned(const Exact& a, const Exact& b, int& scale) {
    scale = std::max(a.scale, b.scale);
    return {a.number * tenTo(scale - a.scale), b.number * tenTo(scale - b.scale)};
}

// The operation gives exactly the expected value, or throws overflow_error exactly when none fits.
template <class Operation> void expect(const std::optional<Exact>& expected, Operation operation) {
    std::optional<Decimal> result;
    try {
        result = operation();
    } catch (const std::overflow_error&) {
    }
    FUZZ_CHECK(result.has_value() == expected.has_value());
    if (result) FUZZ_CHECK(result->toString().toStdString() == text(*expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2000) return 0;
    const int places = data[0] % 48;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto newline = input.find('\n');
    const std::string firstText = input.substr(0, newline);
    const std::string secondText = newline == std::string::npos ? "1" : input.substr(newline + 1);

    std::optional<Exact> exact[2];
    std::optional<Decimal> value[2];
    const std::string* texts[2] = {&firstText, &secondText};
    for (int k = 0; k < 2; ++k) {
        const std::optional<Exact> read = parseExact(*texts[k]);
        exact[k] = read ? fitted(*read) : std::nullopt;
        value[k] = Decimal::parse(QString::fromLatin1(texts[k]->data(), qsizetype(texts[k]->size())));
        FUZZ_CHECK(value[k].has_value() == exact[k].has_value());
        if (!value[k]) return 0;
        FUZZ_CHECK(value[k]->toString().toStdString() == text(*exact[k]));
        FUZZ_CHECK(Decimal::parse(value[k]->toString()) == value[k]);
    }
    const Decimal& a = *value[0];
    const Decimal& b = *value[1];
    const Exact& x = *exact[0];
    const Exact& y = *exact[1];

    int scale = 0;
    const auto [xs, ys] = aligned(x, y, scale);
    expect(fitted({xs + ys, scale}), [&] { return a + b; });
    expect(fitted({xs - ys, scale}), [&] { return a - b; });
    expect(fitted({x.number * y.number, x.scale + y.scale}), [&] { return a * b; });
    const auto order = a <=> b;
    FUZZ_CHECK((order < 0) == (xs < ys) && (order == 0) == (xs == ys) && (a == b) == (xs == ys));

    const Exact roundedX =
        x.scale <= places ? x : Exact{roundedQuotient(x.number, tenTo(x.scale - places)), places};
    expect(fitted(roundedX), [&] { return a.rounded(places); });
    const QString fixed = a.toStringAsFixed(places);
    FUZZ_CHECK(Decimal::parse(fixed) == a.rounded(places));
    FUZZ_CHECK(places == 0 ? !fixed.contains(u'.') : fixed.size() - fixed.indexOf(u'.') - 1 == places);

    if (y.number == 0) {
        bool refused = false;
        try {
            (void)a.dividedBy(b, places);
        } catch (const std::domain_error&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
    } else {
        mp::cpp_int numerator = x.number * tenTo(y.scale + places);
        mp::cpp_int denominator = y.number * tenTo(x.scale);
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
        expect(fitted({roundedQuotient(numerator, denominator), places}),
               [&] { return a.dividedBy(b, places); });
    }

    // Any finite double in, through its shortest text; it reads back as the same double.
    if (input.size() >= 8) {
        double d = 0;
        std::memcpy(&d, input.data(), sizeof d);
        const auto fromDouble = Decimal::fromDouble(d);
        if (fromDouble && d != 0) FUZZ_CHECK(fromDouble->toDouble() == d);
    }
    return 0;
}
