#pragma once

// Bank transfer, a payment mean of the store's own gateway: the banks a customer can pay into, each with
// the lines the customer can copy.

#include "core/record.h"
#include "models/commerce/customer_records.h"

namespace velmora {

// One line of a bank that the customer can copy.
struct BankCopyLineEntity {
    std::optional<QString> title;
    std::optional<QString> value;
    VELMORA_RECORD(BankCopyLineEntity)
    friend bool operator==(const BankCopyLineEntity&, const BankCopyLineEntity&) = default;
};

// One bank or money-transfer wallet; its toJson() is one element of the save call.
struct BankAccountEntity {
    std::optional<qint64> id;
    std::optional<QString> bankName;
    std::optional<QStringList> disabledCountryCodes;
    std::optional<QList<BankCopyLineEntity>> copyLines;
    std::optional<QString> note;
    std::optional<qint64> displayOrder;
    VELMORA_RECORD(BankAccountEntity)
    friend bool operator==(const BankAccountEntity&, const BankAccountEntity&) = default;
};

// The store's bank-transfer set-up. "*" in a bank's disabled codes is the pseudo-country of digital-only
// carts.
struct BankAccountsEntity {
    std::optional<QList<BankAccountEntity>> accounts;
    std::optional<QStringList> deliveryCountryCodes;
    std::optional<QList<CountryEntity>> deliveryCountries;
    std::optional<bool> digitalAllCountries;
    VELMORA_RECORD(BankAccountsEntity)
};

} // namespace velmora
