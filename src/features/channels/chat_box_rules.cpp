#include "features/channels/chat_box_rules.h"

#include "features/channels/channels_look.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace velmora::channels {

namespace chat_box_rules {
using l10n::InlineText;
// The masked key begins with the kind of key it is, eight characters.
constexpr auto kKeyTag = "vcb_sec_";
constexpr InlineText numbersOnly{.en = "Please enter numbers only.", .ar = "الرجاء إدخال أرقام فقط."};
} // namespace chat_box_rules

std::optional<QString> cleanHost(const std::optional<QString>& typed) {
    QString host = typed.value_or(QString()).trimmed().toLower();
    if (host.isEmpty()) return std::nullopt;
    if (const qsizetype scheme = host.indexOf(QLatin1String("://")); scheme >= 0) host = host.mid(scheme + 3);
    static const QRegularExpression cut(QStringLiteral("[/?#:]"));
    if (const qsizetype at = host.indexOf(cut); at >= 0) host.truncate(at);
    if (host.endsWith(u'.')) host.chop(1);
    static const QRegularExpression name(
        QStringLiteral("^([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]{2,63}$"));
    if (!name.match(host).hasMatch()) return std::nullopt;
    return host;
}

QString exampleStoreDomain() {
    return QStringLiteral("mystore.com");
}

std::optional<QDateTime> serverTime(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    QString value = text->trimmed();
    // A zone is a final "Z" or a final offset; only a text without one is read as UTC.
    static const QRegularExpression offset(QStringLiteral("[+-]\\d{2}:?\\d{2}$"));
    const bool zoned = value.endsWith(u'Z') || value.endsWith(u'z') ||
                       (value.contains(u'T') && offset.match(value.mid(value.indexOf(u'T'))).hasMatch());
    if (!zoned) value += u'Z';
    QDateTime time = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!time.isValid()) time = QDateTime::fromString(value, Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QString> localTime(const std::optional<QString>& text) {
    const std::optional<QDateTime> time = serverTime(text);
    if (!time) return std::nullopt;
    return l10n::formatDateTime(time->toLocalTime(), QStringLiteral("d MMM, HH:mm"));
}

QString maskedChatBoxKey(const std::optional<QString>& last4) {
    return QString::fromLatin1(chat_box_rules::kKeyTag) + QString(12, QChar(0x2022)) +
           last4.value_or(QString());
}

void noteNewKey(ChatBoxSettingsEntity& settings, const QString& key, const QDateTime& now) {
    const bool existed = settings.hasSecretKey == true;
    const QDateTime utc = now.toUTC();
    settings.hasSecretKey = true;
    settings.secretKeyLast4 = key.right(4);
    settings.secretKeyCreatedAt = utc.toString(Qt::ISODate);
    if (existed) settings.prevSecretKeyExpiresAt = utc.addSecs(86400).toString(Qt::ISODate);
}

std::optional<int> boxNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

Json chatBoxSaveBody(const ChatBoxSettingsEntity& s, const ChatBoxTyped& typed) {
    Json body = Json::object();
    body["IsEnabled"] = s.isEnabled == true;
    body["ShowOnStore"] = s.showOnStore == true;
    body["AllowedWebsites"] = typed.websites;
    body["AllowTestHosts"] = s.allowTestHosts == true;
    body["AskFor"] = s.askFor.value_or(0);
    body["AskAfterMessages"] = typed.askAfterMessages;
    body["ConfirmWithCode"] = s.confirmWithCode == true;
    body["CodePhoneNumberId"] = s.codePhoneNumberId.value_or(0);
    body["NameMode"] = s.nameMode.value_or(1);
    body["AiRepliesPerVisitorPerDay"] = typed.aiRepliesPerVisitorPerDay;
    body["Color"] = s.color.value_or(QString());
    body["Position"] = s.position.value_or(0);
    body["GreetingAr"] = typed.greetingAr;
    body["GreetingEn"] = typed.greetingEn;
    body["ShowWhatsAppButton"] = s.showWhatsAppButton != false;
    return body;
}

Checked<Json> checkChatBox(const ChatBoxSettingsEntity& settings, const ChatBoxEntries& typed) {
    using namespace chat_box_rules;
    const std::optional<int> askAfter = boxNumber(typed.askAfter);
    if (!askAfter) return FieldProblem{QStringLiteral("askAfterBox"), numbersOnly.text()};
    const std::optional<int> aiLimit = boxNumber(typed.aiLimit);
    if (!aiLimit) return FieldProblem{QStringLiteral("aiLimitBox"), numbersOnly.text()};
    return chatBoxSaveBody(settings, {.websites = typed.websites,
                                      .askAfterMessages = *askAfter,
                                      .aiRepliesPerVisitorPerDay = *aiLimit,
                                      .greetingAr = typed.greetingAr,
                                      .greetingEn = typed.greetingEn});
}

bool asksPhone(const ChatBoxSettingsEntity& settings) {
    const qint64 ask = settings.askFor.value_or(0);
    return ask == 1 || ask == 3;
}

bool codesPossible(const ChatBoxSettingsEntity& settings) {
    return asksPhone(settings) && settings.phoneNumbers && !settings.phoneNumbers->isEmpty();
}

void chooseAskFor(ChatBoxSettingsEntity& settings, qint64 askFor) {
    settings.askFor = askFor;
    if (askFor == 0 || askFor == 2) settings.confirmWithCode = false;
}

std::optional<StatusLine> codeTemplateLine(const ChatBoxSettingsEntity& settings) {
    using chat_box_rules::InlineText;
    if (!settings.codeTemplateStatus) return std::nullopt;
    const QString status = *settings.codeTemplateStatus;
    if (status == QLatin1String("approved"))
        return StatusLine{InlineText{.en = "Code message approved by Meta — codes are on.",
                                     .ar = "رسالة الرمز معتمدة من ميتا — الرموز تعمل."}
                              .text(),
                          look::codeApproved};
    if (status == QLatin1String("pending"))
        return StatusLine{
            InlineText{.en = "Code message waiting for Meta's approval (usually minutes). Until then, "
                             "no codes are sent.",
                       .ar = "رسالة الرمز بانتظار موافقة ميتا (عادة دقائق). حتى ذلك الحين لا تُرسل رموز."}
                .text(),
            look::codePending};
    if (status == QLatin1String("rejected")) {
        QString line =
            InlineText{.en = "Meta rejected the code message", .ar = "رفضت ميتا رسالة الرمز"}.text();
        const QString reason = settings.codeTemplateReason.value_or(QString());
        if (!reason.isEmpty()) line += QStringLiteral(": ") + reason;
        return StatusLine{line + u'.', look::settingsDanger};
    }
    return StatusLine{
        InlineText{.en = "The code message could not be created yet — press Save again, or check your "
                         "WhatsApp connection.",
                   .ar = "تعذّر إنشاء رسالة الرمز بعد — اضغط حفظ مرة أخرى أو تحقق من ربط واتساب."}
            .text(),
        look::settingsDanger};
}

std::optional<StatusLine> codeHint(const ChatBoxSettingsEntity& settings) {
    using chat_box_rules::InlineText;
    if (!settings.phoneNumbers || settings.phoneNumbers->isEmpty())
        return StatusLine{InlineText{.en = "Connect a WhatsApp number to send codes.",
                                     .ar = "اربط رقم واتساب لإرسال الرموز."}
                              .text(),
                          look::settingsGreyText};
    if (!asksPhone(settings))
        return StatusLine{InlineText{.en = "Codes need \"Phone\" or \"Phone or email\".",
                                     .ar = "الرموز تحتاج «الهاتف» أو «الهاتف أو البريد»."}
                              .text(),
                          look::settingsGreyText};
    if (settings.confirmWithCode == true) return codeTemplateLine(settings);
    return std::nullopt;
}

bool showsNowhere(const ChatBoxSettingsEntity& settings, const QStringList& websites) {
    return settings.isEnabled == true && websites.isEmpty() && settings.showOnStore != true;
}

const QStringList& chatBoxSwatches() {
    static const QStringList swatches{QStringLiteral("#FF7300"), QStringLiteral("#1F6FEB"),
                                      QStringLiteral("#12805C"), QStringLiteral("#8B2E5B"),
                                      QStringLiteral("#6D28D9"), QStringLiteral("#0E7490"),
                                      QStringLiteral("#B91C1C"), QStringLiteral("#111827")};
    return swatches;
}

} // namespace velmora::channels
