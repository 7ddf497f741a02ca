#include "features/inventory/inventory_screens.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "features/inventory/branch_screens.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_decisions.h"
#include "features/inventory/stock_list.h"
#include "features/subscriptions/save_with_additions.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace inventory_screens {

constexpr int kIdColumn = 0;
constexpr int kActionsColumn = 3;

QCoro::Task<ListAnswer<InventoryEntity>> loadInventories(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().inventory().getAllInventories();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<InventoryEntity>{};
}

} // namespace inventory_screens

QList<RecordColumn<InventoryEntity>> inventoryColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const InventoryEntity& i) { return i.id ? QString::number(*i.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().INVENTORYVIEW_title(); },
         .cell = [](const InventoryEntity& i) { return i.title.value_or(QString()); },
         .alignment = centred},
        {.header = [] { return S::current().INVENTORYVIEW_assignedBranch(); },
         .cell = [](const InventoryEntity& i) { return inventoryBranchText(i); },
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .alignment = centred,
         .width = {.fixed = look::stockActionsWidth}},
    };
}

InventoryView::InventoryView(QWidget* parent)
    : QWidget(parent)
    , m_list(&inventory_screens::loadInventories, {.clearOnFailure = true})
    , m_model(new RecordTableModel<InventoryEntity>(inventoryColumns(), this)) {
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().INVENTORYVIEW_inventories(); },
         .empty =
             [] { return S::current().INVENTORYVIEW_youDontHaveInventoriesYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().INVENTORYVIEW_addInventory(); },
         .howTo =
             [] {
                 return S::current()
                     .HOWTO_INVENTORY_inventoriesRepresentYourStorageLocationsLikeWarehousesWhereProductQuantities();
             },
         .add =
             [this] {
                 pushForResult(QStringLiteral("/store-inventories/add"), {}, this,
                               [this] { m_page->reload(); });
             },
         .cardColumns = {1, 2},
         .card = {.flexValues = {3, 3}},
         .fitRows = true,
         .open = [this](int row) { openEditor(row); },
         // The ID column is for wide windows only.
         .redraw =
             [this] {
                 m_page->table()->table()->setColumnHidden(inventory_screens::kIdColumn, !isLandscape(this));
             }});
    m_page->setRowActions(inventory_screens::kActionsColumn, [this](int row) {
        return QList<RowAction>{editAction([this, row] { openEditor(row); }), deleteAction([this, row] {
                                    QCoro::connect(deleteInventory(row), this, [] {});
                                })};
    });
    m_page->reload();
}

void InventoryView::openEditor(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const InventoryEntity& inventory = m_list.rows()[row];
    pushForResult(QStringLiteral("/store-inventories/") + idText(inventory.id) + QStringLiteral("/edit"),
                  QVariant::fromValue(inventory), this, [this] { m_page->reload(); });
}

QCoro::Task<> InventoryView::deleteInventory(int row) {
    QPointer<InventoryView> self(this);
    if (row < 0 || row >= m_list.rows().size()) co_return;
    const qint64 id = m_list.rows()[row].id.value_or(0);
    const S s = S::current();
    const bool gone = co_await confirmedCall(
        this, kInventoryIcon, s.INVENTORYVIEW_deleteThisInventory(), s.INVENTORYVIEW_inventories(),
        [id] { return api::APICaller::instance().inventory().deleteInventory(id); }, s.deletedSuccessfully());
    if (self && gone) co_await m_list.reload();
}

// ---- the editor ------------------------------------------------------------------------------------

AddEditInventory::AddEditInventory(AddEditMode mode, std::optional<InventoryEntity> entity, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    auto* form = new QWidget;
    QVBoxLayout* column = editorColumn(form);
    if (!adding()) {
        m_id = new CustomTextField({.label = S::current().id(), .readOnly = true}, form);
        column->addWidget(m_id);
    }
    m_title = new CustomTextField({.label = S::current().ADDEDITINVENTORY_title()}, form);
    m_title->setObjectName(QStringLiteral("inventoryTitle"));
    column->addWidget(m_title);
    m_heading = new QLabel(form);
    m_heading->setFont(look::stockSectionFont());
    column->addWidget(m_heading);

    auto* box = new Panel({.fill = look::inventoryBranchBoxFill,
                           .border = look::inventoryBranchBoxBorder,
                           .radius = look::inventoryBranchBoxRadius},
                          form);
    box->setObjectName(QStringLiteral("branchBox"));
    box->setFixedHeight(look::inventoryBranchBoxHeight);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(look::stockEditorPadding, 0, look::stockEditorPadding, 0);
    m_branchIcon = new QLabel(box);
    m_branchIcon->setPixmap(iconPixmap(kShopIcon, look::inventoryBranchIconSize, look::inventoryBranchIcon));
    m_branchName = new QLabel(box);
    m_branchName->setFont(look::inventoryBranchNameFont());
    // The kit's look button: its icon stays beside its label in the middle in Arabic too.
    ButtonLook branchLook = filledButtonLook(AppTheme::palette().color1);
    branchLook.radius = look::inventoryBranchBoxRadius;
    branchLook.paddingX = look::stockEditorGap;
    branchLook.focusBorder = look::black;
    branchLook.icon = kBranchIcon;
    branchLook.iconSize = look::fieldIconSize;
    m_branchButton = lookButton(QString(), branchLook, box);
    m_branchButton->setObjectName(QStringLiteral("branchButton"));
    m_branchButton->setMinimumHeight(look::branchDropDownHeight);
    connect(m_branchButton, &QPushButton::clicked, this, [this] { chooseBranch(); });
    boxRow->addWidget(m_branchIcon);
    boxRow->addWidget(m_branchName, 1);
    boxRow->addWidget(m_branchButton, 0, Qt::AlignCenter);
    column->addWidget(box);
    column->addStretch(1);

    QScrollArea* scroll = transparentScroll(form);
    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(scroll, true, QString(), {.botChild = m_submit}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    fill();
    const std::optional<qint64> id = adding() || !m_entity ? std::nullopt : m_entity->id;
    m_page = new EditorPage<InventoryEntries, InventoryEntity>(
        this, entries(), [this] { return entries(); },
        [id](const InventoryEntries& e) -> Checked<InventoryEntity> {
            return inventoryFromForm(e.title, e.branch, id);
        });
    m_page->setSubmitButton(m_submit);
}

void AddEditInventory::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.INVENTORYVIEW_addInventory()
                                            : s.INVENTORYVIEW_editInventory());
    if (m_id) m_id->setLabel(s.id());
    m_title->setLabel(s.ADDEDITINVENTORY_title());
    m_heading->setText(s.ADDEDITINVENTORY_branch());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    showBranch();
}

void AddEditInventory::showBranch() {
    const S s = S::current();
    m_branchIcon->setVisible(m_branch.has_value());
    m_branchName->setVisible(m_branch.has_value());
    m_branchName->setText(m_branch ? m_branch->branchName.value_or(QString()) : QString());
    m_branchButton->setText(m_branch ? s.ADDEDITINVENTORY_changeBranch() : s.ADDEDITINVENTORY_assignBranch());
    if (m_branch)
        m_branchButton->setMinimumWidth(0);
    else
        m_branchButton->setFixedWidth(look::inventoryBranchButtonWidth);
    if (m_branch) m_branchButton->setMaximumWidth(QWIDGETSIZE_MAX);
}

void AddEditInventory::fill() {
    if (adding() || !m_entity) return;
    m_id->setText(idText(m_entity->id));
    m_title->setText(m_entity->title.value_or(QString()));
    m_branch = m_entity->merchantCompanyBranch;
    showBranch();
}

RoutePage* AddEditInventory::chooseBranch() {
    Router* router = Router::root();
    if (!router) return nullptr;
    RoutePage* page = router->pushBuilt(new BranchesView(true, m_branch));
    if (!page) return nullptr;
    connect(page, &RoutePage::closed, this, [this](const QVariant& result) {
        // Only a chosen branch counts; the back arrow's false changes nothing.
        if (result.metaType() == QMetaType::fromType<CompanyBranchEntity>())
            m_branch = result.value<CompanyBranchEntity>();
        showBranch();
    });
    return page;
}

InventoryEntries AddEditInventory::entries() const {
    return {m_title->text(), m_branch};
}

QCoro::Task<> AddEditInventory::save() {
    const S s = S::current();
    if (!adding()) {
        co_await m_page->submit(
            [](const InventoryEntity& inventory) {
                return api::APICaller::instance().inventory().updateInventory(inventory);
            },
            s.ADDEDITINVENTORY_inventoryUpdatedSuccessfully());
        co_return;
    }
    // The store's add-ons may not cover another inventory: the purchase of more is offered (over no
    // overlay), then the same inventory is created again.
    co_await m_page->submit(
        [this](const InventoryEntity& inventory) {
            return subscriptions::saveWithAdditions(this, [inventory] {
                return api::APICaller::instance().inventory().createInventory(inventory);
            });
        },
        s.ADDEDITINVENTORY_inventoryCreatedSuccessfully(), {.overlay = SaveOverlay::bySend});
}

} // namespace velmora::inventory

#include "moc_inventory_screens.cpp"
