#include "features/broadcasts/whatsapp_broadcast_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcast_rules.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/whatsapp_broadcast_compose_view.h"
#include "features/broadcasts/whatsapp_broadcast_detail_view.h"
#include "l10n/language_change.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/typed_direction.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::broadcasts {

using net::Result;

namespace broadcast_list {
using l10n::InlineText;
constexpr InlineText title{.en = "Broadcasts", .ar = "الرسائل الجماعية"};
constexpr InlineText empty{
    .en = "No broadcasts yet. Create one to message many customers at once.",
    .ar = "لا توجد رسائل جماعية بعد. أنشئ واحدة لمراسلة عدد كبير من العملاء دفعة واحدة."};
constexpr InlineText newBroadcast{.en = "New broadcast", .ar = "رسالة جماعية جديدة"};
constexpr IconGlyph chevronEnd = solidIcon(0xF054);   // chevron-right
constexpr IconGlyph chevronStart = solidIcon(0xF053); // chevron-left
constexpr auto kMissing = "—";
// A failed call shows the empty list (its error toast has said why).
QCoro::Task<ListAnswer<BroadcastSummaryEntity>> loadBroadcasts(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().templates().getBroadcasts();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace broadcast_list

BroadcastCard::BroadcastCard(BroadcastSummaryEntity broadcast, QWidget* parent)
    : QAbstractButton(parent)
    , m_broadcast(std::move(broadcast)) {
    using namespace broadcast_list;
    setObjectName(QStringLiteral("broadcastCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A button keeps its hint as its least width and its one line of pills as its height; the card may be
    // as narrow as the page, and as tall as its wrapped pills (the list's stretch keeps it from growing).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::broadcastCardPadding, look::broadcastCardPadding,
                            look::broadcastCardPadding, look::broadcastCardPadding);
    auto* column = new QVBoxLayout;
    column->setSpacing(look::broadcastCardPillLineGap);
    const QString name = m_broadcast.name.value_or(QString());
    m_title = new QLabel(name.isEmpty() ? QString::fromUtf8(kMissing) : name, this);
    m_title->setFont(look::broadcastCardTitleFont());
    // At the card's start whatever the name's language, above the start line and the pills.
    m_title->setAlignment(pageStartSide(layoutDirection()) | Qt::AlignVCenter);
    m_start = new QLabel(broadcastStartLine(m_broadcast), this);
    m_start->setFont(look::broadcastCaptionFont());
    m_start->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_pills = pillRow(broadcastCardPills(m_broadcast), look::broadcastCardPillLineGap, this);
    column->addWidget(m_title);
    column->addWidget(m_start);
    column->addWidget(m_pills);
    row->addLayout(column, 1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(iconPixmap(layoutDirection() == Qt::RightToLeft ? chevronStart : chevronEnd,
                                  look::broadcastChevron, look::greyText));
    row->addWidget(chevron);
    setAccessibleName(m_title->text());
}

QSize BroadcastCard::sizeHint() const {
    using namespace broadcast_list;
    return layout()->sizeHint();
}

void BroadcastCard::paintEvent(QPaintEvent*) {
    using namespace broadcast_list;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? AppTheme::palette().color1 : look::broadcastDivider, hasFocus() ? 2 : 1));
    p.setBrush(isDown() ? look::broadcastDivider : look::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::broadcastCardRadius,
                      look::broadcastCardRadius);
}

void BroadcastCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

WhatsappBroadcastView::WhatsappBroadcastView(QWidget* parent)
    : QWidget(parent)
    , m_query(&broadcast_list::loadBroadcasts, {.clearOnFailure = true}) {
    using namespace broadcast_list;
    setObjectName(QStringLiteral("broadcastList"));
    m_refresh = refreshButton([this] { QCoro::connect(load(), this, [] {}); });

    // The cards, one under the other in a scroll of their own; the list page keeps the frame, the title
    // bar and the empty text around them.
    m_list = new QWidget;
    m_column = new QVBoxLayout(m_list);
    m_column->setContentsMargins(look::broadcastListSpacing, look::broadcastListSpacing,
                                 look::broadcastListSpacing, look::broadcastListSpacing);
    m_column->setSpacing(look::broadcastCardGap);
    m_scroll = transparentScroll(m_list);
    m_list->setAutoFillBackground(false);

    m_page = new ListPage(this, m_query, m_scroll,
                          {.title = [] { return title.text(); },
                           .empty = [] { return empty.text(); },
                           .addTip = [] { return newBroadcast.text(); },
                           .add = [this] { openNew(); },
                           .titleButtons = {m_refresh},
                           .retranslate = [this] { m_refresh->setToolTip(broadcast_texts::refresh.text()); },
                           .redraw = [this] { redraw(); }});
    m_page->addButton()->setObjectName(QStringLiteral("broadcastNew"));
    m_page->statePanel()->textLabel()->setObjectName(QStringLiteral("broadcastsEmpty"));
    m_page->reload();
}

QList<BroadcastCard*> WhatsappBroadcastView::cards() const {
    using namespace broadcast_list;
    return m_list->findChildren<BroadcastCard*>(Qt::FindDirectChildrenOnly);
}

TitleWidget* WhatsappBroadcastView::frame() const {
    return m_page->frame();
}

QWidget* WhatsappBroadcastView::newButton() const {
    return m_page->addButton();
}

QLabel* WhatsappBroadcastView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

void WhatsappBroadcastView::redraw() {
    using namespace broadcast_list;
    for (BroadcastCard* card : cards())
        delete card;
    while (QLayoutItem* item = m_column->takeAt(0))
        delete item;
    for (const BroadcastSummaryEntity& broadcast : m_query.rows()) {
        auto* card = new BroadcastCard(broadcast, m_list);
        connect(card, &QAbstractButton::clicked, this, [this, broadcast] { open(broadcast); });
        m_column->addWidget(card);
    }
    m_column->addStretch(1);
    m_scroll->setVisible(!m_query.rows().isEmpty());
}

void WhatsappBroadcastView::push(QWidget* screen) {
    using namespace broadcast_list;
    Router* router = Router::root();
    if (!router) {
        delete screen;
        return;
    }
    RoutePage* page = router->pushBuilt(screen);
    // Whatever the pushed page did, its counters or drafts may have changed.
    if (page) connect(page, &RoutePage::closed, this, [this] { QCoro::connect(load(), this, [] {}); });
}

void WhatsappBroadcastView::openNew() {
    using namespace broadcast_list;
    push(new WhatsappBroadcastComposeView(std::nullopt));
}

void WhatsappBroadcastView::open(const BroadcastSummaryEntity& broadcast) {
    using namespace broadcast_list;
    if (broadcast.status == 0)
        push(WhatsappBroadcastComposeView::openDraft(broadcast.id.value_or(0)));
    else
        push(new WhatsappBroadcastDetailView(broadcast.id.value_or(0)));
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_broadcast_view.cpp"
