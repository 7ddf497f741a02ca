#include "features/inventory/supply_order_editor.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/product_search.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/media/branch_inventory_chooser.h"
#include "features/media/image_viewer.h"
#include "features/media/product_picking.h"
#include "features/media/table_image.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/date_text_format.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/responsive_table.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace supply_order_editor {

constexpr IconGlyph kCalendarIcon = solidIcon(0xF133); // calendar
constexpr IconGlyph kReceiptIcon = solidIcon(0xF543);  // receipt
constexpr IconGlyph kNumbersIcon = solidIcon(0xF292);  // hashtag
constexpr IconGlyph kPercentIcon = solidIcon(0x25);    // percent
constexpr IconGlyph kMoneyIcon = solidIcon(0xF3D1);    // money bill
constexpr IconGlyph kPostIcon = solidIcon(0xF49E);     // box open
constexpr IconGlyph kEditedIcon = solidIcon(0xF304);   // pen
constexpr IconGlyph kDeletedIcon = solidIcon(0xF2ED);  // trash can
constexpr IconGlyph kArrowIcon = solidIcon(0xF061);    // arrow right

using Column = AddEditSupplyOrder::Column;

constexpr int kCommentLimit = 500;

// A line's figures in the table's order; a narrow card puts them three to a row.
constexpr Column kFigures[] = {Column::qty,      Column::cost,        Column::tax,
                               Column::totalTax, Column::costWithTax, Column::totalCost};
constexpr int kCardFiguresPerRow = 3;

// A line's card and an adjustment's: white, a thin border, no shadow.
CardStyle borderedCard() {
    return {.radius = qreal(look::supplyHistoryRadius), .shadow = 0, .border = look::supplyDivider};
}

QString figureName(Column figure) {
    return QStringLiteral("figure%1").arg(int(figure));
}

// The list's own entry of the chosen record; without one the choice stays, and without a choice the
// list's first entry is taken.
template <class T> void keepChoice(const QList<T>& list, std::optional<T>& chosen) {
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&chosen](const T& item) { return chosen && item.id == chosen->id; });
    if (same != list.end())
        chosen = *same;
    else if (!chosen && !list.isEmpty())
        chosen = list.first();
}

QString nameOf(const std::optional<UserEntity>& user) {
    if (!user) return {};
    return (user->firstName.value_or(QString()) + u' ' + user->lastName.value_or(QString())).trimmed();
}

QString withCode(const QString& text) {
    return text + SessionFacts::storeCurrencyCode() + u')';
}

// The earlier value struck through, a small red arrow and the later one.
QWidget* changeRow(const QString& label, const QString& before, const QString& after) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::supplyChangeGap);
    auto* caption = new QLabel(label, row);
    caption->setFixedWidth(look::supplyChangeLabelWidth);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    auto* from = new QLabel(before, row);
    QFont struck = from->font();
    struck.setStrikeOut(true);
    from->setFont(struck);
    auto* arrow = new QLabel(row);
    const bool rtl = row->layoutDirection() == Qt::RightToLeft || QGuiApplication::isRightToLeft();
    arrow->setPixmap(
        iconPixmap(rtl ? solidIcon(0xF060) : kArrowIcon, look::supplyChangeArrowSize, look::dangerText));
    auto* to = new QLabel(after, row);
    QFont bold = to->font();
    bold.setWeight(QFont::DemiBold);
    to->setFont(bold);
    // Two long names wrap on a narrow window instead of widening the page.
    for (QLabel* value : {from, to})
        value->setWordWrap(true);
    line->addWidget(caption);
    line->addWidget(from);
    line->addWidget(arrow);
    line->addWidget(to);
    line->addStretch(1);
    return row;
}

// A line of an opened adjustment stands at the page's start, whichever letters its text begins with.
QLabel* pageStartLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (l10n::arabicInterface() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

QString formatDateValue(const std::optional<QString>& text) {
    const QDateTime date = QDateTime::fromString(text.value_or(QString()), Qt::ISODateWithMs);
    return date.isValid() ? Constants::formatter().format(date) : QString();
}

QString percentText(std::optional<double> value) {
    return QString::number(value.value_or(0), 'f', 0) + u'%';
}

// One card of the adjustment history.
QWidget* adjustmentCard(const SupplyOrderAdjustmentEntity& a) {
    const S s = S::current();
    const bool deleted =
        supplyOrderAdjustmentTypeFromValue(a.typeID) == SupplyOrderAdjustmentTypeEnum::delete_;
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(title);
    icon->setPixmap(iconPixmap(deleted ? kDeletedIcon : kEditedIcon, look::supplyHistoryIconSize,
                               deleted ? look::dangerText : AppTheme::palette().color1));
    auto* texts = new QVBoxLayout;
    auto* heading =
        new QLabel(deleted ? s.SUPPLYORDER_adjustmentDelete() : s.SUPPLYORDER_adjustmentEdit(), title);
    heading->setObjectName(QStringLiteral("adjustmentTitle"));
    heading->setFont(look::supplyHistoryTitleFont());
    texts->addWidget(heading);
    QStringList subtitle;
    if (const QString name = nameOf(a.addedBy); !name.isEmpty())
        subtitle << l10n::isolate(name, Qt::LayoutDirectionAuto);
    if (const QString date = formatDateValue(a.adjustmentDate); !date.isEmpty())
        subtitle << l10n::isolate(date, Qt::LeftToRight);
    if (!subtitle.isEmpty()) {
        // The line reads from the page's start under the title, the name first, whatever the name's letters.
        const QString start = l10n::arabicInterface() ? QString(QChar(0x200F)) : QString();
        auto* sub = new QLabel(start + subtitle.join(QStringLiteral("  •  ")), title);
        sub->setObjectName(QStringLiteral("adjustmentSubtitle"));
        sub->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        texts->addWidget(sub);
    }
    titleRow->addWidget(icon);
    titleRow->addLayout(texts, 1);

    QList<QWidget*> children;
    if (!a.addedByComment.value_or(QString()).trimmed().isEmpty()) {
        auto* comment = pageStartLabel(s.SUPPLYORDER_comment() + QStringLiteral(": ") +
                                       l10n::isolate(*a.addedByComment, Qt::LayoutDirectionAuto));
        comment->setObjectName(QStringLiteral("adjustmentComment"));
        comment->setWordWrap(true);
        children << comment;
    }
    const auto supplierName = [](const std::optional<QString>& name, const std::optional<qint64>& id) {
        return name && !name->isEmpty() ? *name : u'#' + QString::number(id.value_or(0));
    };
    if (a.originalSupplierID)
        children << changeRow(s.SUPPLYORDER_supplier(),
                              supplierName(a.originalSupplierName, a.originalSupplierID),
                              supplierName(a.adjustedSupplierName, a.adjustedSupplierID));
    if (a.originalSupplyOrderDate)
        children << changeRow(s.SUPPLYORDER_supplyDate(), formatDateValue(a.originalSupplyOrderDate),
                              formatDateValue(a.adjustedSupplyOrderDate));
    const int decimals = SessionFacts::storeCurrencyDecimals();
    for (const SupplyOrderItemAdjustmentEntity& item : a.itemAdjustments) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::supplyDivider)));
        auto* product = pageStartLabel(
            StoreLanguages::pick(item.productNameEn, item.productNameAr,
                                 l10n::arabicInterface() ? QStringLiteral("ar") : QStringLiteral("en")));
        product->setFont(look::supplyHistoryTitleFont());
        children << divider << product;
        if (item.originalQty)
            children << changeRow(s.SUPPLYORDER_quantity(), QString::number(*item.originalQty),
                                  QString::number(item.adjustedQty.value_or(0)));
        if (item.originalPrice)
            children << changeRow(s.SUPPLYORDER_cost(), QString::number(*item.originalPrice, 'f', decimals),
                                  QString::number(item.adjustedPrice.value_or(0), 'f', decimals));
        if (item.originalTaxPercentage)
            children << changeRow(s.SUPPLYORDER_tax(), percentText(item.originalTaxPercentage),
                                  percentText(item.adjustedTaxPercentage));
    }
    auto* card = new Card(supply_order_editor::borderedCard());
    card->setObjectName(QStringLiteral("adjustmentCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    // The opened lines take the card's width inside the header's margins, so that a comment wraps only
    // where the card ends.
    column->addWidget(new CustomExpansionTile(
        title,
        {.children = children,
         .childrenPadding = QMargins(look::tilePaddingX, 0, look::tilePaddingX, look::tileGap),
         .childrenFillWidth = true},
        card));
    return card;
}

} // namespace supply_order_editor

void showSupplyStatusChip(DisplayChip* chip, bool draft, bool small) {
    const QColor colour = draft ? look::supplyDraft : look::supplyPosted;
    QColor fill = colour;
    fill.setAlphaF(look::supplyChipFillOpacity);
    chip->setStyle({.font = small ? look::supplyChipSmallFont() : look::supplyChipFont(),
                    .paddingX = look::supplyChipPaddingH,
                    .paddingY = look::supplyChipPaddingV,
                    .radius = look::supplyChipRadius,
                    .fill = fill,
                    .border = colour,
                    .text = draft ? look::supplyDraftText : look::supplyPostedText});
    chip->setText(draft ? S::current().SUPPLYORDER_draft() : S::current().SUPPLYORDER_posted());
    // Round ends: at least twice the corner radius high.
    chip->setMinimumHeight(2 * look::supplyChipRadius);
}

QList<RecordColumn<TableSupplyOrderItem>> supplyLineColumns() {
    using supply_order_editor::withCode;
    const Qt::Alignment centred = Qt::AlignCenter;
    QList<RecordColumn<TableSupplyOrderItem>> columns{
        {.header = [] { return S::current().ADDEDITSUPPLYORDER_no(); },
         .cell = [](const TableSupplyOrderItem&) { return QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITSUPPLYORDER_image(); },
         .cell = [](const TableSupplyOrderItem&) { return QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITSUPPLYORDER_name(); },
         .cell =
             [](const TableSupplyOrderItem& l) {
                 return StoreLanguages::joined(l.product.productNameEn, l.product.productNameAr);
             },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITSUPPLYORDER_qtynpc(); },
         .cell = [](const TableSupplyOrderItem& l) { return l.qty; },
         .alignment = centred},
        {.header = [] { return withCode(S::current().ADDEDITSUPPLYORDER_costn()); },
         .cell = [](const TableSupplyOrderItem& l) { return l.cost; },
         .alignment = centred},
        {.header = [] { return S::current().ADDEDITSUPPLYORDER_taxn(); },
         .cell = [](const TableSupplyOrderItem& l) { return l.tax; },
         .alignment = centred},
        {.header = [] { return withCode(S::current().ADDEDITSUPPLYORDER_totalTaxn()); },
         .cell = [](const TableSupplyOrderItem& l) { return l.totalTax; },
         .alignment = centred},
        {.header = [] { return withCode(S::current().ADDEDITSUPPLYORDER_costTaxn()); },
         .cell = [](const TableSupplyOrderItem& l) { return l.costWithTax; },
         .alignment = centred},
        {.header = [] { return withCode(S::current().ADDEDITSUPPLYORDER_totalCostn()); },
         .cell = [](const TableSupplyOrderItem& l) { return l.totalCost; },
         .alignment = centred},
        {.header = [] { return QString(); },
         .cell = [](const TableSupplyOrderItem&) { return QString(); },
         .alignment = centred},
    };
    return columns;
}

AddEditSupplyOrder::AddEditSupplyOrder(AddEditMode mode, std::optional<SupplyOrderEntity> entity,
                                       QWidget* parent)
    : QWidget(parent)
    , m_adding(mode == AddEditMode::add)
    , m_order(std::move(entity))
    , m_supplyDate(QDateTime::currentDateTime()) {
    using namespace supply_order_editor;
    const S s = S::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);

    // The header fields.
    m_id = new CustomTextField(
        {.label = s.id(), .icon = kNumbersIcon, .readOnly = true, .readOnlyOpacity = look::supplyIdOpacity},
        content);
    m_calendar = new ActionButton(&DashboardPalette::color1, kCalendarIcon,
                                  [this] { QCoro::connect(pickDate(), this, [] {}); },
                                  {.title = s.ADDEDITSUPPLYORDER_orderDate()});
    m_calendar->setObjectName(QStringLiteral("supplyDateButton"));
    m_date = new CustomTextField({.label = s.ADDEDITSUPPLYORDER_orderDate(),
                                  .icon = kCalendarIcon,
                                  .readOnly = true,
                                  .suffix = m_calendar},
                                 content);
    m_invoice = new CustomTextField({.label = s.SUPPLYORDER_invoiceNo(), .icon = kReceiptIcon}, content);
    m_invoice->setObjectName(QStringLiteral("invoiceNo"));
    column->addWidget(new OrientRowColumn({m_id, m_date, m_invoice}, false, content));
    m_supplierBox = new WizardDropdown(s.ADDEDITSUPPLYORDER_selectSupplier(), true, content);
    m_supplierBox->setObjectName(QStringLiteral("supplierBox"));
    m_inventoryBox = new WizardDropdown(s.ADDEDITSUPPLYORDER_selectInventory(), false, content);
    m_inventoryBox->setObjectName(QStringLiteral("inventoryBox"));
    connect(m_supplierBox, &WizardDropdown::picked, this, [this](int index) {
        if (index < 0 || index >= m_suppliers.size() || !canEditFields()) return;
        m_supplier = m_suppliers[index];
        showChoices();
    });
    connect(m_inventoryBox, &WizardDropdown::picked, this, [this](int index) {
        if (index < 0 || index >= m_inventories.size() || !canEditHeaderOnlyFields()) return;
        m_inventory = m_inventories[index];
        showChoices();
    });
    column->addWidget(new OrientRowColumn({m_supplierBox, m_inventoryBox}, false, content));

    // The products bar: the heading, the picker's button and the search (on a line of its own when narrow).
    auto* bar = m_bar = new QHBoxLayout;
    m_productsHeading = new QLabel(content);
    m_productsHeading->setFont(look::stockSectionFont());
    bar->addWidget(m_productsHeading, 1);
    m_assign = new SubmitButton(
        s.ADDEDITSUPPLYORDER_assignProductsToSupplyOrder(),
        [this] { QCoro::connect(assignProducts(), this, [] {}); }, true, &DashboardPalette::color1);
    m_assign->setObjectName(QStringLiteral("assignProducts"));
    bar->addWidget(m_assign);
    m_search = new catalog::CustomProductSearch(
        {.onSelected = [this](const std::optional<ProductEntity>& product) { addProductToTable(product); }},
        content);
    m_search->setMinimumWidth(look::supplySearchWidth);
    bar->addWidget(m_search);
    column->addLayout(bar);
    m_searchLine = new QWidget(content);
    auto* searchLine = new QVBoxLayout(m_searchLine);
    searchLine->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_searchLine);

    // The lines.
    m_model = new RecordTableModel<TableSupplyOrderItem>(supplyLineColumns(), this);
    m_table = new ResponsiveTable(
        m_model, {Column::no, Column::image, Column::name, Column::remove},
        {.flexValues = {1, 4, 8, 2}, .rowHeight = look::supplyCardHeight, .scrollable = false}, content);
    QTableView* view = m_table->table();
    view->verticalHeader()->setDefaultSectionSize(look::supplyLineHeight);
    view->horizontalHeader()->setMinimumHeight(look::supplyLineHeight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table is as tall as its rows: a field taking the focus (after the cards gave way to the table)
    // must not scroll its first row out of sight.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [view](int value) {
        if (value != 0 && view->viewport()->height() >= view->verticalHeader()->length())
            view->verticalScrollBar()->setValue(0);
    });
    // The name takes what the figures leave: small columns for the quantity and the tax, medium for the rest.
    const std::pair<Column, int> widths[] = {
        {Column::no, look::supplyNarrowColumn},          {Column::image, look::supplySmallColumn},
        {Column::qty, look::supplySmallColumn},          {Column::cost, look::supplyMediumColumn},
        {Column::tax, look::supplySmallColumn},          {Column::totalTax, look::supplyMediumColumn},
        {Column::costWithTax, look::supplyMediumColumn}, {Column::totalCost, look::supplyMediumColumn},
        {Column::remove, look::supplyNarrowColumn}};
    for (const auto& [fixed, width] : widths) {
        view->horizontalHeader()->setSectionResizeMode(fixed, QHeaderView::Fixed);
        view->setColumnWidth(fixed, width);
    }
    view->horizontalHeader()->setSectionResizeMode(Column::name, QHeaderView::Stretch);
    view->horizontalHeader()->setStretchLastSection(false);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != Column::image || index.row() >= m_lines.size()) return;
        const auto& photos = m_lines[index.row()].product.productPhotoDTOs;
        if (photos && !photos->isEmpty() && photos->first().imageURLString)
            media::openImageViewer(*photos, 0, QStringLiteral("supply"));
    });
    column->addWidget(m_table);
    m_lineCards = new QWidget(content);
    m_cardsColumn = new QVBoxLayout(m_lineCards);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(look::stockEditorGap);
    m_lineCards->hide();
    column->addWidget(m_lineCards);

    // The totals.
    m_fee = new CustomTextField({.label = withCode(s.ADDEDITSUPPLYORDER_deliveryFee()),
                                 .icon = kNumbersIcon,
                                 .inputFormatter = Constants::decimalFormatter(),
                                 .onChanged = [this](const QString&) { totalsEdited(); }},
                                content);
    auto* percent = new QLabel(QStringLiteral("%"));
    percent->setFont(look::supplyPercentFont());
    percent->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_feeTax = new CustomTextField({.label = s.ADDEDITSUPPLYORDER_deliveryTax(),
                                    .icon = kPercentIcon,
                                    .inputFormatter = Constants::decimalFormatter(),
                                    .suffix = percent,
                                    .onChanged = [this](const QString&) { totalsEdited(); }},
                                   content);
    m_productsTax = new CustomTextField({.label = withCode(s.ADDEDITSUPPLYORDER_totalProductsTax()),
                                         .hint = QStringLiteral("0"),
                                         .icon = kMoneyIcon,
                                         .readOnly = true,
                                         .fillColor = look::supplyTotalsFill},
                                        content);
    m_finalPrice = new CustomTextField({.label = withCode(s.ADDEDITSUPPLYORDER_finalPriceTax()),
                                        .hint = QStringLiteral("0"),
                                        .icon = kMoneyIcon,
                                        .readOnly = true,
                                        .fillColor = look::supplyTotalsFill},
                                       content);
    m_fee->setObjectName(QStringLiteral("deliveryFee"));
    m_feeTax->setObjectName(QStringLiteral("deliveryTax"));
    column->addWidget(new OrientRowColumn({m_fee, m_feeTax, m_productsTax, m_finalPrice}, false, content));

    // The adjustment's comment.
    m_adjusting = new QWidget(content);
    auto* adjusting = new QVBoxLayout(m_adjusting);
    adjusting->setContentsMargins(0, 0, 0, 0);
    m_removeHint = new QLabel(m_adjusting);
    m_removeHint->setWordWrap(true);
    m_removeHint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_commentLabel = new QLabel(m_adjusting);
    m_comment = new QPlainTextEdit(m_adjusting);
    m_comment->setObjectName(QStringLiteral("adjustmentComment"));
    m_comment->setTabChangesFocus(true);
    m_comment->setFixedHeight(look::supplyCommentHeight);
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_comment->toPlainText();
        if (text.size() > supply_order_editor::kCommentLimit)
            m_comment->setPlainText(text.left(supply_order_editor::kCommentLimit));
    });
    adjusting->addWidget(m_removeHint);
    adjusting->addWidget(m_commentLabel);
    adjusting->addWidget(m_comment);
    column->addWidget(m_adjusting);

    // The adjustment history.
    m_history = new QWidget(content);
    m_historyColumn = new QVBoxLayout(m_history);
    m_historyColumn->setContentsMargins(0, 0, 0, 0);
    m_historyColumn->setSpacing(look::stockEditorGap);
    column->addWidget(m_history);
    column->addStretch(1);

    QScrollArea* scroll = transparentScroll(content);

    // The status chip and the poster's name beside the title; the name under it when narrow.
    m_top = new QWidget;
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    m_chip = new DisplayChip(QString(), defaultChipStyle(), m_top);
    m_chip->setObjectName(QStringLiteral("statusChip"));
    m_postedBy = new QLabel(m_top);
    m_postedBy->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    top->addWidget(m_chip);
    top->addWidget(m_postedBy, 1);
    top->addStretch(0);
    m_subtitle = new QLabel;
    m_subtitle->setFont(look::supplySubtitleFont());
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));

    m_bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(m_bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(look::supplyButtonsGap);

    m_frame = new TitleWidget(scroll, true, QString(),
                              {.botChild = m_bottom, .subtitle = m_subtitle, .topChild = m_top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showState();
    });
    m_page = new EditorPage<SupplyOrderEntries, SupplyOrderEntity>(
        this, entries(), [this] { return entries(); },
        [this](const SupplyOrderEntries&) { return check(false); });
    start();
}

SupplyOrderEntries AddEditSupplyOrder::entries() const {
    SupplyOrderEntries e{.supplierId = m_supplier ? m_supplier->id : std::nullopt,
                         .inventoryId = m_inventory ? m_inventory->id : std::nullopt,
                         .supplyDate = m_supplyDate,
                         .invoice = m_invoice->text(),
                         .deliveryFee = m_fee->text(),
                         .deliveryTax = m_feeTax->text(),
                         .comment = m_comment->toPlainText()};
    for (const TableSupplyOrderItem& line : m_lines)
        e.lines.append({QString::number(line.product.id.value_or(0)), line.qty, line.cost, line.tax});
    return e;
}

void AddEditSupplyOrder::settled() {
    if (m_page) m_page->setLoaded(entries());
}

bool AddEditSupplyOrder::canEditFields() const {
    return mode() == SupplyOrderPageMode::posted ? m_editMode : true;
}

QWidget* AddEditSupplyOrder::dateButton() const {
    return m_calendar;
}

QLineEdit* AddEditSupplyOrder::lineField(int row, Column column) const {
    if (!isLandscape(this))
        return row >= 0 && row < m_cards.size()
                   ? m_cards[row]->findChild<QLineEdit*>(supply_order_editor::figureName(column))
                   : nullptr;
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, column));
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

void AddEditSupplyOrder::start() {
    // The pickers' lists: the suppliers and the inventories.
    QCoro::connect(getSuppliers(), this, [] {});
    QCoro::connect(getAllInventories(), this, [] {});
    if (m_adding) {
        m_fee->setText(QStringLiteral("0"));
        m_feeTax->setText(QStringLiteral("0"));
        updateDateTime();
        recomputeTotals();
        showState();
        settled();
    } else {
        loadFromEntity();
    }
}

QCoro::Task<> AddEditSupplyOrder::getSuppliers() {
    QPointer<AddEditSupplyOrder> self(this);
    const auto answer = co_await api::APICaller::instance().inventory().getSuppliers();
    if (!self) co_return;
    m_suppliersAnswered = true;
    m_suppliers = !answer.failed() && answer.entity() ? *answer.entity() : QList<SupplierEntity>{};
    const bool untouched = !m_page->dirty();
    supply_order_editor::keepChoice(m_suppliers, m_supplier);
    showChoices();
    if (untouched) settled(); // the first supplier a new order starts with
}

QCoro::Task<> AddEditSupplyOrder::getAllInventories() {
    QPointer<AddEditSupplyOrder> self(this);
    const auto answer = co_await api::APICaller::instance().inventory().getAllInventories();
    if (!self) co_return;
    m_inventoriesAnswered = true;
    m_inventories = !answer.failed() && answer.entity() ? *answer.entity() : QList<InventoryEntity>{};
    const bool untouched = !m_page->dirty();
    supply_order_editor::keepChoice(m_inventories, m_inventory);
    showChoices();
    if (untouched) settled();
}

void AddEditSupplyOrder::loadFromEntity() {
    if (!m_order) return;
    const SupplyOrderEntity& order = *m_order;
    m_id->setText(QString::number(order.id.value_or(0)));
    m_supplyDate = readSupplyDate(order.supplyDate);
    m_loadedDate = m_supplyDate;
    m_supplier = order.supplier;
    m_loadedSupplier = order.supplier;
    m_inventory = order.inventory;
    m_invoice->setText(order.invoiceNo.value_or(QString()));
    m_fee->setText(storedFigure(order.deliveryFee.value_or(0), SessionFacts::storeCurrencyDecimals()));
    m_feeTax->setText(storedFigure(order.orderLevelTaxPercentage.value_or(0), 0));
    m_lines.clear();
    for (const SupplyOrderItemEntity& item : order.items)
        if (item.qty.value_or(0) > 0) m_lines.append(TableSupplyOrderItem::fromItem(item));
    updateDateTime();
    recomputeTotals();
    showState();
    settled();
}

QCoro::Task<> AddEditSupplyOrder::refreshSupplyOrder() {
    QPointer<AddEditSupplyOrder> self(this);
    const std::optional<qint64> id = m_order ? m_order->id : std::nullopt;
    api::SupplyOrdersRequest request{.pageIndex = 0, .pageSize = 1, .supplyOrderID = id};
    const auto answer = co_await api::APICaller::instance().inventory().getSupplyOrders(request);
    if (!self) co_return;
    std::optional<SupplyOrderEntity> found;
    if (!answer.failed() && answer.entity())
        for (const SupplyOrderEntity& order : *answer.entity())
            if (order.id == id) found = order;
    if (!found) {
        if (Router* router = Router::root()) router->back(true);
        co_return;
    }
    m_order = found;
    m_editMode = false;
    m_comment->clear();
    loadFromEntity();
    showTitle();
}

void AddEditSupplyOrder::updateDateTime() {
    m_date->setText(m_supplyDate.isValid() ? Constants::formatter().format(m_supplyDate) : QString());
}

void AddEditSupplyOrder::setSupplyDate(const QDateTime& date) {
    m_supplyDate = date;
    updateDateTime();
}

QCoro::Task<> AddEditSupplyOrder::pickDate() {
    QPointer<AddEditSupplyOrder> self(this);
    if (!canEditFields()) co_return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime initial = m_supplyDate.isValid() ? m_supplyDate : now;
    const Constants::PickDateBounds bounds{.latest = now};
    const std::optional<QDateTime> picked = co_await Constants::pickDate(this, initial, bounds);
    if (!self || !picked) co_return;
    setSupplyDate(picked->toLocalTime());
}

void AddEditSupplyOrder::addProductToTable(const std::optional<ProductEntity>& chosen) {
    if (!chosen || !chosen->id || !canEditFields()) return;
    // A copy: the search's own choice, which `chosen` may be, is cleared for the next product.
    const std::optional<ProductEntity> product = chosen;
    m_search->input()->clear();
    m_search->setSelectedProduct(std::nullopt);
    const bool present = std::any_of(m_lines.begin(), m_lines.end(), [&](const TableSupplyOrderItem& l) {
        return l.product.id == product->id;
    });
    if (present) {
        toastErrorShow(S::current().ADDEDITSUPPLYORDER_productAlreadyAdded());
        return;
    }
    m_lines.append(TableSupplyOrderItem::forProduct(*product));
    recomputeTotals();
    showLines();
}

void AddEditSupplyOrder::removeLine(int row) {
    if (row < 0 || row >= m_lines.size() || !canEditFields()) return;
    m_lines.removeAt(row);
    recomputeTotals();
    showLines();
}

QCoro::Task<> AddEditSupplyOrder::assignProducts() {
    QPointer<AddEditSupplyOrder> self(this);
    if (!canEditFields()) co_return;
    QList<ProductEntity> current;
    for (const TableSupplyOrderItem& line : m_lines)
        current << line.product;
    const QString heroTag = QStringLiteral("supply");
    const std::optional<QList<ProductEntity>> picked = co_await media::pickProducts(current, heroTag);
    if (!self || !picked) co_return;
    QList<TableSupplyOrderItem> lines;
    for (const ProductEntity& product : *picked) {
        const auto kept = std::find_if(m_lines.begin(), m_lines.end(), [&](const TableSupplyOrderItem& l) {
            return l.product.id == product.id;
        });
        lines.append(kept != m_lines.end() ? *kept : TableSupplyOrderItem::forProduct(product));
    }
    m_lines = lines;
    recomputeTotals();
    showLines();
}

void AddEditSupplyOrder::lineEdited(int row, Column column, const QString& text) {
    if (row >= m_lines.size()) return;
    TableSupplyOrderItem& line = m_lines[row];
    switch (column) {
    case Column::qty:
        line.qty = text;
        qtyEdited(line);
        break;
    case Column::cost:
        line.cost = text;
        costEdited(line);
        break;
    case Column::tax:
        line.tax = text;
        costEdited(line);
        break;
    case Column::costWithTax:
        line.costWithTax = text;
        costWithTaxEdited(line);
        break;
    default:
        return;
    }
    showLineFigures(row, lineField(row, column));
    recomputeTotals();
}

void AddEditSupplyOrder::totalsEdited() {
    recomputeTotals();
}

void AddEditSupplyOrder::recomputeTotals() {
    const SupplyOrderTotals totals = finalCalculation(m_lines, m_fee->text(), m_feeTax->text());
    m_productsTax->setText(totals.productsTax);
    m_finalPrice->setText(totals.finalPrice);
}

Checked<SupplyOrderEntity> AddEditSupplyOrder::check(bool isPosting) const {
    return checkSupplyOrder({.orderDate = m_date->text(),
                             .hasSupplier = m_supplier.has_value(),
                             .hasLines = !m_lines.isEmpty(),
                             .deliveryFee = m_fee->text(),
                             .deliveryTax = m_feeTax->text(),
                             .finalPrice = m_finalPrice->text()},
                            isPosting, buildEntity());
}

SupplyOrderEntity AddEditSupplyOrder::buildEntity() const {
    return buildSupplyOrder({.id = m_order ? m_order->id : std::nullopt,
                             .supplierID = m_supplier ? m_supplier->id : std::nullopt,
                             .inventoryID = m_inventory ? m_inventory->id : std::nullopt,
                             .supplyDate = m_supplyDate,
                             .invoiceNo = m_invoice->text(),
                             .deliveryFee = m_fee->text(),
                             .deliveryTax = m_feeTax->text()},
                            m_lines);
}

void AddEditSupplyOrder::markSaved() {
    m_saved = true;
    m_frame->setBackButtonResult(true);
}

QCoro::Task<> AddEditSupplyOrder::createNewSupplyOrder(bool post) {
    QPointer<AddEditSupplyOrder> self(this);
    const Checked<SupplyOrderEntity> checked = check(post);
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    api::NewSupplyOrder order{.order = *checked, .postImmediately = post};
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().inventory().createNewSupplyOrder(order);
    if (!self) co_return;
    hold.release();
    if (answer.failed()) co_return;
    markSaved();
    toastSuccessShow(post ? S::current().ADDEDITSUPPLYORDER_supplyOrderAddedSuccessfully()
                          : S::current().SUPPLYORDER_draftSavedSuccessfully());
    // The new id comes as text (or a number); without one the page has nothing to show.
    std::optional<qint64> id;
    if (const Json* value = answer.entity()) {
        bool ok = false;
        if (value->is_string()) {
            const qint64 read = QString::fromStdString(value->get<std::string>()).toLongLong(&ok);
            if (ok) id = read;
        } else if (value->is_number_integer()) {
            id = value->get<qint64>();
        }
    }
    if (!id) {
        if (Router* router = Router::root()) router->back(true);
        co_return;
    }
    SupplyOrderEntity stored;
    stored.id = id;
    m_order = stored;
    co_await refreshSupplyOrder();
}

QCoro::Task<> AddEditSupplyOrder::saveDraft() {
    QPointer<AddEditSupplyOrder> self(this);
    const auto saved = co_await m_page->saveInPlace(
        [](const SupplyOrderEntity& order) {
            return api::APICaller::instance().inventory().updateSupplyOrder(order);
        },
        S::current().SUPPLYORDER_draftSavedSuccessfully());
    if (!self || !saved) co_return;
    markSaved();
    co_await refreshSupplyOrder();
}

QCoro::Task<> AddEditSupplyOrder::postSupplyOrder() {
    QPointer<AddEditSupplyOrder> self(this);
    if (const Checked<SupplyOrderEntity> checked = check(true); !checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    const S s = S::current();
    const ConfirmWords words{.yes = s.SUPPLYORDER_post(),
                             .no = s.cancel(),
                             .yesFill = AppTheme::palette().color1,
                             .textWidth = look::supplyPostTextWidth};
    const SupplyOrderEntity order = buildEntity();
    const auto saveThenPost = [self, order]() -> QCoro::Task<net::Result<Json>> {
        auto& calls = api::APICaller::instance().inventory();
        auto saved = co_await calls.updateSupplyOrder(order);
        if (!self || saved.failed()) co_return saved;
        // The draft is saved now, whatever the post answers: the list that opened the page shows it again.
        self->markSaved();
        co_return co_await calls.postSupplyOrder(order.id);
    };
    const bool posted = co_await confirmedCall(
        this, supply_order_editor::kPostIcon, s.SUPPLYORDER_postConfirmBody(),
        s.SUPPLYORDER_postConfirmTitle(), saveThenPost, s.SUPPLYORDER_postedSuccessfully(), words);
    if (self && posted) co_await refreshSupplyOrder();
}

QCoro::Task<> AddEditSupplyOrder::adjustSupplyOrder() {
    QPointer<AddEditSupplyOrder> self(this);
    if (const Checked<SupplyOrderEntity> checked = check(false); !checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    const QString comment = m_comment->toPlainText().trimmed();
    if (comment.isEmpty()) {
        toastErrorShow(S::current().SUPPLYORDER_commentRequired());
        co_return;
    }
    const QList<Json> items =
        itemAdjustments(m_lines, m_order ? m_order->items : QList<SupplyOrderItemEntity>{});
    const std::optional<qint64> supplierId = m_supplier ? m_supplier->id : std::nullopt;
    const std::optional<qint64> loadedSupplierId = m_loadedSupplier ? m_loadedSupplier->id : std::nullopt;
    const bool supplierChanged = supplierId != loadedSupplierId;
    const bool dateChanged = m_supplyDate != m_loadedDate;
    if (items.isEmpty() && !supplierChanged && !dateChanged) {
        toastErrorShow(S::current().SUPPLYORDER_noChangesToSave());
        co_return;
    }
    api::SupplyOrderAdjustment adjustment{
        .supplyOrderID = m_order ? m_order->id.value_or(0) : 0,
        .comment = comment,
        .adjustedSupplierID = supplierChanged ? supplierId : std::nullopt,
        .adjustedSupplyOrderDate = dateChanged ? std::optional(supplyDateText(m_supplyDate)) : std::nullopt,
        .itemAdjustments = items};
    const auto adjusted = co_await m_page->saveInPlace(
        [adjustment](const SupplyOrderEntity&) {
            return api::APICaller::instance().inventory().adjustSupplyOrder(adjustment);
        },
        S::current().SUPPLYORDER_adjustedSuccessfully());
    if (!self || !adjusted) co_return;
    markSaved();
    co_await refreshSupplyOrder();
}

void AddEditSupplyOrder::enterEditMode() {
    if (mode() != SupplyOrderPageMode::posted || !m_order) return;
    m_editMode = true;
    showState();
}

void AddEditSupplyOrder::cancelEditMode() {
    m_editMode = false;
    m_comment->clear();
    loadFromEntity();
}

void AddEditSupplyOrder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = !isLandscape(this);
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    showState();
}

// ---- drawing

void AddEditSupplyOrder::showState() {
    const SupplyOrderPageMode pageMode = mode();
    const bool editable = canEditFields();
    const bool creating = pageMode == SupplyOrderPageMode::creating;
    m_narrow = !isLandscape(this);
    m_id->setVisible(!creating);
    m_calendar->setVisible(editable);
    m_invoice->input()->setReadOnly(pageMode == SupplyOrderPageMode::posted);
    m_fee->input()->setReadOnly(!editable || pageMode == SupplyOrderPageMode::posted);
    m_feeTax->input()->setReadOnly(!editable || pageMode == SupplyOrderPageMode::posted);
    m_assign->setVisible(editable);
    m_search->setVisible(editable);
    // The search stands in the bar when wide, on its own line when narrow.
    if (m_narrow && m_search->parentWidget() != m_searchLine) {
        m_searchLine->layout()->addWidget(m_search);
    } else if (!m_narrow && m_search->parentWidget() == m_searchLine) {
        m_bar->addWidget(m_search);
    }
    m_searchLine->setVisible(m_narrow && editable);

    m_chip->setVisible(!creating);
    if (!creating) showSupplyStatusChip(m_chip, pageMode == SupplyOrderPageMode::draft, m_narrow);
    const QString poster = pageMode == SupplyOrderPageMode::posted && m_order
                               ? supply_order_editor::nameOf(m_order->postedBy)
                               : QString();
    const QString postedBy =
        poster.isEmpty() ? QString() : S::current().SUPPLYORDER_postedBy() + QStringLiteral(": ") + poster;
    m_postedBy->setText(postedBy);
    m_postedBy->setVisible(!m_narrow && !postedBy.isEmpty());
    m_subtitle->setText(postedBy);
    m_subtitle->setVisible(m_narrow && !postedBy.isEmpty());
    m_adjusting->setVisible(pageMode == SupplyOrderPageMode::posted && m_editMode);
    m_history->setVisible(pageMode == SupplyOrderPageMode::posted && m_order.has_value());
    showChoices();
    showLines();
    showButtons();
    showHistory();
}

void AddEditSupplyOrder::showChoices() {
    QList<DropdownItem> suppliers;
    int chosenSupplier = -1;
    // The stored order's supplier and inventory show before their lists arrive.
    // A choice missing from the list (not loaded yet, or failed) stays shown after the list's entries,
    // where it cannot be picked again.
    QList<SupplierEntity> supplierList = m_suppliers;
    if (m_supplier && std::none_of(supplierList.begin(), supplierList.end(),
                                   [this](const SupplierEntity& s) { return s.id == m_supplier->id; }))
        supplierList.append(*m_supplier);
    for (int i = 0; i < supplierList.size(); ++i) {
        suppliers.append(
            {.text = supplierList[i].supplierName.value_or(QString()), .choosable = i < m_suppliers.size()});
        if (m_supplier && supplierList[i].id == m_supplier->id) chosenSupplier = i;
    }
    m_supplierBox->setItems(suppliers);
    m_supplierBox->setSelectedIndex(chosenSupplier);
    m_supplierBox->setClosed(!m_suppliersAnswered  ? WizardDropdown::Closed::loading
                             : chosenSupplier >= 0 ? WizardDropdown::Closed::choice
                                                   : WizardDropdown::Closed::blank);
    m_supplierBox->setPickEnabled(canEditFields() && m_suppliersAnswered);

    QList<InventoryEntity> inventoryList = m_inventories;
    if (m_inventory && std::none_of(inventoryList.begin(), inventoryList.end(),
                                    [this](const InventoryEntity& i) { return i.id == m_inventory->id; }))
        inventoryList.append(*m_inventory);
    const int chosenInventory =
        media::showChoices(m_inventoryBox, inventoryList, m_inventory ? m_inventory->id : std::nullopt);
    m_inventoryBox->setClosed(!m_inventoriesAnswered ? WizardDropdown::Closed::loading
                              : chosenInventory >= 0 ? WizardDropdown::Closed::choice
                                                     : WizardDropdown::Closed::blank);
    m_inventoryBox->setPickEnabled(canEditHeaderOnlyFields() && m_inventoriesAnswered);
}

QLineEdit* AddEditSupplyOrder::lineInput(int row, Column figure, bool editable) {
    const bool input = editable && figure != Column::totalTax && figure != Column::totalCost;
    auto* field = new QLineEdit;
    field->setObjectName(supply_order_editor::figureName(figure));
    field->setAlignment(Qt::AlignCenter);
    field->setReadOnly(!input);
    field->setValidator(figure == Column::qty ? static_cast<QValidator*>(Constants::intFormatter())
                                              : Constants::decimalFormatter());
    if (!input) {
        field->setFocusPolicy(Qt::NoFocus);
        auto* dim = new QGraphicsOpacityEffect(field);
        dim->setOpacity(look::supplyReadOnlyOpacity);
        field->setGraphicsEffect(dim);
    }
    connect(field, &QLineEdit::textEdited, this,
            [this, row, figure](const QString& text) { lineEdited(row, figure, text); });
    return field;
}

void AddEditSupplyOrder::showLines() {
    using supply_order_editor::Column;
    m_model->setRows(m_lines);
    // Below the table's width the lines are cards of their own, whose figures stay editable.
    const bool cards = !isLandscape(this);
    m_table->setVisible(!cards);
    m_lineCards->setVisible(cards);
    showLineCards(cards);
    if (cards) return;
    const bool editable = canEditFields();
    QTableView* view = m_table->table();
    view->setColumnWidth(Column::remove, editable ? look::supplyNarrowColumn : 0);
    view->setColumnHidden(Column::remove, !editable);
    QList<QWidget*> cells;
    for (int row = 0; row < m_lines.size(); ++row) {
        const ProductEntity& product = m_lines[row].product;
        auto* number = new QLabel(QString::number(row + 1));
        number->setAlignment(Qt::AlignCenter);
        view->setIndexWidget(m_model->index(row, Column::no), number);
        std::optional<QString> address;
        if (product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty())
            address = product.productPhotoDTOs->first().imageURLString;
        auto* image = new media::TableImage(address, product.id.value_or(0), QStringLiteral("supply"),
                                            look::transferImageShown);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setIndexWidget(m_model->index(row, Column::image), image);
        for (const Column figure : supply_order_editor::kFigures) {
            auto* box = new QWidget;
            auto* boxRow = new QHBoxLayout(box);
            boxRow->setContentsMargins(look::quantityChipGap, 0, look::quantityChipGap, 0);
            QLineEdit* field = lineInput(row, figure, editable);
            boxRow->addWidget(field);
            view->setIndexWidget(m_model->index(row, figure), box);
            cells << field;
        }
        showLineFigures(row);
        if (editable) {
            auto* remove =
                new ActionButton(look::dangerText, kDeleteIcon, [this, row] { removeLine(row); },
                                 {.title = S::current().delete_(), .size = look::transferDeleteSize});
            // Pressed with the pointer alone: Tab goes from a line's last figure to the next line's first.
            remove->setFocusPolicy(Qt::NoFocus);
            auto* cell = new QWidget;
            auto* cellRow = new QHBoxLayout(cell);
            cellRow->setContentsMargins(0, 0, 0, 0);
            cellRow->addWidget(remove, 0, Qt::AlignCenter);
            view->setIndexWidget(m_model->index(row, Column::remove), cell);
        }
    }
    chainCellWidgets(view, cells);
    m_table->setFixedHeight(int(m_lines.size() + 1) * look::supplyLineHeight + look::supplyTableExtra);
}

void AddEditSupplyOrder::showLineCards(bool shown) {
    using supply_order_editor::Column;
    // Later: the press of a card's own delete button is still being handled.
    for (QWidget* card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    if (!shown) return;
    const bool editable = canEditFields();
    QList<QWidget*> inOrder;
    for (int row = 0; row < m_lines.size(); ++row) {
        const ProductEntity& product = m_lines[row].product;
        auto* card = new Card(supply_order_editor::borderedCard(), m_lineCards);
        card->setObjectName(QStringLiteral("supplyLineCard"));
        auto* body = new QVBoxLayout(card);
        body->setContentsMargins(look::supplyCardPadding, look::supplyCardPadding, look::supplyCardPadding,
                                 look::supplyCardPadding);
        body->setSpacing(look::supplyCardGap);

        // The card's line: number, picture, name and the delete button, as the table's kept columns.
        auto* line = new QHBoxLayout;
        line->setSpacing(look::supplyCardGap);
        auto* number = new QLabel(QString::number(row + 1), card);
        number->setFont(look::supplyHistoryTitleFont());
        line->addWidget(number);
        std::optional<QString> address;
        const auto& photos = product.productPhotoDTOs;
        if (photos && !photos->isEmpty()) address = photos->first().imageURLString;
        auto* image = new media::TableImage(address, product.id.value_or(0), QStringLiteral("supply"),
                                            look::transferImageShown, card);
        if (address) {
            image->setCursor(Qt::PointingHandCursor);
            image->installEventFilter(this);
            image->setProperty("supplyLine", row);
        }
        line->addWidget(image);
        auto* name = new QLabel(m_model->index(row, Column::name).data().toString(), card);
        name->setWordWrap(true);
        // At the start of the line whatever script the name begins with.
        name->setAlignment((QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) |
                           Qt::AlignAbsolute | Qt::AlignVCenter);
        line->addWidget(name, 1);
        if (editable) {
            auto* remove = new ActionButton(
                look::dangerText, kDeleteIcon, [this, row] { removeLine(row); },
                {.title = S::current().delete_(), .size = look::transferDeleteSize}, card);
            remove->setFocusPolicy(Qt::NoFocus); // as in the table
            line->addWidget(remove);
        }
        body->addLayout(line);

        // The figures under it, each under its column's header, three to a row.
        auto* figures = new QGridLayout;
        figures->setHorizontalSpacing(look::supplyCardGap);
        figures->setVerticalSpacing(look::supplyChangeGap);
        int place = 0;
        for (const Column figure : supply_order_editor::kFigures) {
            const int gridRow = 2 * (place / supply_order_editor::kCardFiguresPerRow);
            const int gridColumn = place % supply_order_editor::kCardFiguresPerRow;
            ++place;
            auto* caption = new QLabel(
                m_model->headerData(figure, Qt::Horizontal, Qt::DisplayRole).toString().replace(u'\n', u' '),
                card);
            caption->setWordWrap(true);
            caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
            QLineEdit* field = lineInput(row, figure, editable);
            field->setParent(card);
            caption->setBuddy(field);
            inOrder << field;
            figures->addWidget(caption, gridRow, gridColumn, Qt::AlignBottom);
            figures->addWidget(field, gridRow + 1, gridColumn);
        }
        for (int c = 0; c < supply_order_editor::kCardFiguresPerRow; ++c)
            figures->setColumnStretch(c, 1);
        body->addLayout(figures);
        m_cardsColumn->addWidget(card);
        m_cards << card;
        showLineFigures(row);
    }
    // The cards stand under the product search, whose field comes before them.
    chainInReadingOrder(m_search->input(), inOrder);
}

bool AddEditSupplyOrder::eventFilter(QObject* watched, QEvent* event) {
    // A card's picture opens the viewer, as the table's picture cell does.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("supplyLine").isValid()) {
        const int row = watched->property("supplyLine").toInt();
        if (row < m_lines.size()) {
            const auto& photos = m_lines[row].product.productPhotoDTOs;
            if (photos && !photos->isEmpty() && photos->first().imageURLString)
                media::openImageViewer(*photos, 0, QStringLiteral("supply"));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AddEditSupplyOrder::showLineFigures(int row, QLineEdit* except) {
    using supply_order_editor::Column;
    if (row >= m_lines.size()) return;
    const TableSupplyOrderItem& line = m_lines[row];
    for (const auto& [figure, text] :
         {std::pair{Column::qty, line.qty}, std::pair{Column::cost, line.cost},
          std::pair{Column::tax, line.tax}, std::pair{Column::totalTax, line.totalTax},
          std::pair{Column::costWithTax, line.costWithTax}, std::pair{Column::totalCost, line.totalCost}}) {
        QLineEdit* field = lineField(row, figure);
        if (field && field != except && field->text() != text) field->setText(text);
    }
}

void AddEditSupplyOrder::showButtons() {
    for (SubmitButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    const S s = S::current();
    const auto add = [this](const QString& text, std::function<void()> action,
                            std::optional<ThemeColor> colour, const char* name) {
        auto* button = new SubmitButton(text, std::move(action), true, std::move(colour), m_bottom);
        button->setObjectName(QLatin1String(name));
        button->setMinimumWidth(look::supplyButtonMinWidth);
        m_buttons << button;
    };
    const ThemeColor blueGrey(look::supplyBlueGrey);
    switch (mode()) {
    case SupplyOrderPageMode::creating:
        add(
            s.SUPPLYORDER_saveAsDraft(), [this] { QCoro::connect(createNewSupplyOrder(false), this, [] {}); },
            blueGrey, "saveAsDraft");
        add(
            s.SUPPLYORDER_post(), [this] { QCoro::connect(createNewSupplyOrder(true), this, [] {}); },
            std::nullopt, "post");
        break;
    case SupplyOrderPageMode::draft:
        add(
            s.SUPPLYORDER_saveAsDraft(), [this] { QCoro::connect(saveDraft(), this, [] {}); }, blueGrey,
            "saveAsDraft");
        add(
            s.SUPPLYORDER_post(), [this] { QCoro::connect(postSupplyOrder(), this, [] {}); }, std::nullopt,
            "post");
        break;
    case SupplyOrderPageMode::posted:
        if (!m_order) break;
        if (!m_editMode) {
            add(
                s.SUPPLYORDER_editMode(), [this] { enterEditMode(); }, ThemeColor(&DashboardPalette::color1),
                "editMode");
        } else {
            add(
                s.cancel(), [this] { cancelEditMode(); }, blueGrey, "cancelEdit");
            add(
                s.submit(), [this] { QCoro::connect(adjustSupplyOrder(), this, [] {}); }, std::nullopt,
                "submit");
        }
        break;
    }
    auto* row = static_cast<QHBoxLayout*>(m_bottom->layout());
    while (row->count() > 0)
        delete row->takeAt(0);
    if (!m_narrow) row->addStretch(1);
    for (SubmitButton* button : m_buttons)
        row->addWidget(button);
    if (m_narrow) {
        row->insertStretch(0, 1);
        row->addStretch(1);
    }
}

void AddEditSupplyOrder::showHistory() {
    while (QLayoutItem* item = m_historyColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (mode() != SupplyOrderPageMode::posted || !m_order) return;
    const S s = S::current();
    auto* heading = new QLabel(s.SUPPLYORDER_adjustmentHistory(), m_history);
    heading->setFont(look::stockSectionFont());
    m_historyColumn->addWidget(heading);
    if (m_order->adjustments.isEmpty()) {
        auto* none = new QLabel(s.SUPPLYORDER_noAdjustmentsYet(), m_history);
        none->setObjectName(QStringLiteral("noAdjustments"));
        none->setWordWrap(true);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        m_historyColumn->addWidget(none);
        return;
    }
    for (const SupplyOrderAdjustmentEntity& adjustment : m_order->adjustments)
        m_historyColumn->addWidget(supply_order_editor::adjustmentCard(adjustment));
}

// Once stored, the order is no new one any more: a saved draft or a posted order shows its details.
void AddEditSupplyOrder::showTitle() {
    const S s = S::current();
    m_frame->titleLabel()->setText(mode() == SupplyOrderPageMode::creating
                                       ? s.SUPPLYORDERSVIEW_createNewSupplyOrder()
                                       : s.SUPPLYORDERSVIEW_supplyOrderDetails());
}

void AddEditSupplyOrder::retranslate() {
    using supply_order_editor::withCode;
    const S s = S::current();
    showTitle();
    m_id->setLabel(s.id());
    m_date->setLabel(s.ADDEDITSUPPLYORDER_orderDate());
    m_calendar->setTitle(s.ADDEDITSUPPLYORDER_orderDate());
    m_invoice->setLabel(s.SUPPLYORDER_invoiceNo());
    m_supplierBox->setLabel(s.ADDEDITSUPPLYORDER_selectSupplier());
    m_inventoryBox->setLabel(s.ADDEDITSUPPLYORDER_selectInventory());
    m_productsHeading->setText(s.ADDEDITSUPPLYORDER_supplyOrderProducts());
    m_assign->setText(s.ADDEDITSUPPLYORDER_assignProductsToSupplyOrder());
    m_assign->label()->setText(s.ADDEDITSUPPLYORDER_assignProductsToSupplyOrder());
    m_fee->setLabel(withCode(s.ADDEDITSUPPLYORDER_deliveryFee()));
    m_feeTax->setLabel(s.ADDEDITSUPPLYORDER_deliveryTax());
    m_productsTax->setLabel(withCode(s.ADDEDITSUPPLYORDER_totalProductsTax()));
    m_finalPrice->setLabel(withCode(s.ADDEDITSUPPLYORDER_finalPriceTax()));
    m_removeHint->setText(s.SUPPLYORDER_removeLineHint());
    m_commentLabel->setText(s.SUPPLYORDER_comment());
    m_comment->setPlaceholderText(s.SUPPLYORDER_commentHint());
}

} // namespace velmora::inventory

#include "moc_supply_order_editor.cpp"
