#include "features/broadcasts/whatsapp_broadcast_detail_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcast_rules.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/chip.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace velmora::broadcasts {

using net::Result;

namespace broadcast_detail {
using l10n::InlineText;
constexpr InlineText title{.en = "Broadcast", .ar = "رسالة جماعية"};
constexpr InlineText pause{.en = "Pause", .ar = "إيقاف مؤقت"};
constexpr InlineText resume{.en = "Resume", .ar = "استئناف"};
constexpr InlineText noRecipients{.en = "No recipients here.", .ar = "لا يوجد مستلمون هنا."};
constexpr InlineText cancelTitle{.en = "Cancel broadcast?", .ar = "إلغاء الرسالة الجماعية؟"};
constexpr InlineText cancelText{
    .en = "Recipients not yet sent will be left unsent. Already-sent messages are unaffected.",
    .ar = "لن يتم إرسال المستلمين المتبقين. الرسائل المُرسلة بالفعل لن تتأثر."};
constexpr InlineText keepSending{.en = "Keep sending", .ar = "متابعة الإرسال"};
constexpr InlineText cancelIt{.en = "Cancel it", .ar = "إلغاء"};
constexpr InlineText cancelled{.en = "Broadcast cancelled.", .ar = "تم إلغاء الرسالة الجماعية."};
constexpr InlineText paused{.en = "Broadcast paused.", .ar = "تم إيقاف الرسالة الجماعية مؤقتاً."};
constexpr InlineText resumeTitle{.en = "Resume broadcast?", .ar = "استئناف الرسالة الجماعية؟"};
constexpr InlineText notNow{.en = "Not now", .ar = "ليس الآن"};
constexpr InlineText resumed{.en = "Sending resumed.", .ar = "تم استئناف الإرسال."};
constexpr IconGlyph pauseIcon = solidIcon(0xF28B);    // circle-pause
constexpr IconGlyph playIcon = solidIcon(0xF144);     // circle-play
constexpr IconGlyph cancelIcon = solidIcon(0xF05E);   // ban
constexpr IconGlyph calendarIcon = solidIcon(0xF133); // calendar

bool succeeded(const Result<Json>& answer) {
    return !answer.failed() && answer.success() == true;
}
} // namespace broadcast_detail

// The recipients of the loaded page, drawn by RecipientDelegate.
class RecipientListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(QList<BroadcastRecipientEntity> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size()) return {};
        const BroadcastRecipientEntity& r = m_rows[index.row()];
        if (role == Qt::DisplayRole) return recipientTitle(r);
        if (role == Qt::AccessibleDescriptionRole) return r.statusText.value_or(QString());
        return {};
    }
    [[nodiscard]] const QList<BroadcastRecipientEntity>& rows() const { return m_rows; }

    void reread() {
        if (!m_rows.isEmpty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    }

private:
    QList<BroadcastRecipientEntity> m_rows;
};

namespace broadcast_detail {

// A row: the status dot, the name and number over the error or the milestones, the status at the end.
class RecipientDelegate : public QStyledItemDelegate {
public:
    RecipientDelegate(const RecipientListModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model) {}

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), look::broadcastRowHeight + 8};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() >= m_model->rows().size()) return;
        const BroadcastRecipientEntity& r = m_model->rows()[index.row()];
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect rect =
            option.rect.adjusted(look::broadcastCardPadding, 0, -look::broadcastCardPadding, 0);
        const bool rtl = option.direction == Qt::RightToLeft;
        const QColor color = recipientStatusColor(r.status);
        const int dot = look::broadcastDot;
        const QRect dotRect(rtl ? rect.right() - dot : rect.left(), rect.center().y() - dot / 2, dot, dot);
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(dotRect);
        const QString status = r.statusText.value_or(QString());
        p->setFont(look::broadcastPillFont());
        const int statusWidth = QFontMetrics(p->font()).horizontalAdvance(status) + 4;
        const QRect statusRect(rtl ? rect.left() : rect.right() - statusWidth, rect.top(), statusWidth,
                               rect.height());
        p->setPen(color);
        p->drawText(statusRect, Qt::AlignVCenter | Qt::AlignHCenter, status);
        const int textStart = dot + look::broadcastCardPadding;
        const int textWidth =
            std::max(0, rect.width() - textStart - statusWidth - look::broadcastCardPadding);
        const QRect text(rtl ? rect.right() - textStart - textWidth : rect.left() + textStart, rect.top(),
                         textWidth, rect.height());
        const QString error = r.errorMessage.value_or(QString());
        const QString sub = error.isEmpty() ? recipientMilestones(r) : error;
        p->setFont(look::broadcastRowFont());
        p->setPen(option.palette.color(QPalette::Text));
        const Qt::Alignment side = Qt::AlignLeading | (sub.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom);
        const QRect titleRect = sub.isEmpty() ? text : text.adjusted(0, 0, 0, -text.height() / 2);
        p->drawText(titleRect, int(QStyle::visualAlignment(option.direction, side)),
                    elidedToFit(QFontMetrics(p->font()), recipientTitle(r), Qt::ElideRight, textWidth));
        if (!sub.isEmpty()) {
            p->setFont(look::broadcastSmallFont());
            p->setPen(error.isEmpty() ? look::greyText : look::broadcastRed);
            p->drawText(text.adjusted(0, text.height() / 2 + 2, 0, 0),
                        int(QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignTop)),
                        elidedToFit(QFontMetrics(p->font()), sub, Qt::ElideRight, textWidth));
        }
        p->setPen(look::broadcastDivider);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

private:
    const RecipientListModel* m_model;
};

// The recipients of one page, and with them the broadcast (none when the call failed: its error toast has
// said why).
QCoro::Task<ListAnswer<BroadcastRecipientEntity>>
loadRecipients(qint64 id, ListRequest<RecipientFilter> request, std::optional<BroadcastDetailEntity>* shown) {
    const auto answer = co_await api::APICaller::instance().templates().getBroadcastDetail(
        id, kDetailPageSize, request.filter.status);
    const std::optional<BroadcastDetailEntity> detail =
        !answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt;
    co_return ListAnswer<BroadcastRecipientEntity>(
        detail ? detail->recipients.value_or(QList<BroadcastRecipientEntity>{})
               : QList<BroadcastRecipientEntity>{},
        [shown, detail] { *shown = detail; });
}

} // namespace broadcast_detail

QCoro::Task<bool> toggleBroadcastPause(QWidget* context, BroadcastSummaryEntity broadcast) {
    using namespace broadcast_detail;
    QPointer<QWidget> self(context);
    const qint64 id = broadcast.id.value_or(0);
    const BroadcastActions actions = broadcastActions(broadcast.status);
    if (actions.pause) {
        LoadingHold hold(context);
        const Result<Json> answer = co_await api::APICaller::instance().templates().pauseBroadcast(id);
        if (!succeeded(answer)) co_return false;
        toastSuccessShow(paused.text());
        co_return true;
    }
    if (!actions.resume) co_return false;
    const bool yes =
        co_await askBroadcastQuestion(context, resumeTitle.text(), resumeQuestion(broadcast.pendingCount),
                                      notNow.text(), resume.text(), look::broadcastWhatsappGreen);
    if (!yes || !self) co_return false;
    LoadingHold hold(context);
    const Result<Json> answer = co_await api::APICaller::instance().templates().sendBroadcast(id);
    if (!succeeded(answer)) co_return false;
    toastSuccessShow(resumed.text());
    co_return true;
}

WhatsappBroadcastDetailView::WhatsappBroadcastDetailView(qint64 broadcastId, QWidget* parent)
    : QWidget(parent)
    , m_id(broadcastId)
    , m_query([this](ListRequest<RecipientFilter> request) {
        return broadcast_detail::loadRecipients(m_id, std::move(request), &m_detail);
    }) {
    using namespace broadcast_detail;
    setObjectName(QStringLiteral("broadcastDetail"));
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addStretch(1);
    m_pause = flatButton(QStringLiteral("broadcastPause"), pauseIcon, look::broadcastOrange, top);
    m_resume = flatButton(QStringLiteral("broadcastResume"), playIcon, look::broadcastWhatsappGreen, top);
    m_cancel = flatButton(QStringLiteral("broadcastCancel"), cancelIcon, look::broadcastRed, top);
    connect(m_pause, &QPushButton::clicked, this, [this] { QCoro::connect(pauseOrResume(), this, [] {}); });
    connect(m_resume, &QPushButton::clicked, this, [this] { QCoro::connect(pauseOrResume(), this, [] {}); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { QCoro::connect(cancelBroadcast(), this, [] {}); });
    m_refresh = refreshButton([this] { QCoro::connect(load(), this, [] {}); }, top);
    topRow->addWidget(m_pause);
    topRow->addWidget(m_resume);
    topRow->addWidget(m_cancel);
    topRow->addWidget(m_refresh);

    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::broadcastFormGap);
    auto* startRow = new QHBoxLayout;
    auto* calendar = new QLabel(m_body);
    calendar->setPixmap(iconPixmap(calendarIcon, look::broadcastIcon, look::greyText));
    m_start = new QLabel(m_body);
    m_start->setObjectName(QStringLiteral("broadcastStartLine"));
    m_start->setFont(look::broadcastCaptionFont());
    m_start->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    startRow->addWidget(calendar);
    startRow->addWidget(m_start, 1);
    column->addLayout(startRow);
    m_summary = new QVBoxLayout;
    m_summary->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_summary);

    auto* chipScroll = new QScrollArea(m_body);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(look::broadcastChipHeight + 2 * look::broadcastLineGap);
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(look::broadcastPillGap);
    for (const std::optional<qint64>& status : recipientFilters()) {
        Chip* chip = choiceChip(QString(), chips);
        chip->setObjectName(QStringLiteral("recipientFilter"));
        connect(chip, &QAbstractButton::clicked, this, [this, status] { chooseFilter(status); });
        chipRow->addWidget(chip);
        m_chips.append(chip);
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chips);
    chipScroll->viewport()->setAutoFillBackground(false);
    chips->setAutoFillBackground(false);
    column->addWidget(chipScroll);
    auto* divider = new QFrame(m_body);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::broadcastDivider)));
    column->addWidget(divider);

    m_model = new RecipientListModel(this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("broadcastRecipients"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new RecipientDelegate(m_model, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // As tall as its recipients (redraw): a short list ends at its last row, a long one scrolls with
    // the page above it.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list);
    m_listState = new ListStatePanel(m_body);
    m_listState->setObjectName(QStringLiteral("broadcastRecipientsState"));
    m_listState->setEmptyLook({.textColour = look::greyText, .centred = true});
    bindStatePanel(m_listState, &m_query);
    column->addWidget(m_listState, 1);
    column->addStretch(0); // under the rows while the state panel is hidden

    m_frame = new TitleWidget(transparentScroll(m_body), true, QString(),
                              {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    // A filter chosen meanwhile started a newer load: only the newest answer is shown.
    connect(&m_query, &ListQueryBase::changed, this, [this] {
        if (!m_query.busy()) m_model->setRows(m_query.rows());
        redraw();
    });
    QCoro::connect(load(), this, [] {});
}

WhatsappBroadcastDetailView::~WhatsappBroadcastDetailView() = default;

void WhatsappBroadcastDetailView::retranslate() {
    using namespace broadcast_detail;
    setFlatButton(m_pause, pause.text(), pauseIcon, look::broadcastOrange);
    setFlatButton(m_resume, resume.text(), playIcon, look::broadcastWhatsappGreen);
    setFlatButton(m_cancel, S::current().cancel(), cancelIcon, look::broadcastRed);
    m_refresh->setToolTip(broadcast_texts::refresh.text());
    const QList<std::optional<qint64>> filters = recipientFilters();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setText(recipientFilterLabel(filters[i]));
    m_listState->setTexts({.empty = noRecipients.text()});
    m_model->reread();
    redraw();
}

QLabel* WhatsappBroadcastDetailView::emptyText() const {
    return m_listState->textLabel();
}

void WhatsappBroadcastDetailView::redraw() {
    using namespace broadcast_detail;
    const BroadcastSummaryEntity* broadcast =
        m_detail && m_detail->broadcast ? &*m_detail->broadcast : nullptr;
    const QString name = broadcast ? broadcast->name.value_or(QString()) : QString();
    m_frame->titleLabel()->setText(name.isEmpty() ? title.text() : name);
    m_frame->setLoading(!m_query.answered() && !m_detail);
    const BroadcastActions actions = broadcastActions(broadcast ? broadcast->status : std::nullopt);
    m_pause->setVisible(actions.pause);
    m_resume->setVisible(actions.resume);
    m_cancel->setVisible(actions.cancel);
    const QList<std::optional<qint64>> filters = recipientFilters();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(filters[i] == m_query.filter().status);
    // Without a broadcast the body is empty: only the title and the refresh button remain.
    for (QWidget* child : m_body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(broadcast);
    if (!broadcast) return;
    m_start->setText(broadcastStartLine(*broadcast));
    delete m_pills;
    m_pills = pillRow(broadcastSummaryPills(*broadcast), look::broadcastSummaryPillLineGap, m_body);
    m_pills->setObjectName(QStringLiteral("broadcastSummaryPills"));
    m_summary->addWidget(m_pills);
    m_list->setVisible(!m_model->rows().isEmpty());
    m_list->setFixedHeight(int(m_model->rows().size()) * m_list->sizeHintForRow(0) +
                           2 * m_list->frameWidth());
    m_listState->setState(m_query.state()); // shown again with the body's parts above
}

void WhatsappBroadcastDetailView::chooseFilter(std::optional<qint64> status) {
    using namespace broadcast_detail;
    // The chip shows the choice at once; the same chip again loads again.
    m_query.choose({status});
}

QCoro::Task<> WhatsappBroadcastDetailView::cancelBroadcast() {
    using namespace broadcast_detail;
    QPointer<WhatsappBroadcastDetailView> self(this);
    const bool yes = co_await askBroadcastQuestion(this, cancelTitle.text(), cancelText.text(),
                                                   keepSending.text(), cancelIt.text(), look::broadcastRed);
    if (!yes || !self) co_return;
    {
        LoadingHold hold(this);
        const Result<Json> answer = co_await api::APICaller::instance().templates().cancelBroadcast(m_id);
        if (!self || !succeeded(answer)) co_return;
    }
    toastSuccessShow(cancelled.text());
    co_await load();
}

QCoro::Task<> WhatsappBroadcastDetailView::pauseOrResume() {
    using namespace broadcast_detail;
    if (!m_detail || !m_detail->broadcast) co_return;
    QPointer<WhatsappBroadcastDetailView> self(this);
    const BroadcastSummaryEntity broadcast = *m_detail->broadcast;
    const bool changed = co_await toggleBroadcastPause(this, broadcast);
    if (self && changed) co_await load();
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_broadcast_detail_view.cpp"
