#pragma once

// Option groups with their values, the options chosen on an order line, and product specifications.

#include "core/record.h"

namespace velmora {

struct ProductOptionValueEntity {
    std::optional<qint64> id;
    std::optional<qint64> productOptionID;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<double> priceDelta;
    std::optional<double> discountDelta;
    std::optional<qint64> linkedProductID;
    std::optional<QString> photoUrl;
    std::optional<QString> photoFullUrl;
    std::optional<QString> colorHex;
    std::optional<bool> allowQuantity;
    std::optional<qint64> maxQty;
    std::optional<bool> isDefault;
    std::optional<bool> isActive;
    std::optional<qint64> displayOrder;

    friend bool operator==(const ProductOptionValueEntity& a, const ProductOptionValueEntity& b) {
        return a.id == b.id;
    }
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(ProductOptionValueEntity)
};

struct ProductOptionEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<qint64> selectionType;
    std::optional<qint64> displaySlot;
    std::optional<bool> isRequired;
    std::optional<qint64> minSelections;
    std::optional<qint64> maxSelections;
    std::optional<qint64> displayOrder;
    std::optional<QList<ProductOptionValueEntity>> values;
    std::optional<qint64> productsCount;
    std::optional<QString> lastModifiedDate;

    friend bool operator==(const ProductOptionEntity& a, const ProductOptionEntity& b) {
        return a.id == b.id;
    }
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(ProductOptionEntity)
};

struct ProductOptionPhotoEntity {
    std::optional<QString> photoUrl;
    std::optional<QString> photoFullUrl;

    VELMORA_RECORD(ProductOptionPhotoEntity)
};

struct SelectedOptionEntity {
    std::optional<qint64> productOptionID;
    std::optional<qint64> productOptionValueID;
    std::optional<qint64> qty;
    std::optional<QString> optionNameEn;
    std::optional<QString> optionNameAr;
    std::optional<QString> valueNameEn;
    std::optional<QString> valueNameAr;
    std::optional<double> priceDelta;
    std::optional<double> discountDelta;
    std::optional<qint64> displayOrder;
    std::optional<QString> photoUrl;
    std::optional<QString> colorHex;

    [[nodiscard]] QString localizedOptionName() const;
    [[nodiscard]] QString localizedValueName() const;

    VELMORA_RECORD(SelectedOptionEntity)
};

struct SpecificationOptionEntity {
    std::optional<qint64> id;
    std::optional<QString> valueEn;
    std::optional<QString> valueAr;
    std::optional<qint64> displayOrder;

    friend bool operator==(const SpecificationOptionEntity& a, const SpecificationOptionEntity& b) {
        return a.id == b.id;
    }

    VELMORA_RECORD(SpecificationOptionEntity)
};

struct SpecificationEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<qint64> inputType;
    std::optional<qint64> displayOrder;
    std::optional<QList<SpecificationOptionEntity>> options;
    std::optional<qint64> classificationsCount;

    friend bool operator==(const SpecificationEntity& a, const SpecificationEntity& b) {
        return a.id == b.id;
    }

    VELMORA_RECORD(SpecificationEntity)
};

struct SpecificationValueEntity {
    std::optional<qint64> specificationID;
    std::optional<qint64> specificationOptionID;
    std::optional<QString> customValueEn;
    std::optional<QString> customValueAr;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> valueEn;
    std::optional<QString> valueAr;
    std::optional<qint64> displayOrder;

    // One value per specification: equality and hash look at specificationID alone, so a hashed set of
    // a product's values holds each specification once.
    friend bool operator==(const SpecificationValueEntity& a, const SpecificationValueEntity& b) {
        return a.specificationID == b.specificationID;
    }

    VELMORA_RECORD(SpecificationValueEntity)
};

struct ProductSpecificationsEntity {
    std::optional<qint64> productID;
    std::optional<qint64> classificationID;
    std::optional<QList<SpecificationEntity>> specifications;
    std::optional<QList<SpecificationValueEntity>> values;

    VELMORA_RECORD(ProductSpecificationsEntity)
};

[[nodiscard]] size_t qHash(const SpecificationValueEntity& value, size_t seed = 0) noexcept;

} // namespace velmora

template <> struct std::hash<velmora::SpecificationValueEntity> {
    size_t operator()(const velmora::SpecificationValueEntity& value) const noexcept {
        return velmora::qHash(value);
    }
};
