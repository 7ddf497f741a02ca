#include "features/payments/wallet_topup.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/media/checkout_handoff.h"
#include "features/payments/payments_look.h"
#include "features/payments/wallet_rules.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace velmora::payments {

namespace wallet_topup {

constexpr IconGlyph kWalletIcon = solidIcon(0xF555); // wallet
constexpr IconGlyph kArrowIcon = solidIcon(0xF060);  // arrow left
constexpr const char* kReportSource = "WalletTopUp";
constexpr const char* kEditArea = "core.wallet";

void report(const QString& details, const QString& message) {
    (void)api::APICaller::instance().logToServer(details, message, QLatin1String(kReportSource));
}

void sorry() {
    toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
}

// Asks the platform for the payment request of the chosen amount, in rials, with the wallet currency's
// id, and hands it to the checkout in the browser.
QCoro::Task<> submitTopUp(Decimal amount, std::optional<CurrencyEntity> currency) {
    QPointer<QWidget> context(Router::root());
    LoadingHold hold(context);
    if (!currency || !currency->currencyID) {
        hold.release();
        report(QStringLiteral("no wallet currency"),
               QStringLiteral("Wallet top-up checkout failed: ") + QStringLiteral("MissingCurrency"));
        sorry();
        co_return;
    }
    const auto generated = co_await api::APICaller::instance().payments().generateMerchantWalletTopUp(
        amount, *currency->currencyID);
    if (generated.failed()) co_return; // the request layer has shown why
    const std::optional<QString> data = generated.entity() ? generated.entity()->data : std::nullopt;
    if (!data || data->isEmpty()) {
        hold.release();
        sorry();
        co_return;
    }
    const media::CheckoutHandOff outcome = co_await media::handOffToCheckout(*data);
    hold.release();
    switch (outcome) {
    case media::CheckoutHandOff::refused:
    case media::CheckoutHandOff::opened:
        break;
    case media::CheckoutHandOff::noAddress:
        report(QStringLiteral("amount=") + amount.toString(),
               QStringLiteral("Payment/Main returned no checkout URL"));
        sorry();
        break;
    case media::CheckoutHandOff::notOpened:
        report(QStringLiteral("launchUrl returned false"),
               QStringLiteral("Browser could not open the payment page"));
        sorry();
        break;
    }
}

QPushButton* orangeButton(IconGlyph icon) {
    auto* button = new QPushButton;
    button->setIcon(QIcon(iconPixmap(icon, look::walletCardButtonIconSize, Qt::white)));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(look::walletCardButtonFont());
    button->setMinimumHeight(look::walletCardButtonHeight);
    ButtonLook orange = filledButtonLook(look::walletCardButton);
    orange.radius = look::walletCardButtonRadius;
    orange.paddingX = look::walletCardButtonPaddingX;
    orange.disabledFill = look::walletGrey;
    applyButtonLook(button, orange);
    return button;
}

} // namespace wallet_topup

// ---- The balance card ----

WalletCard::WalletCard(IconGlyph buttonIcon, std::function<void()> action, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("walletCard"));
    setMaximumWidth(look::walletCardMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::walletCardPadding, look::walletCardPadding, look::walletCardPadding,
                               look::walletCardPadding);
    column->setSpacing(look::walletCardGap);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(look::walletCardGap);
    m_figure = new QLabel(this);
    m_figure->setObjectName(QStringLiteral("walletBalance"));
    m_figure->setFont(look::walletCardFigureFont());
    m_figure->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::walletCardFigure)));
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("walletCurrency"));
    m_code->setFont(look::walletCardCodeFont());
    m_code->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::walletCardFigure)));
    figures->addStretch(1);
    figures->addWidget(m_figure, 0, Qt::AlignBaseline);
    figures->addWidget(m_code, 0, Qt::AlignBaseline);
    figures->addStretch(1);
    column->addLayout(figures);
    m_reserved = new QLabel(this);
    m_reserved->setObjectName(QStringLiteral("walletReserved"));
    m_reserved->setFont(look::walletCardReservedFont());
    m_reserved->setAlignment(Qt::AlignCenter);
    m_reserved->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_reserved);
    m_button = wallet_topup::orangeButton(buttonIcon);
    m_button->setObjectName(QStringLiteral("walletCardButton"));
    m_button->setMinimumWidth(look::walletCardButtonWidth);
    connect(m_button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    show(std::nullopt);
}

void WalletCard::setWallet(const std::optional<WalletEntity>& wallet) {
    show(wallet);
}

void WalletCard::setButtonText(const QString& text) {
    m_button->setText(text);
    show(m_wallet); // the held amount's words follow the language too
}

void WalletCard::show(const std::optional<WalletEntity>& wallet) {
    m_wallet = wallet;
    const int decimals = SessionFacts::storeCurrencyDecimals();
    const std::optional<CurrencyEntity> currency = wallet ? wallet->currency : std::nullopt;
    m_figure->setText(walletCardFigure(wallet ? wallet->balance : std::nullopt, decimals));
    m_code->setText(currency ? currency->currencyCode.value_or(QString()) : QString());
    const std::optional<QString> reserved =
        walletReservedLine(wallet ? wallet->reservedBalance : std::nullopt, currency, decimals);
    m_reserved->setText(reserved.value_or(QString()));
    m_reserved->setVisible(reserved.has_value());
}

void WalletCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::walletCardBorder, 1));
    painter.setBrush(look::walletCardFill);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(card, look::walletCardRadius, look::walletCardRadius);
    // The faint wallet, turned, in the top start corner.
    const qreal side = look::walletCardWatermarkSize;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.save();
    painter.setClipRect(card);
    painter.translate(rtl ? width() - side / 4 : side / 4, side / 4);
    painter.rotate(rtl ? -look::walletCardWatermarkTurn : look::walletCardWatermarkTurn);
    paintIcon(painter, QRectF(-side / 2, -side / 2, side, side), wallet_topup::kWalletIcon, side,
              look::walletCardWatermark);
    painter.restore();
}

// ---- The amount buttons ----

TopUpAmountButton::TopUpAmountButton(Decimal amount, const std::optional<QString>& convertedLine,
                                     QWidget* parent)
    : QPushButton(parent)
    , m_amount(std::move(amount)) {
    setObjectName(QStringLiteral("topUp") + m_amount.toString());
    setFixedSize(look::topUpButtonWidth, look::topUpButtonHeight);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    m_amountLabel = new QLabel(m_amount.toString() + u' ' + QLatin1String(kTopUpCurrencyCode), this);
    m_amountLabel->setFont(look::topUpAmountFont());
    m_amountLabel->setAlignment(Qt::AlignCenter);
    m_amountLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_amountLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    column->addStretch(1);
    column->addWidget(m_amountLabel);
    if (convertedLine) {
        auto* converted = new FitTextLabel(*convertedLine, this);
        converted->setFont(look::topUpConvertedFont());
        converted->setMaxLines(1);
        converted->setAlignment(Qt::AlignCenter);
        converted->setColor(look::topUpConvertedText);
        converted->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(converted);
        m_convertedLabel = new QLabel(*convertedLine, this); // read by the accessibility tree
        m_convertedLabel->hide();
        setAccessibleName(m_amountLabel->text() + u' ' + *convertedLine);
    } else {
        setAccessibleName(m_amountLabel->text());
    }
    column->addStretch(1);
    setChosen(false);
}

void TopUpAmountButton::setChosen(bool chosen) {
    setProperty("chosen", chosen);
    const QColor fill = chosen ? ThemeColor(&DashboardPalette::color1).resolve() : look::topUpButtonIdle;
    applyButtonLook(this, {.fill = fill, .radius = look::topUpButtonRadius});
}

TopUpAmountButton* buildTopUpButton(const Decimal& amount, const QList<CurrencyEntity>& supportedCurrencies,
                                    const std::optional<CurrencyEntity>& selectedCurrency) {
    return new TopUpAmountButton(amount, convertedTopUpLine(amount, supportedCurrencies, selectedCurrency));
}

// ---- The dialog ----

namespace wallet_topup {

// The form's rows: the insufficient-funds note and the wallet card when something is lacking, the prompt,
// the amounts and a divider. Its check hands back the chosen amount; "Submit" stays shut until one is
// chosen (and for a member who may not top up).
FormCheck<Decimal> topUpRows(FormDialog& form, const TopUpRequest& request,
                             const QList<CurrencyEntity>& supported,
                             const std::optional<WalletEntity>& wallet,
                             const std::optional<CurrencyEntity>& currency) {
    const S s = S::current();
    const int decimals = SessionFacts::storeCurrencyDecimals();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::walletPageGap);
    if (request.amountToRecharge) {
        auto* note = new FitTextLabel(s.WALLETVIEW_insufficientFundsPleaseTopUpYourWalletWithAtLeast(
            {.amount = u'(' + request.amountToRecharge->toStringAsFixed(decimals) + u')'}));
        note->setObjectName(QStringLiteral("topUpNote"));
        note->setFont(look::topUpNoteFont());
        note->setMaxLines(1);
        note->setMinimumFontSize(look::topUpNoteMinFont);
        note->setAlignment(Qt::AlignCenter);
        note->setColor(look::dangerText);
        column->addWidget(note);
        auto* card = new WalletCard(kArrowIcon, [content] {
            // The wallet page replaces the whole stack, and the form goes with it, closed without an amount.
            for (QWidget* up = content; up; up = up->parentWidget())
                if (auto* dialog = qobject_cast<AlertDialog*>(up)) {
                    dialog->closeDialog();
                    break;
                }
            QCoro::connect(leaveAllFor(QStringLiteral("/wallet")), Router::root(), [] {});
        });
        card->setButtonText(s.WALLETVIEW_walletPage());
        card->setWallet(wallet);
        column->addWidget(card, 0, Qt::AlignHCenter);
    }
    auto* prompt = new QLabel(s.WALLETVIEW_pleaseChooseTopUpAmount());
    prompt->setFont(look::topUpPromptFont());
    prompt->setAlignment(Qt::AlignCenter);
    column->addWidget(prompt);

    QAbstractButton* submit = form.saveButton();
    ButtonLook submitLook = dialogTextButtonLook(look::accentBlue, true);
    submitLook.disabledText = look::walletGrey;
    applyButtonLook(submit, submitLook);
    const bool mayTopUp = can(QLatin1String(kEditArea), PermissionLevel::edit);
    if (!mayTopUp) submit->setToolTip(s.PERMISSION_denied());
    submit->setEnabled(false);
    // The chosen amount lives with the form's check.
    auto chosen = std::make_shared<std::optional<Decimal>>();
    QList<TopUpAmountButton*> buttons;
    auto* amounts = new QWidget;
    auto* wrap = new WrapLayout(amounts, look::topUpButtonGap, look::topUpButtonGap);
    for (const Decimal& amount : topUpAmounts()) {
        TopUpAmountButton* button = buildTopUpButton(amount, supported, currency);
        wrap->addWidget(button);
        buttons.append(button);
    }
    // Choosing an amount moves the highlight to it and lets Submit through.
    for (TopUpAmountButton* button : buttons)
        QObject::connect(button, &QPushButton::clicked, button, [button, chosen, buttons, submit, mayTopUp] {
            *chosen = button->amount();
            for (TopUpAmountButton* other : buttons)
                other->setChosen(other->amount() == **chosen);
            submit->setEnabled(mayTopUp);
        });
    // Wrapped and centred: at most four amounts to a line.
    amounts->setMaximumWidth(4 * look::topUpButtonWidth + 3 * look::topUpButtonGap);
    column->addWidget(amounts, 0, Qt::AlignHCenter);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::walletFilterBorder)));
    column->addWidget(divider);
    form.addWidget(content);
    return [chosen, mayTopUp]() -> Checked<Decimal> {
        if (!*chosen || !mayTopUp) return FieldProblem{};
        return **chosen;
    };
}

// The form, then the top-up of its amount. The form closes before the first request, so one form sends
// one top-up.
QCoro::Task<> chooseAndSubmit(QPointer<QWidget> context, TopUpRequest request,
                              QList<CurrencyEntity> supported, std::optional<WalletEntity> wallet,
                              std::optional<CurrencyEntity> currency) {
    const std::optional<Decimal> amount = co_await showFormDialog<Decimal>(
        context, [] { return S::current().WALLETVIEW_topUpAmount(); },
        [&](FormDialog& form) { return topUpRows(form, request, supported, wallet, currency); },
        {.icon = kWalletIcon,
         .width = look::topUpDialogWidth,
         .saveText = [] { return S::current().submit(); },
         .saveName = QStringLiteral("topUpSubmit"),
         .cancelName = QStringLiteral("topUpCancel"),
         .dialogName = QStringLiteral("topUpDialog")});
    if (!amount) co_return;
    co_await submitTopUp(*amount, currency);
}

} // namespace wallet_topup

QCoro::Task<bool> topUpWalletPopup(TopUpRequest request) {
    using namespace wallet_topup;
    QPointer<QWidget> context(Router::root());
    QList<CurrencyEntity> supported;
    std::optional<WalletEntity> wallet;
    std::optional<CurrencyEntity> currency = request.selectedCurrency;
    {
        LoadingHold hold(context);
        auto& calls = api::APICaller::instance().payments();
        const auto currencies = co_await calls.getSystemSupportedCurrencies();
        if (!currencies.failed() && currencies.entity()) supported = *currencies.entity();
        if (!currency) {
            const auto loaded = co_await calls.getMerchantWallet();
            if (!loaded.failed() && loaded.entity()) {
                wallet = *loaded.entity();
                currency = wallet->currency;
            }
        }
    }
    if (!context || !context->isVisible()) co_return false;
    // The form opens at once; the opener does not wait for it.
    QCoro::connect(chooseAndSubmit(context, std::move(request), std::move(supported), std::move(wallet),
                                   std::move(currency)),
                   Router::root(), [] {});
    co_return false;
}

} // namespace velmora::payments

#include "moc_wallet_topup.cpp"
