#include "features/inventory/supply_orders_view.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "core/date_time.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/inventory/supply_order_editor.h"
#include "features/inventory/supply_order_rules.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/multi_select_picker.h"
#include "ui/orient_row_column.h"
#include "ui/pagination.h"
#include "ui/question.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QCoroSignal>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace supply_orders_view {

constexpr IconGlyph kCalendarIcon = solidIcon(0xF133); // calendar
constexpr IconGlyph kRemoveIcon = solidIcon(0xF00D);   // xmark
constexpr IconGlyph kDetailsIcon = solidIcon(0xF03A);  // list
constexpr IconGlyph kChevronIcon = solidIcon(0xF078);  // chevron down
constexpr IconGlyph kMoneyIcon = solidIcon(0xF3D1);    // money bill
constexpr int kWideFrom = 992;
constexpr int kCommentLimit = 500;

template <class T> QList<qint64> idsOf(const QList<T>& items) {
    QList<qint64> ids;
    for (const T& item : items)
        ids << item.id.value_or(0);
    return ids;
}

template <class T> std::optional<QList<qint64>> idsOrNone(const QList<T>& items) {
    if (items.isEmpty()) return std::nullopt;
    return idsOf(items);
}

std::optional<qint64> statusId(const std::optional<SupplyOrderStatusEnum>& status) {
    return status ? std::optional(enumValue(*status)) : std::nullopt;
}

QString dateCell(const SupplyOrderEntity& order, bool narrow) {
    const QDateTime date = readSupplyDate(order.supplyDate);
    if (!date.isValid()) return {};
    return narrow ? DateTextFormat(QStringLiteral("yyyy/MM/dd\nHH:mm")).format(date)
                  : Constants::formatter().format(date);
}

// A draft's question has no field; a posted order's asks why, in one line of at most 500 characters.
// The comment on "Delete", or nothing when the question was closed another way.
QCoro::Task<std::optional<QString>> askDelete(QWidget* page, bool draft) {
    std::optional<QuestionField> comment;
    if (!draft)
        comment = QuestionField{.label = [] { return S::current().SUPPLYORDER_comment(); },
                                .hint = [] { return S::current().SUPPLYORDER_commentHint(); },
                                .maxLength = kCommentLimit};
    // The warning is a paragraph: it wraps in the body, under a short title, instead of being cut there.
    const QuestionAnswer answer =
        co_await ask(page, {.icon = kDeleteIcon,
                            .title = [] { return S::current().SUPPLYORDERSVIEW_supplyOrders(); },
                            .text =
                                [draft] {
                                    return draft ? S::current().SUPPLYORDER_deleteDraftConfirm()
                                                 : S::current().SUPPLYORDER_deletePostedConfirm();
                                },
                            .words = {.yes = [] { return S::current().delete_(); },
                                      .no = [] { return S::current().cancel(); },
                                      .yesColour = look::dangerText,
                                      .noColour = look::accentBlue},
                            .field = std::move(comment),
                            .width = look::supplyDeleteDialogWidth,
                            .name = QStringLiteral("deleteSupplyOrder")});
    if (!answer.yes) co_return std::nullopt;
    co_return answer.typed.trimmed();
}

} // namespace supply_orders_view

bool operator==(const SupplyOrderFilter& a, const SupplyOrderFilter& b) {
    using supply_orders_view::idsOf;
    return a.status == b.status && idsOf(a.suppliers) == idsOf(b.suppliers) &&
           idsOf(a.inventories) == idsOf(b.inventories) && a.start == b.start && a.end == b.end;
}

api::SupplyOrdersRequest supplyOrdersRequest(const SupplyOrderFilter& filter, int pageIndex, int pageSize) {
    using namespace supply_orders_view;
    const auto epoch = [](const std::optional<QDateTime>& bound) {
        return bound ? std::optional(bound->toMSecsSinceEpoch() / 1000) : std::nullopt;
    };
    return {.pageIndex = pageIndex,
            .pageSize = pageSize,
            .suppliersIDs = idsOrNone(filter.suppliers),
            .inventoryIDs = idsOrNone(filter.inventories),
            .startDateEpoch = epoch(filter.start),
            .endDateEpoch = epoch(filter.end),
            .statusID = statusId(filter.status),
            .supplyOrderID = std::nullopt};
}

QList<RecordColumn<SupplyOrderEntity>> supplyOrderColumns(const bool* narrow) {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const SupplyOrderEntity& o) { return QString::number(o.id.value_or(0)); },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLYORDERSVIEW_inventory(); },
         .cell =
             [](const SupplyOrderEntity& o) {
                 return o.inventory
                            ? l10n::isolate(o.inventory->title.value_or(QString()), Qt::LayoutDirectionAuto)
                            : QString();
             },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLYORDERSVIEW_supplierName(); },
         .cell =
             [](const SupplyOrderEntity& o) {
                 // A name in either language keeps its own order, its full stop included ("… Co.").
                 return o.supplier ? l10n::isolate(o.supplier->supplierName.value_or(QString()),
                                                   Qt::LayoutDirectionAuto)
                                   : QString();
             },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLYORDERSVIEW_supplyDate(); },
         .cell = [narrow](const SupplyOrderEntity& o) { return supply_orders_view::dateCell(o, *narrow); },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLYORDERSVIEW_totalPrice(); },
         .cell = [](const SupplyOrderEntity& o) { return supplyOrderTotal(o); },
         .alignment = centred},
        {.header = [] { return S::current().SUPPLYORDER_status(); },
         .cell =
             [](const SupplyOrderEntity& o) {
                 return supplyOrderStatusFromValue(o.statusID) == SupplyOrderStatusEnum::draft
                            ? S::current().SUPPLYORDER_draft()
                            : S::current().SUPPLYORDER_posted();
             },
         .alignment = centred,
         .mark = [narrow](const SupplyOrderEntity& o) -> QWidget* {
             auto* chip = new DisplayChip(QString());
             showSupplyStatusChip(
                 chip, supplyOrderStatusFromValue(o.statusID) == SupplyOrderStatusEnum::draft, *narrow);
             return chip;
         }},
        {.header = [] { return S::current().actions(); },
         .alignment = centred,
         .width = {.fixed = look::stockActionsWidth}},
    };
}

SupplyOrderView::SupplyOrderView(QWidget* parent)
    : QWidget(parent)
    , m_list([this](ListRequest<SupplyOrderFilter> r) { return load(std::move(r)); },
             {.clearOnFailure = true}) {
    using namespace supply_orders_view;
    const S s = S::current();
    m_list.paging.pageSize = 10;
    m_model = new RecordTableModel<SupplyOrderEntity>(supplyOrderColumns(&m_narrow), this);

    // The date bounds: read-only fields with the calendar and, while set, the remove button.
    const auto boundField = [&](bool isStart) {
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        auto* clear =
            new ActionButton(look::dangerText, kRemoveIcon,
                             [this, isStart] { isStart ? setStart(std::nullopt) : setEnd(std::nullopt); },
                             {.title = s.removeFilter()});
        auto* calendar =
            new ActionButton(&DashboardPalette::color1, kCalendarIcon,
                             [this, isStart] { QCoro::connect(pickBound(isStart), this, [] {}); },
                             {.title = isStart ? s.startDate() : s.endDate()});
        calendar->setObjectName(isStart ? QStringLiteral("startCalendar") : QStringLiteral("endCalendar"));
        row->addWidget(clear);
        row->addWidget(calendar);
        (isStart ? m_startClear : m_endClear) = clear;
        (isStart ? m_startCalendar : m_endCalendar) = calendar;
        auto* field = new CustomTextField({.hint = isStart ? s.startDate() : s.endDate(),
                                           .icon = std::nullopt, // the calendar button is the field's one
                                           .readOnly = true,
                                           .suffix = buttons});
        field->setMinimumWidth(look::supplyDateFieldWidth);
        return field;
    };
    m_start = boundField(true);
    m_end = boundField(false);

    // A multiple-choice filter: its summary in a read-only field that opens the searchable picker.
    const auto choiceField = [&](const QString& label, auto open) {
        auto* chevron = new ActionButton(look::greyText, kChevronIcon, open);
        auto* field =
            new CustomTextField({.label = label, .icon = std::nullopt, .readOnly = true, .suffix = chevron});
        field->input()->installEventFilter(this);
        field->input()->setProperty("opens", QVariant::fromValue(static_cast<QObject*>(chevron)));
        return field;
    };
    m_supplierFilter = choiceField(s.SUPPLYORDERSVIEW_supplierName(),
                                   [this] { QCoro::connect(pickSuppliers(), this, [] {}); });
    m_supplierFilter->setObjectName(QStringLiteral("supplierFilter"));
    m_inventoryFilter = choiceField(s.SUPPLYORDERSVIEW_inventory(),
                                    [this] { QCoro::connect(pickInventories(), this, [] {}); });
    m_inventoryFilter->setObjectName(QStringLiteral("inventoryFilter"));
    m_status = new WizardDropdown(s.SUPPLYORDER_status(), false);
    m_status->setObjectName(QStringLiteral("statusFilter"));
    connect(m_status, &WizardDropdown::picked, this, [this](int index) { chooseStatus(index); });

    // The filters over the table: narrow, the bounds stand above them.
    auto* filterRow = new QWidget;
    auto* column = new QVBoxLayout(filterRow);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodyDates = new QWidget(filterRow);
    auto* bodyDates = new QVBoxLayout(m_bodyDates);
    bodyDates->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyDates);
    m_filters = new QWidget(filterRow);
    auto* filters = new QBoxLayout(QBoxLayout::LeftToRight, m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(m_supplierFilter, 1);
    filters->addWidget(m_inventoryFilter, 1);
    filters->addWidget(m_status);
    column->addWidget(m_filters);
    // Narrow, the totals stand under the filters, one under the other, and scroll with the cards.
    m_bodyTotals = new QWidget(filterRow);
    auto* bodyTotals = new QVBoxLayout(m_bodyTotals);
    bodyTotals->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyTotals);

    // The totals over the pages: under the rows, side by side, where the window is wide enough for the
    // three amounts.
    m_bottomTotals = new QWidget;
    auto* bottomTotals = new QVBoxLayout(m_bottomTotals);
    bottomTotals->setContentsMargins(0, 0, 0, 0);
    m_totals = new QWidget;
    auto* totals = new QBoxLayout(QBoxLayout::LeftToRight, m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    m_amount = new CustomTextField({.label = s.SUPPLYORDER_amount(), .icon = kMoneyIcon, .readOnly = true});
    m_tax = new CustomTextField({.label = s.SUPPLYORDER_taxTotal(), .icon = kMoneyIcon, .readOnly = true});
    m_grandTotal =
        new CustomTextField({.label = s.SUPPLYORDER_grandTotal(), .icon = kMoneyIcon, .readOnly = true});
    totals->addWidget(m_amount);
    totals->addWidget(m_tax);
    totals->addWidget(m_grandTotal);
    const bool vat = session::signedIn().storeUsesVat;
    m_tax->setVisible(vat);
    m_grandTotal->setVisible(vat);

    // Wide, the bounds stand in the title bar.
    m_topDates = new QWidget;
    auto* topDates = new QHBoxLayout(m_topDates);
    topDates->setContentsMargins(0, 0, 0, 0);

    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().SUPPLYORDERSVIEW_supplyOrders(); },
         .empty = [] { return S::current().SUPPLYORDERSVIEW_youDontHaveSupplyOrderYetPleaseCreateOneFrom(); },
         .addTip = [] { return S::current().SUPPLYORDERSVIEW_createNewSupplyOrder(); },
         .add = [this] { addOrder(); },
         .titleButtons = {m_topDates},
         .filterRow = filterRow,
         .paged = true,
         .cardColumns = {Column::supplier, Column::date, Column::status},
         .card = {.flexValues = {3, 3, 2}},
         .rowHeight = look::supplyRowHeight,
         .fitRows = true, // narrow, the filters stand above the cards and the whole page scrolls
         .open = [this](int row) { openOrder(row); },
         .bottom = m_bottomTotals,
         .retranslate = [this] { retranslate(); }});
    m_page->setRowActions(Column::actions, [this](int row) {
        const S s = S::current();
        return QList<RowAction>{
            {.name = QStringLiteral("details"),
             .icon = kDetailsIcon,
             .colour = look::accentBlue,
             .title = s.SUPPLYORDERSVIEW_viewDetails(),
             .run = [this, row] { openOrder(row); }},
            {.name = QStringLiteral("delete"),
             .icon = kDeleteIcon,
             .colour = look::dangerText,
             .title = s.delete_(),
             .requiresEdit = true,
             .run = [this, row] { QCoro::connect(deleteSupplyOrder(row), this, [] {}); }}};
    });

    l10n::onLanguageChanged(this, [this] { showFilters(); });
    placeLayout();
    showFilters();
    QCoro::connect(start(), this, [] {});
}

QCoro::Task<> SupplyOrderView::start() {
    QPointer<SupplyOrderView> self(this);
    auto& calls = api::APICaller::instance().inventory();
    const auto suppliersCall = calls.getSuppliers();
    const auto inventoriesCall = calls.getAllInventories();
    const auto suppliers = co_await suppliersCall;
    const auto inventories = co_await inventoriesCall;
    if (!self) co_return;
    m_suppliers = !suppliers.failed() && suppliers.entity() ? *suppliers.entity() : QList<SupplierEntity>{};
    m_inventories =
        !inventories.failed() && inventories.entity() ? *inventories.entity() : QList<InventoryEntity>{};
    showFilters();
    m_page->reload();
}

QCoro::Task<ListAnswer<SupplyOrderEntity>> SupplyOrderView::load(ListRequest<SupplyOrderFilter> request) {
    QPointer<SupplyOrderView> self(this);
    const int number = ++m_loads;
    const api::SupplyOrdersRequest body =
        supplyOrdersRequest(request.filter, request.pageIndex, request.pageSize);
    const auto answer = co_await api::APICaller::instance().inventory().getSupplyOrders(body);
    if (!self) co_return {};
    // The totals follow the page they belong to, once it is the one shown.
    const auto totals = [this, self, number, filter = request.filter] {
        if (self) QCoro::connect(loadTotals(number, filter), this, [] {});
    };
    if (answer.failed() || !answer.entity()) {
        ListAnswer<SupplyOrderEntity> failed;
        failed.whenApplied = totals;
        co_return failed;
    }
    co_return ListAnswer<SupplyOrderEntity>(*answer.entity(), totals);
}

QCoro::Task<> SupplyOrderView::loadTotals(int number, SupplyOrderFilter filter) {
    QPointer<SupplyOrderView> self(this);
    const api::SupplyOrdersRequest page = supplyOrdersRequest(filter, 0, 0);
    api::SupplyOrdersTotalRequest request{.suppliersIDs = page.suppliersIDs,
                                          .inventoryIDs = page.inventoryIDs,
                                          .startDateEpoch = page.startDateEpoch,
                                          .endDateEpoch = page.endDateEpoch,
                                          .statusID = page.statusID};
    const auto answer = co_await api::APICaller::instance().inventory().getSupplyOrdersTotalAmount(request);
    if (!self || number != m_loads) co_return;
    const AmountTaxEntity totals = !answer.failed() && answer.entity() ? *answer.entity() : AmountTaxEntity{};
    m_amount->setText(formatMoney(totals.amount));
    m_tax->setText(formatMoney(totals.tax));
    m_grandTotal->setText(formatMoney(totals.total));
    m_totalsAnswered = true;
}

void SupplyOrderView::applyFilter(SupplyOrderFilter filter) {
    m_totalsAnswered = false;
    // Any new choice loads the first page of it, at once.
    m_list.paging.pageIndex = 0;
    QCoro::connect(m_list.loadFilter(std::move(filter)), this, [] {});
    showFilters();
}

void SupplyOrderView::reloadInPlace() {
    QCoro::connect(m_list.reload(), this, [] {});
}

void SupplyOrderView::chooseStatus(int index) {
    SupplyOrderFilter filter = m_list.filter();
    filter.status = index == 1   ? std::optional(SupplyOrderStatusEnum::draft)
                    : index == 2 ? std::optional(SupplyOrderStatusEnum::posted)
                                 : std::nullopt;
    applyFilter(filter);
}

void SupplyOrderView::chooseSuppliers(QList<SupplierEntity> suppliers) {
    SupplyOrderFilter filter = m_list.filter();
    filter.suppliers = std::move(suppliers);
    applyFilter(filter);
}

void SupplyOrderView::chooseInventories(QList<InventoryEntity> inventories) {
    SupplyOrderFilter filter = m_list.filter();
    filter.inventories = std::move(inventories);
    applyFilter(filter);
}

void SupplyOrderView::setStart(const std::optional<QDateTime>& picked) {
    SupplyOrderFilter filter = m_list.filter();
    filter.start = picked ? std::optional(stripSeconds(picked->toUTC())) : std::nullopt;
    applyFilter(filter);
}

void SupplyOrderView::setEnd(const std::optional<QDateTime>& picked) {
    SupplyOrderFilter filter = m_list.filter();
    filter.end = picked ? std::optional(stripSeconds(picked->toUTC())) : std::nullopt;
    applyFilter(filter);
}

QCoro::Task<> SupplyOrderView::pickBound(bool isStart) {
    QPointer<SupplyOrderView> self(this);
    const std::optional<QDateTime>& bound = isStart ? m_list.filter().start : m_list.filter().end;
    const QDateTime shown = bound ? bound->toLocalTime() : QDateTime::currentDateTime();
    const std::optional<QDateTime> picked = co_await Constants::pickDate(this, shown);
    if (!self || !picked) co_return;
    isStart ? setStart(picked) : setEnd(picked);
}

QCoro::Task<> SupplyOrderView::pickSuppliers() {
    QPointer<SupplyOrderView> self(this);
    QStringList chosen;
    for (const qint64 id : supply_orders_view::idsOf(m_list.filter().suppliers))
        chosen << QString::number(id);
    const auto picked = co_await showMultiSelectPicker<SupplierEntity>(
        this, m_suppliers, [](const SupplierEntity& s) { return QString::number(s.id.value_or(0)); },
        [](const SupplierEntity& s) { return s.supplierName.value_or(QString()); }, chosen,
        S::current().SUPPLYORDERSVIEW_supplierName());
    if (!self || !picked) co_return;
    chooseSuppliers(*picked);
}

QCoro::Task<> SupplyOrderView::pickInventories() {
    QPointer<SupplyOrderView> self(this);
    QStringList chosen;
    for (const qint64 id : supply_orders_view::idsOf(m_list.filter().inventories))
        chosen << QString::number(id);
    const auto picked = co_await showMultiSelectPicker<InventoryEntity>(
        this, m_inventories, [](const InventoryEntity& i) { return QString::number(i.id.value_or(0)); },
        [](const InventoryEntity& i) { return i.title.value_or(QString()); }, chosen,
        S::current().SUPPLYORDERSVIEW_inventory());
    if (!self || !picked) co_return;
    chooseInventories(*picked);
}

void SupplyOrderView::addOrder() {
    pushForResult(QStringLiteral("/supply-orders/add"), {}, this, [this] { applyFilter(m_list.filter()); });
}

void SupplyOrderView::openOrder(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const SupplyOrderEntity& order = m_list.rows()[row];
    pushForResult(Routes::withId(QStringLiteral("/supply-orders/:id"), order.id.value_or(0)),
                  QVariant::fromValue(order), this, [this] { reloadInPlace(); });
}

QCoro::Task<> SupplyOrderView::deleteSupplyOrder(int row) {
    QPointer<SupplyOrderView> self(this);
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const SupplyOrderEntity order = m_list.rows()[row];
    const bool draft = supplyOrderStatusFromValue(order.statusID) == SupplyOrderStatusEnum::draft;
    const std::optional<QString> comment = co_await supply_orders_view::askDelete(this, draft);
    if (!self || !comment) co_return;
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().inventory().deleteSupplyOrder(order.id.value_or(0), *comment);
    if (!self) co_return;
    hold.release();
    if (answer.failed()) co_return;
    toastSuccessShow(S::current().SUPPLYORDER_deletedSuccessfully());
    applyFilter(m_list.filter());
}

bool SupplyOrderView::eventFilter(QObject* watched, QEvent* event) {
    // A click on a filter's summary opens its picker, as its chevron does.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* opens = qobject_cast<QAbstractButton*>(watched->property("opens").value<QObject*>())) {
            opens->click();
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

void SupplyOrderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayout();
}

void SupplyOrderView::placeLayout() {
    const int width = window() ? window()->width() : this->width();
    const bool wide = width >= supply_orders_view::kWideFrom;
    const bool narrow = !isLandscape(this);
    const bool changedNarrow = narrow != m_narrow;
    m_narrow = narrow;
    if (wide != m_wide || !m_start->parentWidget()) {
        m_wide = wide;
        // Wide: the bounds beside the add button and the filters in one row; else one column.
        QLayout* into = wide ? m_topDates->layout() : m_bodyDates->layout();
        into->addWidget(m_start);
        into->addWidget(m_end);
        m_bodyDates->setVisible(!wide);
        auto* filters = static_cast<QBoxLayout*>(m_filters->layout());
        filters->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        filters->setStretch(0, wide ? 1 : 0);
        filters->setStretch(1, wide ? 1 : 0);
        if (wide)
            m_status->setFixedWidth(look::supplyFilterWidth);
        else {
            m_status->setMinimumWidth(0);
            m_status->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    if (changedNarrow || !m_totals->parentWidget()) {
        QWidget* place = narrow ? m_bodyTotals : m_bottomTotals;
        place->layout()->addWidget(m_totals);
        static_cast<QBoxLayout*>(m_totals->layout())
            ->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_bodyTotals->setVisible(narrow);
        m_bottomTotals->setVisible(!narrow);
    }
    // The status chips and dates are drawn for the width.
    if (changedNarrow) m_model->setRows(m_list.rows());
}

void SupplyOrderView::showFilters() {
    const SupplyOrderFilter& filter = m_list.filter();
    QStringList suppliers;
    for (const SupplierEntity& s : filter.suppliers)
        suppliers << s.supplierName.value_or(QString());
    QStringList inventories;
    for (const InventoryEntity& i : filter.inventories)
        inventories << i.title.value_or(QString());
    m_supplierFilter->setText(filterSummary(suppliers));
    m_inventoryFilter->setText(filterSummary(inventories));
    const S s = S::current();
    m_status->setItems(
        {{.text = s.SUPPLYORDER_all()}, {.text = s.SUPPLYORDER_draft()}, {.text = s.SUPPLYORDER_posted()}});
    m_status->setSelectedIndex(!filter.status ? 0 : *filter.status == SupplyOrderStatusEnum::draft ? 1 : 2);
    m_start->setText(filter.start ? Constants::formatter().format(filter.start->toLocalTime()) : QString());
    m_end->setText(filter.end ? Constants::formatter().format(filter.end->toLocalTime()) : QString());
    m_startClear->setVisible(filter.start.has_value());
    m_endClear->setVisible(filter.end.has_value());
}

void SupplyOrderView::retranslate() {
    const S s = S::current();
    m_start->input()->setPlaceholderText(s.startDate());
    m_end->input()->setPlaceholderText(s.endDate());
    m_startClear->setTitle(s.removeFilter());
    m_endClear->setTitle(s.removeFilter());
    m_startCalendar->setTitle(s.startDate());
    m_endCalendar->setTitle(s.endDate());
    m_supplierFilter->setLabel(s.SUPPLYORDERSVIEW_supplierName());
    m_inventoryFilter->setLabel(s.SUPPLYORDERSVIEW_inventory());
    m_status->setLabel(s.SUPPLYORDER_status());
    m_amount->setLabel(s.SUPPLYORDER_amount());
    m_tax->setLabel(s.SUPPLYORDER_taxTotal());
    m_grandTotal->setLabel(s.SUPPLYORDER_grandTotal());
}

} // namespace velmora::inventory

#include "moc_supply_orders_view.cpp"
