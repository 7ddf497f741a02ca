#include "features/customers/cart_recovery_carts.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/cart_recovery_rules.h"
#include "features/customers/customers_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::customers {

namespace cart_list {

enum ChipKind { total, items, sequence, sent };

struct ChipText {
    QString text;
    ChipKind kind;
};

QList<ChipText> chipsOf(const AbandonedCartRowEntity& cart) {
    QList<ChipText> chips{
        {l10n::isolate(moneyText(cart.cartTotal) + u' ' + cart.currency.value_or(QString()), Qt::LeftToRight),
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

QColor chipColor(ChipKind kind) {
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

QLabel* textLine(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // Absolute: an isolated name or phone has no direction of its own, and a label would read it as
    // left to right and put it beside Send instead of beside the mark on an Arabic card.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (parent->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    // A long name is cut at the card's edge rather than widening the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// One card per cart: the person mark, the title, the phone, the chips and the green Send.
QWidget* cartCard(const AbandonedCartRowEntity& cart, std::function<void()> send) {
    auto* card = new Panel({.fill = look::white,
                            .border = look::faintShadow,
                            .radius = look::cartRecoveryCardRadius,
                            .padding = look::cartRecoveryGap,
                            .gap = 0});
    card->setObjectName(QStringLiteral("cartRecoveryCart"));
    auto* row = new QHBoxLayout;
    row->setSpacing(look::cartRecoveryGap);
    card->body()->addLayout(row);
    const int side = look::cartRecoveryMarkSide;
    auto* mark = new DisplayChip(QString(),
                                 ChipStyle{.radius = side / 2,
                                           .mark = int(look::cartRecoveryFigureIconSize * 0.7),
                                           .fill = look::cartRecoveryMarkFill,
                                           .text = look::cartRecoveryOn},
                                 card);
    mark->setLeadingIcon(solidIcon(0xF007)); // a person
    mark->setFixedSize(side, side);
    row->addWidget(mark, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(textLine(cartTitle(cart), look::cartRecoveryTitleFont(), look::black, card));
    texts->addWidget(textLine(cartPhone(cart), look::cartRecoveryChipFont(), look::greyText, card));
    texts->addSpacing(look::cartRecoveryGap / 2);
    auto* chips = new QWidget(card);
    new WrapLayout(chips, look::cartRecoveryGap / 2, look::cartRecoveryGap / 4);
    for (const ChipText& chip : chipsOf(cart)) {
        ChipStyle style = tintedChipStyle({.font = look::cartRecoveryChipFont(),
                                           .paddingX = look::cartRecoveryGap / 2,
                                           .paddingY = 2,
                                           .radius = look::cartRecoveryChipRadius},
                                          chipColor(chip.kind), look::cartRecoveryChipFillAlpha / 255.0,
                                          chipColor(chip.kind));
        style.border = QColor();
        chips->layout()->addWidget(new DisplayChip(chip.text, style, chips));
    }
    texts->addWidget(chips);
    row->addLayout(texts, 1);

    ButtonLook green{.fill = look::cartRecoveryOn,
                     .text = look::white,
                     .radius = look::cartRecoveryChipRadius,
                     .paddingX = look::cartRecoveryButtonPaddingX,
                     .paddingY = look::cartRecoveryButtonPaddingY,
                     .focusBorder = look::cartRecoveryAuto};
    green.font = look::cartRecoveryChipFont();
    QPushButton* button = lookButton(QStringLiteral("➤ ") + S::current().CARTRECOVERY_send(), green, card);
    button->setObjectName(QStringLiteral("send"));
    button->setMinimumSize(look::cartRecoverySendWidth, look::cartRecoverySendHeight);
    QObject::connect(button, &QPushButton::clicked, card, std::move(send));
    row->addWidget(button, 0, Qt::AlignVCenter);
    return card;
}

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
          {.clearOnFailure = true}) {
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, look::cartRecoveryGap);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("cartRecoveryCartCount"));
    m_count->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
    headerRow->addWidget(m_count, 1);
    m_filter = new WizardDropdown(QString(), false);
    m_filter->setOutlined();
    m_filter->setObjectName(QStringLiteral("cartRecoveryCartsFilter"));
    // The first item is every campaign's carts; then the campaigns in their order.
    connect(m_filter, &WizardDropdown::picked, this, [this](int index) {
        setFilter(index > 0 && index <= m_campaigns.size() ? m_campaigns[index - 1].id : std::nullopt);
    });
    headerRow->addWidget(m_filter);

    // The cards stand one under the other; the page scrolls them with its header.
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("cartRecoveryCarts"));
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(look::cartRecoveryGap / 2);
    // A refresh action stands for the pull that reloads the list.
    m_refresh =
        new ActionButton(look::greyText, solidIcon(0xF2F1), [this] { QCoro::connect(load(), this, [] {}); },
                         {.title = S::current().CARTRECOVERY_cartsTitle()});
    m_refresh->setObjectName(QStringLiteral("cartRecoveryRefresh"));
    m_page = new ListPage(this, m_carts, m_list,
                          {.title = [] { return S::current().CARTRECOVERY_cartsTitle(); },
                           .empty = [] { return S::current().CARTRECOVERY_noCarts(); },
                           .titleButtons = {m_refresh},
                           .filterRow = header,
                           .more = [this] { return hasMore(); },
                           .moreOnScroll = true,
                           .busyOverRows = true,
                           .back = true,
                           .retranslate = [this] { retranslate(); },
                           .redraw = [this] { redraw(); }});
    m_page->statePanel()->setObjectName(QStringLiteral("cartRecoveryCartsState"));
    m_page->statePanel()->setEmptyLook({.textColour = look::greyText, .centred = true});
    m_page->reload();
}

TitleWidget* CartRecoveryCartsView::frame() const {
    return m_page->frame();
}

void CartRecoveryCartsView::retranslate() {
    m_refresh->setTitle(S::current().CARTRECOVERY_cartsTitle());
    fillFilter();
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
    using namespace cart_list;
    const QList<AbandonedCartRowEntity>& rows = m_carts.rows();
    m_count->setText(S::current().CARTRECOVERY_cartsCount({.count = int(m_total)}));
    // The cards of the rows already shown stay as they are (the page stays where it was scrolled to); a
    // new list draws them all again.
    const bool appended = !m_cards.isEmpty() && rows.size() > m_cards.size() && m_carts.paging.pageIndex > 0;
    if (!appended) {
        for (QWidget* card : m_cards)
            card->deleteLater();
        m_cards.clear();
        while (QLayoutItem* item = m_listColumn->takeAt(0))
            delete item;
    }
    for (qsizetype row = m_cards.size(); row < rows.size(); ++row) {
        QWidget* card = cartCard(rows[row], [this, row] { QCoro::connect(send(int(row)), this, [] {}); });
        card->setParent(m_list);
        m_cards << card;
        m_listColumn->addWidget(card);
    }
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
    // A failed page is asked for again at the next scroll or press.
    if (!hasMore()) co_return;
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
