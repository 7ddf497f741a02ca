#include "core/color.h"
#include "core/date_time.h"
#include "core/list_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

TEST(HexColor, WritesAlphaLastAndReadsBothLengths) {
    EXPECT_EQ(HexColor::toHex(0xFFFF0000), "#ff0000ff");
    EXPECT_EQ(HexColor::toHex(0x0A0B0C0D), "#0b0c0d0a");
    EXPECT_EQ(HexColor::fromHex("#ff0000"), 0xFFFF0000u);
    EXPECT_EQ(HexColor::fromHex("ff0000ff"), 0xFFFF0000u);
    EXPECT_EQ(HexColor::fromHex("#00000080"), 0x80000000u);
    EXPECT_EQ(HexColor::fromHex("#12345678ZZ"), 0x78123456u); // past the eighth digit is ignored
    EXPECT_THROW((void)HexColor::fromHex("#12345"), std::out_of_range);
    EXPECT_THROW((void)HexColor::fromHex("#1234567"), std::out_of_range);
    EXPECT_THROW((void)HexColor::fromHex("#gg0000"), std::invalid_argument);
}

TEST(HexColor, NullableAnswersNothingForTextThatIsNoColour) {
    struct Case {
        QString text;
        std::optional<Argb> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},           {"#12345", std::nullopt},     {"#1234567", std::nullopt},
        {"#gg0000", std::nullopt},    {"#123456789", std::nullopt}, {"##123456", std::nullopt},
        {"dddddddd\n", std::nullopt}, {"#123456\n", std::nullopt},  {"12AB3C", 0xFF12AB3C},
        {"#12ab3c80", 0x8012AB3C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HexColor::fromHexNullable(c.text), c.expected);
    }
}

TEST(Darken, LowersHslLightnessKeepingHueAndAlpha) {
    EXPECT_EQ(darken(0xFFFFFFFF, 0.25), 0xFFBFBFBFu);
    EXPECT_EQ(darken(0x80FF0000, 0.2), 0x80990000u); // red at lightness 0.5 -> 0.3
    EXPECT_EQ(darken(0xFF202020, 1.0), 0xFF000000u); // clamped at black
    const Hsl before = toHsl(0xFFFD7201), after = toHsl(darken(0xFFFD7201, 0.2));
    EXPECT_NEAR(after.hue, before.hue, 0.5);
    EXPECT_NEAR(after.lightness, before.lightness - 0.2, 0.005);
}

TEST(ServerDates, ZonelessTextIsUtc) {
    const QDateTime tenUtc(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    struct Case {
        std::optional<QString> text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"not a date", std::nullopt},
        {"2024-13-01T10:00:00", std::nullopt},
        {"2024-05-01T10:00:00", tenUtc},
        {"2024-05-01T10:00:00Z", tenUtc},
        {"2024-05-01 10:00:00", tenUtc},
        {"2024-05-01T10:00:00+03:00", tenUtc.addSecs(-3 * 3600)},
        {"2024-05-01T10:00:00-0130", tenUtc.addSecs(90 * 60)},
        {"2024-05-01T10:00:00.1234567", tenUtc.addMSecs(123)},
        {"2024-05-01", QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        const std::optional<QDateTime> parsed = parseServerDateToLocal(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->toUTC(), *c.expected);
        EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime);
    }
}

TEST(ServerDates, ZonelessTextReadAsLocalWhereAScreenSaysSo) {
    const QDateTime tenUtc(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    struct Case {
        std::optional<QString> text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-02-30T10:00:00", std::nullopt},
        {"2024-05-01T10:00:00", QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime)},
        {"2024-05-01T10:00:00.1234567", QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::LocalTime)},
        {"2024-05-01T10:00:00Z", tenUtc},
        {"2024-05-01T10:00:00+03:00", tenUtc.addSecs(-3 * 3600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        const std::optional<QDateTime> parsed = parseDateZonelessAsLocal(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->toUTC(), c.expected->toUTC());
        EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime);
    }
}

TEST(Ticks, ExactBothWaysWithinTheRange) {
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(ticksOf(epoch), 621355968000000000LL);
    EXPECT_EQ(ticksOf(epoch.toLocalTime()), 621355968000000000LL);
    EXPECT_EQ(ticksOf(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::UTC)), 638501544001230000LL);
    EXPECT_EQ(dateTimeFromTicks(0).toUTC(), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(dateTimeFromTicks(621355968000000000LL + 9).toUTC(), epoch);
    EXPECT_EQ(dateTimeFromTicks(638501544001230000LL).toUTC(),
              QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), Qt::UTC));
    EXPECT_EQ(dateTimeFromTicks(0).timeSpec(), Qt::LocalTime);
    // Every 64-bit count is a date; a date whose count would not fit is refused rather than wrapped.
    const QDateTime last = dateTimeFromTicks(std::numeric_limits<qint64>::max());
    EXPECT_EQ(last.toUTC().date(), QDate(29228, 9, 14));
    EXPECT_EQ(ticksOf(last), std::numeric_limits<qint64>::max() / 10000 * 10000);
    EXPECT_THROW((void)ticksOf(last.addMSecs(1)), std::out_of_range);
    const QDateTime first = dateTimeFromTicks(std::numeric_limits<qint64>::min());
    EXPECT_EQ(ticksOf(first), std::numeric_limits<qint64>::min() / 10000 * 10000);
    EXPECT_THROW((void)ticksOf(first.addMSecs(-1)), std::out_of_range);
    EXPECT_THROW((void)ticksOf(QDateTime(QDate(-300000, 1, 1), QTime(0, 0), Qt::UTC)), std::out_of_range);
    EXPECT_THROW((void)ticksOf(QDateTime()), std::out_of_range);
    EXPECT_THROW((void)ticksOf(QDateTime(QDate(300000, 1, 1), QTime(0, 0), Qt::UTC)), std::out_of_range);
}

TEST(StripSeconds, KeepsTheMinuteAndTheTimeSpec) {
    const QDateTime utc(QDate(2024, 5, 1), QTime(10, 7, 59, 999), Qt::UTC);
    EXPECT_EQ(stripSeconds(utc), QDateTime(QDate(2024, 5, 1), QTime(10, 7), Qt::UTC));
    const QDateTime local(QDate(2024, 5, 1), QTime(23, 59, 30), Qt::LocalTime);
    EXPECT_EQ(stripSeconds(local), QDateTime(QDate(2024, 5, 1), QTime(23, 59), Qt::LocalTime));
    EXPECT_EQ(stripSeconds(local).timeSpec(), Qt::LocalTime);
}

TEST(ListHelpers, NothingRatherThanEmpty) {
    EXPECT_EQ(nullableFirst(QList<int>{}), std::nullopt);
    EXPECT_EQ(nullableFirst(QList<int>{4, 5}), 4);
    const auto even = [](int v) { return v % 2 == 0; };
    EXPECT_EQ(whereOrNull(QList<int>{1, 3}, even), std::nullopt);
    EXPECT_EQ(whereOrNull(QList<int>{}, even), std::nullopt);
    EXPECT_EQ(whereOrNull(QList<int>{4, 1, 2}, even), (QList<int>{4, 2}));
}

} // namespace
} // namespace velmora
