#pragma once

// A dashboard request layer against the in-process test backend: its own preferences file and an
// in-memory secret store, recorders for the toasts, the overlay and the route, and the tokens the
// backend issues.

#include "api/api_caller.h"
#include "auth_routes.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "models/store/token_entity.h"
#include "net/api_manager.h"
#include "net/layer_hooks.h"
#include "net/requests_underway.h"
#include "net/session_state.h"
#include "net/user_feedback.h"
#include "platform/secret_store.h"
#include "support/waits.h"
#include "test_backend.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// A reply waited for through its trip: one wait for every result type of a test program, where the
// general waitFor would make a coroutine for each one.
namespace QCoro {
template <class T> velmora::net::Result<T> waitFor(velmora::net::Reply<T>& reply) {
    return reply.resultOf(QCoro::waitFor(reply.trip()));
}
template <class T> velmora::net::Result<T> waitFor(velmora::net::Reply<T>&& reply) {
    return reply.resultOf(QCoro::waitFor(reply.trip()));
}
} // namespace QCoro

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace velmora::test {

struct RecordingFeedback : net::UserFeedback {
    struct Toast {
        QString text;
        qint64 atMs; // program time
    };
    QList<Toast> errors;
    int loadingHidden = 0;
    void showError(const QString& text) override { errors.append({text, Clock::nowMs()}); }
    void hideLoading() override { ++loadingHidden; }
    [[nodiscard]] QStringList errorTexts() const {
        QStringList out;
        for (const auto& t : errors)
            out.append(t.text);
        return out;
    }
};

struct RecordingNavigator : net::Navigator {
    QStringList routes;
    void replaceAll(const QString& route) override { routes.append(route); }
};

// A manager that is replaced drops the requests still on their way, and their coroutines are never freed:
// a test lets them end against its own backend before it ends (a fixture that takes down what the answers
// reach calls this first), and a test that lets a late answer arrive waits for it here. The bound is for a
// hung test only: the local backend answers at once or after the delay a test gave it.
inline void finishRequests() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitBoundMs) {
        if (net::requestsUnderway() > 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            continue;
        }
        // What the last answers queued (a second waiter woken through the event queue) runs too; it may
        // send a request of its own.
        QCoreApplication::processEvents();
        if (net::requestsUnderway() == 0) break;
    }
    EXPECT_EQ(net::requestsUnderway(), 0) << "requests still on their way when the test ended";
}

class NetTest : public ::testing::Test {
protected:
    static constexpr auto kAppUser = "appUser001";
    static constexpr auto kAppPassword = "appPass001";

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(backend.listen(), 0);
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        prefs->setValue(QLatin1String(Preferences::kApplicationUserNameKey), QLatin1String(kAppUser));
        prefs->setValue(QLatin1String(Preferences::kApplicationPasswordKey), QLatin1String(kAppPassword));
        Preferences::setCurrent(prefs.get());
        platform::SecretStore::setCurrent(&secrets);
        net::UserFeedback::setCurrent(&feedback);
        net::Navigator::setCurrent(&navigator);
        net::resetLayerHooks();
        SessionFacts::setCurrentLocale(QStringLiteral("ar")); // the interface starts in Arabic
        net::SessionState::instance().setSignedIn(false);
        net::SessionState::instance().setStoreAccessRemoved(false);
        auth.setApplicationCredentials(QLatin1String(kAppUser), QLatin1String(kAppPassword));
        net::APIManager::initialize(nullptr, base());
        api::APICaller::initialize(base());
    }

    void TearDown() override {
        finishRequests();
        net::UserFeedback::setCurrent(nullptr);
        net::Navigator::setCurrent(nullptr);
        platform::SecretStore::setCurrent(nullptr);
        Preferences::setCurrent(nullptr);
        net::resetLayerHooks();
        SessionFacts::reset();
    }

    static void finishRequests() { test::finishRequests(); }

    [[nodiscard]] QString base() const { return backend.baseUrl().toString(); }
    [[nodiscard]] QString at(const QString& path) const { return base() + path; }
    [[nodiscard]] static net::APIManager& manager() { return net::APIManager::instance(); }
    [[nodiscard]] static api::APICaller& api() { return api::APICaller::instance(); }

    // A signed-in member whose login token is valid for a day.
    void signIn(const QString& token = QStringLiteral("login-token-1")) {
        api::APICaller::loginToken().saveToken(token,
                                               isoDateTimeText(QDateTime::currentDateTimeUtc().addDays(1)));
    }

    template <class T = Json>
    net::APIResponse<T> call(const QString& path, net::RequestType type = net::RequestType::GET,
                             net::RequestOptions options = {}, net::RequestBody body = {}) {
        return QCoro::waitFor(manager().requestUsing<T>(std::move(body), type, api::APICaller::loginToken(),
                                                        at(path), options));
    }

    QTemporaryDir dir;
    testbackend::TestBackend backend;
    testbackend::AuthRoutes auth{backend};
    std::unique_ptr<Preferences> prefs;
    platform::MemorySecretStore secrets;
    RecordingFeedback feedback;
    RecordingNavigator navigator;
};

} // namespace velmora::test
