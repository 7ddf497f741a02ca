#include "models/commerce/cart_recovery_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(CartRecoveryConfigEntity, isEnabled, quietHoursStart, quietHoursEnd, maxMessagesPerRun)

VELMORA_RECORD_IMPL(CartRecoveryStepEntity, id, stepOrder, delayMinutes, templateName, templateOwner,
                    language, custom(TextMapCodec, parameterBindings), discountId, discountCode, isActive)

VELMORA_RECORD_IMPL(CartRecoveryScriptEntity, id, name, isEnabled, mode, priority, idleMinutes,
                    requireNoOrderSince, minCartTotal, maxCartTotal, featuredProductPick, steps, sentCount,
                    recoveredCount)

VELMORA_RECORD_IMPL(CouponDiscountEntity, id, name, couponCode, discountPercentage, discountAmount)

VELMORA_RECORD_IMPL(CartRecoveryScriptStatEntity, scriptId, scriptName, sentCount, recoveredCount,
                    recoveredRevenue)

VELMORA_RECORD_IMPL(CartRecoveryAnalyticsEntity, sentCount, recoveredCount, failedCount, recoveredRevenue,
                    recoveryRate, perScript)

VELMORA_RECORD_IMPL(AbandonedCartRowEntity, userId, customerName, phone, cartLastModified, cartTotal,
                    itemCount, currency, currentScriptId, currentScriptName, sentCount)

VELMORA_RECORD_IMPL(AbandonedCartsResponseEntity, totalCount, carts)

} // namespace velmora
