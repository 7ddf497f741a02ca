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
    for (const auto& c : cases)
        EXPECT_EQ(net::encodeQueryComponent(c.text), c.encoded) << c.text.toStdString();

    Query q;
    q.add(u"id", qint64(12))
        .add(u"on", true)
        .add(u"q", QStringLiteral("x y"))
        .addWord(u"platform", u"windows");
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

TEST_F(ApiTest, OneTripReadsTheAnswerAsTheHandlingSays) {
    backend.setAnswer("GET", "/api/ok", Answer::envelope(Json{{"x", 1}}));
    backend.setAnswer("GET", "/api/fail", Answer::envelope(nullptr, false, "No stock", 12));
    net::APIManager& layer = manager();

    const auto typed = QCoro::waitFor(layer.send<Json>(Call::get(u"/api/ok"), envelope));
    ASSERT_FALSE(typed.failed());
    EXPECT_EQ(typed.raw(), (Json{{"x", 1}}));

    const auto shown = QCoro::waitFor(layer.send<Json>(Call::get(u"/api/fail"), envelope));
    EXPECT_TRUE(shown.failed());
    EXPECT_EQ(shown.message(), "No stock");
    EXPECT_EQ(feedback.errorTexts(), QStringList{"No stock"});

    // Silent: the refusal comes back as a failed result with the envelope's own fields, nothing shown.
    const auto quiet = QCoro::waitFor(layer.send<Json>(Call::get(u"/api/fail"), silent));
    EXPECT_TRUE(quiet.failed());
    EXPECT_FALSE(quiet.unanswered());
    EXPECT_EQ(quiet.success(), false);
    EXPECT_EQ(quiet.errorCode(), 12);
    EXPECT_EQ(quiet.message(), "No stock");
    EXPECT_EQ(feedback.errorTexts().size(), 1);

    // Plain: the whole body is the entity.
    const auto whole = QCoro::waitFor(layer.send<Json>(Call::get(u"/api/ok"), plain));
    ASSERT_TRUE(whole.entity());
    EXPECT_EQ((*whole.entity())["returnedValue"], (Json{{"x", 1}}));

    backend.setAnswer("GET", "/api/down", Answer::withStatus(500));
    const auto unreported = QCoro::waitFor(layer.send<Json>(Call::get(u"/api/down").unreported(), envelope));
    EXPECT_TRUE(unreported.failed());
    EXPECT_TRUE(unreported.unanswered());
    EXPECT_EQ(feedback.errorTexts().size(), 1);

    backend.setAnswer("GET", "/api/bytes", Answer{200, {}, "PNG!", 0, false, {}});
    EXPECT_EQ(QCoro::waitFor(layer.sendForBytes(Call::get(u"/api/bytes"))), QByteArray("PNG!"));
    EXPECT_EQ(QCoro::waitFor(layer.sendForBytes(Call::get(u"/api/down"))), std::nullopt);
}

TEST_F(ApiTest, CallsComposeTheirAddressAndToken) {
    net::APIManager& layer = manager();
    EXPECT_EQ(layer.addressOf(Call::get(u"/api/x", Query().add(u"q", QStringLiteral("a b")))),
              at("/api/x?q=a+b"));
    EXPECT_EQ(layer.addressOf(Call::del(u"/Qa/Delete", Query().add(u"id", 3)).on(net::Base::aiConsole)),
              at("/api/VelmoraAi/Qa/Delete?id=3"));
    EXPECT_EQ(layer.tokenOf(Call::get(u"/x")).type(), net::TokenType::loginToken);
    EXPECT_EQ(layer.tokenOf(Call::get(u"/x").withToken(net::TokenKind::application)).type(),
              net::TokenType::applicationToken);
}

namespace {
// A record the registry does not know: the answer is still built, by its own builder.
struct UnlistedEntity {
    std::optional<qint64> id;
    static constexpr std::string_view kTypeName = "UnlistedEntity";
    static UnlistedEntity fromJson(const Json& json) { return UnlistedEntity{json.value("id", qint64(0))}; }
};
} // namespace

TEST_F(ApiTest, AKnownRecordTypeIsBuiltWithoutTheRegistry) {
    backend.setAnswer("GET", "/api/one", Answer::envelope(Json{{"id", 5}}));
    backend.setAnswer("GET", "/api/many", Answer::envelope(Json::array({Json{{"id", 1}}, Json{{"id", 2}}})));
    const auto one = QCoro::waitFor(manager().send<UnlistedEntity>(Call::get(u"/api/one"), envelope));
    ASSERT_TRUE(one.entity());
    EXPECT_EQ(one.entity()->id, 5);
    const auto many =
        QCoro::waitFor(manager().send<QList<UnlistedEntity>>(Call::get(u"/api/many"), envelope));
    ASSERT_TRUE(many.entity());
    ASSERT_EQ(many.entity()->size(), 2);
    EXPECT_EQ(many.entity()->at(1).id, 2);
}

TEST_F(ApiTest, FormFieldsKeepOrderAndFilesTheirType) {
    backend.setAnswer("POST", "/api/form", Answer::envelope(nullptr));
    Form form;
    form.field("Id", qint64(4))
        .field("On", false)
        .field("None", std::optional<QString>{})
        .file("Photo", "abc", "image");
    form.file("Doc", "%PDF", "a.pdf");
    ASSERT_FALSE(QCoro::waitFor(manager().send<Json>(Call::post(u"/api/form", form), envelope)).failed());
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
