#include "features/inventory/transactions_view.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "core/store_languages.h"
#include "features/catalog/product_search.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/inventory/transaction_details_view.h"
#include "features/inventory/transfer_editor.h"
#include "features/media/branch_inventory_chooser.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/orient_row_column.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace transactions_view {

constexpr IconGlyph kListIcon = solidIcon(0xF03A);        // list
constexpr IconGlyph kOrderIcon = solidIcon(0xF49E);       // box-open
constexpr IconGlyph kSupplyOrderIcon = solidIcon(0xF472); // dolly
constexpr IconGlyph kSentIcon = solidIcon(0xF2F5);        // right-from-bracket
constexpr IconGlyph kReceivedIcon = solidIcon(0xF2F6);    // right-to-bracket
constexpr IconGlyph kCalendarIcon = solidIcon(0xF073);    // calendar-days
constexpr IconGlyph kRemoveIcon = solidIcon(0xF00D);      // xmark
constexpr IconGlyph kOpenIcon = solidIcon(0xF35D);        // up-right-from-square
constexpr Argb kRed500 = 0xFFF44336;

QCoro::Task<ListAnswer<TransactionEntity>> loadTransactions(ListRequest<LedgerFilter> r) {
    const auto response = co_await api::APICaller::instance().inventory().getInventoryTransactions(
        ledgerQuery(r.filter, r.pageIndex, r.pageSize));
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<TransactionEntity>{};
}

QString header(LedgerColumn column) {
    const S s = S::current();
    switch (column) {
    case LedgerColumn::id:
        return s.id();
    case LedgerColumn::inventory:
        return s.TRANSACTIONSVIEW_inventory();
    case LedgerColumn::type:
        return s.TRANSACTIONSVIEW_type();
    case LedgerColumn::changes:
        return s.TRANSACTIONSVIEW_changes();
    case LedgerColumn::addedBy:
        return s.TRANSACTIONSVIEW_addedBy();
    case LedgerColumn::before:
        return s.TRANSACTIONSVIEW_before();
    case LedgerColumn::change:
        return s.TRANSACTIONSVIEW_change();
    case LedgerColumn::after:
        return s.TRANSACTIONSVIEW_after();
    case LedgerColumn::date:
        return s.TRANSACTIONSVIEW_date();
    case LedgerColumn::actions:
        return s.actions();
    }
    return {};
}

QList<RecordColumn<TransactionEntity>> recordColumns(const QList<LedgerColumn>& kinds, qint64 productId) {
    QList<RecordColumn<TransactionEntity>> columns;
    for (LedgerColumn kind : kinds)
        columns.append(
            {.header = [kind] { return header(kind); },
             .cell = [kind, productId](const TransactionEntity& t) { return ledgerCell(kind, t, productId); },
             .alignment = kind == LedgerColumn::type || kind == LedgerColumn::changes
                              ? Qt::Alignment(Qt::AlignCenter)
                              : Qt::Alignment(Qt::AlignLeading | Qt::AlignVCenter),
             .width = kind == LedgerColumn::id        ? ColumnWidth{.fixed = look::ledgerIdWidth}
                      : kind == LedgerColumn::actions ? ColumnWidth{.fixed = look::ledgerActionsWidth}
                                                      : ColumnWidth{.share = 1}});
    return columns;
}

// A type chip: the chosen one filled with the type's darker colour, the others outlined in it.
void styleChip(QPushButton* chip, const QColor& ink, bool chosen) {
    ButtonLook chipLook = outlinedButtonLook(chosen ? look::white : ink, ink);
    chipLook.fill = chosen ? ink : QColor(AppTheme::dashWindowBackground);
    chipLook.radius = look::quantityChipRadius;
    chipLook.paddingX = look::quantityChipPaddingX;
    chipLook.minHeight = look::quantityChipHeight;
    chipLook.focusBorder = ink;
    applyButtonLook(chip, chipLook);
}

// The details button's hover panel: the compact details of the row, scrolling inside at most 620 x 460.
// It stands in for the button's tooltip.
class PeekHover : public QObject {
public:
    PeekHover(TransactionEntity transaction, QWidget* button)
        : QObject(button)
        , m_button(button)
        , m_transaction(std::move(transaction)) {
        setObjectName(QStringLiteral("peekHover"));
        button->installEventFilter(this);
    }
    ~PeekHover() override { delete m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_button) return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::Enter:
            show();
            return false;
        case QEvent::Leave:
        case QEvent::Hide:
            if (m_panel) m_panel->hide();
            return false;
        default:
            return false;
        }
    }

private:
    void show() {
        if (!m_panel) {
            m_panel = new Card({.radius = 0, .shadow = 0, .border = look::dividerLine});
            m_panel->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
            m_panel->setObjectName(QStringLiteral("ledgerPeek"));
            auto* column = new QVBoxLayout(m_panel);
            auto* scroll = new QScrollArea(m_panel);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(new TransactionDetailsView({}, m_transaction, true));
            column->addWidget(scroll);
            m_panel->resize(look::ledgerPeekWidth, look::ledgerPeekHeight);
        }
        m_panel->setLayoutDirection(m_button->layoutDirection());
        const QPoint below = m_button->mapToGlobal(QPoint(m_button->width() / 2, m_button->height()));
        m_panel->move(below.x() - (m_button->layoutDirection() == Qt::RightToLeft ? 0 : m_panel->width()),
                      below.y());
        m_panel->show();
    }

    QWidget* m_button;
    TransactionEntity m_transaction;
    Card* m_panel = nullptr;
};

// The columns of a card's line.
QList<int> cardColumnsOf(const QList<LedgerColumn>& kinds) {
    const bool perProduct = kinds.contains(LedgerColumn::before);
    QList<int> kept;
    for (LedgerColumn kind :
         perProduct ? QList<LedgerColumn>{LedgerColumn::inventory, LedgerColumn::type, LedgerColumn::before,
                                          LedgerColumn::change, LedgerColumn::after}
                    : QList<LedgerColumn>{LedgerColumn::inventory, LedgerColumn::type, LedgerColumn::changes,
                                          LedgerColumn::date})
        if (kinds.contains(kind)) kept << int(kinds.indexOf(kind));
    return kept;
}

} // namespace transactions_view

QList<LedgerColumn> ledgerColumns(bool perProduct, bool withInventory) {
    using C = LedgerColumn;
    QList<C> columns{C::id};
    if (withInventory) columns << C::inventory;
    columns << C::type;
    if (perProduct)
        columns << C::addedBy << C::before << C::change << C::after;
    else
        columns << C::changes << C::addedBy;
    columns << C::date << C::actions;
    return columns;
}

QString ledgerCell(LedgerColumn column, const TransactionEntity& t, qint64 productId) {
    switch (column) {
    case LedgerColumn::id:
        return t.id ? QString::number(*t.id) : QString();
    case LedgerColumn::inventory:
        return t.inventory ? t.inventory->title.value_or(QString()) : QString();
    case LedgerColumn::type:
        return transactionTypeLabel(t);
    case LedgerColumn::changes: {
        const TransactionChanges changes = transactionChanges(t);
        // A signed number keeps its sign in front in an Arabic line.
        const QString summary = l10n::isolate(changes.summary, Qt::LeftToRight);
        if (changes.items == 0) return summary;
        return S::current().TRANSACTIONSVIEW_items({.count = int(changes.items)}) + QStringLiteral(" · ") +
               summary;
    }
    case LedgerColumn::addedBy:
        return recordedBy(t.addedBy);
    case LedgerColumn::before:
        return productMovement(t, productId).before;
    case LedgerColumn::change:
        return l10n::isolate(productMovement(t, productId).change, Qt::LeftToRight);
    case LedgerColumn::after:
        return productMovement(t, productId).after;
    case LedgerColumn::date:
        return ledgerDateText(t.creationDate);
    case LedgerColumn::actions:
        return {};
    }
    return {};
}

LedgerTableModel::LedgerTableModel(QList<LedgerColumn> columns, qint64 productId, QObject* parent)
    : RecordTableModel<TransactionEntity>(transactions_view::recordColumns(columns, productId), parent)
    , m_kinds(std::move(columns))
    , m_productId(productId) {}

void LedgerTableModel::setShape(QList<LedgerColumn> columns, qint64 productId) {
    m_kinds = std::move(columns);
    m_productId = productId;
    setColumns(transactions_view::recordColumns(m_kinds, productId));
}

QVariant LedgerTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows().size() || index.column() >= m_kinds.size()) return {};
    const TransactionEntity& t = rows()[index.row()];
    const LedgerColumn kind = m_kinds[index.column()];
    switch (role) {
    case Qt::BackgroundRole:
        return QColor::fromRgba(transactionRowTint(t));
    case Qt::ForegroundRole:
        if (kind == LedgerColumn::inventory) return look::ledgerInventoryText;
        if (kind == LedgerColumn::changes) return QColor::fromRgba(transactionChanges(t).color);
        if (kind == LedgerColumn::change)
            return QColor::fromRgba(productMovement(t, m_productId).changeColor);
        return {};
    case Qt::FontRole:
        if (kind == LedgerColumn::changes || kind == LedgerColumn::change) return look::ledgerBoldFont();
        if (kind == LedgerColumn::before || kind == LedgerColumn::after) return look::ledgerFigureFont();
        return look::ledgerCellFont();
    case Qt::ToolTipRole:
        if (kind == LedgerColumn::change && isReservationType(t.transactionTypeID))
            return S::current().TRANSACTIONSVIEW_reserveHoldTooltip();
        return RecordTableModel<TransactionEntity>::data(index, role);
    default:
        return RecordTableModel<TransactionEntity>::data(index, role);
    }
}

TransactionsView::TransactionsView(std::optional<ProductEntity> product, QWidget* parent)
    : QWidget(parent)
    , m_product(std::move(product))
    , m_list(&transactions_view::loadTransactions, {.clearOnFailure = true}) {
    using namespace transactions_view;
    const S s = S::current();
    m_list.paging.pageSize = 20;

    auto* filters = new QWidget;
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, 0);

    m_places = new media::BranchInventoryChooser(
        filters, {.allText = [] { return S::current().TRANSACTIONSVIEW_allInventories(); },
                  .branchLabel = [] { return S::current().TRANSACTIONSVIEW_selectBranch(); },
                  .inventoryLabel = [] { return S::current().TRANSACTIONSVIEW_selectInventory(); },
                  .searchableBranches = true});
    // One branch needs no choice.
    m_places->branchBox()->setVisible(false);
    connect(m_places, &media::BranchInventoryChooser::branchesLoaded, this, [this] {
        m_places->branchBox()->setVisible(m_places->branches().size() > 1);
        const std::optional<CompanyBranchEntity>& branch = m_places->branch();
        if (!branch || !branch->id) m_page->frame()->setLoading(false); // no list to wait for
        redraw();
    });
    connect(m_places, &media::BranchInventoryChooser::branchChosen, this, [this] { redraw(); });
    connect(m_places, &media::BranchInventoryChooser::inventoriesLoaded, this, [this] {
        const std::optional<CompanyBranchEntity>& branch = m_places->branch();
        if (branch && branch->id) QCoro::connect(m_list.loadFilter(chosenFilter()), this, [] {});
    });
    connect(m_places, &media::BranchInventoryChooser::inventoryChosen, this, [this] { applyChoices(); });
    // The product filter: the search of the store's products, the chosen one shown in it with its clear
    // button.
    m_productSearch = new catalog::CustomProductSearch(
        {.selectedProduct = m_product,
         .onSelected = [this](const std::optional<ProductEntity>& picked) { chooseProduct(picked); },
         .height = look::ledgerProductSearchHeight},
        filters);
    m_productSearch->setObjectName(QStringLiteral("productSearch"));
    auto* pickers = new OrientRowColumn({m_places->branchBox(), m_places->inventoryBox(), m_productSearch},
                                        true, filters);
    pickers->box()->setStretch(0, 1);
    pickers->box()->setStretch(1, 1);
    pickers->box()->setStretch(2, 2);
    column->addWidget(pickers);

    // The two bounds: read-only fields with the calendar and, while set, the remove button.
    const auto boundField = [&](bool isStart) {
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        auto* clear =
            new ActionButton(QColor::fromRgba(kRed500), kRemoveIcon,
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
        auto* field = new CustomTextField({.label = isStart ? s.startDate() : s.endDate(),
                                           .icon = std::nullopt, // the calendar button is the field's one
                                           .readOnly = true,
                                           .suffix = buttons},
                                          filters);
        field->setMaximumWidth(look::ledgerDateFieldWidth);
        return field;
    };
    m_start = boundField(true);
    m_end = boundField(false);
    m_perProduct = new CustomSwitch(
        [this](bool on) {
            m_perProductView = on;
            reshape();
            redraw();
        },
        true, {.title = s.TRANSACTIONSVIEW_perProductView()}, filters);
    m_perProduct->setMaximumWidth(look::ledgerSwitchWidth);
    auto* dates = new QWidget(filters);
    auto* datesRow = new WrapLayout(dates, look::ledgerChipGap, look::ledgerChipGap);
    datesRow->addWidget(m_start);
    datesRow->addWidget(m_end);
    datesRow->addWidget(m_perProduct);
    m_start->setMinimumWidth(look::ledgerPickerWidth);
    m_end->setMinimumWidth(look::ledgerPickerWidth);
    column->addWidget(dates);

    m_chipBox = new QWidget(filters);
    new WrapLayout(m_chipBox, look::ledgerChipGap, look::ledgerChipGap);
    column->addWidget(m_chipBox);

    const bool perProduct = m_product && m_product->id && m_perProductView;
    m_tableShape = {perProduct, true, m_product ? m_product->id.value_or(0) : 0};
    m_model = new LedgerTableModel(ledgerColumns(perProduct, true), std::get<2>(m_tableShape), this);
    m_page = new ListPage(this, m_list, m_model,
                          {.title = [] { return S::current().TRANSACTIONSVIEW_transactions(); },
                           .empty = [this] { return emptyStateText(); },
                           .filterRow = filters,
                           .paged = true,
                           .cardColumns = cardColumnsOf(m_model->kinds()),
                           .rowHeight = look::ledgerRowHeight,
                           .headingHeight = look::ledgerHeaderHeight,
                           .fitRows = true,
                           .busyOverRows = true,
                           .back = m_product.has_value()});
    m_page->table()->table()->setWordWrap(false);
    placeRowActions();

    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showChips();
        redraw();
    });
    showChips();
    redraw();
    QCoro::connect(start(), this, [] {});
}

WizardDropdown* TransactionsView::branchDropdown() const {
    return m_places->branchBox();
}

WizardDropdown* TransactionsView::inventoryDropdown() const {
    return m_places->inventoryBox();
}

bool TransactionsView::noBranch() const {
    const std::optional<CompanyBranchEntity>& branch = m_places->branch();
    return m_places->branchesAnswered() && (!branch || !branch->id);
}

std::optional<qint64> TransactionsView::inventoryId() const {
    return m_places->inventory() ? m_places->inventory()->id : std::nullopt;
}

TitleWidget* TransactionsView::frame() const {
    return m_page->frame();
}

ResponsiveTable* TransactionsView::table() const {
    return m_page->table();
}

PaginationButtons* TransactionsView::pagination() const {
    return m_page->paging();
}

QLabel* TransactionsView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

bool TransactionsView::spinnerShown() const {
    const ListStatePanel* panel = m_page->statePanel();
    return m_page->busyShown() || m_page->frame()->loadingIndicator()->isVisibleTo(m_page->frame()) ||
           (panel->state() == ListState::loading && panel->isVisibleTo(m_page->frame()));
}

QCoro::Task<> TransactionsView::start() {
    QPointer<TransactionsView> self(this);
    auto& calls = api::APICaller::instance().inventory();
    const auto branchesCall = calls.getMerchantCompanyBranches();
    const auto typesCall = calls.getTypesForTransactions();
    const auto branches = co_await branchesCall;
    const auto types = co_await typesCall;
    if (!self) co_return;
    m_types = !types.failed() && types.entity() ? *types.entity() : QList<TransactionTypeEntity>{};
    showChips();
    co_await m_places->setBranches(!branches.failed() && branches.entity() ? *branches.entity()
                                                                           : QList<CompanyBranchEntity>{});
}

void TransactionsView::chooseBranch(int index) {
    m_places->chooseBranch(index);
}

void TransactionsView::chooseInventory(int index) {
    m_places->chooseInventory(index);
}

void TransactionsView::chooseType(std::optional<qint64> typeId) {
    if (typeId == m_typeId) return;
    m_typeId = typeId;
    showChips();
    applyChoices();
}

void TransactionsView::chooseProduct(std::optional<ProductEntity> product) {
    m_product = std::move(product);
    const auto idOf = [](const std::optional<ProductEntity>& p) { return p ? p->id : std::nullopt; };
    if (idOf(m_productSearch->selectedProduct()) != idOf(m_product))
        m_productSearch->setSelectedProduct(m_product);
    retranslate();
    applyChoices();
}

void TransactionsView::setStart(std::optional<QDateTime> picked) {
    m_startBound = picked ? std::optional<QDateTime>(dateBound(*picked)) : std::nullopt;
    retranslate();
    applyChoices();
}

void TransactionsView::setEnd(std::optional<QDateTime> picked) {
    m_endBound = picked ? std::optional<QDateTime>(dateBound(*picked)) : std::nullopt;
    retranslate();
    applyChoices();
}

LedgerFilter TransactionsView::chosenFilter() const {
    LedgerFilter filter;
    filter.typeId = m_typeId;
    filter.inventoryId = inventoryId();
    filter.productId = m_product ? m_product->id : std::nullopt;
    if (m_startBound) filter.startSeconds = m_startBound->toSecsSinceEpoch();
    if (m_endBound) filter.endSeconds = m_endBound->toSecsSinceEpoch();
    return filter;
}

void TransactionsView::applyChoices() {
    // Every narrower choice starts again at the first page.
    if (m_places->branch() && m_places->inventoriesAnswered()) m_list.setFilter(chosenFilter());
    reshape();
    redraw();
}

QCoro::Task<> TransactionsView::pickBound(bool isStart) {
    QPointer<TransactionsView> self(this);
    const std::optional<QDateTime>& bound = isStart ? m_startBound : m_endBound;
    const QDateTime shown = bound ? bound->toLocalTime() : QDateTime::currentDateTime();
    const std::optional<QDateTime> picked = co_await Constants::pickDate(this, shown);
    if (!self || !picked) co_return;
    isStart ? setStart(picked) : setEnd(picked);
}

void TransactionsView::openDocument(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const TransactionEntity& t = m_list.rows()[row];
    switch (ledgerAction(t)) {
    case LedgerAction::viewOrder:
        if (t.orderID) Router::root()->push(Routes::withId(QStringLiteral("/orders/:id"), *t.orderID));
        return;
    case LedgerAction::viewSupplyOrder:
        Router::root()->push(
            Routes::withId(QStringLiteral("/supply-orders/:id"), t.supplyOrderID.value_or(0)));
        return;
    case LedgerAction::transferAsSender:
    case LedgerAction::transferAsReceiver: {
        auto* details = new AddDetailsTransferView(
            AddEditMode::edit, [] { return S::current().TRANSACTIONSVIEW_transferDetails(); },
            t.transferRequestID, ledgerAction(t) == LedgerAction::transferAsSender);
        pushBuiltForResult(details, this, [this] { m_page->reloadKeepingRows(); });
        return;
    }
    case LedgerAction::none:
        return;
    }
}

void TransactionsView::peek(int row) {
    using namespace transactions_view;
    if (row < 0 || row >= m_list.rows().size()) return;
    const TransactionEntity transaction = m_list.rows()[row];
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TransactionDetailsView({}, transaction, true, content));
    auto* full =
        new QPushButton(QIcon(iconPixmap(kOpenIcon, look::ledgerActionIconSize, AppTheme::palette().color1)),
                        S::current().TRANSACTIONSVIEW_viewAsFullPage(), content);
    full->setObjectName(QStringLiteral("fullPage"));
    full->setFlat(true);
    full->setCursor(Qt::PointingHandCursor);
    column->addWidget(full, 0, Qt::AlignLeading);
    const int height = window() ? int(window()->height() * look::ledgerSheetShare) : look::ledgerPeekHeight;
    AlertDialog* sheet =
        customAlertDialog({content}, this, kListIcon, S::current().TRANSACTIONSVIEW_transactionDetails(),
                          {.cross = CrossAlignment::stretch, .maxHeight = height, .scrollable = true});
    if (!sheet) {
        delete content;
        return;
    }
    sheet->setObjectName(QStringLiteral("transactionPeek"));
    connect(full, &QPushButton::clicked, sheet, [sheet, transaction] {
        sheet->closeDialog();
        Router::root()->pushBuilt(new TransactionDetailsView(
            [] { return S::current().TRANSACTIONSVIEW_transactionDetails(); }, transaction, false));
    });
}

void TransactionsView::placeRowActions() {
    using namespace transactions_view;
    m_page->setRowActions(m_model->columnOf(LedgerColumn::actions), [this](int row) {
        const TransactionEntity& t = m_model->rows()[row];
        const S s = S::current();
        QList<RowAction> actions{{.name = QStringLiteral("peek"),
                                  .icon = kListIcon,
                                  .colour = &DashboardPalette::color1,
                                  .title = s.TRANSACTIONSVIEW_transactionDetails(),
                                  .run = [this, row] { peek(row); }}};
        const auto document = [&](const QString& title, const QColor& colour, IconGlyph icon) {
            actions.append({.name = QStringLiteral("documentButton"),
                            .icon = icon,
                            .colour = colour,
                            .title = title,
                            .run = [this, row] { openDocument(row); }});
        };
        switch (ledgerAction(t)) {
        case LedgerAction::viewOrder:
            document(s.TRANSACTIONSVIEW_viewOrder(), look::ledgerOrderButton, kOrderIcon);
            break;
        case LedgerAction::viewSupplyOrder:
            document(s.TRANSACTIONSVIEW_viewSupplyOrder(), look::ledgerSupplyOrderButton, kSupplyOrderIcon);
            break;
        case LedgerAction::transferAsSender:
            document(s.TRANSACTIONSVIEW_transferDetails(), look::ledgerSentButton, kSentIcon);
            break;
        case LedgerAction::transferAsReceiver:
            document(s.TRANSACTIONSVIEW_transferDetails(), look::ledgerReceivedButton, kReceivedIcon);
            break;
        case LedgerAction::none:
            break;
        }
        return actions;
    });
}

void TransactionsView::reshape() {
    using namespace transactions_view;
    const bool perProduct = m_product && m_product->id && m_perProductView;
    const bool withInventory = !inventoryId();
    const qint64 productId = m_product ? m_product->id.value_or(0) : 0;
    if (m_tableShape == std::tuple(perProduct, withInventory, productId)) return;
    m_tableShape = {perProduct, withInventory, productId};
    const QList<LedgerColumn> kinds = ledgerColumns(perProduct, withInventory);
    m_page->setCardColumns(cardColumnsOf(kinds));
    // No buttons in the old columns: the new ones lay the rows out again with them.
    m_page->setRowActions(-1, {});
    m_model->setShape(kinds, productId);
    placeRowActions();
}

void TransactionsView::showChips() {
    using namespace transactions_view;
    for (QPushButton* chip : m_chips)
        delete chip;
    m_chips.clear();
    const auto add = [this](const QString& text, std::optional<qint64> id, const QColor& ink) {
        auto* chip = new QPushButton(text, m_chipBox);
        chip->setCursor(Qt::PointingHandCursor);
        styleChip(chip, ink, id == m_typeId);
        connect(chip, &QPushButton::clicked, this, [this, id] { chooseType(id); });
        m_chipBox->layout()->addWidget(chip);
        m_chips << chip;
    };
    add(S::current().TRANSACTION_VIEW_all(), std::nullopt, AppTheme::palette().color3);
    for (const TransactionTypeEntity& type : m_types)
        if (type.id)
            add(type.localizedName().value_or(QString()), type.id,
                QColor::fromRgba(transactionTypeInk(type.id)));
}

void TransactionsView::retranslate() {
    const S s = S::current();
    m_places->retranslate();
    m_startClear->setTitle(s.removeFilter());
    m_endClear->setTitle(s.removeFilter());
    m_startCalendar->setTitle(s.startDate());
    m_endCalendar->setTitle(s.endDate());
    m_start->setLabel(s.startDate());
    m_end->setLabel(s.endDate());
    m_start->setText(m_startBound ? Constants::formatter().format(m_startBound->toLocalTime()) : QString());
    m_end->setText(m_endBound ? Constants::formatter().format(m_endBound->toLocalTime()) : QString());
    m_perProduct->title()->setText(s.TRANSACTIONSVIEW_perProductView());
}

QString TransactionsView::emptyStateText() const {
    const S s = S::current();
    if (noBranch()) return s.TRANSACTIONSVIEW_youDontHaveBranchesYetPleaseGoToCompanyBranches();
    if (m_places->inventoriesAnswered() && m_places->inventories().isEmpty())
        return s.TRANSACTIONSVIEW_youDontHaveInventoriesYetPleaseGoToCompanyInventories();
    return s.TRANSACTIONSVIEW_youDontHaveTransactionsYetInThisType();
}

void TransactionsView::redraw() {
    using namespace transactions_view;
    // A store without branches asks for no list: the page says why at once.
    if (noBranch()) {
        m_page->statePanel()->setTexts({.empty = emptyStateText()});
        m_page->statePanel()->setState(ListState::empty);
    }
    m_perProduct->setVisible(m_product.has_value());
    m_startClear->setVisible(m_startBound.has_value());
    m_endClear->setVisible(m_endBound.has_value());
    // Each table row's details button shows the row's details while the pointer rests on it.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (ActionButton* button = m_page->rowAction(row, QStringLiteral("peek"));
            button && !button->findChild<QObject*>(QStringLiteral("peekHover"), Qt::FindDirectChildrenOnly))
            new PeekHover(m_model->rows()[row], button);
}

} // namespace velmora::inventory

#include "moc_transactions_view.cpp"
