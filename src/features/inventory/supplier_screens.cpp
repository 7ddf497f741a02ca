#include "features/inventory/supplier_screens.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_decisions.h"
#include "features/inventory/stock_list.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "ui/alert_dialogs.h"
#include "ui/button_keys.h"
#include "ui/buttons.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/orient_row_column.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace supplier_screens {

constexpr int kActionsColumn = 5;

QCoro::Task<ListAnswer<SupplierEntity>> loadSuppliers(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().inventory().getSuppliers();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<SupplierEntity>{};
}

} // namespace supplier_screens

QList<RecordColumn<SupplierEntity>> supplierColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const SupplierEntity& s) { return s.id ? QString::number(*s.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLIERSVIEW_supplierName(); },
         .cell =
             [](const SupplierEntity& s) {
                 return l10n::isolate(s.supplierName.value_or(QString()), Qt::LayoutDirectionAuto);
             },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLIERSVIEW_vatNumber(); },
         .cell =
             [](const SupplierEntity& s) {
                 return l10n::isolate(s.vatNumber.value_or(QString()), Qt::LeftToRight);
             },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLIERSVIEW_contactNumber(); },
         .cell =
             [](const SupplierEntity& s) {
                 return l10n::isolate(s.contactNumber.value_or(QString()), Qt::LeftToRight);
             },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLIERSVIEW_email(); },
         .cell =
             [](const SupplierEntity& s) {
                 return l10n::isolate(s.email.value_or(QString()), Qt::LeftToRight);
             },
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .alignment = centred,
         .width = {.fixed = look::stockActionsWidth}},
    };
}

SuppliersView::SuppliersView(QWidget* parent)
    : QWidget(parent)
    , m_list(&supplier_screens::loadSuppliers, {.clearOnFailure = true})
    , m_model(new RecordTableModel<SupplierEntity>(supplierColumns(), this)) {
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().SUPPLIERSVIEW_suppliers(); },
         .empty =
             [] { return S::current().SUPPLIERSVIEW_youDontHaveSuppliersYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().SUPPLIERSVIEW_addSupplier(); },
         .add =
             [this] {
                 pushForResult(QStringLiteral("/suppliers/add"), {}, this, [this] { m_page->reload(); });
             },
         .cardColumns = {1, 3},
         .card = {.flexValues = {1, 1}},
         .fitRows = true,
         .open = [this](int row) { openEditor(row); }});
    m_page->setRowActions(supplier_screens::kActionsColumn, [this](int row) {
        return QList<RowAction>{editAction([this, row] { openEditor(row); }), deleteAction([this, row] {
                                    QCoro::connect(deleteSupplier(row), this, [] {});
                                })};
    });
    m_page->reload();
}

void SuppliersView::openEditor(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const SupplierEntity& supplier = m_list.rows()[row];
    pushForResult(QStringLiteral("/suppliers/") + idText(supplier.id) + QStringLiteral("/edit"),
                  QVariant::fromValue(supplier), this, [this] { m_page->reload(); });
}

QCoro::Task<> SuppliersView::deleteSupplier(int row) {
    QPointer<SuppliersView> self(this);
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const qint64 id = m_list.rows()[row].id.value_or(0);
    const S s = S::current();
    const bool gone = co_await confirmedCall(
        this, kSupplierIcon, s.SUPPLIERSVIEW_areYouSureYouWantToRemoveThisSupplier(),
        s.SUPPLIERSVIEW_suppliers(),
        [id] { return api::APICaller::instance().inventory().deleteSupplier(id); }, s.deletedSuccessfully());
    if (self && gone) co_await m_list.reload();
}

// ---- the editor ------------------------------------------------------------------------------------

AddEditSupplier::AddEditSupplier(AddEditMode mode, std::optional<SupplierEntity> entity, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    auto* form = new QWidget;
    QVBoxLayout* column = editorColumn(form);
    if (!adding()) {
        m_id = new CustomTextField({.label = S::current().id(), .readOnly = true}, form);
        column->addWidget(m_id);
    }
    m_name = new CustomTextField({.label = S::current().SUPPLIERSVIEW_supplierName()}, form);
    m_contact = new CustomTextField({.label = S::current().SUPPLIERSVIEW_contactNumber()}, form);
    m_vat = new CustomTextField({.label = S::current().SUPPLIERSVIEW_vatNumber()}, form);
    m_email = new CustomTextField({.label = S::current().SUPPLIERSVIEW_email()}, form);
    m_name->setObjectName(QStringLiteral("supplierName"));
    m_contact->setObjectName(QStringLiteral("supplierContact"));
    m_email->setObjectName(QStringLiteral("supplierEmail"));
    column->addWidget(m_name);
    column->addWidget(new OrientRowColumn({m_contact, m_vat}, false, form));
    column->addWidget(m_email);
    column->addStretch(1);
    QScrollArea* scroll = transparentScroll(form);

    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    // Enter in a field submits, as in the brand's and the other catalogue editors.
    submitOnEnter(form, m_submit);
    m_frame = new TitleWidget(scroll, true, QString(), {.botChild = m_submit}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    fill();
    m_page = new EditorPage<SupplierEntries, SupplierEntity>(
        this, entries(), [this] { return entries(); },
        [this](const SupplierEntries& e) {
            return checkSupplier(e.name, e.vatNumber, e.contactNumber, e.email,
                                 adding() ? std::nullopt : std::optional<QString>(m_id->text()));
        });
    m_page->setSubmitButton(m_submit);
}

void AddEditSupplier::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.SUPPLIERSVIEW_addSupplier() : s.SUPPLIERSVIEW_editSupplier());
    if (m_id) m_id->setLabel(s.id());
    m_name->setLabel(s.SUPPLIERSVIEW_supplierName());
    m_contact->setLabel(s.SUPPLIERSVIEW_contactNumber());
    m_vat->setLabel(s.SUPPLIERSVIEW_vatNumber());
    m_email->setLabel(s.SUPPLIERSVIEW_email());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
}

void AddEditSupplier::fill() {
    if (adding() || !m_entity) return;
    m_id->setText(idText(m_entity->id));
    m_name->setText(m_entity->supplierName.value_or(QString()));
    m_vat->setText(m_entity->vatNumber.value_or(QString()));
    m_contact->setText(m_entity->contactNumber.value_or(QString()));
    m_email->setText(m_entity->email.value_or(QString()));
}

SupplierEntries AddEditSupplier::entries() const {
    return {m_name->text(), m_vat->text(), m_contact->text(), m_email->text()};
}

QCoro::Task<> AddEditSupplier::save() {
    const auto send = [this](const SupplierEntity& supplier) {
        auto& calls = api::APICaller::instance().inventory();
        return adding() ? calls.createNewSupplier(supplier) : calls.updateSupplier(supplier);
    };
    const S s = S::current();
    co_await m_page->submit(send, adding() ? s.SUPPLIERSVIEW_supplierAddedSuccessfully()
                                           : s.SUPPLIERSVIEW_supplierEditedSuccessfully());
}

} // namespace velmora::inventory

#include "moc_supplier_screens.cpp"
