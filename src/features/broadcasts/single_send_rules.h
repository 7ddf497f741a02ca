#pragma once

// What the single template send and the sent-message history decide apart from the widgets: the
// recipient's digits, the customer a typed number belongs to, the request and the price texts, and the
// history's cells.

#include "api/template_endpoints.h"
#include "core/checked.h"
#include "models/commerce/customer_records.h"
#include "models/messaging/contact_records.h"
#include "models/messaging/template_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::broadcasts {

// "+" and the code's digits; empty when it has none.
[[nodiscard]] QString plusCode(const std::optional<QString>& code);
// What the country search matches: the dialling code, the code and the names.
[[nodiscard]] QString countrySearchText(const CountryEntity& country);
// The first customer whose number's digits are the full number or the typed digits alone.
[[nodiscard]] std::optional<WhatsappCustomerEntity>
matchCustomer(const QList<WhatsappCustomerEntity>& customers, const QString& dialDigits,
              const QString& typedDigits);

// Everything the form holds that the send reads.
struct SingleSendEntries {
    std::optional<WhatsappTemplateEntity> chosen;
    std::optional<qint64> numberId;
    std::optional<CountryEntity> country;
    QString typed;
    QStringList parameters;
    std::optional<WhatsappCustomerEntity> matched;
};
[[nodiscard]] QString dialDigits(const SingleSendEntries& entries);
[[nodiscard]] QString recipientDigits(const SingleSendEntries& entries);
[[nodiscard]] bool hasRecipient(const SingleSendEntries& entries);
[[nodiscard]] bool isAuthenticationTemplate(const std::optional<WhatsappTemplateEntity>& chosen);
// The body with "{{i}}" replaced by the i-th value as typed; an empty value keeps its placeholder.
[[nodiscard]] QString singlePreview(const SingleSendEntries& entries);
// The request, or the first check that fails (on its field: "sendTemplate", "sendPhone", "sendParameter1"
// and on); `costKnown`: a price answer is at hand.
[[nodiscard]] Checked<api::WhatsAppMessageRequest> checkSingleSend(const SingleSendEntries& entries,
                                                                   bool costKnown);
[[nodiscard]] api::WhatsAppMessageRequest singleSendRequest(const SingleSendEntries& entries);
// "Name (+968…)" for a matched customer, "+968…" for a new number.
[[nodiscard]] QString recipientLabel(const SingleSendEntries& entries);
// The price with four decimals and its currency: "0.0500 OMR".
[[nodiscard]] QString messageCostText(const WhatsappMessageCostEntity& cost);

// ---- The history
[[nodiscard]] QString historyStatusLabel(std::optional<qint64> status);
[[nodiscard]] QColor historyStatusColor(std::optional<qint64> status);
[[nodiscard]] QString historySentDate(const std::optional<QString>& sentAt);
[[nodiscard]] QString historyCost(std::optional<double> cost);
// The error's text, or empty when there is none.
[[nodiscard]] QString historyError(const WhatsappMessageHistoryEntity& entry);
[[nodiscard]] QList<WhatsappMessageHistoryEntity>
filterHistory(const QList<WhatsappMessageHistoryEntity>& rows, std::optional<qint64> status);

} // namespace velmora::broadcasts
