// The support bridge's POST body as it arrives from the loopback port: the token read from it and its
// inspection never fail but by an error text, and an accepted token names an expiry, if any, that is a
// time still to come. The bytes are also tried as the claims of a token, the way the tool writes them.

#include "fuzz_target.h"

#include "session/impersonation_bridge.h"

using velmora::session::ImpersonationBridge;

namespace {

void inspect(const QString& token) {
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const velmora::session::TokenInspection inspection = ImpersonationBridge::inspectToken(token, now);
    if (inspection.error) return;
    FUZZ_CHECK(!token.isEmpty());
    FUZZ_CHECK(!inspection.expiry || (inspection.expiry->isValid() && *inspection.expiry > now));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString token = ImpersonationBridge::tokenOfBody(bytes);
    FUZZ_CHECK(token == token.trimmed());
    inspect(token);
    const QByteArray claims = bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    inspect(QStringLiteral("e30.%1.sig").arg(QString::fromLatin1(claims)));
    return 0;
}
