#include "features/subscriptions/subscription_view.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "api/subscription_endpoints.h"
#include "core/date_time.h"
#include "core/preferences.h"
#include "features/media/foreground_return.h"
#include "features/subscriptions/additions_dialog.h"
#include "features/subscriptions/store_plans_rules.h"
#include "features/subscriptions/subscription_features.h"
#include "features/subscriptions/subscription_money.h"
#include "features/subscriptions/subscription_parts.h"
#include "features/subscriptions/subscription_plan.h"
#include "features/subscriptions/subscriptions_look.h"
#include "frame/status_marks.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "platform/url_opener.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/central_selector.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/fit_to_width_view.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora::subscriptions {

namespace subscription_view {

constexpr IconGlyph kInfo = solidIcon(0xF05A);
constexpr IconGlyph kWarning = solidIcon(0xF071);

QLabel* text(const QString& shown, const QFont& font, const QColor& color, const QString& name = {}) {
    auto* label = new QLabel(shown);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// The separator between the platform's plans and the store's own in the wide row.
QWidget* separator(int height) {
    auto* slot = new QWidget;
    slot->setFixedWidth(look::plansSeparatorSlot);
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("plansSeparator"));
    line->setFixedSize(int(std::ceil(look::plansSeparatorWidth)), height);
    line->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 1px;").arg(look::css(look::plansSeparator)));
    column->addWidget(line, 0, Qt::AlignCenter);
    return slot;
}

} // namespace subscription_view

QString publicSiteAddress(const QString& path, const QString& fragment) {
    QUrl site(Preferences::current()
                  .value(QStringLiteral("installation/publicSiteUrl"), QStringLiteral("https://velmora.com"))
                  .toString());
    if (!path.isEmpty()) site.setPath(path);
    site.setFragment(fragment);
    return site.toString();
}

SubscriptionView::SubscriptionView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("subscriptionView"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = transparentScroll(body);
    // The list reaches the frame's rounded bottom corner: an opaque body is moved by copying its pixels
    // on a scroll, the corner cut out of the frame with them, which left pieces of the corner standing
    // at the window's edge. A body that paints nothing is drawn again instead. (Taking the body, the
    // scroll area has it fill its background again.)
    body->setAutoFillBackground(false);
    m_barSwitch = new QWidget;
    auto* bar = new QHBoxLayout(m_barSwitch);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    m_frame = new TitleWidget(scroll, false, S::current().SUBSCRIPTIONS_subscriptions(),
                              {.noPadding = true, .topChild = m_barSwitch});
    page->addWidget(m_frame);
    m_landscape = isLandscape(this);
    m_checkoutReturn = new media::BrowserHandOff(this, [this] {
        QCoro::connect(loadSubscription(), this, [] {});
        QCoro::connect(loadBilling(), this, [] {});
    });
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().SUBSCRIPTIONS_subscriptions());
        redraw();
    });
    onWindowResized(this, [this] {
        if (isLandscape(this) == m_landscape) return;
        m_landscape = isLandscape(this);
        redraw();
    });
    redraw();
    QCoro::connect(loadMainPlans(), this, [] {});
    QCoro::connect(loadCustomPlans(), this, [] {});
    QCoro::connect(loadSubscription(), this, [] {});
    QCoro::connect(loadCurrencies(), this, [] {});
    QCoro::connect(loadBilling(), this, [] {});
}

void SubscriptionView::applyLoading() {
    m_frame->setLoading(!m_mainPlans.answered || !m_subscription.answered || !m_currencies.answered);
}

QCoro::Task<> SubscriptionView::loadMainPlans() {
    QPointer<SubscriptionView> self(this);
    const auto answer = co_await api::APICaller::instance().subscriptions().getMainSubscriptionPlans();
    if (!self) co_return;
    m_mainPlans = {true, answer.entity() ? std::optional(*answer.entity()) : std::nullopt};
    redraw();
}

QCoro::Task<> SubscriptionView::loadCustomPlans() {
    QPointer<SubscriptionView> self(this);
    const auto answer = co_await api::APICaller::instance().subscriptions().getMyAvailableCustomPlans();
    if (!self) co_return;
    m_customPlans = {true, answer.entity() ? std::optional(*answer.entity()) : std::nullopt};
    redraw();
}

QCoro::Task<> SubscriptionView::loadSubscription() {
    QPointer<SubscriptionView> self(this);
    const auto answer = co_await api::APICaller::instance().subscriptions().getMerchantSubscription();
    if (!self) co_return;
    m_subscription = {true, answer.entity() ? std::optional(*answer.entity()) : std::nullopt};
    // The header names the plan this page shows.
    if (m_subscription.value) keepStoreSubscription(*m_subscription.value);
    redraw();
}

QCoro::Task<> SubscriptionView::loadCurrencies() {
    QPointer<SubscriptionView> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getSystemSupportedCurrencies();
    if (!self) co_return;
    m_currencies = {true, answer.entity() ? std::optional(*answer.entity()) : std::nullopt};
    redraw();
}

QCoro::Task<> SubscriptionView::loadBilling() {
    QPointer<SubscriptionView> self(this);
    const auto answer = co_await api::APICaller::instance().subscriptions().getSubscriptionBilling();
    if (!self) co_return;
    m_billing = {true, answer.entity() && !answer.failed() ? std::optional(*answer.entity()) : std::nullopt};
    redraw();
}

void SubscriptionView::takeBilling(const SubscriptionBillingEntity& billing) {
    m_billing = {true, billing};
    redraw();
}

QCoro::Task<> SubscriptionView::openAdditions() {
    QPointer<SubscriptionView> self(this);
    const bool saved = co_await showSubscriptionAdditionsDialog(this, QStringLiteral("ecommerce"));
    if (!self || !saved) co_return;
    toastSuccessShow(S::current().savedSuccessfully());
    QCoro::connect(loadSubscription(), this, [] {});
    QCoro::connect(loadBilling(), this, [] {});
}

QCoro::Task<> SubscriptionView::toggleWalletAutoRenew(bool enabled) {
    QPointer<SubscriptionView> self(this);
    if (currentPageIsReadOnly()) co_return;
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().subscriptions().setSubscriptionWalletAutoRenew(enabled);
    hold.release();
    if (!self) co_return;
    // The switch follows the server: a refusal leaves the stored state, and the redraw shows it again.
    if (answer.success() == true && answer.entity()) m_billing = {true, *answer.entity()};
    redraw();
}

void SubscriptionView::setYearly(bool yearly) {
    if (m_yearly == yearly) return;
    m_yearly = yearly;
    for (SubscriptionPlan* card : m_cards)
        card->setYearly(yearly);
    for (CustomSwitch* toggle : findChildren<CustomSwitch*>(QStringLiteral("plansYearly")))
        if (toggle->value() != yearly) toggle->setValue(yearly);
}

QList<SubscriptionPlanEntity> SubscriptionView::shownPlans() const {
    std::optional<SubscriptionPlanEntity> current;
    if (m_subscription.value) current = m_subscription.value->currentSubscriptionPlan;
    return displayPlans(m_mainPlans.value.value_or(QList<SubscriptionPlanEntity>{}),
                        m_customPlans.value.value_or(QList<SubscriptionPlanEntity>{}), current);
}

QWidget* SubscriptionView::periodSwitch(bool landscape) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* toggle = new CustomSwitch([this](bool yearly) { setYearly(yearly); }, m_yearly,
                                    {.title = S::current().SUBSCRIPTIONS_yearly()});
    toggle->setObjectName(QStringLiteral("plansYearly"));
    toggle->setFixedWidth(landscape ? look::plansSwitchWide : look::plansSwitchNarrow);
    row->addWidget(toggle);
    row->addSpacing(landscape ? look::plansSwitchGapWide : look::plansSwitchGapNarrow);
    return holder;
}

QWidget* SubscriptionView::linkLine(const QString& shown, const QString& address, int iconSize,
                                    const QString& name) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new IconView(subscription_view::kInfo, iconSize, look::greyText), 0, Qt::AlignVCenter);
    auto* label =
        new QLabel(QStringLiteral("%1 <a href=\"%2\" style=\"color:%3;\">%4</a>")
                       .arg(shown.toHtmlEscaped(), address.toHtmlEscaped(), look::css(look::plansLink),
                            S::current().SUBSCRIPTIONS_clickHere().toHtmlEscaped()));
    label->setObjectName(name);
    label->setFont(look::plansTextFont());
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, [](const QString& link) {
        const QUrl url(link);
        if (platform::UrlOpener::isWebAddress(url)) (void)platform::UrlOpener::current().open(url);
    });
    row->addWidget(label, 1);
    return line;
}

QWidget* SubscriptionView::planArea(bool landscape) {
    m_cards.clear();
    const QList<SubscriptionPlanEntity> plans = shownPlans();
    if (plans.isEmpty()) {
        auto* empty = new QWidget;
        empty->setFixedHeight(look::plansEmptyHeight);
        return empty;
    }
    const QSet<qint64> general = generalPlanIds(m_mainPlans.value.value_or(QList<SubscriptionPlanEntity>{}));
    const std::optional<int> split = separatorIndex(plans, general);
    std::optional<qint64> currentId;
    if (m_subscription.value && m_subscription.value->currentSubscriptionPlan)
        currentId = m_subscription.value->currentSubscriptionPlan->id;
    const std::optional<QString> endDate =
        m_subscription.value ? m_subscription.value->endDate : std::nullopt;
    const bool readOnly = currentPageIsReadOnly();
    const auto cardFor = [&](const SubscriptionPlanEntity& plan) {
        const QColor base = planColor(plan);
        const bool current = currentId && plan.id == currentId;
        const bool expired = current && periodEnded(endDate);
        PlanCardInputs in{
            .lightColor = subscriptionLightStop(base),
            .darkColor = subscriptionDarkStop(base),
            .nameColor = subscriptionNameColor(base),
            .buttonColor = subscriptionButtonColor(base),
            .plan = plan,
            .isYearly = m_yearly,
            .cashbackEligible =
                m_subscription.value ? m_subscription.value->cashbackEligible.value_or(true) : true,
            .onSubscribe = readOnly
                               ? std::function<void()>()
                               : [this, plan] { QCoro::connect(showDialogCalculation(plan), this, [] {}); },
            .onCompare = [this] { showComparison(this, shownPlans()); },
            .isCurrent = current,
            .isExpired = expired,
            .currencies = m_currencies.value.value_or(QList<CurrencyEntity>{})};
        auto* card = new SubscriptionPlan(std::move(in));
        if (readOnly) card->setToolTip(S::current().PERMISSION_denied());
        m_cards.append(card);
        return card;
    };
    if (landscape) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        for (int i = 0; i < plans.size(); ++i) {
            if (split && *split == i)
                line->addWidget(
                    subscription_view::separator(int(look::planCardHeight * look::plansSeparatorShare)));
            auto* slot = new QWidget;
            auto* margin = new QHBoxLayout(slot);
            margin->setContentsMargins(look::planCardMarginWide, 0, look::planCardMarginWide, 0);
            margin->addWidget(cardFor(plans[i]));
            line->addWidget(slot, 1);
        }
        const int width = int(plans.size()) * look::plansSlotWidth + (split ? look::plansSeparatorSlot : 0);
        auto* fit = new FitToWidthView(row, width);
        fit->setObjectName(QStringLiteral("plansRow"));
        fit->setFixedHeight(look::planCardHeight);
        fit->setLayoutMinimum(width, look::planCardHeight);
        return fit;
    }
    QList<QWidget*> pages;
    int start = 0;
    for (int i = 0; i < plans.size(); ++i) {
        if (currentId && plans[i].id == currentId) start = i;
        auto* pageWidget = new QWidget;
        auto* line = new QHBoxLayout(pageWidget);
        line->setContentsMargins(look::planCardMarginNarrow, 0, look::planCardMarginNarrow, 0);
        line->setSpacing(look::plansCarouselGap);
        if (split && *split == i) {
            auto* mark = new QFrame;
            mark->setObjectName(QStringLiteral("plansSeparator"));
            mark->setFixedSize(int(std::ceil(look::plansSeparatorWidth)), look::plansCarouselLine);
            mark->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::plansSeparator)));
            line->addWidget(mark, 0, Qt::AlignVCenter);
        }
        line->addWidget(cardFor(plans[i]), 1, Qt::AlignCenter);
        pages.append(pageWidget);
    }
    auto* carousel = new CustomCentralSelector(
        start, pages, [](int) {}, look::plansViewportFraction);
    carousel->setObjectName(QStringLiteral("plansCarousel"));
    carousel->setFixedHeight(look::planCardHeight);
    return carousel;
}

QWidget* SubscriptionView::planInfoRow(const QString& label, const QString& value,
                                       std::optional<QColor> valueColor, const QString& name) {
    const qreal scale = m_landscape ? 1.0 : look::plansNarrowTextScale;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(subscription_view::text(label, scaledFont(look::plansTextFont(), scale), look::greyText),
                    1);
    auto* shown = subscription_view::text(value, scaledFont(look::plansBoldFont(), scale),
                                          valueColor.value_or(look::black), name);
    shown->setWordWrap(false);
    line->addWidget(shown);
    return row;
}

QWidget* SubscriptionView::currentPlanCard() {
    using namespace subscription_view;
    const S s = S::current();
    const qreal scale = m_landscape ? 1.0 : look::plansNarrowTextScale;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("currentPlanCard"));
    QVBoxLayout* column = card->body();
    column->setSpacing(look::plansRowGap);
    column->addWidget(text(s.SUBSCRIPTIONS_currentSubscriptionPlan(),
                           scaledFont(look::plansTextFont(), scale), look::greyText));
    const std::optional<MerchantSubscriptionEntity>& sub = m_subscription.value;
    const std::optional<SubscriptionPlanEntity> plan = sub ? sub->currentSubscriptionPlan : std::nullopt;
    auto* nameLine = new QHBoxLayout;
    const QColor planTone = plan ? getSubscriptionColor(plan->colorHex, plan->id) : look::plansNoPlan;
    nameLine->addWidget(text(plan ? planName(*plan) : QString(), scaledFont(look::plansPlanNameFont(), scale),
                             planTone, QStringLiteral("currentPlanName")));
    const std::optional<QDateTime> end = parseServerDateToLocal(sub ? sub->endDate : std::nullopt);
    if (end) {
        const bool valid = session::isSubscriptionValid();
        const QColor tone = valid ? look::plansActive : look::plansExpired;
        QColor fill = tone;
        fill.setAlpha(look::plansPillAlpha);
        auto* pill = new DisplayChip(valid ? s.SUBSCRIPTION_active() : s.SUBSCRIPTION_expired(),
                                     {.font = scaledFont(look::plansSmallFont(), scale),
                                      .paddingX = look::plansPillPadding,
                                      .paddingY = look::plansPillPaddingY,
                                      .radius = look::plansPillRadius,
                                      .fill = fill,
                                      .text = tone});
        pill->setObjectName(QStringLiteral("currentPlanStatus"));
        nameLine->addWidget(pill, 0, Qt::AlignVCenter);
    }
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    const std::optional<SubscriptionTotalEntity> total =
        m_billing.value ? m_billing.value->total : std::nullopt;
    // From the page's start: an Arabic bill without add-ons begins with its figure, and read as left to
    // right it stood at the far side of the card, its period before its amount.
    if (total)
        column->addWidget(text(l10n::pageLine(totalText(*total)), scaledFont(look::plansTextFont(), scale),
                               look::black, QStringLiteral("currentPlanTotal")));
    column->addWidget(thinDivider());
    column->addWidget(planInfoRow(s.SUBSCRIPTIONS_subscriptionValidUntil(),
                                  end ? Constants::formatter().format(*end) : s.SUBSCRIPTIONS_unlimited(),
                                  std::nullopt, QStringLiteral("currentPlanValidUntil")));
    const qint64 limit = plan ? plan->maxMonthlyOrders.value_or(0) : 0;
    if (limit > 0 && sub && sub->ordersThisMonth) {
        const qint64 used = *sub->ordersThisMonth;
        const bool full = used >= limit;
        column->addWidget(planInfoRow(
            s.SUBSCRIPTIONS_ordersThisMonth(),
            s.SUBSCRIPTIONS_ordersUsedOfLimit({.used = int(used), .limit = int(limit)}),
            full ? std::optional(look::plansExpired) : std::nullopt, QStringLiteral("currentPlanOrders")));
        if (sub->ordersWaitingToConfirm.value_or(0) > 0)
            column->addWidget(
                text(s.SUBSCRIPTIONS_ordersWaitingIncluded({.count = int(*sub->ordersWaitingToConfirm)}),
                     scaledFont(look::plansSmallFont(), scale), look::greyText,
                     QStringLiteral("currentPlanWaiting")));
        if (full)
            column->addWidget(text(s.SUBSCRIPTIONS_orderLimitReached(),
                                   scaledFont(look::plansSmallFont(), scale), look::plansExpired,
                                   QStringLiteral("currentPlanLimitReached")));
    }
    if (total)
        column->addWidget(planInfoRow(
            s.SUBSCRIPTIONS_yourTotal(),
            subscriptionMoney(total->total.value_or(0), total->currencyDecimals, total->currencyCode),
            std::nullopt, QStringLiteral("currentPlanBilling")));
    bool additions = false;
    if (sub)
        for (const AdditionLimitEntity& limitEntry : sub->additions.value_or(QList<AdditionLimitEntity>{}))
            additions = additions || limitEntry.sold == true || limitEntry.paid.value_or(0) >= 1;
    if (additions && canEditAdditions(QStringLiteral("ecommerce"))) {
        column->addSpacing(look::additionsEntryGapAbove);
        column->addWidget(
            new SubscriptionAdditionsButton([this] { QCoro::connect(openAdditions(), this, [] {}); }));
    }
    return card;
}

QWidget* SubscriptionView::autoRenewCard() {
    using namespace subscription_view;
    const S s = S::current();
    const SubscriptionBillingEntity& billing = *m_billing.value;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("autoRenewCard"));
    QVBoxLayout* column = card->body();
    column->setSpacing(look::plansRowGap);
    const bool on = billing.allowWalletAutoRenew.value_or(false);
    column->addWidget(autoRenewSwitch(on, s.SUBSCRIPTIONS_autoRenewFromWallet(),
                                      QStringLiteral("autoRenewSwitch"),
                                      [this](bool enabled) {
                                          QCoro::connect(toggleWalletAutoRenew(enabled), this, [] {});
                                      }),
                      0, Qt::AlignLeading);
    column->addWidget(text(s.SUBSCRIPTIONS_autoRenewFromWalletHint(), look::plansSmallFont(), look::greyText,
                           QStringLiteral("autoRenewHint")));
    if (!on || !billing.walletBalance) return card;
    column->addWidget(thinDivider());
    auto* row = new QHBoxLayout;
    row->addWidget(text(s.SUBSCRIPTIONS_walletBalance(), look::plansTextFont(), look::greyText), 1);
    row->addWidget(text(billingMoney(billing, *billing.walletBalance), look::plansBoldFont(), look::black,
                        QStringLiteral("autoRenewBalance")));
    if (billing.walletReservedBalance.value_or(0) > 0) {
        QLabel* reserved = text(
            s.SUBSCRIPTIONS_walletReserved({.amount = billingMoney(billing, *billing.walletReservedBalance)}),
            look::plansSmallFont(), look::greyText, QStringLiteral("autoRenewReserved"));
        reserved->setWordWrap(false);
        row->addWidget(reserved);
    }
    column->addLayout(row);
    if (billing.walletCoversRenewal == false) {
        const std::optional<QDateTime> end = parseServerDateToLocal(m_subscription.value->endDate);
        auto* warning =
            new Panel({.fill = look::plansWarningFill, .border = {}, .radius = look::plansWarningRadius});
        warning->setObjectName(QStringLiteral("autoRenewWarning"));
        auto* line = new QHBoxLayout(warning);
        line->addWidget(new IconView(kWarning, look::plansSmallInfoIcon, look::plansExpired), 0,
                        Qt::AlignTop);
        line->addWidget(text(s.SUBSCRIPTIONS_walletNotEnough(
                                 {.date = end ? Constants::formatter().format(*end) : QStringLiteral("—")}),
                             look::plansTextFont(), look::plansExpired,
                             QStringLiteral("autoRenewWarningText")),
                        1);
        column->addWidget(warning);
    }
    return card;
}

void SubscriptionView::redraw() {
    using namespace subscription_view;
    applyLoading();
    const bool landscape = m_landscape;
    const S s = S::current();
    // The period switch: in the title bar on a narrow window, at the end of the intro line on a wide one.
    if (QLayout* bar = m_barSwitch->layout()) {
        while (bar->count() > 1) {
            QLayoutItem* item = bar->takeAt(1);
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        if (!landscape) bar->addWidget(periodSwitch(false));
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int inset = landscape ? look::plansLowerInsetWide : 0;
    column->setContentsMargins(0, landscape ? 0 : look::plansGap, 0, look::plansGap);
    column->setSpacing(0);
    auto* intro = new QHBoxLayout;
    intro->setContentsMargins(inset, 0, inset, 0);
    intro->addWidget(linkLine(s.SUBSCRIPTIONS_toReviewTheDetailsOfEachSubscriptionAndCompareTheir(),
                              publicSiteAddress(QString(), QStringLiteral("subscriptions")),
                              look::plansInfoIcon, QStringLiteral("plansIntro")),
                     1);
    if (landscape) intro->addWidget(periodSwitch(true));
    column->addLayout(intro);
    column->addSpacing(look::plansGap);
    column->addWidget(planArea(landscape));
    column->addSpacing(look::plansGap);
    column->addWidget(thinDivider());
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(inset, look::plansGap, inset, 0);
    lower->setSpacing(look::plansGap);
    lower->addWidget(currentPlanCard());
    if (m_billing.value && m_subscription.value && m_subscription.value->endDate)
        lower->addWidget(autoRenewCard());
    auto* terms = linkLine(s.SUBSCRIPTIONS_toCheckTheTermsConditionsForRefundsAndDowngrades(),
                           publicSiteAddress(QStringLiteral("/site/terms/"), QStringLiteral("refunds")),
                           look::plansSmallInfoIcon, QStringLiteral("plansTerms"));
    if (!landscape)
        for (QLabel* label : terms->findChildren<QLabel*>())
            label->setFont(scaledFont(label->font(), look::plansNarrowTextScale));
    lower->addWidget(terms);
    column->addLayout(lower);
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

#include "moc_subscription_view.cpp"
