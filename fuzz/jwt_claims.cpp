// The claims of a login token as they arrive: any text gives an object, and the claims read from it
// never fail but by giving nothing.

#include "fuzz_target.h"

#include "session/jwt_utils.h"

using velmora::session::JwtUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString token = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Json payload = JwtUtils::decodePayload(token);
    FUZZ_CHECK(payload.is_object());
    for (const QString& service : JwtUtils::services(payload))
        FUZZ_CHECK(!service.isEmpty() && service == service.trimmed().toLower() && !service.contains(u','));
    (void)JwtUtils::merchantId(payload);
    // The same claims as a token's middle part, the way the server writes them.
    const QByteArray encoded = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const Json claims =
        JwtUtils::decodePayload(QStringLiteral("e30.%1.sig").arg(QString::fromLatin1(encoded)));
    FUZZ_CHECK(claims.is_object());
    (void)JwtUtils::services(claims);
    (void)JwtUtils::merchantId(claims);
    return 0;
}
