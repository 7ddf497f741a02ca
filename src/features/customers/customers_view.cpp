#include "features/customers/customers_view.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/add_edit_customer.h"
#include "features/customers/customers_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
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

constexpr IconGlyph kSearchIcon = solidIcon(0xF002); // magnifying glass
enum Column { kId, kName, kSignIn, kAddress, kActions };
const QList<int> kCardColumns{kName, kSignIn, kActions};
const QList<int> kCardFlex{look::customersCardNameFlex, look::customersCardSignInFlex,
                           look::customersCardActionsFlex};
constexpr int kCardActionsPosition = 2; // the buttons' place on the card line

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
    return customers_list::joinFilled(
        {customers_list::part(customer.verifiedPhoneNumber), customers_list::part(customer.emailAddress)},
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
         .cell = [](const CustomerEntity& c) { return c.id ? QString::number(*c.id) : QString(); }},
        {.header = [] { return S::current().CUSTOMERS_LIST_name(); }, .cell = &customerName},
        // Phone numbers and addresses read left to right in both languages.
        {.header = [] { return S::current().CUSTOMERS_LIST_SignInMethod(); },
         .cell = &customerSignIn,
         .alignment = Qt::AlignLeft | Qt::AlignVCenter},
        {.header = [] { return S::current().CUSTOMERS_LIST_address(); },
         .cell = &customerAddress,
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .cell = [](const CustomerEntity&) { return QString(); }},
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
    // Ten rows a page, as the call asks for them: the bar offers no other size.
    m_list.paging.pageSize = 10;

    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(look::customersTopGap);
    auto* add = new StyledIconButton(
        AppTheme::dashAddEditButton(), icons::plus, look::customersAddIconSize, [this] { openAdd(); }, top);
    add->setFixedSize(look::customersAddSide, look::customersAddSide);
    add->setFocusPolicy(Qt::StrongFocus);
    m_add = add;
    topRow->addWidget(add);
    m_topSearch = new QWidget(top);
    auto* topSearchRow = new QHBoxLayout(m_topSearch);
    topSearchRow->setContentsMargins(0, 0, 0, 0);
    topSearchRow->setSpacing(look::customersTopGap);
    auto* divider = new QFrame(m_topSearch);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(look::customersDividerHeight);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::faintShadow)));
    topSearchRow->addWidget(divider);
    topRow->addWidget(m_topSearch);
    topRow->addStretch(1);
    m_howTo = new HowToUseTooltip(S::current().HOWTO_CUTOMERS_theCustomersListEnablesYouToViewAddANew(),
                                  false, {}, std::nullopt, look::customersHowToWidth, top);
    topRow->addWidget(m_howTo);

    CustomTextField::Options search;
    search.icon = customers_list::kSearchIcon;
    search.onChanged = [this](const QString& text) { m_list.setSearch(text); };
    m_search = new CustomTextField(search);
    m_search->setMinimumWidth(look::customersSearchWidth);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodySearch = new QWidget(body);
    auto* bodySearchRow = new QVBoxLayout(m_bodySearch);
    bodySearchRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodySearch);

    m_table =
        new ResponsiveTable(m_model, customers_list::kCardColumns,
                            {.flexValues = customers_list::kCardFlex, .rowHeight = look::customersRowHeight});
    QTableView* table = m_table->table();
    table->verticalHeader()->setDefaultSectionSize(look::customersRowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setShowGrid(false);
    auto* tableArea = new QWidget;
    auto* tableColumn = new QVBoxLayout(tableArea);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(m_table, 1);
    m_state = new ListStatePanel(tableArea);
    bindStatePanel(m_state, &m_list);
    tableColumn->addWidget(m_state);
    m_loading = new CustomLoading(false, 0, tableArea);
    column->addWidget(m_loading, 1);

    m_pagination =
        new PaginationButtons([this]() -> QCoro::Task<> { return m_list.reload(); }, m_list.paging, 0);
    m_pagination->sizeChooser()->hide();

    m_frame = new TitleWidget(body, false, QString(),
                              {.botChild = m_pagination, .loadingBoolToCheck = true, .topChild = top}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    placeSearch();
    redraw();
    QCoro::connect(m_list.reload(), this, [] {});
}

void CustomersView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.TABS_customersList());
    m_add->setToolTip(s.CUSTOMERS_LIST_createCustomerAccount());
    m_search->setLabel(s.CUSTOMERS_LIST_searchByNamePhoneNumberOrCompanyName());
    m_search->input()->setPlaceholderText(s.CUSTOMERS_LIST_searchByNamePhoneNumberOrCompanyName());
    // The explanation is built with its text: a new one in the new language.
    auto* howTo = new HowToUseTooltip(s.HOWTO_CUTOMERS_theCustomersListEnablesYouToViewAddANew(), false, {},
                                      std::nullopt, look::customersHowToWidth);
    delete m_howTo->parentWidget()->layout()->replaceWidget(m_howTo, howTo);
    m_howTo->deleteLater();
    m_howTo = howTo;
}

bool CustomersView::spinnerShown() const {
    return m_loading->loading();
}

void CustomersView::redraw() {
    m_frame->setLoading(!m_list.answered());
    if (!m_list.busy()) m_keepRows = false;
    // Search and paging show the spinner in place of the table; a reload after a change keeps the rows.
    m_loading->setLoading(m_list.busy() && !m_keepRows);
    m_state->setTexts({.empty = customersEmptyText(m_list.search())});
    m_model->setRows(m_list.rows());
    m_table->setVisible(!m_list.rows().isEmpty());
    QList<QWidget*> tableButtons;
    QList<QWidget*> cardButtons;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QWidget* inTable = rowActions(row, false);
        QWidget* onCard = rowActions(row, true);
        m_table->table()->setIndexWidget(m_model->index(row, customers_list::kActions), inTable);
        m_table->cards()->setIndexWidget(m_model->index(row, 0),
                                         new CardCellWidget(onCard, customers_list::kCardFlex,
                                                            customers_list::kCardActionsPosition,
                                                            look::customersRowHeight));
        for (ActionButton* button : inTable->findChildren<ActionButton*>())
            tableButtons << button;
        for (ActionButton* button : onCard->findChildren<ActionButton*>())
            cardButtons << button;
    }
    // Tab goes from the search through the rows' buttons to the page bar (a hidden view's are skipped).
    QWidget* previous = m_search->input();
    for (QWidget* button : tableButtons + cardButtons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_pagination->previousButton());
    m_pagination->refresh(int(m_list.rows().size()));
    fitColumns();
}

QWidget* CustomersView::rowActions(int row, bool card) {
    auto* actions = new QWidget;
    actions->setObjectName(card ? QStringLiteral("cardActions") : QStringLiteral("rowActions"));
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    const S s = S::current();
    ActionButton::Options edit{.title = s.CUSTOMERS_LIST_editCustomer(),
                               .size = look::customersActionSize,
                               .iconSize = look::customersActionIconSize};
    auto* editButton = new ActionButton(
        look::accentIndigo, AppTheme::dashEditIcon, [this, row] { editRow(row); }, edit);
    editButton->setObjectName(QStringLiteral("editCustomer"));
    buttons->addWidget(editButton);
    ActionButton::Options remove{.title = s.delete_(),
                                 .requiresEdit = true,
                                 .size = look::customersActionSize,
                                 .iconSize = look::customersActionIconSize};
    auto* deleteButton = new ActionButton(
        AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
        [this, row] { QCoro::connect(deleteRow(row), this, [] {}); }, remove);
    deleteButton->setObjectName(QStringLiteral("deleteCustomer"));
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    return actions;
}

ActionButton* CustomersView::editButton(int row) const {
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, customers_list::kActions));
    return cell ? cell->findChild<ActionButton*>(QStringLiteral("editCustomer")) : nullptr;
}

ActionButton* CustomersView::deleteButton(int row) const {
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, customers_list::kActions));
    return cell ? cell->findChild<ActionButton*>(QStringLiteral("deleteCustomer")) : nullptr;
}

void CustomersView::reloadKeepingRows() {
    m_keepRows = true;
    QCoro::connect(m_list.reload(), this, [] {});
}

void CustomersView::openAdd() {
    pushForResult(QStringLiteral("/customers/add"), {}, this, [this] { reloadKeepingRows(); });
}

void CustomersView::editRow(int row) {
    if (row < 0 || row >= m_list.rows().size() || !m_list.rows().at(row).id) return;
    pushBuiltForResult(new AddEditCustomer(AddEditMode::edit, m_list.rows().at(row)), this,
                       [this] { reloadKeepingRows(); });
}

QCoro::Task<> CustomersView::deleteRow(int row) {
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const std::optional<qint64> id = m_list.rows().at(row).id;
    if (!id) co_return;
    QPointer<CustomersView> self(this);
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
    reloadKeepingRows();
}

void CustomersView::placeSearch() {
    const bool wide = isLandscape(this);
    if (m_wide == wide) return;
    m_wide = wide;
    QWidget* host = wide ? m_topSearch : m_bodySearch;
    auto* box = static_cast<QBoxLayout*>(host->layout());
    box->insertWidget(0, m_search, wide ? 0 : 1);
    m_topSearch->setVisible(wide);
    m_bodySearch->setVisible(!wide);
    setTabOrder(m_add, m_search->input());
}

void CustomersView::fitColumns() {
    QHeaderView* header = m_table->table()->horizontalHeader();
    const int fixed = look::customersIdWidth + look::customersActionsWidth;
    const int free = std::max(0, m_table->table()->viewport()->width() - fixed);
    const qreal shares = 2 * look::customersMediumShare + look::customersLargeShare;
    const int medium = int(free * look::customersMediumShare / shares);
    header->resizeSection(customers_list::kId, look::customersIdWidth);
    header->resizeSection(customers_list::kName, medium);
    header->resizeSection(customers_list::kSignIn, medium);
    header->resizeSection(customers_list::kAddress, free - 2 * medium);
    header->resizeSection(customers_list::kActions, look::customersActionsWidth);
}

void CustomersView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSearch();
    fitColumns();
}

} // namespace velmora::customers

#include "moc_customers_view.cpp"
