#include "features/orders/order_rating_link.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "l10n/date_time_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "platform/url_opener.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace velmora::orders {

namespace order_rating_link {

constexpr IconGlyph kStar = solidIcon(0xF005);
constexpr IconGlyph kChat = solidIcon(0xF075); // a chat bubble
constexpr IconGlyph kLink = solidIcon(0xF0C1);
constexpr IconGlyph kTick = solidIcon(0xF00C);
constexpr IconGlyph kBarred = solidIcon(0xF05E);

constexpr qint64 kChannelWhatsapp = 3;
constexpr qint64 kChannelCopy = 4;

QString channelLabel(std::optional<qint64> channel) {
    const S& s = S::current();
    switch (channel.value_or(0)) {
    case 1:
        return s.RATINGS_channelAutoWhatsapp();
    case 2:
        return s.RATINGS_channelAutoEmail();
    case 3:
        return s.RATINGS_channelWhatsapp();
    default:
        return s.RATINGS_channelCopy();
    }
}

ButtonLook cardLook(IconGlyph icon, const QColor& fill, const QColor& ink, const QColor& border) {
    ButtonLook card{.fill = fill, .text = ink, .border = border};
    card.radius = look::ordersRatingButtonRadius;
    card.paddingX = look::ordersRatingButtonPaddingX;
    card.paddingY = look::ordersRatingButtonPaddingY;
    card.focusBorder = look::black;
    card.disabledText = look::greyText;
    card.font = look::ordersRatingButtonFont();
    card.icon = icon;
    card.iconSize = look::ordersRatingIconSize;
    return card;
}

ButtonLook refusalLook(const OrderRatingInfoEntity& info) {
    return cardLook(info.reason == QLatin1String("Rated") ? kTick : kBarred, look::white, look::greyText,
                    look::ordersPanelBorder);
}

} // namespace order_rating_link

using namespace order_rating_link;

QString ratingSentLine(const OrderRatingInfoEntity& info) {
    const S& s = S::current();
    const qint64 sent = info.sentCount.value_or(0);
    if (sent == 0) return s.RATINGS_notSentYet();
    const std::optional<QDateTime> last = parseServerDateToLocal(info.lastSentDate);
    const QString date = last ? l10n::formatDateTime(*last, QStringLiteral("d MMM")) : QString();
    return s.RATINGS_sentLine({.sent = sent,
                               .limit = info.maxSends.value_or(3),
                               .date = date,
                               .channel = channelLabel(info.lastChannelID)});
}

QString ratingRefusal(const OrderRatingInfoEntity& info) {
    const S& s = S::current();
    if (info.reason == QLatin1String("Rated"))
        return s.RATINGS_customerRated({.stars = info.rating ? info.rating->stars.value_or(0) : 0});
    return s.RATINGS_limitReached({.count = info.maxSends.value_or(3)});
}

QUrl ratingChatAddress(const OrderRatingInfoEntity& info, qint64 orderId) {
    QString digits;
    for (const QChar c : info.customerPhone.value_or(QString()))
        if (c >= u'0' && c <= u'9') digits.append(c);
    const QString message = S::current().RATINGS_whatsappText({.name = info.customerName.value_or(QString()),
                                                               .orderId = orderId,
                                                               .link = info.link.value_or(QString())});
    QUrl address(QStringLiteral("https://wa.me/") + digits);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(message)));
    address.setQuery(query.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    return address;
}

OrderRatingLink::OrderRatingLink(qint64 orderId, QWidget* parent)
    : QWidget(parent)
    , m_orderId(orderId) {
    setObjectName(QStringLiteral("OrderRatingLink"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Made once and filled in place on every answer: the button that was pressed keeps the keyboard, and
    // the card keeps its place among the page's fields.
    auto* box = new Panel(
        {.fill = Qt::transparent, .border = look::ordersPanelBorder, .radius = look::ordersPanelRadius},
        this);
    box->setObjectName(QStringLiteral("ratingBox"));
    auto* flow = new WrapLayout(box, look::ordersRatingGapX, look::ordersRatingGapY);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* title = new QWidget(box);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(new IconView(kStar, look::ordersRatingIconSize, look::ordersRatingStar, title));
    m_title = new QLabel(title);
    m_title->setFont(look::ordersRatingTitleFont());
    titleRow->addWidget(m_title);
    flow->addWidget(title);
    m_whatsapp = lookButton(
        QString(), cardLook(kChat, look::ordersRatingWhatsapp, look::white, look::ordersRatingWhatsapp), box);
    m_copy = lookButton(QString(), cardLook(kLink, look::white, look::black, look::ordersPanelBorder), box);
    connect(m_whatsapp, &QAbstractButton::clicked, this, [this] { sendByWhatsapp(); });
    connect(m_copy, &QAbstractButton::clicked, this, [this] { copyLink(); });
    m_refusal =
        lookButton(QString(), cardLook(kBarred, look::white, look::greyText, look::ordersPanelBorder), box);
    m_refusal->setEnabled(false);
    flow->addWidget(m_whatsapp);
    flow->addWidget(m_copy);
    flow->addWidget(m_refusal);
    m_sentLine = new QLabel(box);
    m_sentLine->setFont(look::ordersRatingSentFont());
    m_sentLine->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    flow->addWidget(m_sentLine);
    box->setContentsMargins(look::ordersPanelPadding, look::ordersPanelPadding, look::ordersPanelPadding,
                            look::ordersPanelPadding);
    column->addWidget(box);
    redraw();
    l10n::onLanguageChanged(this, [this] { redraw(); });
    QCoro::connect(load(), this, [] {});
}

QAbstractButton* OrderRatingLink::whatsappButton() const {
    return m_whatsapp->isHidden() ? nullptr : m_whatsapp;
}

QAbstractButton* OrderRatingLink::copyButton() const {
    return m_copy->isHidden() ? nullptr : m_copy;
}

QAbstractButton* OrderRatingLink::refusal() const {
    return m_refusal->isHidden() ? nullptr : m_refusal;
}

QCoro::Task<> OrderRatingLink::load() {
    QPointer<OrderRatingLink> self(this);
    const auto answer = co_await api::APICaller::instance().customers().getOrderRatingInfo(m_orderId);
    if (!self) co_return;
    m_info.reset();
    if (const OrderRatingInfoEntity* info = answer.failed() ? nullptr : answer.entity()) m_info = *info;
    redraw();
}

void OrderRatingLink::redraw() {
    const bool shown = m_info && m_info->showButton == true;
    setVisible(shown);
    if (!shown) return;
    const OrderRatingInfoEntity& info = *m_info;
    const S& s = S::current();
    const bool sendable = info.canSend == true;
    if (!sendable && (m_whatsapp->hasFocus() || m_copy->hasFocus())) {
        // The sending that reached the limit: the keyboard stays on the card, where the next Tab goes on
        // from, instead of jumping to a field elsewhere on the page.
        setFocus(Qt::OtherFocusReason);
    }
    m_title->setText(s.RATINGS_sendLink());
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    m_whatsapp->setText(s.RATINGS_sendWhatsapp());
    m_copy->setText(s.RATINGS_copyLink());
    m_whatsapp->setEnabled(mayEdit);
    m_copy->setEnabled(mayEdit);
    m_whatsapp->setVisible(sendable);
    m_copy->setVisible(sendable);
    if (!sendable) {
        applyButtonLook(m_refusal, refusalLook(info));
        m_refusal->setText(ratingRefusal(info));
    }
    m_refusal->setVisible(!sendable);
    m_sentLine->setText(ratingSentLine(info));
}

void OrderRatingLink::sendByWhatsapp() {
    if (!m_info || !m_info->link) return;
    (void)platform::UrlOpener::current().open(ratingChatAddress(*m_info, m_orderId));
    QCoro::connect(log(kChannelWhatsapp), this, [] {});
}

void OrderRatingLink::copyLink() {
    if (!m_info || !m_info->link) return;
    QGuiApplication::clipboard()->setText(*m_info->link);
    toastCopyShow(S::current().RATINGS_linkCopied());
    QCoro::connect(log(kChannelCopy), this, [] {});
}

QCoro::Task<> OrderRatingLink::log(qint64 channel) {
    QPointer<OrderRatingLink> self(this);
    const auto answer = co_await api::APICaller::instance().customers().logRatingRequest(channel, m_orderId);
    if (!self) co_return;
    if (answer.failed()) {
        co_await load();
        co_return;
    }
    if (const OrderRatingInfoEntity* info = answer.entity()) m_info = *info;
    redraw();
}

} // namespace velmora::orders

#include "moc_order_rating_link.cpp"
