#include "features/inventory/transfer_lists.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/inventory/transfer_editor.h"
#include "features/media/branch_inventory_chooser.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/push_for_result.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/list_state_panel.h"
#include "ui/orient_row_column.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/wizard_dropdown.h"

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
         .alignment = centred,
         .width = {.fixed = look::transferIdWidth}},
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
         .alignment = centred,
         .width = {.fixed = look::transferActionsWidth}},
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
    auto* filters = new QWidget;
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, 0);
    m_places = new media::BranchInventoryChooser(
        filters,
        {.branchLabel = [direction] { return transfer_lists::textsOf(direction).selectBranch; },
         .inventoryLabel = [direction] { return transfer_lists::textsOf(direction).selectInventory; }});
    for (WizardDropdown* box : {m_places->branchBox(), m_places->inventoryBox()})
        box->setMaximumWidth(look::transferSelectorWidth);
    connect(m_places, &media::BranchInventoryChooser::branchesLoaded, this, [this] { redraw(); });
    connect(m_places, &media::BranchInventoryChooser::branchChosen, this, [this] { redraw(); });
    connect(m_places, &media::BranchInventoryChooser::inventoriesLoaded, this, [this] { showTransfers(); });
    connect(m_places, &media::BranchInventoryChooser::inventoryChosen, this, [this] { showTransfers(); });
    auto* selectors = new OrientRowColumn({m_places->branchBox(), m_places->inventoryBox()}, false, filters);
    selectors->box()->addStretch(1);
    column->addWidget(selectors);

    m_model = new transfer_lists::TransferTableModel(transferColumns(direction, &m_narrow), this);
    const bool outgoing = direction == TransferDirection::outgoing;
    m_page =
        new ListPage(this, m_list, m_model,
                     {.title = [direction] { return transfer_lists::textsOf(direction).title; },
                      .empty = [this] { return emptyStateText(); },
                      .addTip = [] { return S::current().TRANSFERSOUTGOINGVIEW_createATransfer(); },
                      .add = outgoing ? std::function<void()>([this] { create(); }) : std::function<void()>(),
                      .filterRow = filters,
                      .cardColumns = {kDateColumn, kStateColumn},
                      .rowHeight = look::transferRowHeight,
                      .fitRows = true,
                      .busyOverRows = true,
                      .open = [this](int row) { openDetails(row); }});
    m_page->table()->table()->setSelectionMode(QAbstractItemView::NoSelection);
    m_page->setRowActions(kActionsColumn, [this](int row) {
        return QList<RowAction>{{.name = QStringLiteral("details"),
                                 .icon = transfer_lists::kListIcon,
                                 .colour = &DashboardPalette::color1,
                                 .title = transfer_lists::textsOf(m_direction).details,
                                 .run = [this, row] { openDetails(row); }}};
    });
    l10n::onLanguageChanged(this, [this] { m_places->retranslate(); });
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    redraw();
    QCoro::connect(m_places->load(), this, [] {});
}

WizardDropdown* TransfersView::branchBox() const {
    return m_places->branchBox();
}

WizardDropdown* TransfersView::inventoryBox() const {
    return m_places->inventoryBox();
}

TitleWidget* TransfersView::frame() const {
    return m_page->frame();
}

ResponsiveTable* TransfersView::table() const {
    return m_page->table();
}

QLabel* TransfersView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

QWidget* TransfersView::createButton() const {
    return m_page->addButton();
}

// The frame's first load, the ring over shown rows, or the state panel's spinner of a list on its way.
bool TransfersView::spinnerShown() const {
    const ListStatePanel* panel = m_page->statePanel();
    return m_page->busyShown() || m_page->frame()->loadingIndicator()->isVisibleTo(m_page->frame()) ||
           (panel->state() == ListState::loading && panel->isVisibleTo(m_page->frame()));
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
    m_page->reloadKeepingRows();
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

QString TransfersView::emptyStateText() const {
    const transfer_lists::Texts texts = transfer_lists::textsOf(m_direction);
    const media::BranchInventoryChooser& places = *m_places;
    if (places.branchesAnswered() && places.branches().isEmpty()) return texts.noBranches;
    if (places.branchesAnswered() && places.inventoriesAnswered() && places.inventories().isEmpty())
        return texts.noInventories;
    return texts.none;
}

void TransfersView::redraw() {
    const media::BranchInventoryChooser& places = *m_places;
    // While the chosen branch's inventories load, the page waits for them as for its first list.
    if (places.branchesAnswered() && !places.inventoriesAnswered()) {
        m_page->frame()->setLoading(true);
        return;
    }
    // A store without branches or inventories asks for no list: the page says why once they answered.
    const bool nothingToLoad =
        places.branchesAnswered() && (places.branches().isEmpty() || places.inventories().isEmpty());
    if (!nothingToLoad) {
        m_page->frame()->setLoading(!m_list.answered());
        return;
    }
    m_page->frame()->setLoading(false);
    m_page->statePanel()->setTexts({.empty = emptyStateText()});
    m_page->statePanel()->setState(ListState::empty);
    m_page->table()->setVisible(false); // the rows of the inventory chosen before go
}

void TransfersView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cards write the date shorter.
    const bool narrow = m_page->table()->showsCards();
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    m_model->setRows(m_list.rows());
}

} // namespace velmora::inventory

#include "moc_transfer_lists.cpp"
