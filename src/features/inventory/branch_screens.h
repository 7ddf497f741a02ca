#pragma once

// The merchant's company branches: the list ("/store-branches"), which the inventory editor also pushes
// as its single-choice branch picker, and the branch editor ("/store-branches/add",
// "/store-branches/:id/edit") in the merchant's own country, with the branch's points of sale.

#include "features/inventory/stock_decisions.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace velmora {

class CustomSwitch;
class CustomTextField;
template <class Entries, class Request> class EditorPage;
class ResponsiveTable;
struct SaveAnswer;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
namespace media {
class CountryCityChooser;
}

namespace inventory {

// ID, Branch Name, Country (its flag as the cell's picture), City (the warning mark as the picture when
// the branch has no city name) and the Actions column (no text). In picker mode the ID cell holds the
// check box of the chosen branch.
class BranchTableModel : public RecordTableModel<CompanyBranchEntity> {
public:
    static constexpr int kCountryColumn = 2;
    static constexpr int kCityColumn = 3;
    static constexpr int kActionsColumn = 4;

    BranchTableModel(bool selectMode, BranchChoice* choice, QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Chooses the row's branch and redraws the check boxes.
    void choose(int row);

private:
    bool m_selectMode;
    BranchChoice* m_choice;
};

class BranchesView : public QWidget {
    Q_OBJECT
public:
    // As a page `selectMode` is false; the picker shows `assigned` as chosen.
    BranchesView(bool selectMode, std::optional<CompanyBranchEntity> assigned, QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] BranchTableModel* model() const { return m_model; }
    [[nodiscard]] SubmitButton* selectButton() const { return m_select; }
    [[nodiscard]] const BranchChoice& choice() const { return m_choice; }
    [[nodiscard]] const QList<CompanyBranchEntity>& rows() const { return m_list.rows(); }

    void openEditor(int row);
    // "Select": closes the picker with the chosen branch; nothing without one.
    void select();

private:
    bool m_selectMode;
    BranchChoice m_choice;
    ListQuery<CompanyBranchEntity> m_list;
    BranchTableModel* m_model;
    SubmitButton* m_select = nullptr;
    ListPage* m_page = nullptr;
};

// The points of sale table of the branch editor: ID, Title and the branch's name.
[[nodiscard]] QList<RecordColumn<PosEntity>> posColumns();

class AddEditBranches : public QWidget {
    Q_OBJECT
public:
    AddEditBranches(AddEditMode mode, std::optional<CompanyBranchEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* field(const QString& name) const;
    [[nodiscard]] CustomSwitch* zatcaSwitch() const { return m_zatca; }
    [[nodiscard]] WizardDropdown* countryDropdown() const;
    [[nodiscard]] WizardDropdown* cityDropdown() const;
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] const QList<CityEntity>& cities() const;
    [[nodiscard]] const QList<PosEntity>& pointsOfSale() const { return m_pos; }
    [[nodiscard]] bool citiesLoading() const;
    [[nodiscard]] bool posLoading() const { return m_posPending; }
    [[nodiscard]] BranchForm form() const;

    QCoro::Task<> save();

private:
    QCoro::Task<> loadCountries();
    QCoro::Task<> loadMerchantCountry();
    QCoro::Task<> loadPointsOfSale();
    // The branch's save and, for a stored branch, its points of sale mapped to it again.
    QCoro::Task<SaveAnswer> send(CompanyBranchEntity branch);
    void fill();
    void startLoads();
    void refreshLoading();
    void showCountry();
    void showPointsOfSale();
    void retranslate();
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }

    AddEditMode m_mode;
    std::optional<CompanyBranchEntity> m_entity;
    bool m_countriesPending = true;
    bool m_posPending = false;
    bool m_usingZatca = false;
    QList<PosEntity> m_pos;

    TitleWidget* m_frame = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_name = nullptr;
    CustomTextField* m_postalZone = nullptr;
    CustomTextField* m_subdivision = nullptr;
    CustomTextField* m_building = nullptr;
    CustomTextField* m_street = nullptr;
    CustomTextField* m_phone = nullptr;
    CustomSwitch* m_zatca = nullptr;
    QLabel* m_flag = nullptr;
    QLabel* m_lock = nullptr;
    media::CountryCityChooser* m_place = nullptr;
    QLabel* m_posHeader = nullptr;
    RecordTableModel<PosEntity>* m_posModel = nullptr;
    ResponsiveTable* m_posTable = nullptr;
    QWidget* m_posLoading = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<BranchForm, CompanyBranchEntity>* m_page = nullptr;
};

} // namespace inventory
} // namespace velmora
