#include "features/products/products_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "features/media/barcode_reader.h"
#include "features/media/barcode_scanner_gate.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "features/products/products_import.h"
#include "features/products/products_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "net/row_pictures.h"
#include "session/signed_in_session.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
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
#include "ui/tooltips.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoroCore>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOptionButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::products {

namespace products_view_detail {

constexpr IconGlyph kSearchIcon = solidIcon(0xF002);  // magnifying-glass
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

// A white round-cornered chip of the classifications row; the chosen one in the dashboard colour.
class Chip : public QPushButton {
public:
    Chip(const QString& text, QWidget* parent)
        : QPushButton(text, parent) {
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        setFont(look::productsChipFont());
        setFixedHeight(look::productsChipHeight);
        repaintOnPaletteChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = isChecked() ? AppTheme::palette().color1 : look::productsChipIdle;
        painter.setPen(isChecked() ? Qt::NoPen : QPen(look::productsChipBorder, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::productsChipRadius,
                                look::productsChipRadius);
        if (hasFocus()) {
            painter.setPen(QPen(AppTheme::palette().color1.darker(130), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::productsChipRadius,
                                    look::productsChipRadius);
        }
        painter.setPen(isChecked() ? look::white : look::productsChipIdleText);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    [[nodiscard]] QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 2 * look::productsChipPaddingX,
                look::productsChipHeight};
    }
};

} // namespace products_view_detail

using namespace products_view_detail;

// "All" and one chip per classification, in the server's order; the chosen one highlighted.
class ClassificationChips : public QWidget {
public:
    explicit ClassificationChips(std::function<void(std::optional<qint64>)> onChosen,
                                 QWidget* parent = nullptr)
        : QWidget(parent)
        , m_onChosen(std::move(onChosen)) {
        m_flow = new WrapLayout(this, look::productsChipGap, look::productsChipGap);
    }

    void setClassifications(const QList<ClassificationEntity>& classifications,
                            std::optional<qint64> chosen) {
        while (QLayoutItem* item = m_flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_chips.clear();
        add(S::current().QUANTITIES_VIEW_all(), std::nullopt, !chosen);
        for (const ClassificationEntity& c : classifications)
            add(c.localizedClassificationName(), c.id, chosen && c.id == chosen);
        updateGeometry();
    }
    [[nodiscard]] const QList<std::pair<std::optional<qint64>, Chip*>>& chips() const { return m_chips; }

private:
    void add(const QString& text, std::optional<qint64> id, bool checked) {
        auto* chip = new Chip(text, this);
        chip->setChecked(checked);
        connect(chip, &QPushButton::clicked, this, [this, chip, id] {
            chip->setChecked(!chip->isChecked()); // the list decides what is chosen
            m_onChosen(id);
        });
        m_flow->addWidget(chip);
        m_chips.append({id, chip});
    }

    std::function<void(std::optional<qint64>)> m_onChosen;
    WrapLayout* m_flow;
    QList<std::pair<std::optional<qint64>, Chip*>> m_chips;
};

// The rows of the table, with the tick of the picker in the first column and the quantity's colour.
class ProductsTableModel : public RecordTableModel<ProductEntity> {
public:
    ProductsTableModel(QList<RecordColumn<ProductEntity>> columns, const ProductsView* view,
                       std::function<void(int)> onTick, QObject* parent)
        : RecordTableModel<ProductEntity>(std::move(columns), parent)
        , m_view(view)
        , m_onTick(std::move(onTick)) {}

    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = RecordTableModel<ProductEntity>::flags(index);
        if (index.column() == kId && m_view->selectionMode()) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows().size()) return {};
        const ProductEntity& product = rows()[index.row()];
        if (role == Qt::DecorationRole && index.column() == kImage) return cardPicture(product);
        if (role == Qt::CheckStateRole && index.column() == kId && m_view->selectionMode())
            return isPicked(m_view->pickedProducts(), product) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ForegroundRole && index.column() == kQuantity) {
            const QuantityCell cell = productQuantity(product, m_view->list().filter().inventoryId);
            if (!cell.tracked) return QBrush(look::productsNotTracked);
            if (cell.zero()) return QBrush(look::productsZeroQuantity);
        }
        return RecordTableModel<ProductEntity>::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant&, int role) override {
        if (role != Qt::CheckStateRole || index.column() != kId || !m_view->selectionMode()) return false;
        m_onTick(index.row());
        return true;
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == kId && role == Qt::DecorationRole &&
            m_view->selectionMode())
            return headerTick();
        return RecordTableModel<ProductEntity>::headerData(section, orientation, role);
    }

    // The ticks changed: the first column and the header are drawn again.
    void ticksChanged() {
        if (!rows().isEmpty()) emit dataChanged(index(0, kId), index(int(rows().size()) - 1, kId));
        emit headerDataChanged(Qt::Horizontal, kId, kId);
    }
    void headersChanged() { rereadHeaders(); }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, kColumnCount - 1)); }

private:
    // The thumbnail a card draws (the table shows a TableImage over the cell): the first photo, loaded
    // once through the kept pictures, or the missing-image icon.
    [[nodiscard]] QVariant cardPicture(const ProductEntity& product) const {
        const QString address = product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty()
                                    ? product.productPhotoDTOs->first().imageURLString.value_or(QString())
                                    : QString();
        return m_pictures->decoration(address, missingPictureImage());
    }

    // The header's tick: ticked when every row of the page is.
    [[nodiscard]] QPixmap headerTick() const {
        const QList<ProductEntity>& page = rows();
        const bool all =
            !page.isEmpty() && std::all_of(page.begin(), page.end(), [this](const ProductEntity& p) {
                return isPicked(m_view->pickedProducts(), p);
            });
        QStyleOptionButton box;
        const int side = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
        box.rect = QRect(0, 0, side, side);
        box.state = QStyle::State_Enabled | (all ? QStyle::State_On : QStyle::State_Off);
        if (!m_view->multipleSelection()) box.state &= ~QStyle::State_Enabled;
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
        return picture;
    }

    const ProductsView* m_view;
    std::function<void(int)> m_onTick;
    net::RowPictures* m_pictures = new net::RowPictures(
        media::tableImageDecodeWidth(qApp->devicePixelRatio(), look::productsImageWidth),
        [this] {
            for (int row = 0; row < rows().size(); ++row)
                emit dataChanged(index(row, kImage), index(row, kImage));
        },
        this);
};

namespace products_view_detail {

QList<RecordColumn<ProductEntity>> productColumns(const ProductsView* view) {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const ProductEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().PRODUCTSVIEW_image(); },
         .cell = [](const ProductEntity&) { return QString(); }},
        {.header = [] { return S::current().PRODUCTSVIEW_productName(); },
         .cell = [](const ProductEntity& p) { return productNameText(p); }},
        {.header = [] { return S::current().PRODUCTSVIEW_price(); },
         .cell = [](const ProductEntity& p) { return productPriceText(p, session::signedIn().storeUsesVat); },
         .alignment = centred},
        {.header = [] { return S::current().PRODUCTSVIEW_Quantity(); },
         .cell =
             [view](const ProductEntity& p) {
                 const QuantityCell cell = productQuantity(p, view->list().filter().inventoryId);
                 return cell.tracked ? QString::number(cell.quantity)
                                     : S::current().PRODUCTSVIEW_notTracked();
             },
         .alignment = centred},
        {.header = [] { return S::current().active(); },
         .cell =
             [](const ProductEntity& p) {
                 return p.isActive == true ? S::current().yes() : S::current().no();
             },
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .cell = [](const ProductEntity&) { return QString(); },
         .alignment = centred},
    };
}

QCoro::Task<ListAnswer<ProductEntity>> loadProducts(ListRequest<ProductFilter> request) {
    const api::ProductPageRequest body = productPageRequest(request);
    const auto page = co_await api::APICaller::instance().products().getProductsForDashboard(body);
    if (page.failed() || !page.entity()) co_return {};
    co_return *page.entity();
}

// A cell widget over the table: white, so the cell's own text does not show through.
QWidget* cellHost(QWidget* content) {
    auto* host = new QWidget;
    host->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 0, Qt::AlignCenter);
    return host;
}

// Opens the photo on a click.
class PhotoCell : public media::TableImage {
public:
    PhotoCell(const ProductEntity& product, const QString& heroTagSuffix, std::function<void()> onTap)
        : media::TableImage(firstPhotoAddress(product), firstPhotoId(product), heroTagSuffix,
                            look::productsImageWidth)
        , m_onTap(std::move(onTap)) {
        if (!showsMissingIcon()) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!showsMissingIcon() && m_onTap) m_onTap();
    }

private:
    static std::optional<QString> firstPhotoAddress(const ProductEntity& p) {
        if (!p.productPhotoDTOs || p.productPhotoDTOs->isEmpty()) return std::nullopt;
        return p.productPhotoDTOs->first().imageURLString;
    }
    static qint64 firstPhotoId(const ProductEntity& p) {
        if (!p.productPhotoDTOs || p.productPhotoDTOs->isEmpty()) return 0;
        return p.productPhotoDTOs->first().photoID.value_or(0);
    }

    std::function<void()> m_onTap;
};

} // namespace products_view_detail

ProductsView::ProductsView(ProductsViewOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_list(&loadProducts, {.clearOnFailure = true})
    , m_canReorder(!m_options.selectionMode) {
    if (!m_options.pickedProducts) m_options.pickedProducts = std::make_shared<QList<ProductEntity>>();

    // ---- The top row: add, menu or stop, the fields (wide), the how-to.
    m_top = new QWidget;
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(look::productsTopGap);
    auto* add = new StyledIconButton(
        AppTheme::dashAddEditButton(), icons::plus, look::productsTopButtonIconSize, [this] { addProduct(); },
        m_top);
    add->setFixedSize(look::productsTopButtonSide, look::productsTopButtonSide);
    m_addButton = add;
    topRow->addWidget(add);
    auto* menu = new StyledIconButton(AppTheme::dashAddEditButton(), kMenuIcon,
                                      look::productsTopButtonIconSize, nullptr, m_top);
    menu->setFixedSize(look::productsTopButtonSide, look::productsTopButtonSide);
    connect(menu, &QAbstractButton::clicked, this, [this, menu] {
        QMenu* shown = buildMenu();
        popUpMenu(shown, menu->mapToGlobal(QPoint(0, menu->height())));
    });
    m_menuButton = menu;
    topRow->addWidget(menu);
    auto* stop = new StyledIconButton(
        AppTheme::dashAddEditButton(), icons::xmark, look::productsTopButtonIconSize,
        [this] { stopOrderMode(); }, m_top);
    stop->setFixedSize(look::productsTopButtonSide, look::productsTopButtonSide);
    stop->setToolTip(kStopOrderMode);
    stop->setAccessibleName(kStopOrderMode);
    m_stopOrder = stop;
    topRow->addWidget(stop);

    m_branch = new WizardDropdown(QString(), false);
    m_branch->setPickEnabled(false);
    m_branch->setClosed(WizardDropdown::Closed::loading);
    m_inventory = new WizardDropdown(QString(), false);
    m_inventory->setClosed(WizardDropdown::Closed::loading);
    connect(m_inventory, &WizardDropdown::picked, this, [this](int index) { chooseInventory(index); });
    m_topFields = new QWidget(m_top);
    auto* fieldsRow = new QHBoxLayout(m_topFields);
    fieldsRow->setContentsMargins(0, 0, 0, 0);
    fieldsRow->setSpacing(look::productsTopGap);
    topRow->addWidget(m_topFields);
    topRow->addStretch(1);
    // The how-to is built in retranslate: its text and caption are made in the language of now.

    // ---- The body: the fields (narrow), the chips, the search with the switches, the table.
    auto* bodyHost = new QWidget;
    m_bodyStack = new QStackedLayout(bodyHost);
    m_noClassifications = new QLabel;
    m_noClassifications->setWordWrap(true);
    m_noClassifications->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noClassifications->setFont(look::productsEmptyFont());
    m_noClassifications->setContentsMargins(0, look::productsEmptyTop, 0, 0);

    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::productsBodyGap);
    m_bodyFields = new QWidget(m_content);
    auto* bodyFieldsRow = new QHBoxLayout(m_bodyFields);
    bodyFieldsRow->setContentsMargins(0, 0, 0, 0);
    bodyFieldsRow->setSpacing(look::productsTopGap);
    column->addWidget(m_bodyFields);

    m_chips =
        new ClassificationChips([this](std::optional<qint64> id) { chooseClassification(id); }, m_content);
    column->addWidget(m_chips);

    auto* searchRow = new QWidget(m_content);
    auto* searchLayout = new QGridLayout(searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(look::productsTopGap);
    auto* scan = new ActionButton(&DashboardPalette::color1, kBarcodeIcon,
                                  [this] {
                                      QPointer<ProductsView> self(this);
                                      media::openBarcodeReader([self](std::optional<QString> code) {
                                          if (self && code) self->searchScanned(*code);
                                      });
                                  },
                                  {});
    CustomTextField::Options search;
    search.icon = kSearchIcon;
    search.suffix = new media::BarcodeScannerGate(scan);
    m_search = new CustomTextField(search, searchRow);
    connect(m_search->input(), &QLineEdit::textEdited, this,
            [this](const QString& text) { searchTyped(text); });
    m_showZeros = new CustomSwitch([this](bool on) { setShowZeros(on); }, true,
                                   {.title = S::current().PRODUCTSVIEW_showZeroes()});
    m_showInactive = new CustomSwitch([this](bool on) { setShowInactive(on); }, true,
                                      {.title = S::current().PRODUCTSVIEW_showInactive()});
    m_switches = new QWidget(searchRow);
    auto* switchesRow = new QHBoxLayout(m_switches);
    switchesRow->setContentsMargins(0, 0, 0, 0);
    switchesRow->setSpacing(look::productsTopGap);
    switchesRow->addWidget(m_showZeros);
    switchesRow->addWidget(m_showInactive);
    searchLayout->addWidget(m_search, 0, 0);
    searchLayout->addWidget(m_switches, 0, 1);
    column->addWidget(searchRow);

    m_model = new ProductsTableModel(
        productColumns(this), this, [this](int row) { tapRow(row); }, this);
    ResponsiveOptions tableOptions{
        .flexValues = kCardShares, .rowHeight = look::productsCardRowHeight, .scrollable = false};
    if (m_canReorder)
        tableOptions.onReorderTarget = [this](int row) { QCoro::connect(moveHere(row), this, [] {}); };
    m_table = new ResponsiveTable(m_model, kCardColumns, tableOptions);
    QTableView* view = m_table->table();
    view->setWordWrap(true); // the names stand one language to a line
    view->verticalHeader()->setDefaultSectionSize(look::productsRowHeight);
    view->horizontalHeader()->setFixedHeight(look::productsHeadingHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->cards()->setContextMenuPolicy(Qt::CustomContextMenu);
    view->installEventFilter(this);
    m_table->cards()->installEventFilter(this);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The first column's tick toggles through the model; a tap elsewhere on the row toggles too.
        if (selectionMode() && index.column() != kId) tapRow(index.row());
    });
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == kId) tapHeaderTick();
    });
    for (QAbstractItemView* on :
         {static_cast<QAbstractItemView*>(view), static_cast<QAbstractItemView*>(m_table->cards())})
        connect(on, &QWidget::customContextMenuRequested, this, [this, on](const QPoint& at) {
            const QModelIndex index = on->indexAt(at);
            if (index.isValid()) openRowMenu(index.row(), on->viewport()->mapToGlobal(at));
        });

    auto* tableArea = new QWidget(m_content);
    m_tableStack = new QStackedLayout(tableArea);
    m_state = new ListStatePanel(tableArea);
    m_state->textLabel()->setFont(look::productsEmptyFont());
    m_state->textLabel()->setWordWrap(true);
    bindStatePanel(m_state, &m_list);
    m_tableStack->addWidget(m_state);
    m_tableStack->addWidget(m_table);
    column->addWidget(tableArea);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_content);
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_bodyStack->addWidget(scroll);
    m_bodyStack->addWidget(m_noClassifications);

    // ---- The bottom: the paging bar, and "Select" at its end for a picker.
    m_bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(m_bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(look::productsSelectGap);
    m_pagination =
        new PaginationButtons([this]() -> QCoro::Task<> { return m_list.reload(); }, m_list.paging, 0);
    bottomRow->addWidget(m_pagination, 1);
    m_select = new SubmitButton(
        QString(), [this] { select(); }, true, &DashboardPalette::color1, m_bottom);
    bottomRow->addWidget(m_select);

    m_frame = new TitleWidget(bodyHost, m_options.selectionMode, QString(),
                              {.botChild = m_bottom, .loadingBoolToCheck = true, .topChild = m_top}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&m_list, &ListQueryBase::changed, this, [this] {
        if (!m_list.busy()) m_keepRows = false;
        redrawRows();
        redraw();
    });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redrawRows();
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

void ProductsView::retranslate() {
    const S& s = S::current();
    delete m_howTo;
    m_howTo = new HowToUseTooltip(s.HOWTO_PRODUCT_youCanCreateProductsHereToSetQuantitiesGoTo(), true, {},
                                  std::nullopt, look::tooltipWidth, m_top);
    m_top->layout()->addWidget(m_howTo);
    m_frame->titleLabel()->setText(s.PRODUCTSVIEW_products());
    m_addButton->setToolTip(s.PRODUCTSVIEW_addProduct());
    m_addButton->setAccessibleName(s.PRODUCTSVIEW_addProduct());
    m_branch->setLabel(s.QUANTITIESVIEW_selectBranch());
    m_inventory->setLabel(s.QUANTITIESVIEW_selectInventory());
    m_search->input()->setPlaceholderText(s.PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice());
    m_showZeros->title()->setText(s.PRODUCTSVIEW_showZeroes());
    m_showInactive->title()->setText(s.PRODUCTSVIEW_showInactive());
    m_noClassifications->setText(s.PRODUCTSVIEW_youDontHaveClassificationsYetPleaseGoToClassificationsTab());
    m_state->setTexts({.empty = s.PRODUCTSVIEW_youDontHaveProductsYetInThisClassificationPleaseCreate()});
    m_select->label()->setText(s.PRODUCTSVIEW_select());
    m_model->headersChanged();
    // "All" follows the language: the inventory list and the chips are drawn again.
    for (InventoryEntity& inventory : m_inventories)
        if (inventory.id == kAllInventoriesId) inventory.title = s.QUANTITIES_VIEW_all();
    QList<DropdownItem> items;
    for (const InventoryEntity& inventory : m_inventories)
        items.append({.text = inventory.title.value_or(QString())});
    const int chosen = m_inventory->selectedIndex();
    m_inventory->setItems(items);
    m_inventory->setSelectedIndex(chosen);
    m_chips->setClassifications(m_classifications, m_list.filter().classificationId);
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
    if (!branchList.isEmpty()) m_selectedBranch = branchList.first();
    if (m_selectedBranch) {
        m_branch->setItems({{.text = m_selectedBranch->branchName.value_or(QString())}});
        m_branch->setSelectedIndex(0);
        m_branch->setClosed(WizardDropdown::Closed::choice);
    }
    m_chips->setClassifications(m_classifications, std::nullopt);
    redraw();
    if (!m_selectedBranch) {
        if (!m_classifications.isEmpty()) getProducts(true);
        co_return;
    }
    co_await getBranchInventories(m_selectedBranch->id.value_or(0));
}

QCoro::Task<> ProductsView::getBranchInventories(qint64 branchId) {
    QPointer<ProductsView> self(this);
    const auto answer = co_await api::APICaller::instance().inventory().getBranchInventories(branchId);
    if (!self) co_return;
    m_inventoriesLoading = false;
    m_inventories =
        inventoriesWithAll(answer.failed() || !answer.entity() ? QList<InventoryEntity>{} : *answer.entity(),
                           S::current().QUANTITIES_VIEW_all());
    QList<DropdownItem> items;
    for (const InventoryEntity& inventory : m_inventories)
        items.append({.text = inventory.title.value_or(QString())});
    m_inventory->setItems(items);
    m_inventory->setSelectedIndex(m_inventories.isEmpty() ? -1 : 0);
    m_inventory->setClosed(m_inventories.isEmpty() ? WizardDropdown::Closed::blank
                                                   : WizardDropdown::Closed::choice);
    ProductFilter filter = m_list.filter();
    filter.inventoryId = m_inventories.isEmpty() ? std::nullopt : m_inventories.first().id;
    // The first load: set the inventory without loading, then load from the first page.
    if (filter != m_list.filter()) {
        m_list.rows().clear();
        m_list.setFilter(filter);
    } else {
        getProducts(true);
    }
    redraw();
}

void ProductsView::getProducts(bool resetPage, bool keepScrollPosition) {
    m_keepRows = keepScrollPosition;
    if (!keepScrollPosition) m_list.rows().clear();
    if (resetPage) m_list.paging.pageIndex = 0;
    QCoro::connect(m_list.reload(), this, [] {});
}

void ProductsView::applyFilter(ProductFilter filter) {
    if (filter == m_list.filter()) return;
    m_keepRows = false;
    m_list.rows().clear();
    m_list.setFilter(filter);
}

// ---- Filters

void ProductsView::chooseClassification(std::optional<qint64> classificationId) {
    if (classificationId == m_list.filter().classificationId) {
        m_chips->setClassifications(m_classifications, m_list.filter().classificationId);
        return;
    }
    m_search->setText(QString());
    m_list.setSearch(QString()); // the filter below loads at once, without the search's pause
    ProductFilter filter = m_list.filter();
    filter.classificationId = classificationId;
    applyFilter(filter);
    m_chips->setClassifications(m_classifications, classificationId);
}

void ProductsView::chooseInventory(int index) {
    if (index < 0 || index >= m_inventories.size()) return;
    ProductFilter filter = m_list.filter();
    filter.inventoryId = m_inventories[index].id;
    m_inventory->setSelectedIndex(index);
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
    m_keepRows = false;
    m_list.rows().clear();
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

void ProductsView::startOrderMode() {
    if (!m_canReorder || PageAccess::currentPageIsReadOnly()) return;
    m_orderMode = true;
    m_options.selectionMode = true;
    m_options.multipleSelection = true;
    m_options.pickedProducts = std::make_shared<QList<ProductEntity>>();
    redrawRows();
    redraw();
}

void ProductsView::stopOrderMode() {
    m_orderMode = false;
    m_options.selectionMode = false;
    redrawRows();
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
    m_orderMode = false;
    m_options.selectionMode = false;
    m_options.pickedProducts = std::make_shared<QList<ProductEntity>>();
    redrawRows();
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
    redrawRows();
}

QCoro::Task<> ProductsView::deleteRow(int row) {
    QPointer<ProductsView> self(this);
    const ProductEntity* shown = rowAt(row);
    if (!shown || PageAccess::currentPageIsReadOnly()) co_return;
    const qint64 id = shown->id.value_or(0);
    const QString question = S::current().PRODUCTSVIEW_areYouSureYouWantToRemoveThisProduct();
    const QString title = S::current().PRODUCTSVIEW_products();
    const bool yes = co_await confirm(this, icons::circleQuestion, question, title);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto result = co_await api::APICaller::instance().products().deleteProduct(id);
    hold.release();
    if (!self || result.failed()) co_return;
    toastSuccessShow(S::current().deletedSuccessfully());
    getProducts(false, true);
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

void ProductsView::openRowMenu(int row, QPoint at) {
    const ProductEntity* product = rowAt(row);
    if (!product || selectionMode()) return;
    const S& s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* menu = new QMenu(this);
    menu->addAction(s.edit(), this, [this, row] { editRow(row); });
    menu->addAction(offersDisable(*product) ? s.PRODUCTSVIEW_disableProduct()
                                            : s.PRODUCTSVIEW_enableProduct(),
                    this, [this, row] { QCoro::connect(toggleActive(row), this, [] {}); })
        ->setEnabled(!readOnly);
    menu->addAction(s.delete_(), this, [this, row] { QCoro::connect(deleteRow(row), this, [] {}); })
        ->setEnabled(!readOnly);
    menu->addAction(s.PRODUCTSVIEW_copyProduct(), this, [this, row] { copyRow(row); });
    popUpMenu(menu, at);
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
                router->pushBuilt(
                    ScreenCatalog::create({.screen = QStringLiteral("RestrictedPaymentProductsView")}));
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
    return m_list.state() == ListState::loading || (m_list.busy() && !m_keepRows && m_list.rows().isEmpty());
}

QString ProductsView::tableEmptyText() const {
    return m_list.state() == ListState::empty ? m_state->textLabel()->text() : QString();
}

void ProductsView::placeFields() {
    const bool wide = isLandscape(this);
    QLayout* into = wide ? m_topFields->layout() : m_bodyFields->layout();
    into->addWidget(m_branch);
    into->addWidget(m_inventory);
    for (QWidget* field : {static_cast<QWidget*>(m_branch), static_cast<QWidget*>(m_inventory)}) {
        field->setMinimumWidth(wide ? look::productsFieldWidth : 0);
        field->setMaximumWidth(wide ? look::productsFieldWidth : QWIDGETSIZE_MAX);
    }
    m_topFields->setVisible(wide);
    m_bodyFields->setVisible(!wide);
    auto* grid = static_cast<QGridLayout*>(m_search->parentWidget()->layout());
    grid->removeWidget(m_switches);
    if (wide)
        grid->addWidget(m_switches, 0, 1);
    else
        grid->addWidget(m_switches, 1, 0);
    m_wide = wide;
}

void ProductsView::fitColumns() {
    QTableView* view = m_table->table();
    QHeaderView* header = view->horizontalHeader();
    // Picking (and ordering) puts a tick beside the id, which still shows whole.
    const int id = look::productsIdWidth + (selectionMode() ? look::productsIdTickWidth : 0);
    const int fixed = id + look::productsPriceWidth + look::productsQuantityWidth +
                      look::productsActiveWidth + look::productsActionsWidth;
    const int free = std::max(0, view->viewport()->width() - fixed);
    const qreal medium = free / (look::productsSmallShare + look::productsLargeShare);
    header->resizeSection(kId, id);
    header->resizeSection(kImage, int(medium * look::productsSmallShare));
    header->resizeSection(kName, free - int(medium * look::productsSmallShare));
    header->resizeSection(kPrice, look::productsPriceWidth);
    header->resizeSection(kQuantity, look::productsQuantityWidth);
    header->resizeSection(kActive, look::productsActiveWidth);
    header->resizeSection(kActions, look::productsActionsWidth);
}

void ProductsView::redrawRows() {
    m_model->setRows(m_list.rows());
    QTableView* view = m_table->table();
    const QList<ProductEntity>& shown = m_model->rows();
    for (int row = 0; row < shown.size(); ++row) {
        const ProductEntity& product = shown[row];
        view->setIndexWidget(
            m_model->index(row, kImage),
            cellHost(new PhotoCell(product, m_options.heroTagSuffix, [this, row] { openPhoto(row); })));
        view->setIndexWidget(
            m_model->index(row, kActive),
            cellHost(new ActiveIcon(product.isActive == true, look::productsActiveIconSize)));
        auto* actions = new QWidget;
        auto* buttons = new QHBoxLayout(actions);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(0);
        const ActionButton::Options small{.size = look::productsActionSize,
                                          .iconSize = look::productsActionIconSize};
        ActionButton::Options edit = small;
        edit.title = S::current().edit();
        buttons->addWidget(new ActionButton(
            look::productsEditAction, kEditIcon, [this, row] { editRow(row); }, edit));
        const bool disable = offersDisable(product);
        ActionButton::Options toggle = small;
        toggle.title =
            disable ? S::current().PRODUCTSVIEW_disableProduct() : S::current().PRODUCTSVIEW_enableProduct();
        toggle.requiresEdit = true;
        buttons->addWidget(new ActionButton(
            look::productsToggleAction, disable ? kDisableIcon : kEnableIcon,
            [this, row] { QCoro::connect(toggleActive(row), this, [] {}); }, toggle));
        ActionButton::Options remove = small;
        remove.title = S::current().delete_();
        remove.requiresEdit = true;
        buttons->addWidget(new ActionButton(
            look::productsDeleteAction, kDeleteIcon,
            [this, row] { QCoro::connect(deleteRow(row), this, [] {}); }, remove));
        ActionButton::Options copy = small;
        copy.title = S::current().PRODUCTSVIEW_copyProduct();
        buttons->addWidget(new ActionButton(
            look::productsCopyAction, kCopyIcon, [this, row] { copyRow(row); }, copy));
        view->setIndexWidget(m_model->index(row, kActions), cellHost(actions));
    }
}

void ProductsView::redraw() {
    const bool loading = !m_classificationsLoaded;
    m_frame->setLoading(loading);
    m_top->setVisible(!loading);
    m_bottom->setVisible(!loading && !showsNoClassifications());
    m_bodyStack->setCurrentIndex(showsNoClassifications() ? 1 : 0);
    if (m_frame->backArrow()) m_frame->backArrow()->setVisible(selectionMode() && !m_orderMode);
    m_menuButton->setVisible(!m_orderMode && !selectionMode());
    m_stopOrder->setVisible(m_orderMode);
    m_select->setVisible(selectionMode() && !m_orderMode);
    m_select->setActionEnabled(multipleSelection() || !pickedProducts().isEmpty());
    if (!m_selectedBranch && m_classificationsLoaded) m_branch->setClosed(WizardDropdown::Closed::blank);

    const bool loader = showsTableLoader();
    const bool table = !loader && m_list.state() != ListState::empty && !m_model->rows().isEmpty();
    m_tableStack->setCurrentWidget(table ? static_cast<QWidget*>(m_table) : m_state);
    if (loader) m_state->setState(ListState::loading);
    m_pagination->refresh(int(m_list.rows().size()));
    m_pagination->setEnabled(!m_list.busy());

    // The wide table is as tall as its rows, so the page scrolls as one piece.
    QTableView* view = m_table->table();
    if (isLandscape(this)) {
        m_table->setFixedHeight(int(m_model->rows().size()) * look::productsRowHeight +
                                look::productsHeadingHeight + 2 * view->frameWidth());
    } else {
        m_table->setMinimumHeight(0);
        m_table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    fitColumns();
}

bool ProductsView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = m_table ? m_table->table() : nullptr;
    if (view && watched == view && event->type() == QEvent::Resize) fitColumns();
    if (event->type() == QEvent::KeyPress && (watched == view || (m_table && watched == m_table->cards()))) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* on = static_cast<QAbstractItemView*>(watched);
        const QModelIndex current = on->currentIndex();
        if (current.isValid() && key->key() == Qt::Key_Menu) {
            openRowMenu(current.row(), on->viewport()->mapToGlobal(on->visualRect(current).center()));
            return true;
        }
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
