#include "features/inventory/transaction_details_view.h"

#include "core/store_languages.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/ledger_decisions.h"
#include "features/inventory/stock_list.h"
#include "features/inventory/transactions_view.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace transaction_details {

constexpr IconGlyph kClockIcon = solidIcon(0xF017);   // clock
constexpr IconGlyph kPersonIcon = solidIcon(0xF007);  // user
constexpr IconGlyph kHistoryIcon = solidIcon(0xF201); // chart-line

QList<RecordColumn<TransactionItemEntity>> columns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const auto none = [](const TransactionItemEntity&) { return QString(); };
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const TransactionItemEntity& i) { return i.id ? QString::number(*i.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_image(); },
         .cell = none,
         .alignment = centred},
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_productName(); },
         .cell =
             [](const TransactionItemEntity& i) {
                 return i.product ? StoreLanguages::joined(i.product->productNameEn, i.product->productNameAr)
                                  : QString();
             },
         .alignment = centred},
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_beforeTransactionnquantity(); },
         .cell = none,
         .alignment = centred},
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_transactionnquantity(); },
         .cell = none,
         .alignment = centred},
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_afterTransactionnquantity(); },
         .cell = none,
         .alignment = centred},
        // The narrow column holds its heading one word to a line.
        {.header = [] { return S::current().TRANSACTIONDETAILSVIEW_productHistory().replace(u' ', u'\n'); },
         .cell = none,
         .alignment = centred},
    };
}

QString photoAddress(const std::optional<ProductEntity>& product) {
    if (!product || !product->productPhotoDTOs || product->productPhotoDTOs->isEmpty()) return {};
    return product->productPhotoDTOs->first().imageURLString.value_or(QString());
}

} // namespace transaction_details

TransactionItemsModel::TransactionItemsModel(const TransactionEntity* transaction, QObject* parent)
    : RecordTableModel<TransactionItemEntity>(transaction_details::columns(), parent)
    , m_transaction(transaction) {}

QVariant TransactionItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows().size()) return {};
    const int column = index.column();
    if (column < kBeforeColumn || column > kAfterColumn)
        return RecordTableModel<TransactionItemEntity>::data(index, role);
    const ItemFigures figures = itemFigures(*m_transaction, rows()[index.row()]);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return column == kBeforeColumn  ? figures.before
               : column == kAfterColumn ? figures.after
                                        : l10n::isolate(figures.quantity, Qt::LeftToRight);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (column == kQuantityColumn) return QColor::fromRgba(figures.quantityColor);
        return (column == kBeforeColumn ? figures.beforeEmphasis : figures.afterEmphasis) ? look::quantityZero
                                                                                          : look::black;
    case Qt::FontRole:
        if (column == kQuantityColumn)
            return figures.reservation     ? look::detailsReserveFont()
                   : figures.quantitySmall ? look::detailsSmallFont()
                                           : look::detailsLargeFont();
        return (column == kBeforeColumn ? figures.beforeSmall : figures.afterEmphasis)
                   ? look::detailsSmallFont()
                   : look::detailsLargeFont();
    default:
        return {};
    }
}

TransactionDetailsView::TransactionDetailsView(std::function<QString()> title, TransactionEntity transaction,
                                               bool compact, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_transaction(std::move(transaction))
    , m_compact(compact)
    , m_model(new TransactionItemsModel(&m_transaction, this)) {
    using namespace transaction_details;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::detailsGap);

    // The chip with the type and the number beside it.
    const QColor ink = QColor::fromRgba(transactionTypeInk(m_transaction.transactionTypeID));
    QColor ground = ink;
    ground.setAlphaF(0.12);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    m_chip = new DisplayChip(QString(),
                             {.font = look::detailsChipFont(),
                              .paddingX = look::detailsChipPaddingX,
                              .paddingY = look::detailsChipPaddingY,
                              .radius = look::detailsChipRadius,
                              .fill = ground,
                              .text = ink},
                             content);
    m_chip->setObjectName(QStringLiteral("typeChip"));
    m_number = new QLabel(content);
    m_number->setFont(look::detailsChipFont());
    m_number->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    head->addWidget(m_chip, 0);
    head->addWidget(m_number, 0);
    head->addStretch(1);
    column->addLayout(head);

    m_meta = new QWidget(content);
    new WrapLayout(m_meta, look::detailsGap * 2, look::detailsGap / 2);
    column->addWidget(m_meta);

    m_model->setRows(m_transaction.items.value_or(QList<TransactionItemEntity>{}));
    m_table = new ResponsiveTable(
        m_model, {TransactionItemsModel::kImageColumn, TransactionItemsModel::kNameColumn},
        {.flexValues = {1, 2}, .rowHeight = look::detailsCardHeight, .scrollable = false}, content);
    QTableView* view = m_table->table();
    view->verticalHeader()->setDefaultSectionSize(look::detailsRowHeight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(TransactionItemsModel::kIdColumn, QHeaderView::Fixed);
    header->resizeSection(TransactionItemsModel::kIdColumn, look::detailsIdWidth);
    header->setSectionResizeMode(TransactionItemsModel::kHistoryColumn, QHeaderView::Fixed);
    header->resizeSection(TransactionItemsModel::kHistoryColumn, look::detailsHistoryWidth);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_table);
    column->addStretch(1);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != TransactionItemsModel::kImageColumn || index.row() >= m_model->rows().size())
            return;
        const std::optional<ProductEntity>& product = m_model->rows()[index.row()].product;
        if (!product || !product->productPhotoDTOs || product->productPhotoDTOs->isEmpty()) return;
        const MediaEntity& photo = product->productPhotoDTOs->first();
        if (!photo.imageURLString) return;
        MediaEntity shown;
        shown.photoID = photo.photoID;
        shown.imageURLString = photo.imageURLString;
        media::openImageViewer(shown, QStringLiteral("home"));
    });
    placeRowWidgets();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_compact) {
        outer->addWidget(content);
    } else {
        QScrollArea* scroll = transparentScroll(content);
        m_frame = new TitleWidget(scroll, true, m_title ? m_title() : QString(), this);
        outer->addWidget(m_frame);
    }
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        placeRowWidgets();
    });
}

QStringList TransactionDetailsView::metaTexts() const {
    QStringList texts;
    for (QLabel* label : m_meta->findChildren<QLabel*>(QStringLiteral("metaText")))
        texts << label->text();
    return texts;
}

void TransactionDetailsView::retranslate() {
    using namespace transaction_details;
    m_chip->setText(transactionTypeLabel(m_transaction));
    m_number->setText(u'#' + (m_transaction.id ? QString::number(*m_transaction.id) : QString()));
    if (m_frame && m_title) m_frame->titleLabel()->setText(m_title());
    // The detail line again: the date's format and the names may follow the language.
    QLayout* line = m_meta->layout();
    while (QLayoutItem* item = line->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<InventoryEntity>& inventory = m_transaction.inventory;
    const QString branch = inventory && inventory->merchantCompanyBranch
                               ? inventory->merchantCompanyBranch->branchName.value_or(QString())
                               : QString();
    const std::pair<IconGlyph, QString> entries[] = {
        {kClockIcon, ledgerDateLine(m_transaction.creationDate)},
        {kPersonIcon, recordedBy(m_transaction.addedBy)},
        {kBranchIcon, branch},
        {kInventoryIcon, inventory ? inventory->title.value_or(QString()) : QString()},
    };
    for (const auto& [icon, text] : entries) {
        if (text.trimmed().isEmpty()) continue;
        auto* entry = new QWidget(m_meta);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        auto* mark = new QLabel(entry);
        mark->setPixmap(iconPixmap(icon, look::detailsMetaIconSize, look::greyText));
        auto* label = new QLabel(entry);
        label->setObjectName(QStringLiteral("metaText"));
        label->setFont(look::detailsMetaFont());
        label->setMaximumWidth(look::detailsMetaWidth);
        label->setText(
            elidedToFit(QFontMetrics(label->font()), text, Qt::ElideRight, look::detailsMetaWidth));
        row->addWidget(mark);
        row->addWidget(label);
        line->addWidget(entry);
    }
}

void TransactionDetailsView::placeRowWidgets() {
    using namespace transaction_details;
    QTableView* view = m_table->table();
    const QList<TransactionItemEntity>& items = m_model->rows();
    for (int row = 0; row < items.size(); ++row) {
        const TransactionItemEntity& item = items[row];
        const QString address = photoAddress(item.product);
        auto* image = new media::TableImage(
            address.isEmpty() ? std::nullopt : std::optional<QString>(address),
            item.product ? item.product->id.value_or(0) : 0, QStringLiteral("home"), look::detailsImageShown);
        if (!address.isEmpty()) image->setCursor(Qt::PointingHandCursor);
        view->setIndexWidget(m_model->index(row, TransactionItemsModel::kImageColumn), image);
        const std::optional<ProductEntity> product = item.product;
        const QPointer<QWidget> table(view);
        auto* history =
            new ActionButton(&DashboardPalette::color1, kHistoryIcon,
                             [product, table] {
                                 if (!product) return;
                                 // From the ledger's quick look, the look closes: the product's
                                 // ledger opens in its place, not under it.
                                 for (QWidget* w = table; w; w = w->parentWidget())
                                     if (auto* sheet = qobject_cast<AlertDialog*>(w)) {
                                         sheet->closeDialog();
                                         break;
                                     }
                                 Router::root()->pushBuilt(new TransactionsView(product));
                             },
                             {.title = S::current().TRANSACTIONDETAILSVIEW_productHistory(), .iconSize = 20});
        history->setObjectName(QStringLiteral("productHistory"));
        auto* box = new QWidget;
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(0, 0, 0, 0);
        boxRow->addWidget(history, 0, Qt::AlignCenter);
        view->setIndexWidget(m_model->index(row, TransactionItemsModel::kHistoryColumn), box);
    }
    for (int row = 0; row < items.size(); ++row)
        if (QWidget* image = view->indexWidget(m_model->index(row, TransactionItemsModel::kImageColumn)))
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
    fitTable();
}

void TransactionDetailsView::fitTable() {
    if (m_table->showsCards()) {
        m_table->setMinimumHeight(0);
        m_table->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    m_table->setFixedHeight(int(m_model->rows().size()) * look::detailsRowHeight + look::detailsHeaderExtra);
}

void TransactionDetailsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTable();
    m_table->table()->setColumnHidden(TransactionItemsModel::kIdColumn,
                                      window()->width() < look::breakpointLandscape);
}

} // namespace velmora::inventory

#include "moc_transaction_details_view.cpp"
