#include "net/call.h"

#include <QStringList>

namespace velmora::net {

QString encodeQueryComponent(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '.' || b == '_' || b == '~') {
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
    for (const qint64 v : values)
        texts.append(QString::number(v));
    piece(key, texts.join(separator));
    return *this;
}

namespace {
Call make(RequestType verb, QStringView path, RequestBody body, Query query) {
    Call call;
    call.verb = verb;
    call.path = path.toString();
    call.query = std::move(query);
    call.body = std::move(body);
    return call;
}
} // namespace

Call Call::get(QStringView path, Query query) {
    return make(RequestType::GET, path, {}, std::move(query));
}

Call Call::post(QStringView path, RequestBody body, Query query) {
    return make(RequestType::POST, path, std::move(body), std::move(query));
}

Call Call::put(QStringView path, Json body, Query query) {
    return make(RequestType::PUT, path, RequestBody{std::move(body)}, std::move(query));
}

Call Call::del(QStringView path, Query query) {
    return make(RequestType::DELETE, path, {}, std::move(query));
}

} // namespace velmora::net
