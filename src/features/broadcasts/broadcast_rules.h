#pragma once

// What the broadcast list, the composer with its price dialog and the broadcast detail decide apart from
// the widgets: the cards' pills, the request a composed broadcast sends, the draft it reopens from, the
// merge of an imported sheet, the priced lines of a preview, the actions a status allows and the
// recipient rows' texts.

#include "api/template_endpoints.h"
#include "core/checked.h"
#include "core/json.h"
#include "l10n/inline_text.h"
#include "models/messaging/broadcast_records.h"
#include "models/messaging/template_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::broadcasts {

// ---- Statuses, pills and dates

// A small rounded label: its text in the colour on a light tint of it.
struct BroadcastPill {
    QString text;
    QColor color;
    friend bool operator==(const BroadcastPill&, const BroadcastPill&) = default;
};

// The colour of a broadcast's status on the list's cards.
[[nodiscard]] QColor broadcastStatusColor(std::optional<qint64> status);
// The colour of a recipient's status (dot, status text).
[[nodiscard]] QColor recipientStatusColor(std::optional<qint64> status);

// Recipients handled so far: sent, delivered, read, failed and skipped (pending and replied are not);
// of a cancelled broadcast, whose skipped ones were never sent, all but the skipped.
[[nodiscard]] qint64 broadcastProcessed(const BroadcastSummaryEntity& broadcast);
// A card's pills: the status, "8 / 10 sent", then delivered, read, replied and failed when above 0.
[[nodiscard]] QList<BroadcastPill> broadcastCardPills(const BroadcastSummaryEntity& broadcast);
// The detail's pills: the status, total, sent, delivered, read and replied always; failed, skipped and
// pending when above 0.
[[nodiscard]] QList<BroadcastPill> broadcastSummaryPills(const BroadcastSummaryEntity& broadcast);

// A server date as "7 Mar 2025, 18:05" in local time (a date without a zone is UTC); empty when absent
// or unreadable. The month is named in the interface language, the digits stay Latin.
[[nodiscard]] QString formatBroadcastDate(const std::optional<QString>& text);
// "Started: …", or "Created: …  ·  not started yet".
[[nodiscard]] QString broadcastStartLine(const BroadcastSummaryEntity& broadcast);

// What a broadcast in this status may do.
struct BroadcastActions {
    bool pause = false;
    bool resume = false;
    bool cancel = false;
    friend bool operator==(const BroadcastActions&, const BroadcastActions&) = default;
};
[[nodiscard]] BroadcastActions broadcastActions(std::optional<qint64> status);
// The recipient filter chips in their order: no filter first, then sent, delivered, read, failed,
// skipped and pending.
[[nodiscard]] QList<std::optional<qint64>> recipientFilters();
[[nodiscard]] QString recipientFilterLabel(std::optional<qint64> status);
// The name, "  ·  " and the phone; the phone alone for a recipient without a name.
[[nodiscard]] QString recipientTitle(const BroadcastRecipientEntity& recipient);
// Replied, then the furthest of read, delivered and sent, joined with " · "; empty without any.
[[nodiscard]] QString recipientMilestones(const BroadcastRecipientEntity& recipient);
[[nodiscard]] QString resumeQuestion(std::optional<qint64> pendingCount);

// ---- The composer

// One line of the phone list.
struct RecipientRow {
    QString name;
    QString phone;
    friend bool operator==(const RecipientRow&, const RecipientRow&) = default;
};

// Everything the composer's form holds.
struct BroadcastEntries {
    QString name;
    std::optional<WhatsappTemplateEntity> chosen;
    QStringList parameters; // one per slot, slot 1 first, as typed
    std::optional<qint64> nameParamIndex;
    QList<qint64> tagIds; // in the order they were chosen
    bool allContacts = false;
    bool showUtility = false;
    std::optional<QString> headerImageUrl;
    QList<RecipientRow> rows;
    friend bool operator==(const BroadcastEntries&, const BroadcastEntries&) = default;
};

// A template's category: utility 2, marketing 3, and 3 when it has none.
[[nodiscard]] qint64 templateCategory(const WhatsappTemplateEntity& chosen);
// The slots of a body: the highest mark, blanks allowed inside the braces ("{{ 2 }}").
[[nodiscard]] int broadcastSlotCount(const std::optional<QString>& body);
// The templates of the drop-down: utility ones while `showUtility`, marketing ones otherwise.
[[nodiscard]] QList<WhatsappTemplateEntity> visibleTemplates(const QList<WhatsappTemplateEntity>& templates,
                                                             bool showUtility);
// Makes the template (or none) the chosen one: empty slot fields, no name slot, no header image.
void chooseTemplate(BroadcastEntries& entries, std::optional<WhatsappTemplateEntity> chosen);
// The utility switch: a chosen template that leaves the drop-down is dropped.
void setShowUtility(BroadcastEntries& entries, bool showUtility);
// The message preview's body: the name marker in the name slot, a slot's trimmed text, or its own mark.
[[nodiscard]] QString renderedBody(const BroadcastEntries& entries);
[[nodiscard]] bool hasImageHeader(const BroadcastEntries& entries);
// The uploaded header image, else the template's own, for a template with an image header.
[[nodiscard]] std::optional<QString> effectiveHeaderImage(const BroadcastEntries& entries);

// The rows with a phone, trimmed, as {"Name", "Phone"}; nothing when no row has one.
[[nodiscard]] std::optional<Json> importedRecipients(const QList<RecipientRow>& rows);
[[nodiscard]] bool hasRecipients(const BroadcastEntries& entries);
// The request of the preview, the creation and the update.
[[nodiscard]] api::BroadcastFields broadcastFields(const BroadcastEntries& entries);
// That request, or what stops the price dialog and the draft save: no template ("broadcastTemplate"), then
// no recipients.
[[nodiscard]] Checked<api::BroadcastFields> checkBroadcast(const BroadcastEntries& entries);

// Fills the form from a draft's stored request (keys in any letter case); a text that is no JSON object
// leaves the form as it is.
void prefillFromSource(BroadcastEntries& entries, const std::optional<QString>& source,
                       const QList<WhatsappTemplateEntity>& templates);

// ---- The sheet import

[[nodiscard]] QString digitsOnly(const QString& text);
struct ImportCount {
    int imported = 0;
    int skipped = 0;
};
// Appends the sheet's rows whose digits are neither in the list nor earlier in the sheet.
[[nodiscard]] ImportCount mergeImportedRows(QList<RecipientRow>& rows, const QList<Json>& answer);
[[nodiscard]] QString importToast(const ImportCount& count);

// ---- The price dialog

// The amount rounded to `places` decimals, a blank and the currency; absent amounts are 0.
[[nodiscard]] QString broadcastMoney(std::optional<double> amount, int places,
                                     const std::optional<QString>& currency);

// One priced line: the label (and a grey line under it) at the start, the amount at the end.
struct PricedLine {
    QString label;
    QString amount;
    QString sub;
    bool bold = false;
    std::optional<QColor> color;
    friend bool operator==(const PricedLine&, const PricedLine&) = default;
};
// The dialog's content for one preview, top to bottom.
struct PricingContent {
    QString headline;
    QString excluded;            // empty: no line
    QList<PricedLine> cost;      // a divider goes before the last line of the two priced forms
    QString estimateError;       // under the unavailable line
    QList<PricedLine> byCountry; // empty: no breakdown
    std::optional<PricedLine> balance;
    std::optional<PricedLine> topUp;
    bool fallbackNote = false;
    bool metaNote = false;
};
[[nodiscard]] PricingContent pricingContent(const BroadcastPreviewEntity& preview);
[[nodiscard]] QString sendButtonText(const BroadcastPreviewEntity& preview);
[[nodiscard]] bool canSendPreview(const BroadcastPreviewEntity& preview);

// ---- Texts shared by the screens
namespace broadcast_texts {
using l10n::InlineText;
inline constexpr InlineText refresh{.en = "Refresh", .ar = "تحديث"};
inline constexpr InlineText sent{.en = "sent", .ar = "مُرسل"};
inline constexpr InlineText delivered{.en = "delivered", .ar = "تم التسليم"};
inline constexpr InlineText read{.en = "read", .ar = "مقروء"};
inline constexpr InlineText replied{.en = "replied", .ar = "رد"};
inline constexpr InlineText failed{.en = "failed", .ar = "فشل"};
inline constexpr InlineText skipped{.en = "skipped", .ar = "تخطّي"};
inline constexpr InlineText pending{.en = "pending", .ar = "قيد الانتظار"};
inline constexpr InlineText total{.en = "total", .ar = "الإجمالي"};
inline constexpr InlineText pickTemplate{.en = "Pick a template.", .ar = "اختر قالبًا."};
inline constexpr InlineText chooseRecipients{
    .en = "Choose recipients: a tag, all contacts, or paste/import numbers.",
    .ar = "اختر المستلمين: وسم، أو كل جهات الاتصال، أو الصق/استورد أرقامًا."};
inline constexpr InlineText customerName{.en = "‹customer name›", .ar = "‹اسم العميل›"};
} // namespace broadcast_texts

} // namespace velmora::broadcasts
