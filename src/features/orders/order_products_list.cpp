#include "features/orders/order_products_list.h"

#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "features/orders/order_figures.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "l10n/s.h"
#include "ui/active_icon.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

namespace velmora::orders {

namespace order_products_list {

constexpr IconGlyph kCubes = solidIcon(0xF1B3);
constexpr IconGlyph kMissingPicture = solidIcon(0xF03E); // image

QLabel* text(const QString& value, const QFont& font, const QColor& color, QWidget* parent,
             Qt::Alignment alignment = Qt::AlignCenter) {
    return panelText(value, font, color, parent, alignment);
}

// A money text on one line, shrinking to fit its cell.
QWidget* money(double amount, const QColor& color, qreal minimumSize, QWidget* parent) {
    auto* label = new FitTextLabel(storeMoney(amount), parent);
    QFont font = look::ordersLinesCellFont();
    label->setFont(font);
    label->setMinimumFontSize(minimumSize);
    label->setMaxLines(1);
    label->setAlignment(Qt::AlignCenter);
    label->setColor(color);
    return label;
}

// The first photo of the line's product, fitted into its cell; a tap shows it whole. The red picture
// icon when there is none.
QWidget* thumbnail(const OrderItemEntity& line, QWidget* parent,
                   const QString& heroSuffix = QStringLiteral("details")) {
    const QList<MediaEntity> photos =
        line.product ? line.product->productPhotoDTOs.value_or(QList<MediaEntity>{}) : QList<MediaEntity>{};
    const QString address =
        photos.isEmpty() ? QString() : photos.front().imageURLString.value_or(QString()).trimmed();
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    const int m = look::ordersLinesPhotoMargin;
    row->setContentsMargins(m, m, m, m);
    if (address.isEmpty()) {
        row->addWidget(new IconView(kMissingPicture, look::ordersLinesMissingIconSize,
                                    look::ordersLinesMissingIcon, cell),
                       0, Qt::AlignCenter);
        return cell;
    }
    auto* picture = new media::TableImage(address, photos.front().photoID.value_or(0), heroSuffix,
                                          look::ordersLinesImageWidth - 2 * m, cell);
    picture->setCursor(Qt::PointingHandCursor);
    row->addWidget(picture, 0, Qt::AlignCenter);
    const MediaEntity photo = photos.front();
    // The tap opens the viewer (a filter on the picture keeps TableImage as it is).
    struct Tap : QObject {
        MediaEntity media;
        QString suffix;
        Tap(MediaEntity m, QString heroSuffix, QObject* parent)
            : QObject(parent)
            , media(std::move(m))
            , suffix(std::move(heroSuffix)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                MediaEntity shown;
                shown.photoID = media.photoID;
                shown.imageURLString = media.imageURLString;
                media::openImageViewer(shown, suffix);
                return true;
            }
            return false;
        }
    };
    picture->installEventFilter(new Tap(photo, heroSuffix, picture));
    return cell;
}

QWidget* fixed(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

QWidget* rule(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::ordersLinesRule)));
    return line;
}

qint64 servedBy(const OrderItemInventoryEntity& entry) {
    return entry.qty.value_or(0) - entry.unpreserveQTY.value_or(0);
}

// "Transactions: qty من title", in a line's tile: how much an inventory serves of the line.
QWidget* inventoryLine(const OrderItemInventoryEntity& entry, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(look::ordersLinesTileRowMarginX, look::ordersLinesTileRowMarginY,
                               look::ordersLinesTileRowMarginX, look::ordersLinesTileRowMarginY);
    QFont bold = look::ordersLinesCellFont();
    bold.setBold(true);
    layout->addStretch(1);
    layout->addWidget(
        text(S::current().UPDATEAPP_transactions() + QStringLiteral(": "), bold, look::black, row));
    layout->addSpacing(look::ordersLinesTransactionGap);
    layout->addWidget(text(QString::number(servedBy(entry)), look::ordersLinesCellFont(), look::black, row));
    layout->addSpacing(look::ordersLinesFromGap);
    layout->addWidget(text(QStringLiteral("من"), bold, look::ordersLinesDiscount, row));
    layout->addSpacing(look::ordersLinesFromGap);
    const QString title = entry.inventory ? entry.inventory->title.value_or(QString()) : QString();
    layout->addWidget(text(title, look::ordersLinesCellFont(), look::black, row));
    layout->addStretch(1);
    return row;
}

} // namespace order_products_list

using namespace order_products_list;

QWidget* lineThumbnail(const OrderItemEntity& line, const QString& heroSuffix, QWidget* parent) {
    return thumbnail(line, parent, heroSuffix);
}

QString priceColumnLabel(const OrderEntity* order) {
    return order && order->vatEnabled == true ? S::current().ORDER_DETAILS_pricenincludeVat()
                                              : S::current().ADDEDITPRODUCT_price();
}

ScanLight::ScanLight(qint64 scannedQty, qint64 orderedQty, QWidget* parent)
    : QWidget(parent)
    , m_on(scannedQty >= orderedQty)
    , m_scanned(scannedQty)
    , m_ordered(orderedQty) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ActiveIcon(m_on, look::ordersScanLightSize, this), 0, Qt::AlignCenter);
    column->addWidget(order_products_list::text(text(), look::ordersScanLightFont(), look::black, this));
    setAccessibleName(text());
}

QString ScanLight::text() const {
    return QString::number(m_scanned) + u'/' + QString::number(m_ordered);
}

QColor OrderItemOptionsList::priceColor(double delta) {
    // Not a number counts as no loss.
    return delta < 0 ? look::ordersPriceDown : look::ordersPriceUp;
}

QFont OrderItemOptionsList::priceFont(qreal size) {
    return faceFont(Face::interface, size, 600);
}

OrderItemOptionsList::OrderItemOptionsList(const OrderItemEntity& item, bool boxed, bool showProductName,
                                           QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_boxed(boxed) {
    const QList<SelectedOptionEntity> options = item.options.value_or(QList<SelectedOptionEntity>{});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    if (boxed) {
        // The options stand in a tinted card inside its thin line.
        auto* card = new Panel({.fill = look::ordersOptionsFill,
                                .border = look::ordersOptionsBorder,
                                .radius = look::ordersOptionsRadius},
                               this);
        card->setObjectName(QStringLiteral("optionsCard"));
        column->addWidget(card);
        column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* heading = text(S::current().PRODUCTOPTIONS_title(), look::ordersOptionsHeadingFont(),
                             look::ordersOptionValue, this, Qt::AlignLeading | Qt::AlignVCenter);
        heading->setContentsMargins(look::ordersOptionsEntryPaddingX, 9, look::ordersOptionsEntryPaddingX, 2);
        column->addWidget(heading);
        if (showProductName) {
            auto* name = text(item.productDisplayName(), look::ordersOptionsProductFont(),
                              look::ordersOptionName, this, Qt::AlignLeading | Qt::AlignVCenter);
            name->setWordWrap(true);
            name->setMaximumHeight(2 * name->fontMetrics().lineSpacing() + 4);
            name->setContentsMargins(look::ordersOptionsEntryPaddingX, 0, look::ordersOptionsEntryPaddingX,
                                     4);
            column->addWidget(name);
        }
    }
    m_entries = new QVBoxLayout;
    m_entries->setSpacing(0);
    column->addLayout(m_entries);
    arrange(look::ordersOptionsWideFrom);
}

void OrderItemOptionsList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_entries) arrange(event->size().width());
}

void OrderItemOptionsList::arrange(int width) {
    const bool wide = width >= look::ordersOptionsWideFrom;
    if (int(wide) == m_arrangedWide) return;
    m_arrangedWide = int(wide);
    while (QLayoutItem* item = m_entries->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const QList<SelectedOptionEntity> options = m_item.options.value_or(QList<SelectedOptionEntity>{});
    const int side = m_boxed ? look::ordersOptionsEntryPaddingX : 0;
    for (int i = 0; i < options.size(); ++i) {
        const SelectedOptionEntity& option = options[i];
        if (i > 0) m_entries->addWidget(rule(this));
        auto* entry = new QWidget(this);
        entry->setContentsMargins(side, look::ordersOptionsEntryPaddingY, side,
                                  look::ordersOptionsEntryPaddingY);
        const QString name = OrderItemEntity::isolate(option.localizedOptionName());
        const QString value =
            m_item.optionQtyText(option) + OrderItemEntity::isolate(option.localizedValueName());
        const QString price = m_item.optionPriceText(option);
        auto* nameLabel = text(name, look::ordersOptionNameFont(), look::ordersOptionName, entry,
                               Qt::AlignLeading | Qt::AlignVCenter);
        auto* valueLabel = text(value, look::ordersOptionValueFont(), look::ordersOptionValue, entry,
                                Qt::AlignLeading | Qt::AlignVCenter);
        QLabel* priceLabel = price.isEmpty()
                                 ? nullptr
                                 : text(price, priceFont(look::ordersOptionPriceSize),
                                        priceColor(m_item.optionDeltaIncludingVat(option)), entry);
        if (wide) {
            auto* row = new QHBoxLayout(entry);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            nameLabel->setFixedWidth(
                std::clamp(int(look::ordersOptionsNameShare * width), 0, int(look::ordersOptionsNameMax)));
            row->addWidget(nameLabel);
            row->addSpacing(look::ordersOptionsValueGap);
            row->addWidget(valueLabel, 1);
            if (priceLabel) {
                row->addSpacing(look::ordersOptionsPriceGap);
                row->addWidget(priceLabel);
            }
        } else {
            auto* lines = new QVBoxLayout(entry);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(look::ordersOptionsLineGap);
            auto* first = new QHBoxLayout;
            first->addWidget(nameLabel, 1);
            if (priceLabel) {
                first->addSpacing(look::ordersOptionsPriceGapNarrow);
                first->addWidget(priceLabel);
            }
            lines->addLayout(first);
            lines->addWidget(valueLabel);
        }
        m_entries->addWidget(entry);
    }
}

OrderItemNameWithOptions::OrderItemNameWithOptions(const OrderItemEntity& item, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ordersOptionsLineGap);
    column->addStretch(1);
    auto* name = text(item.productDisplayName(), look::ordersLinesCellFont(), look::black, this);
    name->setWordWrap(true);
    column->addWidget(name);
    const QList<SelectedOptionEntity> options = item.options.value_or(QList<SelectedOptionEntity>{});
    if (!options.isEmpty()) {
        setToolTip(item.optionsSummary());
        name->setMaximumHeight(2 * name->fontMetrics().lineSpacing() + 2);
        for (const SelectedOptionEntity& option : options) {
            auto* line = new QHBoxLayout;
            line->addStretch(1);
            line->addWidget(text(
                item.optionQtyText(option) + OrderItemEntity::isolate(option.localizedValueName()),
                faceFont(Face::interface, look::ordersNameOptionSize, 600), look::ordersOptionValue, this));
            const QString price = item.optionPriceText(option);
            if (!price.isEmpty()) {
                line->addSpacing(look::ordersOptionsPriceGapNarrow);
                line->addWidget(text(price, OrderItemOptionsList::priceFont(look::ordersNameOptionSize),
                                     OrderItemOptionsList::priceColor(item.optionDeltaIncludingVat(option)),
                                     this));
            }
            line->addStretch(1);
            column->addLayout(line);
        }
    }
    column->addStretch(1);
}

int OrderItemNameWithOptions::rowHeight(const OrderItemEntity& item) {
    const qsizetype n = item.options.value_or(QList<SelectedOptionEntity>{}).size();
    if (n == 0) return look::ordersNameRowPlain;
    // The interface has no text scale of its own: the sizes stand as they are.
    return look::ordersNameRowBase + look::ordersNameRowExtra + int(n) * look::ordersNameRowPerOption;
}

OrderProductsList::OrderProductsList(const OrderEntity* order, QList<OrderItemEntity> items,
                                     bool isReturnList, QWidget* parent)
    : QWidget(parent)
    , m_order(order ? std::optional<OrderEntity>(*order) : std::nullopt)
    , m_items(std::move(items))
    , m_isReturn(isReturnList)
    , m_scanMode(!isReturnList && order && lastStateOf(order->stateLog) == 4) {
    setObjectName(QStringLiteral("OrderProductsList"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_wide = isLandscape(this);
    build();
    onWindowResized(this, [this] {
        if (isLandscape(this) == m_wide) return;
        m_wide = !m_wide;
        build();
    });
}

void OrderProductsList::build() {
    // Each layout is drawn on a widget of its own that leaves whole: a piece held in a nested layout (a
    // narrow window's options cards) would stay behind, shown where nothing lays it out.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    m_lights.clear();
    const S& s = S::current();
    const OrderEntity* order = m_order ? &*m_order : nullptr;
    auto* column = new QVBoxLayout(m_content);
    const int side = m_wide ? look::ordersLinesBoxMargin : look::ordersLinesBoxMarginNarrow;
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addSpacing(m_wide ? 15 : 10);
    column->addWidget(panelTitle(
        kCubes, m_isReturn ? s.ORDER_DETAILS_returnOrderProducts() : s.ORDER_DETAILS_orderProducts(),
        m_content));
    column->addSpacing(10);

    auto* box = new PanelBox(m_content);
    m_box = box;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(look::ordersPanelShadowBlur, look::ordersPanelShadowBlur,
                             look::ordersPanelShadowBlur, look::ordersPanelShadowBlur);
    rows->setSpacing(0);
    const auto quantityCell = [this](const OrderItemEntity& line, QWidget* row) -> QWidget* {
        if (m_scanMode) {
            auto* light = new ScanLight(line.product ? line.product->usableQTY.value_or(0) : 0,
                                        line.qty.value_or(1), row);
            m_lights.append(light);
            return light;
        }
        return text(line.qty ? QString::number(*line.qty) : QString(), look::ordersLinesCellFont(),
                    look::black, row);
    };

    if (!m_wide) {
        // A narrow window: each line as a card of its picture, name and quantity (2 : 3 : 1).
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            const OrderItemEntity& line = m_items[i];
            if (i > 0) rows->addWidget(rule(box));
            auto* row = new QWidget(box);
            row->setMinimumHeight(look::ordersLinesRowHeight);
            auto* cells = new QHBoxLayout(row);
            cells->setContentsMargins(0, 0, 0, 0);
            cells->setSpacing(0);
            cells->addWidget(thumbnail(line, row), 2);
            auto* name = text(line.productDisplayName(), look::ordersLinesCellFont(), look::black, row);
            name->setWordWrap(true);
            name->setMinimumWidth(0);
            cells->addWidget(name, 3);
            cells->addWidget(quantityCell(line, row), 1);
            rows->addWidget(row);
        }
        column->addWidget(box);
        // The options of every line in cards under the table.
        for (const OrderItemEntity& line : m_items) {
            if (line.options.value_or(QList<SelectedOptionEntity>{}).isEmpty()) continue;
            auto* wrap = new QHBoxLayout;
            wrap->setContentsMargins(look::ordersLinesOptionsCardGapX, look::ordersLinesOptionsCardTop,
                                     look::ordersLinesOptionsCardGapX, look::ordersLinesOptionsCardBottom);
            wrap->addWidget(new OrderItemOptionsList(line, true, true, m_content));
            column->addLayout(wrap);
            column->addSpacing(look::ordersLinesOptionsCardSpace);
        }
        return;
    }

    // The heading.
    auto* heading = new QWidget(box);
    heading->setFixedHeight(look::ordersLinesHeadingHeight);
    auto* head = new QHBoxLayout(heading);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    const QFont headingFont = look::ordersLinesHeadingFont();
    const auto headingCell = [&](const QString& title, int widthOrZero, int stretch) {
        QLabel* cell = text(title, headingFont, look::black, heading);
        if (widthOrZero > 0)
            head->addWidget(fixed(cell, widthOrZero));
        else
            head->addWidget(cell, stretch);
    };
    headingCell(s.id(), look::ordersLinesIdWidth, 0);
    headingCell(s.ORDER_DETAILS_image(), look::ordersLinesImageWidth, 0);
    headingCell(s.ORDER_DETAILS_productName(), 0, 4);
    headingCell(priceColumnLabel(order), 0, 2);
    headingCell(s.ORDER_DETAILS_discounts(), 0, 2);
    headingCell(s.ORDER_DETAILS_finalPricenperUnit(), 0, 2);
    headingCell(s.ORDER_DETAILS_qty(), look::ordersLinesQtyWidth, 0);
    head->addSpacing(look::ordersLinesTileSpace);
    rows->addWidget(heading);
    rows->addWidget(rule(box));

    for (const OrderItemEntity& line : m_items) {
        const QList<OrderItemInventoryEntity> inventories =
            line.orderItemInventories.value_or(QList<OrderItemInventoryEntity>{});
        auto* row = new QWidget(box);
        row->setFixedHeight(look::ordersLinesRowHeight);
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(0);
        cells->addWidget(
            fixed(text(line.product && line.product->id ? QString::number(*line.product->id) : QString(),
                       look::ordersLinesCellFont(), look::black, row),
                  look::ordersLinesIdWidth));
        cells->addWidget(fixed(thumbnail(line, row), look::ordersLinesImageWidth));
        auto* name = text(line.productDisplayName(), look::ordersLinesCellFont(), look::black, row);
        name->setWordWrap(true);
        cells->addWidget(name, 4);
        const auto moneyCell = [&](double amount, const QColor& color) {
            QWidget* cell = money(amount, color, look::ordersLinesMoneyMinSize, row);
            cell->setContentsMargins(look::ordersLinesCellPadding, 0, look::ordersLinesCellPadding, 0);
            cells->addWidget(cell, 2);
        };
        moneyCell(line.priceIncludingVat(), look::black);
        const double discounts = line.discountsIncludingVat();
        moneyCell(discounts, discounts > 0 ? look::ordersLinesDiscount : look::black);
        moneyCell(line.finalPriceIncludingVat(), look::black);
        cells->addWidget(fixed(quantityCell(line, row), look::ordersLinesQtyWidth));

        if (!inventories.isEmpty() && !m_isReturn) {
            QList<QWidget*> children{rule(box)};
            for (const OrderItemInventoryEntity& entry : inventories)
                children.append(inventoryLine(entry, box));
            rows->addWidget(new CustomExpansionTile(row,
                                                    {.children = children,
                                                     .tilePadding = QMargins(),
                                                     .iconSize = look::ordersLinesChevronSize,
                                                     .iconPadding = look::ordersLinesChevronPadding},
                                                    box));
        } else {
            cells->addSpacing(look::ordersLinesTileSpace);
            rows->addWidget(row);
        }
        if (!line.options.value_or(QList<SelectedOptionEntity>{}).isEmpty()) {
            auto* options = new OrderItemOptionsList(line, true, false, box);
            auto* wrap = new QHBoxLayout;
            wrap->setContentsMargins(look::ordersLinesOptionsGapX, 0, look::ordersLinesOptionsGapX,
                                     look::ordersLinesOptionsGapX);
            wrap->addWidget(options);
            rows->addLayout(wrap);
        }
        rows->addWidget(rule(box));
    }
    column->addWidget(box);
}

} // namespace velmora::orders

#include "moc_order_products_list.cpp"
