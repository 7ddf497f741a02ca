#include "features/products/products_screens.h"

#include "features/media/product_picking.h"
#include "features/products/add_edit_product.h"
#include "features/products/product_dimensions_view.h"
#include "features/products/product_picker.h"
#include "features/products/products_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::products {

void registerProductsScreens() {
    // "/products": the plain list, with a fixed empty list of picks.
    ScreenCatalog::registerScreen(QStringLiteral("ProductsView"), [](const ScreenRequest& r) -> QWidget* {
        const QString origin = r.values.value(QStringLiteral("origin")).toString();
        return new ProductsView({.heroTagSuffix = origin.isEmpty() ? QStringLiteral("home") : origin});
    });
    // The product editor of "/products/add", "/products/:id/edit" and "/products/:id/copy".
    ScreenCatalog::registerScreen(QStringLiteral("AddEditProduct"), [](const ScreenRequest& r) -> QWidget* {
        std::optional<ProductEntity> entity;
        if (r.entity.metaType() == QMetaType::fromType<ProductEntity>())
            entity = r.entity.value<ProductEntity>();
        return new AddEditProduct(r.mode.value_or(AddEditMode::add), std::move(entity), r.id);
    });
    // The weights and dimensions grid, pushed by the products list and the delivery price page.
    ScreenCatalog::registerScreen(QStringLiteral("ProductDimensionsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new ProductDimensionsView; });
    // The editors of the other areas and the advertisement pictures pick products through the list.
    media::setProductPickers(
        {.many = [](QList<ProductEntity> current,
                    QString suffix) { return pickProducts(std::move(current), std::move(suffix)); },
         .one = [](std::optional<ProductEntity> current,
                   QString suffix) { return pickProduct(std::move(current), std::move(suffix)); }});
}

} // namespace velmora::products
