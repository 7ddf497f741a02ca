#include "features/products/products_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "features/catalog/classification_filter_row.h"
#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/media/branch_inventory_chooser.h"
#include "features/media/image_viewer.h"
#include "features/products/products_import.h"
#include "features/products/products_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/permissions.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "session/signed_in_session.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/confirmed_call.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/page_access.h"
#include "ui/pagination.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"

#include <QCoroCore>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::products {

namespace products_view_detail {

constexpr IconGlyph kBarcodeIcon = solidIcon(0xF02A); // barcode
constexpr IconGlyph kMenuIcon = solidIcon(0xF142);    // ellipsis-vertical
constexpr IconGlyph kEditIcon = solidIcon(0xF044);    // pen-to-square
constexpr IconGlyph kDeleteIcon = solidIcon(0xF2ED);  // trash-can
constexpr IconGlyph kEnableIcon = solidIcon(0xF204);  // toggle-off: the product is off
constexpr IconGlyph kDisableIcon = solidIcon(0xF205); // toggle-on: the product is on
constexpr IconGlyph kCopyIcon = regularIcon(0xF0C5);  // copy

// The columns of the table.
enum Column { kId, kImage, kName, kPrice, kQuantity, kActive, kActions, kColumnCount };
// The card line below the wide layout keeps the picture, the name, the price and the quantity.
const QList<int> kCardColumns{kImage, kName, kPrice, kQuantity};
const QList<int> kCardShares{2, 4, 3, 2};

// "Stop Order Mode" reads the same in both languages.
const QString kStopOrderMode = QStringLiteral("Stop Order Mode");

bool offersDisable(const ProductEntity& product) {
    return product.isActive.value_or(true);
}

} // namespace products_view_detail

using namespace products_view_detail;

// The rows of the table, the quantity in its colour: red for none, grey when not tracked.
class ProductsTableModel : public RecordTableModel<ProductEntity> {
public:
    ProductsTableModel(QList<RecordColumn<ProductEntity>> columns, const ProductsView* view, QObject* parent)
        : RecordTableModel<ProductEntity>(std::move(columns), parent)
        , m_view(view) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid() && index.row() < rows().size() &&
            index.column() == kQuantity) {
            const QuantityCell cell =
                productQuantity(rows()[index.row()], m_view->list().filter().inventoryId);
            if (!cell.tracked) return QBrush(look::productsNotTracked);
            if (cell.zero()) return QBrush(look::productsZeroQuantity);
        }
        return RecordTableModel<ProductEntity>::data(index, role);
    }

private:
    const ProductsView* m_view;
};

namespace products_view_detail {

std::optional<QString> firstPhotoAddress(const ProductEntity& p) {
    if (!p.productPhotoDTOs || p.productPhotoDTOs->isEmpty()) return std::nullopt;
    return p.productPhotoDTOs->first().imageURLString;
}

QList<RecordColumn<ProductEntity>> productColumns(const ProductsView* view) {
    const Qt::Alignment centred = Qt::AlignCenter;
    // Picking (and ordering) puts a tick beside the id, which still shows whole.
    const int idWidth = look::productsIdWidth + (view->selectionMode() ? look::productsIdTickWidth : 0);
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const ProductEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = idWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_image(); },
         .width = {.share = look::productsImageShare},
         .picture = {.address = &firstPhotoAddress, .width = look::productsImageWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_productName(); },
         .cell = [](const ProductEntity& p) { return productNameText(p); },
         .width = {.share = look::productsNameShare}},
        {.header = [] { return S::current().PRODUCTSVIEW_price(); },
         .cell = [](const ProductEntity& p) { return productPriceText(p, session::signedIn().storeUsesVat); },
         .alignment = centred,
         .width = {.fixed = look::productsPriceWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_Quantity(); },
         .cell =
             [view](const ProductEntity& p) {
                 return quantityCellText(productQuantity(p, view->list().filter().inventoryId));
             },
         .alignment = centred,
         .width = {.fixed = look::productsQuantityWidth}},
        {.header = [] { return S::current().active(); },
         .cell =
             [](const ProductEntity& p) {
                 return p.isActive == true ? S::current().yes() : S::current().no();
             },
         .alignment = centred,
         .width = {.fixed = look::productsActiveWidth},
         .mark = [](const ProductEntity& p) -> QWidget* {
             return new ActiveIcon(p.isActive == true, look::productsActiveIconSize);
         }},
        {.header = [] { return S::current().actions(); },
         .alignment = centred,
         .width = {.fixed = look::productsActionsWidth}},
    };
}

QCoro::Task<ListAnswer<ProductEntity>> loadProducts(ListRequest<ProductFilter> request) {
    const api::ProductPageRequest body = productPageRequest(request);
    const auto page = co_await api::APICaller::instance().products().getProductsForDashboard(body);
    if (page.failed() || !page.entity()) co_return {};
    co_return *page.entity();
}

} // namespace products_view_detail

ProductsView::ProductsView(ProductsViewOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_list(&loadProducts, {.clearOnFailure = true})
    , m_canReorder(!m_options.selectionMode) {
    if (!m_options.pickedProducts) m_options.pickedProducts = std::make_shared<QList<ProductEntity>>();

    // ---- The title bar's own buttons after "+": the menu or, in order mode, its stop; the fields (wide).
    QAbstractButton* menu = listTitleButton(kMenuIcon, nullptr, QStringLiteral("productsMenu"));
    connect(menu, &QAbstractButton::clicked, this, [this, menu] {
        QMenu* shown = buildMenu();
        popUpMenu(shown, menu->mapToGlobal(QPoint(0, menu->height())));
    });
    m_menuButton = menu;
    m_stopOrder = listTitleButton(
        icons::xmark, [this] { stopOrderMode(); }, QStringLiteral("stopOrderMode"));
    m_stopOrder->setToolTip(kStopOrderMode);
    m_stopOrder->setAccessibleName(kStopOrderMode);

    // The store's first branch, shown, and its inventories, "All" heading two or more.
    m_places = new media::BranchInventoryChooser(
        this, {.allText = [] { return S::current().QUANTITIES_VIEW_all(); },
               .allFrom = 2,
               .fixedBranch = true,
               .branchLabel = [] { return S::current().QUANTITIESVIEW_selectBranch(); },
               .inventoryLabel = [] { return S::current().QUANTITIESVIEW_selectInventory(); }});
    connect(m_places, &media::BranchInventoryChooser::inventoriesLoaded, this,
            [this] { inventoriesArrived(); });
    connect(m_places, &media::BranchInventoryChooser::inventoryChosen, this, [this] { inventoryChosen(); });
    m_topFields = new QWidget;
    auto* fieldsRow = new QHBoxLayout(m_topFields);
    fieldsRow->setContentsMargins(0, 0, 0, 0);
    fieldsRow->setSpacing(look::productsTopGap);

    // ---- Over the table: the fields (narrow), the chips, the search with the switches; in their place
    // the text that asks for a classification first.
    auto* filterBox = new QWidget;
    auto* filterColumn = new QVBoxLayout(filterBox);
    filterColumn->setContentsMargins(0, 0, 0, look::productsBodyGap);
    filterColumn->setSpacing(look::productsBodyGap);
    m_noClassifications = new QLabel(filterBox);
    m_noClassifications->setWordWrap(true);
    m_noClassifications->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noClassifications->setFont(look::productsEmptyFont());
    m_noClassifications->setContentsMargins(0, look::productsEmptyTop, 0, 0);
    m_noClassifications->hide();
    filterColumn->addWidget(m_noClassifications);
    m_filters = new QWidget(filterBox);
    auto* column = new QVBoxLayout(m_filters);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::productsBodyGap);
    filterColumn->addWidget(m_filters);
    m_bodyFields = new QWidget(m_filters);
    auto* bodyFieldsRow = new QHBoxLayout(m_bodyFields);
    bodyFieldsRow->setContentsMargins(0, 0, 0, 0);
    bodyFieldsRow->setSpacing(look::productsTopGap);
    column->addWidget(m_bodyFields);

    auto* scan = new ActionButton(&DashboardPalette::color1, kBarcodeIcon,
                                  [this] {
                                      QPointer<ProductsView> self(this);
                                      media::openBarcodeReader([self](std::optional<QString> code) {
                                          if (self && code) self->searchScanned(*code);
                                      });
                                  },
                                  {});
    m_filterRow = new catalog::ClassificationFilterRow(
        {.onChosen = [this](std::optional<qint64> id) { chooseClassification(id); },
         .search = {.suffix = new media::BarcodeScannerGate(scan)},
         .searchHint = [] { return S::current().PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice(); },
         .switches = {{.title = [] { return S::current().PRODUCTSVIEW_showZeroes(); },
                       .onChanged = [this](bool on) { setShowZeros(on); }}},
         .onShowInactive = [this](bool on) { setShowInactive(on); }},
        m_filters);
    m_search = m_filterRow->search();
    m_showZeros = m_filterRow->switchAt(0);
    m_showInactive = m_filterRow->showInactive();
    connect(m_search->input(), &QLineEdit::textEdited, this,
            [this](const QString& text) { searchTyped(text); });
    column->addWidget(m_filterRow);

    // ---- Under the table, over the paging bar: "Select" at its end for a picker.
    m_bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(m_bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->addStretch(1);
    m_select = new SubmitButton(
        QString(), [this] { select(); }, true, &DashboardPalette::color1, m_bottom);
    bottomRow->addWidget(m_select);

    m_model = new ProductsTableModel(productColumns(this), this, this);
    m_model->setTicks({.shown = [this] { return selectionMode(); },
                       .ticked = [this](const ProductEntity& p) { return isPicked(pickedProducts(), p); },
                       .toggle = [this](int row) { tapRow(row); },
                       .wholePage = [this] { return multipleSelection(); }});
    // A name or "Not tracked" too long for its share of the card line goes on over the lines the card has.
    ResponsiveOptions cards{
        .flexValues = kCardShares, .rowHeight = look::productsCardRowHeight, .wrapCells = true};
    if (m_canReorder) cards.onReorderTarget = [this](int row) { QCoro::connect(moveHere(row), this, [] {}); };
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().PRODUCTSVIEW_products(); },
         .empty =
             [] {
                 return S::current().PRODUCTSVIEW_youDontHaveProductsYetInThisClassificationPleaseCreate();
             },
         .addTip = [] { return S::current().PRODUCTSVIEW_addProduct(); },
         .howTo = [] { return S::current().HOWTO_PRODUCT_youCanCreateProductsHereToSetQuantitiesGoTo(); },
         // Its text ends with "Explanation of adding a product:": the video explains it.
         .howToTutorial = true,
         .add = [this] { addProduct(); },
         .titleButtons = {menu, m_stopOrder, m_topFields},
         .filterRow = filterBox,
         .paged = true,
         .cardColumns = kCardColumns,
         .card = cards,
         .rowHeight = look::productsRowHeight,
         .headingHeight = look::productsHeadingHeight,
         .fitRows = true,
         .busyOverRows = true,
         .open = [this](int row) { selectionMode() ? tapRow(row) : editRow(row); },
         .back = m_options.selectionMode,
         .bottom = m_bottom});
    m_page->setRowActions(kActions, [this](int row) { return rowActions(row); });
    QTableView* view = m_page->table()->table();
    view->installEventFilter(this);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A shown photo opens full-window; picking, a tap elsewhere on the row toggles its tick (the
        // first column's box toggles through the model).
        if (index.column() == kImage &&
            !firstPhotoAddress(m_list.rows().value(index.row())).value_or(QString()).isEmpty())
            openPhoto(index.row());
        else if (selectionMode() && index.column() != kId)
            tapRow(index.row());
    });

    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    onWindowResized(this, [this] {
        placeFields();
        redraw();
    });
    placeFields();
    redraw();
    QCoro::connect(getData(), this, [] {});
}

ProductsView::~ProductsView() = default;

QAbstractItemModel* ProductsView::model() const {
    return m_model;
}

TitleWidget* ProductsView::frame() const {
    return m_page->frame();
}

ResponsiveTable* ProductsView::table() const {
    return m_page->table();
}

WizardDropdown* ProductsView::inventoryField() const {
    return m_places->inventoryBox();
}

WizardDropdown* ProductsView::branchField() const {
    return m_places->branchBox();
}

PaginationButtons* ProductsView::pagination() const {
    return m_page->paging();
}

void ProductsView::retranslate() {
    const S& s = S::current();
    m_places->retranslate();
    m_noClassifications->setText(s.PRODUCTSVIEW_youDontHaveClassificationsYetPleaseGoToClassificationsTab());
    m_select->label()->setText(s.PRODUCTSVIEW_select());
}

// ---- Loads

QCoro::Task<> ProductsView::getData() {
    QPointer<ProductsView> self(this);
    api::APICaller& api = api::APICaller::instance();
    // The three start together; the payment methods only for a member who may see them.
    auto branches = api.inventory().getMerchantCompanyBranches();
    auto classifications = api.classifications().getClassifications();
    const bool paymentsVisible = can(QStringLiteral("ecommerce.payment_gateways"));
    api::PaymentMeansFilter restricted;
    restricted.restrictedOnly = true;
    std::optional<decltype(api.payments().getMerchantPaymentMeans(restricted))> means;
    if (paymentsVisible) means.emplace(api.payments().getMerchantPaymentMeans(restricted));
    const auto branchesAnswer = co_await branches;
    const auto classificationsAnswer = co_await classifications;
    bool restrictedMeans = false;
    if (means) {
        const auto meansAnswer = co_await *means;
        restrictedMeans = !meansAnswer.failed() && meansAnswer.entity() && !meansAnswer.entity()->isEmpty();
    }
    if (!self) co_return;
    m_hasRestrictedPaymentMeans = restrictedMeans;
    m_classifications = classificationsAnswer.failed() || !classificationsAnswer.entity()
                            ? QList<ClassificationEntity>{}
                            : *classificationsAnswer.entity();
    m_classificationsLoaded = true;
    const QList<CompanyBranchEntity> branchList = branchesAnswer.failed() || !branchesAnswer.entity()
                                                      ? QList<CompanyBranchEntity>{}
                                                      : *branchesAnswer.entity();
    m_filterRow->setClassifications(m_classifications);
    redraw();
    co_await m_places->setBranches(branchList);
}

void ProductsView::inventoriesArrived() {
    if (!m_places->branch()) {
        if (!m_classifications.isEmpty())
            getProducts(true);
        else
            m_page->frame()->setLoading(false); // no list to wait for
        redraw();
        return;
    }
    // The first load, from the first page with the inventory chosen.
    ProductFilter filter = m_list.filter();
    filter.inventoryId = chosenInventoryId();
    if (filter != m_list.filter())
        m_list.setFilter(filter);
    else
        getProducts(true);
    redraw();
}

std::optional<qint64> ProductsView::chosenInventoryId() const {
    // No inventory chosen with a branch: "All".
    if (m_places->inventory()) return m_places->inventory()->id;
    return m_places->inventories().isEmpty() ? std::nullopt : std::optional<qint64>(kAllInventoriesId);
}

void ProductsView::getProducts(bool resetPage, bool keepScrollPosition) {
    if (resetPage) m_list.paging.pageIndex = 0;
    if (keepScrollPosition)
        m_page->reloadKeepingRows();
    else
        m_page->reload();
}

void ProductsView::applyFilter(ProductFilter filter) {
    m_list.setFilter(std::move(filter));
}

// ---- Filters

void ProductsView::chooseClassification(std::optional<qint64> classificationId) {
    if (classificationId == m_list.filter().classificationId) return;
    m_search->setText(QString());
    m_list.setSearch(QString()); // the filter below loads at once, without the search's pause
    ProductFilter filter = m_list.filter();
    filter.classificationId = classificationId;
    applyFilter(filter);
    m_filterRow->setChosen(classificationId);
}

void ProductsView::inventoryChosen() {
    ProductFilter filter = m_list.filter();
    filter.inventoryId = chosenInventoryId();
    if (filter == m_list.filter())
        getProducts(true);
    else
        applyFilter(filter);
}

void ProductsView::setShowZeros(bool show) {
    ProductFilter filter = m_list.filter();
    filter.showZeros = show;
    m_showZeros->setValue(show);
    applyFilter(filter);
}

void ProductsView::setShowInactive(bool show) {
    ProductFilter filter = m_list.filter();
    filter.showInactive = show;
    m_showInactive->setValue(show);
    applyFilter(filter);
}

void ProductsView::searchTyped(const QString& text) {
    m_list.setSearch(text);
}

void ProductsView::searchScanned(const QString& code) {
    m_search->setText(code);
    m_list.searchNow(code);
}

// ---- Picking and display order

const ProductEntity* ProductsView::rowAt(int row) const {
    return row >= 0 && row < m_list.rows().size() ? &m_list.rows()[row] : nullptr;
}

void ProductsView::tapRow(int row) {
    const ProductEntity* product = rowAt(row);
    if (!product || !selectionMode()) return;
    togglePick(*m_options.pickedProducts, *product, multipleSelection());
    picksChanged();
}

void ProductsView::tapHeaderTick() {
    if (!selectionMode()) return;
    togglePagePicks(*m_options.pickedProducts, m_list.rows(), multipleSelection());
    picksChanged();
}

void ProductsView::picksChanged() {
    m_model->ticksChanged();
    redraw();
}

void ProductsView::setOrderMode(bool on) {
    m_orderMode = on;
    m_options.selectionMode = on;
    if (on) m_options.multipleSelection = true;
    m_options.pickedProducts = std::make_shared<QList<ProductEntity>>();
    // The id column widens for the ticks, or narrows again.
    m_model->setColumns(productColumns(this));
}

void ProductsView::startOrderMode() {
    if (!m_canReorder || PageAccess::currentPageIsReadOnly()) return;
    setOrderMode(true);
    redraw();
}

void ProductsView::stopOrderMode() {
    setOrderMode(false);
    getProducts(false);
    redraw();
}

QCoro::Task<> ProductsView::moveHere(int row) {
    QPointer<ProductsView> self(this);
    const ProductEntity* target = rowAt(row);
    if (!m_orderMode || !target || !target->id) co_return;
    const qint64 targetId = *target->id;
    const QList<qint64> moved = pickedIds(*m_options.pickedProducts);
    LoadingHold hold(this);
    const auto result =
        co_await api::APICaller::instance().products().updateProductsDisplayOrder(moved, targetId);
    hold.release();
    if (!self || result.failed()) co_return;
    toastSuccessShow(S::current().PRODUCTSVIEW_displayOrdersUpdatedSuccessfully());
    setOrderMode(false);
    getProducts(false);
    redraw();
}

void ProductsView::select() {
    if (!selectionMode() || m_orderMode) return;
    Router* router = Router::root();
    if (!router) return;
    if (multipleSelection()) {
        router->back(QVariant::fromValue(*m_options.pickedProducts));
        return;
    }
    // A single pick: nothing to hand back before a row is ticked.
    if (m_options.pickedProducts->isEmpty()) return;
    router->back(QVariant::fromValue(m_options.pickedProducts->first()));
}

// ---- Row actions

QCoro::Task<> ProductsView::toggleActive(int row) {
    QPointer<ProductsView> self(this);
    const ProductEntity* shown = rowAt(row);
    if (!shown || PageAccess::currentPageIsReadOnly()) co_return;
    const bool disabling = offersDisable(*shown);
    const qint64 id = shown->id.value_or(0);
    const QString question = disabling ? S::current().PRODUCTSVIEW_disableThisProduct()
                                       : S::current().PRODUCTSVIEW_enableThisProduct();
    const QString title = S::current().PRODUCTSVIEW_products();
    const bool yes = co_await confirm(this, icons::circleQuestion, question, title);
    if (!self || !yes) co_return;
    shown = rowAt(row);
    if (!shown || shown->id.value_or(0) != id) co_return; // the page changed under the question
    ProductEntity changed = *shown;
    changed.isActive = !disabling;
    LoadingHold hold(this);
    const auto result = co_await api::APICaller::instance().products().updateProduct(changed);
    hold.release();
    if (!self) co_return;
    if (!result.failed()) {
        for (ProductEntity& product : m_list.rows())
            if (product.id == changed.id) product.isActive = !disabling;
    }
    m_model->setRows(m_list.rows());
}

QCoro::Task<> ProductsView::deleteRow(int row) {
    QPointer<ProductsView> self(this);
    const ProductEntity* shown = rowAt(row);
    if (!shown || PageAccess::currentPageIsReadOnly()) co_return;
    const qint64 id = shown->id.value_or(0);
    const S s = S::current();
    const auto remove = [id] { return api::APICaller::instance().products().deleteProduct(id); };
    const bool done = co_await confirmedCall(this, icons::circleQuestion,
                                             s.PRODUCTSVIEW_areYouSureYouWantToRemoveThisProduct(),
                                             s.PRODUCTSVIEW_products(), remove, s.deletedSuccessfully());
    if (self && done) getProducts(false, true);
}

void ProductsView::addProduct() {
    pushForResult(QStringLiteral("/products/add"), {}, this, [this] { getProducts(false, true); });
}

void ProductsView::editRow(int row) {
    const ProductEntity* product = rowAt(row);
    if (!product) return;
    pushForResult(Routes::withId(QStringLiteral("/products/:id/edit"), product->id.value_or(0)),
                  QVariant::fromValue(*product), this, [this] { getProducts(false, true); });
}

void ProductsView::copyRow(int row) {
    const ProductEntity* product = rowAt(row);
    if (!product) return;
    pushForResult(Routes::withId(QStringLiteral("/products/:id/copy"), product->id.value_or(0)),
                  QVariant::fromValue(*product), this, [this] { getProducts(false, true); });
}

void ProductsView::openPhoto(int row) {
    const ProductEntity* product = rowAt(row);
    if (!product || !product->productPhotoDTOs || product->productPhotoDTOs->isEmpty()) return;
    // All of the product's photos, the first one shown.
    QList<MediaEntity> photos;
    for (const MediaEntity& photo : *product->productPhotoDTOs) {
        MediaEntity media;
        media.photoID = photo.photoID;
        media.imageURLString = photo.imageURLString;
        photos.append(media);
    }
    media::openImageViewer(photos, 0, m_options.heroTagSuffix);
}

QList<RowAction> ProductsView::rowActions(int row) {
    const ProductEntity* product = rowAt(row);
    if (!product) return {};
    const S& s = S::current();
    const bool disable = offersDisable(*product);
    return {
        {.name = QStringLiteral("edit"),
         .icon = kEditIcon,
         .colour = look::productsEditAction,
         .title = s.edit(),
         .run = [this, row] { editRow(row); }},
        {.name = QStringLiteral("toggle"),
         .icon = disable ? kDisableIcon : kEnableIcon,
         .colour = look::productsToggleAction,
         .title = disable ? s.PRODUCTSVIEW_disableProduct() : s.PRODUCTSVIEW_enableProduct(),
         .requiresEdit = true,
         .run = [this, row] { QCoro::connect(toggleActive(row), this, [] {}); }},
        {.name = QStringLiteral("delete"),
         .icon = kDeleteIcon,
         .colour = look::productsDeleteAction,
         .title = s.delete_(),
         .requiresEdit = true,
         .run = [this, row] { QCoro::connect(deleteRow(row), this, [] {}); }},
        {.name = QStringLiteral("copy"),
         .icon = kCopyIcon,
         .colour = look::productsCopyAction,
         .title = s.PRODUCTSVIEW_copyProduct(),
         .run = [this, row] { copyRow(row); }},
    };
}

QMenu* ProductsView::buildMenu() {
    const S& s = S::current();
    auto* menu = new QMenu(this);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    menu->addAction(s.PRODUCTSVIEW_orderMode(), this, [this] { startOrderMode(); })->setEnabled(!readOnly);
    menu->addAction(s.PRODUCTSVIEW_exportProductsToExcel(), this,
                    [this] { QCoro::connect(exportProductsToExcel(this), this, [] {}); });
    // An import creates, changes and deletes products in bulk: only with the page's edit level.
    menu->addAction(s.PRODUCTSVIEW_importProductsFromExcel(), this,
                    [this] {
                        QPointer<ProductsView> self(this);
                        QCoro::connect(importProductsFromExcel(this,
                                                               [self] {
                                                                   if (self)
                                                                       QCoro::connect(self->m_list.reload(),
                                                                                      self.data(), [] {});
                                                               }),
                                       this, [] {});
                    })
        ->setEnabled(!readOnly);
    // The products each restricted payment method is offered for.
    if (m_hasRestrictedPaymentMeans)
        menu->addAction(s.RESTRICTEDPAYMENTPRODUCTS_title(), this, [] {
            if (Router* router = Router::root())
                router->push(QStringLiteral("/settings/payment-gateways/restricted-products"));
        });
    // A menu reads "&" as the mark of its shortcut letter: the title's own "&" is doubled to show.
    menu->addAction(literalAmpersands(s.PRODUCTDIMS_title()), this, [] {
        if (Router* router = Router::root())
            router->pushBuilt(ScreenCatalog::create({.screen = QStringLiteral("ProductDimensionsView")}));
    });
    return menu;
}

// ---- Drawing

bool ProductsView::showsNoClassifications() const {
    return m_classificationsLoaded && m_classifications.isEmpty();
}

bool ProductsView::showsTableLoader() const {
    return m_list.state() == ListState::loading || m_page->busyShown();
}

QString ProductsView::tableEmptyText() const {
    return m_list.state() == ListState::empty ? m_page->statePanel()->textLabel()->text() : QString();
}

void ProductsView::placeFields() {
    const bool wide = isLandscape(this);
    QLayout* into = wide ? m_topFields->layout() : m_bodyFields->layout();
    for (QWidget* field :
         {static_cast<QWidget*>(m_places->branchBox()), static_cast<QWidget*>(m_places->inventoryBox())}) {
        into->addWidget(field);
        field->setMinimumWidth(wide ? look::productsFieldWidth : 0);
        field->setMaximumWidth(wide ? look::productsFieldWidth : QWIDGETSIZE_MAX);
    }
    m_topFields->setVisible(wide);
    m_bodyFields->setVisible(!wide);
}

void ProductsView::redraw() {
    const bool noClassifications = showsNoClassifications();
    m_noClassifications->setVisible(noClassifications);
    m_filters->setVisible(!noClassifications);
    if (noClassifications) m_page->statePanel()->hide();
    m_page->paging()->setVisible(m_classificationsLoaded && !noClassifications);
    if (m_page->frame()->backArrow())
        m_page->frame()->backArrow()->setVisible(selectionMode() && !m_orderMode);
    m_menuButton->setVisible(!m_orderMode && !selectionMode());
    m_stopOrder->setVisible(m_orderMode);
    m_bottom->setVisible(selectionMode() && !m_orderMode && !noClassifications);
    m_select->setActionEnabled(multipleSelection() || !pickedProducts().isEmpty());
    m_page->paging()->setEnabled(!m_list.busy());
}

bool ProductsView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = m_page->table()->table();
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = view->currentIndex();
        if (current.isValid() &&
            (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (selectionMode())
                tapRow(current.row());
            else if (key->key() != Qt::Key_Space)
                editRow(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora::products

#include "moc_products_view.cpp"
