#pragma once

// One language's messages: a map from key to text. A text that takes values holds the markers {1} to
// {5}; the values are put in place in the order the accessor passes them, each as plain text (nothing
// is formatted, pluralised or escaped). A text without markers is returned exactly as stored.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::l10n {

// `text` with every {n} marker replaced by the n-th value, in one pass (a value that itself holds a
// marker is not filled again). A marker without a value stays as it is.
[[nodiscard]] QString fillValues(const QString& text, const QStringList& values);

class MessageCatalog {
public:
    MessageCatalog(QString localeName, QHash<QString, QString> messages);

    // Reads a catalog file: one JSON object of key to text. None when the file is missing or is not
    // such an object.
    [[nodiscard]] static std::optional<MessageCatalog> fromFile(const QString& localeName,
                                                                const QString& path);

    [[nodiscard]] const QString& localeName() const { return m_localeName; }
    [[nodiscard]] bool contains(const QString& key) const { return m_messages.contains(key); }
    [[nodiscard]] QStringList keys() const { return m_messages.keys(); }
    [[nodiscard]] qsizetype size() const { return m_messages.size(); }

    // The message of `key` with `values` in place; none when the catalog lacks the key.
    [[nodiscard]] std::optional<QString> message(const QString& key, const QStringList& values) const;

private:
    QString m_localeName;
    QHash<QString, QString> m_messages;
};

} // namespace velmora::l10n
