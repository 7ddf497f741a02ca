#include "models/store/products_sort_model.h"

#include "models/store/stored_language.h"

namespace velmora {

QString ProductsSortModel::localizedName() const {
    return *chooseEnglishOnEnglishLanguage(nameEn, nameAr);
}

QList<ProductsSortModel> ProductsSortModel::getProductsSorts() {
    return {
        {std::nullopt, QStringLiteral("Store Default"), QStringLiteral("ترتيب المتجر الافتراضي"),
         QStringLiteral("shop")},
        {1, QStringLiteral("Most Relevant"), QStringLiteral("الأكثر صلة"), QStringLiteral("sort")},
        {2, QStringLiteral("Price: High to Low"), QStringLiteral("السعر: من الأعلى للأقل"),
         QStringLiteral("arrow-down")},
        {3, QStringLiteral("Price: Low to High"), QStringLiteral("السعر: من الأقل للأعلى"),
         QStringLiteral("arrow-up")},
        {4, QStringLiteral("Latest Products"), QStringLiteral("أحدث المنتجات"), QStringLiteral("new-badge")},
        {5, QStringLiteral("Top Sellers"), QStringLiteral("الأكثر مبيعاً"), QStringLiteral("fire")},
    };
}

ProductsSortModel ProductsSortModel::shownFor(const QList<ProductsSortModel>& sorts,
                                              std::optional<qint64> sortBy) {
    for (const auto& sort : sorts)
        if (sort.id == sortBy) return sort;
    return sorts.isEmpty() ? ProductsSortModel() : sorts.first();
}

} // namespace velmora
