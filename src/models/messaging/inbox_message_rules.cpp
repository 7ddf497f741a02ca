#include "models/messaging/inbox_message_rules.h"

namespace velmora {

InboxMessageType messageTypeForMimeType(const QString& mimeType) {
    if (mimeType.startsWith(QLatin1String("image/"))) return InboxMessageType::Image;
    if (mimeType.startsWith(QLatin1String("video/"))) return InboxMessageType::Video;
    if (mimeType.startsWith(QLatin1String("audio/"))) return InboxMessageType::Audio;
    return InboxMessageType::Document;
}

qsizetype temporaryMessageForEcho(const QList<InboxMessageEntity>& thread, const InboxMessageEntity& echo) {
    if (echo.direction != 1) return -1;
    const QString echoBody = echo.body.value_or(QString());
    for (qsizetype i = 0; i < thread.size(); ++i) {
        const InboxMessageEntity& message = thread[i];
        if (isTemporaryMessage(message) && message.messageType == echo.messageType &&
            message.body.value_or(QString()) == echoBody)
            return i;
    }
    return -1;
}

qint64 advancedMessageStatus(const std::optional<qint64>& current, qint64 update) {
    if (update == qint64(InboxMessageStatus::Failed) || !current || update > *current) return update;
    return *current;
}

} // namespace velmora
