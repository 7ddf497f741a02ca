#pragma once

// Dates as the server sends and expects them: ISO-8601 texts (a text without a zone is UTC, except where a
// screen reads it as local time through its own named function) and .NET
// tick counts (100-nanosecond intervals since 0001-01-01T00:00:00 UTC). QDateTime keeps milliseconds,
// so parts of a millisecond are dropped on the way in.

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

// The instant of an ISO-8601 date and time in local time; nothing for no text, an empty text or a text
// that is no date. A text without "Z" or an offset is read as UTC: the rule for server dates.
[[nodiscard]] std::optional<QDateTime> parseServerDateToLocal(const std::optional<QString>& text);
// The same texts, but one without "Z" or an offset is read as local time (the notifications' and the
// fault log's creation times); one with a zone is converted to local time.
[[nodiscard]] std::optional<QDateTime> parseDateZonelessAsLocal(const std::optional<QString>& text);

inline constexpr qint64 kTicksAtUnixEpoch = 621355968000000000LL;

// .NET ticks of the instant (std::out_of_range for no date or one whose count does not fit). Callers convert
// to UTC first, so that the server receives UTC ticks (the count itself does not depend on the zone).
[[nodiscard]] qint64 ticksOf(const QDateTime& value);
// The local date and time of a tick count; std::out_of_range beyond 100,000,000 days from 1970.
[[nodiscard]] QDateTime dateTimeFromTicks(qint64 ticks);

// The same minute, with seconds and milliseconds zero; the time spec is kept.
[[nodiscard]] QDateTime stripSeconds(const QDateTime& value);

} // namespace velmora
