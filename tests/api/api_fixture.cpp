#include "api_fixture.h"

namespace velmora::test {

QList<SentPart> multipartParts(const testbackend::RecordedRequest& request) {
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
