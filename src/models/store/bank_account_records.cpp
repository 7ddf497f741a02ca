#include "models/store/bank_account_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(BankAccountEntity,
    field("id", &BankAccountEntity::id),
    field("bankName", &BankAccountEntity::bankName),
    field("disabledCountryCodes", &BankAccountEntity::disabledCountryCodes),
    field("copyLines", &BankAccountEntity::copyLines),
    field("note", &BankAccountEntity::note),
    field("displayOrder", &BankAccountEntity::displayOrder))

VELMORA_RECORD_IMPL(BankCopyLineEntity,
    field("title", &BankCopyLineEntity::title),
    field("value", &BankCopyLineEntity::value))

VELMORA_RECORD_IMPL(BankAccountsEntity,
    field("accounts", &BankAccountsEntity::accounts),
    field("deliveryCountryCodes", &BankAccountsEntity::deliveryCountryCodes),
    field("deliveryCountries", &BankAccountsEntity::deliveryCountries),
    field("digitalAllCountries", &BankAccountsEntity::digitalAllCountries))

} // namespace velmora
