#pragma once

// The product orders that the storefront editors offer for a navigation element or an advertise item.
// The chosen order is stored as the integer "sortBy" of those records; the storefront applies it.

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

struct ProductsSortModel {
    // The value stored in "sortBy"; unset for the store's default order.
    std::optional<qint64> id;
    QString nameEn;
    QString nameAr;
    // Name of the icon shown before the name, in the dashboard's icon set.
    QString icon;

    // "nameEn" when the stored language is exactly "en", else "nameAr".
    [[nodiscard]] QString localizedName() const;

    // The six orders, "Store Default" first; a new list at every call.
    [[nodiscard]] static QList<ProductsSortModel> getProductsSorts();
    // The order shown for a stored "sortBy": the first whose id equals it, else "Store Default".
    [[nodiscard]] static ProductsSortModel shownFor(const QList<ProductsSortModel>& sorts,
                                                    std::optional<qint64> sortBy);
};

} // namespace velmora
