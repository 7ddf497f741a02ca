#include "features/inbox/inbox_rules.h"

#include "core/date_time.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/inbox_look.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QTimeZone>

#include <algorithm>

namespace velmora::inbox {

namespace inbox_rules {

std::optional<QString> ruleUtcText(const QDate& day, const QTime& time) {
    const QDateTime local(day, time, Qt::LocalTime);
    return local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QString ruleTrimmed(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

// The first letter of a label in upper case; "?" for an empty label.
QString ruleInitialOf(const QString& label) {
    return label.isEmpty() ? QStringLiteral("?") : label.left(1).toUpper();
}

} // namespace inbox_rules

using namespace inbox_rules;

std::optional<QString> inboxDayStartUtc(const std::optional<QDate>& day) {
    if (!day) return std::nullopt;
    return ruleUtcText(*day, QTime(0, 0));
}

std::optional<QString> inboxDayEndUtc(const std::optional<QDate>& day) {
    if (!day) return std::nullopt;
    return ruleUtcText(*day, QTime(23, 59, 59));
}

api::InboxSearchRequest inboxSearchRequest(const InboxFilter& filter, const QString& search, int pageIndex,
                                           int pageSize) {
    return {.search = search,
            .tagIds = filter.tagIds,
            .phoneNumberRowId = filter.numberId,
            .dateFrom = inboxDayStartUtc(filter.dateFrom),
            .dateTo = inboxDayEndUtc(filter.dateTo),
            .adId = filter.adId,
            .salesStageId = filter.stageId,
            .page = pageIndex + 1,
            .pageSize = pageSize};
}

bool inboxFilterActive(const InboxFilter& filter, const QString& search) {
    return filter.numberId || !filter.tagIds.isEmpty() || !search.trimmed().isEmpty() || filter.dateFrom ||
           filter.dateTo || filter.adId || filter.stageId;
}

void sortByLastMessage(QList<SharedConversation>& rows) {
    const auto timeOf = [](const SharedConversation& c) { return parseServerDateToLocal(c->lastMessageAt); };
    std::stable_sort(rows.begin(), rows.end(),
                     [&timeOf](const SharedConversation& a, const SharedConversation& b) {
                         const std::optional<QDateTime> ta = timeOf(a);
                         const std::optional<QDateTime> tb = timeOf(b);
                         if (ta && tb) return *ta > *tb;
                         return ta.has_value() && !tb.has_value();
                     });
}

bool applyUpsertedConversation(QList<SharedConversation>& rows, InboxConversationEntity received,
                               bool filterActive, int pageIndex) {
    if (!received.id) return false;
    const auto listed = std::find_if(
        rows.begin(), rows.end(), [&received](const SharedConversation& c) { return c->id == received.id; });
    if (listed == rows.end()) {
        if (filterActive || pageIndex != 0) return false;
        rows.prepend(std::make_shared<InboxConversationEntity>(std::move(received)));
        sortByLastMessage(rows);
        return true;
    }
    const InboxConversationEntity& old = **listed;
    // The server's event may leave out what it did not change.
    if ((!received.tags || received.tags->isEmpty()) && old.tags && !old.tags->isEmpty())
        received.tags = old.tags;
    if (!received.adId) received.adId = old.adId;
    if (!received.adName) received.adName = old.adName;
    if (!received.salesStage) received.salesStage = old.salesStage;
    // A new record: the conversation screen beside the list keeps the one it was opened with.
    *listed = std::make_shared<InboxConversationEntity>(std::move(received));
    sortByLastMessage(rows);
    return true;
}

bool applyConversationTags(QList<SharedConversation>& rows, const Json& payload) {
    const std::optional<qint64> id = hubInteger(payload, "conversationId");
    if (!id) return false;
    for (SharedConversation& c : rows)
        if (c->id == id) {
            c->tags = hubTags(payload);
            return true;
        }
    return false;
}

bool applyConversationStage(QList<SharedConversation>& rows, const ConversationSalesStageEntity& stage) {
    if (!stage.conversationId) return false;
    for (SharedConversation& c : rows)
        if (c->id == stage.conversationId) {
            c->salesStage = stage;
            return true;
        }
    return false;
}

QString inboxTimeText(const std::optional<QString>& serverDate, const QDateTime& nowLocal) {
    const std::optional<QDateTime> local = parseServerDateToLocal(serverDate);
    if (!local) return {};
    const QString time = l10n::formatTime(local->time(), QStringLiteral("h:mm AP"));
    if (local->date() == nowLocal.date()) return time;
    return l10n::formatDate(local->date(), QStringLiteral("dd/MMM")) + u'\n' + time;
}

QString inboxDayText(const std::optional<QDate>& day) {
    return day ? day->toString(QStringLiteral("dd/MM")) : QStringLiteral("…");
}

InboxRowTitle conversationRowTitle(const InboxConversationEntity& conversation) {
    const QString name = conversation.contactName.value_or(QString());
    const bool hasName = !name.trimmed().isEmpty();
    const QString phone = ruleTrimmed(conversation.contactPhone);
    const QString label = hasName ? name : conversation.contactPhone.value_or(QString());
    if (hasName && !phone.isEmpty())
        return {.lead = phone, .name = label, .leadIsName = false, .initial = ruleInitialOf(label)};
    return {.lead = label, .name = {}, .leadIsName = hasName, .initial = ruleInitialOf(label)};
}

InboxRowTitle contactRowTitle(const InboxContactEntity& contact) {
    const QString name = ruleTrimmed(contact.displayName);
    // A contact keeps its number as digits; it shows with its "+", as the chats and the contacts list show
    // it.
    QString phone = ruleTrimmed(contact.phoneNumber);
    if (!phone.isEmpty() && phone.front().isDigit()) phone.prepend(u'+');
    const QString label = name.isEmpty() ? phone : name;
    if (!name.isEmpty() && !phone.isEmpty())
        return {.lead = phone, .name = name, .leadIsName = false, .initial = ruleInitialOf(label)};
    return {.lead = label, .name = {}, .leadIsName = !name.isEmpty(), .initial = ruleInitialOf(label)};
}

QString conversationPreview(const InboxConversationEntity& conversation) {
    const QString preview = conversation.lastMessagePreview.value_or(QString());
    // The message between isolates: written in the other language than "You:", it keeps its own order,
    // its full stop (or the ellipsis where the row cuts it) at its own end.
    if (conversation.lastMessageDirection == 1)
        return S::current().WHATSAPP_INBOX_youPrefix() + u' ' +
               l10n::isolate(preview, Qt::LayoutDirectionAuto);
    return preview;
}

bool showsBusinessNumber(const InboxConversationEntity& conversation, qsizetype numberCount) {
    return channelOf(conversation) == Channel::WhatsApp &&
           !ruleTrimmed(conversation.businessNumber).isEmpty() && numberCount >= 2;
}

QColor channelColor(const InboxConversationEntity& conversation) {
    switch (channelOf(conversation)) {
    case Channel::Messenger:
        return look::channelMessenger;
    case Channel::Instagram:
        return look::channelInstagram;
    case Channel::ChatBox:
        return look::channelChatBox;
    case Channel::WhatsApp:
        break;
    }
    return look::whatsappGreen;
}

int listPaneLimit(int pageWidth) {
    return std::clamp(pageWidth - look::inboxConversationMinWidth, look::inboxListMinWidth,
                      look::inboxListMaxWidth);
}

int listPaneWidth(double wanted, int pageWidth) {
    return std::clamp(int(wanted), look::inboxListMinWidth, listPaneLimit(pageWidth));
}

bool inboxTwoPanes(int windowWidth) {
    return windowWidth >= look::inboxTwoPaneWidth;
}

} // namespace velmora::inbox
