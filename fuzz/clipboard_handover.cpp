// A clipboard text at start-up: a hand-over is taken only as "IMPERSONATE:" and a trimmed token that the
// bridge's inspection accepts. The bytes are tried as the clipboard's text and as a token's claims.

#include "fuzz_target.h"

#include "core/preferences.h"
#include "session/impersonation_bridge.h"
#include "session/session_restore.h"

#include <QTemporaryDir>

namespace {

void handOver(const QString& clipboard) {
    const std::optional<QString> token = velmora::session::acceptableHandOver(clipboard);
    if (!token) return;
    FUZZ_CHECK(clipboard.startsWith(QLatin1String("IMPERSONATE:")));
    FUZZ_CHECK(!token->isEmpty() && *token == token->trimmed() && clipboard.contains(*token));
    FUZZ_CHECK(!velmora::session::ImpersonationBridge::inspectToken(*token).error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The last hand-over taken is read from preferences of the fuzzer's own.
    static const QTemporaryDir folder;
    static velmora::Preferences preferences(folder.filePath(QStringLiteral("fuzz.ini")));
    velmora::Preferences::setCurrent(&preferences);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    handOver(QString::fromUtf8(bytes));
    const QByteArray claims = bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    handOver(QStringLiteral("IMPERSONATE: e30.%1.sig\n").arg(QString::fromLatin1(claims)));
    return 0;
}
