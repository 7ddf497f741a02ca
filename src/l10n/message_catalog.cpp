#include "l10n/message_catalog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcCatalog, "velmora.l10n")

namespace velmora::l10n {
namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A count as the accessors write it: ASCII digits of any length, perhaps after a minus sign. The plural
// rules look only at 0, 1, 2 and the last two digits, so a count beyond 18 digits stands in as 100 plus
// its last two digits: the same form.
std::optional<qint64> wholeNumber(const QString& text) {
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == sign) return std::nullopt;
    qsizetype start = sign;
    for (qsizetype i = sign; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i))) return std::nullopt;
        if (start == i && text.at(i) == QLatin1Char('0') && i + 1 < text.size()) ++start;
    }
    qint64 value = 0;
    if (text.size() - start > 18) {
        value = 100 + (text.at(text.size() - 2).unicode() - '0') * 10 + (text.back().unicode() - '0');
    } else {
        for (qsizetype i = start; i < text.size(); ++i)
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    return sign ? -value : value;
}

std::optional<Message> readForms(const QJsonObject& object) {
    const QJsonValue general = object.value(QLatin1String("text"));
    if (!general.isString()) return std::nullopt;
    QList<std::pair<PluralCategory, QString>> forms;
    int countValue = 1;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString name = it.key();
        const QJsonValue value = it.value();
        if (name == QLatin1String("text")) continue;
        if (name == QLatin1String("count")) {
            const double count = value.toDouble(0);
            if (!value.isDouble() || count != std::floor(count) || count < 1 || count > 9)
                return std::nullopt;
            countValue = int(count);
            continue;
        }
        const std::optional<PluralCategory> category = pluralCategoryNamed(name);
        if (!category || !value.isString()) return std::nullopt;
        forms.append({*category, value.toString()});
    }
    return Message(general.toString(), std::move(forms), countValue);
}

} // namespace

QString fillValues(const QString& text, const QStringList& values) {
    if (values.isEmpty()) return text;
    QString result;
    result.reserve(text.size() + 16 * values.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Only an ASCII digit marks a value: "{١}" in an Arabic text is shown as written.
        if (c == QLatin1Char('{') && i + 2 < n && text.at(i + 2) == QLatin1Char('}') &&
            isAsciiDigit(text.at(i + 1))) {
            const int index = text.at(i + 1).unicode() - '0';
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

MessageCatalog::MessageCatalog(QString localeName, QHash<QString, Message> messages)
    : m_localeName(std::move(localeName))
    , m_messages(std::move(messages)) {}

std::optional<MessageCatalog> MessageCatalog::fromFile(const QString& localeName, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCatalog) << "message catalog missing:" << path;
        return std::nullopt;
    }
    // Read with Qt's parser: the start-up reads a catalog of some 2,900 keys before the first frame, and
    // an order-keeping object checks every key it adds against all the earlier ones.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        qCWarning(lcCatalog) << "message catalog is not a JSON object:" << path;
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    QHash<QString, Message> messages;
    messages.reserve(root.size());
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        const QJsonValue value = it.value();
        std::optional<Message> message;
        if (value.isString())
            message = Message(value.toString());
        else if (value.isObject())
            message = readForms(value.toObject());
        if (!message) {
            qCWarning(lcCatalog) << "message catalog entry is neither a text nor its forms:" << path
                                 << it.key();
            continue;
        }
        messages.insert(it.key(), *std::move(message));
    }
    return MessageCatalog(localeName, std::move(messages));
}

const Message* MessageCatalog::find(const QString& key) const {
    const auto it = m_messages.constFind(key);
    return it == m_messages.constEnd() ? nullptr : &*it;
}

std::optional<QString> MessageCatalog::message(const QString& key, const QStringList& values) const {
    const Message* found = find(key);
    if (!found) return std::nullopt;
    const QString* text = &found->text;
    if (!found->forms.isEmpty() && found->countValue <= values.size()) {
        if (const std::optional<qint64> count = wholeNumber(values.at(found->countValue - 1))) {
            const PluralCategory category = pluralCategory(m_localeName, *count);
            for (const auto& [formCategory, form] : found->forms)
                if (formCategory == category) text = &form;
        }
    }
    return fillValues(*text, values);
}

} // namespace velmora::l10n
