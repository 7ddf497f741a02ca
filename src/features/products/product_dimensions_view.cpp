#include "features/products/product_dimensions_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/product_endpoints.h"
#include "api/product_page.h"
#include "api/shipping_endpoints.h"
#include "core/clock.h"
#include "core/store_languages.h"
#include "features/catalog/classification_filter_row.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "features/products/products_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/commerce/product_price.h"
#include "navigation/list_page.h"
#include "net/row_pictures.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/field_look.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/number_formatters.h"
#include "ui/page_access.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::products {
namespace product_dimensions {

constexpr IconGlyph kDownloadIcon = solidIcon(0xF019);
constexpr IconGlyph kUploadIcon = solidIcon(0xF093);
constexpr IconGlyph kMoreIcon = solidIcon(0xF142);
constexpr IconGlyph kRulerIcon = solidIcon(0xF546);
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);
// The card line: picture, name, weight.
const QList<int> kCardFlex{2, 6, 3};
constexpr int kCardWeightPosition = 2;
constexpr auto kExportPath = "/api/Delivery/ExportProductDimensions";
constexpr auto kImportPath = "/api/Delivery/ImportProductDimensions";

QCoro::Task<ListAnswer<ProductEntity>> loadProducts(ListRequest<DimensionFilter> r) {
    api::ProductPageRequest request;
    request.pageIndex = r.pageIndex;
    request.pageSize = r.pageSize;
    request.classificationID = r.filter.classificationId;
    request.search = r.search.trimmed();
    request.showInactive = r.filter.showInactive;
    request.showZeros = true;
    const auto response = co_await api::APICaller::instance().products().getProductsForDashboard(request);
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<ProductEntity>{};
}

QList<RecordColumn<ProductEntity>> columns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const auto blank = [](const ProductEntity&) { return QString(); };
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const ProductEntity& p) { return QString::number(p.id.value_or(0)); },
         .alignment = centred,
         .width = {.fixed = look::dimsIdWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_image(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsImageWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_productName(); },
         .cell =
             [](const ProductEntity& p) { return StoreLanguages::joined(p.productNameEn, p.productNameAr); },
         .alignment = centred,
         .width = {.share = 1}},
        {.header = [] { return S::current().PRODUCTSVIEW_price(); },
         .cell = [](const ProductEntity& p) { return sellingPriceText(p, session::signedIn().storeUsesVat); },
         .alignment = centred,
         .width = {.fixed = look::dimsPriceWidth}},
        {.header = [] { return S::current().ADDEDITPRODUCT_weightKg(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsWeightWidth}},
        {.header = [] { return S::current().ADDEDITPRODUCT_lengthCm(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsSizeWidth}},
        {.header = [] { return S::current().ADDEDITPRODUCT_widthCm(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsSizeWidth}},
        {.header = [] { return S::current().ADDEDITPRODUCT_heightCm(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsSizeWidth}},
        {.header = [] { return S::current().ADDEDITPRODUCT_dangerousGoods(); },
         .cell = blank,
         .alignment = centred,
         .width = {.fixed = look::dimsDangerousWidth}},
    };
}

QToolButton* topButton(IconGlyph icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, look::productsTopButtonIconSize, AppTheme::palette().color1));
    button->setIconSize(QSize(int(look::productsTopButtonIconSize), int(look::productsTopButtonIconSize)));
    button->setFixedSize(look::productsTopButtonSide, look::productsTopButtonSide);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

// An icon and wrapped text in its dark tone on a tinted rounded box (the how-to's own text is white on its
// dark ground); the label is returned, its box is its parent.
QLabel* callout(IconGlyph icon, const QColor& ground, const QColor& ink) {
    auto* box = new Panel({.fill = ground,
                           .border = {},
                           .radius = look::dimsCalloutRadius,
                           .padding = look::dimsCalloutPadding});
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    box->body()->addLayout(row);
    auto* mark = new QLabel(box);
    mark->setPixmap(iconPixmap(icon, look::fieldIconSize, ink));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* label = new QLabel(box);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(ink)));
    row->addWidget(label, 1);
    return label;
}

QString cellSheet(bool enabled, bool focused) {
    const QColor border = !enabled  ? look::dimsCellDisabledBorder
                          : focused ? QColor(AppTheme::palette().color1)
                                    : look::dimsCellBorder;
    return QStringLiteral("#dimsCell { background: %1; border: %2px solid %3; border-radius: %4px; }")
        .arg(look::css(enabled ? look::white : look::dimsCellDisabled))
        .arg(focused ? int(look::outlinedFieldFocusLine) : 1)
        .arg(look::css(border))
        .arg(look::dimsCellRadius);
}

// The cell's outline thickens in the theme colour while its field has the keyboard, as an outlined field's.
class CellFocusRing : public QObject {
public:
    CellFocusRing(QLineEdit* field, QWidget* box)
        : QObject(field)
        , m_field(field)
        , m_box(box) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_box->setStyleSheet(cellSheet(m_field->isEnabled(), event->type() == QEvent::FocusIn));
        return false;
    }

private:
    QLineEdit* m_field;
    QWidget* m_box;
};

// A number cell: a small white box (grey while it cannot be edited) holding a borderless field.
QLineEdit* numberCell(const QString& text, bool enabled, const QString& hint, QWidget* box) {
    box->setObjectName(QStringLiteral("dimsCell"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(look::dimsCellWidth, look::dimsCellHeight);
    box->setStyleSheet(cellSheet(enabled, false));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    auto* field = new QLineEdit(text, box);
    field->setObjectName(QStringLiteral("dimsField"));
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(look::dimsCellFont());
    field->setValidator(Constants::decimalFormatter());
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setPlaceholderText(hint);
    field->setEnabled(enabled);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    new CellFocusRing(field, box);
    row->addWidget(field);
    return field;
}

QWidget* centred(QWidget* content) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 0, Qt::AlignCenter);
    content->setParent(holder);
    return holder;
}

QString firstPhoto(const ProductEntity& product) {
    return product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty()
               ? product.productPhotoDTOs->first().imageURLString.value_or(QString())
               : QString();
}

// The envelope's message as text, or nothing.
std::optional<QString> messageOf(const Json& envelope) {
    if (!envelope.is_object() || !envelope.contains("message") || envelope["message"].is_null())
        return std::nullopt;
    const Json& message = envelope["message"];
    const QString text = message.is_string() ? QString::fromStdString(message.get<std::string>())
                                             : QString::fromStdString(message.dump());
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// A number column's heading on at most two lines: broken at the blank that leaves the longer line
// shortest when the text is wider than its column.
QString twoLineHeading(const QString& text, int columnWidth) {
    const QFontMetrics metrics(look::dimsHeadingFont());
    const int room = columnWidth - 2 * look::dimsHeadingPadding;
    if (metrics.horizontalAdvance(text) <= room) return text;
    qsizetype best = -1;
    int bestWidth = 0;
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        const int longer =
            std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (best < 0 || longer < bestWidth) {
            best = at;
            bestWidth = longer;
        }
    }
    if (best < 0) return text;
    return text.left(best) + u'\n' + text.mid(best + 1);
}

int columnWidthOf(int section) {
    if (section == DimensionTableModel::kWeightColumn) return look::dimsWeightWidth;
    if (section == DimensionTableModel::kDangerousColumn) return look::dimsDangerousWidth;
    return look::dimsSizeWidth;
}

} // namespace product_dimensions

// ---- the table -----------------------------------------------------------------------------------------

DimensionTableModel::DimensionTableModel(QObject* parent)
    : RecordTableModel<ProductEntity>(product_dimensions::columns(), parent)
    , m_pictures(new net::RowPictures(
          media::tableImageDecodeWidth(qApp->devicePixelRatio(), look::dimsImageDecodeWidth),
          [this] {
              for (int row = 0; row < rows().size(); ++row)
                  emit dataChanged(index(row, kImageColumn), index(row, kImageColumn));
          },
          this)) {}

QVariant DimensionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows().size()) return {};
    if (index.column() == kImageColumn && role == Qt::DecorationRole)
        return m_pictures->decoration(product_dimensions::firstPhoto(rows()[index.row()]),
                                      missingPictureImage());
    return RecordTableModel<ProductEntity>::data(index, role);
}

QVariant DimensionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The number columns' headings are smaller, on up to two lines.
    if (role == Qt::FontRole && orientation == Qt::Horizontal && section >= kWeightColumn)
        return look::dimsHeadingFont();
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= kWeightColumn)
        return product_dimensions::twoLineHeading(
            RecordTableModel<ProductEntity>::headerData(section, orientation, role).toString(),
            product_dimensions::columnWidthOf(section));
    return RecordTableModel<ProductEntity>::headerData(section, orientation, role);
}

// ---- the page ------------------------------------------------------------------------------------------

ProductDimensionsView::ProductDimensionsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&product_dimensions::loadProducts, {.clearOnFailure = true})
    , m_model(new DimensionTableModel(this)) {
    using namespace product_dimensions;
    m_list.paging.pageSize = 20;
    const S s = S::current();

    // The actions: two buttons on wide windows, a menu on narrow ones; the how-to at the end.
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(look::dimsActionsGap);
    m_export = topButton(kDownloadIcon, top);
    m_export->setObjectName(QStringLiteral("exportButton"));
    connect(m_export, &QToolButton::clicked, this, [this] { QCoro::connect(exportWorkbook(), this, [] {}); });
    m_import = topButton(kUploadIcon, top);
    m_import->setObjectName(QStringLiteral("importButton"));
    connect(m_import, &QToolButton::clicked, this, [this] { QCoro::connect(importWorkbook(), this, [] {}); });
    m_menu = topButton(kMoreIcon, top);
    m_menu->setObjectName(QStringLiteral("transferMenu"));
    connect(m_menu, &QToolButton::clicked, this, [this] {
        const S& texts = S::current();
        auto* menu = new QMenu(this);
        menu->addAction(iconPixmap(kDownloadIcon, look::productsTopButtonIconSize, look::dimsTransferIcon),
                        texts.PRODUCTSVIEW_exportProductsToExcel(), this,
                        [this] { QCoro::connect(exportWorkbook(), this, [] {}); });
        menu->addAction(iconPixmap(kUploadIcon, look::productsTopButtonIconSize, look::dimsTransferIcon),
                        texts.PRODUCTSVIEW_importProductsFromExcel(), this,
                        [this] { QCoro::connect(importWorkbook(), this, [] {}); })
            ->setEnabled(!readOnly());
        popUpMenu(menu, m_menu->mapToGlobal(QPoint(0, m_menu->height())));
    });
    topRow->addWidget(m_export);
    topRow->addWidget(m_import);
    topRow->addWidget(m_menu);
    m_howToDimensions = callout(kRulerIcon, look::dimsCalloutBlue, look::dimsCalloutBlueInk);
    m_howToDangerous = callout(kWarningIcon, look::dimsCalloutOrange, look::dimsCalloutOrangeInk);
    // Over the table: the classification chips, the search and "Show Inactive"; in their place the
    // text that asks for a classification first.
    auto* filterBox = new QWidget;
    auto* column = new QVBoxLayout(filterBox);
    column->setContentsMargins(0, 0, 0, look::productsBodyGap);
    column->setSpacing(look::productsBodyGap);
    m_noClassifications = new QLabel(filterBox);
    m_noClassifications->setAlignment(Qt::AlignCenter);
    m_noClassifications->setWordWrap(true);
    m_noClassifications->setFont(look::productsEmptyFont());
    m_noClassifications->hide();
    column->addWidget(m_noClassifications);

    m_filters = new QWidget(filterBox);
    auto* filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(look::productsBodyGap);
    m_filterRow = new catalog::ClassificationFilterRow(
        {.onChosen = [this](std::optional<qint64> id) { chooseClassification(id); },
         .search = {.onChanged = [this](const QString& text) { m_list.setSearch(text); }},
         .searchHint = [] { return S::current().PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice(); },
         .onShowInactive =
             [this](bool on) {
                 DimensionFilter filter = m_list.filter();
                 filter.showInactive = on;
                 m_list.setFilter(filter);
             }},
        m_filters);
    m_search = m_filterRow->search();
    m_inactive = m_filterRow->showInactive();
    filters->addWidget(m_filterRow);
    column->addWidget(m_filters);

    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(submit(), this, [] {}); }, true);
    m_submit->setObjectName(QStringLiteral("submit"));
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_submit);

    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().PRODUCTDIMS_title(); },
         .empty =
             [] {
                 return S::current().PRODUCTSVIEW_youDontHaveProductsYetInThisClassificationPleaseCreate();
             },
         .howTo = [] { return S::current().PRODUCTDIMS_howToUse(); },
         .howToParts = {m_howToDimensions->parentWidget(), m_howToDangerous->parentWidget()},
         .howToWidth = look::dimsHowToWidth,
         .titleButtons = {top},
         .filterRow = filterBox,
         .paged = true,
         .cardColumns = {DimensionTableModel::kImageColumn, DimensionTableModel::kNameColumn,
                         DimensionTableModel::kWeightColumn},
         .card = {.flexValues = kCardFlex, .rowHeight = look::dimsCardRowHeight},
         .rowHeight = look::dimsRowHeight,
         .headingHeight = look::dimsHeadingHeight,
         .busyOverRows = true,
         .back = true,
         .bottom = bottom});
    QTableView* view = m_page->table()->table();
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != DimensionTableModel::kImageColumn || index.row() >= m_model->rows().size())
            return;
        const auto& photos = m_model->rows()[index.row()].productPhotoDTOs;
        if (photos && !photos->isEmpty() && photos->first().imageURLString)
            media::openImageViewer(*photos, 0, QStringLiteral("dimensions"));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { placeRowWidgets(); });
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    applyLayout();
    QCoro::connect(start(), this, [] {});
}

DimensionStore ProductDimensionsView::store() const {
    return {.dimensionsEnabled = session::signedIn().storeDimensionsEnabled,
            .dangerousGoodsEnabled = session::signedIn().storeDangerousGoodsEnabled};
}

bool ProductDimensionsView::readOnly() const {
    return PageAccess::currentPageIsReadOnly();
}

QLineEdit* ProductDimensionsView::cellField(int row, DimensionField field) const {
    const QModelIndex index = m_model->index(row, DimensionTableModel::kWeightColumn + int(field));
    const ResponsiveTable* table = m_page->table();
    QWidget* cell = table->showsCards() ? (field == DimensionField::weight
                                               ? table->cards()->indexWidget(m_model->index(row, 0))
                                               : nullptr)
                                        : table->table()->indexWidget(index);
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

QCheckBox* ProductDimensionsView::dangerousBox(int row) const {
    QWidget* cell =
        m_page->table()->table()->indexWidget(m_model->index(row, DimensionTableModel::kDangerousColumn));
    return cell ? cell->findChild<QCheckBox*>() : nullptr;
}

void ProductDimensionsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

void ProductDimensionsView::applyLayout() {
    const bool wide = isLandscape(this);
    m_export->setVisible(wide);
    m_import->setVisible(wide);
    m_menu->setVisible(!wide);
    m_import->setEnabled(!readOnly());
}

void ProductDimensionsView::retranslate() {
    const S s = S::current();
    m_export->setToolTip(s.PRODUCTSVIEW_exportProductsToExcel());
    m_export->setAccessibleName(s.PRODUCTSVIEW_exportProductsToExcel());
    m_import->setToolTip(s.PRODUCTSVIEW_importProductsFromExcel());
    m_import->setAccessibleName(s.PRODUCTSVIEW_importProductsFromExcel());
    m_menu->setAccessibleName(s.PRODUCTSVIEW_exportProductsToExcel() + u'/' +
                              s.PRODUCTSVIEW_importProductsFromExcel());
    m_howToDimensions->setText(s.PRODUCTDIMS_howToDimensions());
    m_howToDangerous->setText(s.PRODUCTDIMS_howToDangerous());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    if (auto* caption = qobject_cast<FitTextLabel*>(m_page->howTo()->caption()))
        caption->setText(s.howToUse());
    m_noClassifications->setText(s.PRODUCTSVIEW_youDontHaveClassificationsYetPleaseGoToClassificationsTab());
}

QCoro::Task<> ProductDimensionsView::start() {
    QPointer<ProductDimensionsView> self(this);
    const auto classifications = co_await api::APICaller::instance().classifications().getClassifications();
    if (!self) co_return;
    m_classifications = !classifications.failed() && classifications.entity() ? *classifications.entity()
                                                                              : QList<ClassificationEntity>{};
    m_classificationsAnswered = true;
    m_filterRow->setClassifications(m_classifications);
    redraw();
    if (m_classifications.isEmpty()) {
        m_page->frame()->setLoading(false); // no list to wait for
        co_return;
    }
    m_page->reload();
}

void ProductDimensionsView::chooseClassification(std::optional<qint64> id) {
    if (id == m_list.filter().classificationId) return;
    {
        // Clearing the search by a chip starts no load of its own.
        const QSignalBlocker quiet(m_search->input());
        m_search->setText(QString());
    }
    m_list.setSearch(QString());
    DimensionFilter filter = m_list.filter();
    filter.classificationId = id;
    m_list.setFilter(filter);
    m_filterRow->setChosen(id);
}

const QList<Chip*>& ProductDimensionsView::chips() const {
    return m_filterRow->chips();
}

void ProductDimensionsView::placeRowWidgets() {
    using namespace product_dimensions;
    QTableView* view = m_page->table()->table();
    const DimensionStore settings = store();
    const QList<ProductEntity>& products = m_model->rows();
    // Tab and Shift+Tab go from cell to cell: weight, length, width, height and the mark, row by row.
    QList<QWidget*> tableCells;
    QList<QWidget*> cardCells;
    for (int row = 0; row < products.size(); ++row) {
        const ProductEntity& product = products[row];
        const QString address = firstPhoto(product);
        auto* image =
            new media::TableImage(address.isEmpty() ? std::nullopt : std::optional<QString>(address),
                                  product.id.value_or(0), QStringLiteral("dimensions"), look::dimsImageShown);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setFixedSize(look::dimsImageShown, look::dimsImageShown);
        view->setIndexWidget(m_model->index(row, DimensionTableModel::kImageColumn),
                             product_dimensions::centred(image));
        if (!product.id) continue;
        const qint64 id = *product.id;
        const DimensionCells& cells = m_edits.cellsFor(product);
        const auto cell = [this, row, id](DimensionField field, const QString& text, bool enabled,
                                          const QString& hint, QWidget* box) {
            QLineEdit* input = numberCell(text, enabled, hint, box);
            connect(input, &QLineEdit::textEdited, this, [this, row, id, field, input](const QString& typed) {
                m_edits.setText(id, field, typed);
                // The other form of the row (table or card) shows the same weight.
                if (QLineEdit* other = cellField(row, field);
                    other && other != input && other->text() != typed) {
                    const QSignalBlocker quiet(other);
                    other->setText(typed);
                }
            });
            return input;
        };
        const std::pair<DimensionField, const QString*> fields[] = {{DimensionField::weight, &cells.weight},
                                                                    {DimensionField::length, &cells.length},
                                                                    {DimensionField::width, &cells.width},
                                                                    {DimensionField::height, &cells.height}};
        for (const auto& [field, text] : fields) {
            const bool enabled =
                !readOnly() && (field == DimensionField::weight || settings.dimensionsEnabled);
            auto* box = new QWidget;
            tableCells << cell(field, *text, enabled,
                               field == DimensionField::weight ? QStringLiteral("0") : QString(), box);
            // A greyed size says why: the store's settings have the dimensions off.
            if (field != DimensionField::weight && !settings.dimensionsEnabled)
                box->setToolTip(S::current().PRODUCTDIMS_dimensionsOffHint());
            view->setIndexWidget(m_model->index(row, DimensionTableModel::kWeightColumn + int(field)),
                                 centred(box));
        }
        auto* tick = new QCheckBox;
        tick->setObjectName(QStringLiteral("dangerousGoods"));
        tick->setChecked(cells.dangerousGoods);
        tick->setAccessibleName(S::current().ADDEDITPRODUCT_dangerousGoods());
        const bool tickable = !readOnly() && settings.dangerousGoodsEnabled;
        tick->setEnabled(tickable);
        if (!settings.dangerousGoodsEnabled)
            tick->setToolTip(S::current().PRODUCTDIMS_dangerousGoodsOffHint());
        if (!tickable) {
            auto* faint = new QGraphicsOpacityEffect(tick);
            faint->setOpacity(look::dimsDisabledOpacity);
            tick->setGraphicsEffect(faint);
        }
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { m_edits.setDangerousGoods(id, on); });
        view->setIndexWidget(m_model->index(row, DimensionTableModel::kDangerousColumn), centred(tick));
        tableCells << tick;
        auto* cardBox = new QWidget;
        cardCells << cell(DimensionField::weight, cells.weight, !readOnly(), QStringLiteral("0"), cardBox);
        m_page->table()->cards()->setIndexWidget(
            m_model->index(row, 0),
            new CardCellWidget(centred(cardBox), kCardFlex, kCardWeightPosition, look::dimsCardRowHeight));
    }
    chainCellWidgets(view, tableCells);
    chainCellWidgets(m_page->table()->cards(), cardCells);
}

void ProductDimensionsView::redraw() {
    const bool noClassifications = m_classificationsAnswered && m_classifications.isEmpty();
    m_noClassifications->setVisible(noClassifications);
    m_filters->setVisible(!noClassifications);
    if (noClassifications) m_page->statePanel()->hide();
}

QCoro::Task<> ProductDimensionsView::submit() {
    QPointer<ProductDimensionsView> self(this);
    if (m_edits.changedIds().isEmpty()) {
        toastSuccessShow(S::current().PRODUCTDIMS_nothingToSave());
        co_return;
    }
    const QList<qint64> sent = m_edits.changedIds();
    Json body = m_edits.saveBody(store());
    LoadingHold hold(this);
    const auto response = co_await api::APICaller::instance().shipping().saveProductDimensions(body);
    if (!self) co_return;
    hold.release();
    if (response.failed()) co_return; // the texts and the waiting rows stay for another try
    toastSuccessShow(S::current().PRODUCTDIMS_savedSuccessfully());
    co_await m_list.reload();
    if (!self) co_return;
    m_edits.saved(sent, m_list.rows(), store());
    m_model->setRows(m_list.rows());
}

QCoro::Task<> ProductDimensionsView::exportWorkbook() {
    // The whole catalogue: the grid's classification, search and page do not apply.
    const QString path = QLatin1String(product_dimensions::kExportPath);
    const QString prefix = QStringLiteral("ProductDimensions_");
    co_await products::exportWorkbook(this, path, prefix);
}

QCoro::Task<> ProductDimensionsView::importWorkbook() {
    // An import changes stored values: a member who may only view the page cannot start one.
    if (readOnly()) co_return;
    const PickedFile picked = pickWorkbook();
    if (!picked.error.isEmpty()) {
        toastErrorShow(picked.error);
        co_return;
    }
    if (!picked.file) co_return;
    co_await uploadImport(*picked.file, false);
}

QCoro::Task<> ProductDimensionsView::uploadImport(DirectFile file, bool clearsConfirmed) {
    using namespace product_dimensions;
    QPointer<ProductDimensionsView> self(this);
    LoadingHold hold(this);
    QString path = QLatin1String(kImportPath) + QStringLiteral("?confirmClears=");
    path += clearsConfirmed ? QStringLiteral("true") : QStringLiteral("false");
    const DirectAnswer answer = co_await uploadWorkbook(path, file);
    if (!self) co_return;
    hold.release();
    if (!answer.status) {
        toastErrorShow(answer.error);
        co_return;
    }
    const Json envelope = answer.json();
    const QString sorry = S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater();
    if (*answer.status < 200 || *answer.status > 299 || (!answer.body.isEmpty() && !envelope.is_object())) {
        // A failed answer: its message when it brought one, else what the status says.
        toastErrorShow(messageOf(envelope).value_or(
            envelope.is_object() ? sorry : QStringLiteral("HTTP %1").arg(*answer.status)));
        co_return;
    }
    if (!envelope.is_object() || !envelope.contains("success") || envelope["success"] != true) {
        toastErrorShow(messageOf(envelope).value_or(sorry));
        co_return;
    }
    const Json value = envelope.contains("returnedValue") ? envelope["returnedValue"] : Json(nullptr);
    if (value.is_object() && value.contains("needsClearConfirmation") &&
        value["needsClearConfirmation"] == true) {
        const Json clears = value.contains("clears") ? value["clears"] : Json::array();
        if (!clears.is_array()) {
            toastErrorShow(QStringLiteral("clears"));
            co_return;
        }
        co_await confirmClears(clears, file);
        co_return;
    }
    toastSuccessShow(messageOf(envelope).value_or(S::current().PRODUCTDIMS_savedSuccessfully()));
    // The stored values are now the file's: the kept cells are made again from the reloaded rows, so that
    // a later Submit cannot send the values from before the import back.
    m_edits.forgetAll();
    co_await m_list.reload();
}

QCoro::Task<> ProductDimensionsView::confirmClears(Json clears, DirectFile file) {
    QPointer<ProductDimensionsView> self(this);
    const QStringList lines = clearConfirmationLines(clears);
    const QString message = S::current().PRODUCTSVIEW_importClearsMessage(
        {.count = int(clears.size()), .products = lines.join(u'\n')});
    const QString title = S::current().PRODUCTSVIEW_importClearsTitle();
    const bool yes = co_await confirm(this, product_dimensions::kWarningIcon, message, title);
    if (!self || !yes) co_return;
    co_await uploadImport(std::move(file), true);
}

} // namespace velmora::products

#include "moc_product_dimensions_view.cpp"
