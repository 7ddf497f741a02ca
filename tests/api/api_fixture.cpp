#include "api_fixture.h"

namespace velmora::test {

QList<SentPart> multipartParts(const testbackend::RecordedRequest& request) {
    return request.formParts();
}

QStringList partNames(const QList<SentPart>& parts) {
    QStringList names;
    for (const auto& p : parts)
        names.append(p.name);
    return names;
}

void ApiTest::SetUp() {
    NetTest::SetUp();
    signIn();
}

testbackend::RecordedRequest ApiTest::only() const {
    QList<testbackend::RecordedRequest> sent;
    for (const auto& r : backend.requests())
        if (!r.path.startsWith(QLatin1String("/api/Auth/"))) sent.append(r);
    EXPECT_EQ(sent.size(), 1);
    return sent.isEmpty() ? testbackend::RecordedRequest{} : sent.last();
}

void ApiTest::expectWire(std::initializer_list<WireCase> cases, const QString& loginToken) {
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

void EnvelopeApiTest::SetUp() {
    ApiTest::SetUp();
    for (const char* method : {"GET", "POST"})
        backend.setPrefixHandler(method, "/api/", [](const testbackend::RecordedRequest&) {
            return testbackend::Answer::envelope(nullptr);
        });
}

} // namespace velmora::test
