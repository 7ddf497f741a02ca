#pragma once

// The website chat box's settings as the page edits and sends them: the host of a typed website
// address, the server's dates in local time, the masked secret key, the body that Save sends and the
// line about the code message at Meta.

#include "core/checked.h"
#include "core/json.h"
#include "models/messaging/messaging_settings_records.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::channels {

// The bare host of a typed address in lower case (scheme, path, query, fragment, port and one final
// dot dropped), or none when what is left is no host name of two or more labels.
[[nodiscard]] std::optional<QString> cleanHost(const std::optional<QString>& typed);
// The example store domain of the add dialog and its refusal.
[[nodiscard]] QString exampleStoreDomain();

// A server date: a trailing "Z" or "+hh:mm"/"-hh:mm" is its zone, a date without one is UTC.
[[nodiscard]] std::optional<QDateTime> serverTime(const std::optional<QString>& text);
// The same in local time, "d MMM, HH:mm" with the month in the interface language.
[[nodiscard]] std::optional<QString> localTime(const std::optional<QString>& text);

// The key-type tag, twelve bullets and the key's last four characters.
[[nodiscard]] QString maskedChatBoxKey(const std::optional<QString>& last4);
// The card's key fields after a key was made at `now`: the last four characters, the time made and,
// when a key existed, the old one's end a day later.
void noteNewKey(ChatBoxSettingsEntity& settings, const QString& key, const QDateTime& now);

// A number box's text as a whole number, or none when it is no number (an empty box).
[[nodiscard]] std::optional<int> boxNumber(const QString& text);

// What the page holds beside the record: the websites and the four boxes' parsed values.
struct ChatBoxTyped {
    QStringList websites;
    int askAfterMessages = 0;
    int aiRepliesPerVisitorPerDay = 0;
    QString greetingAr;
    QString greetingEn;
};
// The fifteen keys Save sends, in the server's order.
[[nodiscard]] Json chatBoxSaveBody(const ChatBoxSettingsEntity& settings, const ChatBoxTyped& typed);
// What the page holds beside the record as it was typed: the websites and the four boxes' texts.
struct ChatBoxEntries {
    QStringList websites;
    QString askAfter;
    QString aiLimit;
    QString greetingAr;
    QString greetingEn;
    friend bool operator==(const ChatBoxEntries&, const ChatBoxEntries&) = default;
};
// Save's body for the record and the entries, or "Please enter numbers only." in the first number box
// that holds no number ("askAfterBox", "aiLimitBox"), the first tested even while it is hidden.
[[nodiscard]] Checked<Json> checkChatBox(const ChatBoxSettingsEntity& settings, const ChatBoxEntries& typed);

// Asks for the phone (1 phone, 3 phone or e-mail); codes need that and a number to send them from.
[[nodiscard]] bool asksPhone(const ChatBoxSettingsEntity& settings);
[[nodiscard]] bool codesPossible(const ChatBoxSettingsEntity& settings);
// Choosing what to ask: nothing or e-mail also turns the code off.
void chooseAskFor(ChatBoxSettingsEntity& settings, qint64 askFor);

struct StatusLine {
    QString text;
    QColor color;
};
// The code message's state at Meta, shown while the code is on and the server named a state.
[[nodiscard]] std::optional<StatusLine> codeTemplateLine(const ChatBoxSettingsEntity& settings);
// The hint under the code row: no numbers, no phone asked, or the code message's state.
[[nodiscard]] std::optional<StatusLine> codeHint(const ChatBoxSettingsEntity& settings);

// The chat box is on but shows nowhere: no website and not on the store.
[[nodiscard]] bool showsNowhere(const ChatBoxSettingsEntity& settings, const QStringList& websites);

// The eight colours of the chat box, in the order shown.
[[nodiscard]] const QStringList& chatBoxSwatches();

} // namespace velmora::channels
