#include "features/payments/configure_payment_gateway.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/media/checkout_handoff.h"
#include "features/payments/configure_gateway_parts.h"
#include "features/payments/gateway_method_switch.h"
#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "navigation/screen_signals.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace velmora::payments {

namespace configure_gateway {

constexpr char kReportSource[] = "GatewayActivation";
constexpr IconGlyph kMissingImage = regularIcon(0xF03E);
constexpr IconGlyph kGatewayIcon = solidIcon(0xF09D); // credit card
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);

std::optional<Json> jsonValue(const QVariantMap& values, const QString& key) {
    const QVariant value = values.value(key);
    if (!value.isValid()) return std::nullopt;
    const std::string text = value.toString().toStdString();
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

void report(qint64 gatewayId, const QString& message, const QString& more = {}) {
    (void)api::APICaller::instance().logToServer(QStringLiteral("gateway=") + QString::number(gatewayId) +
                                                     more,
                                                 message, QLatin1String(kReportSource));
}

} // namespace configure_gateway

using namespace configure_gateway;
using namespace configure_parts;

ScreenRequest configurationRequest(const MerchantPaymentGetwayEntity& gateway,
                                   std::optional<qint64> singleMeanId,
                                   std::optional<int> otherActiveMethods) {
    ScreenRequest request{.screen = QStringLiteral("ConfigurePaymentGateway")};
    request.values.insert(QStringLiteral("title"), S::current().PAYMENT_GATEWAY_configureGateway());
    if (gateway.paymentGetway)
        request.values.insert(QStringLiteral("gateway"),
                              QString::fromStdString(gateway.paymentGetway->toJson().dump()));
    if (gateway.id) {
        MerchantPaymentGetwayEntity setUp = gateway;
        // The screen never needs the stored keys, so they are not handed on.
        setUp.encryptedKey1Value = setUp.encryptedKey2Value = setUp.encryptedKey3Value = std::nullopt;
        request.values.insert(QStringLiteral("merchantGateway"),
                              QString::fromStdString(setUp.toJson().dump()));
    }
    if (gateway.webhookURL) request.values.insert(QStringLiteral("webhookURL"), *gateway.webhookURL);
    if (singleMeanId) request.values.insert(QStringLiteral("singleMeanId"), *singleMeanId);
    if (otherActiveMethods) request.values.insert(QStringLiteral("otherActiveMethods"), *otherActiveMethods);
    return request;
}

GatewayConfigurationInputs gatewayConfigurationInputs(const ScreenRequest& request) {
    GatewayConfigurationInputs in;
    in.title = request.values.value(QStringLiteral("title")).toString();
    if (const auto gateway = jsonValue(request.values, QStringLiteral("gateway")))
        in.gateway = PaymentGatewayEntity::fromJson(*gateway);
    if (const auto merchant = jsonValue(request.values, QStringLiteral("merchantGateway"))) {
        MerchantPaymentGetwayEntity setUp = MerchantPaymentGetwayEntity::fromJson(*merchant);
        if (setUp.id) in.merchantGateway = setUp;
    }
    if (request.values.contains(QStringLiteral("webhookURL")))
        in.webhookURL = request.values.value(QStringLiteral("webhookURL")).toString();
    bool ok = false;
    const qint64 single = request.values.value(QStringLiteral("singleMeanId")).toLongLong(&ok);
    if (ok && (single == kCashOnDeliveryMean || single == kBankTransferMean)) in.singleMeanId = single;
    in.otherActiveMethods = request.values.value(QStringLiteral("otherActiveMethods")).toInt();
    return in;
}

ConfigurePaymentGateway::ConfigurePaymentGateway(GatewayConfigurationInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs))
    , m_gateway(m_in.gateway)
    , m_merchantGateway(m_in.merchantGateway) {
    setObjectName(QStringLiteral("configurePaymentGateway"));
    m_standardTitle = m_in.title == S::current().PAYMENT_GATEWAY_configureGateway();
    m_keep = new QWidget(this);
    m_keep->hide();
    // Each key field carries its title above the box: a stored key shows only its mask, which hides a
    // placeholder.
    const QList<std::optional<QString>> titles = keyTitles(m_gateway);
    for (int k = 0; k < 3; ++k) {
        auto* field = new CustomTextField({.label = titles.value(k).value_or(QString()),
                                           .icon = solidIcon(0xF084), // key
                                           .onChanged = [this](const QString&) { refreshActivateButton(); },
                                           .obscure = true,
                                           .forceLtr = true},
                                          m_keep);
        field->setObjectName(QStringLiteral("keyField%1").arg(k + 1));
        field->input()->setObjectName(QStringLiteral("keyInput%1").arg(k + 1));
        m_keyFields.append(field);
    }
    // Opening: the masks, the options as the set-up has them, then both loads at once.
    applyStoredKeyMasks();
    if (m_merchantGateway) {
        m_keepAuthorization = m_merchantGateway->keepAuthorizationOnOrderCancel.value_or(false);
        m_invoiceOnAuthorization = m_merchantGateway->issueInvoiceOnAuthorization.value_or(false);
    }
    // Its check is the cash-on-delivery block's; the keys and the banks have checks of their own.
    m_page = new EditorPage<GatewayEntries, CodUpdate>(
        this, current(), [this] { return current(); },
        [this](const GatewayEntries& entries) {
            return checkCashOnDelivery(m_codCountryCodes, entries.codUnticked, entries.codFees,
                                       m_codDefaultFee);
        });

    m_scroll = transparentScroll();
    m_scroll->setObjectName(QStringLiteral("configureScroll"));
    if (singleMethod()) {
        m_submit = new SubmitButton(
            S::current().submit(),
            [this] {
                if (m_in.singleMeanId == kCashOnDeliveryMean)
                    QCoro::connect(saveCashOnDelivery(), this, [] {});
                else
                    QCoro::connect(saveBanks(), this, [] {});
            },
            false);
        m_submit->setObjectName(QStringLiteral("submit"));
    }
    m_frame =
        new TitleWidget(m_scroll, true, m_in.title, {.botChild = m_submit, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(&ScreenSignals::instance(), &ScreenSignals::paymentGatewayActivated, this,
            [this](qint64 id) { updateMerchantPaymentGetways(id); });
    l10n::onLanguageChanged(this, [this] {
        if (m_submit) m_submit->label()->setText(S::current().submit());
        redraw();
    });
    redraw();
    // A page with no field to type in (the bank transfer's) starts on its first control once it has
    // loaded, not on the back arrow where opening left the keyboard; a typed field's page starts there
    // (the editor's own start).
    auto opened = std::make_shared<QMetaObject::Connection>();
    *opened = connect(m_frame, &TitleWidget::loadingChanged, this, [this, opened](bool loading) {
        if (loading) return;
        disconnect(*opened);
        QTimer::singleShot(0, this, [this] {
            // Only from the page's own title bar (or from nowhere): a dialog opened meanwhile keeps it.
            const QWidget* focused = QApplication::focusWidget();
            if (!isVisible() || !m_body ||
                (focused && (!isAncestorOf(focused) || m_body->isAncestorOf(focused))))
                return;
            if (QWidget* first = form_dialogs::focusTarget(m_body); first != m_body)
                first->setFocus(Qt::OtherFocusReason);
        });
    });
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
    QCoro::connect(getBankAccounts(), this, [] {});
}

ConfigurePaymentGateway::~ConfigurePaymentGateway() {
    // Nothing typed stays in memory with the closed page.
    for (CustomTextField* field : std::as_const(m_keyFields))
        field->input()->clear();
}

CustomTextField* ConfigurePaymentGateway::keyField(int index) const {
    return index >= 0 && index < m_keyFields.size() ? m_keyFields[index] : nullptr;
}

QStringList ConfigurePaymentGateway::keyTexts() const {
    QStringList texts;
    for (CustomTextField* field : m_keyFields)
        texts.append(field->text());
    return texts;
}

GatewayEntries ConfigurePaymentGateway::current() const {
    GatewayEntries entries{.keys = keyTexts(), .codUnticked = m_codUnticked, .banks = m_banks};
    for (auto it = m_codFees.cbegin(); it != m_codFees.cend(); ++it)
        entries.codFees.insert(it.key(), it.value()->text());
    return entries;
}

bool ConfigurePaymentGateway::hasChanges() const {
    return m_page->dirty();
}

bool ConfigurePaymentGateway::codDirty() const {
    return partDiffers(current(), m_page->loaded(), GatewayPart::cashOnDelivery);
}

bool ConfigurePaymentGateway::banksDirty() const {
    return partDiffers(current(), m_page->loaded(), GatewayPart::banks);
}

void ConfigurePaymentGateway::settle(GatewayPart part) {
    GatewayEntries loaded = m_page->loaded();
    takePart(loaded, current(), part);
    m_page->setLoaded(std::move(loaded));
}

bool ConfigurePaymentGateway::readOnly() const {
    return PageAccess::currentPageIsReadOnly();
}

std::optional<qint64> ConfigurePaymentGateway::setUpId() const {
    return m_merchantGateway ? m_merchantGateway->id : std::nullopt;
}

bool ConfigurePaymentGateway::activated() const {
    return m_merchantGateway && m_merchantGateway->isActivated.value_or(false);
}

QString ConfigurePaymentGateway::webhookAddress() const {
    if (m_in.webhookURL && !m_in.webhookURL->isEmpty()) return *m_in.webhookURL;
    return m_merchantGateway ? m_merchantGateway->webhookURL.value_or(QString()) : QString();
}

void ConfigurePaymentGateway::markChanged() {
    m_changed = true;
    m_frame->setBackButtonResult(true);
}

void ConfigurePaymentGateway::applyStoredKeyMasks() {
    const QStringList texts = storedKeyTexts(m_merchantGateway);
    for (int k = 0; k < m_keyFields.size(); ++k) {
        m_keyFields[k]->setText(texts.value(k));
        m_keyFields[k]->input()->setEchoMode(QLineEdit::Password);
    }
}

void ConfigurePaymentGateway::refreshActivateButton() {
    if (m_activate) m_activate->setActionEnabled(areRequiredKeysFilled(m_gateway, keyTexts()));
}

// ---- drawing ------------------------------------------------------------------------------------------

void ConfigurePaymentGateway::redraw() {
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // A field that keeps its place across redraws keeps the focus too; a control drawn anew (a switch just
    // clicked) hands it to the one of its name in the new body.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QString focusedName =
        focused && m_body && m_body->isAncestorOf(focused) ? focused->objectName() : QString();
    // The typed fields outlive the body they stood in.
    for (CustomTextField* field : std::as_const(m_keyFields))
        field->setParent(m_keep);
    for (CustomTextField* field : std::as_const(m_codFees))
        field->setParent(m_keep);
    if (QWidget* old = m_scroll->takeWidget()) old->deleteLater();
    m_activate = nullptr;
    m_drawnCodDirty = codDirty();
    m_drawnLandscape = isLandscape(this);

    const S& s = S::current();
    // The page's standard title follows the language; another one is the opener's.
    if (m_standardTitle) m_in.title = S::current().PAYMENT_GATEWAY_configureGateway();
    m_frame->titleLabel()->setText(m_in.title);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("configureBody"));
    m_body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_body);
    column->setSpacing(look::gatewaySectionGap);
    auto* top = new QWidget;
    auto* topRow = new QBoxLayout(isLandscape(this) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(buildHeader());
    if (isLandscape(this)) topRow->addWidget(verticalDivider());
    topRow->addWidget(buildStatusLine());
    topRow->addStretch(1);
    column->addWidget(top);
    if (!singleMethod()) {
        if (QWidget* currencies = buildCurrencies()) column->addWidget(currencies);
        column->addWidget(buildKeys());
        column->addWidget(buildActivation());
        const QString url = webhookAddress();
        column->addWidget(url.isEmpty() ? divider() : buildWebhook(url));
    }
    column->addWidget(buildMethods());
    const QList<QWidget*> options = buildGatewayOptions();
    if (!options.isEmpty()) {
        column->addWidget(divider());
        column->addWidget(heading(s.CONFIGURE_GATEWAY_gatewayOptions(), s.CONFIGURE_GATEWAY_gatewayOptions(),
                                  s.CONFIGURE_GATEWAY_gatewayOptionsDescription()));
        // Each option as wide as its label and switch, at the start edge.
        for (QWidget* option : options)
            column->addWidget(option, 0, Qt::AlignLeading);
    }
    column->addStretch(1);
    m_scroll->setWidget(m_body);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    for (CustomTextField* field : std::as_const(m_keyFields))
        if (field->parentWidget() != m_keep) field->show();
    for (CustomTextField* field : std::as_const(m_codFees))
        if (field->parentWidget() != m_keep) field->show();
    chainKeys();
    if (focused && m_body->isAncestorOf(focused))
        focused->setFocus();
    else if (QWidget* drawn = focusedName.isEmpty() ? nullptr : m_body->findChild<QWidget*>(focusedName))
        drawn->setFocus(Qt::OtherFocusReason);
    for (int k = 0; k < m_keyFields.size(); ++k)
        if (const auto title = keyTitles(m_gateway).value(k)) m_keyFields[k]->setLabel(*title);
    refreshActivateButton();
    refreshSubmit();
    m_frame->setLoading(!m_meansAnswered);
}

void ConfigurePaymentGateway::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_body && isLandscape(this) != m_drawnLandscape) redraw();
}

QWidget* ConfigurePaymentGateway::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("gatewayHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    QString name;
    if (singleMethod()) {
        row->addWidget(AppThemeMarks::paymentMethodTile(*m_in.singleMeanId, look::gatewayLogoSize));
        name = *m_in.singleMeanId == kCashOnDeliveryMean ? S::current().PAYMENT_METHOD_cashOnDelivery()
                                                         : S::current().PAYMENT_METHOD_bankTransfer();
    } else {
        const QString photo = m_gateway.photoURLString.value_or(QString());
        if (!photo.isEmpty()) {
            row->addWidget(
                AppThemeMarks::remoteLogo(photo, look::gatewayLogoSize, 2 * look::gatewayLogoSize));
        } else {
            auto* missing = new QLabel;
            missing->setObjectName(QStringLiteral("missingImage"));
            missing->setPixmap(iconPixmap(kMissingImage, look::gatewayMissingIconSize, look::accentRed));
            row->addWidget(missing);
        }
        name = (SessionFacts::currentLocale() == QLatin1String("en") ? m_gateway.getwayNameEn
                                                                     : m_gateway.getwayNameAr)
                   .value_or(QString());
    }
    auto* title = plainLabel(name, QStringLiteral("gatewayName"));
    title->setFont(look::gatewayNameFont());
    row->addWidget(title);
    if (m_gateway.id) {
        auto* id = plainLabel(S::current().id() + u' ' + QString::number(*m_gateway.id),
                              QStringLiteral("gatewayId"));
        id->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(look::css(look::greyText)));
        row->addWidget(id);
    }
    return header;
}

QWidget* ConfigurePaymentGateway::buildStatusLine() {
    const S& s = S::current();
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    bool on = false;
    QString state;
    if (singleMethod()) {
        on = methodIsOn(m_merchantGateway, *m_in.singleMeanId, true);
        row->addWidget(plainLabel(s.CONFIGURE_GATEWAY_methodStatus()));
        state = on ? s.CONFIGURE_GATEWAY_methodOn() : s.CONFIGURE_GATEWAY_methodOff();
    } else {
        on = activated();
        row->addWidget(plainLabel(s.CONFIGURE_GATEWAY_gatewayStatus()));
        state = on ? s.CONFIGURE_GATEWAY_activated() : s.CONFIGURE_GATEWAY_notActivated();
    }
    auto* mark = plainLabel(state, QStringLiteral("gatewayStatus"));
    mark->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                            .arg(look::css(on ? AppTheme::dashEnableButtonColor : look::accentRed)));
    row->addWidget(mark);
    row->addStretch(1);
    return line;
}

QWidget* ConfigurePaymentGateway::buildCurrencies() {
    const QStringList codes = sortedCurrencyCodes(m_gateway.supportedCurrencyCodes);
    if (codes.isEmpty()) return nullptr;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("supportedCurrencies"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headingLabel(S::current().GATEWAYS_supportedCurrencies()));
    auto* chips = new QWidget;
    auto* wrap = new WrapLayout(chips, look::gatewayChipGap, look::gatewayChipGap);
    for (const QString& code : codes)
        wrap->addWidget(currencyChip(code));
    column->addWidget(chips);
    return box;
}

QWidget* ConfigurePaymentGateway::buildKeys() {
    const S& s = S::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("gatewayKeys"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading(s.CONFIGURE_GATEWAY_gatewayKeys(), s.CONFIGURE_GATEWAY_gatewayKeys(),
                              s.CONFIGURE_GATEWAY_theseKeysAreEssentialForConnectingTheGatewayToYour()));
    const QList<std::optional<QString>> titles = keyTitles(m_gateway);
    for (int k = 0; k < titles.size(); ++k) {
        if (!titles[k]) continue;
        CustomTextField* field = m_keyFields[k];
        field->setEnabled(!readOnly());
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        // Shows what was typed; a stored key is never here, only its mask.
        const bool hidden = field->input()->echoMode() == QLineEdit::Password;
        auto* reveal = new ActionButton(
            look::greyText, hidden ? solidIcon(0xF06E) : solidIcon(0xF070), // eye, eye slashed
            [this, field] {
                field->input()->setEchoMode(field->input()->echoMode() == QLineEdit::Password
                                                ? QLineEdit::Normal
                                                : QLineEdit::Password);
                redraw();
            },
            {.title = hidden ? s.CONFIGURE_GATEWAY_showKey() : s.CONFIGURE_GATEWAY_hideKey()});
        reveal->setObjectName(QStringLiteral("revealKey%1").arg(k + 1));
        row->addWidget(reveal);
        column->addLayout(row);
    }
    if (!hasAnyKeys(m_gateway))
        column->addWidget(
            plainLabel(s.CONFIGURE_GATEWAY_noKeysForThisPaymentGateway(), QStringLiteral("noKeys")));
    else if (m_merchantGateway && m_merchantGateway->hasKey1Value.value_or(false))
        column->addWidget(
            noteLabel(s.CONFIGURE_GATEWAY_savedKeysAreHidden(), QStringLiteral("savedKeysNote")));
    return box;
}

// Tab goes from one key to the next, so that keys copied one after another are pasted where they belong;
// the eyes come after the last key.
void ConfigurePaymentGateway::chainKeys() {
    QList<QWidget*> keys;
    QList<QWidget*> eyes;
    for (int k = 0; k < m_keyFields.size(); ++k) {
        if (!m_body->isAncestorOf(m_keyFields[k])) continue;
        keys.append(m_keyFields[k]->input());
        eyes.append(m_body->findChild<QWidget*>(QStringLiteral("revealKey%1").arg(k + 1)));
    }
    chainInReadingOrder(nullptr, keys + eyes);
}

QWidget* ConfigurePaymentGateway::buildActivation() {
    const S& s = S::current();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (activated()) {
        auto* remove = new SubmitButton(
            s.CONFIGURE_GATEWAY_deactivateGateway(), [this] { QCoro::connect(removeGateway(), this, [] {}); },
            true, look::accentRed);
        remove->setObjectName(QStringLiteral("deactivateGateway"));
        column->addWidget(remove, 0, Qt::AlignHCenter);
        return box;
    }
    m_activate = new SubmitButton(
        s.CONFIGURE_GATEWAY_activateGateway(), [this] { QCoro::connect(pressActivate(), this, [] {}); },
        areRequiredKeysFilled(m_gateway, keyTexts()), AppTheme::dashEnableButtonColor);
    m_activate->setObjectName(QStringLiteral("activateGateway"));
    column->addWidget(m_activate, 0, Qt::AlignHCenter);
    if (hasAnyKeys(m_gateway)) {
        auto* warning = new QWidget;
        auto* row = new QHBoxLayout(warning);
        row->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel;
        icon->setPixmap(iconPixmap(kWarningIcon, look::gatewayWarningIconSize, look::gatewayWarning));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(noteLabel(s.CONFIGURE_GATEWAY_activationRequiresAMinimalFeeToVerifyThatThePayment(),
                                 QStringLiteral("activationNote")),
                       1);
        column->addWidget(warning);
    }
    return box;
}

QWidget* ConfigurePaymentGateway::buildWebhook(const QString& url) {
    const S& s = S::current();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading(s.CONFIGURE_GATEWAY_webhookURL(), s.CONFIGURE_GATEWAY_webhookURL(),
                              s.CONFIGURE_GATEWAY_webhookURLDescription()));
    auto* frame = new Panel({.fill = look::gatewayBoxFill, .border = {}, .radius = look::gatewayBoxRadius});
    frame->setObjectName(QStringLiteral("webhookBox"));
    auto* row = new QHBoxLayout(frame);
    auto* address = plainLabel(url, QStringLiteral("webhookURL"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address->setLayoutDirection(Qt::LeftToRight);
    address->setWordWrap(true);
    row->addWidget(address, 1);
    auto* copy = new ActionButton(look::greyText, icons::copy, [this] { copyWebhookURL(); },
                                  {.title = s.CONFIGURE_GATEWAY_copyWebhookURL()});
    copy->setObjectName(QStringLiteral("copyWebhook"));
    row->addWidget(copy);
    column->addWidget(frame);
    return box;
}

void ConfigurePaymentGateway::copyWebhookURL() {
    const QString url = webhookAddress();
    if (url.isEmpty()) return;
    QApplication::clipboard()->setText(url);
    toastSuccessShow(S::current().CONFIGURE_GATEWAY_webhookURLCopied());
}

QWidget* ConfigurePaymentGateway::buildMethods() {
    const S& s = S::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("paymentMethods"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title =
        singleMethod()
            ? heading(s.CONFIGURE_GATEWAY_paymentMethod(), s.CONFIGURE_GATEWAY_paymentMethod(),
                      s.CONFIGURE_GATEWAY_paymentMethodSingleTooltip())
            : heading(s.CONFIGURE_GATEWAY_paymentMethods(), s.CONFIGURE_GATEWAY_paymentMethods(),
                      s.CONFIGURE_GATEWAY_paymentMethodsAllowYourCustomersToMakeTransactionsThroughThe());
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    if (!singleMethod())
        rows->addWidget(plainLabel(s.CONFIGURE_GATEWAY_pleaseEnablePaymentMeansForThisGateway()));
    QList<PaymentMeanEntity> means;
    for (const PaymentMeanEntity& mean : m_gateway.paymentMeans.value_or(QList<PaymentMeanEntity>()))
        if (!singleMethod() || mean.id == m_in.singleMeanId) means.append(mean);
    for (int i = 0; i < means.size(); ++i)
        rows->addWidget(buildMethodRow(means[i], i == means.size() - 1));
    if (!activated()) {
        // Drawn at half strength until the gateway is activated; still usable.
        dim(title, look::gatewayInactiveOpacity);
        dim(list, look::gatewayInactiveOpacity);
    }
    column->addWidget(title);
    column->addWidget(list);
    return box;
}

QWidget* ConfigurePaymentGateway::buildMethodRow(const PaymentMeanEntity& mean, bool last) {
    const qint64 meanId = mean.id.value_or(0);
    const bool on = methodIsOn(m_merchantGateway, meanId, singleMethod());
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("method_%1").arg(meanId));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    const AppThemeMarks::PaymentMethodOptions mark{.paymentMean = &mean, .paymentGetway = &m_gateway};
    AppThemeMarks::PaymentMethodOptions logo = mark;
    logo.size = look::gatewayMethodLogoSize;
    row->addWidget(AppThemeMarks::getPaymentMethod(meanId, logo));
    QString name = AppThemeMarks::paymentMethodLabel(meanId, &mean, &m_gateway);
    if (name.isEmpty())
        name = (SessionFacts::currentLocale() == QLatin1String("en") ? mean.titleEn : mean.titleAr)
                   .value_or(QString());
    auto* label = plainLabel(name, QStringLiteral("methodName"));
    label->setFont(look::gatewayMethodNameFont());
    // A long name ("Debit and credit cards - Thawani") takes a second line on a narrow window rather
    // than pushing the switch out of it.
    label->setWordWrap(true);
    row->addWidget(label, 1);
    const bool landscape = isLandscape(this);
    QWidget* restrict = on ? buildRestrictSwitch(mean) : nullptr;
    if (restrict && landscape) {
        // The switch keeps its room; the products button, when shown, comes on top of it.
        auto* manage = restrict->findChild<QWidget*>(QStringLiteral("manageAllowedProducts"));
        const int spacing = restrict->layout()->spacing();
        restrict->setMaximumWidth(look::gatewayRestrictMaxWidth +
                                  (manage ? manage->sizeHint().width() + std::max(spacing, 0) : 0));
        row->addWidget(restrict);
    }
    auto* toggle = new CustomSwitch(
        [this, meanId](bool value) {
            QCoro::connect(singleMethod() ? toggleSingleMethod(meanId, value) : toggleMethod(meanId, value),
                           this, [] {});
        },
        on, {.title = S::current().CONFIGURE_GATEWAY_ENABLE(), .enable = !readOnly()});
    toggle->setObjectName(QStringLiteral("methodSwitch_%1").arg(meanId));
    toggle->setFixedWidth(look::gatewaySwitchWidth);
    row->addWidget(toggle);
    column->addLayout(row);
    if (restrict && !landscape) column->addWidget(restrict);
    if (meanId == kCashOnDeliveryMean) column->addWidget(buildCashOnDelivery(on));
    if (meanId == kBankTransferMean) column->addWidget(buildBankAccounts());
    if ((meanId == kCashOnDeliveryMean || meanId == kBankTransferMean) && !last) column->addWidget(divider());
    return box;
}

QWidget* ConfigurePaymentGateway::buildRestrictSwitch(const PaymentMeanEntity& mean) {
    const S& s = S::current();
    const qint64 meanId = mean.id.value_or(0);
    const MerchantPaymentMeanEntity* record = storeRecordOf(m_means, setUpId(), mean.id);
    const bool restricted = record && record->restrictToSelectedProducts.value_or(false);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new CustomSwitch(
        [this, meanId](bool value) { QCoro::connect(setRestriction(meanId, value), this, [] {}); },
        restricted,
        {.title = s.CONFIGURE_GATEWAY_restrictToSelectedProducts(),
         .enable = !readOnly(),
         .tooltipTitle = s.CONFIGURE_GATEWAY_restrictToSelectedProducts(),
         .tooltipDescription = tooltipText(s.CONFIGURE_GATEWAY_restrictToSelectedProductsTooltip())});
    toggle->setObjectName(QStringLiteral("restrictSwitch_%1").arg(meanId));
    row->addWidget(toggle, 1);
    if (restricted) {
        auto* manage = new ActionButton(
            AppTheme::dashEditButtonColor, solidIcon(0xF07A), // cart
            [] {
                if (Router* router = Router::root())
                    router->push(QStringLiteral("/settings/payment-gateways/restricted-products"));
            },
            {.title = s.RESTRICTEDPAYMENTPRODUCTS_manageProducts()});
        manage->setObjectName(QStringLiteral("manageAllowedProducts"));
        row->addWidget(manage);
    }
    return box;
}

QList<QWidget*> ConfigurePaymentGateway::buildGatewayOptions() {
    if (!activated()) return {};
    const S& s = S::current();
    QList<QWidget*> options;
    if (m_gateway.id == kTamaraGatewayId) {
        const MerchantPaymentMeanEntity* record = methodIsOn(m_merchantGateway, kTamaraMean, false)
                                                      ? storeRecordOf(m_means, setUpId(), kTamaraMean)
                                                      : nullptr;
        options.append(buildOptionSwitch(
            [this](bool on) { QCoro::connect(toggleTamaraWidget(on), this, [] {}); },
            s.CONFIGURE_GATEWAY_enableTamaraWidget(), s.CONFIGURE_GATEWAY_tamaraWidgetDescription(),
            s.CONFIGURE_GATEWAY_tamaraWidget(), record && record->isTamaraWidgetEnabled.value_or(false),
            QStringLiteral("optionTamaraWidget")));
    }
    if (m_gateway.supportsAuthorizeCapture.value_or(false)) {
        options.append(buildOptionSwitch(
            [this](bool on) { QCoro::connect(saveAuthorizeCaptureSettings(on, std::nullopt), this, [] {}); },
            s.CONFIGURE_GATEWAY_keepAuthorizationOnOrderCancel(),
            s.CONFIGURE_GATEWAY_keepAuthorizationDescription(), s.CONFIGURE_GATEWAY_keepAuthorization(),
            m_keepAuthorization, QStringLiteral("optionKeepAuthorization")));
        options.append(buildOptionSwitch(
            [this](bool on) { QCoro::connect(saveAuthorizeCaptureSettings(std::nullopt, on), this, [] {}); },
            s.CONFIGURE_GATEWAY_issueInvoiceOnAuthorization(),
            s.CONFIGURE_GATEWAY_issueInvoiceOnAuthorizationDescription(), s.CONFIGURE_GATEWAY_invoiceTiming(),
            m_invoiceOnAuthorization, QStringLiteral("optionInvoiceOnAuthorization")));
    }
    return options;
}

QWidget* ConfigurePaymentGateway::buildOptionSwitch(std::function<void(bool)> onChanged, const QString& label,
                                                    const QString& tooltipText_, const QString& tooltipTitle,
                                                    bool value, const QString& name) {
    auto* option = new CustomSwitch(std::move(onChanged), value,
                                    {.title = label,
                                     .enable = !readOnly(),
                                     .tooltipTitle = tooltipTitle,
                                     .tooltipDescription = tooltipText(tooltipText_)});
    option->setObjectName(name);
    return option;
}

void ConfigurePaymentGateway::refreshSubmit() {
    if (!m_submit) return;
    if (m_in.singleMeanId == kCashOnDeliveryMean) {
        m_submit->setVisible(methodIsOn(m_merchantGateway, kCashOnDeliveryMean, true));
        m_submit->setActionEnabled(m_meansLoaded);
    } else {
        m_submit->setActionEnabled(m_banksLoaded);
    }
}

// ---- keys, activation, reload and removal --------------------------------------------------------------

QCoro::Task<> ConfigurePaymentGateway::pressActivate() {
    QPointer<ConfigurePaymentGateway> self(this);
    co_await activatePaymentGateway();
    if (!self) co_return;
    QCoro::connect(refreshGateway(), this, [] {});
    markChanged();
    redraw();
}

QCoro::Task<> ConfigurePaymentGateway::activatePaymentGateway() {
    QPointer<ConfigurePaymentGateway> self(this);
    if (readOnly()) co_return;
    if (!m_gateway.id) co_return;
    const qint64 gatewayId = *m_gateway.id;
    const Checked<api::GatewayActivationRequest> checked = checkActivation(gatewayId, m_gateway, keyTexts());
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        co_return;
    }
    // The overlay holds the screen while both calls run, so that one press opens one checkout.
    LoadingHold hold(this);
    const auto generated =
        co_await api::APICaller::instance().payments().generatePaymentGetwayActivation(*checked);
    if (!self || generated.failed() || generated.success() != true) co_return;
    const QString data = generated.entity() ? generated.entity()->data.value_or(QString()) : QString();
    if (data.isEmpty()) co_return;
    const media::CheckoutHandOff outcome = co_await media::handOffToCheckout(data);
    hold.release();
    switch (outcome) {
    case media::CheckoutHandOff::refused:
    case media::CheckoutHandOff::opened:
        break;
    case media::CheckoutHandOff::noAddress:
        report(gatewayId, QStringLiteral("Payment/Main returned no checkout URL"));
        break;
    case media::CheckoutHandOff::notOpened:
        report(gatewayId, QStringLiteral("Browser could not open the payment page"),
               QStringLiteral(", launchUrl returned false"));
        break;
    }
}

QCoro::Task<> ConfigurePaymentGateway::refreshGateway() {
    QPointer<ConfigurePaymentGateway> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().getMerchantPaymentGetways();
    if (!self || answer.failed()) co_return;
    hold.release();
    const QList<MerchantPaymentGetwayEntity> listed =
        answer.entity() ? *answer.entity() : QList<MerchantPaymentGetwayEntity>{};
    std::optional<MerchantPaymentGetwayEntity> found;
    for (const MerchantPaymentGetwayEntity& gateway : listed)
        if (gateway.paymentGetwayID && gateway.paymentGetwayID == m_gateway.id) {
            found = gateway;
            break;
        }
    if (found && found->paymentGetway) m_gateway = *found->paymentGetway;
    m_merchantGateway = found && found->id ? found : std::nullopt;
    applyStoredKeyMasks(); // what was typed goes
    settle(GatewayPart::keys);
    redraw();
}

void ConfigurePaymentGateway::updateMerchantPaymentGetways(qint64 gatewayId) {
    if (m_gateway.id != gatewayId) return;
    QCoro::connect(refreshGateway(), this, [] {});
}

QCoro::Task<> ConfigurePaymentGateway::removeGateway() {
    QPointer<ConfigurePaymentGateway> self(this);
    if (readOnly()) co_return;
    const S s = S::current();
    const bool yes = co_await confirm(this, kGatewayIcon, s.CONFIGURE_GATEWAY_deactivatePaymentGateway(),
                                      s.PAYMENT_GATEWAY_paymentGateway());
    if (!self || !yes) co_return;
    const std::optional<qint64> id = setUpId();
    if (!id) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().removeMerchantPaymentGetway(*id);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    markChanged();
    toastSuccessShow(s.CONFIGURE_GATEWAY_merchantPaymentGatewayRemovedSuccessfully());
    if (Router* router = Router::root()) router->back(true);
}

// ---- methods and options -------------------------------------------------------------------------------

QCoro::Task<> ConfigurePaymentGateway::toggleMethod(qint64 meanId, bool isOn) {
    QPointer<ConfigurePaymentGateway> self(this);
    const std::optional<qint64> id = setUpId();
    if (readOnly() || !activated() || !id || meanId == 0) {
        redraw(); // the switch shows the unchanged state
        co_return;
    }
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().toggleMerchantPaymentMean(
        *id, {.paymentMeanId = meanId, .isActive = isOn});
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) {
        redraw();
        co_return;
    }
    QCoro::connect(refreshGateway(), this, [] {});
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
    markChanged();
}

QCoro::Task<> ConfigurePaymentGateway::toggleSingleMethod(qint64 meanId, bool isOn) {
    QPointer<ConfigurePaymentGateway> self(this);
    if (!m_merchantGateway || readOnly()) {
        redraw();
        co_return;
    }
    bool countsOn = methodIsOn(m_merchantGateway, meanId, true);
    if (meanId == kBankTransferMean && m_banksLoaded) countsOn = countsOn && hasSavedBank(m_banks);
    if (!isOn && countsOn && m_in.otherActiveMethods == 0) {
        toastErrorShow(S::current().GATEWAYS_youMustKeepAtLeastOneActivePaymentMethod());
        redraw();
        co_return;
    }
    const bool done = co_await setDefaultGatewayMethod(this, *m_merchantGateway, isOn, meanId);
    if (!self) co_return;
    // Cash on delivery turned off: the next load's ticks and fees replace the unsaved ones.
    if (done && !isOn && meanId == kCashOnDeliveryMean) settle(GatewayPart::cashOnDelivery);
    markChanged();
    co_await refreshGateway();
    if (!self) co_return;
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
}

QCoro::Task<> ConfigurePaymentGateway::setRestriction(qint64 meanId, bool restricted) {
    QPointer<ConfigurePaymentGateway> self(this);
    const std::optional<qint64> id = setUpId();
    if (readOnly() || !activated() || !id || meanId == 0) {
        redraw();
        co_return;
    }
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().setMerchantPaymentMeanRestriction(
        *id, {.paymentMeanId = meanId, .restricted = restricted});
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) {
        redraw();
        co_return;
    }
    markChanged();
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
}

QCoro::Task<> ConfigurePaymentGateway::toggleTamaraWidget(bool isOn) {
    QPointer<ConfigurePaymentGateway> self(this);
    if (readOnly()) {
        redraw();
        co_return;
    }
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().toggleTamaraWidget(isOn);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) {
        redraw();
        co_return;
    }
    QCoro::connect(getMerchantPaymentMeans(), this, [] {});
    markChanged();
}

QCoro::Task<> ConfigurePaymentGateway::saveAuthorizeCaptureSettings(std::optional<bool> keepAuth,
                                                                    std::optional<bool> invoiceOnAuth) {
    QPointer<ConfigurePaymentGateway> self(this);
    if (!m_gateway.id || readOnly()) {
        redraw();
        co_return;
    }
    const bool keptBefore = m_keepAuthorization;
    const bool invoiceBefore = m_invoiceOnAuthorization;
    if (keepAuth) m_keepAuthorization = *keepAuth;
    if (invoiceOnAuth) m_invoiceOnAuthorization = *invoiceOnAuth;
    redraw();
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().payments().updateMerchantGatewayAuthorizeCaptureSettings(
            {.paymentGetwayID = *m_gateway.id,
             .keepAuthorizationOnOrderCancel = m_keepAuthorization,
             .issueInvoiceOnAuthorization = m_invoiceOnAuthorization});
    if (!self) co_return;
    hold.release();
    if (!answer.failed() && answer.success() == true) {
        markChanged();
        co_return;
    }
    m_keepAuthorization = keptBefore;
    m_invoiceOnAuthorization = invoiceBefore;
    redraw();
    const QString message = answer.message();
    // A refusal with a message has shown it already; the others get this screen's own.
    if (message.isEmpty()) toastErrorShow(S::current().CONFIGURE_GATEWAY_cannotSaveAuthorizationSettings());
}

} // namespace velmora::payments

#include "moc_configure_payment_gateway.cpp"
