#include "api/endpoint_support.h"

#include "api/api_caller.h"

#include <QMimeDatabase>

namespace velmora::api {

using net::APIManager;
using net::RequestBody;
using net::RequestType;

QString encodeQueryComponent(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out.append(QChar(b));
        } else if (b == ' ') {
            out.append(u'+');
        } else {
            out.append(u'%');
            out.append(QChar(hex[b >> 4]));
            out.append(QChar(hex[b & 0xF]));
        }
    }
    return out;
}

void Query::piece(QStringView key, const QString& value) {
    if (!m_text.isEmpty()) m_text.append(u'&');
    m_text.append(key);
    m_text.append(u'=');
    m_text.append(value);
}

Query& Query::add(QStringView key, qint64 value) {
    piece(key, QString::number(value));
    return *this;
}

Query& Query::add(QStringView key, bool value) {
    piece(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    return *this;
}

Query& Query::add(QStringView key, const QString& text) {
    piece(key, encodeQueryComponent(text));
    return *this;
}

Query& Query::addWord(QStringView key, QStringView word) {
    piece(key, word.toString());
    return *this;
}

Query& Query::addJoined(QStringView key, const QList<qint64>& values, QStringView separator) {
    if (values.isEmpty()) return *this;
    QStringList texts;
    for (const qint64 v : values) texts.append(QString::number(v));
    piece(key, texts.join(separator));
    return *this;
}

Json decimalText(const std::optional<Decimal>& value) {
    return value ? Json(value->toString()) : Json(nullptr);
}

Json idList(const QList<qint64>& ids) {
    Json out = Json::array();
    for (const qint64 id : ids) out.push_back(id);
    return out;
}

QString formText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<QString>();
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_integer()) return QString::fromStdString(value.dump());
    if (value.is_number_float()) {
        const auto d = Decimal::fromDouble(value.get<double>());
        return d ? d->toString() : QString::fromStdString(value.dump());
    }
    return jsonText(value);
}

Form& Form::field(const QString& name, const QString& text) {
    m_form.add(name, text);
    return *this;
}

Form& Form::field(const QString& name, const Json& value) { return field(name, formText(value)); }

Form& Form::file(const QString& name, QByteArray bytes, const QString& fileName) {
    m_form.addFile(name, std::move(bytes), fileName);
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault()) m_form.parts.last().contentType = type.name().toUtf8();
    return *this;
}

namespace {
QString addressOf(QStringView path, const Query& query) { return APICaller::baseURL() + path.toString() + query.text(); }
} // namespace

Call Call::get(QStringView path, const Query& query) {
    Call call;
    call.verb = RequestType::GET;
    call.address = addressOf(path, query);
    return call;
}

Call Call::post(QStringView path, RequestBody body, const Query& query) {
    Call call;
    call.verb = RequestType::POST;
    call.address = addressOf(path, query);
    call.body = std::move(body);
    return call;
}

net::TokenObject loginTokenForCall() { return APICaller::loginToken(); }

QCoro::Task<APIResponse<Json>> send(Call call) {
    net::RequestOptions options;
    options.reportErrors = call.reportErrors;
    net::TokenObject token = call.token ? *call.token : loginTokenForCall();
    co_return co_await APIManager::instance().requestUsing<Json>(std::move(call.body), call.verb, std::move(token),
                                                                std::move(call.address), options);
}

QCoro::Task<APIResponse<Untyped>> untyped(Call call, bool showFailMessage) {
    const APIResponse<Json> raw = co_await send(std::move(call));
    co_return APIManager::instance().handleIsSuccessEntity<Json>(raw, showFailMessage);
}

QCoro::Task<APIResponse<Untyped>> silentUntyped(Call call) { return untyped(std::move(call), false); }

QCoro::Task<std::optional<QByteArray>> bytes(Call call) {
    net::TokenObject token = call.token ? *call.token : loginTokenForCall();
    co_return co_await APIManager::instance().requestBytes(std::move(token), std::move(call.address));
}

} // namespace velmora::api
