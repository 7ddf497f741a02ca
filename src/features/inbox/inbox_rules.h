#pragma once

// The decisions of the inbox list, apart from its widgets: what a search sends, when a filter is on, how
// live events change the page, the order of the rows, what a row says and how wide the list pane is.

#include "api/inbox_endpoints.h"
#include "models/messaging/inbox_records.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace velmora::inbox {

// A row of the inbox is the record the open conversation screen writes too.
using SharedConversation = std::shared_ptr<InboxConversationEntity>;

// The filters of the inbox besides the search text; tag ids in the order they were ticked.
struct InboxFilter {
    QList<qint64> tagIds;
    std::optional<qint64> numberId;
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;
    std::optional<qint64> adId;
    std::optional<qint64> stageId;
    friend bool operator==(const InboxFilter&, const InboxFilter&) = default;
};

// The start of the local day (00:00:00) and its last second (23:59:59), in UTC as
// "yyyy-MM-ddTHH:mm:ss.zzzZ"; nothing for no day.
[[nodiscard]] std::optional<QString> inboxDayStartUtc(const std::optional<QDate>& day);
[[nodiscard]] std::optional<QString> inboxDayEndUtc(const std::optional<QDate>& day);

// The search of one page (pages count from 0 here, from 1 on the wire).
[[nodiscard]] api::InboxSearchRequest inboxSearchRequest(const InboxFilter& filter, const QString& search,
                                                         int pageIndex, int pageSize);

// A filter or a non-blank search narrows the page.
[[nodiscard]] bool inboxFilterActive(const InboxFilter& filter, const QString& search);

// Newest last message first; undated conversations after every dated one, and equal ones keep their order.
void sortByLastMessage(QList<SharedConversation>& rows);

// "ConversationUpserted": the received conversation replaces the listed one of its id, keeping what it
// lacks of it (tags when it has none, the ad, the sales stage); an unlisted one goes in only on the first
// page with nothing filtered. True when the page changed.
bool applyUpsertedConversation(QList<SharedConversation>& rows, InboxConversationEntity received,
                               bool filterActive, int pageIndex);
// "ConversationTagsChanged" and "ConversationSalesStageChanged": only a listed conversation changes; the
// order stays. True when the page changed.
bool applyConversationTags(QList<SharedConversation>& rows, const Json& payload);
bool applyConversationStage(QList<SharedConversation>& rows, const ConversationSalesStageEntity& stage);

// The time of a row: "3:07 PM" today, else "05/May" above the time; empty without a readable time.
[[nodiscard]] QString inboxTimeText(const std::optional<QString>& serverDate, const QDateTime& nowLocal);
// "05/05"; "…" for no day.
[[nodiscard]] QString inboxDayText(const std::optional<QDate>& day);

// What a conversation row or a contact hit says in its first line: the phone first (left to right) with
// the name after it, or the label alone.
struct InboxRowTitle {
    QString lead; // the phone, or the label alone
    QString name; // the name after the phone; empty when the label stands alone
    bool leadIsName = false;
    QString initial; // the avatar's letter, "?" for nothing
};
[[nodiscard]] InboxRowTitle conversationRowTitle(const InboxConversationEntity& conversation);
[[nodiscard]] InboxRowTitle contactRowTitle(const InboxContactEntity& contact);
// The preview line, "You: …" for the business's last message, the message kept whole between isolates.
[[nodiscard]] QString conversationPreview(const InboxConversationEntity& conversation);
// The business number chip shows for WhatsApp rows when the merchant has two numbers or more.
[[nodiscard]] bool showsBusinessNumber(const InboxConversationEntity& conversation, qsizetype numberCount);

// The avatar colour of the conversation's channel.
[[nodiscard]] QColor channelColor(const InboxConversationEntity& conversation);

// The list pane of two panes: at most M = (page width − 420) held to 300..640, at least 300.
[[nodiscard]] int listPaneLimit(int pageWidth);
[[nodiscard]] int listPaneWidth(double wanted, int pageWidth);
// Two panes from a window 1,100 wide.
[[nodiscard]] bool inboxTwoPanes(int windowWidth);

} // namespace velmora::inbox
