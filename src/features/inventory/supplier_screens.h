#pragma once

// The store's suppliers, whom supply orders buy from: the list ("/suppliers") with adding, editing and
// deleting, and the supplier editor ("/suppliers/add", "/suppliers/:id/edit").

#include "models/commerce/supply_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

namespace velmora {

class CustomTextField;
template <class Entries, class Request> class EditorPage;
class ResponsiveTable;
class SubmitButton;
class TitleWidget;

namespace inventory {

// ID, Supplier Name, VAT Number, Contact Number, Email and the Actions column (no text).
[[nodiscard]] QList<RecordColumn<SupplierEntity>> supplierColumns();

// What the editor's form holds, as typed.
struct SupplierEntries {
    QString name;
    QString vatNumber;
    QString contactNumber;
    QString email;
    friend bool operator==(const SupplierEntries&, const SupplierEntries&) = default;
};

class SuppliersView : public QWidget {
    Q_OBJECT
public:
    explicit SuppliersView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] const QList<SupplierEntity>& rows() const { return m_list.rows(); }

    void openEditor(int row);
    QCoro::Task<> deleteSupplier(int row);

private:
    ListQuery<SupplierEntity> m_list;
    RecordTableModel<SupplierEntity>* m_model;
    ListPage* m_page = nullptr;
};

class AddEditSupplier : public QWidget {
    Q_OBJECT
public:
    AddEditSupplier(AddEditMode mode, std::optional<SupplierEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] CustomTextField* vatField() const { return m_vat; }
    [[nodiscard]] CustomTextField* contactField() const { return m_contact; }
    [[nodiscard]] CustomTextField* emailField() const { return m_email; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] SupplierEntries entries() const;

    QCoro::Task<> save();

private:
    void fill();
    void retranslate();
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }

    AddEditMode m_mode;
    std::optional<SupplierEntity> m_entity;
    TitleWidget* m_frame = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_name = nullptr;
    CustomTextField* m_contact = nullptr;
    CustomTextField* m_vat = nullptr;
    CustomTextField* m_email = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<SupplierEntries, SupplierEntity>* m_page = nullptr;
};

} // namespace inventory
} // namespace velmora
