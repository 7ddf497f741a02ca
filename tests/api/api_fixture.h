#pragma once

// The endpoint catalogue against the in-process test backend: the request layer's fixture, a signed-in
// member, and readers for what the backend recorded (multipart parts in order). A test includes the
// domain headers it calls (api/<domain>_endpoints.h) beside this one; the fixture itself is compiled
// once, in api_fixture.cpp.

#include "api/api_caller.h"
#include "net/net_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

namespace velmora::test {

// One part of a recorded multipart body.
using SentPart = testbackend::FormPart;

// The parts of a multipart/form-data body, in order.
[[nodiscard]] QList<SentPart> multipartParts(const testbackend::RecordedRequest& request);
[[nodiscard]] QStringList partNames(const QList<SentPart>& parts);

class ApiTest : public NetTest {
protected:
    void SetUp() override;
    // The one request recorded so far (fails the test when there is not exactly one).
    [[nodiscard]] testbackend::RecordedRequest only() const;

    // One row of a wire table: the call, then what the backend must have recorded for it.
    struct WireCase {
        const char* name;
        std::function<void()> run;
        const char* method;
        const char* target; // path with query
        const char* body;   // compact JSON; nullptr: no body
    };
    // Runs each call alone and checks its verb, path with query, body in key order and the login token.
    void expectWire(std::initializer_list<WireCase> cases,
                    const QString& loginToken = QStringLiteral("login-token-1"));
};

// A call whose refusal the caller either gets back unshown (silent) or sees shown as an error.
struct SilenceCase {
    const char* name;
    const char* method;
    const char* path;
    std::function<bool()> handedBack; // runs the call; whether the refusal came back unshown
    bool silent;
};

// Every call under "/api/" is answered with an empty successful envelope unless a test says otherwise.
class EnvelopeApiTest : public ApiTest {
protected:
    void SetUp() override;
};

} // namespace velmora::test
