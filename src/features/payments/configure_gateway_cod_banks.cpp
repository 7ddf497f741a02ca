// The gateway configuration screen's two blocks under the built-in methods: cash on delivery by delivery
// country with a fee each, and the banks that bank-transfer customers pay into.

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/payments/configure_gateway_parts.h"
#include "features/payments/configure_payment_gateway.h"
#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/page_result.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/tab_chain.h"
#include "ui/toasts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace velmora::payments {

namespace configure_cod_banks {

constexpr IconGlyph kBankIcon = solidIcon(0xF19C);   // building columns
constexpr IconGlyph kMapPenIcon = solidIcon(0xF5A0); // map location
constexpr IconGlyph kPenIcon = solidIcon(0xF304);
constexpr IconGlyph kBinIcon = solidIcon(0xF1F8);

QString storeCurrency() {
    return SessionFacts::storeCurrencyCode();
}

// A one-line field under its caption; its input carries the name.
CustomTextField* plainInput(const QString& label, const QString& text, int limit, const QString& name) {
    auto* field = new CustomTextField({.label = label, .icon = std::nullopt, .text = text});
    field->input()->setMaxLength(limit);
    field->input()->setObjectName(name);
    return field;
}

// A label over its field (the field's own placeholder shows the hint).
QWidget* plainField(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = configure_parts::plainLabel(label);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                               .arg(look::css(look::greyText))
                               .arg(look::gatewayNoteTextSize));
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

} // namespace configure_cod_banks

using namespace configure_cod_banks;
using namespace configure_parts;

// ---- countries ------------------------------------------------------------------------------------------

void ConfigurePaymentGateway::rememberCountries(const std::optional<QList<CountryEntity>>& countries) {
    if (!countries) return;
    for (const CountryEntity& country : *countries)
        if (country.countryCode && !country.countryCode->isEmpty())
            m_knownCountries.insert(country.countryCode->toUpper(), country);
}

QWidget* ConfigurePaymentGateway::countryLabel(const QString& code) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* flag = new QLabel;
    flag->setPixmap(countryFlag(code, {look::gatewayFlagWidth, look::gatewayFlagHeight}));
    row->addWidget(flag);
    QString name;
    if (const auto known = m_knownCountries.constFind(code.toUpper()); known != m_knownCountries.cend())
        name = (SessionFacts::currentLocale() == QLatin1String("en") ? known->countryNameEn
                                                                     : known->countryNameAr)
                   .value_or(QString());
    if (name.isEmpty()) name = countryName(code.toUpper());
    auto* label = plainLabel(name);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(label, 1);
    return box;
}

QWidget* ConfigurePaymentGateway::buildDeliveryCountriesHeader(const QString& explanation,
                                                               const QString& title) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(headingLabel(title), 1);
    auto* edit = new QPushButton(S::current().CONFIGURE_GATEWAY_editCountries());
    edit->setObjectName(QStringLiteral("editCountries"));
    edit->setIcon(QIcon(iconPixmap(kMapPenIcon, 14, AppTheme::palette().color1)));
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    connect(edit, &QPushButton::clicked, this,
            [this] { QCoro::connect(openDeliveryCountries(), this, [] {}); });
    row->addWidget(edit);
    column->addLayout(row);
    column->addWidget(noteLabel(explanation));
    return box;
}

QCoro::Task<> ConfigurePaymentGateway::openDeliveryCountries() {
    QPointer<ConfigurePaymentGateway> self(this);
    Router* router = Router::root();
    if (!router) co_return;
    // The router does not give the page id back on its way down: this page's rights would read the
    // delivery page's.
    const std::optional<QString> opening = RouteState::openingPageId();
    const std::optional<QString> current = SessionRights::instance().currentRoutePageId();
    RoutePage* page = router->push(QStringLiteral("/settings/delivery-policies"),
                                   QVariantMap{{QStringLiteral("showBackButton"), true}});
    co_await closeResultOf(page);
    if (!self) co_return;
    RouteState::setOpeningPageId(opening);
    SessionRights::instance().setCurrentRoutePageId(current);
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
    QCoro::connect(getBankAccounts(), this, [] {});
}

QWidget* ConfigurePaymentGateway::greenButton(std::function<void()> onPressed, const QString& label,
                                              bool dirty, const QString& name) {
    auto* box = new QWidget;
    if (singleMethod()) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        if (dirty) column->addWidget(unsavedNote(S::current().GATEWAYS_unsavedPressSubmit()));
        return box;
    }
    auto* button = new SubmitButton(label, std::move(onPressed), true, AppTheme::dashEnableButtonColor);
    button->setObjectName(name);
    const bool landscape = isLandscape(this);
    QBoxLayout* layout = landscape ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (dirty)
        layout->addWidget(unsavedNote(S::current().BANKACCOUNTS_unsavedChanges()), 1);
    else if (landscape)
        layout->addStretch(1);
    if (!landscape) button->setMinimumHeight(look::gatewayGreenButtonHeight);
    layout->addWidget(button);
    return box;
}

// ---- cash on delivery -----------------------------------------------------------------------------------

QCoro::Task<> ConfigurePaymentGateway::getMerchantPaymentMeans() {
    QPointer<ConfigurePaymentGateway> self(this);
    const auto answer =
        co_await api::APICaller::instance().payments().getMerchantPaymentMeans({.includeSwitchedOff = true});
    if (!self) co_return;
    m_meansAnswered = true;
    if (!answer.failed() && answer.success() == true) {
        // Unsaved ticks and fees survive the load.
        const bool kept = codDirty();
        m_means = answer.entity() ? *answer.entity() : QList<MerchantPaymentMeanEntity>{};
        const MerchantPaymentMeanEntity* cod = nullptr;
        const MerchantPaymentMeanEntity* bank = nullptr;
        for (const MerchantPaymentMeanEntity& record : std::as_const(m_means)) {
            if (!cod && record.paymentMeanID == kCashOnDeliveryMean) cod = &record;
            if (!bank && record.paymentMeanID == kBankTransferMean) bank = &record;
        }
        const MerchantPaymentMeanEntity* source = cod && cod->deliveryCountryCodes ? cod : bank;
        m_codCountryCodes = source ? source->deliveryCountryCodes.value_or(QStringList()) : QStringList();
        if (cod) rememberCountries(cod->deliveryCountries);
        if (bank) rememberCountries(bank->deliveryCountries);
        m_codDefaultFee = cod && cod->codIncrease
                              ? Decimal::fromDouble(*cod->codIncrease).value_or(Decimal(0))
                              : Decimal(0);
        if (!kept) m_codUnticked = cod ? cod->disabledCountryCodes.value_or(QStringList()) : QStringList();
        const QList<CodCountryFeeEntity> fees =
            cod ? cod->codFees.value_or(QList<CodCountryFeeEntity>()) : QList<CodCountryFeeEntity>();
        const QStringList codes = m_codCountryCodes.isEmpty() ? QStringList{QString()} : m_codCountryCodes;
        for (const QString& code : codes) {
            Decimal fee = m_codDefaultFee;
            for (const CodCountryFeeEntity& entry : fees)
                if (!code.isEmpty() && entry.countryCode == code) {
                    if (entry.fee) fee = Decimal::fromDouble(*entry.fee).value_or(m_codDefaultFee);
                    break;
                }
            if (!m_codFees.contains(code))
                feeField(code, fee);
            else if (!kept)
                m_codFees[code]->setText(formatFee(fee));
        }
        if (!kept) settle(GatewayPart::cashOnDelivery);
        m_codMeanExists = cod != nullptr;
        m_meansLoaded = true;
    }
    redraw();
}

CustomTextField* ConfigurePaymentGateway::feeField(const QString& code, const Decimal& fee) {
    auto* suffix = plainLabel(storeCurrency());
    auto* field = new CustomTextField({.label = S::current().CONFIGURE_GATEWAY_codFee(),
                                       .icon = std::nullopt,
                                       .inputFormatter = Constants::typedDecimalFormatter(),
                                       .suffix = suffix,
                                       .onChanged = [this](const QString&) { feeEdited(); },
                                       .forceLtr = true,
                                       .text = formatFee(fee)},
                                      m_keep);
    field->setObjectName(QStringLiteral("codFee_") + code);
    field->input()->setObjectName(QStringLiteral("codFeeInput_") + code);
    field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFixedWidth(look::gatewayFeeFieldWidth);
    m_codFees.insert(code, field);
    // A new field holds a loaded fee, nothing typed.
    GatewayEntries loaded = m_page->loaded();
    loaded.codFees.insert(code, field->text());
    m_page->setLoaded(std::move(loaded));
    return field;
}

void ConfigurePaymentGateway::feeEdited() {
    QTimer::singleShot(0, this, [this] {
        if (codDirty() != m_drawnCodDirty) redraw();
    });
}

void ConfigurePaymentGateway::setCodTicked(const QString& code, bool ticked) {
    if (ticked)
        m_codUnticked.removeAll(code);
    else if (!m_codUnticked.contains(code))
        m_codUnticked.append(code);
    redraw();
}

QWidget* ConfigurePaymentGateway::buildCashOnDelivery(bool on) {
    const S& s = S::current();
    if (on) return buildCashOnDeliverySettings();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("codOff"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_codMeanExists) {
        column->addWidget(noteLabel(s.CONFIGURE_GATEWAY_codOffNothingKept(), QStringLiteral("codOffNote")));
        return box;
    }
    column->addWidget(noteLabel(s.CONFIGURE_GATEWAY_codOffSettingsHidden(), QStringLiteral("codOffNote")));
    QWidget* settings = buildCashOnDeliverySettings();
    // Kept, but out of reach until the method is on again.
    settings->setEnabled(false);
    settings->setFocusPolicy(Qt::NoFocus);
    dim(settings, look::gatewayOffSettingsOpacity);
    column->addWidget(settings);
    return box;
}

QWidget* ConfigurePaymentGateway::buildCashOnDeliverySettings() {
    const S& s = S::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("codSettings"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_codCountryCodes.isEmpty())
        column->addWidget(buildDeliveryCountriesHeader(s.CONFIGURE_GATEWAY_codCountriesExplain(),
                                                       s.CONFIGURE_GATEWAY_codCountries()));
    column->addWidget(
        noteLabel(s.CONFIGURE_GATEWAY_CODPay() + QStringLiteral(" (") + storeCurrency() + u')'));
    const bool locked = readOnly();
    const QStringList codes = m_codCountryCodes.isEmpty() ? QStringList{QString()} : m_codCountryCodes;
    for (const QString& code : codes) {
        auto* row = new QHBoxLayout;
        const bool ticked = code.isEmpty() || !m_codUnticked.contains(code);
        if (!code.isEmpty()) {
            auto* tick = new QCheckBox;
            tick->setObjectName(QStringLiteral("codTick_") + code);
            tick->setChecked(ticked);
            tick->setEnabled(!locked);
            connect(tick, &QCheckBox::toggled, this, [this, code](bool on) { setCodTicked(code, on); });
            row->addWidget(tick);
            row->addWidget(countryLabel(code), 1);
        } else {
            row->addStretch(1);
        }
        CustomTextField* fee = m_codFees.value(code);
        if (!fee) fee = feeField(code, m_codDefaultFee);
        fee->setEnabled(ticked && !locked);
        row->addWidget(fee);
        column->addLayout(row);
    }
    column->addWidget(greenButton([this] { QCoro::connect(saveCashOnDelivery(), this, [] {}); },
                                  s.CONFIGURE_GATEWAY_CODUpdate(), m_drawnCodDirty,
                                  QStringLiteral("codUpdate")));
    return box;
}

QCoro::Task<> ConfigurePaymentGateway::saveCashOnDelivery() {
    QPointer<ConfigurePaymentGateway> self(this);
    if (!activated() || !m_meansLoaded || readOnly()) co_return;
    const Checked<CodUpdate> checked = m_page->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        co_return;
    }
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().updateMerchantCODData(
        checked->fees, checked->disabledCountryCodes, checked->increase.toDouble());
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    settle(GatewayPart::cashOnDelivery);
    QCoro::connect(refreshGateway(), this, [] {});
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
    markChanged();
    toastSuccessShow(S::current().CONFIGURE_GATEWAY_codPriceUpdatedSuccessfully());
    redraw();
}

// ---- bank accounts --------------------------------------------------------------------------------------

QCoro::Task<> ConfigurePaymentGateway::getBankAccounts() {
    QPointer<ConfigurePaymentGateway> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getMerchantBankAccounts();
    if (!self) co_return;
    if (!answer.failed() && answer.success() == true) {
        const BankAccountsEntity record = answer.entity() ? *answer.entity() : BankAccountsEntity{};
        if (!banksDirty()) {
            m_banks = record.accounts.value_or(QList<BankAccountEntity>());
            settle(GatewayPart::banks);
        }
        m_bankCountryCodes = record.deliveryCountryCodes.value_or(QStringList());
        m_bankDigitalAllCountries = record.digitalAllCountries.value_or(false);
        rememberCountries(record.deliveryCountries);
        m_banksLoaded = true;
    }
    redraw();
}

QWidget* ConfigurePaymentGateway::buildBankAccounts() {
    const S& s = S::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bankAccounts"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_bankCountryCodes.isEmpty())
        column->addWidget(buildDeliveryCountriesHeader(s.CONFIGURE_GATEWAY_bankCountriesExplain(),
                                                       s.CONFIGURE_GATEWAY_bankCountries()));
    else
        column->addWidget(noteLabel(s.CONFIGURE_GATEWAY_BANKExplain()));
    if (m_banksLoaded && m_banks.isEmpty()) {
        auto* none = new Panel({.fill = look::noBanksFill,
                                .border = {},
                                .radius = look::bankCardRadius,
                                .padding = look::noBanksPadding});
        QLabel* text = plainLabel(s.BANKACCOUNTS_noBanksYet(), QStringLiteral("noBanksYet"));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::noBanksText)));
        none->body()->addWidget(text);
        column->addWidget(none);
    }
    for (int i = 0; i < m_banks.size(); ++i)
        column->addWidget(buildBankCard(m_banks[i], i));
    auto* add = new QPushButton(s.BANKACCOUNTS_addBank());
    add->setObjectName(QStringLiteral("addBank"));
    add->setIcon(QIcon(iconPixmap(icons::plus, 12, look::white)));
    add->setCursor(Qt::PointingHandCursor);
    ButtonLook addLook = filledButtonLook(look::accentRed);
    addLook.radius = look::codAddBankRadius;
    addLook.paddingX = look::codAddBankPaddingX;
    addLook.paddingY = look::codAddBankPaddingY;
    addLook.disabledFill = look::greyText;
    applyButtonLook(add, addLook);
    add->setEnabled(m_banksLoaded && m_banks.size() < kMaxBanks && !readOnly());
    connect(add, &QPushButton::clicked, this,
            [this] { QCoro::connect(editBank(std::nullopt), this, [] {}); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addWidget(greenButton([this] { QCoro::connect(saveBanks(), this, [] {}); },
                                  s.BANKACCOUNTS_saveBanks(), banksDirty(), QStringLiteral("banksUpdate")));
    return box;
}

QWidget* ConfigurePaymentGateway::buildBankCard(const BankAccountEntity& bank, int index) {
    const S& s = S::current();
    auto* card = new Panel({.border = look::bankCardBorder, .radius = look::bankCardRadius});
    card->setObjectName(QStringLiteral("bankCard_%1").arg(index));
    card->setContentsMargins(look::bankCardLine, look::bankCardLine, look::bankCardLine, look::bankCardLine);
    auto* row = new QHBoxLayout(card);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(kBankIcon, 20, look::greyText));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* name = plainLabel(bank.bankName.value_or(QString()), QStringLiteral("bankName"));
    name->setStyleSheet(QStringLiteral("font-weight: 700;"));
    column->addWidget(name);
    const QStringList flags = bankFlagCodes(bank, m_bankCountryCodes, m_bankDigitalAllCountries);
    if (!flags.isEmpty()) {
        auto* line = new QHBoxLayout;
        const QSize size(look::gatewaySmallFlagWidth, look::gatewaySmallFlagHeight);
        for (const QString& code : flags) {
            auto* flag = new QLabel;
            flag->setPixmap(code == QString::fromUtf16(kAllOtherCountries) ? worldFlag(size)
                                                                           : countryFlag(code, size));
            line->addWidget(flag);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
    QStringList titles;
    for (const BankCopyLineEntity& copy : bank.copyLines.value_or(QList<BankCopyLineEntity>()))
        if (copy.title && !copy.title->isEmpty()) titles.append(*copy.title);
    if (!titles.isEmpty()) {
        auto* lines = noteLabel(QString(), QStringLiteral("bankLines"));
        lines->setWordWrap(false);
        const QString joined = titles.join(QStringLiteral(" · "));
        lines->setText(elidedToFit(lines->fontMetrics(), joined, Qt::ElideRight, look::bankDialogWidth));
        lines->setToolTip(joined);
        column->addWidget(lines);
    }
    row->addLayout(column, 1);
    auto* edit = new ActionButton(AppTheme::dashEditButtonColor, kPenIcon,
                                  [this, index] { QCoro::connect(editBank(index), this, [] {}); },
                                  {.title = s.BANKACCOUNTS_editBank()});
    edit->setObjectName(QStringLiteral("editBank"));
    row->addWidget(edit);
    auto* remove = new ActionButton(look::accentRed, kBinIcon,
                                    [this, index] { QCoro::connect(deleteBank(index), this, [] {}); },
                                    {.title = s.delete_(), .requiresEdit = true});
    remove->setObjectName(QStringLiteral("deleteBank"));
    row->addWidget(remove);
    return card;
}

QCoro::Task<> ConfigurePaymentGateway::deleteBank(int index) {
    QPointer<ConfigurePaymentGateway> self(this);
    if (readOnly() || index < 0 || index >= m_banks.size()) co_return;
    const S s = S::current();
    // The question names the button that saves the list: the title bar's "Submit" on a page of one method.
    const QString question =
        singleMethod() ? s.BANKACCOUNTS_deleteConfirmPressSubmit() : s.BANKACCOUNTS_deleteConfirm();
    const bool yes = co_await confirm(this, kBinIcon, question, s.delete_());
    if (!self || !yes || index >= m_banks.size()) co_return;
    m_banks.removeAt(index); // on the server until the list is saved
    redraw();
}

QCoro::Task<> ConfigurePaymentGateway::editBank(std::optional<int> index) {
    QPointer<ConfigurePaymentGateway> self(this);
    if (index && (*index < 0 || *index >= m_banks.size())) co_return;
    if (!index && (!m_banksLoaded || m_banks.size() >= kMaxBanks)) co_return;
    const S s = S::current();
    auto entries =
        std::make_shared<BankEntries>(bankEntries(index ? std::optional(m_banks[*index]) : std::nullopt));
    const QStringList countries = m_bankCountryCodes;
    const bool digitalAll = m_bankDigitalAllCountries;
    const bool locked = readOnly();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bankDialogContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    CustomTextField* name =
        plainInput(s.BANKACCOUNTS_bankName(), entries->name, kBankNameLimit, QStringLiteral("bankNameField"));
    connect(name->input(), &QLineEdit::textChanged, content,
            [entries](const QString& text) { entries->name = text; });
    column->addWidget(name);
    if (!countries.isEmpty()) {
        column->addWidget(headingLabel(s.BANKACCOUNTS_bankCountries()));
        column->addWidget(noteLabel(s.BANKACCOUNTS_countriesExplain()));
        QStringList codes = countries;
        if (digitalAll) codes.append(QString::fromUtf16(kAllOtherCountries));
        for (const QString& code : codes) {
            auto* row = new QHBoxLayout;
            auto* tick = new QCheckBox;
            tick->setObjectName(QStringLiteral("bankTick_") + code);
            tick->setChecked(!entries->unticked.contains(code));
            connect(tick, &QCheckBox::toggled, content, [entries, code](bool on) {
                if (on)
                    entries->unticked.removeAll(code);
                else if (!entries->unticked.contains(code))
                    entries->unticked.append(code);
            });
            row->addWidget(tick);
            if (code == QString::fromUtf16(kAllOtherCountries)) {
                auto* globe = new QLabel;
                globe->setPixmap(worldFlag({look::gatewayFlagWidth, look::gatewayFlagHeight}));
                row->addWidget(globe);
                row->addWidget(plainLabel(s.DPP_digitalAllCountries()), 1);
            } else {
                row->addWidget(countryLabel(code), 1);
            }
            column->addLayout(row);
        }
    }
    column->addWidget(headingLabel(s.BANKACCOUNTS_copyLines()));
    column->addWidget(noteLabel(s.BANKACCOUNTS_copyLinesExplain()));
    auto* lines = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lines);
    auto* addLine = new QPushButton(QIcon(iconPixmap(icons::plus, 12, AppTheme::palette().color1)),
                                    s.BANKACCOUNTS_addLine());
    addLine->setObjectName(QStringLiteral("addLine"));
    addLine->setCursor(Qt::PointingHandCursor);
    applyButtonLook(addLine, dialogTextButtonLook(AppTheme::palette().color1, true));
    column->addWidget(addLine, 0, Qt::AlignLeading);
    // One purpose, no tabs in it: Tab goes on to the dialog's buttons.
    auto* note = new QPlainTextEdit(entries->note, content);
    note->setObjectName(QStringLiteral("bankNoteField"));
    note->setTabChangesFocus(true);
    note->setPlaceholderText(s.BANKACCOUNTS_noteExplain());
    // Tab comes to the lines after the name and the country ticks.
    QWidget* beforeLines = name->input();
    for (QCheckBox* tick : content->findChildren<QCheckBox*>())
        beforeLines = tick;
    // The lines are drawn again after every line added or removed; what was typed lives in the entries.
    // `focusLine` is the line that takes the keyboard after the drawing (its title; past the last line,
    // "Add line"), so that it never falls out of the dialog with the button that removed its line.
    auto drawLines = std::make_shared<std::function<void(std::optional<int>)>>();
    *drawLines = [entries, lines, linesColumn, addLine, note, beforeLines,
                  drawLines = std::weak_ptr(drawLines)](std::optional<int> focusLine) {
        while (QLayoutItem* item = linesColumn->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        const S t = S::current();
        QList<QWidget*> inOrder;
        QList<QWidget*> titles;
        for (int i = 0; i < entries->lines.size(); ++i) {
            auto* row = new QWidget(lines);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            CustomTextField* title =
                plainInput(t.BANKACCOUNTS_lineTitle(), entries->lines[i].title.value_or(QString()),
                           kLineTitleLimit, QStringLiteral("bankLineTitle_%1").arg(i));
            CustomTextField* value =
                plainInput(t.BANKACCOUNTS_lineValue(), entries->lines[i].value.value_or(QString()),
                           kLineValueLimit, QStringLiteral("bankLineValue_%1").arg(i));
            QObject::connect(title->input(), &QLineEdit::textChanged, row, [entries, i](const QString& text) {
                if (i < entries->lines.size()) entries->lines[i].title = text;
            });
            QObject::connect(value->input(), &QLineEdit::textChanged, row, [entries, i](const QString& text) {
                if (i < entries->lines.size()) entries->lines[i].value = text;
            });
            auto* drop = new QPushButton(QIcon(iconPixmap(icons::xmark, 12, look::accentRed)), QString());
            drop->setObjectName(QStringLiteral("removeLine_%1").arg(i));
            drop->setCursor(Qt::PointingHandCursor);
            ButtonLook dropLook = dialogTextButtonLook(look::accentRed, true);
            dropLook.paddingX = dropLook.paddingY;
            applyButtonLook(drop, dropLook);
            drop->setToolTip(t.delete_());
            QObject::connect(drop, &QPushButton::clicked, row, [entries, i, drawLines] {
                if (i < entries->lines.size()) entries->lines.removeAt(i);
                if (const auto draw = drawLines.lock()) QTimer::singleShot(0, [draw, i] { (*draw)(i); });
            });
            layout->addWidget(title, 1);
            layout->addWidget(value, 2);
            layout->addWidget(drop, 0, Qt::AlignBottom);
            linesColumn->addWidget(row);
            inOrder << title->input() << value->input() << drop;
            titles << title->input();
        }
        addLine->setVisible(entries->lines.size() < kMaxCopyLines);
        // Lines drawn while the dialog is open join the window's Tab order at its end: back in reading
        // order, between the ticks and the note.
        chainInReadingOrder(beforeLines, inOrder << addLine << note);
        if (!focusLine) return;
        if (*focusLine >= 0 && *focusLine < titles.size())
            titles[*focusLine]->setFocus(Qt::TabFocusReason);
        else if (addLine->isVisible())
            addLine->setFocus(Qt::TabFocusReason);
        else if (!titles.isEmpty())
            titles.last()->setFocus(Qt::TabFocusReason);
    };
    connect(addLine, &QPushButton::clicked, content, [entries, drawLines] {
        if (entries->lines.size() >= kMaxCopyLines) return;
        entries->lines.append(BankCopyLineEntity{});
        // The new line's title takes the keyboard, where the merchant types next.
        (*drawLines)(int(entries->lines.size()) - 1);
    });
    (*drawLines)(std::nullopt);
    const int line = note->fontMetrics().lineSpacing();
    note->setMinimumHeight(2 * line + 12);
    note->setMaximumHeight(5 * line + 12);
    connect(note, &QPlainTextEdit::textChanged, content, [entries, note] {
        if (note->toPlainText().size() > kBankNoteLimit) {
            QString text = note->toPlainText().left(kBankNoteLimit);
            note->setPlainText(text);
            note->moveCursor(QTextCursor::End);
        }
        entries->note = note->toPlainText();
    });
    column->addWidget(plainField(s.BANKACCOUNTS_note(), note));

    const std::function<FormCheck<BankAccountEntity>(FormDialog&)> build =
        [content, entries, countries, digitalAll, locked](FormDialog& form) -> FormCheck<BankAccountEntity> {
        form.addWidget(content);
        form.saveButton()->setEnabled(!locked);
        return [entries, countries, digitalAll] { return checkBank(*entries, countries, digitalAll); };
    };
    const std::optional<BankAccountEntity> bank = co_await showFormDialog<BankAccountEntity>(
        this,
        [index] {
            return index ? S::current().BANKACCOUNTS_editBank() : S::current().BANKACCOUNTS_addBank();
        },
        build,
        {.icon = kBankIcon,
         .width = isLandscape(this) ? look::bankDialogWidth : look::formDialogWidth,
         .maxHeight = look::bankDialogMaxHeight,
         .saveText = [] { return S::current().BANKACCOUNTS_done(); },
         .saveName = QStringLiteral("bankDone"),
         .cancelName = QStringLiteral("bankCancel"),
         .dialogName = QStringLiteral("bankDialog")});
    if (!self || !bank || readOnly()) co_return;
    if (index && *index < m_banks.size())
        m_banks[*index] = *bank;
    else if (!index)
        m_banks.append(*bank);
    redraw();
}

QCoro::Task<> ConfigurePaymentGateway::saveBanks() {
    QPointer<ConfigurePaymentGateway> self(this);
    if (!activated() || !m_banksLoaded || readOnly()) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().saveMerchantBankAccounts(m_banks);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    if (const BankAccountsEntity* saved = answer.entity()) {
        if (saved->accounts) m_banks = *saved->accounts;
        if (saved->deliveryCountryCodes) m_bankCountryCodes = *saved->deliveryCountryCodes;
        if (saved->digitalAllCountries) m_bankDigitalAllCountries = *saved->digitalAllCountries;
        rememberCountries(saved->deliveryCountries);
    }
    settle(GatewayPart::banks);
    markChanged();
    toastSuccessShow(S::current().BANKACCOUNTS_saved());
    redraw();
}

} // namespace velmora::payments
