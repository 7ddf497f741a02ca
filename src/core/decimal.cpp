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
using Signed = mp::checked_int128_t;

struct DecimalAccess {
    static Magnitude magnitude(const Decimal& d) { return (Magnitude(d.m_high) << 64) | Magnitude(d.m_low); }
    static Signed value(const Decimal& d) {
        const Signed v(magnitude(d));
        return d.m_negative ? Signed(-v) : v;
    }
    // Builds the normalised value ±magnitude × 10^-scale.
    static Decimal make(bool negative, Magnitude mag, int scale) {
        while (scale > 0 && mag % 10 == 0) {
            mag /= 10;
            --scale;
        }
        Decimal d;
        d.m_high = static_cast<quint64>(mag >> 64);
        d.m_low = static_cast<quint64>(mag & Magnitude(~quint64(0)));
        d.m_scale = mag == 0 ? 0 : scale;
        d.m_negative = negative && mag != 0;
        return d;
    }
    static Decimal make(const Signed& value, int scale) {
        return make(value < 0, Magnitude(mp::abs(value)), scale);
    }
};

namespace {

Magnitude powerOfTen(int exponent) {
    Magnitude p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// Both values as whole numbers of the larger scale of the two.
std::pair<Signed, Signed> aligned(const Decimal& a, const Decimal& b, int& scale) {
    scale = std::max(a.scale(), b.scale());
    const Signed x = DecimalAccess::value(a) * Signed(powerOfTen(scale - a.scale()));
    const Signed y = DecimalAccess::value(b) * Signed(powerOfTen(scale - b.scale()));
    return {x, y};
}

// q rounded half away from zero from the quotient and remainder of |n| / |d|.
Magnitude roundedQuotient(const Magnitude& n, const Magnitude& d) {
    Magnitude q = n / d;
    const Magnitude r = n % d;
    if (r >= d - r) q += 1; // 2r >= d without overflowing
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
    *this = DecimalAccess::make(Signed(integer), 0);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::string digits;
    int scale = 0;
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
    digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
    if (digits.empty()) return Decimal();
    scale -= exponent;
    if (scale < 0) {
        digits.append(size_t(-scale), '0');
        scale = 0;
    }
    // The magnitude is 128 bits: at most 2^128 - 1.
    static const std::string kLargest = "340282366920938463463374607431768211455";
    if (digits.size() > kLargest.size() || (digits.size() == kLargest.size() && digits > kLargest))
        return std::nullopt;
    return DecimalAccess::make(negative, Magnitude(digits), scale);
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
    const Magnitude q = roundedQuotient(DecimalAccess::magnitude(*this), powerOfTen(m_scale - places));
    return DecimalAccess::make(m_negative, q, places);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int places) const {
    if (divisor.isZero()) throw std::domain_error("division by zero");
    places = std::max(places, 0);
    // (A 10^-sa) / (B 10^-sb) = A / B x 10^(sb - sa); wanted as R x 10^-places.
    const int exponent = places + divisor.m_scale - m_scale;
    Magnitude numerator = DecimalAccess::magnitude(*this);
    Magnitude denominator = DecimalAccess::magnitude(divisor);
    if (exponent >= 0)
        numerator *= powerOfTen(exponent);
    else
        denominator *= powerOfTen(-exponent);
    return DecimalAccess::make(m_negative != divisor.m_negative, roundedQuotient(numerator, denominator),
                               places);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_negative = !isZero() && !m_negative;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = 0;
    const auto [x, y] = aligned(a, b, scale);
    return DecimalAccess::make(Signed(x + y), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    int scale = 0;
    const auto [x, y] = aligned(a, b, scale);
    return DecimalAccess::make(Signed(x - y), scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const Magnitude product = DecimalAccess::magnitude(a) * DecimalAccess::magnitude(b);
    return DecimalAccess::make(a.m_negative != b.m_negative, product, a.m_scale + b.m_scale);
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
