#pragma once

// What the gateway configuration screen decides apart from drawing: the stored-key masks and which keys
// are sent, whether a method is on, the store's record of a method, the cash-on-delivery fees as typed
// (Arabic-Indic digits and a comma as decimal point read as the same number) and the check of one bank.

#include "api/payment_endpoints.h"
#include "core/checked.h"
#include "core/decimal.h"
#include "models/store/bank_account_records.h"
#include "models/store/payment_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::payments {

inline constexpr qint64 kTamaraGatewayId = 4;
inline constexpr qint64 kTamaraMean = 8;
inline constexpr int kMaxBanks = 20;
inline constexpr int kMaxCopyLines = 10;
inline constexpr int kBankNameLimit = 60;
inline constexpr int kLineTitleLimit = 40;
inline constexpr int kLineValueLimit = 150;
inline constexpr int kBankNoteLimit = 1000;
// The pseudo-country of a bank hidden from the customers of all other countries (digital carts).
inline constexpr char16_t kAllOtherCountries[] = u"*";

// ---- keys

// What a field shows for a stored key: exactly twelve U+2022 bullets.
[[nodiscard]] QString storedKeyMask();
// The three key fields' texts: the mask where a key is stored, else empty.
[[nodiscard]] QStringList storedKeyTexts(const std::optional<MerchantPaymentGetwayEntity>& merchantGateway);
// None for an empty field or the mask exactly (the stored key stays); else the text as typed, untrimmed.
[[nodiscard]] std::optional<QString> keyToSubmit(const QString& text);
// The gateway's key titles by place (1 to 3); an absent or empty title is no key.
[[nodiscard]] QList<std::optional<QString>> keyTitles(const PaymentGatewayEntity& gateway);
[[nodiscard]] bool hasAnyKeys(const PaymentGatewayEntity& gateway);
// Every defined key's field holds something (the mask counts); a gateway without keys is always filled.
[[nodiscard]] bool areRequiredKeysFilled(const PaymentGatewayEntity& gateway, const QStringList& texts);
// The activation of the gateway with the keys typed, or the first defined key whose field is empty
// (its field "keyInput1" to "keyInput3", "Please fill" and its title).
[[nodiscard]] Checked<api::GatewayActivationRequest>
checkActivation(qint64 gatewayId, const PaymentGatewayEntity& gateway, const QStringList& texts);

// ---- methods

// Whether the gateway's set-up lists the mean as on; in single-method mode also the gateway not switched
// off.
[[nodiscard]] bool methodIsOn(const std::optional<MerchantPaymentGetwayEntity>& merchantGateway,
                              qint64 meanId, bool singleMethod);
// The store's record of a method at its set-up of the gateway; null when there is none.
[[nodiscard]] const MerchantPaymentMeanEntity* storeRecordOf(const QList<MerchantPaymentMeanEntity>& means,
                                                             std::optional<qint64> merchantGatewayId,
                                                             std::optional<qint64> meanId);

// ---- cash on delivery

// 2, not 2.0; 0.5; 0.125.
[[nodiscard]] QString formatFee(const Decimal& value);

// The cash-on-delivery update to send: with delivery countries the fee of every country that reads as
// 0 or more and the unticked codes; without, the one fee as the general increase.
struct CodUpdate {
    std::optional<QList<CodCountryFeeEntity>> fees;
    std::optional<QStringList> disabledCountryCodes;
    Decimal increase;
};
// `feeTexts` by country code, the empty code for the one fee of a store without delivery countries.
[[nodiscard]] Checked<CodUpdate> checkCashOnDelivery(const QStringList& countryCodes,
                                                     const QStringList& unticked,
                                                     const QHash<QString, QString>& feeTexts,
                                                     const Decimal& defaultFee);

// ---- what the screen edits

// What the person has typed and ticked on the screen: the key fields, the cash-on-delivery ticks and fees
// (by country code, the empty code for the one fee of a store without delivery countries), and the banks.
struct GatewayEntries {
    QStringList keys;
    QStringList codUnticked;
    QHash<QString, QString> codFees;
    QList<BankAccountEntity> banks;
    friend bool operator==(const GatewayEntries&, const GatewayEntries&) = default;
};
// The three parts of the screen that load and save apart.
enum class GatewayPart { keys, cashOnDelivery, banks };
[[nodiscard]] bool partDiffers(const GatewayEntries& a, const GatewayEntries& b, GatewayPart part);
void takePart(GatewayEntries& into, const GatewayEntries& from, GatewayPart part);

// ---- bank accounts

struct BankEntries {
    std::optional<qint64> id;
    QString name;
    QString note;
    QList<BankCopyLineEntity> lines; // as typed, title and value
    QStringList unticked;            // in the order they were unticked, "*" included
};
[[nodiscard]] BankEntries bankEntries(const std::optional<BankAccountEntity>& bank);
// The bank to keep, or the first problem: a name, whole lines, one country left (the row of all other
// countries counting only where digital products go everywhere).
[[nodiscard]] Checked<BankAccountEntity> checkBank(const BankEntries& entries,
                                                   const QStringList& countryCodes, bool digitalAllCountries);
// The flags a bank's card shows: its delivery countries not hidden, and "*" for all other countries.
[[nodiscard]] QStringList bankFlagCodes(const BankAccountEntity& bank, const QStringList& countryCodes,
                                        bool digitalAllCountries);
// Whether the store has a saved bank (one with an id).
[[nodiscard]] bool hasSavedBank(const QList<BankAccountEntity>& banks);

} // namespace velmora::payments
