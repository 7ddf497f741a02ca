#include "features/subscriptions/store_checkout.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "api/subscription_endpoints.h"
#include "core/clock_wait.h"
#include "core/session_facts.h"
#include "features/media/checkout_handoff.h"
#include "features/media/foreground_return.h"
#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/store_plans_rules.h"
#include "features/subscriptions/subscription_money.h"
#include "features/subscriptions/subscription_parts.h"
#include "features/subscriptions/subscription_view.h"
#include "features/subscriptions/subscriptions_look.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/currency_symbol.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <typeinfo>

namespace velmora::subscriptions {

namespace store_checkout {

constexpr IconGlyph kSubscriptionIcon = solidIcon(0xF3A5); // gem
constexpr IconGlyph kCardOffIcon = solidIcon(0xF09D);      // credit card
constexpr IconGlyph kDetailsIcon = solidIcon(0xF15C);      // file lines
constexpr const char* kReportSource = "Subscription";

void report(const QString& details, const QString& message) {
    (void)api::APICaller::instance().logToServer(details, message, QLatin1String(kReportSource));
}

// One row of the dialog's table: the label without its colons, and the content.
QWidget* tableRow(const QString& label, QWidget* content, qreal scale) {
    auto* row = new Panel({.fill = look::transparent, .border = look::checkoutTableLine, .radius = 0});
    row->setObjectName(QStringLiteral("checkoutRow"));
    // The cells stand inside the row's outline.
    row->setContentsMargins(look::checkoutTableLineWidth, look::checkoutTableLineWidth,
                            look::checkoutTableLineWidth, look::checkoutTableLineWidth);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(look::checkoutCellPadding, look::checkoutCellPadding, look::checkoutCellPadding,
                             look::checkoutCellPadding);
    QString shown = label;
    shown.remove(u':');
    line->addWidget(dialogText(shown.trimmed(), scaledFont(look::checkoutTextFont(), scale), look::greyText),
                    look::checkoutLabelShare);
    line->addWidget(content, look::checkoutValueShare);
    return row;
}

// The amount with exactly `decimals` decimals, then the currency's sign.
QWidget* amountWithSymbol(const QString& code, int decimals, const Decimal& amount, qreal scale,
                          std::optional<QColor> color = std::nullopt, const QString& name = {}) {
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::checkoutSymbolGap);
    QLabel* figure = dialogText(amount.toStringAsFixed(decimals), scaledFont(look::checkoutBoldFont(), scale),
                                color.value_or(look::black), name);
    figure->setWordWrap(false);
    line->addWidget(figure);
    line->addWidget(new CurrencySymbol(code, look::checkoutSymbolSize * scale, color));
    line->addStretch(1);
    return holder;
}

QString expiryLine(const SavedPaymentMethodEntity& card) {
    if (!card.expiryMonth || !card.expiryYear) return {};
    return S::current().SUBSCRIPTIONS_expires() + u' ' +
           QStringLiteral("%1").arg(*card.expiryMonth, 2, 10, QChar(u'0')) + u'/' +
           QString::number(*card.expiryYear);
}

QString cardLine(const SavedPaymentMethodEntity& card) {
    const QString label = cardLabel(card);
    return label.isEmpty() ? S::current().SUBSCRIPTIONS_card() : label;
}

std::optional<CurrencyEntity> currencyWithId(const QList<CurrencyEntity>& currencies,
                                             std::optional<qint64> id) {
    if (!id) return std::nullopt;
    for (const CurrencyEntity& currency : currencies)
        if (currency.currencyID == id) return currency;
    return std::nullopt;
}

std::optional<CurrencyEntity> currencyWithCode(const QList<CurrencyEntity>& currencies, const QString& code) {
    for (const CurrencyEntity& currency : currencies)
        if (currency.currencyCode.value_or(QString()).toUpper() == code) return currency;
    return std::nullopt;
}

Decimal exact(std::optional<double> amount) {
    return Decimal::fromDouble(amount.value_or(0)).value_or(Decimal());
}

} // namespace store_checkout

CheckoutFigures checkoutFigures(const CheckoutInputs& in) {
    using namespace store_checkout;
    CheckoutFigures f;
    f.net = exact(in.quote.price) - exact(in.quote.discount);
    const std::optional<SubscriptionPlanEntity>& current = in.subscription.currentSubscriptionPlan;
    const qint64 newLevel = in.plan.level ? *in.plan.level : in.plan.id.value_or(0);
    const qint64 currentLevel = current ? (current->level ? *current->level : current->id.value_or(0)) : 0;
    f.isDowngrade = newLevel < currentLevel;
    f.currentExpired = periodEnded(in.subscription.endDate);
    const std::optional<CurrencyEntity> shown = currencyWithId(in.currencies, in.quote.currencyId);
    f.code = (shown && shown->currencyCode ? *shown->currencyCode : in.storeCurrency).toUpper();
    f.decimals = shown && shown->decimalPlaces ? int(*shown->decimalPlaces) : in.storeDecimals;
    const std::optional<CurrencyEntity> omr = currencyWithCode(in.currencies, QStringLiteral("OMR"));
    f.omrDecimals = omr && omr->decimalPlaces ? int(*omr->decimalPlaces) : 3;
    f.omrNet = f.net;
    bool converted = false;
    if (f.code != u"OMR" && shown && omr)
        if (const std::optional<Decimal> inRials = Utilities::convertCurrency(*shown, *omr, f.net)) {
            f.omrNet = inRials->rounded(f.omrDecimals);
            converted = true;
        }
    f.chargedInOmr = f.code != u"OMR" || in.storeCountry.toUpper() != u"OM";
    // A currency without a rate cannot be converted: the line is left out rather than show a wrong figure.
    f.approximation = f.code != u"OMR" && converted;
    f.showCashback =
        in.yearly && in.quote.cashback.value_or(0) > 0 && in.subscription.cashbackEligible.value_or(true);
    const bool requirements = !in.quote.requirements.value_or(QStringList()).isEmpty();
    f.listRequirements = f.isDowngrade && requirements;
    f.canSubscribe = !requirements;
    f.width = requirements ? look::checkoutDialogWideWidth : look::checkoutDialogWidth;
    return f;
}

QString checkoutReportDetails(qint64 planId, bool yearly) {
    return QStringLiteral("plan=%1, yearly=%2").arg(planId).arg(yearly ? u"true" : u"false");
}

QCoro::Task<> SubscriptionView::showDialogCalculation(SubscriptionPlanEntity plan) {
    using namespace store_checkout;
    QPointer<SubscriptionView> self(this);
    const std::optional<MerchantSubscriptionEntity> subscription = m_subscription.value;
    if (!plan.id || !subscription || !subscription->currentSubscriptionPlan) co_return;
    const bool yearly = m_yearly;
    LoadingHold hold(this);
    const auto quote = co_await api::APICaller::instance().subscriptions().calculateNewSubscriponPlanPrice(
        yearly ? 2 : 1, *plan.id);
    if (!self) co_return;
    const auto saved = co_await api::APICaller::instance().payments().getSavedPaymentMethods();
    hold.release();
    if (!self || quote.failed() || !quote.entity()) co_return;
    const NewSubscriptionPriceEntity price = *quote.entity();
    const QList<SavedPaymentMethodEntity> cards =
        saved.entity() && !saved.failed() ? *saved.entity() : QList<SavedPaymentMethodEntity>{};
    const CheckoutFigures figures =
        checkoutFigures({.plan = plan,
                         .subscription = *subscription,
                         .quote = price,
                         .currencies = m_currencies.value.value_or(QList<CurrencyEntity>{}),
                         .yearly = yearly,
                         .storeCurrency = SessionFacts::storeCurrencyCode(),
                         .storeDecimals = SessionFacts::storeCurrencyDecimals(),
                         .storeCountry = SessionFacts::storeCountryCode().value_or(QStringLiteral("OM"))});
    const bool walletCanPay = price.walletCanPay == true;
    const PaymentChoice initial = initialChoice(cards, walletCanPay);
    const S s = S::current();
    const qreal scale = isLandscape(this) ? 1.0 : look::checkoutNarrowTextScale;
    const QFont body = scaledFont(look::checkoutTextFont(), scale);
    const QFont bold = scaledFont(look::checkoutBoldFont(), scale);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("checkoutContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::checkoutGap);
    auto* table = new QVBoxLayout;
    table->setSpacing(0);
    const QColor planTone = getSubscriptionColor(plan.colorHex, plan.id);
    table->addWidget(tableRow(s.SUBSCRIPTIONS_subscription(),
                              dialogText(planName(plan), bold, planTone, QStringLiteral("checkoutPlan")),
                              scale));
    table->addWidget(tableRow(s.SUBSCRIPTIONS_type(),
                              dialogText(yearly ? s.SUBSCRIPTIONS_yearly() : s.SUBSCRIPTIONS_monthly(), body,
                                         look::black, QStringLiteral("checkoutPeriod")),
                              scale));
    table->addWidget(tableRow(s.SUBSCRIPTIONS_cost(),
                              amountWithSymbol(figures.code, figures.decimals, figures.net, scale,
                                               std::nullopt, QStringLiteral("checkoutPrice")),
                              scale));
    int additionIndex = 0;
    for (const AdditionLineEntity& line : price.additions.value_or(QList<AdditionLineEntity>{}))
        table->addWidget(
            tableRow(QString(),
                     dialogText(s.SUBSCRIPTIONS_includesAddition(
                                    {.title = line.title(),
                                     .amount = exact(line.amount).toStringAsFixed(figures.decimals),
                                     .currency = figures.code}),
                                scaledFont(look::checkoutSmallFont(), scale), look::greyText,
                                QStringLiteral("checkoutAddition_%1").arg(additionIndex++)),
                     scale));
    if (figures.showCashback)
        table->addWidget(
            tableRow(s.SUBSCRIPTIONS_cashback(),
                     amountWithSymbol(figures.code, figures.decimals, exact(price.cashback), scale,
                                      look::checkoutCashback, QStringLiteral("checkoutCashback")),
                     scale));
    column->addLayout(table);
    if (figures.chargedInOmr)
        column->addWidget(dialogText(s.allPricesAreChargedInOmrYourBankMayApply(), body, look::greyText,
                                     QStringLiteral("checkoutChargedInOmr")));
    if (figures.approximation) {
        auto* approx = new QWidget;
        approx->setObjectName(QStringLiteral("checkoutApproximation"));
        auto* line = new QHBoxLayout(approx);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(1);
        line->addWidget(amountWithSymbol(figures.code, figures.decimals, figures.net, scale));
        line->addWidget(dialogText(QStringLiteral("≈"), bold, look::black));
        line->addWidget(amountWithSymbol(QStringLiteral("OMR"), figures.omrDecimals, figures.omrNet, scale,
                                         std::nullopt, QStringLiteral("checkoutOmrAmount")));
        line->addStretch(1);
        column->addWidget(approx);
    }
    if (figures.isDowngrade)
        column->addWidget(dialogText(s.SUBSCRIPTIONS_subscriptionDowngradeCanBeDoneOncePerYear(), bold,
                                     look::dangerText, QStringLiteral("checkoutDowngradeOnce")));
    if (figures.isDowngrade && !figures.currentExpired)
        column->addWidget(
            dialogText(s.SUBSCRIPTIONS_yourSubscriptionIsActiveDowngradingWhileSubscriptionIsActiveWill(),
                       body, look::dangerText, QStringLiteral("checkoutDowngradeActive")));
    if (figures.listRequirements) {
        column->addWidget(thinDivider());
        column->addWidget(dialogText(s.SUBSCRIPTIONS_downgradeRequirements(), bold, look::black));
        int index = 0;
        for (const QString& requirement : price.requirements.value_or(QStringList()))
            column->addWidget(dialogText(QStringLiteral("• ") + requirement, body, look::black,
                                         QStringLiteral("checkoutRequirement_%1").arg(index++)));
    }
    const bool readOnly = currentPageIsReadOnly();
    PaymentChoices* choices = nullptr;
    if (figures.net > Decimal()) {
        column->addWidget(thinDivider());
        column->addWidget(dialogText(s.SUBSCRIPTIONS_paymentMethod(), bold, look::black));
        QString wallet = s.SUBSCRIPTIONS_payFromWallet(
            {.amount =
                 exact(price.walletAvailable).toStringAsFixed(int(price.walletCurrencyDecimals.value_or(2))),
             .currency = price.walletCurrencyCode.value_or(QString())});
        if (!walletCanPay) wallet += QStringLiteral(" · ") + s.SUBSCRIPTIONS_notEnoughBalance();
        choices = new PaymentChoices(cards, initial,
                                     {.walletText = wallet,
                                      .walletUsable = walletCanPay,
                                      .payByCard = s.SUBSCRIPTIONS_payByCard(),
                                      .saveCard = s.SUBSCRIPTIONS_saveThisCardForFuturePayments(),
                                      .defaultBadge = s.SUBSCRIPTIONS_default(),
                                      .cardLine = &cardLine,
                                      .cardDetail = &expiryLine,
                                      .readOnly = readOnly});
        column->addWidget(choices);
    }
    column->addWidget(thinDivider());

    auto* subscribeButton = checkoutButton(s.SUBSCRIPTIONS_subscribe(), look::checkoutSubscribe,
                                           QStringLiteral("checkoutSubscribe"));
    subscribeButton->setEnabled(figures.canSubscribe && !readOnly);
    auto* cancelButton = checkoutButton(s.cancel(), look::checkoutCancel, QStringLiteral("checkoutCancel"));
    QWidget* window = this->window();
    AlertDialog* dialog =
        customAlertDialog({content}, this, kSubscriptionIcon, s.SUBSCRIPTIONS_subscription(),
                          {.actions = {subscribeButton, cancelButton},
                           .cross = CrossAlignment::stretch,
                           .insetPadding = {look::checkoutDialogInset, look::dialogInsetTop,
                                            look::checkoutDialogInset, look::dialogInsetTop},
                           .maxHeight = int(window->height() * look::checkoutDialogHeightShare),
                           .scrollable = true,
                           .width = figures.width});
    if (!dialog) {
        delete content;
        delete subscribeButton;
        delete cancelButton;
        co_return;
    }
    QPointer<AlertDialog> shown(dialog);
    QPointer<PaymentChoices> choicesShown(choices);
    if (choices)
        connect(choices, &PaymentChoices::deleteRequested, this,
                [this, choicesShown](const SavedPaymentMethodEntity& card) {
                    QCoro::connect(
                        [](QPointer<SubscriptionView> page, QPointer<PaymentChoices> list,
                           SavedPaymentMethodEntity removed) -> QCoro::Task<> {
                            if (!page || !removed.id || currentPageIsReadOnly()) co_return;
                            const S texts = S::current();
                            const bool yes = co_await confirm(
                                page, kCardOffIcon, texts.SUBSCRIPTIONS_areYouSureYouWantToRemoveThisCard(),
                                texts.SUBSCRIPTIONS_removeCard());
                            if (!yes || !page) co_return;
                            LoadingHold wait(page);
                            const auto answer =
                                co_await api::APICaller::instance().payments().deleteSavedPaymentMethod(
                                    *removed.id);
                            wait.release();
                            if (!list || answer.failed() || answer.success() != true) co_return;
                            list->removeCard(*removed.id, &preferredCard);
                        }(this, choicesShown, card),
                        this, [] {});
                });
    connect(cancelButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    connect(subscribeButton, &QPushButton::clicked, this,
            [this, shown, choicesShown, subscribeButton, plan, yearly, initial] {
                // One charge per confirmation: the button is shut and the dialog gone before any call.
                subscribeButton->setEnabled(false);
                const PaymentChoice choice = choicesShown ? choicesShown->choice() : initial;
                const bool saveNew = choicesShown ? choicesShown->saveNewCard() : true;
                if (shown) shown->closeDialog();
                QCoro::connect(subscribe(plan, yearly, choice, saveNew), this, [] {});
            });
}

QCoro::Task<> SubscriptionView::subscribe(SubscriptionPlanEntity plan, bool yearly,
                                          std::optional<qint64> choice, bool saveNewCard) {
    QPointer<SubscriptionView> self(this);
    if (!plan.id || currentPageIsReadOnly()) co_return;
    if (choice == kWalletChoice) {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().subscriptions().subscribeViaWallet(yearly ? 2 : 1, *plan.id);
        hold.release();
        if (answer.failed() || answer.success() != true) co_return;
        LoadingOverlay::instance().showSuccess(S::current().SUBSCRIPTIONS_subscribedSuccessfully());
        co_await waitProgramMs(look::checkoutSuccessPauseMs);
        // The start route loads the signed-in state again, the new plan with it.
        if (Router* router = Router::root()) router->replaceAll(QStringLiteral("/"));
        co_return;
    }
    const bool complete = co_await ensureSubscriptionDetails();
    if (!self || !complete) co_return;
    const bool newCard = !choice;
    co_await generateMerchantSubscription(*plan.id, newCard ? saveNewCard : false, choice, yearly);
    if (!self) co_return;
    QCoro::connect(loadMainPlans(), this, [] {});
    QCoro::connect(loadCustomPlans(), this, [] {});
    QCoro::connect(loadSubscription(), this, [] {});
}

QCoro::Task<bool> SubscriptionView::ensureSubscriptionDetails() {
    QPointer<SubscriptionView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().subscriptions().getSubscriptionBilling();
    hold.release();
    if (!self) co_return false;
    if (!answer.failed() && answer.success() == true && answer.entity()) takeBilling(*answer.entity());
    const QStringList missing =
        m_billing.value ? m_billing.value->missingDetails.value_or(QStringList()) : QStringList();
    if (missing.isEmpty()) co_return true;
    if (!isVisible()) co_return false;
    co_return co_await showCompleteDetailsDialog(missing);
}

QCoro::Task<> SubscriptionView::generateMerchantSubscription(qint64 planId, bool saveCard,
                                                             std::optional<qint64> savedCardId, bool yearly) {
    using namespace store_checkout;
    QPointer<SubscriptionView> self(this);
    LoadingHold hold(this);
    try {
        const auto generated =
            co_await api::APICaller::instance().subscriptions().generateMerchantSubscription(
                {.planId = planId,
                 .periodId = yearly ? 2 : 1,
                 .saveCard = saveCard,
                 .savedCardId = savedCardId});
        if (generated.failed() || generated.success() != true || !generated.entity()) co_return;
        const QString data = generated.entity()->data.value_or(QString());
        if (data.isEmpty()) co_return;
        m_checkoutReturn->arm();
        const media::CheckoutHandOff outcome = co_await media::handOffToCheckout(data);
        hold.release();
        if (!self) co_return;
        if (outcome != media::CheckoutHandOff::opened) m_checkoutReturn->disarm();
        // What the merchant cannot see is reported; the address itself never is.
        switch (outcome) {
        case media::CheckoutHandOff::refused:
        case media::CheckoutHandOff::opened:
            break;
        case media::CheckoutHandOff::noAddress:
            report(checkoutReportDetails(planId, yearly),
                   QStringLiteral("Payment/Main returned no checkout URL"));
            break;
        case media::CheckoutHandOff::notOpened:
            report(QStringLiteral("launchUrl returned false"),
                   QStringLiteral("Browser could not open the payment page"));
            break;
        }
    } catch (const std::exception& error) {
        hold.release();
        report(QString::fromUtf8(error.what()),
               QStringLiteral("Subscription checkout failed: ") + QString::fromLatin1(typeid(error).name()));
    }
}

QCoro::Task<bool> SubscriptionView::showCompleteDetailsDialog(QStringList missing) {
    using namespace store_checkout;
    QPointer<SubscriptionView> self(this);
    const S s = S::current();
    const bool askName = missing.contains(QStringLiteral("name"));
    const bool askPhone = missing.contains(QStringLiteral("phone"));
    QList<DetailsField> fields;
    if (askName)
        fields.append({.caption = s.SUBSCRIPTIONS_storeName(), .name = QStringLiteral("detailsName")});
    if (askPhone)
        fields.append({.caption = s.SUBSCRIPTIONS_phoneNumber(),
                       .name = QStringLiteral("detailsPhone"),
                       .phone = true});
    const bool saved = co_await askForDetails(
        this, {.icon = kDetailsIcon,
               .title = s.SUBSCRIPTIONS_completeDetailsTitle(),
               .body = s.SUBSCRIPTIONS_completeDetailsBody(),
               .contentName = QStringLiteral("completeDetails"),
               .fields = fields,
               .required = s.SUBSCRIPTIONS_fieldRequired(),
               .cancelName = QStringLiteral("detailsCancel"),
               .save = s.SUBSCRIPTIONS_saveAndContinue(),
               .saveName = QStringLiteral("detailsSave"),
               .send = [self, askName, askPhone](QStringList entries) -> QCoro::Task<bool> {
                   const std::optional<QString> storeName =
                       askName ? std::optional(entries.takeFirst()) : std::nullopt;
                   const std::optional<QString> phoneNo =
                       askPhone ? std::optional(entries.takeFirst()) : std::nullopt;
                   const auto answer =
                       co_await api::APICaller::instance().subscriptions().completeSubscriptionDetails(
                           storeName, phoneNo);
                   if (!self || answer.failed() || answer.success() != true) co_return false;
                   if (answer.entity()) self->takeBilling(*answer.entity());
                   co_return true;
               }});
    if (self) redraw();
    co_return saved;
}

} // namespace velmora::subscriptions
