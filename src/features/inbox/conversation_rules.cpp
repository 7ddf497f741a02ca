#include "features/inbox/conversation_rules.h"

#include "core/date_time.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "models/messaging/inbox_message_rules.h"

#include <QHash>
#include <QTimeZone>

#include <cmath>

namespace velmora::inbox {

namespace conversation_texts {
using l10n::InlineText;
constexpr InlineText deleted{.en = "This message was deleted", .ar = "تم حذف هذه الرسالة"};
constexpr InlineText editedTo{.en = "Edited a message to:", .ar = "عُدّلت رسالة إلى:"};
constexpr InlineText edited{.en = "Edited a message", .ar = "عُدّلت رسالة"};
constexpr InlineText deletedNotice{.en = "Deleted a message", .ar = "حُذفت رسالة"};
constexpr InlineText contactCard{.en = "Contact card", .ar = "بطاقة جهة اتصال"};
constexpr InlineText historyMedia{.en = "Media from the old chat history — no longer available",
                                  .ar = "وسائط من سجل المحادثة القديم — لم تعد متاحة"};
constexpr InlineText unsupportedOwn{
    .en = "WhatsApp didn't pass this message's content to Velmora (unsupported type).",
    .ar = "لم يرسل واتساب محتوى هذه الرسالة إلى فيلمورا (نوع غير مدعوم)."};
constexpr InlineText unsupportedContact{
    .en = "WhatsApp didn't pass this message's content to Velmora (unsupported type). Ask the sender to "
          "send it another way.",
    .ar = "لم يرسل واتساب محتوى هذه الرسالة إلى فيلمورا (نوع غير مدعوم). اطلب من المرسل إرسالها بطريقة "
          "أخرى."};
constexpr InlineText fromInstagram{.en = "From an Instagram ad", .ar = "من إعلان على إنستغرام"};
constexpr InlineText fromFacebook{.en = "From a Facebook ad", .ar = "من إعلان على فيسبوك"};
constexpr InlineText fromAd{.en = "From an ad", .ar = "من إعلان"};
} // namespace conversation_texts

namespace conversation_rules_parts {

bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// The body compared by the echo and resync rules: an absent body is an empty one.
QString bodyKey(const InboxMessageEntity& m) {
    return orEmpty(m.body);
}

} // namespace conversation_rules_parts

using namespace conversation_rules_parts;

Channel channelOf(const InboxConversationEntity& conversation) {
    switch (conversation.channel.value_or(1)) {
    case 2:
        return Channel::ChatBox;
    case 3:
        return Channel::Messenger;
    case 4:
        return Channel::Instagram;
    default:
        return Channel::WhatsApp;
    }
}

// ---- the thread ----

void ConversationThread::replace(const QList<InboxMessageEntity>& loaded, QList<InboxMessageEntity> after) {
    // A status shown already stays when the answer was read before it moved on: ticks never go back.
    QHash<qint64, qint64> shownStatus;
    for (const InboxMessageEntity& m : m_messages)
        if (m.id && m.status && !isTemporaryMessage(m)) shownStatus.insert(*m.id, *m.status);
    m_messages.clear();
    m_ids.clear();
    for (const InboxMessageEntity& m : loaded) {
        if (!m.id || m_ids.contains(*m.id)) continue;
        m_ids.insert(*m.id);
        m_messages.append(m);
        const auto shown = shownStatus.constFind(*m.id);
        if (shown != shownStatus.constEnd())
            m_messages.last().status = m.status ? advancedMessageStatus(*shown, *m.status) : *shown;
    }
    for (InboxMessageEntity& m : after) {
        if (m.id && !isTemporaryMessage(m)) {
            if (m_ids.contains(*m.id)) continue;
            m_ids.insert(*m.id);
        }
        m_messages.append(std::move(m));
    }
}

namespace conversation_rules_parts {

// The optimistic messages a reload keeps: those whose text no returned outgoing message carries.
QList<InboxMessageEntity> pendingTemporaries(const QList<InboxMessageEntity>& shown,
                                             const QList<InboxMessageEntity>& loaded) {
    QSet<QString> returned;
    for (const InboxMessageEntity& m : loaded)
        if (m.direction == 1) returned.insert(bodyKey(m));
    QList<InboxMessageEntity> pending;
    for (const InboxMessageEntity& m : shown)
        if (isTemporaryMessage(m) && !returned.contains(bodyKey(m))) pending.append(m);
    return pending;
}

} // namespace conversation_rules_parts

void ConversationThread::finishLoad(const std::optional<QList<InboxMessageEntity>>& loaded) {
    m_loading = false;
    const QList<InboxMessageEntity> answer = loaded.value_or(QList<InboxMessageEntity>{});
    // Everything shown now came in while the load was on its way.
    QList<InboxMessageEntity> after;
    const QList<InboxMessageEntity> pending = pendingTemporaries(m_messages, answer);
    for (const InboxMessageEntity& m : m_messages)
        if (!isTemporaryMessage(m)) after.append(m);
    after.append(pending);
    replace(answer, std::move(after));
}

void ConversationThread::resync(const QList<InboxMessageEntity>& loaded) {
    replace(loaded, pendingTemporaries(m_messages, loaded));
}

ConversationThread::Added ConversationThread::addLive(const InboxMessageEntity& message) {
    Added result;
    if (!message.id || m_ids.contains(*message.id)) return result;
    m_ids.insert(*message.id);
    if (isOutgoing(message)) {
        const qsizetype echoed = temporaryMessageForEcho(m_messages, message);
        if (echoed >= 0) {
            result.replacedTemporaryId = m_messages[echoed].id;
            m_messages.removeAt(echoed);
        }
    }
    m_messages.append(message);
    result.added = true;
    return result;
}

void ConversationThread::appendTemporary(InboxMessageEntity message) {
    m_messages.append(std::move(message));
}

InboxMessageEntity* ConversationThread::find(qint64 id) {
    for (InboxMessageEntity& m : m_messages)
        if (m.id == id) return &m;
    return nullptr;
}

const InboxMessageEntity* ConversationThread::find(qint64 id) const {
    for (const InboxMessageEntity& m : m_messages)
        if (m.id == id) return &m;
    return nullptr;
}

bool ConversationThread::applyStatus(qint64 id, qint64 status) {
    InboxMessageEntity* m = find(id);
    if (!m) return false;
    const qint64 next = advancedMessageStatus(m->status, status);
    if (m->status == next) return false;
    m->status = next;
    return true;
}

InboxMessageEntity optimisticTextMessage(qint64 temporaryId, qint64 conversationId, const QString& text,
                                         std::optional<qint64> replyToMessageId, const QDateTime& nowUtc) {
    InboxMessageEntity m;
    m.id = temporaryId;
    m.conversationId = conversationId;
    m.direction = 1;
    m.messageType = 0;
    m.body = text.trimmed();
    m.replyToMessageId = replyToMessageId;
    m.messageTimestamp = nowUtc.toUTC().toString(Qt::ISODateWithMs);
    return m;
}

// ---- times and days ----

std::optional<QDateTime> messageTime(const InboxMessageEntity& m) {
    return parseServerDateToLocal(m.messageTimestamp ? m.messageTimestamp : m.createdAt);
}

QString clockText(const std::optional<QString>& serverDate) {
    const std::optional<QDateTime> local = parseServerDateToLocal(serverDate);
    if (!local) return {};
    return l10n::formatTime(local->time(), QStringLiteral("h:mm AP"));
}

QString dayHeaderText(const std::optional<QDateTime>& local, const QDateTime& nowLocal) {
    if (!local) return {};
    const qint64 days = local->date().daysTo(nowLocal.date());
    if (days == 0) return S::current().WHATSAPP_INBOX_dateToday();
    if (days == 1) return S::current().WHATSAPP_INBOX_dateYesterday();
    const bool thisYear = local->date().year() == nowLocal.date().year();
    return l10n::formatDate(local->date(),
                            thisYear ? QStringLiteral("ddd, d MMM") : QStringLiteral("ddd, d MMM yyyy"));
}

bool sameDay(const InboxMessageEntity* previous, const InboxMessageEntity& message) {
    if (!previous) return false;
    const std::optional<QDateTime> a = messageTime(*previous);
    const std::optional<QDateTime> b = messageTime(message);
    if (!a || !b) return !a && !b;
    return a->date() == b->date();
}

// ---- rows ----

QList<ThreadRow> threadRows(const QList<InboxMessageEntity>& messages,
                            const QList<SalesStageChangeEntity>& history, const QDateTime& nowLocal) {
    QList<std::optional<QDateTime>> changes;
    changes.reserve(history.size());
    for (const SalesStageChangeEntity& c : history)
        changes.append(parseServerDateToLocal(c.changedAt));

    QList<ThreadRow> rows;
    rows.reserve(messages.size() + messages.size() / 4 + 2);
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const InboxMessageEntity& m = messages[i];
        const InboxMessageEntity* previous = i > 0 ? &messages[i - 1] : nullptr;
        const std::optional<QDateTime> t1 = messageTime(m);
        if (!sameDay(previous, m)) {
            const QString day = dayHeaderText(t1, nowLocal);
            if (!day.isEmpty()) rows.append({ThreadRow::Kind::Day, i, -1, day});
        }
        const std::optional<QDateTime> t0 = previous ? messageTime(*previous) : std::nullopt;
        for (qsizetype k = 0; k < changes.size(); ++k) {
            const std::optional<QDateTime>& c = changes[k];
            if (!c || !t1) continue;
            if ((!t0 || *t0 < *c) && *t1 >= *c) rows.append({ThreadRow::Kind::Stage, i, k, {}});
        }
        rows.append({ThreadRow::Kind::Message, i, -1, {}});
        if (i == messages.size() - 1)
            for (qsizetype k = 0; k < changes.size(); ++k) {
                const std::optional<QDateTime>& c = changes[k];
                if (c && t1 && *t1 < *c) rows.append({ThreadRow::Kind::Stage, i, k, {}});
            }
    }
    return rows;
}

std::optional<SalesStageChangeEntity>
stageChangeBetween(const std::optional<ConversationSalesStageEntity>& previous,
                   const ConversationSalesStageEntity& next, const QDateTime& nowUtc) {
    const std::optional<qint64> from = previous ? previous->stageId : std::nullopt;
    if (from == next.stageId) return std::nullopt;
    SalesStageChangeEntity change;
    if (previous) {
        change.fromStageId = previous->stageId;
        change.fromName = previous->name;
        change.fromColor = previous->color;
    }
    change.toStageId = next.stageId;
    change.toName = next.name;
    change.toColor = next.color;
    change.toIsLost = next.isLost;
    change.byAi = next.byAi;
    change.changedAt = next.setAt ? next.setAt : nowUtc.toUTC().toString(Qt::ISODateWithMs);
    return change;
}

bool stageMoveUndoable(const SalesStageChangeEntity& change, bool isLast,
                       std::optional<qint64> currentStageId, const QDateTime& nowUtc) {
    if (change.byAi != true || !isLast || currentStageId != change.toStageId) return false;
    const std::optional<QDateTime> at = parseServerDateToLocal(change.changedAt);
    if (!at) return false;
    return at->secsTo(nowUtc) / 60 < 30;
}

// ---- texts ----

QString mediaLabel(std::optional<qint64> messageType) {
    const S& s = S::current();
    switch (messageType.value_or(0)) {
    case 1:
        return QStringLiteral("📷 ") + s.WHATSAPP_INBOX_mediaImage();
    case 2:
        return QStringLiteral("🎥 ") + s.WHATSAPP_INBOX_mediaVideo();
    case 3:
        return QStringLiteral("📄 ") + s.WHATSAPP_INBOX_mediaDocument();
    case 4:
        return QStringLiteral("🎤 ") + s.WHATSAPP_INBOX_mediaAudio();
    case 6:
        return QStringLiteral("📍 ") + s.WHATSAPP_INBOX_mediaLocation();
    case 7:
        return QStringLiteral("🌟 ") + s.WHATSAPP_INBOX_mediaSticker();
    default:
        return {};
    }
}

QString noticeText(const InboxMessageEntity& m) {
    using namespace conversation_texts;
    const QString notice = orEmpty(m.notice);
    if (notice == QLatin1String("edited")) return (blank(m.body) ? edited : editedTo).text();
    if (notice == QLatin1String("deleted")) return deletedNotice.text();
    if (notice == QLatin1String("contact")) return contactCard.text();
    if (notice == QLatin1String("history_media")) return historyMedia.text();
    return (m.direction == 0 ? unsupportedContact : unsupportedOwn).text();
}

QString deletedMessageText() {
    return conversation_texts::deleted.text();
}

QString quoteLabel(const InboxMessageEntity& m) {
    if (m.isDeleted == true) return deletedMessageText();
    if (!blank(m.body)) return m.body->trimmed();
    if (m.messageType == 9) return noticeText(m);
    return mediaLabel(m.messageType);
}

QString quoteSender(const InboxMessageEntity& m, const InboxConversationEntity& conversation) {
    if (m.direction == 1) return S::current().WHATSAPP_INBOX_you();
    if (!blank(conversation.contactName)) return *conversation.contactName;
    return orEmpty(conversation.contactPhone);
}

QString conversationTitle(const InboxConversationEntity& conversation) {
    if (!blank(conversation.contactName)) return *conversation.contactName;
    return orEmpty(conversation.contactPhone);
}

QString leftToRightIsolated(const QString& text) {
    if (text.isEmpty()) return text;
    return QChar(0x202A) + text + QChar(0x202C); // left-to-right embedding ... pop directional formatting
}

QString bubbleText(const InboxMessageEntity& m) {
    if (!blank(m.body)) return *m.body;
    return mediaLabel(m.messageType);
}

QString adSourceLabel(const std::optional<QString>& sourceUrl) {
    using namespace conversation_texts;
    const QString url = orEmpty(sourceUrl).toLower();
    if (url.contains(QLatin1String("instagram.com"))) return fromInstagram.text();
    if (url.contains(QLatin1String("facebook.com")) || url.contains(QLatin1String("fb.me")) ||
        url.contains(QLatin1String("fb.com")))
        return fromFacebook.text();
    return fromAd.text();
}

QString reactionsText(const InboxMessageEntity& m) {
    QStringList parts;
    if (m.reaction && !m.reaction->isEmpty()) parts.append(*m.reaction);
    if (m.agentReaction && !m.agentReaction->isEmpty()) parts.append(*m.agentReaction);
    return parts.join(u' ');
}

QList<MessageAction> messageMenuEntries(const InboxMessageEntity& m, Channel channel, bool savableMedia) {
    QList<MessageAction> entries{MessageAction::Reply};
    if (!blank(m.body)) entries.append(MessageAction::Copy);
    if (savableMedia) entries.append(MessageAction::Save);
    const bool serverMessage = m.id && *m.id >= 1;
    if (serverMessage && m.isDeleted != true) entries.append(MessageAction::Forward);
    if (channel == Channel::WhatsApp && serverMessage) entries.append(MessageAction::React);
    return entries;
}

bool opensMessageMenu(const InboxMessageEntity& m) {
    return m.isDeleted != true && m.messageType != 9;
}

// ---- hub events ----

const Json* hubPayload(const Json& arguments) {
    if (!arguments.is_array() || arguments.empty() || !arguments.front().is_object()) return nullptr;
    return &arguments.front();
}

std::optional<qint64> hubInteger(const Json& payload, const char* key) {
    const auto it = payload.find(key);
    if (it == payload.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return std::nullopt;
        return qint64(std::trunc(value));
    }
    return std::nullopt;
}

QList<InboxTagEntity> hubTags(const Json& payload) {
    QList<InboxTagEntity> tags;
    const auto it = payload.find("tags");
    if (it == payload.end() || !it->is_array()) return tags;
    for (const Json& item : *it) {
        if (!item.is_object()) continue;
        try {
            tags.append(InboxTagEntity::fromJson(item));
        } catch (const std::exception&) {
            // an entry the record cannot read is skipped like one that is no object
        }
    }
    return tags;
}

} // namespace velmora::inbox
