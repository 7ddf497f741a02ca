#include "features/broadcasts/whatsapp_message_history_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "core/date_time.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/single_send_rules.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::broadcasts {

using net::Result;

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

// The table draws the state's pill at its own size, centred in the cell.
class PillDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPixmap pill = index.data(Qt::UserRole).value<QPixmap>();
        if (pill.isNull()) return QStyledItemDelegate::paint(painter, option, index);
        const QSizeF size = QSizeF(pill.size()) / pill.devicePixelRatio();
        painter->drawPixmap(QPointF(option.rect.center().x() + 1 - size.width() / 2,
                                    option.rect.center().y() + 1 - size.height() / 2),
                            pill);
    }
};

QString orMissing(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QString::fromUtf8(kMissing);
}
// A failed call shows no message (its error toast has said why).
QCoro::Task<ListAnswer<WhatsappMessageHistoryEntity>> loadHistory(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().templates().getWhatsAppMessageHistory();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace message_history

// The five columns; the status cell carries its colour, icon and error tooltip.
class HistoryTableModel : public RecordTableModel<WhatsappMessageHistoryEntity> {
public:
    explicit HistoryTableModel(QObject* parent)
        : RecordTableModel<WhatsappMessageHistoryEntity>(columns(), parent) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows().size()) return {};
        const WhatsappMessageHistoryEntity& entry = rows()[index.row()];
        if (role == Qt::ToolTipRole) {
            // Every state shows the error when there is one; nothing otherwise.
            const QString error = historyError(entry);
            if (index.column() == kHistoryStatus)
                return error.isEmpty() ? QString()
                                       : S::current().WHATSAPP_HISTORY_errorPrefix() + u'\n' + error;
            return RecordTableModel::data(index, Qt::DisplayRole);
        }
        if (index.column() == kHistoryStatus) {
            if (role == Qt::ForegroundRole) return QBrush(historyStatusColor(entry.status));
            if (role == Qt::FontRole) return look::historyPillFont();
            if (role == Qt::UserRole) return message_history::statusPill(entry);
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return RecordTableModel::data(index, role);
    }
    void headersChanged() { rereadHeaders(); }

private:
    static QList<RecordColumn<WhatsappMessageHistoryEntity>> columns() {
        using E = WhatsappMessageHistoryEntity;
        QList<RecordColumn<E>> out(kHistoryColumns);
        out[kHistoryDate] = {[] { return S::current().WHATSAPP_HISTORY_colSentDate(); },
                             [](const E& e) {
                                 // The time under the date, so that a narrow window's card keeps both whole;
                                 // each line reads left to right on an Arabic page too.
                                 QString shown = historySentDate(e.sentAt);
                                 if (parseServerDateToLocal(e.sentAt))
                                     shown.replace(u' ', QStringLiteral("\u2069\n\u2066"));
                                 return QChar(0x2066) + shown + QChar(0x2069);
                             },
                             Qt::AlignCenter};
        out[kHistoryCustomer] = {[] { return S::current().WHATSAPP_HISTORY_colCustomer(); },
                                 [](const E& e) {
                                     QString text = message_history::orMissing(e.customerName);
                                     if (e.recipientPhone && !e.recipientPhone->isEmpty())
                                         text += u'\n' + QChar(0x2066) + *e.recipientPhone + QChar(0x2069);
                                     return text;
                                 },
                                 Qt::AlignCenter};
        out[kHistoryTemplate] = {[] { return S::current().WHATSAPP_HISTORY_colTemplate(); },
                                 [](const E& e) { return message_history::orMissing(e.templateName); },
                                 Qt::AlignCenter};
        out[kHistoryStatus] = {[] { return S::current().WHATSAPP_HISTORY_colStatus(); },
                               [](const E& e) { return historyStatusLabel(e.status); }, Qt::AlignCenter};
        out[kHistoryCost] = {[] { return S::current().WHATSAPP_HISTORY_colCost(); },
                             [](const E& e) { return historyCost(e.costInMerchantCurrency); },
                             Qt::AlignCenter};
        return out;
    }
};

WhatsappMessageHistoryView::WhatsappMessageHistoryView(QWidget* parent)
    : QWidget(parent)
    , m_query(&message_history::loadHistory, {.clearOnFailure = true}) {
    using namespace message_history;
    setObjectName(QStringLiteral("messageHistory"));
    m_model = new HistoryTableModel(this);
    m_top = new QWidget(this);
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_filterBox = new WizardDropdown(QString(), false, m_top);
    m_filterBox->setOutlined();
    m_filterBox->setObjectName(QStringLiteral("historyFilter"));
    m_filterBox->setFixedWidth(look::historyFilterWidth);
    connect(m_filterBox, &WizardDropdown::picked, this,
            [this](int index) { setFilter(index <= 0 ? std::nullopt : std::optional<qint64>(index)); });
    topRow->addWidget(m_filterBox);
    m_refresh = refreshButton([this] { QCoro::connect(load(), this, [] {}); }, m_top);
    topRow->addWidget(m_refresh);
    topRow->addStretch(1);
    auto* helpHost = new QWidget(m_top);
    auto* helpRow = new QHBoxLayout(helpHost);
    helpRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(helpHost);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_table =
        new ResponsiveTable(m_model, {kHistoryDate, kHistoryTemplate, kHistoryStatus, kHistoryCost},
                            {.flexValues = {2, 3, 2, 2}, .rowHeight = look::historyCardRowHeight}, body);
    m_table->setObjectName(QStringLiteral("historyTable"));
    QTableView* table = m_table->table();
    table->verticalHeader()->setDefaultSectionSize(look::historyRowHeight);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(kHistoryCustomer, QHeaderView::Stretch);
    table->setShowGrid(false);
    table->setWordWrap(true);
    table->setItemDelegateForColumn(kHistoryStatus, new message_history::PillDelegate(table));
    column->addWidget(m_table, 1);
    m_listState = new ListStatePanel(body);
    m_listState->setObjectName(QStringLiteral("historyState"));
    m_listState->setEmptyLook({.textColour = look::greyText, .centred = true});
    column->addWidget(m_listState, 1);

    m_frame = new TitleWidget(body, false, QString(), {.loadingBoolToCheck = true, .topChild = m_top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    connect(&m_query, &ListQueryBase::changed, this, [this] { redraw(); });
    QCoro::connect(load(), this, [] {});
}

WhatsappMessageHistoryView::~WhatsappMessageHistoryView() = default;

QAbstractItemModel* WhatsappMessageHistoryView::model() const {
    using namespace message_history;
    return m_model;
}

void WhatsappMessageHistoryView::retranslate() {
    using namespace message_history;
    m_frame->titleLabel()->setText(S::current().WHATSAPP_HISTORY_title());
    m_filterBox->setItems({{.text = S::current().WHATSAPP_HISTORY_allStatuses()},
                           {.text = S::current().WHATSAPP_OVERVIEW_msgSent()},
                           {.text = S::current().WHATSAPP_OVERVIEW_msgDelivered()},
                           {.text = S::current().WHATSAPP_OVERVIEW_msgRead()},
                           {.text = S::current().WHATSAPP_OVERVIEW_msgFailed()}});
    m_filterBox->setSelectedIndex(int(m_filter.value_or(0)));
    m_refresh->setToolTip(S::current().WHATSAPP_SLOTS_VIEW_refresh());
    // The help marker keeps its texts: a new one in the new language.
    delete m_help;
    auto* first = new QLabel(S::current().WHATSAPP_HISTORY_info1());
    first->setWordWrap(true);
    auto* second = new QLabel(S::current().WHATSAPP_HISTORY_info2());
    second->setWordWrap(true);
    m_help = new HowToUseTooltip(S::current().howToUse(), false, {first, second}, std::nullopt,
                                 look::historyTooltipWidth);
    m_top->layout()->itemAt(m_top->layout()->count() - 1)->widget()->layout()->addWidget(m_help);
    m_listState->setTexts({.empty = S::current().WHATSAPP_OVERVIEW_noMessages()});
    m_model->headersChanged();
    redraw();
}

void WhatsappMessageHistoryView::redraw() {
    using namespace message_history;
    m_frame->setLoading(!m_query.answered() || m_query.busy());
    const QList<WhatsappMessageHistoryEntity> shown = filterHistory(m_query.rows(), m_filter);
    m_model->setRows(shown);
    m_table->setVisible(!shown.isEmpty());
    // The status filter is applied here, so an answer with rows may show none; the frame shows the load.
    m_listState->setState(shown.isEmpty() ? ListState::empty : ListState::shown);
}

QLabel* WhatsappMessageHistoryView::emptyText() const {
    return m_listState->textLabel();
}

void WhatsappMessageHistoryView::setFilter(std::optional<qint64> status) {
    using namespace message_history;
    m_filter = status;
    m_filterBox->setSelectedIndex(int(status.value_or(0)));
    redraw();
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_message_history_view.cpp"
