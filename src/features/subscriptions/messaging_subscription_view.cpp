#include "features/subscriptions/messaging_subscription_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "core/clock.h"
#include "features/subscriptions/additions_dialog.h"
#include "features/subscriptions/messaging_plan_rules.h"
#include "features/subscriptions/subscription_parts.h"
#include "features/subscriptions/subscriptions_look.h"
#include "frame/main_page.h"
#include "l10n/counted_text.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace velmora::subscriptions {

namespace messaging_view {

using l10n::InlineText;

constexpr IconGlyph kBlockIcon = solidIcon(0xF05E);   // ban
constexpr IconGlyph kWarningIcon = solidIcon(0xF071); // triangle exclamation
constexpr IconGlyph kGroupIcon = solidIcon(0xF0C0);   // users
constexpr IconGlyph kCheckIcon = solidIcon(0xF00C);   // check
constexpr IconGlyph kRenewIcon = solidIcon(0xF021);   // rotate
constexpr IconGlyph kDownIcon = solidIcon(0xF063);    // arrow down
constexpr IconGlyph kRefreshIcon = solidIcon(0xF2F1); // rotate right

constexpr InlineText kCouldNotLoad{.en = "Could not load your plan.", .ar = "تعذّر تحميل باقتك."};
constexpr InlineText kBlocked{.en = "Messaging is paused — your subscription payment is due.",
                              .ar = "تم إيقاف المراسلة — يوجد استحقاق دفع للاشتراك."};
constexpr InlineText kCurrentPlan{.en = "Current plan", .ar = "الباقة الحالية"};
constexpr InlineText kExpired{.en = "Expired", .ar = "منتهي"};
constexpr InlineText kActive{.en = "Active", .ar = "فعّال"};
constexpr InlineText kMessagesThisMonth{.en = "Messages this month", .ar = "رسائل هذا الشهر"};
constexpr InlineText kNextBilling{.en = "Next billing", .ar = "الفوترة القادمة"};
constexpr InlineText kBillingTotal{.en = "Billing total", .ar = "إجمالي الفوترة"};
constexpr InlineText kBillingTotalLine{.en = "Billing total: ", .ar = "إجمالي الفوترة: "};
constexpr InlineText kAutoRenew{.en = "Pay & auto-renew from wallet",
                                .ar = "الدفع والتجديد التلقائي من المحفظة"};
constexpr InlineText kAutoRenewHint{
    .en = "Renews automatically each month while the wallet has enough balance.",
    .ar = "يتجدد تلقائيًا كل شهر طالما يوجد رصيد كافٍ في المحفظة."};
constexpr InlineText kWalletBalance{.en = "Wallet balance", .ar = "رصيد المحفظة"};
constexpr InlineText kReservedOpen{.en = " (", .ar = " (محجوز "};
constexpr InlineText kReservedClose{.en = " Reserved)", .ar = ")"};
constexpr InlineText kWalletShortBefore{.en = "Your wallet does not cover the next renewal. Top up before ",
                                        .ar = "رصيد محفظتك لا يغطي التجديد القادم. اشحن المحفظة قبل "};
constexpr InlineText kWalletShortAfter{.en = " to keep messaging running.", .ar = " لتستمر المراسلة."};
constexpr InlineText kSaved{.en = "Saved.", .ar = "تم الحفظ."};
constexpr InlineText kCurrentChip{.en = "Current", .ar = "الحالية"};
constexpr InlineText kNoFee{.en = "No monthly fee", .ar = "بدون رسوم شهرية"};
constexpr InlineText kMarkup{.en = "Message markup", .ar = "هامش الرسائل"};
constexpr InlineText kAiReplies{.en = "AI replies", .ar = "ردود الذكاء الاصطناعي"};
constexpr InlineText kPerDollar{.en = "replies per $1", .ar = "رد مقابل دولار واحد"};
constexpr InlineText kAiFootnote{
    .en = "Based on actual average usage on the platform — varies with conversation length.",
    .ar = "بناءً على متوسط الاستخدام الفعلي على المنصة — يختلف حسب طول المحادثة."};
constexpr l10n::CountedText kMembers{
    .en = {.text = "%1 team members included", .one = "1 team member included"},
    .ar = {.text = "%1 عضو مشمول في الفريق",
           .one = "عضو فريق واحد مشمول",
           .two = "عضوان مشمولان في الفريق",
           .few = "%1 أعضاء فريق مشمولين",
           .many = "%1 عضوًا مشمولًا في الفريق"}};
constexpr InlineText kNoExtra{.en = "Extra members not available on this plan",
                              .ar = "لا يمكن إضافة أعضاء إضافيين في هذه الباقة"};
constexpr InlineText kExtraMember{.en = " / month per extra member", .ar = " شهرياً لكل عضو إضافي"};
constexpr InlineText kRenew{.en = "Renew subscription", .ar = "تجديد الاشتراك"};
constexpr InlineText kYourPlan{.en = "Your current plan", .ar = "باقتك الحالية"};
constexpr InlineText kSubscribe{.en = "Subscribe", .ar = "اشترك"};
constexpr InlineText kSwitch{.en = "Switch to this plan", .ar = "التحويل إلى هذه الباقة"};
constexpr InlineText kRefresh{.en = "Refresh", .ar = "تحديث"};

QLabel* text(const QString& shown, const QFont& font, const QColor& color, const QString& name = {}) {
    auto* label = new QLabel(shown);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    return label;
}

// A plan's header: its tint, the card's top corners round and its foot square.
class PlanHeader final : public QWidget {
public:
    explicit PlanHeader(QColor tint)
        : m_tint(tint) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = look::messagingCardRadius;
        QPainterPath ground;
        ground.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
        painter.setClipRect(rect());
        painter.fillPath(ground, m_tint);
    }

private:
    QColor m_tint;
};

QLabel* chip(const QString& shown, const QColor& tone, bool filled, const QString& name) {
    QColor fill = tone;
    if (!filled) fill.setAlpha(look::messagingChipAlpha);
    auto* label = new DisplayChip(shown, {.font = look::messagingSmallBoldFont(),
                                          .paddingX = look::messagingChipPadding,
                                          .paddingY = look::messagingChipPaddingY,
                                          .radius = look::messagingChipRadius,
                                          .fill = fill,
                                          .text = filled ? look::white : tone});
    label->setObjectName(name);
    return label;
}

QPushButton* actionButton(const QString& label, const QColor& colour, bool filled, IconGlyph icon,
                          const QString& name) {
    QColor faded = colour;
    faded.setAlphaF(look::messagingDisabledAlpha);
    ButtonLook shape = filled ? filledButtonLook(colour) : ButtonLook{.text = colour, .border = colour};
    shape.radius = look::messagingButtonRadius;
    if (filled) {
        shape.disabledFill = faded;
    } else {
        shape.disabledText = faded;
        shape.disabledBorder = faded;
    }
    shape.font = look::messagingButtonFont();
    shape.icon = icon;
    shape.iconSize = look::messagingSmallIcon;
    QPushButton* button = lookButton(label, shape);
    button->setObjectName(name);
    button->setMinimumHeight(look::messagingButtonHeight);
    return button;
}

QString localName(const std::optional<QString>& en, const std::optional<QString>& ar) {
    return (l10n::arabicInterface() ? ar : en).value_or(QString());
}

} // namespace messaging_view

MessagingSubscriptionView::MessagingSubscriptionView(QWidget* parent)
    : QWidget(parent) {
    using namespace messaging_view;
    setObjectName(QStringLiteral("messagingSubscriptionView"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("messagingPlanBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(body);
    // Pulling the page down to reload is a button and F5 here.
    auto* top = new QWidget;
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("messagingPlanRefresh"));
    refresh->setIcon(QIcon(iconPixmap(kRefreshIcon, look::messagingRefreshIcon, look::greyText)));
    refresh->setAutoRaise(true);
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setToolTip(kRefresh.text());
    connect(refresh, &QToolButton::clicked, this, [this] { QCoro::connect(load(), this, [] {}); });
    bar->addWidget(refresh);
    m_frame = new TitleWidget(scroll, false, S::current().MESSAGING_SUBSCRIPTION_title(), {.topChild = top});
    page->addWidget(m_frame);
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { QCoro::connect(load(), this, [] {}); });

    m_toast = new Panel({.fill = look::messagingToastFill,
                         .border = {},
                         .radius = look::messagingToastRadius,
                         .padding = look::messagingToastPadding},
                        this);
    m_toast->setObjectName(QStringLiteral("messagingToast"));
    m_toastText = new QLabel(m_toast);
    m_toastText->setFont(look::messagingTextFont());
    m_toastText->setAlignment(Qt::AlignCenter);
    m_toastText->setWordWrap(true);
    m_toastText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::white)));
    m_toast->body()->addWidget(m_toastText);
    m_toast->hide();
    m_toastTimer = new QTimer(this);
    m_toastTimer->setSingleShot(true);
    connect(m_toastTimer, &QTimer::timeout, m_toast, &QWidget::hide);

    l10n::onLanguageChanged(this, [this, refresh] {
        m_frame->titleLabel()->setText(S::current().MESSAGING_SUBSCRIPTION_title());
        refresh->setToolTip(messaging_view::kRefresh.text());
        redraw();
    });
    redraw();
    QCoro::connect(load(), this, [] {});
}

int MessagingSubscriptionView::availableWidth() const {
    return width() - 2 * look::messagingPageInset;
}

void MessagingSubscriptionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeToast();
    if (cardsSideBySide(availableWidth()) != m_inRow) redraw();
}

void MessagingSubscriptionView::toast(const QString& shown) {
    if (!isVisible()) return;
    m_toastText->setText(shown);
    placeToast();
    m_toast->show();
    m_toast->raise();
    Clock::start(*m_toastTimer, look::messagingToastMs);
}

void MessagingSubscriptionView::placeToast() {
    const int side = look::messagingPageInset;
    const int width = std::max(0, this->width() - 2 * side);
    const int height =
        m_toast->heightForWidth(width) > 0 ? m_toast->heightForWidth(width) : m_toast->sizeHint().height();
    m_toast->setGeometry(side, this->height() - height - side, width, height);
}

QCoro::Task<> MessagingSubscriptionView::load() {
    QPointer<MessagingSubscriptionView> self(this);
    // Overlapping loads (a refresh while one runs) are numbered: only the newest applies.
    const int number = ++m_loads;
    m_loading = true;
    redraw();
    api::ChannelEndpoints& calls = api::APICaller::instance().channels();
    (void)co_await calls.confirmWhatsAppSubscription();
    if (!self) co_return;
    const auto answer = co_await calls.getMessagingSubscriptionPage();
    if (!self || number != m_loads) co_return;
    if (answer.success() == true && answer.entity()) {
        m_page = *answer.entity();
        QCoro::connect(MainPage::refreshMessagingPlanBadge(), this, [] {});
    } else if (!answer.failed()) {
        const QString message = answer.message().trimmed();
        toast(message.isEmpty() ? messaging_view::kCouldNotLoad.text() : message);
    }
    m_loading = false;
    redraw();
}

QCoro::Task<> MessagingSubscriptionView::toggleAutoRenew(bool enabled) {
    QPointer<MessagingSubscriptionView> self(this);
    if (currentPageIsReadOnly()) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().setWhatsAppWalletAutoRenew(enabled);
    hold.release();
    if (!self || answer.failed() || answer.success() != true) co_return;
    co_await load();
}

QCoro::Task<> MessagingSubscriptionView::openAdditions() {
    QPointer<MessagingSubscriptionView> self(this);
    const bool saved = co_await showSubscriptionAdditionsDialog(this, QStringLiteral("messaging"));
    if (!self || !saved) co_return;
    toast(messaging_view::kSaved.text());
    co_await load();
}

QWidget* MessagingSubscriptionView::blockedBanner() {
    using namespace messaging_view;
    auto* banner =
        new Panel({.fill = look::messagingWarningFill, .border = {}, .radius = look::messagingCardRadius});
    banner->setObjectName(QStringLiteral("messagingBlocked"));
    auto* line = new QHBoxLayout(banner);
    line->setContentsMargins(look::messagingCardPadding, look::messagingCardPadding,
                             look::messagingCardPadding, look::messagingCardPadding);
    line->addWidget(new IconView(kBlockIcon, look::messagingIcon, look::messagingDanger), 0,
                    Qt::AlignVCenter);
    line->addWidget(text(kBlocked.text(), look::messagingBoldFont(), look::messagingDanger,
                         QStringLiteral("messagingBlockedText")),
                    1);
    return banner;
}

QWidget* MessagingSubscriptionView::row(const QString& label, const QString& value, const QString& name) {
    using namespace messaging_view;
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text(label, look::messagingTextFont(), look::greyText), 1);
    QLabel* shown = text(value, look::messagingBoldFont(), look::black, name);
    shown->setWordWrap(false);
    layout->addWidget(shown);
    return line;
}

QWidget* MessagingSubscriptionView::planActions(const MessagingPlanCardEntity& plan, const QColor& colour,
                                                int index) {
    using namespace messaging_view;
    const QString name = QStringLiteral("messagingPlanAction_%1").arg(index);
    const bool readOnly = currentPageIsReadOnly();
    QPushButton* button = nullptr;
    switch (planAction(plan, m_page)) {
    case PlanAction::renew:
        button = actionButton(kRenew.text(), colour, true, kRenewIcon, name);
        connect(button, &QPushButton::clicked, this,
                [this, plan] { QCoro::connect(openSubscribeDialog(plan, true), this, [] {}); });
        break;
    case PlanAction::current:
        button = actionButton(kYourPlan.text(), colour, false, kCheckIcon, name);
        button->setEnabled(false);
        return button;
    case PlanAction::subscribe:
        button = actionButton(kSubscribe.text(), colour, true, kCheckIcon, name);
        connect(button, &QPushButton::clicked, this,
                [this, plan] { QCoro::connect(openSubscribeDialog(plan), this, [] {}); });
        break;
    case PlanAction::switchToPayg:
        button = actionButton(kSwitch.text(), colour, false, kDownIcon, name);
        connect(button, &QPushButton::clicked, this, [this] { QCoro::connect(switchToPayg(), this, [] {}); });
        break;
    }
    if (readOnly) {
        button->setEnabled(false);
        button->setToolTip(S::current().PERMISSION_denied());
    }
    return button;
}

QWidget* MessagingSubscriptionView::planCard(const MessagingPlanCardEntity& plan, int index) {
    using namespace messaging_view;
    const QColor colour = messagingPlanColor(plan);
    const bool current = plan.isCurrent == true;
    // The current plan's outline is wider, in the plan's colour; the content stands inside the outline.
    const int line = current ? look::messagingCurrentBorder : look::messagingCardLine;
    auto* card = new Panel({.fill = look::white,
                            .border = current ? colour : look::messagingCardEdge,
                            .borderWidth = line,
                            .radius = look::messagingCardRadius});
    card->setObjectName(QStringLiteral("messagingPlanCard_%1").arg(index));
    card->setContentsMargins(line, line, line, line);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, look::messagingCardPadding);
    column->setSpacing(look::messagingRowGap);
    // The header on the plan's colour.
    QColor tint = colour;
    tint.setAlpha(look::messagingHeaderAlpha);
    auto* header = new PlanHeader(tint);
    header->setObjectName(QStringLiteral("messagingPlanHeader"));
    auto* head = new QVBoxLayout(header);
    head->setContentsMargins(look::messagingCardPadding, look::messagingCardPadding,
                             look::messagingCardPadding, look::messagingCardPadding);
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(text(localName(plan.nameEn, plan.nameAr), look::messagingNameFont(), colour,
                             QStringLiteral("messagingPlanName_%1").arg(index)),
                        1);
    if (current)
        nameLine->addWidget(
            chip(kCurrentChip.text(), colour, true, QStringLiteral("messagingPlanCurrent_%1").arg(index)), 0,
            Qt::AlignVCenter);
    head->addLayout(nameLine);
    const bool fee = plan.hasBaseFee == true;
    if (fee) {
        auto* price = new QHBoxLayout;
        price->addWidget(text(messagingMoney(plan.baseFeeAmount, plan.currencyCode, plan.currencyDecimals),
                              look::messagingPriceFont(), look::black,
                              QStringLiteral("messagingPlanPrice_%1").arg(index)));
        QLabel* period = text(QStringLiteral("/ ") + S::current().SUBSCRIPTIONS_perMonth(),
                              look::messagingTextFont(), look::greyText);
        price->addWidget(period, 1, Qt::AlignBottom);
        head->addLayout(price);
    } else
        head->addWidget(text(kNoFee.text(), look::messagingBoldFont(), look::black,
                             QStringLiteral("messagingPlanPrice_%1").arg(index)));
    const std::optional<MessagingMonthlyTotalEntity> bill = m_page ? m_page->monthlyTotal : std::nullopt;
    if (fee && plan.planType == 2 && bill && !bill->additions.value_or(QList<AdditionLineEntity>{}).isEmpty())
        head->addWidget(text(kBillingTotalLine.text() + totalBreakdown(*bill), look::messagingSmallFont(),
                             look::greyText, QStringLiteral("messagingPlanBill_%1").arg(index)));
    column->addWidget(header);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(look::messagingCardPadding, 0, look::messagingCardPadding, 0);
    inner->setSpacing(look::messagingRowGap);
    // Message markup tiers.
    const QList<MessagingPlanTierEntity> tiers = plan.tiers.value_or(QList<MessagingPlanTierEntity>{});
    if (!tiers.isEmpty()) {
        inner->addWidget(text(kMarkup.text(), look::messagingBoldFont(), look::black));
        int tierIndex = 0;
        for (const MessagingPlanTierEntity& tier : tiers) {
            const QString markup = QString::number(std::llround(tier.markupPct.value_or(0) * 100)) + u'%';
            inner->addWidget(row(tierRange(tier.minMsg, tier.maxMsg), markup,
                                 QStringLiteral("messagingTier_%1_%2").arg(index).arg(tierIndex++)));
        }
    }
    // AI reply rates of the plan's type.
    const QList<AiRate> rates = aiRates(plan.planType);
    if (!rates.isEmpty()) {
        inner->addWidget(thinDivider());
        auto* heading = new QHBoxLayout;
        heading->addWidget(text(kAiReplies.text(), look::messagingBoldFont(), look::black));
        heading->addWidget(text(kPerDollar.text(), look::messagingSmallFont(), look::greyText), 1,
                           Qt::AlignBottom);
        inner->addLayout(heading);
        const bool arabic = l10n::arabicInterface();
        for (const AiRate& rate : rates)
            inner->addWidget(
                row(rate.label(arabic), QStringLiteral("≈ %1 / $1").arg(repliesPerUsd(rate)), {}));
        inner->addWidget(text(kAiFootnote.text(), look::messagingSmallFont(), look::greyText));
    }
    // Team members.
    if (plan.allowedAdmins.value_or(0) > 0) {
        inner->addWidget(thinDivider());
        auto* team = new QHBoxLayout;
        team->addWidget(new IconView(kGroupIcon, look::messagingIcon, colour), 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        const qint64 admins = *plan.allowedAdmins;
        lines->addWidget(text(kMembers.text(admins), look::messagingTextFont(), look::black,
                              QStringLiteral("messagingTeam_%1").arg(index)));
        lines->addWidget(
            text(plan.extraUserAmount
                     ? u'+' + messagingMoney(plan.extraUserAmount, plan.currencyCode, plan.currencyDecimals) +
                           kExtraMember.text()
                     : kNoExtra.text(),
                 look::messagingSmallFont(), look::greyText,
                 QStringLiteral("messagingExtraMembers_%1").arg(index)));
        team->addLayout(lines, 1);
        inner->addLayout(team);
    }
    // Features, as the server writes them.
    const QList<MessagingPlanFeatureEntity> features =
        plan.features.value_or(QList<MessagingPlanFeatureEntity>{});
    if (!features.isEmpty()) {
        inner->addWidget(thinDivider());
        for (const MessagingPlanFeatureEntity& feature : features) {
            auto* line = new QHBoxLayout;
            line->addWidget(new IconView(kCheckIcon, look::messagingSmallIcon, colour), 0, Qt::AlignTop);
            line->addWidget(
                text(localName(feature.textEn, feature.textAr), look::messagingTextFont(), look::black), 1);
            inner->addLayout(line);
        }
    }
    inner->addStretch(1);
    inner->addWidget(planActions(plan, colour, index));
    column->addLayout(inner, 1);
    return card;
}

QWidget* MessagingSubscriptionView::statusCard() {
    using namespace messaging_view;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("messagingStatusCard"));
    QVBoxLayout* column = card->body();
    column->setSpacing(look::messagingRowGap);
    column->addWidget(text(kCurrentPlan.text(), look::messagingTextFont(), look::greyText));
    const std::optional<MessagingPlanCardEntity> current = currentMessagingPlan(m_page);
    const bool subscribed = m_page && m_page->isSubscription == true;
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(text(current ? localName(current->nameEn, current->nameAr) : QStringLiteral("—"),
                             look::messagingNameFont(), current ? messagingPlanColor(*current) : look::black,
                             QStringLiteral("messagingStatusPlan")));
    if (subscribed) {
        const bool expired = messagingExpired(m_page);
        nameLine->addWidget(chip(expired ? kExpired.text() : kActive.text(),
                                 expired ? look::messagingDanger : look::messagingActive, false,
                                 QStringLiteral("messagingStatusChip")),
                            0, Qt::AlignVCenter);
    }
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    const std::optional<MessagingMonthlyTotalEntity> bill = m_page ? m_page->monthlyTotal : std::nullopt;
    if (bill)
        column->addWidget(text(totalBreakdown(*bill), look::messagingTextFont(), look::black,
                               QStringLiteral("messagingStatusBill")));
    column->addWidget(thinDivider());
    column->addWidget(
        row(kMessagesThisMonth.text(),
            l10n::displayLocale().toString(qlonglong(m_page ? m_page->monthlyMessageCount.value_or(0) : 0)),
            QStringLiteral("messagingMessageCount")));
    if (subscribed) {
        column->addWidget(row(kNextBilling.text(), messagingDate(m_page->nextBillingAt),
                              QStringLiteral("messagingNextBilling")));
        if (bill)
            column->addWidget(row(kBillingTotal.text(),
                                  messagingMoney(bill->total, bill->currencyCode, bill->currencyDecimals),
                                  QStringLiteral("messagingBillingTotal")));
    }
    const bool additions = (current && current->extraUserAmount) ||
                           (bill && !bill->additions.value_or(QList<AdditionLineEntity>{}).isEmpty());
    if (subscribed && canEditAdditions(QStringLiteral("messaging")) && additions) {
        column->addSpacing(look::additionsEntryGapAbove);
        column->addWidget(
            new SubscriptionAdditionsButton([this] { QCoro::connect(openAdditions(), this, [] {}); }));
    }
    return card;
}

QWidget* MessagingSubscriptionView::walletWarning(const QString& shown) {
    using namespace messaging_view;
    auto* box =
        new Panel({.fill = look::messagingWarningFill, .border = {}, .radius = look::messagingWarningRadius});
    box->setObjectName(QStringLiteral("messagingWalletWarning"));
    auto* line = new QHBoxLayout(box);
    line->addWidget(new IconView(kWarningIcon, look::messagingSmallIcon, look::messagingDanger), 0,
                    Qt::AlignTop);
    line->addWidget(text(shown, look::messagingTextFont(), look::messagingDanger,
                         QStringLiteral("messagingWalletWarningText")),
                    1);
    return box;
}

QWidget* MessagingSubscriptionView::walletToggle() {
    using namespace messaging_view;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("messagingWalletCard"));
    QVBoxLayout* column = card->body();
    column->setSpacing(look::messagingRowGap);
    const bool on = m_page && m_page->allowWalletAutoRenew == true;
    column->addWidget(
        autoRenewSwitch(on, kAutoRenew.text(), QStringLiteral("messagingAutoRenew"),
                        [this](bool enabled) { QCoro::connect(toggleAutoRenew(enabled), this, [] {}); }));
    column->addWidget(text(kAutoRenewHint.text(), look::messagingSmallFont(), look::greyText));
    if (!on) return card;
    column->addWidget(thinDivider());
    auto* balance = new QHBoxLayout;
    balance->addWidget(text(kWalletBalance.text(), look::messagingTextFont(), look::greyText), 1);
    QLabel* figure = text(messagingMoney(m_page->walletBalance, m_page->walletCurrencyCode),
                          look::messagingBoldFont(), look::black, QStringLiteral("messagingWalletBalance"));
    figure->setWordWrap(false);
    balance->addWidget(figure);
    if (m_page->walletReservedBalance.value_or(0) > 0) {
        QLabel* reserved = text(
            kReservedOpen.text() + messagingMoney(m_page->walletReservedBalance, m_page->walletCurrencyCode) +
                kReservedClose.text(),
            look::messagingSmallFont(), look::greyText, QStringLiteral("messagingWalletReserved"));
        reserved->setWordWrap(false);
        balance->addWidget(reserved);
    }
    column->addLayout(balance);
    if (m_page->walletCoversRenewal == false)
        column->addWidget(walletWarning(kWalletShortBefore.text() +
                                        l10n::isolate(messagingDate(m_page->nextBillingAt), Qt::LeftToRight) +
                                        kWalletShortAfter.text()));
    return card;
}

void MessagingSubscriptionView::redraw() {
    m_frame->setLoading(m_loading);
    m_inRow = cardsSideBySide(availableWidth());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("messagingPlanContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(look::messagingPageInset, look::messagingGap, look::messagingPageInset,
                               look::messagingGap);
    column->setSpacing(look::messagingGap);
    if (m_page && m_page->isBlocked == true) column->addWidget(blockedBanner());
    const QList<MessagingPlanCardEntity> plans =
        m_page ? m_page->plans.value_or(QList<MessagingPlanCardEntity>{}) : QList<MessagingPlanCardEntity>{};
    if (!plans.isEmpty()) {
        QBoxLayout* cards = m_inRow ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
        cards->setSpacing(look::messagingGap);
        for (int i = 0; i < plans.size(); ++i)
            cards->addWidget(planCard(plans[i], i), 1, m_inRow ? Qt::AlignTop : Qt::Alignment());
        column->addLayout(cards);
    }
    column->addWidget(statusCard());
    column->addWidget(walletToggle());
    column->addStretch(1);
    if (m_content) {
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    m_column->addWidget(content);
}

} // namespace velmora::subscriptions

#include "moc_messaging_subscription_view.cpp"
