#include "features/catalog/catalog_screens.h"

#include "features/catalog/brand_screens.h"
#include "features/catalog/classification_screens.h"
#include "features/catalog/option_group_library.h"
#include "features/catalog/tag_screens.h"
#include "features/catalog/variant_screens.h"
#include "navigation/screen_catalog.h"

namespace velmora::catalog {

namespace catalog_screens {

template <class E> std::optional<E> entityOf(const ScreenRequest& request) {
    if (request.entity.metaType() != QMetaType::fromType<E>()) return std::nullopt;
    return request.entity.value<E>();
}

} // namespace catalog_screens

void registerCatalogScreens() {
    using catalog_screens::entityOf;
    ScreenCatalog::registerScreen(QStringLiteral("ClassificationView"),
                                  [](const ScreenRequest&) -> QWidget* { return new ClassificationView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("AddEditClassification"), [](const ScreenRequest& r) -> QWidget* {
            return new AddEditClassification(r.mode.value_or(AddEditMode::add),
                                             entityOf<ClassificationEntity>(r), r.id);
        });
    ScreenCatalog::registerScreen(QStringLiteral("TagsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new TagsView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditTags"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditTags(r.mode.value_or(AddEditMode::add), entityOf<TagEntity>(r));
    });
    ScreenCatalog::registerScreen(QStringLiteral("BrandsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new BrandsView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditBrand"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditBrand(r.mode.value_or(AddEditMode::add), entityOf<BrandEntity>(r));
    });
    ScreenCatalog::registerScreen(QStringLiteral("VariantsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new VariantsView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditVariants"), [](const ScreenRequest& r) -> QWidget* {
        return new AddEditVariants(r.mode.value_or(AddEditMode::add), entityOf<VariantCollectionEntity>(r));
    });
    ScreenCatalog::registerScreen(
        QStringLiteral("ProductOptionGroupsView"),
        [](const ScreenRequest&) -> QWidget* { return new ProductOptionGroupsView; });
}

} // namespace velmora::catalog
