#include "core/json_convert.h"
#include "support/json_text.h"
#include "support/log_capture.h"
#include "test_records.h"

#include <gtest/gtest.h>

#include <cmath>

using velmora::ConversionError;
using velmora::jsonConvert;
using velmora::JsonConvert;
using velmora::parseDoubleText;
using velmora::parseJson;
using velmora::test::ChildEntity;
using velmora::test::j;
using velmora::test::LogCapture;
using velmora::test::SampleEntity;

TEST(TextForm, DoublesKeepAFractionOrAnExponent) {
    const std::pair<double, const char*> cases[] = {
        {12.0, "12.0"},
        {1.5, "1.5"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000.0"},
        {0.1, "0.1"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {-2.25, "-2.25"},
        {1.5e300, "1.5e+300"},
        {123456.789, "123456.789"},
        {-0.0, "-0.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(velmora::doubleText(value), text) << value;
}

TEST(ParseJson, RefusesNestingBeyondTheLimit) {
    constexpr int kMaxJsonDepth = 128;
    const auto nested = [](int depth, char open, char close) {
        return std::string(std::size_t(depth), open) + std::string(std::size_t(depth), close);
    };
    EXPECT_FALSE(parseJson(nested(kMaxJsonDepth, '[', ']')).is_discarded());
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth + 1, '[', ']')).is_discarded());
    std::string objects;
    for (int i = 0; i <= kMaxJsonDepth; ++i)
        objects += R"({"a":)";
    EXPECT_TRUE(parseJson(objects + "1" + std::string(std::size_t(kMaxJsonDepth) + 1, '}')).is_discarded());
    // Deep enough to have overflowed the stack of a recursive walk; brackets inside texts do not count.
    EXPECT_TRUE(parseJson(R"({"text":)" + nested(100000, '[', ']') + "}").is_discarded());
    EXPECT_FALSE(parseJson(R"({"text":")" + nested(100000, '[', ']') + R"("})").is_discarded());
    EXPECT_TRUE(parseJson(std::string("[1,2")).is_discarded());
}

TEST(ConvertString, UsesTheTextForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"},
        {"true", "true"},
        {R"([1, "a"])", "[1, a]"},
        {R"({"a": 1})", "{a: 1}"},
        {"12.0", "12.0"},
        {"1e21", "1e+21"},
        {R"({"a": [true, null]})", "{a: [true, null]}"},
        {R"("x")", "x"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(jsonConvert().convert<QString>(j(input)), QString::fromUtf8(expected)) << input;
}

TEST(ConvertInt, ReadsIntegersThenTruncatesNumbers) {
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {R"("12")", 12},
        {R"("12.9")", 12},
        {R"("-3.7")", -3},
        {"12.5", 12},
        {R"(" 42 ")", 42},
        {R"("0x1A")", 26},
        {R"("abc")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"9223372036854775807", 9223372036854775807LL},
        {R"("-9223372036854775808")", std::numeric_limits<qint64>::min()},
        {R"("1e3")", 1000},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(jsonConvert().convert<qint64>(j(input)), expected) << input;
}

TEST(ConvertInt, SilentOnlyForTextsThatAreNoNumber) {
    LogCapture log("velmora.json");
    EXPECT_FALSE(jsonConvert().convert<qint64>(j(R"("abc")")));
    EXPECT_FALSE(jsonConvert().convert<qint64>(j("null")));
    EXPECT_TRUE(log.lines().isEmpty());

    EXPECT_FALSE(jsonConvert().convert<qint64>(j(R"("NaN")")));
    EXPECT_TRUE(log.anyStartsWith("asT<int> "));
    log.clear();
    EXPECT_FALSE(jsonConvert().convert<qint64>(j(R"("1e300")"))); // no integer that large
    EXPECT_FALSE(jsonConvert().convert<qint64>(j("1e300")));
    EXPECT_EQ(log.lines().size(), 2);
}

TEST(ConvertDouble, ReadsNumbersAndTheNonFiniteWords) {
    EXPECT_EQ(jsonConvert().convert<double>(j("5")), 5.0);
    EXPECT_EQ(jsonConvert().convert<double>(j(R"(" 2.5e2 ")")), 250.0);
    EXPECT_TRUE(std::isnan(*jsonConvert().convert<double>(j(R"("NaN")"))));
    EXPECT_EQ(jsonConvert().convert<double>(j(R"("-Infinity")")), -std::numeric_limits<double>::infinity());
    // Beyond the range: infinite or zero by the number's size, whatever the exponent's sign.
    const std::string zeros(400, '0');
    const std::pair<std::string, double> outOfRange[] = {
        {"0." + zeros + "1", 0.0}, {"1" + zeros + "e-1", HUGE_VAL},      {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},           {"-0.1e-99999999999999999999", -0.0}, {"1e99999999999999999999", HUGE_VAL},
    };
    for (const auto& [text, expected] : outOfRange) {
        SCOPED_TRACE(text);
        const auto parsed = parseDoubleText(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, expected);
        EXPECT_EQ(std::signbit(*parsed), std::signbit(expected));
    }
    LogCapture log("velmora.json");
    EXPECT_FALSE(jsonConvert().convert<double>(j(R"("abc")")));
    EXPECT_FALSE(jsonConvert().convert<double>(j(R"("0x10")")));
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.anyStartsWith("asT<double> "));
}

TEST(ConvertBool, OnlyOneAndTrueAreTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},         {R"("1")", true},  {R"("true")", true},   {"true", true},
        {"0", false},        {R"("0")", false}, {R"("false")", false}, {R"("True")", false},
        {R"("yes")", false}, {"2", false},      {"1.0", false},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(jsonConvert().convert<bool>(j(input)), expected) << input;
}

TEST(ConvertDateTime, ZonedTextsAreUtcAndOthersLocal) {
    const auto utc = jsonConvert().convert<QDateTime>(j(R"("2024-05-01T10:00:00Z")"));
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->timeSpec(), Qt::UTC);
    EXPECT_EQ(*utc, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));

    const auto offset = jsonConvert().convert<QDateTime>(j(R"("2024-05-01T10:00:00.250+03:00")"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(*offset, QDateTime(QDate(2024, 5, 1), QTime(7, 0, 0, 250), Qt::UTC));

    const auto local = jsonConvert().convert<QDateTime>(j(R"("2024-05-01 10:00")"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local->time(), QTime(10, 0));

    const auto dateOnly = jsonConvert().convert<QDateTime>(j(R"("20240501")"));
    ASSERT_TRUE(dateOnly);
    EXPECT_EQ(dateOnly->date(), QDate(2024, 5, 1));

    LogCapture log("velmora.json");
    EXPECT_FALSE(jsonConvert().convert<QDateTime>(j(R"("not-a-date")")));
    EXPECT_FALSE(jsonConvert().convert<QDateTime>(j(R"("2024-05-01T10:00:00Zjunk")")));
    EXPECT_TRUE(log.anyStartsWith("asT<DateTime> "));
}

TEST(ConvertMap, TakesObjectsOnly) {
    EXPECT_EQ(jsonConvert().convert<velmora::JsonMap>(j(R"({"a":1})"))->value, j(R"({"a":1})"));
    LogCapture log("velmora.json");
    EXPECT_FALSE(jsonConvert().convert<velmora::JsonMap>(j("[1]")));
    EXPECT_TRUE(log.anyStartsWith("asT<Map> "));
}

TEST(FromJsonAsT, ListsOfRecords) {
    const auto two = JsonConvert::fromJsonAsT<QList<ChildEntity>>(j(R"([{"id":1},{"id":2,"name":"b"}])"));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2);
    EXPECT_EQ((*two)[0].id, 1);
    EXPECT_EQ((*two)[1].name, QStringLiteral("b"));

    const auto empty = JsonConvert::fromJsonAsT<QList<ChildEntity>>(j("[]"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    EXPECT_THROW((void)JsonConvert::fromJsonAsT<QList<ChildEntity>>(j("[{}, null]")), ConversionError);
    EXPECT_THROW((void)JsonConvert::fromJsonAsT<QList<ChildEntity>>(j(R"([{}, "x"])")), ConversionError);
    // An element whose own builder fails makes the whole list fail.
    EXPECT_THROW((void)JsonConvert::fromJsonAsT<QList<SampleEntity>>(j(R"([{}, {"tags": {}}])")),
                 ConversionError);
}

TEST(FromJsonAsT, UnknownTypesGiveNothingWithTheirLine) {
    LogCapture log("velmora.json");
    EXPECT_FALSE(JsonConvert::fromJsonAsT<QList<qint64>>(j(R"([{"id":1}])")));
    EXPECT_TRUE(log.contains("List<int> not found"));
    EXPECT_FALSE(JsonConvert::fromJsonAsT<QList<velmora::test::UnregisteredEntity>>(j(R"([{"id":1}])")));
    EXPECT_TRUE(log.contains("List<UnregisteredEntity> not found"));

    log.clear();
    EXPECT_FALSE(JsonConvert::fromJsonAsT<velmora::test::UnregisteredEntity>(j(R"({"id":1})")));
    EXPECT_TRUE(log.contains("UnregisteredEntity unimplemented,you can try running the app again"));
    log.clear();
    // An object asked for as a list reaches the single-value path and has no rule.
    EXPECT_FALSE(JsonConvert::fromJsonAsT<QList<ChildEntity>>(j(R"({"id":1})")));
    EXPECT_TRUE(log.contains("List<ChildEntity> unimplemented"));
}

TEST(FromJsonAsT, AnyValueAndNull) {
    EXPECT_EQ(JsonConvert::fromJsonAsT<Json>(j(R"({"a":[1]})")), j(R"({"a":[1]})"));
    LogCapture log("velmora.json");
    EXPECT_FALSE(JsonConvert::fromJsonAsT<ChildEntity>(j("null")));
    EXPECT_FALSE(JsonConvert::fromJsonAsT<QString>(j("null")));
    EXPECT_TRUE(log.lines().isEmpty());
    const auto record = JsonConvert::fromJsonAsT<ChildEntity>(j(R"({"id":"7"})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, 7);
}
