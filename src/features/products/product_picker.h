#pragma once

// The products list as a picker, for the editors that attach products (variant groups, discounts,
// transfers, supply orders, tags, advertisements, menus). It opens over the current page with the
// caller's current products ticked and answers when it closes:
//
//     QPointer<AddEditTags> self(this);
//     const std::optional<QList<ProductEntity>> picked = co_await products::pickProducts(m_products);
//     if (!self || !picked) co_return; // closed by its back arrow: the products stay as they were
//     m_products = *picked;

#include "models/commerce/product_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::products {

// Several products: the ticked list when "Select" is pressed (possibly empty), nothing when the picker
// is closed otherwise.
[[nodiscard]] QCoro::Task<std::optional<QList<ProductEntity>>>
pickProducts(QList<ProductEntity> current, QString heroTagSuffix = QStringLiteral("home"));

// One product: the ticked one when "Select" is pressed, nothing when the picker is closed otherwise.
// `current` is the product ticked at the start, if any.
[[nodiscard]] QCoro::Task<std::optional<ProductEntity>>
pickProduct(std::optional<ProductEntity> current = std::nullopt,
            QString heroTagSuffix = QStringLiteral("home"));

} // namespace velmora::products
