#include "api_fixture.h"

#include "api/endpoint_support.h"

using namespace velmora;
using namespace velmora::api;
using namespace velmora::test;
using testbackend::Answer;

TEST(EndpointQuery, TextsAreEncodedNumbersAndWordsAreNot) {
    struct Case {
        QString text;
        QString encoded;
    };
    const Case cases[] = {
        {"OM", "OM"},
        {"red blue", "red+blue"},
        {"a&b=c", "a%26b%3Dc"},
        {"50%+x", "50%25%2Bx"},
        {"#?/", "%23%3F%2F"},
        {"-._~", "-._~"},
        {QString::fromUtf8("قميص"), "%D9%82%D9%85%D9%8A%D8%B5"},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeQueryComponent(c.text), c.encoded) << c.text.toStdString();

    Query q;
    q.add(u"id", qint64(12)).add(u"on", true).add(u"q", QStringLiteral("x y")).addWord(u"platform", u"windows");
    q.addIf(u"none", std::optional<qint64>{}).addJoined(u"ids", {3, 7}).addJoined(u"empty", {});
    EXPECT_EQ(q.text(), "?id=12&on=true&q=x+y&platform=windows&ids=3,7");
    EXPECT_EQ(Query().text(), "");
}

TEST(EndpointBody, ValuesAndFormTexts) {
    EXPECT_EQ(decimalText(Decimal::parse(u"3.850")), Json("3.85"));
    EXPECT_EQ(decimalText(std::nullopt), Json(nullptr));
    EXPECT_EQ(orNull(std::optional<qint64>{}), Json(nullptr));
    EXPECT_EQ(orNull(std::optional<QString>{"x"}), Json("x"));
    EXPECT_EQ(formText(Json(nullptr)), "");
    EXPECT_EQ(formText(Json(true)), "true");
    EXPECT_EQ(formText(Json(12)), "12");
    EXPECT_EQ(formText(Json(0.1)), "0.1");
    EXPECT_EQ(formText(Json(5.0)), "5");
    EXPECT_EQ(formText(Json("t")), "t");
}

TEST_F(ApiTest, HandlingWordsShareOneImplementation) {
    backend.setAnswer("GET", "/api/ok", Answer::envelope(Json{{"x", 1}}));
    backend.setAnswer("GET", "/api/fail", Answer::envelope(nullptr, false, "No stock", 12));

    const auto typed = QCoro::waitFor(untyped(Call::get(u"/api/ok")));
    ASSERT_TRUE(typed.ok());
    EXPECT_EQ(typed.value->returnedValue, (Json{{"x", 1}}));

    const auto shown = QCoro::waitFor(untyped(Call::get(u"/api/fail")));
    EXPECT_FALSE(shown.ok());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"No stock"});

    const auto quiet = QCoro::waitFor(silentUntyped(Call::get(u"/api/fail")));
    ASSERT_TRUE(quiet.ok());
    EXPECT_EQ(quiet.value->errorCode, 12);
    EXPECT_EQ(feedback.errorTexts().size(), 1);

    backend.setAnswer("GET", "/api/down", Answer::withStatus(500));
    const auto unreported = QCoro::waitFor(untyped(Call::get(u"/api/down").unreported()));
    EXPECT_FALSE(unreported.ok());
    EXPECT_EQ(feedback.errorTexts().size(), 1);

    backend.setAnswer("GET", "/api/bytes", Answer{200, {}, "PNG!", 0, false, {}});
    EXPECT_EQ(QCoro::waitFor(bytes(Call::get(u"/api/bytes"))), QByteArray("PNG!"));
    EXPECT_EQ(QCoro::waitFor(bytes(Call::get(u"/api/down"))), std::nullopt);
}

TEST_F(ApiTest, FormFieldsKeepOrderAndFilesTheirType) {
    backend.setAnswer("POST", "/api/form", Answer::envelope(nullptr));
    Form form;
    form.field("Id", qint64(4)).field("On", false).field("None", std::optional<QString>{}).file("Photo", "abc", "image");
    form.file("Doc", "%PDF", "a.pdf");
    ASSERT_TRUE(QCoro::waitFor(untyped(Call::post(u"/api/form", form))).ok());
    const auto parts = multipartParts(only());
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(partNames(parts), (QStringList{"Id", "On", "None", "Photo", "Doc"}));
    EXPECT_EQ(parts[0].body, "4");
    EXPECT_EQ(parts[1].body, "false");
    EXPECT_EQ(parts[2].body, "");
    EXPECT_FALSE(parts[2].fileName);
    EXPECT_EQ(parts[3].fileName, "image");
    EXPECT_EQ(parts[3].contentType, "application/octet-stream");
    EXPECT_EQ(parts[4].contentType, "application/pdf");
}
