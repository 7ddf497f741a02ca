#include "models/store/payment_records.h"
#include "models/store/token_entity.h"
#include "models/store/wallet_records.h"
#include "models/registry.h"

namespace velmora::models {

void registerStoreRecords(JsonConvertClassCollection& registry) {
    registry.add<CurrencyEntity>();
    registry.add<PaymentGatewayEntity>();
    registry.add<GetwayMeanEntity>();
    registry.add<MerchantPaymentGetwayEntity>();
    registry.add<CodCountryFeeEntity>();
    registry.add<MerchantPaymentMeanPaymentMean>();
    registry.add<EncryptedEntity>();
    registry.add<PaymentMeanEntity>();
    registry.add<SavedPaymentMethodEntity>();
    registry.add<WalletEntity>();
    registry.add<WalletTransactionEntity>();
    registry.add<TokenEntity>();
}

} // namespace velmora::models
