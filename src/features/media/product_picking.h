#pragma once

// Where the editors of other areas find the products list as a picker (variant groups, discounts,
// transfers, supply orders, tags, menus, the advertisement pictures). The products screens register it;
// until they have, a pick answers nothing at once, as a picker closed without a choice does.
//
//     QPointer<AddEditTags> self(this);
//     const std::optional<QList<ProductEntity>> picked = co_await media::pickProducts(m_products);
//     if (!self || !picked) co_return; // closed by its back arrow: the products stay as they were
//     m_products = *picked;

#include "models/commerce/product_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::media {

struct ProductPickers {
    std::function<QCoro::Task<std::optional<QList<ProductEntity>>>(QList<ProductEntity>, QString)> many;
    std::function<QCoro::Task<std::optional<ProductEntity>>(std::optional<ProductEntity>, QString)> one;
};
void setProductPickers(ProductPickers pickers);

// Several products: the ticked list when "Select" is pressed (possibly empty), nothing when the picker
// is closed otherwise. `heroTagSuffix` keeps the pictures' transitions apart from the page's own.
[[nodiscard]] QCoro::Task<std::optional<QList<ProductEntity>>>
pickProducts(QList<ProductEntity> current, QString heroTagSuffix = QStringLiteral("home"));

// One product: the ticked one when "Select" is pressed, nothing when the picker is closed otherwise.
// `current` is the product ticked at the start, if any.
[[nodiscard]] QCoro::Task<std::optional<ProductEntity>>
pickProduct(std::optional<ProductEntity> current = std::nullopt,
            QString heroTagSuffix = QStringLiteral("home"));

} // namespace velmora::media
