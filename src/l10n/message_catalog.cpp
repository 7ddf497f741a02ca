#include "l10n/message_catalog.h"

#include "core/json.h"

#include <QFile>
#include <QLoggingCategory>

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

std::optional<Message> readForms(const Json& object) {
    const auto general = object.find("text");
    if (general == object.end() || !general->is_string()) return std::nullopt;
    QList<std::pair<PluralCategory, QString>> forms;
    int countValue = 1;
    for (const auto& [name, value] : object.items()) {
        if (name == "text") continue;
        if (name == "count") {
            if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 9)
                return std::nullopt;
            countValue = value.get<int>();
            continue;
        }
        const std::optional<PluralCategory> category = pluralCategoryNamed(toQString(name));
        if (!category || !value.is_string()) return std::nullopt;
        forms.append({*category, toQString(value.get_ref<const std::string&>())});
    }
    return Message(toQString(general->get_ref<const std::string&>()), std::move(forms), countValue);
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
    const Json root = parseJson(file.readAll());
    if (!root.is_object()) {
        qCWarning(lcCatalog) << "message catalog is not a JSON object:" << path;
        return std::nullopt;
    }
    QHash<QString, Message> messages;
    messages.reserve(qsizetype(root.size()));
    for (const auto& [key, value] : root.items()) {
        std::optional<Message> message;
        if (value.is_string())
            message = Message(toQString(value.get_ref<const std::string&>()));
        else if (value.is_object())
            message = readForms(value);
        if (!message) {
            qCWarning(lcCatalog) << "message catalog entry is neither a text nor its forms:" << path
                                 << toQString(key);
            continue;
        }
        messages.insert(toQString(key), *std::move(message));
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
