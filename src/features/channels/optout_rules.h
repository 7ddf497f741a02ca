#pragma once

// What the stop-promotions screen decides apart from its widgets: which words a card accepts and why
// it refuses one, how a default confirmation reads with the store's name and words in it, what a save
// sends, and how an opted-out customer's row reads.

#include "core/checked.h"
#include "models/messaging/messaging_settings_records.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::channels {

// The limits the settings carry, or the ones that stand when they carry none.
struct OptOutLimits {
    int maxWords = 10;
    int maxWordLength = 40;
    int maxConfirmLength = 500;
};
[[nodiscard]] OptOutLimits optOutLimits(const std::optional<MarketingOptoutSettingsEntity>& settings);

// A word holds an Arabic letter (U+0600 to U+06FF): it is an Arabic word, whatever else it holds.
[[nodiscard]] bool isArabicWord(const QString& word);
// A built-in word as shown: an Arabic word as it is, any other upper-cased.
[[nodiscard]] QString displayWord(const QString& word);

// The word typed into a card as it is added (trimmed), or why it is refused ("newWord", the card's input;
// no text for a blank word).
[[nodiscard]] Checked<QString> checkNewWord(const QStringList& cardWords, const QString& typed,
                                            const MarketingOptoutSettingsEntity& settings,
                                            const OptOutLimits& limits);

// A default confirmation as the customer would receive it: the store's name and the shown stop and
// resume words in place; nothing for no text.
[[nodiscard]] std::optional<QString> renderedConfirmation(const std::optional<QString>& text, bool arabic,
                                                          const MarketingOptoutSettingsEntity& settings);

// What the page edits, compared with what it last loaded. A save sends the words split by script in their
// order and the confirmations trimmed (none when blank).
struct OptOutEdits {
    QStringList outWords;
    QStringList inWords;
    QString confirmOutAr;
    QString confirmOutEn;
    QString confirmInAr;
    QString confirmInEn;
    friend bool operator==(const OptOutEdits&, const OptOutEdits&) = default;
};
[[nodiscard]] MarketingOptoutSettingsEntity optOutSaveRecord(const OptOutEdits& edits);
// The lists a loaded record shows: the Arabic words first, then the others.
[[nodiscard]] OptOutEdits optOutEdits(const MarketingOptoutSettingsEntity& settings);

// An opted-out customer: the name shown ("" when blank), the avatar's letter, the chip's words.
[[nodiscard]] QString optedOutName(const OptedOutContactEntity& row);
[[nodiscard]] QString optedOutInitial(const OptedOutContactEntity& row);
[[nodiscard]] QString optedOutSource(const OptedOutContactEntity& row);
// "Today", "Yesterday", "5 days ago", then the date; "" for a date that cannot be read.
[[nodiscard]] QString optedOutSince(const std::optional<QString>& since, const QDate& today);

} // namespace velmora::channels
