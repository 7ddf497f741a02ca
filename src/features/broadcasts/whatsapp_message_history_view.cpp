#include "features/broadcasts/whatsapp_message_history_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "core/date_time.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/single_send_rules.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace velmora::broadcasts {

namespace message_history {
constexpr IconGlyph checkIcon = solidIcon(0xF00C);       // check
constexpr IconGlyph doubleCheckIcon = solidIcon(0xF560); // check-double
constexpr IconGlyph errorIcon = solidIcon(0xF06A);       // circle-exclamation
constexpr IconGlyph unknownIcon = solidIcon(0xF059);     // circle-question
constexpr auto kMissing = "—";

IconGlyph statusIcon(std::optional<qint64> status) {
    switch (status.value_or(-1)) {
    case 1:
        return checkIcon;
    case 2:
    case 3:
        return doubleCheckIcon;
    case 4:
        return errorIcon;
    default:
        return unknownIcon;
    }
}

// The state's pill: its icon and label in its colour on a light fill of it inside a line of it; a failed
// message with an error carries the small red info mark as well.
QPixmap statusPill(const WhatsappMessageHistoryEntity& entry) {
    const QColor color = historyStatusColor(entry.status);
    const QString label = historyStatusLabel(entry.status);
    const bool mark = entry.status == 4 && !historyError(entry).isEmpty();
    const QFont font = look::historyPillFont();
    const QFontMetrics metrics(font);
    const int pad = look::broadcastPillPaddingX, gap = 4;
    const int height = 2 * look::historyPillRadius;
    const int width = pad + look::historyPillIcon + gap + metrics.horizontalAdvance(label) +
                      (mark ? gap + look::historyInfoIcon : 0) + pad;
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(width, height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = color;
    fill.setAlphaF(look::historyPillTint);
    p.setPen(QPen(color, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), look::historyPillRadius,
                      look::historyPillRadius);
    int x = pad;
    paintIcon(p, QRectF(x, 0, look::historyPillIcon, height), statusIcon(entry.status), look::historyPillIcon,
              color);
    x += look::historyPillIcon + gap;
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(x, 0, metrics.horizontalAdvance(label) + 1, height), Qt::AlignVCenter | Qt::AlignLeft,
               label);
    x += metrics.horizontalAdvance(label) + gap;
    if (mark)
        paintIcon(p, QRectF(x, 0, look::historyInfoIcon, height), solidIcon(0xF05A), look::historyInfoIcon,
                  look::broadcastRed);
    return pixmap;
}

// The state's pill over its cell, on the card too; it tells the error, when there is one, as its tooltip.
QWidget* statusMark(const WhatsappMessageHistoryEntity& entry) {
    auto* pill = new QLabel;
    pill->setObjectName(QStringLiteral("historyStatus"));
    pill->setPixmap(statusPill(entry));
    pill->setAccessibleName(historyStatusLabel(entry.status));
    const QString error = historyError(entry);
    if (!error.isEmpty()) pill->setToolTip(S::current().WHATSAPP_HISTORY_errorPrefix() + u'\n' + error);
    return pill;
}

QString orMissing(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QString::fromUtf8(kMissing);
}
// A failed call shows no message (its error toast has said why).
QCoro::Task<ListAnswer<WhatsappMessageHistoryEntity>> loadHistory(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().templates().getWhatsAppMessageHistory();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

// The five columns; the status shows its pill.
QList<RecordColumn<WhatsappMessageHistoryEntity>> historyColumns() {
    using E = WhatsappMessageHistoryEntity;
    QList<RecordColumn<E>> out(kHistoryColumns);
    out[kHistoryDate] = {.header = [] { return S::current().WHATSAPP_HISTORY_colSentDate(); },
                         .cell =
                             [](const E& e) {
                                 // The time under the date, so that a narrow window's card keeps both whole;
                                 // each line reads left to right on an Arabic page too.
                                 QString shown = historySentDate(e.sentAt);
                                 if (parseServerDateToLocal(e.sentAt))
                                     shown.replace(u' ', QStringLiteral("\u2069\n\u2066"));
                                 return QChar(0x2066) + shown + QChar(0x2069);
                             },
                         .alignment = Qt::AlignCenter};
    out[kHistoryCustomer] = {.header = [] { return S::current().WHATSAPP_HISTORY_colCustomer(); },
                             .cell =
                                 [](const E& e) {
                                     QString text = orMissing(e.customerName);
                                     if (e.recipientPhone && !e.recipientPhone->isEmpty())
                                         text += u'\n' + QChar(0x2066) + *e.recipientPhone + QChar(0x2069);
                                     return text;
                                 },
                             .alignment = Qt::AlignCenter};
    out[kHistoryTemplate] = {.header = [] { return S::current().WHATSAPP_HISTORY_colTemplate(); },
                             .cell = [](const E& e) { return orMissing(e.templateName); },
                             .alignment = Qt::AlignCenter};
    out[kHistoryStatus] = {.header = [] { return S::current().WHATSAPP_HISTORY_colStatus(); },
                           .cell = [](const E& e) { return historyStatusLabel(e.status); },
                           .alignment = Qt::AlignCenter,
                           .mark = &statusMark};
    out[kHistoryCost] = {.header = [] { return S::current().WHATSAPP_HISTORY_colCost(); },
                         .cell = [](const E& e) { return historyCost(e.costInMerchantCurrency); },
                         .alignment = Qt::AlignCenter};
    return out;
}

} // namespace message_history

WhatsappMessageHistoryView::WhatsappMessageHistoryView(QWidget* parent)
    : QWidget(parent)
    , m_query(&message_history::loadHistory, {.clearOnFailure = true})
    , m_model(new RecordTableModel<WhatsappMessageHistoryEntity>(message_history::historyColumns(), this)) {
    setObjectName(QStringLiteral("messageHistory"));
    m_filterBox = new WizardDropdown(QString(), false);
    m_filterBox->setOutlined();
    m_filterBox->setObjectName(QStringLiteral("historyFilter"));
    connect(m_filterBox, &WizardDropdown::picked, this,
            [this](int index) { setFilter(index <= 0 ? std::nullopt : std::optional<qint64>(index)); });
    m_refresh = refreshButton([this] { m_page->reload(); });
    m_info1 = new QLabel;
    m_info1->setWordWrap(true);
    m_info2 = new QLabel;
    m_info2->setWordWrap(true);
    m_page = new ListPage(this, m_query, m_model,
                          {.title = [] { return S::current().WHATSAPP_HISTORY_title(); },
                           .empty = [] { return S::current().WHATSAPP_OVERVIEW_noMessages(); },
                           .howTo = [] { return S::current().howToUse(); },
                           .howToParts = {m_info1, m_info2},
                           .howToWidth = look::historyTooltipWidth,
                           .titleButtons = {m_filterBox, m_refresh},
                           .cardColumns = {kHistoryDate, kHistoryTemplate, kHistoryStatus, kHistoryCost},
                           .card = {.flexValues = {4, 5, 5, 3}, .rowHeight = look::historyCardRowHeight},
                           .rowHeight = look::historyRowHeight,
                           .fitRows = true,
                           .busyOverRows = true,
                           .retranslate = [this] { retranslate(); },
                           .redraw = [this] { redraw(); }},
                          [this] { showRows(); });
    m_page->table()->setObjectName(QStringLiteral("historyTable"));
    m_page->reload();
}

void WhatsappMessageHistoryView::retranslate() {
    const S s = S::current();
    m_filterBox->setItems({{.text = s.WHATSAPP_HISTORY_allStatuses()},
                           {.text = s.WHATSAPP_OVERVIEW_msgSent()},
                           {.text = s.WHATSAPP_OVERVIEW_msgDelivered()},
                           {.text = s.WHATSAPP_OVERVIEW_msgRead()},
                           {.text = s.WHATSAPP_OVERVIEW_msgFailed()}});
    m_filterBox->setSelectedIndex(int(m_filter.value_or(0)));
    m_refresh->setToolTip(s.WHATSAPP_SLOTS_VIEW_refresh());
    m_info1->setText(s.WHATSAPP_HISTORY_info1());
    m_info2->setText(s.WHATSAPP_HISTORY_info2());
}

void WhatsappMessageHistoryView::showRows() {
    m_model->setRows(filterHistory(m_query.rows(), m_filter));
}

void WhatsappMessageHistoryView::redraw() {
    // A narrow title bar: the filter narrows down to what its choice needs, so that the how-to keeps its
    // place at the bar's end beside a long title.
    const bool wide = isLandscape(this);
    m_filterBox->setMinimumWidth(wide ? look::historyFilterWidth : 0);
    m_filterBox->setMaximumWidth(wide ? look::historyFilterWidth : look::historyFilterNarrowWidth);
    // The status filter is applied here, so an answer with rows may show none.
    const bool none = m_model->rowCount() == 0;
    m_page->table()->setVisible(!none);
    if (m_query.state() == ListState::shown)
        m_page->statePanel()->setState(none ? ListState::empty : ListState::shown);
}

void WhatsappMessageHistoryView::setFilter(std::optional<qint64> status) {
    m_filter = status;
    m_filterBox->setSelectedIndex(int(status.value_or(0)));
    showRows();
    redraw();
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_message_history_view.cpp"
