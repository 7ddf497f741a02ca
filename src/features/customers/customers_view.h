#pragma once

// The store's customers ten to a page with the server's search; the way into the customer editor (add,
// and edit from a row) and the row's delete, which acts at once.

#include "models/commerce/customer_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QAbstractButton;

namespace velmora {

class ActionButton;
class CustomLoading;
class CustomTextField;
class PaginationButtons;
class ResponsiveTable;
class TitleWidget;

namespace customers {

// A company by its company name, anyone else as "first last", trimmed; a missing part is empty.
[[nodiscard]] QString customerName(const CustomerEntity& customer);
// The verified phone number and the e-mail address, each only when not empty, one a line.
[[nodiscard]] QString customerSignIn(const CustomerEntity& customer);
// The address parts that are not empty, joined with " - ": a company's city, subdivision, street,
// building and postal zone; anyone else's city, district, street and full address.
[[nodiscard]] QString customerAddress(const CustomerEntity& customer);
// ID, name, sign-in, address and the actions column (its cells are the row's buttons).
[[nodiscard]] QList<RecordColumn<CustomerEntity>> customersColumns();
// What an empty page says: with a search, that nothing matched; without one, that no one registered.
[[nodiscard]] QString customersEmptyText(const QString& search);

class CustomersView : public QWidget {
    Q_OBJECT
public:
    explicit CustomersView(QWidget* parent = nullptr);

    [[nodiscard]] ListQuery<CustomerEntity>& list() { return m_list; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] PaginationButtons* pagination() const { return m_pagination; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_state; }
    [[nodiscard]] bool spinnerShown() const;
    // The row's buttons in the table (nullptr for a row that is not shown).
    [[nodiscard]] ActionButton* editButton(int row) const;
    [[nodiscard]] ActionButton* deleteButton(int row) const;

    void openAdd();
    void editRow(int row);
    QCoro::Task<> deleteRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void redraw();
    void placeSearch();
    void fitColumns();
    // Loads the page again with the rows left on screen until the answer (after a delete or a save).
    void reloadKeepingRows();
    [[nodiscard]] QWidget* rowActions(int row, bool card);

    ListQuery<CustomerEntity> m_list;
    RecordTableModel<CustomerEntity>* m_model;
    TitleWidget* m_frame = nullptr;
    ResponsiveTable* m_table = nullptr;
    CustomLoading* m_loading = nullptr;
    ListStatePanel* m_state = nullptr;
    PaginationButtons* m_pagination = nullptr;
    CustomTextField* m_search = nullptr;
    QAbstractButton* m_add = nullptr;
    QWidget* m_topSearch = nullptr;  // the search's place in the top row (wide windows)
    QWidget* m_bodySearch = nullptr; // its place above the table (narrow windows)
    QWidget* m_howTo = nullptr;
    bool m_keepRows = false;
    std::optional<bool> m_wide;
};

} // namespace customers
} // namespace velmora
