#pragma once

// What the branch, inventory and supplier screens decide, apart from their widgets: what a row says,
// which branch the picker holds, whether a form may be sent and what it sends.

#include "core/checked.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/supply_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::inventory {

// ---- Branches list

// The City cell: the English and the Arabic name on two lines; none (the warning mark instead) when the
// branch has no city or its city no English name.
[[nodiscard]] std::optional<QString> branchCityText(const CompanyBranchEntity& branch);
// The country's code, for its flag.
[[nodiscard]] QString branchCountryCode(const CompanyBranchEntity& branch);
// The country's name in the interface language ("" without a country).
[[nodiscard]] QString branchCountryName(const CompanyBranchEntity& branch);

// The picker's choice: one branch at a time, kept by id.
class BranchChoice {
public:
    BranchChoice() = default;
    explicit BranchChoice(std::optional<CompanyBranchEntity> assigned);

    // Tapping a row: that branch alone is chosen (tapping the chosen one keeps it).
    void choose(const CompanyBranchEntity& branch);
    [[nodiscard]] bool isChosen(const CompanyBranchEntity& branch) const;
    // What "Select" returns: the chosen branch, none when nothing is chosen.
    [[nodiscard]] std::optional<CompanyBranchEntity> chosen() const;

private:
    QList<CompanyBranchEntity> m_selected;
};

// ---- Branch editor

// "Using Zatca" is offered only to a merchant in Saudi Arabia.
[[nodiscard]] bool offersZatca(const std::optional<CountryEntity>& country);

// The fields as typed.
struct BranchForm {
    QString id;
    QString branchName;
    QString postalZone;
    QString citySubdivision;
    QString buildingNumber;
    QString streetName;
    QString phoneNumber;
    bool usingZatca = false;
    std::optional<CountryEntity> country;
    std::optional<CityEntity> city;
    friend bool operator==(const BranchForm&, const BranchForm&) = default;
};

// The branch sent: the texts untrimmed, the codes of the country and city; with the id read from the ID
// field when `withId`.
[[nodiscard]] CompanyBranchEntity branchFromForm(const BranchForm& form, bool withId);
// The branch to send, or what stops the save: a city must be chosen, nothing else is checked.
[[nodiscard]] Checked<CompanyBranchEntity> checkBranch(const BranchForm& form, bool withId);
// The ids of the listed points of sale that have one, in list order.
[[nodiscard]] QList<qint64> posIdsOf(const QList<PosEntity>& pointsOfSale);

// ---- Inventories

// The Assigned Branch cell: the branch's name, "" without a branch or a name.
[[nodiscard]] QString inventoryBranchText(const InventoryEntity& inventory);
// The inventory sent: the name as typed and the chosen branch's id (null without one); nothing is checked.
[[nodiscard]] InventoryEntity inventoryFromForm(const QString& title,
                                                const std::optional<CompanyBranchEntity>& branch,
                                                std::optional<qint64> id);

// ---- Suppliers

// The supplier sent, the texts as typed; for an update the id read from the ID field (none when it is
// no number).
[[nodiscard]] SupplierEntity supplierFromForm(const QString& name, const QString& vatNumber,
                                              const QString& contactNumber, const QString& email,
                                              const std::optional<QString>& idText);
// The supplier to send, or what stops the save: the name, then the contact number, must hold a
// character (blanks count); an e-mail, which may stay empty, must then read as one (a name, "@" and a
// domain with a dot).
[[nodiscard]] Checked<SupplierEntity> checkSupplier(const QString& name, const QString& vatNumber,
                                                    const QString& contactNumber, const QString& email,
                                                    const std::optional<QString>& idText);

// ---- Shared

// The first record whose id is `id`.
template <class E> [[nodiscard]] std::optional<E> recordWithId(const QList<E>& records, qint64 id) {
    for (const E& record : records)
        if (record.id == id) return record;
    return std::nullopt;
}

// The id as the ID field and the edit route show it: 0 when absent.
[[nodiscard]] QString idText(const std::optional<qint64>& id);

} // namespace velmora::inventory
