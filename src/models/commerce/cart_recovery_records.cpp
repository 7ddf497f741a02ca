#include "models/commerce/cart_recovery_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(CartRecoveryConfigEntity, field("isEnabled", &CartRecoveryConfigEntity::isEnabled),
                    field("quietHoursStart", &CartRecoveryConfigEntity::quietHoursStart),
                    field("quietHoursEnd", &CartRecoveryConfigEntity::quietHoursEnd),
                    field("maxMessagesPerRun", &CartRecoveryConfigEntity::maxMessagesPerRun))

VELMORA_RECORD_IMPL(CartRecoveryStepEntity, field("id", &CartRecoveryStepEntity::id),
                    field("stepOrder", &CartRecoveryStepEntity::stepOrder),
                    field("delayMinutes", &CartRecoveryStepEntity::delayMinutes),
                    field("templateName", &CartRecoveryStepEntity::templateName),
                    field("templateOwner", &CartRecoveryStepEntity::templateOwner),
                    field("language", &CartRecoveryStepEntity::language),
                    customField<TextMapCodec>("parameterBindings",
                                              &CartRecoveryStepEntity::parameterBindings),
                    field("discountId", &CartRecoveryStepEntity::discountId),
                    field("discountCode", &CartRecoveryStepEntity::discountCode),
                    field("isActive", &CartRecoveryStepEntity::isActive))

VELMORA_RECORD_IMPL(CartRecoveryScriptEntity, field("id", &CartRecoveryScriptEntity::id),
                    field("name", &CartRecoveryScriptEntity::name),
                    field("isEnabled", &CartRecoveryScriptEntity::isEnabled),
                    field("mode", &CartRecoveryScriptEntity::mode),
                    field("priority", &CartRecoveryScriptEntity::priority),
                    field("idleMinutes", &CartRecoveryScriptEntity::idleMinutes),
                    field("requireNoOrderSince", &CartRecoveryScriptEntity::requireNoOrderSince),
                    field("minCartTotal", &CartRecoveryScriptEntity::minCartTotal),
                    field("maxCartTotal", &CartRecoveryScriptEntity::maxCartTotal),
                    field("featuredProductPick", &CartRecoveryScriptEntity::featuredProductPick),
                    field("steps", &CartRecoveryScriptEntity::steps),
                    field("sentCount", &CartRecoveryScriptEntity::sentCount),
                    field("recoveredCount", &CartRecoveryScriptEntity::recoveredCount))

VELMORA_RECORD_IMPL(CouponDiscountEntity, field("id", &CouponDiscountEntity::id),
                    field("name", &CouponDiscountEntity::name),
                    field("couponCode", &CouponDiscountEntity::couponCode),
                    field("discountPercentage", &CouponDiscountEntity::discountPercentage),
                    field("discountAmount", &CouponDiscountEntity::discountAmount))

VELMORA_RECORD_IMPL(CartRecoveryScriptStatEntity, field("scriptId", &CartRecoveryScriptStatEntity::scriptId),
                    field("scriptName", &CartRecoveryScriptStatEntity::scriptName),
                    field("sentCount", &CartRecoveryScriptStatEntity::sentCount),
                    field("recoveredCount", &CartRecoveryScriptStatEntity::recoveredCount),
                    field("recoveredRevenue", &CartRecoveryScriptStatEntity::recoveredRevenue))

VELMORA_RECORD_IMPL(CartRecoveryAnalyticsEntity, field("sentCount", &CartRecoveryAnalyticsEntity::sentCount),
                    field("recoveredCount", &CartRecoveryAnalyticsEntity::recoveredCount),
                    field("failedCount", &CartRecoveryAnalyticsEntity::failedCount),
                    field("recoveredRevenue", &CartRecoveryAnalyticsEntity::recoveredRevenue),
                    field("recoveryRate", &CartRecoveryAnalyticsEntity::recoveryRate),
                    field("perScript", &CartRecoveryAnalyticsEntity::perScript))

VELMORA_RECORD_IMPL(AbandonedCartRowEntity, field("userId", &AbandonedCartRowEntity::userId),
                    field("customerName", &AbandonedCartRowEntity::customerName),
                    field("phone", &AbandonedCartRowEntity::phone),
                    field("cartLastModified", &AbandonedCartRowEntity::cartLastModified),
                    field("cartTotal", &AbandonedCartRowEntity::cartTotal),
                    field("itemCount", &AbandonedCartRowEntity::itemCount),
                    field("currency", &AbandonedCartRowEntity::currency),
                    field("currentScriptId", &AbandonedCartRowEntity::currentScriptId),
                    field("currentScriptName", &AbandonedCartRowEntity::currentScriptName),
                    field("sentCount", &AbandonedCartRowEntity::sentCount))

VELMORA_RECORD_IMPL(AbandonedCartsResponseEntity,
                    field("totalCount", &AbandonedCartsResponseEntity::totalCount),
                    field("carts", &AbandonedCartsResponseEntity::carts))

} // namespace velmora
