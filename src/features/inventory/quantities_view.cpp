#include "features/inventory/quantities_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/product_page.h"
#include "api/session_endpoints.h"
#include "core/store_languages.h"
#include "features/catalog/classification_filter_row.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/quantity_conflicts.h"
#include "features/inventory/stock_list.h"
#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/media/branch_inventory_chooser.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "net/row_pictures.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/page_access.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QCoroSignal>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::inventory {

namespace quantities_view {

constexpr IconGlyph kBarcodeIcon = solidIcon(0xF02A); // barcode
constexpr IconGlyph kChevron = solidIcon(0xF054);     // chevron pointing right
constexpr int kNameColumn = 2;
// The card line: picture, name, total and reserved; the picture's share holds its heading with room to
// spare before the name's.
const QList<int> kCardFlex{2, 5, 3, 3};
constexpr int kCardTotalPosition = 2;

QCoro::Task<ListAnswer<ProductEntity>> loadProducts(ListRequest<QuantityFilter> r) {
    api::ProductPageRequest request;
    request.pageIndex = r.pageIndex;
    request.pageSize = r.pageSize;
    request.classificationID = r.filter.classificationId;
    request.showZeros = r.filter.showZeros;
    request.showInactive = r.filter.showInactive;
    request.search = r.search.trimmed();
    if (r.filter.inventoryId) request.inventoryIDs = QList<qint64>{*r.filter.inventoryId};
    const auto response =
        co_await api::APICaller::instance().inventory().getProductsInventoryQTYsForDashboard(request);
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<ProductEntity>{};
}

// The shares of the columns after the ID: the picture's is a medium one, the name's twice that (its two
// languages each stand on one line), the figures' and the active mark's 0.4 of it.
constexpr int kMediumShare = 5;
constexpr int kNameShare = 2 * kMediumShare;
constexpr int kSmallShare = 2;

QList<RecordColumn<ProductEntity>> columns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const ProductEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::quantityIdColumnWidth}},
        {.header = [] { return S::current().QUANTITIESVIEW_image(); },
         .cell = [](const ProductEntity&) { return QString(); },
         .alignment = centred,
         .width = {.share = kMediumShare}},
        {.header = [] { return S::current().QUANTITIESVIEW_productName(); },
         .cell =
             [](const ProductEntity& p) { return StoreLanguages::joined(p.productNameEn, p.productNameAr); },
         .alignment = centred,
         .width = {.share = kNameShare}},
        {.header = [] { return S::current().QUANTITIESVIEW_totalnquantity(); },
         .cell = [](const ProductEntity&) { return QString(); },
         .alignment = centred,
         .width = {.share = kSmallShare}},
        {.header = [] { return S::current().QUANTITIESVIEW_reservednquantity(); },
         .cell = [](const ProductEntity&) { return QString(); },
         .alignment = centred,
         .width = {.share = kSmallShare}},
        {.header = [] { return S::current().active(); },
         .cell = [](const ProductEntity&) { return QString(); },
         .alignment = centred,
         .width = {.share = kSmallShare}},
    };
}

// The row's number: red and smaller at 0, black otherwise (negative ones too).
QVariant figureRole(qint64 value, int role) {
    if (role == Qt::ForegroundRole) return value == 0 ? look::quantityZero : look::black;
    if (role == Qt::FontRole) return value == 0 ? look::quantityZeroFont() : look::quantityFont();
    return {};
}

} // namespace quantities_view

// ---- the table ---------------------------------------------------------------------------------------

QuantityTableModel::QuantityTableModel(QObject* parent)
    : RecordTableModel<ProductEntity>(quantities_view::columns(), parent)
    , m_pictures(new net::RowPictures(
          media::tableImageDecodeWidth(qApp->devicePixelRatio(), look::quantityImageWidth),
          [this] {
              for (int row = 0; row < rows().size(); ++row)
                  emit dataChanged(index(row, kImageColumn), index(row, kImageColumn));
          },
          this)) {}

void QuantityTableModel::setView(const std::optional<InventoryEntity>* scope, const QuantityEdits* edits,
                                 const bool* editing) {
    m_scope = scope;
    m_edits = edits;
    m_editing = editing;
}

QVariant QuantityTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows().size() || !m_scope) return {};
    const ProductEntity& product = rows()[index.row()];
    const int column = index.column();
    if (column == kImageColumn && role == Qt::DecorationRole) {
        // The card's picture (the table shows a TableImage over the cell).
        const QString address = product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty()
                                    ? product.productPhotoDTOs->first().imageURLString.value_or(QString())
                                    : QString();
        return m_pictures->decoration(address, missingPictureImage());
    }
    if (column != kTotalColumn && column != kReservedColumn)
        return RecordTableModel<ProductEntity>::data(index, role);
    const StockFigures figures = stockFigures(product, *m_scope);
    if (column == kTotalColumn && *m_editing && product.id) {
        const QuantityEdit* edit = m_edits->find(*product.id);
        if (role == Qt::DisplayRole && edit) return edit->text;
    }
    const qint64 value = column == kTotalColumn ? figures.total : figures.reserved;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return quantityText(value);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return quantities_view::figureRole(value, role);
}

// ---- the page ----------------------------------------------------------------------------------------

QuantitiesView::QuantitiesView(QWidget* parent)
    : QWidget(parent)
    , m_list(&quantities_view::loadProducts, {.clearOnFailure = true})
    , m_model(new QuantityTableModel(this)) {
    using namespace quantities_view;
    const S s = S::current();

    // The page always works on the first branch: the selector only shows it.
    m_places = new media::BranchInventoryChooser(
        this, {.allText = [] { return S::current().QUANTITIES_VIEW_all(); },
               .allFrom = 2,
               .fixedBranch = true,
               .branchLabel = [] { return S::current().QUANTITIESVIEW_selectBranch(); },
               .inventoryLabel = [] { return S::current().QUANTITIESVIEW_selectInventory(); }});
    m_model->setView(&m_places->inventory(), &m_edits, &m_editing);
    auto* dimmed = new QGraphicsOpacityEffect(m_places->branchBox());
    dimmed->setOpacity(0.5);
    m_places->branchBox()->setGraphicsEffect(dimmed);
    connect(m_places, &media::BranchInventoryChooser::branchesLoaded, this, [this] {
        m_edits.clear();
        m_editing = false;
        if (noBranch()) frame()->setLoading(false); // no list to wait for
        redraw();
    });
    connect(m_places, &media::BranchInventoryChooser::inventoriesLoaded, this, [this] {
        if (noBranch()) {
            redraw(); // nothing else loads: the page says that the store has no branch
            return;
        }
        QCoro::connect(applyFilter(), this, [] {});
    });
    connect(m_places, &media::BranchInventoryChooser::inventoryChosen, this, [this] {
        m_edits.clear();
        leaveEditing();
        QCoro::connect(applyFilter(), this, [] {});
    });

    // The scan button shows once the camera answers that it can be used.
    auto* scan =
        new media::BarcodeScannerGate(new ActionButton(&DashboardPalette::color1, kBarcodeIcon, [this] {
            QPointer<QuantitiesView> self(this);
            media::openBarcodeReader([self](std::optional<QString> text) {
                if (!self || !text) return;
                self->m_search->setText(*text);
                self->m_list.searchNow(*text);
            });
        }));
    m_filterRow = new catalog::ClassificationFilterRow(
        {.onChosen = [this](std::optional<qint64> id) { chooseClassification(id); },
         .search = {.suffix = scan, .onChanged = [this](const QString& text) { m_list.setSearch(text); }},
         .searchHint = [] { return S::current().PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice(); },
         .switches = {{.title = [] { return S::current().PRODUCTSVIEW_showZeroes(); },
                       .onChanged =
                           [this](bool on) {
                               QuantityFilter filter = m_list.filter();
                               filter.showZeros = on;
                               m_list.setFilter(filter);
                           }}},
         .onShowInactive =
             [this](bool on) {
                 QuantityFilter filter = m_list.filter();
                 filter.showInactive = on;
                 m_list.setFilter(filter);
             }});
    m_search = m_filterRow->search();
    m_zeros = m_filterRow->switchAt(0);
    m_inactive = m_filterRow->showInactive();

    // Over the paging: Cancel and the edit button.
    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    m_cancel = new SubmitButton(
        s.QUANTITIESVIEW_Cancel(), [this] { QCoro::connect(cancel(), this, [] {}); }, true);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_edit = new SubmitButton(
        s.QUANTITIESVIEW_Edit(), [this] { QCoro::connect(pressEdit(), this, [] {}); }, true);
    m_edit->setObjectName(QStringLiteral("edit"));
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_cancel);
    bottomRow->addWidget(m_edit);

    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().QUANTITIESVIEW_quantities(); },
         .empty = [this] { return emptyStateText(); },
         .howTo =
             [] {
                 return S::current()
                     .HOWTO_QUANTITIES_youCanIncreaseProductQuantitiesUsingTwoMethodsManuallyOr();
             },
         .howToWidth = look::quantityHowToWidth,
         .filterRow = m_filterRow,
         .paged = true,
         .titleFields = {m_places->branchBox(), m_places->inventoryBox()},
         .titleFieldWidth = look::quantitySelectorWidth,
         .cardColumns = {QuantityTableModel::kImageColumn, kNameColumn, QuantityTableModel::kTotalColumn,
                         QuantityTableModel::kReservedColumn},
         .card = {.flexValues = kCardFlex, .rowHeight = look::quantityCardHeight},
         .rowHeight = look::quantityRowHeight,
         .headingHeight = look::quantityRowHeight,
         .busyOverRows = true,
         .bottom = bottom},
        [this] {
            // The typed quantities know every row shown before the cells are made again for them.
            if (!m_list.busy()) m_edits.addProducts(m_list.rows(), m_places->inventory());
            m_model->setRows(m_list.rows());
        });
    QTableView* view = m_page->table()->table();
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != QuantityTableModel::kImageColumn || index.row() >= m_list.rows().size()) return;
        const auto& photos = m_list.rows()[index.row()].productPhotoDTOs;
        if (photos && !photos->isEmpty() && photos->first().imageURLString)
            media::openImageViewer(*photos, 0, QStringLiteral("quantities"));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { placeRowWidgets(); });
    // After the page's own drawing, which shows the table whenever it has rows.
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    onWindowResized(this, [this] { redraw(); });
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(start(), this, [] {});
}

TitleWidget* QuantitiesView::frame() const {
    return m_page->frame();
}

ResponsiveTable* QuantitiesView::table() const {
    return m_page->table();
}

PaginationButtons* QuantitiesView::pagination() const {
    return m_page->paging();
}

QLabel* QuantitiesView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

QLineEdit* QuantitiesView::quantityField(int row) const {
    return fieldOf(row, table()->showsCards());
}

QLineEdit* QuantitiesView::fieldOf(int row, bool card) const {
    QWidget* cell =
        card ? table()->cards()->indexWidget(m_model->index(row, 0))
             : table()->table()->indexWidget(m_model->index(row, QuantityTableModel::kTotalColumn));
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

void QuantitiesView::retranslate() {
    const S s = S::current();
    m_places->retranslate();
    m_cancel->setText(s.QUANTITIESVIEW_Cancel());
    m_cancel->label()->setText(s.QUANTITIESVIEW_Cancel());
}

QCoro::Task<> QuantitiesView::start() {
    QPointer<QuantitiesView> self(this);
    auto& calls = api::APICaller::instance();
    auto branchesCall = calls.inventory().getMerchantCompanyBranches();
    auto classificationsCall = calls.classifications().getClassifications();
    auto profileCall = calls.session().getMerchantCompanyProfile();
    const auto branches = co_await branchesCall;
    const auto classifications = co_await classificationsCall;
    const auto profile = co_await profileCall;
    if (!self) co_return;
    m_classifications = !classifications.failed() && classifications.entity() ? *classifications.entity()
                                                                              : QList<ClassificationEntity>{};
    m_classificationsAnswered = true;
    if (!profile.failed() && profile.entity()) m_company = *profile.entity();
    m_filterRow->setClassifications(m_classifications);
    co_await m_places->setBranches(!branches.failed() && branches.entity() ? *branches.entity()
                                                                           : QList<CompanyBranchEntity>{});
}

QCoro::Task<> QuantitiesView::applyFilter() {
    QuantityFilter filter = m_list.filter();
    filter.classificationId = m_classification;
    const std::optional<InventoryEntity>& inventory = m_places->inventory();
    filter.inventoryId = isSpecificInventory(inventory) ? inventory->id : std::nullopt;
    co_await m_list.loadFilter(filter);
}

void QuantitiesView::chooseInventory(int index) {
    m_places->chooseInventory(index);
}

WizardDropdown* QuantitiesView::inventoryDropdown() const {
    return m_places->inventoryBox();
}

QList<InventoryEntity> QuantitiesView::inventories() const {
    return inventoryScope(m_places->inventories()).list;
}

const std::optional<InventoryEntity>& QuantitiesView::selectedInventory() const {
    return m_places->inventory();
}

bool QuantitiesView::noBranch() const {
    const std::optional<CompanyBranchEntity>& branch = m_places->branch();
    return m_places->branchesAnswered() && (!branch || !branch->id);
}

void QuantitiesView::chooseClassification(std::optional<qint64> id) {
    if (id == m_classification) return;
    m_search->setText(QString());
    m_list.setSearch(QString());
    m_classification = id;
    m_edits.clear();
    leaveEditing();
    m_filterRow->setChosen(id);
    QCoro::connect(applyFilter(), this, [] {});
}

void QuantitiesView::leaveEditing() {
    m_editing = false;
    redraw();
}

bool QuantitiesView::mayEdit() const {
    return m_company && m_company->useSimpleInventory.value_or(false);
}

QCoro::Task<std::optional<InventoryEntity>> QuantitiesView::pickInventory() {
    using namespace quantities_view;
    const QList<InventoryEntity> choices = pickableInventories(m_places->inventories());
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::inventoryPickerGap);
    auto picked = std::make_shared<std::optional<InventoryEntity>>();
    QList<QPushButton*> cards;
    for (const InventoryEntity& inventory : choices) {
        auto* card = new QPushButton(list);
        card->setCursor(Qt::PointingHandCursor);
        card->setFlat(true);
        card->setObjectName(QStringLiteral("inventoryCard"));
        auto* row = new QHBoxLayout(card);
        QColor ground = AppTheme::palette().color3;
        ground.setAlpha(look::inventoryPickerTileAlpha);
        auto* tile = new Panel(
            {.fill = ground, .border = {}, .radius = look::inventoryPickerTileRadius, .padding = 0, .gap = 0},
            card);
        tile->setFixedSize(look::inventoryPickerTile, look::inventoryPickerTile);
        auto* icon = new QLabel(tile);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(iconPixmap(kInventoryIcon, look::fieldIconSize, AppTheme::palette().color3));
        tile->body()->addWidget(icon);
        auto* title = new QLabel(inventory.title.value_or(QString()), card);
        title->setFont(look::inventoryPickerFont());
        auto* chevron = new QLabel(card);
        chevron->setPixmap(iconPixmap(kChevron, look::fieldIconSize, look::greyText)
                               .transformed(layoutDirection() == Qt::RightToLeft ? QTransform().scale(-1, 1)
                                                                                 : QTransform()));
        row->addWidget(tile);
        row->addWidget(title, 1);
        row->addWidget(chevron);
        card->setMinimumHeight(look::inventoryPickerTile + 2 * look::inventoryPickerGap);
        applyButtonLook(card, {.fill = look::white,
                               .border = look::dividerLine,
                               .radius = look::inventoryPickerCardRadius,
                               .focusBorder = AppTheme::palette().color3});
        cards << card;
        column->addWidget(card);
    }
    if (choices.isEmpty()) {
        auto* none = new QLabel(
            S::current().QUANTITIESVIEW_youDontHaveInventoriesYetPleaseGoToCompanyInventories(), list);
        none->setAlignment(Qt::AlignCenter);
        none->setWordWrap(true);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        column->addWidget(none);
    }
    column->addStretch(1);
    AlertDialog* dialog =
        customAlertDialog({list}, this, kInventoryIcon, S::current().QUANTITIESVIEW_selectInventory(),
                          {.cross = CrossAlignment::stretch,
                           .height = look::inventoryPickerHeight,
                           .scrollable = true,
                           .width = look::inventoryPickerWidth});
    if (!dialog) {
        delete list;
        co_return std::nullopt;
    }
    dialog->setObjectName(QStringLiteral("inventoryPicker"));
    for (int i = 0; i < cards.size(); ++i)
        connect(cards[i], &QPushButton::clicked, dialog, [dialog, picked, inventory = choices[i]] {
            *picked = inventory;
            dialog->closeDialog();
        });
    if (!cards.isEmpty()) cards.first()->setFocus();
    co_await untilClosed(dialog);
    co_return *picked;
}

QCoro::Task<> QuantitiesView::pressEdit() {
    QPointer<QuantitiesView> self(this);
    if (!mayEdit()) co_return;
    if (!m_editing && !isSpecificInventory(m_places->inventory())) {
        const std::optional<InventoryEntity> picked = co_await pickInventory();
        if (!self || !picked) co_return;
        m_places->setInventory(picked);
        m_edits.clear();
        co_await applyFilter();
        if (!self) co_return;
    }
    m_editing = !m_editing;
    if (m_editing) {
        m_edits.addProducts(m_list.rows(), m_places->inventory());
        m_model->setRows(m_list.rows());
        redraw();
        co_return;
    }
    co_await submit();
}

QCoro::Task<> QuantitiesView::submit() {
    QPointer<QuantitiesView> self(this);
    redraw();
    if (!m_edits.anyChanged()) {
        m_edits.clear();
        co_await m_list.reload();
        co_return;
    }
    const std::optional<QList<InventoryUpdateEntity>> updates =
        m_edits.updates(m_places->inventory() ? m_places->inventory()->id.value_or(0) : 0);
    if (!updates) {
        // Nothing is sent; the typed texts stay for the next time edit mode is entered.
        toastErrorShow(S::current().QUANTITIESVIEW_qauntitiesMustBeOfTypeNumber());
        m_model->setRows(m_list.rows());
        co_return;
    }
    LoadingHold hold(this);
    const auto response =
        co_await api::APICaller::instance().inventory().updateQuantitiesUsingSimpleTransaction(*updates);
    if (!self) co_return;
    hold.release();
    if (response.failed()) {
        m_model->setRows(m_list.rows());
        co_return;
    }
    const QList<InventoryQuantityConflictEntity> conflicts =
        response.entity() ? *response.entity() : QList<InventoryQuantityConflictEntity>{};
    m_edits.clear();
    co_await m_list.reload();
    if (!self) co_return;
    if (conflicts.isEmpty()) {
        toastSuccessShow(S::current().QUANTITIESVIEW_quantitiesUpdatedSuccessfully());
        co_return;
    }
    toastInfoShow(S::current().QUANTITIESVIEW_conflictSomeSkipped({.count = conflicts.size()}));
    showQuantityConflictsDialog(this, conflicts, [self](bool anyRowApplied) {
        if (!self || !anyRowApplied) return;
        self->m_edits.clear();
        QCoro::connect(self->m_list.reload(), self.data(), [] {});
    });
}

QCoro::Task<> QuantitiesView::cancel() {
    m_editing = false;
    m_edits.clear();
    redraw();
    co_await m_list.reload();
}

void QuantitiesView::typed(int row, qint64 productId, QLineEdit* field, const QString& text) {
    if (text.isEmpty()) field->setText(QStringLiteral("0"));
    m_edits.setText(productId, field->text());
    // The row's field of the other form (table or card) shows the same text.
    for (const bool card : {false, true})
        if (QLineEdit* other = fieldOf(row, card);
            other && other != field && other->text() != field->text()) {
            const QSignalBlocker quiet(other);
            other->setText(field->text());
        }
}

void QuantitiesView::placeRowWidgets() {
    ResponsiveTable* rows = table();
    QTableView* view = rows->table();
    const QList<ProductEntity>& products = m_model->rows();
    QList<QWidget*> tableFields;
    QList<QWidget*> cardFields;
    for (int row = 0; row < products.size(); ++row) {
        const ProductEntity& product = products[row];
        std::optional<QString> address;
        if (product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty())
            address = product.productPhotoDTOs->first().imageURLString;
        auto* image = new media::TableImage(address, product.id.value_or(0), QStringLiteral("quantities"),
                                            look::quantityImageShown);
        image->setCursor(address ? Qt::PointingHandCursor : Qt::ArrowCursor);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setIndexWidget(m_model->index(row, QuantityTableModel::kImageColumn), image);
        auto* activeBox = new QWidget;
        auto* activeRow = new QHBoxLayout(activeBox);
        activeRow->setContentsMargins(0, 0, 0, 0);
        activeRow->addWidget(
            new ActiveIcon(product.isActive.value_or(false), look::quantityActiveSize, activeBox), 0,
            Qt::AlignCenter);
        view->setIndexWidget(m_model->index(row, QuantityTableModel::kActiveColumn), activeBox);
        const QModelIndex total = m_model->index(row, QuantityTableModel::kTotalColumn);
        const QuantityEdit* edit = product.id ? m_edits.find(*product.id) : nullptr;
        if (!m_editing || !edit) {
            view->setIndexWidget(total, nullptr);
            rows->cards()->setIndexWidget(m_model->index(row, 0), nullptr);
            continue;
        }
        // The field in the table's cell, and over the Total of the row's card.
        const qint64 id = *product.id;
        const auto quantityField = [this, row, id](const QString& text, QWidget* parent) {
            auto* field = new QLineEdit(text, parent);
            field->setObjectName(QStringLiteral("quantity"));
            field->setValidator(Constants::intFormatter());
            field->setAlignment(Qt::AlignCenter);
            field->setInputMethodHints(Qt::ImhDigitsOnly);
            field->setMaximumWidth(look::quantityFieldWidth);
            connect(field, &QLineEdit::textChanged, this,
                    [this, row, id, field](const QString& typedText) { typed(row, id, field, typedText); });
            return field;
        };
        auto* box = new QWidget;
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(look::quantityChipGap, 0, look::quantityChipGap, 0);
        QLineEdit* inTable = quantityField(edit->text, box);
        boxRow->addWidget(inTable, 0, Qt::AlignCenter);
        view->setIndexWidget(total, box);
        tableFields << inTable;
        auto* onCard = quantityField(edit->text, nullptr);
        cardFields << onCard;
        onCard->setFixedWidth(look::quantityCardFieldWidth);
        rows->cards()->setIndexWidget(m_model->index(row, 0),
                                      new CardCellWidget(onCard, quantities_view::kCardFlex,
                                                         quantities_view::kCardTotalPosition,
                                                         look::quantityCardHeight));
    }
    chainCellWidgets(view, tableFields);
    chainCellWidgets(rows->cards(), cardFields);
}

QString QuantitiesView::emptyStateText() const {
    const S s = S::current();
    const bool inventoriesDone = noBranch() || m_places->inventoriesAnswered();
    const bool productsDone = noBranch() || (m_list.answered() && !m_list.busy());
    if (m_places->branchesAnswered() && m_places->branches().isEmpty())
        return s.QUANTITIESVIEW_youDontHaveBranchesYetPleaseGoToCompanyBranches();
    if (m_places->inventories().isEmpty() && inventoriesDone && productsDone)
        return s.QUANTITIESVIEW_youDontHaveInventoriesYetPleaseGoToCompanyInventories();
    if (m_classifications.isEmpty() && inventoriesDone && m_classificationsAnswered)
        return s.QUANTITIESVIEW_youDontHaveClassificationsYetPleaseCreateOneFromClassifications();
    if (m_list.rows().isEmpty() && inventoriesDone && productsDone)
        return s.QUANTITIESVIEW_youDontHaveProductsYetInThisClassification();
    return {};
}

void QuantitiesView::redraw() {
    const S s = S::current();
    // A store without a branch, an inventory or a classification asks for no products to show (or shows
    // none): the page says why in the rows' place.
    const QString empty = emptyStateText();
    if (!empty.isEmpty() &&
        (noBranch() || empty != s.QUANTITIESVIEW_youDontHaveProductsYetInThisClassification())) {
        m_page->statePanel()->setTexts({.empty = empty});
        m_page->statePanel()->setState(ListState::empty);
        table()->hide();
    }
    m_cancel->setVisible(m_editing);
    m_edit->setVisible(mayEdit());
    const QString editText = m_editing ? s.submit() : s.QUANTITIESVIEW_Edit();
    m_edit->setText(editText); // what the button says to assistive tools, with its label
    m_edit->label()->setText(editText);
}

} // namespace velmora::inventory

#include "moc_quantities_view.cpp"
