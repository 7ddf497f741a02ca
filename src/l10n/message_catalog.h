#pragma once

// One language's messages: a map from key to message. A text that takes values holds the markers {1}
// to {5}; the values are put in place in the order the accessor passes them, each as plain text
// (nothing is formatted or escaped). A counted text holds, beside its general text, a form for each
// plural category of its language that reads differently; the catalog file writes it as an object:
//
//     "RATINGS_limitReached": {"text": "Sent {1} times, customer did not rate",
//                              "one": "Sent {1} time, customer did not rate"}
//
// The form is chosen by the value {1}, or by the value that "count" names ("count": 2 for {2}); a
// category without a form of its own, and a value that is not a whole number, read the general text.

#include "l10n/plural_rules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace velmora::l10n {

// `text` with every {n} marker (n an ASCII digit 1..9) replaced by the n-th value, in one pass (a value
// that itself holds a marker is not filled again). A marker without a value stays as it is.
[[nodiscard]] QString fillValues(const QString& text, const QStringList& values);

struct Message {
    Message(QString general) // NOLINT(google-explicit-constructor): most messages are one text
        : text(std::move(general)) {}
    Message(QString general, QList<std::pair<PluralCategory, QString>> otherForms, int countValue)
        : text(std::move(general))
        , forms(std::move(otherForms))
        , countValue(countValue) {}

    // The general text; the only one of a text that is not counted.
    QString text;
    // The forms of the plural categories that read differently from it.
    QList<std::pair<PluralCategory, QString>> forms;
    // The value (from 1) whose number chooses the form.
    int countValue = 1;
};

class MessageCatalog {
public:
    MessageCatalog(QString localeName, QHash<QString, Message> messages);

    // Reads a catalog file: one JSON object of key to text or to an object of forms. None when the
    // file is missing or is not such an object; an entry of another shape is left out.
    [[nodiscard]] static std::optional<MessageCatalog> fromFile(const QString& localeName,
                                                                const QString& path);

    [[nodiscard]] const QString& localeName() const { return m_localeName; }
    [[nodiscard]] bool contains(const QString& key) const { return m_messages.contains(key); }
    [[nodiscard]] QStringList keys() const { return m_messages.keys(); }
    [[nodiscard]] qsizetype size() const { return m_messages.size(); }
    // The stored message of `key`, forms and all; none when the catalog lacks the key.
    [[nodiscard]] const Message* find(const QString& key) const;

    // The message of `key` with `values` in place, in the form that the count value chooses (the
    // general form when that value is not a whole number); none when the catalog lacks the key.
    [[nodiscard]] std::optional<QString> message(const QString& key, const QStringList& values) const;

private:
    QString m_localeName;
    QHash<QString, Message> m_messages;
};

} // namespace velmora::l10n
