#include "features/inbox/media_rules.h"

#include "models/messaging/inbox_message_rules.h"

#include <QRegularExpression>

namespace velmora::inbox {

namespace media_rules_parts {

QString trimmedOrEmpty(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// The conversation's table; `withVideo` false gives the clipboard's, where video files go as documents.
QString mimeFromTable(const QString& extension, bool withVideo) {
    static const QList<std::pair<const char*, const char*>> table = {
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"txt", "text/plain"},
    };
    static const QList<std::pair<const char*, const char*>> videos = {
        {"mp4", "video/mp4"},
        {"3gp", "video/3gpp"},
        {"mov", "video/quicktime"},
    };
    const QString key = extension.toLower();
    for (const auto& [ext, mime] : table)
        if (key == QLatin1String(ext)) return QString::fromLatin1(mime);
    if (withVideo)
        for (const auto& [ext, mime] : videos)
            if (key == QLatin1String(ext)) return QString::fromLatin1(mime);
    return QStringLiteral("application/octet-stream");
}

} // namespace media_rules_parts

using namespace media_rules_parts;

bool hasSavableMedia(const InboxMessageEntity& m) {
    if (!m.id || *m.id < 1 || m.isDeleted == true) return false;
    switch (m.messageType.value_or(0)) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return true;
    default:
        return false;
    }
}

QString extensionForMime(const std::optional<QString>& mime, std::optional<qint64> messageType) {
    const QString t = mime.value_or(QString()).toLower();
    static const QList<std::pair<const char*, const char*>> containing = {
        {"jpeg", ".jpg"},
        {"jpg", ".jpg"},
        {"png", ".png"},
        {"webp", ".webp"},
        {"gif", ".gif"},
        {"pdf", ".pdf"},
        {"mp4", ".mp4"},
        {"wordprocessingml", ".docx"},
        {"spreadsheetml", ".xlsx"},
        {"msword", ".doc"},
        {"ms-excel", ".xls"},
        {"presentationml", ".pptx"},
        {"ms-powerpoint", ".ppt"},
    };
    for (const auto& [part, ext] : containing)
        if (t.contains(QLatin1String(part))) return QString::fromLatin1(ext);
    if (t.startsWith(QLatin1String("text/csv")) || t.contains(QLatin1String("comma-separated")))
        return QStringLiteral(".csv");
    if (t.startsWith(QLatin1String("text/plain"))) return QStringLiteral(".txt");
    static const QList<std::pair<const char*, const char*>> later = {
        {"zip", ".zip"},
        {"rar", ".rar"},
        {"json", ".json"},
        {"xml", ".xml"},
        {"rtf", ".rtf"},
        {"opendocument.text", ".odt"},
        {"opendocument.spreadsheet", ".ods"},
    };
    for (const auto& [part, ext] : later)
        if (t.contains(QLatin1String(part))) return QString::fromLatin1(ext);
    switch (messageType.value_or(0)) {
    case 1:
    case 7:
        return QStringLiteral(".jpg");
    case 2:
        return QStringLiteral(".mp4");
    case 4:
        return QStringLiteral(".mp3");
    default:
        return {};
    }
}

QString suggestedFileName(const InboxMessageEntity& m, const QDateTime& nowLocal) {
    const QString extension = extensionForMime(m.mediaMimeType, m.messageType);
    const QString name = trimmedOrEmpty(m.fileName);
    if (!name.isEmpty()) {
        static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
        static const QRegularExpression hasExtension(QStringLiteral("\\.[A-Za-z0-9]{1,6}$"));
        QString cleaned = name;
        cleaned.replace(unsafe, QStringLiteral("_"));
        return hasExtension.match(cleaned).hasMatch() ? cleaned : cleaned + extension;
    }
    const QDateTime when = messageTime(m).value_or(nowLocal);
    return QStringLiteral("Velmora-") + when.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + extension;
}

QString fallbackMimeForType(std::optional<qint64> messageType) {
    switch (messageType.value_or(0)) {
    case 1:
        return QStringLiteral("image/jpeg");
    case 2:
        return QStringLiteral("video/mp4");
    case 4:
        return QStringLiteral("audio/ogg");
    default:
        return QStringLiteral("application/octet-stream");
    }
}

QString forwardFileName(const InboxMessageEntity& m) {
    const QString name = trimmedOrEmpty(m.fileName);
    if (!name.isEmpty()) return name;
    return QStringLiteral("forward-") + QString::number(m.id.value_or(0)) +
           extensionForMime(m.mediaMimeType, m.messageType);
}

QString mimeForExtension(const QString& extension) {
    return mimeFromTable(extension, true);
}

QString clipboardMimeForExtension(const QString& extension) {
    return mimeFromTable(extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension, false);
}

QString extensionOfName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

QString humanSize(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= 1024 * 1024)
        return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
    return QString::number(qRound64(double(bytes) / 1024)) + QStringLiteral(" KB");
}

bool incomingFileAccepted(Channel channel, const QString& mimeType) {
    if (channel == Channel::WhatsApp) return true;
    return channel == Channel::ChatBox && mimeType.startsWith(QLatin1String("image/"));
}

InboxMessageEntity optimisticMediaMessage(qint64 temporaryId, qint64 conversationId, const QString& mimeType,
                                          const QString& caption, std::optional<qint64> replyToMessageId,
                                          const QDateTime& nowUtc) {
    InboxMessageEntity m;
    m.id = temporaryId;
    m.conversationId = conversationId;
    m.direction = 1;
    m.messageType = qint64(messageTypeForMimeType(mimeType));
    const QString trimmed = caption.trimmed();
    if (!trimmed.isEmpty()) m.body = trimmed;
    m.mediaMimeType = mimeType;
    m.replyToMessageId = replyToMessageId;
    m.messageTimestamp = nowUtc.toUTC().toString(Qt::ISODateWithMs);
    return m;
}

QString recordingClock(int seconds) {
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

VoiceNoteFile voiceNoteFile(bool flac) {
    return flac ? VoiceNoteFile{QStringLiteral("voice-note.flac"), QStringLiteral("audio/flac")}
                : VoiceNoteFile{QStringLiteral("voice-note.wav"), QStringLiteral("audio/wav")};
}

QString playerTime(qint64 milliseconds) {
    const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace velmora::inbox
