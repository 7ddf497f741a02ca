#pragma once

// The emoji the image editor offers: each with its name (what the search matches) and its category, and
// the recently chosen ones of this run.

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::media {

struct EmojiEntry {
    QString emoji;
    QString name;
    int category = 0;
};

[[nodiscard]] const QStringList& emojiCategories();
[[nodiscard]] const QList<EmojiEntry>& emojiCatalog();
// The category's emoji, or with a search text every emoji whose name holds each of its words.
[[nodiscard]] QList<EmojiEntry> emojiMatching(int category, const QString& search);

// Most recent first, at most `recentEmojiLimit`, kept for the run of the program.
inline constexpr int recentEmojiLimit = 24;
[[nodiscard]] const QStringList& recentEmoji();
void rememberEmoji(const QString& emoji);
void clearRecentEmoji(); // tests

} // namespace velmora::media
