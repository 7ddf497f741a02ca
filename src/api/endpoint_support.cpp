#include "api/endpoint_support.h"

#include "net/layer_hooks.h"

#include <QMimeDatabase>

namespace velmora::api {

using net::APIManager;
using net::RequestBody;
using net::RequestType;

QString languageParam() {
    return net::layerHooks().localeName().startsWith(QLatin1String("ar")) ? QStringLiteral("ar")
                                                                          : QStringLiteral("en");
}

Json decimalText(const std::optional<Decimal>& value) {
    return value ? Json(value->toString()) : Json(nullptr);
}

Json idList(const QList<qint64>& ids) {
    Json out = Json::array();
    for (const qint64 id : ids)
        out.push_back(id);
    return out;
}

Json trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed);
}

net::RequestBody fileForm(QByteArray bytes, const QString& fileName) {
    return Form().file(QStringLiteral("file"), std::move(bytes), fileName);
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

Form& Form::field(const QString& name, const Json& value) {
    return field(name, formText(value));
}

Form& Form::file(const QString& name, QByteArray bytes, const QString& fileName) {
    m_form.addFile(name, std::move(bytes), fileName);
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault()) m_form.parts.last().contentType = type.name().toUtf8();
    return *this;
}

} // namespace velmora::api
