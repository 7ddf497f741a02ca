#include "net_fixture.h"

#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include <coroutine>
// The address sanitizer's build: GCC names it with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VELMORA_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

using namespace velmora;
using namespace velmora::test;
using net::RequestType;
using testbackend::Answer;

namespace {

// A loopback port on which nothing listens.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

TEST_F(NetTest, BeforeSignInTheApplicationTokenIsFetchedStoredAndSent) {
    backend.setAnswer("GET", "/api/Open", Answer::envelope(1));
    const auto call = [&] {
        return QCoro::waitFor(
            manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::appToken(), at("/api/Open")));
    };
    const auto first = call();
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value->dump(), R"({"success":true,"message":null,"returnedValue":1,"errorCode":null})");

    ASSERT_EQ(backend.requests().size(), 2);
    const auto& tokenRequest = backend.requests()[0];
    EXPECT_EQ(tokenRequest.method, "POST");
    EXPECT_EQ(tokenRequest.path, "/api/Auth/Identity/Token");
    EXPECT_EQ(tokenRequest.json().dump(),
              R"({"applicationUserName":"appUser001","applicationPassword":"appPass001"})");
    EXPECT_FALSE(tokenRequest.hasHeader("authorization"));

    const auto stored = secrets.read(QStringLiteral("PuVtgsTclLivhe4_Token"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(auth.isIssuedApplicationToken(*stored));
    const auto& call1 = backend.requests()[1];
    EXPECT_EQ(call1.header("authorization"), "Bearer " + stored->toUtf8());
    EXPECT_EQ(call1.header("Accept-Language"), "ar");

    // The expiry is a preference; the token itself never is.
    EXPECT_TRUE(prefs->contains(QStringLiteral("PuVtgsTclLivhe4_TokenExpireDate")));
    prefs->sync();
    QFile file(dir.filePath(QStringLiteral("prefs.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(stored->toUtf8()));

    // A valid token is reused.
    ASSERT_TRUE(call().ok());
    EXPECT_EQ(backend.requestsTo("/api/Auth/Identity/Token").size(), 1);
}

TEST_F(NetTest, NoApplicationTokenAfterTwoTriesIsCantGetTokenWithoutToast) {
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {
        {"no expiry", Answer::envelope(Json{{"tokenString", "t"}})},
        {"refused", Answer::envelope(nullptr, false, QStringLiteral("Invalid application credentials"))},
        {"not an envelope", Answer::json(Json::array({1, 2}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.setAnswer("POST", "/api/Auth/Identity/Token", c.answer);
        const auto r = QCoro::waitFor(
            manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::appToken(), at("/api/Open")));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, "Can't Get Token");
        EXPECT_FALSE(r.value);
        EXPECT_EQ(backend.requestsTo("/api/Auth/Identity/Token").size(), 2);
        EXPECT_TRUE(backend.requestsTo("/api/Open").isEmpty());
        EXPECT_TRUE(feedback.errors.isEmpty());
        EXPECT_FALSE(secrets.read(QStringLiteral("PuVtgsTclLivhe4_Token")));
    }
}

TEST_F(NetTest, ServerRefreshingIsShownTwiceTenSecondsApartThenGivesUp) {
    ScopedClockScale fast(0.001);
    signIn();
    backend.once("GET", "/api/x", Answer::withStatus(503));
    backend.once("GET", "/api/x", Answer::withStatus(503));
    backend.setAnswer("GET", "/api/x", Answer::envelope(1));

    const auto r = call("/api/x");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.exception->message, "Server is refreshing. Please try again later.");
    EXPECT_EQ(feedback.errorTexts(),
              QStringList({"Server is refreshing. Please wait...", "Server is refreshing. Please wait...",
                           "Server is refreshing. Please try again later."}));
    ASSERT_EQ(feedback.errors.size(), 3);
    EXPECT_GE(feedback.errors[1].atMs - feedback.errors[0].atMs, 10000);
    EXPECT_GE(feedback.errors[2].atMs - feedback.errors[1].atMs, 10000);
    EXPECT_EQ(backend.requestsTo("/api/x").size(), 2); // the second answer is not repeated
    EXPECT_EQ(feedback.loadingHidden, 1);
}

TEST_F(NetTest, OneServerRefreshIsRepeatedOnceAndSucceeds) {
    ScopedClockScale fast(0.001);
    signIn();
    backend.once("GET", "/api/x", Answer::withStatus(503));
    backend.setAnswer("GET", "/api/x", Answer::envelope(7));
    const auto r = call("/api/x");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ((*r.value)["returnedValue"], 7);
    EXPECT_EQ(feedback.errorTexts(), QStringList({"Server is refreshing. Please wait..."}));
}

TEST_F(NetTest, AManagerReplacedDuringARefreshWaitDropsTheWaitingRequest) {
    ScopedClockScale fast(0.001);
    signIn();
    backend.setAnswer("GET", "/api/x", Answer::withStatus(503));
    // The first 503 is shown just before its request starts to wait: the manager is replaced (its client
    // and replies deleted) as soon as the request waits.
    struct ReplacingFeedback : test::RecordingFeedback {
        QString base;
        void showError(const QString& text) override {
            RecordingFeedback::showError(text);
            QTimer::singleShot(0, [base = base] { net::APIManager::initialize(nullptr, base); });
        }
    } replacing;
    replacing.base = base();
    net::UserFeedback::setCurrent(&replacing);
    bool ended = false;
    // The dropped request's coroutines are never resumed, so never freed: that is what this test checks.
    // The sanitizer build's leak check passes over them (over what the request's own frame reaches).
    struct OwnFrame {
        void*& address;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle) const noexcept {
            address = handle.address();
            return false; // and go on at once
        }
        void await_resume() const noexcept {}
    };
    void* frame = nullptr;
    auto request = [&]() -> QCoro::Task<void> {
        const OwnFrame own{frame};
        co_await own;
        co_await manager().requestUsing<Json>({}, net::RequestType::GET, api::APICaller::loginToken(),
                                              at("/api/x"), {});
        ended = true;
    };
    const QCoro::Task<void> pending = request();
    // The answer comes when it comes (a loaded machine may take long); after it, six times the wait.
    QElapsedTimer waited;
    waited.start();
    while (replacing.errors.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QEventLoop loop;
    QTimer::singleShot(Clock::realInterval(60000), &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(replacing.errors.size(), 1);
    EXPECT_FALSE(ended); // nothing resumed against the deleted manager
#if defined(VELMORA_ADDRESS_SANITIZER)
    if (!ended) __lsan_ignore_object(frame);
#endif
    EXPECT_EQ(backend.requestsTo("/api/x").size(), 1);
    net::UserFeedback::setCurrent(&feedback);
}

TEST_F(NetTest, SilentCallsNeitherWaitNorRepeatNorShow) {
    signIn();
    struct Case {
        const char* name;
        Answer answer;
        QString message;
    };
    const Case cases[] = {
        {"503", Answer::withStatus(503), QStringLiteral("The server answered with status code 503.")},
        {"400", Answer::withStatus(400), QStringLiteral("The server answered with status code 400.")},
        {"dropped", Answer::dropped(), QStringLiteral("The connection closed before the server answered.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // Standing answers: the network stack itself sends a GET again once when the connection drops.
        backend.setAnswer("GET", "/api/quiet", c.answer);
        const qint64 before = Clock::nowMs();
        const auto r = call("/api/quiet", RequestType::GET, {.reportErrors = false});
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, c.message);
        EXPECT_LT(Clock::nowMs() - before, 5000);
        EXPECT_EQ(backend.requestsTo("/api/quiet").size(), c.answer.drop ? 2 : 1);
        EXPECT_TRUE(feedback.errors.isEmpty());
        EXPECT_EQ(feedback.loadingHidden, 0);
    }
}

TEST_F(NetTest, ReportedFailuresByStatus) {
    signIn();
    struct Case {
        const char* name;
        Answer answer;
        QStringList toasts;
        QString message;
    };
    const QString bad = QStringLiteral("Bad Request. Please Contact customer service.");
    const Case cases[] = {
        {"400 shows its text twice", Answer::withStatus(400), {bad, bad}, bad},
        {"404",
         Answer::withStatus(404),
         {"The server answered with status code 404."},
         "The server answered with status code 404."},
        {"dropped",
         Answer::dropped(),
         {"The connection closed before the server answered."},
         "The connection closed before the server answered."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        feedback.loadingHidden = 0;
        backend.setAnswer("GET", "/api/y", c.answer);
        const auto r = call("/api/y");
        ASSERT_FALSE(r.ok());
        EXPECT_FALSE(r.value);
        EXPECT_EQ(r.exception->message, c.message);
        EXPECT_EQ(feedback.errorTexts(), c.toasts);
        EXPECT_EQ(feedback.loadingHidden, 1);
    }
}

TEST_F(NetTest, OfflineIsNoInternetConnectionWithOneToast) {
    signIn();
    const QString address = QStringLiteral("http://127.0.0.1:%1/api/x").arg(closedPort());
    const auto r = QCoro::waitFor(
        manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::loginToken(), address));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.exception->message, "No Internet Connection");
    EXPECT_EQ(feedback.errorTexts(), QStringList({"No Internet Connection"}));
    EXPECT_EQ(feedback.loadingHidden, 1);
}

TEST_F(NetTest, BodiesThatDoNotConvertAreInconsistentDataNeverAThrow) {
    signIn();
    Json deep = "x";
    for (int i = 0; i < 200; ++i)
        deep = Json::array({deep});
    struct Case {
        const char* name;
        Json body;
        bool asList;
    };
    const Case cases[] = {
        {"a text for a record", "just text", false},
        {"a list for a record", Json::array({Json::object()}), false},
        {"a list element that is no object", Json::array({Json{{"tokenString", "a"}}, 5}), true},
        {"null", nullptr, false},
        {"a record nested deeper than any real answer", Json{{"tokenString", deep}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        backend.setAnswer("GET", "/api/record", Answer::json(c.body));
        const std::optional<net::APIException> failure =
            c.asList ? call<QList<TokenEntity>>("/api/record").exception
                     : call<TokenEntity>("/api/record").exception;
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, "Exception: Inconsistent Data");
        EXPECT_EQ(feedback.errorTexts(), QStringList({"Exception: Inconsistent Data"}));
    }
    // A record that converts is the value.
    backend.setAnswer("GET", "/api/record", Answer::json(Json{{"tokenString", "a"}, {"expireDate", "b"}}));
    const auto ok = call<TokenEntity>("/api/record");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value->tokenString, "a");
}

TEST_F(NetTest, AnExpiredOrAbsentLoginExpirySignsOutAndIsNeverRenewed) {
    struct Case {
        const char* name;
        std::optional<QString> expiry;
    };
    const Case cases[] = {
        {"expired", isoDateTimeText(QDateTime::currentDateTimeUtc().addSecs(-60))},
        {"no expiry stored", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigator.routes.clear();
        backend.clearRequests();
        api::APICaller::appToken().saveToken(QStringLiteral("app"),
                                             isoDateTimeText(QDateTime::currentDateTimeUtc().addDays(1)));
        api::APICaller::loginToken().saveToken(QStringLiteral("old-login"), c.expiry.value_or(QString()));
        if (!c.expiry) prefs->remove(QStringLiteral("JjLiikVlhfyHjivd7_TokenExpireDate"));
        ASSERT_TRUE(api::APICaller::loginToken().isLoggedIn());

        const auto r = call("/api/x");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, "Can't Get Token");
        EXPECT_TRUE(feedback.errors.isEmpty());
        EXPECT_EQ(navigator.routes, QStringList({"/login"}));
        EXPECT_FALSE(net::SessionState::instance().isSignedIn());
        for (const char* key : {"JjLiikVlhfyHjivd7_Token", "PuVtgsTclLivhe4_Token"})
            EXPECT_FALSE(secrets.read(QLatin1String(key)));
        for (const char* key : {"JjLiikVlhfyHjivd7_TokenExpireDate", "PuVtgsTclLivhe4_TokenExpireDate"})
            EXPECT_FALSE(prefs->contains(QLatin1String(key)));
        EXPECT_TRUE(backend.requests().isEmpty());
    }
}

TEST_F(NetTest, AStoredExpiryThatIsNoDateFailsTheRequestWithItsText) {
    secrets.write(QStringLiteral("JjLiikVlhfyHjivd7_Token"), QStringLiteral("t"));
    prefs->setValue(QStringLiteral("JjLiikVlhfyHjivd7_TokenExpireDate"), QStringLiteral("next tuesday"));
    const auto r = call("/api/x");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.exception->message, "FormatException: Invalid date format: next tuesday");
    EXPECT_EQ(feedback.errorTexts(), QStringList({"FormatException: Invalid date format: next tuesday"}));
}

TEST_F(NetTest, PlainHttpOnlyToLoopbackAndNoQueryOrTokenInDebugLines) {
    signIn(QStringLiteral("secret-login-token"));
    LogCapture log("velmora.api");
    backend.setAnswer("GET", "/api/Core/Team/GetInviteInfo", Answer::envelope(1));
    ASSERT_TRUE(call("/api/Core/Team/GetInviteInfo?token=invite-secret").ok());
    EXPECT_TRUE(log.contains(at("/api/Core/Team/GetInviteInfo") + ", status code = 200"));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("invite-secret")) << line.toStdString();
        EXPECT_FALSE(line.contains("secret-login-token")) << line.toStdString();
    }

    const auto refused =
        QCoro::waitFor(manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::loginToken(),
                                                    QStringLiteral("http://api.velmora.invalid/api/x")));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.exception->message, "The address is not allowed.");
}

TEST_F(NetTest, TheBearerTokenGoesOnlyToTheApiHost) {
    signIn(QStringLiteral("login-for-bytes"));
    testbackend::TestBackend other;
    ASSERT_NE(other.listen(), 0);
    backend.setAnswer("GET", "/media/a.png", Answer::withStatus(200, "PNG-A"));
    other.setAnswer("GET", "/media/b.png", Answer::withStatus(200, "PNG-B"));

    const auto own = QCoro::waitFor(manager().requestBytes(api::APICaller::loginToken(), at("/media/a.png")));
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, "PNG-A");
    EXPECT_EQ(backend.lastRequestTo("/media/a.png")->header("authorization"), "Bearer login-for-bytes");

    const auto foreign = QCoro::waitFor(
        manager().requestBytes(api::APICaller::loginToken(), other.baseUrl().toString() + "/media/b.png"));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(*foreign, "PNG-B");
    EXPECT_FALSE(other.lastRequestTo("/media/b.png")->hasHeader("authorization"));

    // A JSON request to an address of another origin is sent, without the bearer.
    other.setAnswer("GET", "/api/elsewhere", Answer::envelope(Json::object()));
    QCoro::waitFor(manager().requestUsing<Json>({}, RequestType::GET, api::APICaller::loginToken(),
                                                other.baseUrl().toString() + "/api/elsewhere"));
    ASSERT_TRUE(other.lastRequestTo("/api/elsewhere"));
    EXPECT_FALSE(other.lastRequestTo("/api/elsewhere")->hasHeader("authorization"));
    EXPECT_TRUE(other.lastRequestTo("/api/elsewhere")->hasHeader("Accept-Language"));

    // A missing file: nothing, and nothing shown.
    EXPECT_FALSE(
        QCoro::waitFor(manager().requestBytes(api::APICaller::loginToken(), at("/media/missing.png"))));
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(NetTest, MultipartFormsTravelAsFormData) {
    signIn();
    backend.setAnswer("POST", "/api/Merchant/UpdateMerchantAccount", Answer::envelope(nullptr));
    net::MultipartForm form;
    form.add("Name", "Store").addFile("CompanyPhoto", "BYTES", "logo.png");
    ASSERT_TRUE(call("/api/Merchant/UpdateMerchantAccount", RequestType::POST, {}, form).ok());
    const auto sent = backend.lastRequestTo("/api/Merchant/UpdateMerchantAccount");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(sent->body.contains("name=\"Name\"\r\n\r\nStore"));
    EXPECT_TRUE(sent->body.contains("filename=\"logo.png\""));
}

TEST_F(NetTest, TransportErrorsReachingACallerAreMapped) {
    struct Case {
        const char* name;
        net::TransportError error;
        QString message;
        QStringList toasts;
    };
    const QString bad = QStringLiteral("Bad Request. Please Contact customer service.");
    const Case cases[] = {
        {"offline",
         {QNetworkReply::ConnectionRefusedError, std::nullopt, {}},
         "No Internet Connection",
         {"No Internet Connection"}},
        {"503",
         {QNetworkReply::ServiceUnavailableError, 503, {}},
         "",
         {"Server is refreshing. Please wait...", ""}},
        {"400", {QNetworkReply::ProtocolInvalidOperationError, 400, {}}, bad, {bad, bad}},
        {"404", {QNetworkReply::ContentNotFoundError, 404, {}}, "", {""}},
        {"500",
         {QNetworkReply::InternalServerError, 500, {}},
         "The server answered with status code 500.",
         {"The server answered with status code 500."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.errors.clear();
        const auto r = manager().handleTransportError(c.error);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.exception->message, c.message);
        EXPECT_EQ(feedback.errorTexts(), c.toasts);
    }
}
