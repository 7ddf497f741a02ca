// The messaging plan page's purchase and switch flows: the subscribe dialog (wallet, saved card or new
// card), the wallet payment, the phone number a card payment needs, the hand-off to the checkout page in
// the browser, and the switch to Pay As You Go with its preview. A card purchase completes in the
// browser; the app-wide hub or the page's next load confirms it.

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/payment_endpoints.h"
#include "features/media/checkout_handoff.h"
#include "features/subscriptions/messaging_plan_rules.h"
#include "features/subscriptions/messaging_subscription_view.h"
#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/subscription_parts.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora::subscriptions {

namespace messaging_purchase {

using l10n::InlineText;

constexpr IconGlyph kPlanIcon = brandsIcon(0xF232);  // whatsapp
constexpr IconGlyph kInfoIcon = solidIcon(0xF05A);   // circle info
constexpr IconGlyph kPhoneIcon = solidIcon(0xF095);  // phone
constexpr IconGlyph kSwitchIcon = solidIcon(0xF063); // arrow down
constexpr IconGlyph kUndoIcon = solidIcon(0xF0E2);   // rotate left
constexpr IconGlyph kPercentIcon = solidIcon(0x25);  // percent
constexpr IconGlyph kRepeatIcon = solidIcon(0xF363); // repeat
constexpr IconGlyph kGroupIcon = solidIcon(0xF0C0);  // users

constexpr InlineText kPlan{.en = "Plan", .ar = "الباقة"};
constexpr InlineText kBilling{.en = "Billing", .ar = "الفوترة"};
constexpr InlineText kMonthly{.en = "Monthly", .ar = "شهري"};
constexpr InlineText kCost{.en = "Cost", .ar = "التكلفة"};
constexpr InlineText kWalletIsIn{.en = "Your wallet is in ", .ar = "محفظتك بعملة "};
constexpr InlineText kConverts{.en = " — paying from it converts at the current rate.",
                               .ar = " — الدفع منها يتم تحويله بسعر الصرف الحالي."};
constexpr InlineText kPaymentMethod{.en = "Payment method", .ar = "طريقة الدفع"};
constexpr InlineText kWallet{.en = "Wallet", .ar = "المحفظة"};
constexpr InlineText kAvailableBefore{.en = "", .ar = "المتاح "};
constexpr InlineText kAvailableAfter{.en = " available", .ar = ""};
constexpr InlineText kNotEnough{.en = " · Not enough balance", .ar = " · الرصيد غير كافٍ"};
constexpr InlineText kDefault{.en = "Default", .ar = "افتراضية"};
constexpr InlineText kPayByCard{.en = "Pay by card", .ar = "ادفع بالبطاقة"};
constexpr InlineText kSaveCard{.en = "Save this card for future payments",
                               .ar = "احفظ هذه البطاقة للمدفوعات القادمة"};
constexpr InlineText kSubscribe{.en = "Subscribe", .ar = "اشترك"};
constexpr InlineText kRenew{.en = "Renew", .ar = "تجديد"};
constexpr InlineText kSubscribed{.en = "Subscribed.", .ar = "تم الاشتراك."};
constexpr InlineText kOneMoreStep{.en = "One more step", .ar = "خطوة أخيرة"};
constexpr InlineText kPhoneNeeded{
    .en = "Card payments need a phone number on your account. It is saved to your account settings, then we "
          "continue "
          "to payment.",
    .ar = "يتطلب الدفع بالبطاقة رقم هاتف في حسابك. سيتم حفظه في إعدادات حسابك، ثم ننتقل إلى الدفع."};
constexpr InlineText kPhoneNumber{.en = "Phone number", .ar = "رقم الهاتف"};
constexpr InlineText kRequired{.en = "Required", .ar = "مطلوب"};
constexpr InlineText kSaveAndContinue{.en = "Save and continue", .ar = "حفظ ومتابعة"};
constexpr InlineText kCouldNotStart{.en = "Could not start payment.", .ar = "تعذّر بدء الدفع."};
constexpr InlineText kCouldNotLoadTerms{.en = "Could not load the terms.", .ar = "تعذّر تحميل الشروط."};
constexpr InlineText kSwitchTitle{.en = "Switch to Pay As You Go?", .ar = "التحويل إلى الدفع حسب الاستخدام؟"};
constexpr InlineText kNotAvailable{.en = "Not available.", .ar = "غير متاح."};
constexpr InlineText kClose{.en = "Close", .ar = "إغلاق"};
constexpr InlineText kSwitchNow{.en = "Switch now", .ar = "حوّل الآن"};
constexpr InlineText kTrialEnds{
    .en = "Your free trial will end now. It was free, so there is no refund for it.",
    .ar = "ستنتهي فترتك التجريبية الآن. كانت مجانية، لذلك لا يوجد مبلغ مسترد عنها."};
constexpr InlineText kTrialNoSwitch{.en = "This does not use your once-a-year switch.",
                                    .ar = "لا يُحتسب هذا من التحويل المسموح به مرة واحدة في السنة."};
constexpr InlineText kRefundBefore{.en = "You get back ", .ar = "سيُعاد إلى محفظتك "};
constexpr InlineText kRefundAfter{.en = " to your wallet.", .ar = "."};
constexpr InlineText kPenaltyBefore{.en = "A ", .ar = "تُخصم غرامة "};
constexpr InlineText kPenaltyAfter{.en = "% penalty is kept from the unused part.",
                                   .ar = "% من الجزء غير المستخدم."};
constexpr InlineText kOncePerYear{.en = "You can only do this once a year.",
                                  .ar = "يمكنك فعل ذلك مرة واحدة في السنة."};
constexpr InlineText kExtraSeats{
    .en = "Your extra team places will stop and won't be refunded. Nobody will be removed from your team. If "
          "you pay "
          "for Subscription again, the price will include the extra places your team needs then.",
    .ar =
        "ستتوقف أماكن الفريق الإضافية ولن يُسترد مبلغها. لن يُحذف أي شخص من فريقك. إذا دفعت للاشتراك مرة أخرى، "
        "فسيشمل السعر الأماكن الإضافية التي يحتاجها فريقك حينها."};
constexpr InlineText kSwitched{.en = "Switched to Pay As You Go.",
                               .ar = "تم التحويل إلى الدفع حسب الاستخدام."};

// One row of the dialog's summary table: the bold label and the value.
QWidget* dlgRow(const QString& label, QWidget* value) {
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("messagingDialogRow"));
    row->setStyleSheet(QStringLiteral("QFrame#messagingDialogRow { border-bottom: 1px solid %1; }")
                           .arg(look::css(look::messagingCardEdge)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(look::checkoutCellPadding, look::checkoutCellPadding, look::checkoutCellPadding,
                             look::checkoutCellPadding);
    line->addWidget(dialogText(label, look::checkoutBoldFont(), look::black),
                    look::messagingDialogLabelShare);
    // Each value stands at the page's side, whatever its own direction: an amount, which reads left to
    // right, stood at the far side of an Arabic page.
    if (auto* text = qobject_cast<QLabel*>(value))
        text->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                           (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    line->addWidget(value, look::messagingDialogValueShare);
    return row;
}

// One line of the switch preview: a small grey icon and the text.
QWidget* dgLine(IconGlyph icon, const QString& shown, const QString& name) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new IconView(icon, look::messagingSmallIcon, look::greyText), 0, Qt::AlignTop);
    row->addWidget(dialogText(shown, look::messagingTextFont(), look::black, name), 1);
    return line;
}

} // namespace messaging_purchase

QCoro::Task<> MessagingSubscriptionView::openSubscribeDialog(MessagingPlanCardEntity plan, bool renew) {
    using namespace messaging_purchase;
    QPointer<MessagingSubscriptionView> self(this);
    LoadingHold hold(this);
    const auto saved = co_await api::APICaller::instance().payments().getSavedPaymentMethods();
    hold.release();
    if (!self || !isVisible()) co_return;
    const QList<SavedPaymentMethodEntity> cards =
        saved.entity() && !saved.failed() ? *saved.entity() : QList<SavedPaymentMethodEntity>{};
    const std::optional<MessagingSubscriptionPageEntity> page = m_page;
    const QString walletCurrency = page ? page->walletCurrencyCode.value_or(QString()) : QString();
    const double available =
        page ? std::max(0.0, page->walletBalance.value_or(0) - page->walletReservedBalance.value_or(0)) : 0.0;
    // The page's monthly bill is the bill of the plan the store is on: it is what renewing that plan
    // costs. Another plan costs its own fee, which the wallet must hold.
    const bool billed = page && page->monthlyTotal && plan.planType && page->currentPlanType == plan.planType;
    const bool walletUsable = billed || !page || !plan.currencyCode || *plan.currencyCode != walletCurrency
                                  ? !page || page->walletCoversRenewal != false
                                  : available + 1e-9 >= plan.baseFeeAmount.value_or(0);
    const QColor colour = messagingPlanColor(plan);

    struct Purchase {
        PaymentChoice choice;
        bool saveNew = true;
    };
    const bool readOnly = currentPageIsReadOnly();
    const std::function<FormCheck<Purchase>(FormDialog&)> build =
        [&, this](FormDialog& form) -> FormCheck<Purchase> {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("messagingSubscribeContent"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::checkoutGap);
        auto* table = new QVBoxLayout;
        table->setSpacing(0);
        table->addWidget(
            dlgRow(kPlan.text(),
                   dialogText((l10n::arabicInterface() ? plan.nameAr : plan.nameEn).value_or(QString()),
                              look::checkoutBoldFont(), colour, QStringLiteral("messagingDialogPlan"))));
        table->addWidget(
            dlgRow(kBilling.text(), dialogText(kMonthly.text(), look::checkoutTextFont(), look::black)));
        const QString cost =
            billed ? totalBreakdown(*page->monthlyTotal)
                   : messagingMoney(plan.baseFeeAmount, plan.currencyCode, plan.currencyDecimals);
        table->addWidget(dlgRow(kCost.text(), dialogText(cost, look::checkoutBoldFont(), look::black,
                                                         QStringLiteral("messagingDialogCost"))));
        column->addLayout(table);
        if (!walletCurrency.isEmpty() && plan.currencyCode && *plan.currencyCode != walletCurrency) {
            auto* note = new QHBoxLayout;
            note->addWidget(new IconView(kInfoIcon, look::messagingSmallIcon, look::greyText), 0,
                            Qt::AlignTop);
            note->addWidget(dialogText(kWalletIsIn.text() + walletCurrency + kConverts.text(),
                                       look::checkoutSmallFont(), look::greyText,
                                       QStringLiteral("messagingDialogCurrencyNote")),
                            1);
            column->addLayout(note);
        }
        column->addWidget(dialogText(kPaymentMethod.text(), look::checkoutBoldFont(), look::black));
        const QString wallet = kWallet.text() + QStringLiteral(" — ") + kAvailableBefore.text() +
                               messagingMoney(available, walletCurrency, 2) + kAvailableAfter.text() +
                               (walletUsable ? QString() : kNotEnough.text());
        auto* choices = new PaymentChoices(cards, initialChoice(cards, walletUsable),
                                           {.walletText = wallet,
                                            .walletUsable = walletUsable,
                                            .payByCard = kPayByCard.text(),
                                            .saveCard = kSaveCard.text(),
                                            .defaultBadge = kDefault.text(),
                                            .cardLine = &cardLabel,
                                            .readOnly = readOnly});
        column->addWidget(choices);
        column->addWidget(thinDivider());
        form.addWidget(content);
        // A member who may only look sees the sheet; nothing is paid.
        form.saveButton()->setEnabled(!readOnly);
        QPointer<PaymentChoices> list(choices);
        // The card goes at once, without a question.
        connect(choices, &PaymentChoices::deleteRequested, this,
                [this, list](const SavedPaymentMethodEntity& card) {
                    QCoro::connect(
                        [](QPointer<MessagingSubscriptionView> page, QPointer<PaymentChoices> rows,
                           std::optional<qint64> id) -> QCoro::Task<> {
                            if (!page || !id || currentPageIsReadOnly()) co_return;
                            LoadingHold wait(page);
                            const auto answer =
                                co_await api::APICaller::instance().payments().deleteSavedPaymentMethod(*id);
                            wait.release();
                            if (!rows || answer.failed() || answer.success() != true) co_return;
                            rows->removeCard(
                                *id, [](const QList<SavedPaymentMethodEntity>&) { return PaymentChoice(); });
                        }(this, list, card.id),
                        this, [] {});
                });
        return [list] {
            return Checked<Purchase>(Purchase{.choice = list ? list->choice() : std::nullopt,
                                              .saveNew = list ? list->saveNewCard() : true});
        };
    };
    // One charge per confirmation: the dialog is gone before any call.
    const std::optional<Purchase> purchase = co_await showFormDialog<Purchase>(
        this, [] { return S::current().MESSAGING_SUBSCRIPTION_title(); }, build,
        {.icon = kPlanIcon,
         .width = look::messagingDialogWidth,
         .maxHeight = int(window()->height() * look::checkoutDialogHeightShare),
         .saveText = [renew] { return renew ? kRenew.text() : kSubscribe.text(); },
         .saveName = QStringLiteral("messagingSubscribe"),
         .cancelName = QStringLiteral("messagingCancel")});
    if (!self || !purchase || readOnly) co_return;
    if (purchase->choice == kWalletChoice) {
        co_await payFromWallet(plan.planType);
        co_return;
    }
    const bool ready = co_await ensurePhoneForCard();
    if (!self || !ready) co_return;
    co_await startCardPayment(purchase->choice ? false : purchase->saveNew, purchase->choice, plan.planType);
}

QCoro::Task<> MessagingSubscriptionView::payFromWallet(std::optional<qint64> planType) {
    QPointer<MessagingSubscriptionView> self(this);
    if (currentPageIsReadOnly()) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().subscribeWhatsAppViaWallet(planType);
    hold.release();
    if (!self || answer.failed() || answer.success() != true) co_return;
    toast(messaging_purchase::kSubscribed.text());
    co_await load();
}

QCoro::Task<bool> MessagingSubscriptionView::ensurePhoneForCard() {
    using namespace messaging_purchase;
    QPointer<MessagingSubscriptionView> self(this);
    LoadingHold hold(this);
    const auto fresh = co_await api::APICaller::instance().channels().getMessagingSubscriptionPage();
    hold.release();
    if (!self) co_return false;
    if (fresh.success() == true && fresh.entity()) {
        m_page = *fresh.entity();
        if (isVisible()) redraw();
    }
    const QStringList missing = m_page ? m_page->missingDetails.value_or(QStringList()) : QStringList();
    if (!missing.contains(QStringLiteral("phone"))) co_return true;
    if (!isVisible()) co_return false;

    const bool saved = co_await askForDetails(
        this, {.icon = kPhoneIcon,
               .title = kOneMoreStep.text(),
               .body = kPhoneNeeded.text(),
               .contentName = QStringLiteral("messagingPhoneStep"),
               .fields = {{.caption = kPhoneNumber.text(),
                           .name = QStringLiteral("messagingPhone"),
                           .phone = true}},
               .required = kRequired.text(),
               .cancelName = QStringLiteral("messagingPhoneCancel"),
               .save = kSaveAndContinue.text(),
               .saveName = QStringLiteral("messagingPhoneSave"),
               .send = [self](QStringList entries) -> QCoro::Task<bool> {
                   const auto answer =
                       co_await api::APICaller::instance().channels().completeMessagingSubscriptionDetails(
                           entries.value(0));
                   if (!self || answer.failed() || answer.success() != true) co_return false;
                   if (answer.entity()) self->m_page = *answer.entity();
                   co_return true;
               }});
    if (!self) co_return false;
    if (isVisible()) redraw();
    co_return saved;
}

QCoro::Task<> MessagingSubscriptionView::startCardPayment(bool saveCard, std::optional<qint64> savedCardId,
                                                          std::optional<qint64> planType) {
    using namespace messaging_purchase;
    QPointer<MessagingSubscriptionView> self(this);
    if (currentPageIsReadOnly()) co_return;
    LoadingHold hold(this);
    const auto order = co_await api::APICaller::instance().channels().subscribeWhatsAppViaThawani(
        {.saveCard = saveCard, .savedCardId = savedCardId, .planType = planType});
    const QString data = order.entity() ? order.entity()->trimmed() : QString();
    if (order.failed() || order.success() != true || data.isEmpty()) {
        hold.release();
        if (self && !order.failed())
            toast(order.message().trimmed().isEmpty() ? kCouldNotStart.text() : order.message().trimmed());
        co_return;
    }
    // The hand-off opens only an address that may be opened; anything else ends here without a word
    // and is not logged.
    (void)co_await media::handOffToCheckout(data);
    hold.release();
}

QCoro::Task<> MessagingSubscriptionView::switchToPayg() {
    using namespace messaging_purchase;
    QPointer<MessagingSubscriptionView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppDowngradePreview();
    hold.release();
    if (!self) co_return;
    if (!answer.entity() || answer.failed()) {
        if (!answer.failed())
            toast(answer.message().trimmed().isEmpty() ? kCouldNotLoadTerms.text()
                                                       : answer.message().trimmed());
        co_return;
    }
    if (!isVisible()) co_return;
    const WhatsAppDowngradePreviewEntity preview = *answer.entity();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("messagingSwitchContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::checkoutGap);
    const int maxHeight = int(window()->height() * look::checkoutDialogHeightShare);
    if (preview.canDowngrade != true) {
        // Nothing to answer: why it cannot be done, and "Close".
        const QString reason = preview.reason.value_or(QString()).trimmed();
        column->addWidget(dialogText(reason.isEmpty() ? kNotAvailable.text() : reason,
                                     look::messagingTextFont(), look::black,
                                     QStringLiteral("messagingSwitchReason")));
        QPushButton* closeButton =
            checkoutButton(kClose.text(), look::checkoutCancel, QStringLiteral("messagingSwitchClose"));
        AlertDialog* dialog = customAlertDialog({content}, this, kSwitchIcon, kSwitchTitle.text(),
                                                {.actions = {closeButton},
                                                 .maxHeight = maxHeight,
                                                 .scrollable = true,
                                                 .width = look::messagingDialogWidth});
        if (dialog)
            connect(closeButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
        else
            delete closeButton;
        co_return;
    }
    int index = 0;
    const auto add = [&](IconGlyph icon, const QString& shown) {
        column->addWidget(dgLine(icon, shown, QStringLiteral("messagingSwitchLine_%1").arg(index++)));
    };
    if (preview.isTrial == true) {
        add(kUndoIcon, kTrialEnds.text());
        add(kRepeatIcon, kTrialNoSwitch.text());
    } else {
        const QString currency = preview.currencyCode.value_or(
            m_page ? m_page->walletCurrencyCode.value_or(QString()) : QString());
        // The refund is written as the page writes its prices in that currency.
        const QString refund = messagingMoney(preview.refundAmount, currency,
                                              m_page ? pageDecimalsOf(*m_page, currency) : std::nullopt);
        add(kUndoIcon, kRefundBefore.text() + refund + kRefundAfter.text());
        if (preview.refundAmount.value_or(0) > 0)
            add(kPercentIcon, kPenaltyBefore.text() +
                                  QString::number(std::llround(preview.penaltyPct.value_or(20))) +
                                  kPenaltyAfter.text());
        add(kRepeatIcon, kOncePerYear.text());
    }
    if (preview.paidExtraSeats.value_or(0) > 0) add(kGroupIcon, kExtraSeats.text());
    const QuestionAnswer asked = co_await ask(this, {.icon = kSwitchIcon,
                                                     .title = kSwitchTitle,
                                                     .words = {.yes = kSwitchNow,
                                                               .no = [] { return S::current().cancel(); },
                                                               .yesFill = look::messagingDanger,
                                                               .noColour = look::checkoutCancel},
                                                     .body = content,
                                                     .yesEnabled = !currentPageIsReadOnly(),
                                                     .width = look::messagingDialogWidth,
                                                     .maxHeight = maxHeight});
    if (!self || !asked.yes) co_return;
    LoadingHold switching(this);
    const auto switched = co_await api::APICaller::instance().channels().switchWhatsAppToPayAsYouGo();
    switching.release();
    if (!self || switched.failed() || switched.success() != true) co_return;
    toast(kSwitched.text());
    co_await load();
}

} // namespace velmora::subscriptions
