#include "net_fixture.h"

using namespace velmora;
using namespace velmora::test;
using net::RequestType;
using testbackend::Answer;

namespace {

const QString kDenied =
    QStringLiteral("You do not have permission for this. Ask your store owner for access");
const QString kRemoved =
    QStringLiteral("Your access to this store has been removed. Please contact the store owner.");

} // namespace

class EnvelopeTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        net::layerHooks().areaDisplayName = [](const QString& key) {
            return key == QLatin1String("ecommerce.orders") ? QStringLiteral("Orders") : key;
        };
    }

    template <class T = Json>
    net::APIResponse<net::IsSuccessEntity<T>> envelopeCall(bool showFailMessage = true) {
        return manager().handleIsSuccessEntity<T>(call("/api/e"), showFailMessage);
    }
};

TEST_F(EnvelopeTest, PermissionDeniedNamesTheAreaWhenTheServerDoes) {
    struct Case {
        const char* name;
        Json returnedValue;
        QString text;
    };
    const Case cases[] = {
        {"area key", "ecommerce.orders", kDenied + ": Orders"},
        {"unknown area", "ecommerce.other", kDenied + ": ecommerce.other"},
        {"null", nullptr, kDenied},
        {"empty text", "", kDenied},
        {"a number", 5, kDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        backend.setAnswer("GET", "/api/e",
                          Answer::envelope(c.returnedValue, false, QStringLiteral("server text"), 1403));
        const auto r = envelopeCall();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, c.text);
        EXPECT_EQ(feedback.errorTexts(), QStringList({c.text}));
    }
}

TEST_F(EnvelopeTest, FailedEnvelopesAreShownOrHandedBack) {
    backend.setAnswer("GET", "/api/e", Answer::json(Json{{"success", false}, {"returnedValue", nullptr}}));
    const auto shown = envelopeCall();
    ASSERT_FALSE(shown.ok());
    EXPECT_EQ(shown.exception->message, "");
    EXPECT_EQ(feedback.errorTexts(), QStringList({""})); // the toast shows even an empty text
    EXPECT_EQ(feedback.loadingHidden, 1);

    feedback.errors.clear();
    backend.setAnswer("GET", "/api/e", Answer::envelope(nullptr, false, QStringLiteral("No such order"), 7));
    const auto silent = envelopeCall(false);
    ASSERT_TRUE(silent.ok());
    EXPECT_EQ(silent.value->success, false);
    EXPECT_EQ(silent.value->message, "No such order");
    EXPECT_EQ(silent.value->errorCode, 7);
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(EnvelopeTest, MissingSuccessIsSuccessAndTheValueIsConverted) {
    backend.setAnswer("GET", "/api/e",
                      Answer::json(Json{{"returnedValue", {{"tokenString", "t"}, {"expireDate", "d"}}}}));
    const auto r = envelopeCall<TokenEntity>();
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.value->success.has_value());
    ASSERT_TRUE(r.value->returnedValueEntity);
    EXPECT_EQ(r.value->returnedValueEntity->tokenString, "t");

    // Untyped: the entity is the value as received.
    const auto untyped = envelopeCall();
    ASSERT_TRUE(untyped.ok());
    EXPECT_EQ(untyped.value->returnedValueEntity->dump(), R"({"tokenString":"t","expireDate":"d"})");
}

TEST_F(EnvelopeTest, MalformedEnvelopesAreInconsistentDataNeverAThrow) {
    struct Case {
        const char* name;
        Json body;
    };
    const Case cases[] = {
        {"success of the wrong kind", Json{{"success", "yes"}}},
        {"message of the wrong kind", Json{{"success", false}, {"message", 3}}},
        {"errorCode of the wrong kind", Json{{"success", true}, {"errorCode", "1440"}}},
        {"no object at all", Json::array({1})},
        {"a list element that is no object",
         Json{{"success", true}, {"returnedValue", Json::array({Json::object(), 2})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        backend.setAnswer("GET", "/api/e", Answer::json(c.body));
        const auto r = envelopeCall<QList<TokenEntity>>();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, "Exception: Inconsistent Data");
        EXPECT_EQ(feedback.errorTexts(), QStringList({"Exception: Inconsistent Data"}));
        EXPECT_EQ(feedback.loadingHidden, int(&c - cases) + 1);
    }
}

TEST_F(EnvelopeTest, AccessRemovedSignsOutOnceForConcurrentAnswers) {
    backend.setAnswer("GET", "/api/e",
                      Answer::envelope(nullptr, false, QStringLiteral("Access removed (server)"), 1440));
    const auto both = [&]() -> QCoro::Task<QStringList> {
        auto first =
            manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::loginToken(), at("/api/e"));
        auto second =
            manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::loginToken(), at("/api/e"));
        const auto a = manager().handleIsSuccessEntity<Json>(co_await first);
        const auto b = manager().handleIsSuccessEntity<Json>(co_await second);
        co_return QStringList{a.exception ? a.exception->message : QString(),
                              b.exception ? b.exception->message : QString()};
    };
    const QStringList messages = QCoro::waitFor(both());
    EXPECT_EQ(backend.requestsTo("/api/e").size(), 2);
    EXPECT_EQ(messages, QStringList({kRemoved, "Access removed (server)"}));
    EXPECT_EQ(feedback.errorTexts(), QStringList({kRemoved, "Access removed (server)"}));
    EXPECT_EQ(navigator.routes, QStringList({"/login"}));
    EXPECT_TRUE(net::SessionState::instance().storeAccessRemoved());
    EXPECT_FALSE(net::SessionState::instance().isSignedIn());
    EXPECT_FALSE(secrets.read(QStringLiteral("JjLiikVlhfyHjivd7_Token")));
}

TEST_F(EnvelopeTest, AccessRemovedEndsTheSessionEvenWhenSuccessfulAndSilent) {
    backend.setAnswer("GET", "/api/e", Answer::envelope(1, true, {}, 1440));
    const auto r = envelopeCall(false);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.exception->message, kRemoved);
    EXPECT_EQ(navigator.routes, QStringList({"/login"}));
}
