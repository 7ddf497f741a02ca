#pragma once

// "3 hours ago"-style texts for a past time, in the interface language, each count rounded to the nearest
// whole unit. Arabic has texts of its own that already carry the word for "ago" where they need it, so no
// prefix or suffix is added to them.

#include <QDateTime>
#include <QString>

namespace velmora::session {

struct RelativeTimeMessages {
    QString prefixAgo, suffixAgo;
    QString (*lessThanOneMinute)(qint64 seconds);
    QString (*aboutAMinute)(qint64 minutes);
    QString (*minutes)(qint64 minutes);
    QString (*aboutAnHour)(qint64 minutes);
    QString (*hours)(qint64 hours);
    QString (*aDay)(qint64 hours);
    QString (*days)(qint64 days);
    QString (*aboutAMonth)(qint64 days);
    QString (*months)(qint64 months);
    QString (*aboutAYear)(qint64 months);
    QString (*years)(qint64 years);
};

[[nodiscard]] const RelativeTimeMessages& arabicRelativeTimeMessages();
[[nodiscard]] const RelativeTimeMessages& englishRelativeTimeMessages();

// The text for `time` seen at `now` in "ar" or "en" (anything else: English).
[[nodiscard]] QString formatRelativeTime(const QDateTime& time, const QDateTime& now,
                                         const QString& language);

} // namespace velmora::session
