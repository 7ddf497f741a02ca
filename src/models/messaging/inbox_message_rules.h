#pragma once

// The rules for messages the conversation screen sends itself: a temporary id until the server's copy
// arrives, the message type chosen from a file's MIME type, which temporary message an outgoing
// "MessageAdded" echo replaces, and how hub status updates move a message's status.

#include "models/messaging/inbox_records.h"

namespace velmora {

// The message types the dashboard knows (`InboxMessageEntity::messageType`); 5, 8 and unknown codes show
// as text messages.
enum class InboxMessageType : qint64 {
    Text = 0,
    Image = 1,
    Video = 2,
    Document = 3,
    Audio = 4,
    Location = 6,
    Sticker = 7,
    Notice = 9,
};

// The outgoing delivery states (`InboxMessageEntity::status`); absent counts as pending.
enum class InboxMessageStatus : qint64 { Pending = 0, Sent = 1, Delivered = 2, Read = 3, Failed = 4 };

// Temporary ids of one conversation screen: -1, -2 and so on. The server never gives a negative id.
class TemporaryMessageIds {
public:
    [[nodiscard]] qint64 next() { return --m_last; }

private:
    qint64 m_last = 0;
};

[[nodiscard]] inline bool isTemporaryMessage(const InboxMessageEntity& message) {
    return message.id && *message.id < 0;
}

// Image, video and audio MIME types by their prefix; any other file goes as a document.
[[nodiscard]] InboxMessageType messageTypeForMimeType(const QString& mimeType);

// The index in `thread` of the temporary message that the server's copy `echo` replaces: the first one
// with a negative id, the same type and the same body (an absent body equals an empty one). -1 when there
// is none or the echo is not an outgoing message.
[[nodiscard]] qsizetype temporaryMessageForEcho(const QList<InboxMessageEntity>& thread,
                                                const InboxMessageEntity& echo);

// The status after a hub update: while a status is set, an update to a lower or equal state is ignored,
// since updates can overtake each other; failed always applies.
[[nodiscard]] qint64 advancedMessageStatus(const std::optional<qint64>& current, qint64 update);

} // namespace velmora
