#include "features/channels/api_keys_rules.h"

#include "api/channel_endpoints.h"

#include "core/date_time.h"
#include "core/json.h"
#include "features/channels/channels_look.h"
#include "features/templates/template_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"

#include <QRegularExpression>
#include <QStringList>

namespace velmora::channels {

namespace api_keys_rules {
constexpr auto kDash = u"—";
constexpr auto kSampleRecipient = "+96891234567";
constexpr auto kSampleImage = "https://example.com/images/header.jpg";
constexpr int kSecretShown = 4;
constexpr int kSecretBullets = 12;

const QRegularExpression& placeholder() {
    static const QRegularExpression pattern(QStringLiteral("\\{\\{\\s*(\\d+)\\s*\\}\\}"));
    return pattern;
}

// A text as a JSON string, ready to stand between the shell's single quotes.
QString quoted(const QString& text) {
    QString json = QString::fromStdString(Json(text.toStdString()).dump());
    return json.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
}
} // namespace api_keys_rules

QString ltr(const QString& text) {
    return l10n::isolate(text, Qt::LeftToRight);
}

QString keyDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return QString::fromUtf16(api_keys_rules::kDash);
    const std::optional<QDateTime> at = parseServerDateToLocal(text);
    return at ? at->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : *text;
}

QString maskedKey(const WhatsappApiKeyEntity& key) {
    return ltr(key.keyPrefix.value_or(QString())) + QString::fromUtf8(kKeyBullets);
}

QString maskedSecret(const std::optional<QString>& secret) {
    const QString text = secret.value_or(QString());
    return QString(api_keys_rules::kSecretBullets, QChar(0x2022)) + text.right(api_keys_rules::kSecretShown);
}

std::optional<QString> lastDeliveryLine(const WhatsAppWebhookConfigEntity& config) {
    if (!config.lastDeliveryAt) return std::nullopt;
    const QString status = config.lastDeliveryStatus.value_or(QString::fromUtf16(api_keys_rules::kDash));
    return l10n::InlineText{.en = "Last delivery", .ar = "آخر إرسال"}.text() + QStringLiteral(": ") +
           ltr(status) + QStringLiteral("  ·  ") + ltr(keyDate(config.lastDeliveryAt));
}

QList<WhatsappTemplateEntity> sampleCandidates(const QList<WhatsappTemplateEntity>& templates) {
    QList<WhatsappTemplateEntity> out;
    for (const WhatsappTemplateEntity& t : templates)
        if (t.id) out << t;
    return out;
}

std::optional<WhatsappTemplateEntity> chosenSample(const QList<WhatsappTemplateEntity>& templates,
                                                   std::optional<qint64> selectedId) {
    if (!selectedId) return std::nullopt;
    for (const WhatsappTemplateEntity& t : templates)
        if (t.id == selectedId) return t;
    return std::nullopt;
}

QString sampleLabel(const WhatsappTemplateEntity& t) {
    return ltr(t.templateName.value_or(QString()) + QStringLiteral("  (") + t.language.value_or(QString()) +
               u')');
}

int sampleParameterCount(const std::optional<QString>& body) {
    return templates::countTemplateParameters(body, templates::PlaceholderSpacing::blanksAllowed);
}

QString sampleCurl(const WhatsappTemplateEntity& t, const QString& apiBase) {
    using namespace api_keys_rules;
    QStringList members;
    members << QStringLiteral("  \"to\": \"%1\"").arg(QLatin1String(kSampleRecipient));
    members << QStringLiteral("  \"templateName\": ") + quoted(t.templateName.value_or(QString()));
    members << QStringLiteral("  \"languageCode\": ") + quoted(t.language.value_or(QString()));
    members << QStringLiteral("  \"category\": %1").arg(t.categoryId.value_or(2));
    if (t.headerType.value_or(QString()).toUpper() == QLatin1String("IMAGE"))
        members << QStringLiteral("  \"headerImageUrl\": \"%1\"").arg(QLatin1String(kSampleImage));
    QStringList values;
    for (int i = 1; i <= sampleParameterCount(t.bodyContent); ++i)
        values << QStringLiteral("\"value%1\"").arg(i);
    members << QStringLiteral("  \"parameters\": [") + values.join(QStringLiteral(", ")) + u']';
    QStringList lines;
    lines << QStringLiteral("curl -X POST \"%1%2\" \\").arg(apiBase, QLatin1String(kPublicSendPath));
    lines << QStringLiteral("  -H \"X-Api-Key: YOUR_API_KEY\" \\");
    lines << QStringLiteral("  -H \"Content-Type: application/json\" \\");
    lines << QStringLiteral("  -d '{");
    lines << members.join(QStringLiteral(",\n"));
    lines << QStringLiteral("}'");
    lines << QStringLiteral("# category: 1 = authentication, 2 = utility, 3 = marketing");
    return lines.join(u'\n');
}

QString sampleBodyHtml(const std::optional<QString>& body) {
    if (!body || body->isEmpty()) return QString::fromUtf16(api_keys_rules::kDash);
    QString html;
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = api_keys_rules::placeholder().globalMatch(*body);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        html += body->mid(at, match.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<b style=\"color:%1\">value%2</b>")
                    .arg(look::css(look::sampleValueBlue))
                    .arg(match.captured(1));
        at = match.capturedEnd();
    }
    html += body->mid(at).toHtmlEscaped();
    return html.replace(u'\n', QStringLiteral("<br>"));
}

namespace api_keys_rules {
constexpr l10n::InlineText urlFirst{.en = "Enter a webhook URL first.", .ar = "أدخل رابط الويب هوك أولاً."};
} // namespace api_keys_rules

Checked<api::WebhookConfigRequest> checkWebhook(const WebhookEntries& entries) {
    const QString address = entries.url.trimmed();
    if (address.isEmpty()) return FieldProblem{QStringLiteral("webhookUrl"), api_keys_rules::urlFirst.text()};
    return api::WebhookConfigRequest{.callbackUrl = address, .isActive = entries.active};
}

} // namespace velmora::channels
