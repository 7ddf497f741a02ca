#pragma once

// The result of the global search. The server's hits are loosely typed, so these records have a tolerant
// reader of their own: they are not registered and never written back.

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

struct ClassificationEntity;

// Every hit reader looks each key up once and never fails: an id that is no number is 0 (a decimal is
// truncated, a text of digits is no number), a text that is absent or null is absent (other values give
// their text form), and a flag that is not true or false is false.

struct GlobalSearchProduct {
    qint64 id = 0;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> photoUrl;

    [[nodiscard]] static GlobalSearchProduct fromJson(const Json& json);
    // The name in the interface locale (only exactly "ar" prefers Arabic), else the other one.
    [[nodiscard]] QString localizedName() const;
};

struct GlobalSearchOrder {
    qint64 id = 0;
    std::optional<QString> customerName;
    std::optional<QString> orderStateEn;
    std::optional<QString> orderStateAr;

    [[nodiscard]] static GlobalSearchOrder fromJson(const Json& json);
    // English first only on exactly "en", Arabic first otherwise; only an absent state falls back.
    [[nodiscard]] QString localizedState() const;
};

struct GlobalSearchCustomer {
    qint64 id = 0;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;
    bool isCompany = false;
    std::optional<QString> companyName;

    [[nodiscard]] static GlobalSearchCustomer fromJson(const Json& json);
    // A company by its name when it has one, anyone else as "first last", trimmed.
    [[nodiscard]] QString displayName() const;
};

struct GlobalSearchClassification {
    qint64 id = 0;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> photoUrl;

    [[nodiscard]] static GlobalSearchClassification fromJson(const Json& json);
    // The hit for a classification matched locally among the store's own.
    [[nodiscard]] static GlobalSearchClassification
    fromClassification(const ClassificationEntity& classification);
    [[nodiscard]] QString localizedName() const;
};

struct GlobalSearchDiscount {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> couponCode;
    bool isCoupon = false;
    bool isAffiliate = false;

    [[nodiscard]] static GlobalSearchDiscount fromJson(const Json& json);
};

struct GlobalSearchEntity {
    QList<GlobalSearchProduct> products;
    QList<GlobalSearchOrder> orders;
    QList<GlobalSearchCustomer> customers;
    QList<GlobalSearchClassification> classifications;
    QList<GlobalSearchDiscount> discounts;

    // Absent or null lists are empty. A list key holding anything but a list, or a list element that is
    // not an object (null included), raises a type error: there is no partial result.
    [[nodiscard]] static GlobalSearchEntity fromJson(const Json& json);
};

} // namespace velmora
