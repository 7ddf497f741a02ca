#include "session/relative_time.h"

#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/s.h"

#include <cmath>

namespace velmora::session {

namespace {

QString relativeText(qint64 seconds) {
    const S s = S::current();
    const auto rounded = [](double value) { return int(std::llround(value)); };
    const int minutes = rounded(seconds / 60.0);
    const int hours = rounded(seconds / 3600.0);
    const int days = rounded(seconds / 86400.0);
    // Below a unit's first whole count the text reads "a minute", "about an hour", ...: the count's one form.
    if (seconds < 45) return s.TIMESPAN_momentAgo();
    if (seconds < 90) return s.TIMESPAN_minutesAgo({.count = 1});
    if (minutes < 45) return s.TIMESPAN_minutesAgo({.count = minutes});
    if (minutes < 90) return s.TIMESPAN_hoursAgo({.count = 1});
    if (hours < 24) return s.TIMESPAN_hoursAgo({.count = hours});
    if (hours < 48) return s.TIMESPAN_daysAgo({.count = 1});
    if (days < 30) return s.TIMESPAN_daysAgo({.count = days});
    if (days < 60) return s.TIMESPAN_monthsAgo({.count = 1});
    if (days < 365) return s.TIMESPAN_monthsAgo({.count = rounded(days / 30.0)});
    const int years = rounded(seconds / 86400.0 / 365);
    if (years < 2) return s.TIMESPAN_yearsAgo({.count = 1});
    return s.TIMESPAN_yearsAgo({.count = years});
}

} // namespace

QString formatRelativeTime(const QDateTime& time, const QDateTime& now, const QString& language) {
    const qint64 seconds = std::max<qint64>(0, time.secsTo(now));
    const QString locale = language == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en");
    l10n::initializeMessages(locale);
    return l10n::MessageLookup::instance().withLocale(locale, [&] { return relativeText(seconds); });
}

} // namespace velmora::session
