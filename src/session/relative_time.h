#pragma once

// "3 hours ago"-style texts for a past time, each count rounded to the nearest whole unit, from the
// catalog's counted texts (an Arabic count takes its plural form: "منذ 3 ساعات", "منذ ساعتين").

#include <QDateTime>
#include <QString>

namespace velmora::session {

// The text for `time` seen at `now` in "ar" or "en" (anything else: English).
[[nodiscard]] QString formatRelativeTime(const QDateTime& time, const QDateTime& now,
                                         const QString& language);

} // namespace velmora::session
