#include "features/customers/cart_recovery_carts.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/cart_recovery_rules.h"
#include "features/customers/customers_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::customers {

namespace cart_list {

enum Chip { total, items, sequence, sent };

struct ChipText {
    QString text;
    Chip kind;
};

QList<ChipText> chipsOf(const AbandonedCartRowEntity& cart) {
    QList<ChipText> chips{
        {l10n::isolate(QString::number(cart.cartTotal.value_or(0), 'f', 2) + u' ' +
                           cart.currency.value_or(QString()),
                       Qt::LeftToRight),
         total},
        {S::current().CARTRECOVERY_items({.count = int(std::llround(cart.itemCount.value_or(0)))}), items}};
    if (cart.currentScriptName)
        chips.append({S::current().CARTRECOVERY_inSequence() + QStringLiteral(": ") +
                          l10n::isolate(*cart.currentScriptName, Qt::LayoutDirectionAuto),
                      sequence});
    if (cart.sentCount.value_or(0) > 0)
        chips.append({S::current().CARTRECOVERY_sent() + u' ' + QString::number(*cart.sentCount), sent});
    return chips;
}

QColor chipColor(Chip kind) {
    switch (kind) {
    case total:
        return look::cartRecoveryTotal;
    case items:
        return look::cartRecoveryItems;
    case sequence:
        return look::cartRecoverySequence;
    case sent:
    default:
        return look::cartRecoveryManual;
    }
}

// Where a card's Send button stands, in the list's coordinates.
QRect sendRect(const QRect& card, Qt::LayoutDirection direction) {
    const QRect logical(card.right() - look::cartRecoverySendWidth - look::cartRecoveryGap,
                        card.center().y() - look::cartRecoverySendHeight / 2, look::cartRecoverySendWidth,
                        look::cartRecoverySendHeight);
    return QStyle::visualRect(direction, card, logical);
}

// One card per cart: the person mark, the title, the phone, the chips and the green Send; the last row
// is a spinner while more carts are to come.
class CartDelegate : public QStyledItemDelegate {
public:
    CartDelegate(const AbandonedCartsModel& model, std::function<void(int)> send, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_send(std::move(send)) {}

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {look::cartRecoveryFieldWidth, look::cartRecoveryCartHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const Qt::LayoutDirection direction = option.direction;
        const QRect card = option.rect.adjusted(0, look::cartRecoveryGap / 4, 0, -look::cartRecoveryGap / 4);
        if (index.row() >= m_model.rows().size()) {
            paintIcon(*painter, card, solidIcon(0xF110), look::cartRecoveryFigureIconSize, look::greyText);
            painter->restore();
            return;
        }
        const AbandonedCartRowEntity& cart = m_model.rows().at(index.row());
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card), look::cartRecoveryCardRadius, look::cartRecoveryCardRadius);
        painter->fillPath(shape, look::white);
        painter->setPen(
            QPen(option.state & QStyle::State_HasFocus ? look::cartRecoveryAuto : look::faintShadow, 1));
        painter->drawPath(shape);
        const auto visual = [&](const QRect& logical) {
            return QStyle::visualRect(direction, card, logical);
        };
        const int side = look::cartRecoveryMarkSide;
        const QRect mark =
            visual(QRect(card.left() + look::cartRecoveryGap, card.center().y() - side / 2, side, side));
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::cartRecoveryMarkFill);
        painter->drawEllipse(mark);
        paintIcon(*painter, mark, solidIcon(0xF007), look::cartRecoveryFigureIconSize * 0.7,
                  look::cartRecoveryOn);
        const QRect send = sendRect(card, direction);
        QPainterPath button;
        button.addRoundedRect(QRectF(send), look::cartRecoveryChipRadius, look::cartRecoveryChipRadius);
        painter->fillPath(button, look::cartRecoveryOn);
        painter->setPen(look::white);
        painter->setFont(look::cartRecoveryChipFont());
        painter->drawText(send, Qt::AlignCenter, QStringLiteral("➤ ") + S::current().CARTRECOVERY_send());
        const int textStart = card.left() + 2 * look::cartRecoveryGap + side;
        const int textWidth = send.width() > 0 ? card.width() - (textStart - card.left()) -
                                                     look::cartRecoverySendWidth - 3 * look::cartRecoveryGap
                                               : card.width();
        // Absolute: the painter of a right-to-left list would read a plain AlignRight as its far (left) end,
        // and put the name and the phone beside Send instead of beside the mark.
        const Qt::Alignment align = Qt::AlignVCenter | Qt::AlignAbsolute |
                                    (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        int y = card.top() + look::cartRecoveryGap;
        painter->setPen(look::black);
        painter->setFont(look::cartRecoveryTitleFont());
        const int titleHeight = painter->fontMetrics().height();
        painter->drawText(visual(QRect(textStart, y, textWidth, titleHeight)), align,
                          painter->fontMetrics().elidedText(cartTitle(cart), Qt::ElideRight, textWidth));
        y += titleHeight;
        painter->setPen(look::greyText);
        painter->setFont(look::cartRecoveryChipFont());
        const int lineHeight = painter->fontMetrics().height();
        painter->drawText(visual(QRect(textStart, y, textWidth, lineHeight)), align, cartPhone(cart));
        y += lineHeight + look::cartRecoveryGap / 2;
        int x = textStart;
        for (const ChipText& chip : chipsOf(cart)) {
            const int width = painter->fontMetrics().horizontalAdvance(chip.text) + look::cartRecoveryGap;
            if (x + width > textStart + textWidth) break;
            const QRect box = visual(QRect(x, y, width, lineHeight + 4));
            QColor fill = chipColor(chip.kind);
            fill.setAlpha(look::cartRecoveryChipFillAlpha);
            QPainterPath pill;
            pill.addRoundedRect(QRectF(box), look::cartRecoveryChipRadius, look::cartRecoveryChipRadius);
            painter->fillPath(pill, fill);
            painter->setPen(chipColor(chip.kind));
            painter->drawText(box, Qt::AlignCenter, chip.text);
            x += width + look::cartRecoveryGap / 2;
        }
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease || index.row() >= m_model.rows().size()) return false;
        const QRect card = option.rect.adjusted(0, look::cartRecoveryGap / 4, 0, -look::cartRecoveryGap / 4);
        if (!sendRect(card, option.direction)
                 .contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return false;
        m_send(index.row());
        return true;
    }

private:
    const AbandonedCartsModel& m_model;
    std::function<void(int)> m_send;
};

// The list: Enter or Space on a card sends it, as its button does.
class CartsList : public QListView {
public:
    explicit CartsList(std::function<void(int)> send)
        : m_send(std::move(send)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
             event->key() == Qt::Key_Space) &&
            currentIndex().isValid()) {
            m_send(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    std::function<void(int)> m_send;
};

// A page of carts; the first one also brings the campaigns again. `apply` takes the total and the
// campaigns (when they came) once the page is the one shown.
using CartsPageApplied = std::function<void(std::optional<qint64> total,
                                            std::optional<QList<CartRecoveryScriptEntity>> campaigns)>;
QCoro::Task<ListAnswer<AbandonedCartRowEntity>> loadCarts(ListRequest<CartsFilter> request,
                                                          CartsPageApplied apply) {
    api::CustomerEndpoints& calls = api::APICaller::instance().customers();
    std::optional<decltype(calls.getCartRecoveryScripts())> campaigns;
    if (request.pageIndex == 0) campaigns.emplace(calls.getCartRecoveryScripts());
    auto carts = calls.getAbandonedCarts(request.pageIndex, request.filter.campaignId);
    std::optional<QList<CartRecoveryScriptEntity>> campaignList;
    if (campaigns) {
        const auto answer = co_await *campaigns;
        if (!answer.failed() && answer.entity()) campaignList = *answer.entity();
    }
    const auto page = co_await carts;
    const bool failed = page.failed() || !page.entity();
    ListAnswer<AbandonedCartRowEntity> answer;
    if (!failed)
        answer = ListAnswer<AbandonedCartRowEntity>(
            page.entity()->carts.value_or(QList<AbandonedCartRowEntity>()));
    const std::optional<qint64> total = failed ? std::nullopt : page.entity()->totalCount;
    answer.whenApplied = [apply, total, campaignList] { apply(total, campaignList); };
    co_return answer;
}

} // namespace cart_list

QString cartTitle(const AbandonedCartRowEntity& cart) {
    if (cart.customerName && !cart.customerName->isEmpty())
        return l10n::isolate(*cart.customerName, Qt::LayoutDirectionAuto);
    if (cart.phone && !cart.phone->isEmpty()) return cartPhone(cart);
    return QStringLiteral("—");
}

QString cartPhone(const AbandonedCartRowEntity& cart) {
    return l10n::isolate(cart.phone.value_or(QString()), Qt::LeftToRight);
}

QStringList cartChips(const AbandonedCartRowEntity& cart) {
    QStringList texts;
    for (const cart_list::ChipText& chip : cart_list::chipsOf(cart))
        texts << chip.text;
    return texts;
}

void AbandonedCartsModel::setRows(QList<AbandonedCartRowEntity> rows, bool more) {
    beginResetModel();
    m_rows = std::move(rows);
    m_more = more;
    endResetModel();
}

int AbandonedCartsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size()) + (m_more ? 1 : 0);
}

QVariant AbandonedCartsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return cartTitle(m_rows.at(index.row()));
    return {};
}

CartRecoveryCartsView::CartRecoveryCartsView(QWidget* parent)
    : QWidget(parent)
    , m_carts(
          [this](ListRequest<CartsFilter> request) {
              return cart_list::loadCarts(request,
                                          [this](std::optional<qint64> total,
                                                 std::optional<QList<CartRecoveryScriptEntity>> campaigns) {
                                              if (total) m_total = *total;
                                              if (!campaigns) return;
                                              m_campaigns = std::move(*campaigns);
                                              fillFilter();
                                          });
          },
          {.clearOnFailure = true})
    , m_model(new AbandonedCartsModel(this)) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("cartRecoveryCartCount"));
    m_count->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
    header->addWidget(m_count, 1);
    m_filter = new WizardDropdown(QString(), false);
    m_filter->setOutlined();
    m_filter->setObjectName(QStringLiteral("cartRecoveryCartsFilter"));
    // The first item is every campaign's carts; then the campaigns in their order.
    connect(m_filter, &WizardDropdown::picked, this, [this](int index) {
        setFilter(index > 0 && index <= m_campaigns.size() ? m_campaigns[index - 1].id : std::nullopt);
    });
    header->addWidget(m_filter);
    column->addLayout(header);
    const auto sendRow = [this](int row) { QCoro::connect(send(row), this, [] {}); };
    m_list = new cart_list::CartsList(sendRow);
    m_list->setObjectName(QStringLiteral("cartRecoveryCarts"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new cart_list::CartDelegate(*m_model, sendRow, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_list->verticalScrollBar()->maximum() - look::cartRecoveryLoadMoreReach)
            QCoro::connect(loadMore(), this, [] {});
    });
    column->addWidget(m_list, 1);
    m_listState = new ListStatePanel;
    m_listState->setObjectName(QStringLiteral("cartRecoveryCartsState"));
    m_listState->setEmptyLook({.textColour = look::greyText, .centred = true});
    bindStatePanel(m_listState, &m_carts);
    column->addWidget(m_listState, 1);
    // A refresh action stands for the pull that reloads the list.
    m_refresh =
        new ActionButton(look::greyText, solidIcon(0xF2F1), [this] { QCoro::connect(load(), this, [] {}); },
                         {.title = S::current().CARTRECOVERY_cartsTitle()});
    m_refresh->setObjectName(QStringLiteral("cartRecoveryRefresh"));
    m_frame =
        new TitleWidget(body, true, QString(), {.loadingBoolToCheck = true, .topChild = m_refresh}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    connect(&m_carts, &ListQueryBase::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    QCoro::connect(load(), this, [] {});
}

void CartRecoveryCartsView::retranslate() {
    m_frame->titleLabel()->setText(S::current().CARTRECOVERY_cartsTitle());
    m_refresh->setTitle(S::current().CARTRECOVERY_cartsTitle());
    m_listState->setTexts({.empty = S::current().CARTRECOVERY_noCarts()});
    fillFilter();
    redraw();
}

void CartRecoveryCartsView::fillFilter() {
    QList<DropdownItem> items{{.text = S::current().CARTRECOVERY_allScripts()}};
    int chosen = 0;
    for (const CartRecoveryScriptEntity& campaign : m_campaigns) {
        items.append({.text = campaignName(campaign)});
        if (campaign.id && campaign.id == m_carts.filter().campaignId) chosen = int(items.size()) - 1;
    }
    m_filter->setItems(std::move(items));
    m_filter->setSelectedIndex(chosen);
}

void CartRecoveryCartsView::redraw() {
    const QList<AbandonedCartRowEntity>& rows = m_carts.rows();
    m_frame->setLoading(m_carts.busy());
    m_count->setText(S::current().CARTRECOVERY_cartsCount({.count = int(m_total)}));
    // Past the first page the list stays where it was scrolled to.
    const bool keepScroll = m_carts.paging.pageIndex > 0 || m_carts.loadingMore();
    const int scroll = m_list->verticalScrollBar()->value();
    m_model->setRows(rows, rows.size() < m_total);
    if (keepScroll) m_list->verticalScrollBar()->setValue(scroll);
    m_list->setVisible(!rows.isEmpty());
}

void CartRecoveryCartsView::setFilter(std::optional<qint64> campaignId) {
    m_carts.choose({.campaignId = campaignId});
}

QCoro::Task<> CartRecoveryCartsView::load() {
    m_carts.paging.pageIndex = 0;
    co_await m_carts.reload();
}

QCoro::Task<> CartRecoveryCartsView::loadMore() {
    // The spinner row asks for the next page; a failed one is asked for again at the next scroll.
    if (m_carts.rows().size() >= m_total) co_return;
    co_await m_carts.loadMore();
}

QCoro::Task<std::optional<qint64>> CartRecoveryCartsView::chooseCampaign() {
    QPointer<CartRecoveryCartsView> self(this);
    auto chosen = std::make_shared<std::optional<qint64>>();
    QPointer<AlertDialog> dialog;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cartRecoverySendVia"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (const CartRecoveryScriptEntity& campaign : m_campaigns) {
        ButtonLook row{.border = look::faintShadow,
                       .paddingX = look::cartRecoveryChoicePadding,
                       .paddingY = look::cartRecoveryChoicePadding};
        row.focusText = look::cartRecoveryAuto;
        row.textAlign = Qt::AlignLeft;
        row.borderBelowOnly = true;
        row.font = look::cartRecoveryBodyFont();
        QPushButton* choice = lookButton(literalAmpersands(campaignName(campaign)), row);
        choice->setObjectName(QStringLiteral("cartRecoverySendVia_%1").arg(campaign.id.value_or(0)));
        const qint64 id = campaign.id.value_or(0);
        connect(choice, &QPushButton::clicked, content, [&dialog, chosen, id] {
            *chosen = id;
            if (dialog) dialog->closeDialog();
        });
        column->addWidget(choice);
    }
    dialog = customAlertDialog({content}, this, solidIcon(0xF1D8), S::current().CARTRECOVERY_sendVia());
    if (!dialog) co_return std::nullopt;
    co_await untilClosed(dialog.data());
    if (!self) co_return std::nullopt;
    co_return *chosen;
}

QCoro::Task<> CartRecoveryCartsView::send(int row) {
    if (row < 0 || row >= m_carts.rows().size()) co_return;
    QPointer<CartRecoveryCartsView> self(this);
    if (m_campaigns.isEmpty()) {
        toastErrorShow(S::current().CARTRECOVERY_selectCampaignFirst());
        co_return;
    }
    const qint64 userId = m_carts.rows().at(row).userId.value_or(0);
    std::optional<qint64> campaign = m_campaigns.first().id.value_or(0);
    if (m_campaigns.size() > 1) {
        campaign = co_await chooseCampaign();
        if (!self || !campaign) co_return;
    }
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().customers().sendCartRecoveryManual(*campaign, userId);
    hold.release();
    if (!self || answer.failed()) co_return;
    toastSuccessShow(S::current().CARTRECOVERY_messageSent());
    co_await load();
}

} // namespace velmora::customers

#include "moc_cart_recovery_carts.cpp"
