#include "features/customers/customers_view.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/add_edit_customer.h"
#include "features/customers/customers_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::customers {

namespace customers_list {

enum Column { kId, kName, kSignIn, kAddress, kActions };
constexpr IconGlyph kCustomersIcon = solidIcon(0xF0C0); // users, as in the menu
const QList<int> kCardColumns{kName, kSignIn, kActions};
const QList<int> kCardFlex{look::customersCardNameFlex, look::customersCardSignInFlex,
                           look::customersCardActionsFlex};

QString part(const std::optional<QString>& text) {
    return text.value_or(QString());
}

QString cityName(const std::optional<CityEntity>& city) {
    return city ? city->getLocalizedCityName().value_or(QString()) : QString();
}

QString joinFilled(const QStringList& parts, const QString& separator) {
    QStringList filled;
    for (const QString& p : parts)
        if (!p.isEmpty()) filled << p;
    return filled.join(separator);
}

QCoro::Task<ListAnswer<CustomerEntity>> loadCustomers(ListRequest<NoListFilter> request) {
    // An empty box searches nothing; any other text goes as typed.
    const std::optional<QString> search =
        request.search.isEmpty() ? std::nullopt : std::optional<QString>(request.search);
    const auto response =
        co_await api::APICaller::instance().customers().getCustomersList(request.pageIndex, search);
    if (response.failed() || !response.entity()) co_return {};
    co_return *response.entity();
}

} // namespace customers_list

QString customerName(const CustomerEntity& customer) {
    using customers_list::part;
    if (customer.isCompany.value_or(false))
        return customer.customerCompany ? part(customer.customerCompany->companyName) : QString();
    return (part(customer.firstName) + u' ' + part(customer.lastName)).trimmed();
}

QString customerSignIn(const CustomerEntity& customer) {
    using customers_list::part;
    return customers_list::joinFilled({l10n::isolate(part(customer.verifiedPhoneNumber), Qt::LeftToRight),
                                       l10n::isolate(part(customer.emailAddress), Qt::LeftToRight)},
                                      QStringLiteral("\n"));
}

QString customerAddress(const CustomerEntity& customer) {
    using customers_list::part;
    const QString separator = QStringLiteral(" - ");
    if (customer.isCompany.value_or(false)) {
        const OrderCompanyEntity c = customer.customerCompany.value_or(OrderCompanyEntity{});
        return customers_list::joinFilled({customers_list::cityName(c.city), part(c.citySubdivionName),
                                           part(c.streetName), part(c.buildingNumber), part(c.postalZone)},
                                          separator);
    }
    const AddressEntity a = customer.address.value_or(AddressEntity{});
    return customers_list::joinFilled(
        {customers_list::cityName(a.city), part(a.district), part(a.streetName), part(a.fullAddress)},
        separator);
}

QList<RecordColumn<CustomerEntity>> customersColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const CustomerEntity& c) { return c.id ? QString::number(*c.id) : QString(); },
         .width = {.fixed = look::customersIdWidth}},
        {.header = [] { return S::current().CUSTOMERS_LIST_name(); },
         .cell = &customerName,
         .width = {.share = look::customersMediumShare}},
        // Phone numbers and addresses read left to right in both languages.
        {.header = [] { return S::current().CUSTOMERS_LIST_SignInMethod(); },
         .cell = &customerSignIn,
         .alignment = Qt::AlignLeft | Qt::AlignVCenter,
         .width = {.share = look::customersMediumShare}},
        {.header = [] { return S::current().CUSTOMERS_LIST_address(); },
         .cell = &customerAddress,
         .alignment = centred,
         .width = {.share = look::customersLargeShare}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::customersActionsWidth}},
    };
}

QString customersEmptyText(const QString& search) {
    return search.isEmpty() ? S::current().CUSTOMERS_LIST_noCustomerHasRegisteredYet()
                            : S::current().CUSTOMERS_LIST_noCustomersFound();
}

CustomersView::CustomersView(QWidget* parent)
    : QWidget(parent)
    , m_list(&customers_list::loadCustomers,
             {.clearOnFailure = true, .searchDelayMs = look::customersSearchDelayMs})
    , m_model(new RecordTableModel<CustomerEntity>(customersColumns(), this)) {
    using namespace customers_list;
    // Ten rows a page, as the call asks for them: the bar offers no other size.
    m_list.paging.pageSize = 10;
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().TABS_customersList(); },
         .empty = [this] { return customersEmptyText(m_list.search()); },
         .addTip = [] { return S::current().CUSTOMERS_LIST_createCustomerAccount(); },
         .howTo = [] { return S::current().HOWTO_CUTOMERS_theCustomersListEnablesYouToViewAddANew(); },
         .searchHint = [] { return S::current().CUSTOMERS_LIST_searchByNamePhoneNumberOrCompanyName(); },
         .add = [this] { openAdd(); },
         .search = true,
         .searchWidth = look::customersSearchWidth,
         .paged = true,
         .cardColumns = kCardColumns,
         .card = {.flexValues = kCardFlex, .rowHeight = look::customersRowHeight},
         .rowHeight = look::customersRowHeight,
         // Search and paging show the spinner in place of the table; a reload after a change keeps the rows.
         .busyOverRows = true});
    m_page->table()->table()->setShowGrid(false);
    m_page->paging()->sizeChooser()->hide();
    m_page->setRowActions(kActions, [this](int row) {
        return QList<RowAction>{
            editAction([this, row] { editRow(row); }, S::current().CUSTOMERS_LIST_editCustomer()),
            deleteAction([this, row] { QCoro::connect(deleteRow(row), this, [] {}); })};
    });
    m_page->reload();
}

ActionButton* CustomersView::editButton(int row) const {
    return m_page->rowAction(row, QStringLiteral("edit"));
}

ActionButton* CustomersView::deleteButton(int row) const {
    return m_page->rowAction(row, QStringLiteral("delete"));
}

void CustomersView::openAdd() {
    pushForResult(QStringLiteral("/customers/add"), {}, this, [this] { m_page->reloadKeepingRows(); });
}

void CustomersView::editRow(int row) {
    if (row < 0 || row >= m_list.rows().size() || !m_list.rows().at(row).id) return;
    pushBuiltForResult(new AddEditCustomer(AddEditMode::edit, m_list.rows().at(row)), this,
                       [this] { m_page->reloadKeepingRows(); });
}

QCoro::Task<> CustomersView::deleteRow(int row) {
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const std::optional<qint64> id = m_list.rows().at(row).id;
    if (!id) co_return;
    QPointer<CustomersView> self(this);
    // A customer's account goes with its addresses and history: the bin asks first.
    const S s = S::current();
    const bool yes =
        co_await confirm(this, customers_list::kCustomersIcon,
                         s.CUSTOMERS_LIST_areYouSureYouWantToDeleteThisCustomer(), s.TABS_customersList());
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().deleteCustomerFromDash(*id);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    // The row goes at once; the page then loads again under it, on the same page number.
    QList<CustomerEntity>& rows = m_list.rows();
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&id](const CustomerEntity& c) { return c.id == id; }),
        rows.end());
    emit m_list.changed();
    toastSuccessShow(S::current().deletedSuccessfully());
    m_page->reloadKeepingRows();
}

} // namespace velmora::customers

#include "moc_customers_view.cpp"
