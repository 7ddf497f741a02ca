#pragma once

// The decisions about the files of a conversation, apart from its widgets: which messages carry media
// that can be saved and under which name, the MIME types of sent files, the size limit, which channel
// takes which file, the optimistic message of a sent file, and the clocks of voice notes and players.

#include "features/inbox/conversation_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora::inbox {

// The largest file a conversation sends (16 MiB, inclusive).
inline constexpr qint64 kMaxMediaBytes = 16 * 1024 * 1024;
[[nodiscard]] inline bool mediaSizeAllowed(qint64 bytes) {
    return bytes <= kMaxMediaBytes;
}

// A file taken from the clipboard or a drop.
struct PastedFile {
    QByteArray bytes;
    QString name; // no folder
    QString mimeType;
    qint64 length = 0; // of the file; a file too large to send is not read into `bytes`
    [[nodiscard]] bool isImage() const { return mimeType.startsWith(QLatin1String("image/")); }
};

// A server message that is not revoked, of type image, video, document, audio or sticker.
[[nodiscard]] bool hasSavableMedia(const InboxMessageEntity& m);
// The extension (with its dot) of a medium by its MIME type, else by its message type; may be empty.
[[nodiscard]] QString extensionForMime(const std::optional<QString>& mime, std::optional<qint64> messageType);
// The name the save dialog offers: the file name with the characters no file system takes replaced by
// "_" (and the MIME type's extension when it has none), else "Velmora-" and the message's local time.
[[nodiscard]] QString suggestedFileName(const InboxMessageEntity& m, const QDateTime& nowLocal);
// The MIME type a re-sent medium goes with when the message has none.
[[nodiscard]] QString fallbackMimeForType(std::optional<qint64> messageType);
// The name a medium is re-sent under when forwarded from this computer.
[[nodiscard]] QString forwardFileName(const InboxMessageEntity& m);

// The MIME type of a picked or dropped file by its extension (without dot, any case).
[[nodiscard]] QString mimeForExtension(const QString& extension);
// The same for a file from the clipboard, which knows no video types; a leading dot is ignored.
[[nodiscard]] QString clipboardMimeForExtension(const QString& extension);
// The text after the last "." of a name; the whole name when it has no dot.
[[nodiscard]] QString extensionOfName(const QString& name);
// "1023 B", "2 KB", "1.5 MB".
[[nodiscard]] QString humanSize(qint64 bytes);

// Whether a pasted or dropped file of that MIME type may be sent on the channel: any file on WhatsApp,
// images on the website chat box, nothing elsewhere.
[[nodiscard]] bool incomingFileAccepted(Channel channel, const QString& mimeType);

// The optimistic message of a sent file: its type from the MIME type, the caption trimmed (absent when
// blank), no status.
[[nodiscard]] InboxMessageEntity optimisticMediaMessage(qint64 temporaryId, qint64 conversationId,
                                                        const QString& mimeType, const QString& caption,
                                                        std::optional<qint64> replyToMessageId,
                                                        const QDateTime& nowUtc);

// ---- voice notes ----

inline constexpr int kShortestVoiceNoteSeconds = 1;
inline constexpr int kLongestVoiceNoteSeconds = 300;
// "0:07", "4:31".
[[nodiscard]] QString recordingClock(int seconds);
// The clock turns red once 30 s or less remain.
[[nodiscard]] inline bool recordingClockWarns(int seconds) {
    return seconds >= kLongestVoiceNoteSeconds - 30;
}
// The name and type a voice note is sent with.
struct VoiceNoteFile {
    QString fileName;
    QString mimeType;
};
[[nodiscard]] VoiceNoteFile voiceNoteFile(bool flac);

// A player's time: minutes within the hour and seconds, two digits each ("02:05" for 1 h 2 min 5 s).
[[nodiscard]] QString playerTime(qint64 milliseconds);

} // namespace velmora::inbox
