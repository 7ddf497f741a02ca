#include "core/date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <limits>
#include <stdexcept>

namespace velmora {

namespace {
namespace date_time_parts {

enum class Zoneless { utc, local };

std::optional<QDateTime> parseIsoDate(const std::optional<QString>& text, Zoneless zoneless) {
    if (!text || text->isEmpty()) return std::nullopt;
    // Date, optional time (seconds and fraction optional; .NET writes seven fraction digits), optional
    // zone. "T" or a space between date and time.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?\\d{4,6})-(\\d{2})-(\\d{2})"
                       "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
                       "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(*text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    int msec = 0;
    if (const QString fraction = m.captured(7); !fraction.isEmpty()) msec = (fraction + "00").left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!time.isValid()) return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty() && zoneless == Zoneless::local) {
        const QDateTime local(date, time, Qt::LocalTime);
        if (!local.isValid()) return std::nullopt;
        return local;
    }
    int offsetSeconds = 0;
    if (!zone.isEmpty() && zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    const QDateTime utc = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
    return utc.toLocalTime();
}

} // namespace date_time_parts
} // namespace

std::optional<QDateTime> parseServerDateToLocal(const std::optional<QString>& text) {
    return date_time_parts::parseIsoDate(text, date_time_parts::Zoneless::utc);
}

std::optional<QDateTime> parseDateZonelessAsLocal(const std::optional<QString>& text) {
    return date_time_parts::parseIsoDate(text, date_time_parts::Zoneless::local);
}

namespace {
// 100,000,000 days either side of 1970, in milliseconds. Every 64-bit tick count lies inside; a date
// whose tick count would not fit in 64 bits is refused instead of wrapping around.
constexpr qint64 kLimitMilliseconds = 8'640'000'000'000'000LL;
constexpr qint64 kLargestTickMilliseconds =
    std::numeric_limits<qint64>::max() / 10000 - kTicksAtUnixEpoch / 10000;
constexpr qint64 kSmallestTickMilliseconds =
    std::numeric_limits<qint64>::min() / 10000 - kTicksAtUnixEpoch / 10000;
} // namespace

qint64 ticksOf(const QDateTime& value) {
    if (!value.isValid()) throw std::out_of_range("no date to convert to ticks");
    const qint64 msecs = value.toMSecsSinceEpoch();
    if (msecs > kLargestTickMilliseconds || msecs < kSmallestTickMilliseconds)
        throw std::out_of_range("date outside the tick range");
    // The epoch's count is a whole number of milliseconds: adding it first keeps the product inside.
    return (msecs + kTicksAtUnixEpoch / 10000) * 10000;
}

QDateTime dateTimeFromTicks(qint64 ticks) {
    // Division truncates toward zero, as the count is defined.
    const qint64 microseconds = ticks / 10 - kTicksAtUnixEpoch / 10;
    const qint64 msecs = microseconds / 1000;
    if (msecs > kLimitMilliseconds || msecs < -kLimitMilliseconds)
        throw std::out_of_range("tick count outside the date range");
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
}

QDateTime stripSeconds(const QDateTime& value) {
    QDateTime result = value;
    result.setTime(QTime(value.time().hour(), value.time().minute()));
    return result;
}

} // namespace velmora
