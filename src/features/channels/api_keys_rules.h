#pragma once

// What the API keys screen decides apart from its widgets: dates and left-to-right runs inside the
// page's text, the template the sample request is made for, the sample command itself with the body
// preview, how the webhook's signing secret shows, and the webhook's check.

#include "core/checked.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/template_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::api {
struct WebhookConfigRequest;
}

namespace velmora::channels {

inline constexpr auto kPublicSendPath = "/api/v1/Messaging/PublicWhatsApp/SendTemplate";
inline constexpr auto kKeyBullets = "••••••";

// The text kept left to right inside a right-to-left line (U+2066 … U+2069).
[[nodiscard]] QString ltr(const QString& text);
// A server date as "yyyy-MM-dd HH:mm" local time; "—" for none; a text that is no date as it came.
[[nodiscard]] QString keyDate(const std::optional<QString>& text);
// A key as the list shows it: its prefix and six bullets.
[[nodiscard]] QString maskedKey(const WhatsappApiKeyEntity& key);

// The webhook as typed: its address and its switch.
struct WebhookEntries {
    QString url;
    bool active = true;
    friend bool operator==(const WebhookEntries&, const WebhookEntries&) = default;
};
// The webhook to save, its address trimmed, or the address's problem ("webhookUrl") when it is empty.
[[nodiscard]] Checked<api::WebhookConfigRequest> checkWebhook(const WebhookEntries& entries);

// The signing secret hidden but for its last four characters.
[[nodiscard]] QString maskedSecret(const std::optional<QString>& secret);
// "Last delivery: <status>  ·  <date>", or nothing without a last delivery.
[[nodiscard]] std::optional<QString> lastDeliveryLine(const WhatsAppWebhookConfigEntity& config);

// The templates that can be picked (those with an id), and the one picked when it is still among them.
[[nodiscard]] QList<WhatsappTemplateEntity> sampleCandidates(const QList<WhatsappTemplateEntity>& templates);
[[nodiscard]] std::optional<WhatsappTemplateEntity>
chosenSample(const QList<WhatsappTemplateEntity>& templates, std::optional<qint64> selectedId);
// "order_update  (en)" for the drop-down.
[[nodiscard]] QString sampleLabel(const WhatsappTemplateEntity& t);

// The number of values the body asks for: its highest placeholder number.
[[nodiscard]] int sampleParameterCount(const std::optional<QString>& body);
// The cURL command for the template, sent to `apiBase`; names and languages are written as JSON texts
// and kept inside the shell's single quotes.
[[nodiscard]] QString sampleCurl(const WhatsappTemplateEntity& t, const QString& apiBase);
// The body as rich text with each placeholder shown as "value" and its digits, in bold blue; "—" for no
// body.
[[nodiscard]] QString sampleBodyHtml(const std::optional<QString>& body);

} // namespace velmora::channels
