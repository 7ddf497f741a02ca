#include "models/store/bank_account_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(BankAccountEntity, id, bankName, disabledCountryCodes, copyLines, note, displayOrder)

VELMORA_RECORD_IMPL(BankCopyLineEntity, title, value)

VELMORA_RECORD_IMPL(BankAccountsEntity, accounts, deliveryCountryCodes, deliveryCountries,
                    digitalAllCountries)

} // namespace velmora
