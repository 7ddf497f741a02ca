#include "features/media/product_picking.h"

namespace velmora::media {

namespace product_picking {

ProductPickers& registered() {
    static ProductPickers pickers;
    return pickers;
}

} // namespace product_picking

void setProductPickers(ProductPickers pickers) {
    product_picking::registered() = std::move(pickers);
}

QCoro::Task<std::optional<QList<ProductEntity>>> pickProducts(QList<ProductEntity> current,
                                                              QString heroTagSuffix) {
    // A copy: the registration may change while the picker is open.
    const auto many = product_picking::registered().many;
    if (!many) co_return std::nullopt;
    co_return co_await many(std::move(current), std::move(heroTagSuffix));
}

QCoro::Task<std::optional<ProductEntity>> pickProduct(std::optional<ProductEntity> current,
                                                      QString heroTagSuffix) {
    const auto one = product_picking::registered().one;
    if (!one) co_return std::nullopt;
    co_return co_await one(std::move(current), std::move(heroTagSuffix));
}

} // namespace velmora::media
