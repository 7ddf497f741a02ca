#include "features/inventory/stock_decisions.h"

#include "l10n/s.h"

#include <QRegularExpression>

namespace velmora::inventory {

std::optional<QString> branchCityText(const CompanyBranchEntity& branch) {
    if (!branch.city || !branch.city->cityNameEn || branch.city->cityNameEn->isEmpty()) return std::nullopt;
    return *branch.city->cityNameEn + u'\n' + branch.city->cityNameAr.value_or(QString());
}

QString branchCountryCode(const CompanyBranchEntity& branch) {
    return branch.country ? branch.country->countryCode.value_or(QString()) : QString();
}

QString branchCountryName(const CompanyBranchEntity& branch) {
    return branch.country ? branch.country->getLocalizedName().value_or(QString()) : QString();
}

BranchChoice::BranchChoice(std::optional<CompanyBranchEntity> assigned) {
    if (assigned) m_selected.append(std::move(*assigned));
}

void BranchChoice::choose(const CompanyBranchEntity& branch) {
    m_selected = {branch};
}

bool BranchChoice::isChosen(const CompanyBranchEntity& branch) const {
    for (const CompanyBranchEntity& selected : m_selected)
        if (selected.id == branch.id) return true;
    return false;
}

std::optional<CompanyBranchEntity> BranchChoice::chosen() const {
    if (m_selected.isEmpty()) return std::nullopt;
    return m_selected.first();
}

bool offersZatca(const std::optional<CountryEntity>& country) {
    return country && country->countryCode == QStringLiteral("SA");
}

CompanyBranchEntity branchFromForm(const BranchForm& form, bool withId) {
    CompanyBranchEntity branch;
    if (withId) {
        bool ok = false;
        const qint64 id = form.id.toLongLong(&ok);
        if (ok) branch.id = id;
    }
    branch.branchName = form.branchName;
    branch.countryCode = form.country ? form.country->countryCode : std::nullopt;
    branch.postalZone = form.postalZone;
    branch.citySubdivision = form.citySubdivision;
    branch.buildingNumber = form.buildingNumber;
    branch.streetName = form.streetName;
    branch.cityCode = form.city ? form.city->cityCode : std::nullopt;
    branch.phoneNumber = form.phoneNumber;
    branch.isUsingZatca = form.usingZatca;
    return branch;
}

Checked<CompanyBranchEntity> checkBranch(const BranchForm& form, bool withId) {
    if (!form.city)
        return FieldProblem{QStringLiteral("branchCity"),
                            S::current().ADD_EDIT_BRANCH_pleaseSelectBranchCity()};
    return branchFromForm(form, withId);
}

QList<qint64> posIdsOf(const QList<PosEntity>& pointsOfSale) {
    QList<qint64> ids;
    for (const PosEntity& pos : pointsOfSale)
        if (pos.id) ids.append(*pos.id);
    return ids;
}

QString inventoryBranchText(const InventoryEntity& inventory) {
    return inventory.merchantCompanyBranch ? inventory.merchantCompanyBranch->branchName.value_or(QString())
                                           : QString();
}

InventoryEntity inventoryFromForm(const QString& title, const std::optional<CompanyBranchEntity>& branch,
                                  std::optional<qint64> id) {
    InventoryEntity inventory;
    inventory.id = id;
    inventory.title = title;
    inventory.merchantCompanyBranchID = branch ? branch->id : std::nullopt;
    return inventory;
}

SupplierEntity supplierFromForm(const QString& name, const QString& vatNumber, const QString& contactNumber,
                                const QString& email, const std::optional<QString>& idText) {
    SupplierEntity supplier;
    if (idText) {
        bool ok = false;
        const qint64 id = idText->toLongLong(&ok);
        if (ok) supplier.id = id;
    }
    supplier.supplierName = name;
    supplier.vatNumber = vatNumber;
    supplier.contactNumber = contactNumber;
    supplier.email = email;
    return supplier;
}

Checked<SupplierEntity> checkSupplier(const QString& name, const QString& vatNumber,
                                      const QString& contactNumber, const QString& email,
                                      const std::optional<QString>& idText) {
    if (name.isEmpty())
        return FieldProblem{QStringLiteral("supplierName"),
                            S::current().SUPPLIERSVIEW_pleaseFillSupplierName()};
    if (contactNumber.isEmpty())
        return FieldProblem{QStringLiteral("supplierContact"),
                            S::current().SUPPLIERSVIEW_pleaseFillContactNumber()};
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    const QString typed = email.trimmed();
    if (!typed.isEmpty() && !address.match(typed).hasMatch())
        return FieldProblem{QStringLiteral("supplierEmail"),
                            S::current().SUPPLIERSVIEW_emailIsNotValidOrIsEmpty()};
    return supplierFromForm(name, vatNumber, contactNumber, email, idText);
}

QString idText(const std::optional<qint64>& id) {
    return QString::number(id.value_or(0));
}

} // namespace velmora::inventory
