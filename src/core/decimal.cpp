#include "core/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velmora {

namespace mp = boost::multiprecision;
using Magnitude = mp::checked_uint128_t;
// Intermediate values are unbounded: only a result has to fit in the stored 128 bits.
using Wide = mp::cpp_int;

namespace {
// Digits after the point that a value may have. Far beyond any amount; it bounds the work that
// aligning two values takes (10^scale).
constexpr int kMaxScale = 10000;
} // namespace

struct DecimalAccess {
    static Magnitude magnitude(const Decimal& d) { return (Magnitude(d.m_high) << 64) | Magnitude(d.m_low); }
    static Wide value(const Decimal& d) {
        Wide v = (Wide(d.m_high) << 64) | Wide(d.m_low);
        return d.m_negative ? Wide(-v) : v;
    }
    // The normalised value of value × 10^-scale; throws when it does not fit.
    static Decimal make(Wide value, int scale) {
        const bool negative = value < 0;
        if (negative) value = -value;
        if (value == 0) return Decimal();
        while (scale > 0 && value % 10 == 0) {
            value /= 10;
            --scale;
        }
        if (mp::msb(value) >= 128 || scale > kMaxScale)
            throw std::overflow_error("decimal result out of range");
        Decimal d;
        d.m_high = static_cast<quint64>(value >> 64);
        d.m_low = static_cast<quint64>(value & Wide(~quint64(0)));
        d.m_scale = scale;
        d.m_negative = negative;
        return d;
    }
};

namespace {

Wide powerOfTen(int exponent) {
    return mp::pow(Wide(10), unsigned(exponent));
}

// Both values as whole numbers of the larger scale of the two.
std::pair<Wide, Wide> aligned(const Decimal& a, const Decimal& b, int& scale) {
    scale = std::max(a.scale(), b.scale());
    Wide x = DecimalAccess::value(a);
    Wide y = DecimalAccess::value(b);
    if (scale > a.scale()) x *= powerOfTen(scale - a.scale());
    if (scale > b.scale()) y *= powerOfTen(scale - b.scale());
    return {std::move(x), std::move(y)};
}

// n / d rounded half away from zero, for a positive d.
Wide roundedQuotient(const Wide& n, const Wide& d) {
    Wide q = n / d;
    const Wide r = n - q * d;
    if (2 * mp::abs(r) >= d) q += n < 0 ? -1 : 1;
    return q;
}

// Decimal digits of a magnitude (the library's own str() trips a false -Wrestrict in GCC 12).
QString magnitudeDigits(Magnitude mag) {
    if (mag == 0) return QStringLiteral("0");
    QString reversed;
    while (mag != 0) {
        reversed.append(QLatin1Char(char('0' + static_cast<int>(mag % 10))));
        mag /= 10;
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace

Decimal::Decimal(qint64 integer) {
    *this = DecimalAccess::make(Wide(integer), 0);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::string digits;
    qsizetype scale = 0;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(char(c.unicode()));
            if (seenPoint) ++scale;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) expNegative = text[i++] == u'-';
        const qsizetype expStart = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            exponent = exponent * 10 + (text[i].unicode() - u'0');
            if (exponent > 10000) return std::nullopt;
        }
        if (i == expStart) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return Decimal();
    digits.erase(0, firstNonZero);
    scale -= exponent;
    // Zeros after the point say nothing ("5.00" is 5), however long the text they lengthen.
    const auto lastNonZero = digits.find_last_not_of('0');
    const auto trailingZeros = qsizetype(digits.size() - 1 - lastNonZero);
    const qsizetype dropped = std::clamp<qsizetype>(scale, 0, trailingZeros);
    digits.resize(digits.size() - size_t(dropped));
    scale -= dropped;
    if (scale < 0) {
        if (digits.size() + size_t(-scale) > 39) return std::nullopt;
        digits.append(size_t(-scale), '0');
        scale = 0;
    }
    // The magnitude is 128 bits: at most 2^128 - 1.
    static const std::string kLargest = "340282366920938463463374607431768211455";
    if (digits.size() > kLargest.size() || (digits.size() == kLargest.size() && digits > kLargest) ||
        scale > kMaxScale)
        return std::nullopt;
    return DecimalAccess::make(negative ? Wide(-Wide(digits)) : Wide(digits), int(scale));
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return parse(QString::fromLatin1(buffer, result.ptr - buffer));
}

QString Decimal::toString() const {
    QString digits = magnitudeDigits(DecimalAccess::magnitude(*this));
    if (m_scale > 0) {
        if (digits.size() <= m_scale) digits.prepend(QString(m_scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    }
    if (m_negative) digits.prepend(QLatin1Char('-'));
    return digits;
}

QString Decimal::toStringAsFixed(int places) const {
    places = std::max(places, 0);
    const Decimal r = rounded(places);
    QString text = r.toString();
    if (places == 0) return text;
    if (r.scale() == 0) text += QLatin1Char('.');
    return text + QString(places - r.scale(), QLatin1Char('0'));
}

double Decimal::toDouble() const {
    const std::string text = toString().toStdString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal Decimal::rounded(int places) const {
    places = std::max(places, 0);
    if (m_scale <= places) return *this;
    return DecimalAccess::make(roundedQuotient(DecimalAccess::value(*this), powerOfTen(m_scale - places)),
                               places);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int places) const {
    if (divisor.isZero()) throw std::domain_error("division by zero");
    places = std::max(places, 0);
    if (places > kMaxScale) throw std::overflow_error("decimal result out of range");
    // (A 10^-sa) / (B 10^-sb) = A / B x 10^(sb - sa); wanted as R x 10^-places.
    const int exponent = places + divisor.m_scale - m_scale;
    Wide numerator = DecimalAccess::value(*this);
    Wide denominator = DecimalAccess::value(divisor);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (exponent >= 0)
        numerator *= powerOfTen(exponent);
    else
        denominator *= powerOfTen(-exponent);
    return DecimalAccess::make(roundedQuotient(numerator, denominator), places);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_negative = !isZero() && !m_negative;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = 0;
    auto [x, y] = aligned(a, b, scale);
    return DecimalAccess::make(x + y, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    int scale = 0;
    auto [x, y] = aligned(a, b, scale);
    return DecimalAccess::make(x - y, scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalAccess::make(DecimalAccess::value(a) * DecimalAccess::value(b), a.m_scale + b.m_scale);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    int scale = 0;
    const auto [x, y] = aligned(a, b, scale);
    if (x < y) return std::strong_ordering::less;
    if (x > y) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

std::optional<Decimal> convertCurrencyByRate(std::optional<double> fromRate, std::optional<double> toRate,
                                             const Decimal& amount) {
    if (!fromRate || !toRate || *fromRate == 0 || !std::isfinite(*fromRate) || !std::isfinite(*toRate))
        return std::nullopt;
    // The server's rates are binary floating point; the quotient is taken in floating point in this
    // order and only its shortest text is made exact, so that 10 at 1 -> 0.385 is 3.85 and not
    // 3.8500000000000000888.
    const double value = amount.toDouble() / *fromRate * *toRate;
    return Decimal::fromDouble(value);
}

} // namespace velmora
