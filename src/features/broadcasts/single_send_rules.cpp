#include "features/broadcasts/single_send_rules.h"

#include "core/date_time.h"
#include "core/decimal.h"
#include "core/json_convert.h"
#include "features/broadcasts/broadcast_rules.h"
#include "features/broadcasts/broadcasts_look.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

namespace velmora::broadcasts {

namespace single_send {
constexpr auto kMissing = "—";
} // namespace single_send

QString plusCode(const std::optional<QString>& code) {
    const QString digits = digitsOnly(code.value_or(QString()));
    return digits.isEmpty() ? QString() : u'+' + digits;
}

QString countrySearchText(const CountryEntity& c) {
    QStringList parts{plusCode(c.countryPhoneCode), c.countryCode.value_or(QString()),
                      c.localizedName.value_or(QString()), c.countryNameEn.value_or(QString()),
                      c.countryNameAr.value_or(QString())};
    parts.removeAll(QString());
    return parts.join(u' ');
}

std::optional<WhatsappCustomerEntity> matchCustomer(const QList<WhatsappCustomerEntity>& customers,
                                                    const QString& dial, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    const QString full = dial + typed;
    for (const WhatsappCustomerEntity& c : customers) {
        const QString digits = digitsOnly(c.phoneNumber.value_or(QString()));
        if (digits.isEmpty()) continue;
        if (digits == full || digits == typed) return c;
    }
    return std::nullopt;
}

QString dialDigits(const SingleSendEntries& e) {
    return e.country ? digitsOnly(e.country->countryPhoneCode.value_or(QString())) : QString();
}

QString recipientDigits(const SingleSendEntries& e) {
    return digitsOnly(e.typed);
}

bool hasRecipient(const SingleSendEntries& e) {
    return e.country && !recipientDigits(e).isEmpty();
}

bool isAuthenticationTemplate(const std::optional<WhatsappTemplateEntity>& chosen) {
    return chosen && chosen->categoryName.value_or(QString()).toUpper() == QLatin1String("AUTHENTICATION");
}

QString singlePreview(const SingleSendEntries& e) {
    if (!e.chosen) return {};
    QString text = e.chosen->bodyContent.value_or(QString());
    for (int i = 1; i <= e.parameters.size(); ++i) {
        const QString mark = QStringLiteral("{{%1}}").arg(i);
        text.replace(mark, e.parameters[i - 1].isEmpty() ? mark : e.parameters[i - 1]);
    }
    return text;
}

Checked<api::WhatsAppMessageRequest> checkSingleSend(const SingleSendEntries& e, bool costKnown) {
    if (!e.chosen)
        return FieldProblem{QStringLiteral("sendTemplate"), S::current().WSEND_errSelectTemplate()};
    if (!hasRecipient(e))
        return FieldProblem{QStringLiteral("sendPhone"), S::current().WSEND_errSelectCustomer()};
    for (qsizetype i = 0; i < e.parameters.size(); ++i)
        if (e.parameters[i].isEmpty())
            return FieldProblem{QStringLiteral("sendParameter%1").arg(i + 1),
                                S::current().WSEND_errFillParams()};
    if (!costKnown) return FieldProblem{{}, S::current().WSEND_errCostInProgress()};
    return singleSendRequest(e);
}

api::WhatsAppMessageRequest singleSendRequest(const SingleSendEntries& e) {
    api::WhatsAppMessageRequest request;
    request.templateId = e.chosen ? e.chosen->id.value_or(0) : 0;
    request.templateParameters = e.parameters;
    request.phoneNumberRowId = e.numberId;
    if (e.matched) {
        request.customerId = e.matched->userId;
    } else {
        request.recipientPhone = dialDigits(e) + recipientDigits(e);
        if (e.country) request.recipientCountryCode = e.country->countryCode;
    }
    return request;
}

QString recipientLabel(const SingleSendEntries& e) {
    // The number reads "+968…" inside a line of either direction, the name in its own.
    const QString number = l10n::isolate(u'+' + dialDigits(e) + recipientDigits(e), Qt::LeftToRight);
    if (e.matched)
        return l10n::isolate(e.matched->name.value_or(QString()), Qt::LayoutDirectionAuto) +
               QStringLiteral(" (") + number + u')';
    return number;
}

QString messageCostText(const WhatsappMessageCostEntity& cost) {
    return broadcastMoney(cost.costInMerchantCurrency, 4, cost.merchantCurrencyCode);
}

QString historyStatusLabel(std::optional<qint64> status) {
    switch (status.value_or(-1)) {
    case 1:
        return S::current().WHATSAPP_OVERVIEW_msgSent();
    case 2:
        return S::current().WHATSAPP_OVERVIEW_msgDelivered();
    case 3:
        return S::current().WHATSAPP_OVERVIEW_msgRead();
    case 4:
        return S::current().WHATSAPP_OVERVIEW_msgFailed();
    default:
        return QString::fromUtf8(single_send::kMissing);
    }
}

QColor historyStatusColor(std::optional<qint64> status) {
    switch (status.value_or(-1)) {
    case 1:
        return look::broadcastBlueGrey;
    case 2:
        return look::broadcastBlue;
    case 3:
        return look::broadcastGreen;
    case 4:
        return look::broadcastRed;
    default:
        return look::broadcastGrey;
    }
}

QString historySentDate(const std::optional<QString>& sentAt) {
    if (!sentAt || sentAt->isEmpty()) return QString::fromUtf8(single_send::kMissing);
    const std::optional<QDateTime> local = parseServerDateToLocal(sentAt);
    if (!local) return *sentAt;
    return local->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString historyCost(std::optional<double> cost) {
    if (!cost) return QString::fromUtf8(single_send::kMissing);
    return Decimal::fromDouble(*cost).value_or(Decimal()).toStringAsFixed(4);
}

QString historyError(const WhatsappMessageHistoryEntity& entry) {
    if (!entry.errorMessage || entry.errorMessage->is_null()) return {};
    // Meta's error as a text: an object as its "key: value" pairs, without the JSON's quotes.
    return QString::fromStdString(textForm(*entry.errorMessage));
}

QList<WhatsappMessageHistoryEntity> filterHistory(const QList<WhatsappMessageHistoryEntity>& rows,
                                                  std::optional<qint64> status) {
    if (!status) return rows;
    QList<WhatsappMessageHistoryEntity> out;
    for (const WhatsappMessageHistoryEntity& row : rows)
        if (row.status == status) out.append(row);
    return out;
}

} // namespace velmora::broadcasts
