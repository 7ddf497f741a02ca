#pragma once

// The endpoint catalogue against the in-process test backend: the request layer's fixture, a signed-in
// member, and readers for what the backend recorded (multipart parts in order).

#include "api/ads_endpoints.h"
#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/classification_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/inbox_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/order_endpoints.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "api/session_endpoints.h"
#include "api/shipping_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "api/storefront_endpoints.h"
#include "api/subscription_endpoints.h"
#include "api/template_endpoints.h"
#include "net/net_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

namespace velmora::test {

// One part of a recorded multipart body.
struct SentPart {
    QString name;
    std::optional<QString> fileName; // only on file parts
    QByteArray contentType;
    QByteArray body;
};

// The parts of a multipart/form-data body, in order.
[[nodiscard]] inline QList<SentPart> multipartParts(const testbackend::RecordedRequest& request) {
    QList<SentPart> parts;
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) return parts;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        if (request.body.mid(start, 2) == "--") break;
        start += 2; // CRLF
        const qsizetype next = request.body.indexOf(delimiter, start);
        if (next < 0) break;
        const QByteArray chunk = request.body.mid(start, next - start - 2); // without the CRLF before it
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        SentPart part;
        const QByteArray head = chunk.left(split);
        part.body = chunk.mid(split + 4);
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-type:")) part.contentType = l.mid(13).trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                const qsizetype n = l.indexOf("name=\"");
                if (n >= 0) part.name = QString::fromUtf8(l.mid(n + 6, l.indexOf('"', n + 6) - n - 6));
                const qsizetype f = l.indexOf("filename=\"");
                if (f >= 0) part.fileName = QString::fromUtf8(l.mid(f + 10, l.indexOf('"', f + 10) - f - 10));
            }
        }
        parts.append(part);
        pos = next;
    }
    return parts;
}

[[nodiscard]] inline QStringList partNames(const QList<SentPart>& parts) {
    QStringList names;
    for (const auto& p : parts)
        names.append(p.name);
    return names;
}

class ApiTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
    }
    // The one request recorded so far (fails the test when there is not exactly one).
    [[nodiscard]] testbackend::RecordedRequest only() const {
        QList<testbackend::RecordedRequest> sent;
        for (const auto& r : backend.requests())
            if (!r.path.startsWith(QLatin1String("/api/Auth/"))) sent.append(r);
        EXPECT_EQ(sent.size(), 1);
        return sent.isEmpty() ? testbackend::RecordedRequest{} : sent.last();
    }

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
                    const QString& loginToken = QStringLiteral("login-token-1")) {
        for (const WireCase& c : cases) {
            SCOPED_TRACE(c.name);
            backend.clearRequests();
            c.run();
            const testbackend::RecordedRequest sent = only();
            EXPECT_EQ(sent.method, QLatin1String(c.method));
            EXPECT_EQ(sent.target(), QString::fromUtf8(c.target));
            if (c.body)
                EXPECT_EQ(toQString(sent.json().dump()), QString::fromUtf8(c.body));
            else
                EXPECT_TRUE(sent.body.isEmpty());
            EXPECT_EQ(sent.header("authorization"), "Bearer " + loginToken.toUtf8());
        }
    }
};

// Every call under "/api/" is answered with an empty successful envelope unless a test says otherwise.
class EnvelopeApiTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        for (const char* method : {"GET", "POST"})
            backend.setPrefixHandler(method, "/api/", [](const testbackend::RecordedRequest&) {
                return testbackend::Answer::envelope(nullptr);
            });
    }
};

} // namespace velmora::test
