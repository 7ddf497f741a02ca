#include "features/discounts/discounts_screens.h"

#include "features/discounts/add_edit_discount.h"
#include "features/discounts/discounts_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::discounts {

void registerDiscountsScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("DiscountsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new DiscountsView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditDiscount"), [](const ScreenRequest& r) -> QWidget* {
        std::optional<ConfiguredDiscountEntity> discount;
        if (r.entity.metaType() == QMetaType::fromType<ConfiguredDiscountEntity>())
            discount = r.entity.value<ConfiguredDiscountEntity>();
        return new AddEditDiscount(r.mode.value_or(AddEditMode::add), discount);
    });
}

} // namespace velmora::discounts
