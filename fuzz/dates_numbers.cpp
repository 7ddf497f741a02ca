// Dates and numbers as the server writes them: the readers never fail but by giving nothing, the
// writers' texts read back to the same value, and tick counts convert both ways without overflow.

#include "fuzz_target.h"

#include "core/date_time.h"
#include "core/json_convert.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));

    if (const auto parsed = parseDateTimeText(text)) {
        FUZZ_CHECK(parsed->isValid());
    }
    // Years the writer puts in at most six digits (rolled-over parts can reach beyond).
    if (const auto parsed = parseDateTimeText(text); parsed && std::abs(parsed->date().year()) <= 999999) {
        // The writer's text reads back to the same instant.
        const auto again = parseDateTimeText(isoDateTimeText(*parsed).toStdString());
        FUZZ_CHECK(again && again->toMSecsSinceEpoch() == parsed->toMSecsSinceEpoch());
        try {
            const qint64 ticks = ticksOf(*parsed);
            FUZZ_CHECK(dateTimeFromTicks(ticks).toMSecsSinceEpoch() == parsed->toMSecsSinceEpoch());
        } catch (const std::out_of_range&) {
        }
    }
    if (const auto local = parseServerDateToLocal(qtext)) FUZZ_CHECK(local->isValid());

    if (const auto integer = parseIntText(text))
        FUZZ_CHECK(parseIntText(std::to_string(*integer)) == integer);
    if (const auto number = parseDoubleText(text); number && !std::isnan(*number)) {
        const auto again = parseDoubleText(doubleText(*number));
        FUZZ_CHECK(again && (*again == *number) && std::signbit(*again) == std::signbit(*number));
    }

    if (size >= 8) {
        double d = 0;
        qint64 ticks = 0;
        std::memcpy(&d, data, sizeof d);
        std::memcpy(&ticks, data, sizeof ticks);
        const auto again = parseDoubleText(doubleText(d));
        FUZZ_CHECK(again && (std::isnan(d) ? std::isnan(*again) : *again == d));
        // Every 64-bit count is a date; its count is the same to the millisecond.
        const QDateTime date = dateTimeFromTicks(ticks);
        FUZZ_CHECK(date.isValid());
        const qint64 back = ticksOf(date);
        FUZZ_CHECK(back / 10000 - kTicksAtUnixEpoch / 10000 == date.toMSecsSinceEpoch());
        const quint64 difference =
            back >= ticks ? quint64(back) - quint64(ticks) : quint64(ticks) - quint64(back);
        FUZZ_CHECK(difference < 20000);
    }
    return 0;
}
