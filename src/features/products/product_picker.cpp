#include "features/products/product_picker.h"

#include "features/products/products_view.h"
#include "navigation/page_result.h"
#include "navigation/router.h"

namespace velmora::products {

namespace product_picker_detail {

// Opens the picker and waits for its page to close; an invalid value when it could not open.
QCoro::Task<QVariant> openPicker(bool multiple, QList<ProductEntity> current, QString heroTagSuffix) {
    Router* router = Router::root();
    if (!router) co_return QVariant();
    auto* view =
        new ProductsView({.selectionMode = true,
                          .multipleSelection = multiple,
                          .pickedProducts = std::make_shared<QList<ProductEntity>>(std::move(current)),
                          .heroTagSuffix = std::move(heroTagSuffix)});
    RoutePage* page = router->pushBuilt(view);
    if (!page) co_return QVariant();
    const QVariant result = co_await closeResultOf(page);
    co_return result;
}

} // namespace product_picker_detail

QCoro::Task<std::optional<QList<ProductEntity>>> pickProducts(QList<ProductEntity> current,
                                                              QString heroTagSuffix) {
    const QVariant result =
        co_await product_picker_detail::openPicker(true, std::move(current), std::move(heroTagSuffix));
    if (!result.canConvert<QList<ProductEntity>>() ||
        result.metaType() != QMetaType::fromType<QList<ProductEntity>>())
        co_return std::nullopt;
    co_return result.value<QList<ProductEntity>>();
}

QCoro::Task<std::optional<ProductEntity>> pickProduct(std::optional<ProductEntity> current,
                                                      QString heroTagSuffix) {
    QList<ProductEntity> picked;
    if (current) picked.append(*current);
    const QVariant result =
        co_await product_picker_detail::openPicker(false, std::move(picked), std::move(heroTagSuffix));
    if (result.metaType() != QMetaType::fromType<ProductEntity>()) co_return std::nullopt;
    co_return result.value<ProductEntity>();
}

} // namespace velmora::products
