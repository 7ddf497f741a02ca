#include "session/jwt_utils.h"

#include "core/json_convert.h"

#include <QByteArray>

namespace velmora::session {

Json JwtUtils::decodePayload(const QString& token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) return Json::object();
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return Json::object();
    const Json payload = parseJson(*decoded);
    return payload.is_object() ? payload : Json::object();
}

QStringList JwtUtils::services(const Json& payload) {
    QStringList out;
    if (!payload.is_object() || !payload.contains("services") || payload["services"].is_null()) return out;
    const QString text = QString::fromStdString(textForm(payload["services"]));
    for (const QString& part : text.split(u',')) {
        const QString service = part.trimmed().toLower();
        if (!service.isEmpty()) out.append(service);
    }
    return out;
}

std::optional<qint64> JwtUtils::merchantId(const Json& payload) {
    if (!payload.is_object() || !payload.contains("MerchantID") || payload["MerchantID"].is_null())
        return std::nullopt;
    const std::string text = textForm(payload["MerchantID"]);
    bool ok = false;
    const qint64 id = QString::fromStdString(text).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace velmora::session
