#include "l10n/message_catalog.h"

#include "core/json.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalog, "velmora.l10n")

namespace velmora::l10n {

QString fillValues(const QString& text, const QStringList& values) {
    if (values.isEmpty()) return text;
    QString result;
    result.reserve(text.size() + 16 * values.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{') && i + 2 < n && text.at(i + 2) == QLatin1Char('}')) {
            const int index = text.at(i + 1).digitValue();
            if (index >= 1 && index <= values.size()) {
                result += values.at(index - 1);
                i += 2;
                continue;
            }
        }
        result += c;
    }
    return result;
}

MessageCatalog::MessageCatalog(QString localeName, QHash<QString, QString> messages)
    : m_localeName(std::move(localeName))
    , m_messages(std::move(messages)) {}

std::optional<MessageCatalog> MessageCatalog::fromFile(const QString& localeName, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCatalog) << "message catalog missing:" << path;
        return std::nullopt;
    }
    const Json root = parseJson(file.readAll());
    if (!root.is_object()) {
        qCWarning(lcCatalog) << "message catalog is not a JSON object:" << path;
        return std::nullopt;
    }
    QHash<QString, QString> messages;
    messages.reserve(qsizetype(root.size()));
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            qCWarning(lcCatalog) << "message catalog entry is not a text:" << path << toQString(key);
            continue;
        }
        messages.insert(toQString(key), toQString(value.get_ref<const std::string&>()));
    }
    return MessageCatalog(localeName, std::move(messages));
}

std::optional<QString> MessageCatalog::message(const QString& key, const QStringList& values) const {
    const auto it = m_messages.constFind(key);
    if (it == m_messages.constEnd()) return std::nullopt;
    return fillValues(*it, values);
}

} // namespace velmora::l10n
