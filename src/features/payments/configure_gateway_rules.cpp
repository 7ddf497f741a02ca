#include "features/payments/configure_gateway_rules.h"

#include "l10n/s.h"
#include "ui/number_formatters.h"

namespace velmora::payments {

QString storedKeyMask() {
    return QString(12, QChar(0x2022));
}

QStringList storedKeyTexts(const std::optional<MerchantPaymentGetwayEntity>& merchantGateway) {
    const auto masked = [&](const std::optional<bool> MerchantPaymentGetwayEntity::*stored) {
        return merchantGateway && ((*merchantGateway).*stored).value_or(false) ? storedKeyMask() : QString();
    };
    return {masked(&MerchantPaymentGetwayEntity::hasKey1Value),
            masked(&MerchantPaymentGetwayEntity::hasKey2Value),
            masked(&MerchantPaymentGetwayEntity::hasKey3Value)};
}

std::optional<QString> keyToSubmit(const QString& text) {
    if (text.isEmpty() || text == storedKeyMask()) return std::nullopt;
    return text;
}

QList<std::optional<QString>> keyTitles(const PaymentGatewayEntity& gateway) {
    QList<std::optional<QString>> titles;
    for (const std::optional<QString>& title : {gateway.key1Title, gateway.key2Title, gateway.key3Title})
        titles.append(title && !title->isEmpty() ? title : std::nullopt);
    return titles;
}

bool hasAnyKeys(const PaymentGatewayEntity& gateway) {
    for (const std::optional<QString>& title : keyTitles(gateway))
        if (title) return true;
    return false;
}

namespace configure_gateway_rules {

// The place of the first defined key whose field is empty, -1 when every one holds something.
int firstMissingKey(const PaymentGatewayEntity& gateway, const QStringList& texts) {
    const QList<std::optional<QString>> titles = keyTitles(gateway);
    for (int k = 0; k < titles.size(); ++k)
        if (titles[k] && texts.value(k).isEmpty()) return k;
    return -1;
}

} // namespace configure_gateway_rules

using namespace configure_gateway_rules;

bool areRequiredKeysFilled(const PaymentGatewayEntity& gateway, const QStringList& texts) {
    return firstMissingKey(gateway, texts) < 0;
}

Checked<api::GatewayActivationRequest> checkActivation(qint64 gatewayId, const PaymentGatewayEntity& gateway,
                                                       const QStringList& texts) {
    if (const int missing = firstMissingKey(gateway, texts); missing >= 0)
        return FieldProblem{QStringLiteral("keyInput%1").arg(missing + 1),
                            S::current().CONFIGURE_GATEWAY_pleaseFill() + u' ' +
                                *keyTitles(gateway)[missing]};
    return api::GatewayActivationRequest{.paymentGetwayID = gatewayId,
                                         .encryptedKey1Value = keyToSubmit(texts.value(0)),
                                         .encryptedKey2Value = keyToSubmit(texts.value(1)),
                                         .encryptedKey3Value = keyToSubmit(texts.value(2))};
}

bool methodIsOn(const std::optional<MerchantPaymentGetwayEntity>& merchantGateway, qint64 meanId,
                bool singleMethod) {
    if (!merchantGateway) return false;
    if (singleMethod && merchantGateway->isEnabled == false) return false;
    for (const PaymentMeanEntity& mean :
         merchantGateway->merchantPaymentMeans.value_or(QList<PaymentMeanEntity>()))
        if (mean.id == meanId) return true;
    return false;
}

const MerchantPaymentMeanEntity* storeRecordOf(const QList<MerchantPaymentMeanEntity>& means,
                                               std::optional<qint64> merchantGatewayId,
                                               std::optional<qint64> meanId) {
    if (!merchantGatewayId || !meanId) return nullptr;
    for (const MerchantPaymentMeanEntity& record : means)
        if (record.merchantPaymentGetwayID == merchantGatewayId && record.paymentMeanID == meanId)
            return &record;
    return nullptr;
}

QString formatFee(const Decimal& value) {
    return value.toString();
}

Checked<CodUpdate> checkCashOnDelivery(const QStringList& countryCodes, const QStringList& unticked,
                                       const QHash<QString, QString>& feeTexts, const Decimal& defaultFee) {
    const S& s = S::current();
    const QString feeField = QStringLiteral("codFee_");
    if (countryCodes.isEmpty()) {
        const std::optional<Decimal> fee = readTypedDecimal(feeTexts.value(QString()));
        if (!fee || *fee < Decimal(0)) return FieldProblem{feeField, s.CONFIGURE_GATEWAY_codFeeInvalid()};
        return CodUpdate{.increase = *fee};
    }
    bool anyTicked = false;
    for (const QString& code : countryCodes)
        anyTicked = anyTicked || !unticked.contains(code);
    if (!anyTicked) return FieldProblem{QString(), s.CONFIGURE_GATEWAY_keepOneCountry()};
    QList<CodCountryFeeEntity> fees;
    for (const QString& code : countryCodes) {
        const std::optional<Decimal> fee = readTypedDecimal(feeTexts.value(code));
        if (fee && *fee >= Decimal(0)) {
            CodCountryFeeEntity entry;
            entry.countryCode = code;
            entry.fee = fee->toDouble();
            fees.append(entry);
        } else if (!unticked.contains(code)) {
            return FieldProblem{feeField + code, s.CONFIGURE_GATEWAY_codFeeInvalid()};
        }
    }
    QStringList disabled;
    for (const QString& code : unticked)
        if (!disabled.contains(code)) disabled.append(code);
    return CodUpdate{.fees = fees, .disabledCountryCodes = disabled, .increase = defaultFee};
}

bool partDiffers(const GatewayEntries& a, const GatewayEntries& b, GatewayPart part) {
    switch (part) {
    case GatewayPart::keys:
        return a.keys != b.keys;
    case GatewayPart::cashOnDelivery:
        return a.codUnticked != b.codUnticked || a.codFees != b.codFees;
    case GatewayPart::banks:
        return a.banks != b.banks;
    }
    return false;
}

void takePart(GatewayEntries& into, const GatewayEntries& from, GatewayPart part) {
    switch (part) {
    case GatewayPart::keys:
        into.keys = from.keys;
        break;
    case GatewayPart::cashOnDelivery:
        into.codUnticked = from.codUnticked;
        into.codFees = from.codFees;
        break;
    case GatewayPart::banks:
        into.banks = from.banks;
        break;
    }
}

BankEntries bankEntries(const std::optional<BankAccountEntity>& bank) {
    BankEntries entries;
    if (!bank) {
        entries.lines.append(BankCopyLineEntity{});
        return entries;
    }
    entries.id = bank->id;
    entries.name = bank->bankName.value_or(QString());
    entries.note = bank->note.value_or(QString());
    entries.lines = bank->copyLines.value_or(QList<BankCopyLineEntity>());
    if (entries.lines.isEmpty()) entries.lines.append(BankCopyLineEntity{});
    entries.unticked = bank->disabledCountryCodes.value_or(QStringList());
    return entries;
}

Checked<BankAccountEntity> checkBank(const BankEntries& entries, const QStringList& countryCodes,
                                     bool digitalAllCountries) {
    const S& s = S::current();
    const QString name = entries.name.trimmed().left(kBankNameLimit);
    if (name.isEmpty()) return FieldProblem{QStringLiteral("bankNameField"), s.BANKACCOUNTS_nameRequired()};
    QList<BankCopyLineEntity> lines;
    for (int i = 0; i < entries.lines.size(); ++i) {
        const QString title = entries.lines[i].title.value_or(QString()).trimmed().left(kLineTitleLimit);
        const QString value = entries.lines[i].value.value_or(QString()).trimmed().left(kLineValueLimit);
        if (title.isEmpty() && value.isEmpty()) continue;
        if (title.isEmpty() || value.isEmpty())
            return FieldProblem{
                (title.isEmpty() ? QStringLiteral("bankLineTitle_") : QStringLiteral("bankLineValue_")) +
                    QString::number(i),
                s.BANKACCOUNTS_lineIncomplete()};
        BankCopyLineEntity line;
        line.title = title;
        line.value = value;
        lines.append(line);
    }
    if (!countryCodes.isEmpty()) {
        bool shown =
            digitalAllCountries && !entries.unticked.contains(QString::fromUtf16(kAllOtherCountries));
        for (const QString& code : countryCodes)
            shown = shown || !entries.unticked.contains(code);
        if (!shown) return FieldProblem{QString(), s.BANKACCOUNTS_keepOneCountry()};
    }
    BankAccountEntity bank;
    bank.id = entries.id;
    bank.bankName = name;
    bank.disabledCountryCodes = entries.unticked;
    bank.copyLines = lines;
    const QString note = entries.note.trimmed().left(kBankNoteLimit);
    if (!note.isEmpty()) bank.note = note;
    return bank;
}

QStringList bankFlagCodes(const BankAccountEntity& bank, const QStringList& countryCodes,
                          bool digitalAllCountries) {
    const QStringList hidden = bank.disabledCountryCodes.value_or(QStringList());
    QStringList shown;
    for (const QString& code : countryCodes)
        if (!hidden.contains(code)) shown.append(code);
    const QString all = QString::fromUtf16(kAllOtherCountries);
    if (digitalAllCountries && !hidden.contains(all)) shown.append(all);
    return shown;
}

bool hasSavedBank(const QList<BankAccountEntity>& banks) {
    for (const BankAccountEntity& bank : banks)
        if (bank.id) return true;
    return false;
}

} // namespace velmora::payments
