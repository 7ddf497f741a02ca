#include "features/orders/order_history.h"

#include "core/date_time.h"
#include "core/session_facts.h"
#include "features/orders/orders_look.h"
#include "features/orders/waybill_opener.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "session/relative_time.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora::orders {

namespace order_history {

constexpr IconGlyph kTimeline = solidIcon(0xF1DA); // clock rotate left
constexpr IconGlyph kShipping = solidIcon(0xF48B); // truck fast
constexpr IconGlyph kHistoryTruck = solidIcon(0xF0D1);
constexpr IconGlyph kWeight = solidIcon(0xF5CD); // weight hanging
constexpr IconGlyph kHistoryFile = solidIcon(0xF15B);

const QString kHistoryNarrowDate = QStringLiteral("yyyy/MM/d\nHH:mm");

QString dateIn(const std::optional<QString>& date, bool wide) {
    return wide ? panelDate(date, Constants::formatter().pattern()) : panelDate(date, kHistoryNarrowDate);
}

QWidget* cell(const QString& text, QWidget* parent, int lines = 2) {
    auto* label = new FitTextLabel(text, parent);
    label->setFont(look::ordersTableCellFont());
    label->setMaxLines(lines);
    label->setMinimumFontSize(look::ordersTableMinFontSize);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The white box of a table: the heading, then each row under a divider.
PanelBox* tableBox(QWidget* heading, const QList<QWidget*>& rows) {
    auto* box = new PanelBox;
    auto* column = new QVBoxLayout(box);
    column->setSpacing(0);
    heading->setParent(box);
    column->addWidget(heading);
    for (QWidget* row : rows) {
        column->addWidget(panelDivider(box));
        row->setParent(box);
        column->addWidget(row);
    }
    return box;
}

QWidget* chip(const QString& text, const QColor& fill, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new DisplayChip(text,
                                  {.font = look::ordersShipmentChipFont(),
                                   .paddingX = look::ordersStatusChipPaddingX,
                                   .paddingY = look::ordersStatusChipPaddingY,
                                   .radius = look::ordersStatusChipCorner,
                                   .fill = fill,
                                   .text = look::white},
                                  holder);
    line->addWidget(label, 0, Qt::AlignCenter);
    return holder;
}

} // namespace order_history

using namespace order_history;

QString lastEditText(const std::optional<QString>& dateCreated, const QDateTime& now) {
    const std::optional<QDateTime> at = parseServerDateToLocal(dateCreated);
    if (!at) return {};
    const QString language =
        SessionFacts::currentLocale() == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ar");
    return session::formatRelativeTime(*at, now, language);
}

QList<ShipmentHistoryRow> shipmentHistoryRows(const OrderEntity* order) {
    const QList<DeliveryOrderEntity> waybills =
        order ? order->deliveryOrders.value_or(QList<DeliveryOrderEntity>{}) : QList<DeliveryOrderEntity>{};
    if (waybills.size() < 2) return {};
    QList<ShipmentHistoryRow> rows;
    for (qsizetype i = waybills.size() - 1; i >= 0; --i) {
        const DeliveryOrderEntity& waybill = waybills[i];
        rows.append(
            {.waybill = waybill,
             .active = rows.isEmpty(),
             .opens = !waybill.awbNo.value_or(QString()).isEmpty() && waybill.deliveryCompanyID == 2});
    }
    return rows;
}

// ---- The state history ----

OrderTimeLine::OrderTimeLine(std::optional<QList<OrderStateLogEntity>> stateLog, bool isReturn, bool open,
                             QWidget* parent)
    : BreakpointPanel(parent)
    , m_log(stateLog.value_or(QList<OrderStateLogEntity>{}))
    , m_isReturn(isReturn)
    , m_expanded(open) {
    setObjectName(QStringLiteral("OrderTimeLine"));
    rebuild();
}

void OrderTimeLine::build(QVBoxLayout* column, bool wide) {
    const S& s = S::current();
    const QList<PanelColumn> columns =
        wide ? QList<PanelColumn>{{.width = look::ordersStateColumnWidth},
                                  {.stretch = 2},
                                  {.stretch = 2},
                                  {.stretch = 4},
                                  {.stretch = 2}}
             : QList<PanelColumn>{{.stretch = 4}, {.stretch = 3}, {.stretch = 3}};
    const QStringList titles =
        wide ? QStringList{s.ORDER_DETAILS_state(), s.ORDER_DETAILS_date(), s.ORDER_DETAILS_addedBy(),
                           s.ORDER_DETAILS_note(), s.ORDER_DETAILS_lastEdit()}
             : QStringList{s.ORDER_DETAILS_state(), s.ORDER_DETAILS_date(), s.ORDER_DETAILS_lastEdit()};
    const int height = wide ? look::ordersTableRowHeight : look::ordersTableRowHeightNarrow;
    const QDateTime now = QDateTime::currentDateTime();
    m_texts.clear();
    QList<QWidget*> rows;
    for (const OrderStateLogEntity& entry : m_log) {
        const OrderStateEntity* state = entry.state ? &*entry.state : nullptr;
        auto* badge = new QWidget;
        auto* badgeLine = new QHBoxLayout(badge);
        badgeLine->setContentsMargins(0, 0, 0, 0);
        StateBadge* mark = AppThemeMarks::getOrderState(!m_isReturn, state, badge);
        badgeLine->addWidget(mark, 0, Qt::AlignCenter);
        const QString date = dateIn(entry.dateCreated, wide);
        const QString edit = lastEditText(entry.dateCreated, now);
        if (wide) {
            const QString who = entry.addedBy ? entry.addedBy->firstName.value_or(QString()) + u' ' +
                                                    entry.addedBy->lastName.value_or(QString())
                                              : QStringLiteral(" ");
            const QString note = entry.comment.value_or(QString());
            m_texts.append({mark->label(), date, who, note, edit});
            rows.append(panelRow(
                columns,
                {badge, cell(date, nullptr), cell(who, nullptr), cell(note, nullptr), cell(edit, nullptr)},
                height, nullptr));
        } else {
            m_texts.append({mark->label(), date, edit});
            rows.append(
                panelRow(columns, {badge, cell(date, nullptr), cell(edit, nullptr)}, height, nullptr));
        }
    }
    PanelBox* box = tableBox(panelHeading(columns, titles, look::ordersTableHeadingHeight, nullptr), rows);
    column->addWidget(foldingSection(
        panelTitle(kTimeline,
                   m_isReturn ? s.ORDER_DETAILS_returnOrderHistory() : s.ORDER_DETAILS_orderHistory(),
                   nullptr),
        {box}, m_expanded, [this](bool open) { m_expanded = open; }, this));
}

// ---- The waybills ----

OrderShipmentHistory::OrderShipmentHistory(const OrderEntity* order, bool open, QWidget* parent)
    : BreakpointPanel(parent)
    , m_orderId(order ? order->id : std::nullopt)
    , m_rows(shipmentHistoryRows(order))
    , m_expanded(open) {
    setObjectName(QStringLiteral("OrderShipmentHistory"));
    setVisible(!m_rows.isEmpty());
    if (!m_rows.isEmpty()) rebuild();
}

QStringList OrderShipmentHistory::chipTexts() const {
    QStringList texts;
    for (const ShipmentHistoryRow& row : m_rows)
        texts.append(row.active ? S::current().ORDER_DETAILS_shipmentActive()
                                : S::current().ORDER_DETAILS_shipmentSuperseded());
    return texts;
}

void OrderShipmentHistory::build(QVBoxLayout* column, bool wide) {
    const S& s = S::current();
    const QList<PanelColumn> columns =
        wide ? QList<PanelColumn>{{.width = look::ordersShipmentStatusWidth},
                                  {.stretch = 2},
                                  {.stretch = 2},
                                  {.stretch = 3},
                                  {.width = look::ordersShipmentFileWidth}}
             : QList<PanelColumn>{{.stretch = 1}, {.stretch = 1}, {.stretch = 1}};
    QStringList titles{s.ORDER_DETAILS_status(), s.ORDER_DETAILS_waybillNumber(), s.ORDER_DETAILS_date()};
    if (wide) titles << s.ORDER_DETAILS_carrier() << s.ORDER_DETAILS_waybillFile();
    const int height = wide ? look::ordersTableRowHeight : look::ordersTableRowHeightNarrow;
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    m_buttons.clear();
    QList<QWidget*> rows;
    const QStringList chips = chipTexts();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const ShipmentHistoryRow& row = m_rows[i];
        const DeliveryOrderEntity& waybill = row.waybill;
        QLabel* number = panelText(waybill.awbNo.value_or(QStringLiteral("-")),
                                   row.active ? look::ordersTableBoldFont() : look::ordersTableCellFont(),
                                   row.active ? look::black : look::ordersShipmentSuperseded, nullptr);
        if (!row.active) {
            QFont struck = number->font();
            struck.setStrikeOut(true);
            number->setFont(struck);
        }
        const std::optional<QDateTime> at = parseServerDateToLocal(waybill.deliveryOrderDate);
        const QString date =
            at ? dateIn(waybill.deliveryOrderDate, wide) : waybill.deliveryOrderDate.value_or(QString());
        QList<QWidget*> cells{
            chip(chips[i], row.active ? look::ordersShipmentActive : look::ordersShipmentSuperseded, nullptr),
            number, cell(date, nullptr)};
        if (wide) {
            QString carrier;
            if (waybill.deliveryCompany)
                carrier = (english ? waybill.deliveryCompany->companyNameEn
                                   : waybill.deliveryCompany->companyNameAr)
                              .value_or(QString());
            const std::optional<qint64> orderId = m_orderId;
            const std::optional<qint64> waybillId = waybill.id;
            auto* open = new ActionButton(look::ordersIndigo, kHistoryFile,
                                          [this, orderId, waybillId] {
                                              if (orderId)
                                                  QCoro::connect(openDeliveryWaybill(*orderId, waybillId),
                                                                 this, [] {});
                                          },
                                          {.title = s.ORDER_DETAILS_viewWaybillPdf(),
                                           .isEnabled = row.opens,
                                           .size = look::ordersShipmentFileSize,
                                           .iconSize = look::ordersShipmentFileIconSize});
            m_buttons.append(open);
            auto* openCell = new QWidget;
            auto* openLine = new QHBoxLayout(openCell);
            openLine->setContentsMargins(0, 0, 0, 0);
            open->setParent(openCell);
            openLine->addWidget(open, 0, Qt::AlignCenter);
            cells << cell(carrier, nullptr) << openCell;
        }
        rows.append(panelRow(columns, cells, height, nullptr));
    }
    PanelBox* box = tableBox(panelHeading(columns, titles, look::ordersTableHeadingHeight, nullptr), rows);
    column->addWidget(foldingSection(
        panelTitle(kShipping, s.ORDER_DETAILS_shipmentHistory(), nullptr), {box}, m_expanded,
        [this](bool open) { m_expanded = open; }, this));
}

// ---- The tracking updates ----

OrderDeliveryStatus::OrderDeliveryStatus(std::optional<QList<AramexDeliveryStatusEntity>> statuses,
                                         bool loading, QWidget* parent)
    : BreakpointPanel(parent)
    , m_statuses(std::move(statuses))
    , m_loading(loading) {
    setObjectName(QStringLiteral("OrderDeliveryStatus"));
    setVisible(m_statuses.has_value());
    if (m_statuses) rebuild();
}

void OrderDeliveryStatus::build(QVBoxLayout* column, bool wide) {
    const QList<AramexDeliveryStatusEntity>& updates = *m_statuses;
    m_weight = QStringLiteral("Shipment Weight: ") +
               (updates.isEmpty() ? QString() : updates.first().chargeableWeight.value_or(QString())) +
               QStringLiteral(" KG");
    auto* heading = new QWidget;
    auto* headingLine = new QHBoxLayout(heading);
    headingLine->setContentsMargins(0, 0, 0, 0);
    headingLine->setSpacing(look::ordersPanelTitleGap);
    headingLine->addWidget(
        new IconView(kHistoryTruck, look::ordersPanelTitleIconSize, &DashboardPalette::color1, heading));
    auto* title = new QLabel(QStringLiteral("Shipment Status"), heading);
    title->setFont(look::ordersPanelTitleFont());
    headingLine->addWidget(title);
    auto* bar = new QWidget(heading);
    bar->setFixedSize(look::ordersWeightBarWidth, look::ordersWeightBarHeight);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::greyText)));
    headingLine->addWidget(bar);
    headingLine->addWidget(
        new IconView(kWeight, look::ordersPanelTitleIconSize * 0.8, look::ordersIndigo, heading));
    QLabel* weight = panelText(m_weight, look::ordersWeightFont(), look::black, heading);
    headingLine->addWidget(weight);
    headingLine->addStretch(1);
    column->addWidget(heading);

    m_numbers.clear();
    m_spinner = m_loading;
    if (m_loading) {
        auto* ring = new ProgressRing(&DashboardPalette::color1, 3);
        ring->setFixedSize(look::ordersTrackingSpinnerSize, look::ordersTrackingSpinnerSize);
        column->addWidget(ring, 0, Qt::AlignCenter);
        return;
    }
    // A narrow window gives the comment what is left instead of its fixed width.
    const QList<PanelColumn> columns{
        {.width = wide ? look::ordersTrackingNumberWidth : look::ordersTrackingNumberWidth / 2},
        {.stretch = 2},
        {.stretch = 2},
        {.width = wide ? look::ordersTrackingCommentWidth : 0, .stretch = 3},
        {.width = wide ? look::ordersTrackingDateWidth : 0, .stretch = 2}};
    QList<QWidget*> rows;
    const auto count = updates.size();
    for (qsizetype i = 0; i < count; ++i) {
        const AramexDeliveryStatusEntity& update = updates[i];
        m_numbers.append(QString::number(count - i));
        QLabel* comment =
            panelText(update.comments.value_or(QString()), look::ordersTableCellFont(), look::black, nullptr);
        comment->setTextInteractionFlags(Qt::TextSelectableByMouse);
        comment->setLayoutDirection(Qt::RightToLeft);
        comment->setWordWrap(true);
        rows.append(
            panelRow(columns,
                     {panelText(m_numbers.last(), look::ordersTableCellFont(), look::black, nullptr),
                      cell(update.updateDescription.value_or(QString()), nullptr),
                      cell(update.updateLocation.value_or(QString()), nullptr), comment,
                      cell(panelDate(update.updateDateTime, Constants::formatter().pattern()), nullptr)},
                     look::ordersTableRowHeight, nullptr));
    }
    column->addWidget(
        tableBox(panelHeading(columns,
                              {QStringLiteral("No."), QStringLiteral("Description"),
                               QStringLiteral("Location"), QStringLiteral("Comment"), QStringLiteral("Date")},
                              look::ordersTableHeadingHeight, nullptr),
                 rows));
}

} // namespace velmora::orders

#include "moc_order_history.cpp"
