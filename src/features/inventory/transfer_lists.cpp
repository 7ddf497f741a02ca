#include "features/inventory/transfer_lists.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/inventory/transfer_editor.h"
#include "features/media/branch_inventory_chooser.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/orient_row_column.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace transfer_lists {

constexpr IconGlyph kListIcon = solidIcon(0xF03A); // list

// The texts of the two lists, each under its own keys.
struct Texts {
    QString title, selectBranch, selectInventory, addedBy, date, from, to, state, details, none, noBranches,
        noInventories;
};

Texts textsOf(TransferDirection direction) {
    const S s = S::current();
    if (direction == TransferDirection::outgoing)
        return {s.TRANSFERSOUTGOINGVIEW_outgoingTransfers(),
                s.TRANSFERSOUTGOINGVIEW_selectBranch(),
                s.TRANSFERSOUTGOINGVIEW_selectInventory(),
                s.TRANSFERSOUTGOINGVIEW_addedBy(),
                s.TRANSFERSOUTGOINGVIEW_date(),
                s.TRANSFERSOUTGOINGVIEW_fromInventory(),
                s.TRANSFERSOUTGOINGVIEW_toInventory(),
                s.TRANSFERSOUTGOINGVIEW_state(),
                s.TRANSFERSOUTGOINGVIEW_transferDetails(),
                s.TRANSFERSOUTGOINGVIEW_youDontHaveAnyOutgoingTransfersYet(),
                s.TRANSFERSOUTGOINGVIEW_youDontHaveBranchesYetPleaseGoToCompanyBranches(),
                s.TRANSFERSOUTGOINGVIEW_youDontHaveInventoriesYetPleaseGoToCompanyInventories()};
    return {s.TRANSFERSINCOMINGVIEW_incomingTransfers(),
            s.TRANSFERSINCOMINGVIEW_selectBranch(),
            s.TRANSFERSINCOMINGVIEW_selectInventory(),
            s.TRANSFERSINCOMINGVIEW_addedBy(),
            s.TRANSFERSINCOMINGVIEW_date(),
            s.TRANSFERSINCOMINGVIEW_fromInventory(),
            s.TRANSFERSINCOMINGVIEW_toInventory(),
            s.TRANSFERSINCOMINGVIEW_state(),
            s.TRANSFERSINCOMINGVIEW_transferDetails(),
            s.TRANSFERSINCOMINGVIEW_youDontHaveAnyIncomingTransfersYet(),
            s.TRANSFERSINCOMINGVIEW_youDontHaveBranchesYetPleaseGoToCompanyBranches(),
            s.TRANSFERSINCOMINGVIEW_youDontHaveInventoriesYetPleaseGoToCompanyInventories()};
}

QString stateName(const TransferEntity& t) {
    return t.state ? t.state->stateNameLocalized().value_or(QString()) : QString();
}

// The state in its colour.
class TransferTableModel : public RecordTableModel<TransferEntity> {
public:
    using RecordTableModel<TransferEntity>::RecordTableModel;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid() && index.column() == TransfersView::kStateColumn &&
            index.row() < rows().size())
            return QColor::fromRgba(transferStateColor(rows()[index.row()].stateID));
        return RecordTableModel<TransferEntity>::data(index, role);
    }
};

} // namespace transfer_lists

QList<RecordColumn<TransferEntity>> transferColumns(TransferDirection direction, const bool* narrow) {
    using transfer_lists::textsOf;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const TransferEntity& t) { return t.id ? QString::number(*t.id) : QString(); },
         .alignment = centred},
        {.header = [direction] { return textsOf(direction).addedBy; },
         .cell = [](const TransferEntity& t) { return t.addedBy ? QString::number(*t.addedBy) : QString(); },
         .alignment = centred},
        {.header = [direction] { return textsOf(direction).date; },
         .cell = [narrow](const TransferEntity& t) { return transferDateText(t.creationDate, *narrow); },
         .alignment = centred},
        {.header = [direction] { return textsOf(direction).from; },
         .cell =
             [](const TransferEntity& t) {
                 return t.fromInventory ? t.fromInventory->title.value_or(QString()) : QString();
             },
         .alignment = centred},
        {.header = [direction] { return textsOf(direction).to; },
         .cell =
             [](const TransferEntity& t) {
                 return t.toInventory ? t.toInventory->title.value_or(QString()) : QString();
             },
         .alignment = centred},
        {.header = [direction] { return textsOf(direction).state; },
         .cell = [](const TransferEntity& t) { return transfer_lists::stateName(t); },
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .cell = [](const TransferEntity&) { return QString(); },
         .alignment = centred},
    };
}

TransfersView::TransfersView(TransferDirection direction, QWidget* parent)
    : QWidget(parent)
    , m_direction(direction)
    , m_list(
          [direction](ListRequest<TransferListFilter> r) -> QCoro::Task<ListAnswer<TransferEntity>> {
              auto& calls = api::APICaller::instance().inventory();
              const qint64 id = r.filter.inventoryId.value_or(0);
              auto reply = direction == TransferDirection::outgoing
                               ? calls.getOrganatingInventoryTransferRequests(id)
                               : calls.getDestinationInventoryTransferRequests(id);
              const auto answer = co_await reply;
              if (answer.failed()) co_return {};
              co_return answer.entity() ? *answer.entity() : QList<TransferEntity>{};
          },
          {.clearOnFailure = true}) {
    const transfer_lists::Texts texts = transfer_lists::textsOf(direction);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_places = new media::BranchInventoryChooser(
        body, {.branchLabel = [direction] { return transfer_lists::textsOf(direction).selectBranch; },
               .inventoryLabel = [direction] { return transfer_lists::textsOf(direction).selectInventory; }});
    for (WizardDropdown* box : {m_places->branchBox(), m_places->inventoryBox()})
        box->setMaximumWidth(look::transferSelectorWidth);
    connect(m_places, &media::BranchInventoryChooser::branchesLoaded, this, [this] {
        m_frame->setLoading(false);
        redraw();
    });
    connect(m_places, &media::BranchInventoryChooser::branchChosen, this, [this] { redraw(); });
    connect(m_places, &media::BranchInventoryChooser::inventoriesLoaded, this, [this] { showTransfers(); });
    connect(m_places, &media::BranchInventoryChooser::inventoryChosen, this, [this] {
        m_keepRows = false;
        showTransfers();
    });
    auto* selectors = new OrientRowColumn({m_places->branchBox(), m_places->inventoryBox()}, false, body);
    selectors->box()->addStretch(1);
    column->addWidget(selectors);

    auto* area = new QWidget(body);
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    m_empty = new QLabel(area);
    m_empty->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_empty->setWordWrap(true);
    areaColumn->addWidget(m_empty);
    m_model = new transfer_lists::TransferTableModel(transferColumns(direction, &m_narrow), this);
    m_table = new ResponsiveTable(m_model, {kDateColumn, kStateColumn}, {}, area);
    QTableView* view = m_table->table();
    view->verticalHeader()->setDefaultSectionSize(look::transferRowHeight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, look::transferIdWidth);
    header->setSectionResizeMode(kActionsColumn, QHeaderView::Fixed);
    header->resizeSection(kActionsColumn, look::transferActionsWidth);
    areaColumn->addWidget(m_table, 1);
    m_loading = new CustomLoading(false, 0, area, body);
    column->addWidget(m_loading, 1);

    QWidget* top = nullptr;
    if (direction == TransferDirection::outgoing) {
        m_create = addButton([this] { create(); });
        m_create->setToolTip(S::current().TRANSFERSOUTGOINGVIEW_createATransfer());
        top = m_create;
    }
    m_frame = new TitleWidget(body, false, texts.title, {.loadingBoolToCheck = true, .topChild = top}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&m_list, &ListQueryBase::changed, this, [this] {
        if (!m_list.busy()) m_keepRows = false;
        m_model->setRows(m_list.rows());
        placeRowWidgets();
        redraw();
    });
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        m_model->setRows(m_list.rows());
        placeRowWidgets();
        redraw();
    });
    redraw();
    QCoro::connect(m_places->load(), this, [] {});
}

WizardDropdown* TransfersView::branchBox() const {
    return m_places->branchBox();
}

WizardDropdown* TransfersView::inventoryBox() const {
    return m_places->inventoryBox();
}

bool TransfersView::spinnerShown() const {
    return m_loading->loading();
}

void TransfersView::chooseBranch(int index) {
    m_places->chooseBranch(index);
}

void TransfersView::chooseInventory(int index) {
    m_places->chooseInventory(index);
}

// The chosen inventory's requests.
void TransfersView::showTransfers() {
    redraw();
    const std::optional<InventoryEntity>& inventory = m_places->inventory();
    if (inventory && inventory->id)
        QCoro::connect(m_list.loadFilter({.inventoryId = inventory->id}), this, [] {});
}

void TransfersView::reloadInPlace() {
    if (!m_places->inventory() || !m_places->inventory()->id) return;
    m_keepRows = true;
    QCoro::connect(m_list.reload(), this, [] {});
}

void TransfersView::create() {
    if (!m_places->branch() || !m_places->inventory()) return;
    pushForResult(QStringLiteral("/transfers/add"), {}, this, [this] { reloadInPlace(); });
}

void TransfersView::openDetails(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const bool outgoing = m_direction == TransferDirection::outgoing;
    std::function<QString()> title;
    if (!outgoing) title = [] { return S::current().TRANSFERSINCOMINGVIEW_transferDetails(); };
    auto* details = new AddDetailsTransferView(AddEditMode::edit, title, m_list.rows()[row].id, outgoing);
    pushBuiltForResult(details, this, [this] { reloadInPlace(); });
}

void TransfersView::placeRowWidgets() {
    const QString title = transfer_lists::textsOf(m_direction).details;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        auto* button = new ActionButton(&DashboardPalette::color1, transfer_lists::kListIcon,
                                        [this, row] { openDetails(row); }, {.title = title});
        auto* cell = new QWidget;
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(button, 0, Qt::AlignCenter);
        m_table->table()->setIndexWidget(m_model->index(row, kActionsColumn), cell);
    }
}

QString TransfersView::emptyStateText() const {
    const transfer_lists::Texts texts = transfer_lists::textsOf(m_direction);
    const media::BranchInventoryChooser& places = *m_places;
    if (places.branchesAnswered() && places.branches().isEmpty()) return texts.noBranches;
    if (places.inventoriesAnswered() && places.inventories().isEmpty() && places.branchesAnswered())
        return texts.noInventories;
    const std::optional<InventoryEntity>& inventory = places.inventory();
    const bool settled = places.inventoriesAnswered() &&
                         (!inventory || !inventory->id || (m_list.answered() && !m_list.busy()));
    if (places.branchesAnswered() && settled && m_list.rows().isEmpty()) return texts.none;
    return {};
}

void TransfersView::redraw() {
    const bool inventoriesPending = m_places->branchesAnswered() && !m_places->inventoriesAnswered();
    const std::optional<InventoryEntity>& inventory = m_places->inventory();
    const bool transfersPending =
        inventory && inventory->id && (!m_list.answered() || (m_list.busy() && !m_keepRows));
    m_loading->setLoading(inventoriesPending || transfersPending);
    const QString empty = emptyStateText();
    m_empty->setText(empty);
    m_empty->setVisible(!empty.isEmpty());
    m_table->setVisible(empty.isEmpty());
}

void TransfersView::retranslate() {
    const transfer_lists::Texts texts = transfer_lists::textsOf(m_direction);
    m_frame->titleLabel()->setText(texts.title);
    m_places->retranslate();
    if (m_create) m_create->setToolTip(S::current().TRANSFERSOUTGOINGVIEW_createATransfer());
}

void TransfersView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = m_table->showsCards();
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    m_model->setRows(m_list.rows());
    placeRowWidgets();
}

} // namespace velmora::inventory

#include "moc_transfer_lists.cpp"
