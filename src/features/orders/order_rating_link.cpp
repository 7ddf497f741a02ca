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

QPushButton* cardButton(IconGlyph icon, const QString& text, const QColor& fill, const QColor& ink,
                        const QColor& border, QWidget* parent) {
    ButtonLook card{.fill = fill, .text = ink, .border = border};
    card.radius = look::ordersRatingButtonRadius;
    card.paddingX = look::ordersRatingButtonPaddingX;
    card.paddingY = look::ordersRatingButtonPaddingY;
    card.focusBorder = look::black;
    card.disabledText = look::greyText;
    card.font = look::ordersRatingButtonFont();
    card.icon = icon;
    card.iconSize = look::ordersRatingIconSize;
    return lookButton(text, card, parent);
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
    redraw();
    l10n::onLanguageChanged(this, [this] { redraw(); });
    QCoro::connect(load(), this, [] {});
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
    if (m_box) {
        // The pressed button may be the one asking for this redraw.
        m_box->hide();
        m_box->deleteLater();
    }
    m_box = nullptr;
    m_whatsapp = nullptr;
    m_copy = nullptr;
    m_sentLine = nullptr;
    const bool shown = m_info && m_info->showButton == true;
    setVisible(shown);
    if (!shown) return;
    const OrderRatingInfoEntity& info = *m_info;
    const S& s = S::current();
    auto* box = new Panel(
        {.fill = Qt::transparent, .border = look::ordersPanelBorder, .radius = look::ordersPanelRadius},
        this);
    m_box = box;
    box->setObjectName(QStringLiteral("ratingBox"));
    auto* flow = new WrapLayout(box, look::ordersRatingGapX, look::ordersRatingGapY);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* title = new QWidget(box);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(new IconView(kStar, look::ordersRatingIconSize, look::ordersRatingStar, title));
    auto* titleText = new QLabel(s.RATINGS_sendLink(), title);
    titleText->setFont(look::ordersRatingTitleFont());
    titleRow->addWidget(titleText);
    flow->addWidget(title);
    if (info.canSend == true) {
        const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
        auto* whatsapp = cardButton(kChat, s.RATINGS_sendWhatsapp(), look::ordersRatingWhatsapp, look::white,
                                    look::ordersRatingWhatsapp, box);
        auto* copy =
            cardButton(kLink, s.RATINGS_copyLink(), look::white, look::black, look::ordersPanelBorder, box);
        whatsapp->setEnabled(mayEdit);
        copy->setEnabled(mayEdit);
        connect(whatsapp, &QPushButton::clicked, this, [this] { sendByWhatsapp(); });
        connect(copy, &QPushButton::clicked, this, [this] { copyLink(); });
        flow->addWidget(whatsapp);
        flow->addWidget(copy);
        m_whatsapp = whatsapp;
        m_copy = copy;
    } else {
        auto* badge = cardButton(info.reason == QLatin1String("Rated") ? kTick : kBarred, ratingRefusal(info),
                                 look::white, look::greyText, look::ordersPanelBorder, box);
        badge->setEnabled(false);
        flow->addWidget(badge);
    }
    m_sentLine = new QLabel(ratingSentLine(info), box);
    m_sentLine->setFont(look::ordersRatingSentFont());
    m_sentLine->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    flow->addWidget(m_sentLine);
    box->setContentsMargins(look::ordersPanelPadding, look::ordersPanelPadding, look::ordersPanelPadding,
                            look::ordersPanelPadding);
    layout()->addWidget(box);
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
