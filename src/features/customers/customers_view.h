#pragma once

// The store's customers ten to a page with the server's search; the way into the customer editor (add,
// and edit from a row) and the row's delete, which acts at once.

#include "models/commerce/customer_records.h"
#include "navigation/list_page.h"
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
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] PaginationButtons* pagination() const { return m_page->paging(); }
    [[nodiscard]] CustomTextField* searchField() const { return m_page->searchField(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] bool spinnerShown() const { return m_page->busyShown(); }
    // The row's buttons in the table (nullptr for a row that is not shown).
    [[nodiscard]] ActionButton* editButton(int row) const;
    [[nodiscard]] ActionButton* deleteButton(int row) const;

    void openAdd();
    void editRow(int row);
    QCoro::Task<> deleteRow(int row);

private:
    ListQuery<CustomerEntity> m_list;
    RecordTableModel<CustomerEntity>* m_model;
    ListPage* m_page = nullptr;
};

} // namespace customers
} // namespace velmora
