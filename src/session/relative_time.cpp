#include "session/relative_time.h"

#include <QStringList>

#include <cmath>

namespace velmora::session {

namespace {
QString n(qint64 v) {
    return QString::number(v);
}
} // namespace

const RelativeTimeMessages& arabicRelativeTimeMessages() {
    static const RelativeTimeMessages m{
        {},
        {},
        [](qint64) { return QStringLiteral("منذ لحظات"); },
        [](qint64 v) { return n(v) + QStringLiteral("د"); },
        [](qint64 v) { return QStringLiteral("منذ ") + n(v) + QStringLiteral(" دقيقة"); },
        [](qint64) { return QStringLiteral("منذ ساعة"); },
        [](qint64 v) { return QStringLiteral("منذ ") + n(v) + QStringLiteral(" ساعة"); },
        [](qint64 v) { return n(v) + QStringLiteral("س"); },
        [](qint64 v) { return n(v) + QStringLiteral(" يوم"); },
        [](qint64) { return QStringLiteral("منذ شهر"); },
        [](qint64 v) { return n(v) + QStringLiteral(" شهر"); },
        [](qint64) { return QStringLiteral("منذ سنة"); },
        [](qint64 v) { return n(v) + QStringLiteral(" سنة"); },
    };
    return m;
}

const RelativeTimeMessages& englishRelativeTimeMessages() {
    static const RelativeTimeMessages m{
        {},
        QStringLiteral("ago"),
        [](qint64) { return QStringLiteral("a moment"); },
        [](qint64) { return QStringLiteral("a minute"); },
        [](qint64 v) { return n(v) + QStringLiteral(" minutes"); },
        [](qint64) { return QStringLiteral("about an hour"); },
        [](qint64 v) { return n(v) + QStringLiteral(" hours"); },
        [](qint64) { return QStringLiteral("a day"); },
        [](qint64 v) { return n(v) + QStringLiteral(" days"); },
        [](qint64) { return QStringLiteral("about a month"); },
        [](qint64 v) { return n(v) + QStringLiteral(" months"); },
        [](qint64) { return QStringLiteral("about a year"); },
        [](qint64 v) { return n(v) + QStringLiteral(" years"); },
    };
    return m;
}

QString formatRelativeTime(const QDateTime& time, const QDateTime& now, const QString& language) {
    const RelativeTimeMessages& m =
        language == QLatin1String("ar") ? arabicRelativeTimeMessages() : englishRelativeTimeMessages();
    // Every count is the elapsed time rounded to the nearest whole unit.
    const qint64 seconds = std::max<qint64>(0, time.secsTo(now));
    const auto rounded = [](double value) { return qint64(std::llround(value)); };
    const qint64 minutes = rounded(seconds / 60.0);
    const qint64 hours = rounded(seconds / 3600.0);
    const qint64 days = rounded(seconds / 86400.0);
    const qint64 months = rounded(seconds / 86400.0 / 30);
    const qint64 years = rounded(seconds / 86400.0 / 365);
    QString text;
    if (seconds < 45)
        text = m.lessThanOneMinute(seconds);
    else if (seconds < 90)
        text = m.aboutAMinute(minutes);
    else if (minutes < 45)
        text = m.minutes(minutes);
    else if (minutes < 90)
        text = m.aboutAnHour(minutes);
    else if (hours < 24)
        text = m.hours(hours);
    else if (hours < 48)
        text = m.aDay(hours);
    else if (days < 30)
        text = m.days(days);
    else if (days < 60)
        text = m.aboutAMonth(days);
    else if (days < 365)
        text = m.months(months);
    else if (years < 2)
        text = m.aboutAYear(months);
    else
        text = m.years(years);
    QStringList parts;
    for (const QString& part : {m.prefixAgo, text, m.suffixAgo})
        if (!part.isEmpty()) parts << part;
    return parts.join(u' ');
}

} // namespace velmora::session
