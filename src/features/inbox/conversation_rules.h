#pragma once

// The decisions of the conversation screen, apart from its widgets: how loads, live messages and
// optimistic sends merge into the thread, where day separators and stage change lines stand, what a
// bubble, a quote and the message menu say, and how hub events are read.

#include "core/json.h"
#include "models/messaging/inbox_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora::inbox {

// Channel codes of a conversation; an absent channel is WhatsApp.
enum class Channel : qint64 { WhatsApp = 1, ChatBox = 2, Messenger = 3, Instagram = 4 };
[[nodiscard]] Channel channelOf(const InboxConversationEntity& conversation);

[[nodiscard]] inline bool isOutgoing(const InboxMessageEntity& m) {
    return m.direction.value_or(1) != 0;
}

// The messages of one conversation in display order, with the ids of the server messages in it, so
// that no server message is shown twice.
class ConversationThread {
public:
    [[nodiscard]] const QList<InboxMessageEntity>& messages() const { return m_messages; }
    [[nodiscard]] bool contains(qint64 id) const { return m_ids.contains(id); }

    // A load is on its way: what arrives live meanwhile is kept when the load's answer lacks it.
    void beginLoad() { m_loading = true; }
    // The load's answer (none: the call failed). Messages without id are skipped and the first copy of
    // an id wins; live messages that came in during the load and are not in the answer follow it, and so
    // do optimistic messages still waiting for their echo.
    void finishLoad(const std::optional<QList<InboxMessageEntity>>& loaded);
    // After a reconnect: the server's messages, then the optimistic messages whose text the server has
    // not sent back, in their order.
    void resync(const QList<InboxMessageEntity>& loaded);

    struct Added {
        bool added = false;
        std::optional<qint64> replacedTemporaryId; // the optimistic message the echo replaced
    };
    // A live "MessageAdded": nothing for a message without id or one already shown; an outgoing one
    // replaces the first optimistic message of the same type and text.
    Added addLive(const InboxMessageEntity& message);
    void appendTemporary(InboxMessageEntity message);

    // The first message with that id.
    [[nodiscard]] InboxMessageEntity* find(qint64 id);
    [[nodiscard]] const InboxMessageEntity* find(qint64 id) const;
    // "MessageStatusChanged": true when the status moved (it never moves back, failed always applies).
    bool applyStatus(qint64 id, qint64 status);

private:
    void replace(const QList<InboxMessageEntity>& loaded, QList<InboxMessageEntity> after);

    QList<InboxMessageEntity> m_messages;
    QSet<qint64> m_ids;
    bool m_loading = false;
};

// An optimistic text message: the trimmed text under a temporary id, sent now.
[[nodiscard]] InboxMessageEntity optimisticTextMessage(qint64 temporaryId, qint64 conversationId,
                                                       const QString& text,
                                                       std::optional<qint64> replyToMessageId,
                                                       const QDateTime& nowUtc);

// ---- times and days ----

// The local time of a message (its timestamp, else its creation), nothing when neither reads.
[[nodiscard]] std::optional<QDateTime> messageTime(const InboxMessageEntity& m);
// "3:07 PM"; empty when the text is no date.
[[nodiscard]] QString clockText(const std::optional<QString>& serverDate);
// "Today", "Yesterday", or the day in the interface language ("Tue, 5 Mar", with the year when it is
// not this year's); empty when there is no time.
[[nodiscard]] QString dayHeaderText(const std::optional<QDateTime>& local, const QDateTime& nowLocal);
// Both on one local day; two messages without time count as one day, one without and one with as two.
[[nodiscard]] bool sameDay(const InboxMessageEntity* previous, const InboxMessageEntity& message);

// ---- the rows of the thread ----

struct ThreadRow {
    enum class Kind { Day, Stage, Message };
    Kind kind = Kind::Message;
    qsizetype message = -1; // index into the messages (every kind: the message the row stands by)
    qsizetype stage = -1;   // index into the stage history (stage rows)
    QString dayText;        // day rows
    friend bool operator==(const ThreadRow&, const ThreadRow&) = default;
};
// Each message in order, a day row above the first of each day, the stage changes that fall between
// it and the one before above it, and after the last message the changes newer than every message.
[[nodiscard]] QList<ThreadRow> threadRows(const QList<InboxMessageEntity>& messages,
                                          const QList<SalesStageChangeEntity>& history,
                                          const QDateTime& nowLocal);

// The stage change the thread records itself when a conversation's stage id changes; nothing when it
// stays the same.
[[nodiscard]] std::optional<SalesStageChangeEntity>
stageChangeBetween(const std::optional<ConversationSalesStageEntity>& previous,
                   const ConversationSalesStageEntity& next, const QDateTime& nowUtc);
// An AI move may be undone for 30 minutes, while it is the last change and the conversation still
// stands in the stage it moved to.
[[nodiscard]] bool stageMoveUndoable(const SalesStageChangeEntity& change, bool isLast,
                                     std::optional<qint64> currentStageId, const QDateTime& nowUtc);

// ---- texts of bubbles and quotes ----

[[nodiscard]] QString mediaLabel(std::optional<qint64> messageType);
[[nodiscard]] QString noticeText(const InboxMessageEntity& m);
[[nodiscard]] QString quoteLabel(const InboxMessageEntity& m);
[[nodiscard]] QString quoteSender(const InboxMessageEntity& m, const InboxConversationEntity& conversation);
[[nodiscard]] QString deletedMessageText();
// The header's title: the name when not blank, else the phone.
[[nodiscard]] QString conversationTitle(const InboxConversationEntity& conversation);

// A phone number or address kept left to right inside right-to-left text.
[[nodiscard]] QString leftToRightIsolated(const QString& text);

// What a bubble shows as its text: the body, or the media label when it has none.
[[nodiscard]] QString bubbleText(const InboxMessageEntity& m);
// "From an Instagram ad", "From a Facebook ad" or "From an ad".
[[nodiscard]] QString adSourceLabel(const std::optional<QString>& sourceUrl);
// The contact's reaction first, then the business's; empty when neither.
[[nodiscard]] QString reactionsText(const InboxMessageEntity& m);

// The entries of the message menu, in order.
enum class MessageAction { Reply, Copy, Save, Forward, React };
[[nodiscard]] QList<MessageAction> messageMenuEntries(const InboxMessageEntity& m, Channel channel,
                                                      bool savableMedia);
// A message that opens the menu: not revoked and no notice line.
[[nodiscard]] bool opensMessageMenu(const InboxMessageEntity& m);

// ---- hub events ----

// The event's first argument when it is an object; nullptr otherwise (no argument, or another kind).
[[nodiscard]] const Json* hubPayload(const Json& arguments);
// The conversation id an event carries under `key`, read as an integer (truncated); nothing when absent.
[[nodiscard]] std::optional<qint64> hubInteger(const Json& payload, const char* key);
// The "tags" of "ConversationTagsChanged": its objects, skipping every other entry.
[[nodiscard]] QList<InboxTagEntity> hubTags(const Json& payload);

} // namespace velmora::inbox
