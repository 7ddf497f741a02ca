#include "features/admin/domain/domain_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/section_header.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::admin {

namespace domain_view {

constexpr IconGlyph kTrailingIcon = solidIcon(0xF0AC); // globe
constexpr IconGlyph kFullIcon = solidIcon(0xF0C1);     // link
constexpr IconGlyph kCopyIcon = regularIcon(0xF0C5);   // copy
constexpr IconGlyph kOpenIcon = solidIcon(0xF35D);     // up-right-from-square
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);  // triangle-exclamation
constexpr IconGlyph kErrorIcon = solidIcon(0xF06A);    // circle-exclamation
constexpr IconGlyph kCheckIcon = solidIcon(0xF058);    // circle-check
constexpr IconGlyph kServerIcon = solidIcon(0xF233);   // server
constexpr IconGlyph kDialogIcon = solidIcon(0xF0AC);   // globe

// The sample word of the two help examples (the catalogs' sentences name it too).
const QString kSampleWord = QStringLiteral("lomaria");
const QString kOwnDomainPrefix = QStringLiteral("https://www.");
// These two stay English in both languages.
const QString kNameserversNotAvailable = QStringLiteral("Nameservers not available.");
const QString kCopyToClipboard = QStringLiteral("Copy to clipboard");

bool isLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QLabel* leftToRight(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* richText(const QString& html) {
    auto* label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

QString bold(const QString& text, const QColor& colour) {
    return QStringLiteral("<b style=\"color:%1\">%2</b>").arg(look::css(colour), text.toHtmlEscaped());
}

// A filled button of the page and its dialogs.
QPushButton* filledButton(const QString& text, const QColor& colour, const char* name) {
    ButtonLook filled = filledButtonLook(colour);
    filled.radius = look::domainButtonRadius;
    filled.paddingX = look::domainButtonPadding;
    filled.disabledFill = look::inactiveGrey;
    filled.font = look::submitLabelFont();
    QPushButton* button = lookButton(text, filled);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(look::domainButtonHeight);
    return button;
}

QWidget* iconLabel(IconGlyph icon, const QColor& colour, int size = look::domainIconSize) {
    auto* label = new QLabel;
    label->setPixmap(iconPixmap(icon, size, colour));
    label->setFixedSize(size, size);
    return label;
}

// The page's lines (an icon before its text, an address before its buttons) stay lines at every width.
constexpr OrientRowColumn::Options kLine{.gap = look::adminOptionGap, .staysRow = true};

void copyToClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QWidget* trailingHelp() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrappedText(s.STOREVIEW_trailingDomainIsTheDomainOfTheStoreInThis()));
    column->addWidget(leftToRight(u'(' + s.STOREVIEW_trailingDomain() + u')' + storeHostSuffix(),
                                  look::domainAddressFont()));
    column->addWidget(wrappedText(s.STOREVIEW_soIfYouUseForExampleCoffeeshopItWillBe()));
    column->addWidget(leftToRight(kSampleWord + storeHostSuffix(), look::domainAddressFont()));
    return holder;
}

QWidget* fullHelp() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrappedText(s.STOREVIEW_fullDomainIsTheDomainOfTheStoreInA()));
    column->addWidget(leftToRight(QStringLiteral("https://") + kSampleWord + QStringLiteral(".com"),
                                  look::domainAddressFont()));
    column->addWidget(wrappedText(s.STOREVIEW_toUseFullDomain()));
    const auto plain = [](const QString& text) { return text.toHtmlEscaped(); };
    column->addWidget(richText(QStringLiteral("1. ") + plain(s.STOREVIEW_registerADomainFromWebsitesLike()) +
                               bold(QStringLiteral(" GoDaddy "), look::domainRegistrarRed) +
                               plain(s.STOREVIEW_or()) +
                               bold(QStringLiteral(" Namecheap. "), look::domainRegistrarRed)));
    column->addWidget(
        richText(QStringLiteral("2. ") + plain(s.DOMAIN_tooltipStep2ClickConfigure()) +
                 QStringLiteral(" <span style=\"background:%1; color:%2\">%3</span>")
                     .arg(look::css(look::domainHighlight), look::css(look::domainHighlightText),
                          plain(s.STOREVIEW_configureFullDomain())) +
                 plain(s.DOMAIN_tooltipStep2EnterAndRequest())));
    column->addWidget(wrappedText(QStringLiteral("3. ") + s.DOMAIN_tooltipStep3SetNameservers()));
    column->addWidget(wrappedText(QStringLiteral("4. ") + s.DOMAIN_tooltipStep4WaitPropagation()));
    return holder;
}

// One nameserver: its icon, the name to select and a copy button.
QWidget* nameserverRow(const QString& nameserver) {
    auto* name = new QLabel(nameserver);
    name->setObjectName(QStringLiteral("nameserver"));
    name->setTextFormat(Qt::PlainText);
    name->setLayoutDirection(Qt::LeftToRight);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(look::domainNameserverSize);
    name->setFont(mono);
    auto* copy = new ActionButton(look::greyText, kCopyIcon,
                                  [nameserver] {
                                      copyToClipboard(nameserver);
                                      toastInfoShow(S::current().DOMAIN_nameserversCopied() +
                                                    QStringLiteral(": ") + nameserver);
                                  },
                                  {.title = kCopyToClipboard});
    copy->setObjectName(QStringLiteral("copyNameserver"));
    auto* line = new OrientRowColumn({iconLabel(kServerIcon, look::greyText), name, copy}, kLine);
    line->box()->setStretch(1, 1);
    line->setLayoutDirection(Qt::LeftToRight);
    return line;
}

void showNameservers(QWidget* context, const DomainDialogState& state) {
    if (!state.nameserver1 || !state.nameserver2) {
        toastErrorShow(kNameserversNotAvailable);
        return;
    }
    const S s = S::current();
    AlertDialogOptions options;
    options.width = look::domainNameserverDialogWidth;
    AlertDialog* dialog =
        customAlertDialog({wrappedText(s.DOMAIN_hookNameservers()), nameserverRow(*state.nameserver1),
                           nameserverRow(*state.nameserver2)},
                          context, kServerIcon, s.DOMAIN_cloudflareNameservers(), options);
    if (dialog) dialog->setObjectName(QStringLiteral("nameserversDialog"));
}

// The configuration dialog's body: the connected panel, or the domain field with its three steps. The
// field stays while the person types; the rest follows the state.
class ConfigurationBody : public QWidget {
public:
    ConfigurationBody(DomainDialogState state, DomainView* page)
        : m_state(std::move(state))
        , m_page(page) {
        const S s = S::current();
        const bool readOnly = PageAccess::currentPageIsReadOnly();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::adminFormGap);

        m_connected = new QWidget;
        auto* connected = new QVBoxLayout(m_connected);
        connected->setContentsMargins(0, 0, 0, 0);
        connected->addWidget(iconLabel(kCheckIcon, look::successGreen, look::domainConnectedIconSize), 0,
                             Qt::AlignHCenter);
        auto* working = new QLabel(s.DOMAIN_domainConnectedAndWorking());
        working->setFont(look::domainBoldFont());
        working->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::accentGreen)));
        working->setAlignment(Qt::AlignCenter);
        working->setWordWrap(true);
        connected->addWidget(working);
        m_connectedDomain = new QLabel;
        m_connectedDomain->setObjectName(QStringLiteral("connectedDomain"));
        m_connectedDomain->setTextFormat(Qt::PlainText);
        m_connectedDomain->setAlignment(Qt::AlignCenter);
        m_connectedDomain->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        connected->addWidget(m_connectedDomain);
        auto* viewConnected = filledButton(s.DOMAIN_viewNameservers(), look::accentBlue, "viewNameservers");
        auto* remove = filledButton(s.DOMAIN_deleteFullDomain(), look::dangerText, "deleteDomain");
        remove->setEnabled(!readOnly);
        connected->addWidget(viewConnected, 0, Qt::AlignHCenter);
        connected->addWidget(remove, 0, Qt::AlignHCenter);
        column->addWidget(m_connected);

        m_form = new QWidget;
        auto* form = new QVBoxLayout(m_form);
        form->setContentsMargins(0, 0, 0, 0);
        form->setSpacing(look::adminFormGap);
        CustomTextField::Options field;
        field.hint = s.STOREVIEW_domainLink();
        field.icon = kFullIcon;
        field.text = m_state.domain;
        field.readOnly = readOnly;
        field.onChanged = [this](const QString& text) { typed(text); };
        m_field = new CustomTextField(field);
        m_field->setObjectName(QStringLiteral("domainField"));
        form->addWidget(m_field);
        form->addWidget(wrappedText(QStringLiteral("1. ") + s.DOMAIN_enterDomainThenClickRequest()));
        m_send = filledButton(s.STOREVIEW_request(), AppTheme::palette().color1, "sendRequest");
        m_cancel = filledButton(s.DOMAIN_cancelDomainRequest(), look::dangerText, "cancelRequest");
        form->addWidget(m_send);
        form->addWidget(m_cancel);
        m_step2 = new QWidget;
        auto* step2 = new QVBoxLayout(m_step2);
        step2->setContentsMargins(0, 0, 0, 0);
        step2->addWidget(wrappedText(QStringLiteral("2. ") + s.DOMAIN_hookNameservers()));
        auto* viewRequested = filledButton(s.DOMAIN_viewNameservers(), look::accentBlue, "viewNameservers");
        step2->addWidget(viewRequested);
        form->addWidget(m_step2);
        m_step3 = wrappedText(QStringLiteral("3. ") + s.DOMAIN_waitForPropagation());
        form->addWidget(m_step3);
        column->addWidget(m_form);

        for (QPushButton* view : {viewConnected, viewRequested})
            connect(view, &QPushButton::clicked, this, [this] { showNameservers(this, m_state); });
        connect(m_send, &QPushButton::clicked, this, [this] { QCoro::connect(send(), this, [] {}); });
        connect(m_cancel, &QPushButton::clicked, this, [this] { QCoro::connect(end(false), this, [] {}); });
        connect(remove, &QPushButton::clicked, this, [this] { QCoro::connect(end(true), this, [] {}); });
        // Return in the field sends, as the button would.
        connect(m_field->input(), &QLineEdit::returnPressed, this, [this] {
            if (m_send->isVisible() && m_send->isEnabled()) m_send->click();
        });
        showState();
    }

    void setDialog(AlertDialog* dialog) { m_dialog = dialog; }

private:
    void typed(const QString& text) {
        m_state.domain = text;
        m_state.requested = false;
        m_state.completed = false;
        m_state.nameserver1.reset();
        m_state.nameserver2.reset();
        showState();
    }

    void showState() {
        const bool readOnly = PageAccess::currentPageIsReadOnly();
        m_connected->setVisible(m_state.completed);
        m_form->setVisible(!m_state.completed);
        m_connectedDomain->setText(m_state.domain);
        m_send->setVisible(!m_state.requested);
        m_cancel->setVisible(m_state.requested);
        m_send->setEnabled(!readOnly && !m_state.domain.isEmpty());
        m_cancel->setEnabled(!readOnly);
        for (QWidget* step : {m_step2, static_cast<QWidget*>(m_step3)}) {
            auto* effect = new QGraphicsOpacityEffect(step);
            effect->setOpacity(m_state.requested ? 1.0 : look::domainDimmedOpacity);
            step->setGraphicsEffect(effect);
        }
        m_step2->setAttribute(Qt::WA_TransparentForMouseEvents, !m_state.requested);
        for (QWidget* child : m_step2->findChildren<QPushButton*>())
            child->setFocusPolicy(m_state.requested ? Qt::StrongFocus : Qt::NoFocus);
    }

    QCoro::Task<> send() {
        QPointer<ConfigurationBody> self(this);
        if (PageAccess::currentPageIsReadOnly()) co_return;
        const QString domain = m_field->text(); // as typed: the server checks it
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().storeAdmin().requestDomainRegisteration(domain);
        if (!self || answer.failed() || answer.success() != true) co_return;
        hold.release();
        toastSuccessShow(S::current().STOREVIEW_fullDomainRequestSentSuccessfully());
        const DomainRegistrationEntity* request = answer.entity();
        m_state.requested = true;
        m_state.nameserver1 = request ? request->nameserver1 : std::nullopt;
        m_state.nameserver2 = request ? request->nameserver2 : std::nullopt;
        showState();
    }

    QCoro::Task<> end(bool deleting) {
        QPointer<ConfigurationBody> self(this);
        if (PageAccess::currentPageIsReadOnly()) co_return;
        const S s = S::current();
        const bool sure = co_await confirmWithButtons(
            this, deleting ? kErrorIcon : kWarningIcon,
            deleting ? s.DOMAIN_deleteFullDomainConfirmTitle() : s.DOMAIN_cancelDomainConfirmTitle(),
            deleting ? s.DOMAIN_deleteFullDomainConfirmMessage() : s.DOMAIN_cancelDomainConfirmMessage(),
            {.confirmText = deleting ? s.DOMAIN_deleteFullDomain() : s.DOMAIN_cancelDomainRequest(),
             .confirmColour = look::dangerText});
        if (!self || !sure) co_return;
        // The page survives the dialog's closing; the dialog may not.
        const QPointer<DomainView> page = m_page;
        const QPointer<AlertDialog> dialog = m_dialog;
        LoadingHold hold(page ? static_cast<QObject*>(page) : this);
        api::StoreAdminEndpoints& calls = api::APICaller::instance().storeAdmin();
        const auto answer =
            co_await (deleting ? calls.deleteCompletedDomainByMerchant() : calls.cancelDomainRegisteration());
        if (answer.failed() || answer.success() != true) co_return;
        hold.release();
        toastSuccessShow(deleting ? S::current().DOMAIN_domainDeletedSuccessfully()
                                  : S::current().DOMAIN_domainRequestCancelled());
        if (page) QCoro::connect(page->loadDomainRefuseState(), page.data(), [] {});
        if (dialog) dialog->closeDialog();
    }

    DomainDialogState m_state;
    QPointer<DomainView> m_page;
    QPointer<AlertDialog> m_dialog;
    QWidget* m_connected;
    QLabel* m_connectedDomain;
    QWidget* m_form;
    CustomTextField* m_field;
    QPushButton* m_send;
    QPushButton* m_cancel;
    QWidget* m_step2;
    QLabel* m_step3;
};

} // namespace domain_view

QValidator::State SubDomainValidator::validate(QString& input, int& position) const {
    QString kept;
    kept.reserve(input.size());
    int cursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (!domain_view::isLetterOrDigit(input[i])) continue;
        kept.append(input[i].toLower());
        if (i < position) ++cursor;
    }
    input = kept;
    position = cursor;
    return Acceptable;
}

void SubDomainValidator::fixup(QString& input) const {
    int end = int(input.size());
    (void)validate(input, end);
}

DomainDialogState dialogStateOf(bool readSucceeded, const std::optional<DomainRegistrationEntity>& request) {
    DomainDialogState state;
    if (!readSucceeded) return state;
    const std::optional<qint64> stateId = request ? request->stateId : std::nullopt;
    if (stateId == 3) return state;
    state.requested = true;
    state.domain = request ? request->domain.value_or(QString()) : QString();
    state.nameserver1 = request ? request->nameserver1 : std::nullopt;
    state.nameserver2 = request ? request->nameserver2 : std::nullopt;
    state.completed = stateId == 2;
    return state;
}

DomainRefusal refusalOf(bool readSucceeded, const std::optional<DomainRegistrationEntity>& request) {
    if (!readSucceeded || !request || request->stateId != 3) return {};
    return {.refused = true, .reason = request->refuseReason};
}

QString storeHostSuffix() {
    return u'.' + session::storeHost() + u'/';
}

DomainView::DomainView(QWidget* parent)
    : QWidget(parent) {
    auto* scroll = transparentScroll();
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_body);
    m_frame = new TitleWidget(scroll, false, S::current().DOMAIN_SETTINGS_domainSettings(),
                              {.loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_page = new EditorPage<DomainEntries, QString>(
        this, DomainEntries{}, [this] { return DomainEntries{m_subDomainText}; },
        [](const DomainEntries& typed) -> Checked<QString> { return typed.subDomain; });
    rebuild();
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().DOMAIN_SETTINGS_domainSettings());
        rebuild();
    });
    QCoro::connect(getCompanyProfile(), this, [] {});
}

QCoro::Task<> DomainView::getCompanyProfile() {
    QPointer<DomainView> self(this);
    const auto response = co_await api::APICaller::instance().session().getMerchantCompanyProfile();
    if (!self) co_return;
    m_answered = true;
    const CompanyEntity* profile = response.failed() ? nullptr : response.entity();
    m_profile = profile ? std::optional<CompanyEntity>(*profile) : std::nullopt;
    m_subDomainText = m_profile ? m_profile->trailingDomain.value_or(QString()) : QString();
    m_ownDomainText = m_profile ? m_profile->fullDomain.value_or(QString()) : QString();
    m_index = m_profile && m_profile->isTrailingDomainActive == false ? 1 : 0;
    m_frame->setLoading(false);
    if (m_subDomain) m_subDomain->setText(m_subDomainText);
    m_page->setLoaded(m_page->current());
    moveTab(m_index);
    showState();
    QCoro::connect(loadDomainRefuseState(), this, [] {});
}

QCoro::Task<> DomainView::loadDomainRefuseState() {
    QPointer<DomainView> self(this);
    const auto answer = co_await api::APICaller::instance().storeAdmin().getDomainRegisterationRequest();
    if (!self) co_return;
    const bool succeeded = !answer.failed() && answer.success() == true;
    const DomainRegistrationEntity* request = succeeded ? answer.entity() : nullptr;
    m_refusal = refusalOf(succeeded, request ? std::optional(*request) : std::nullopt);
    showState();
}

QCoro::Task<> DomainView::switchDomainType(int index) {
    QPointer<DomainView> self(this);
    if (index == m_index) co_return;
    if (PageAccess::currentPageIsReadOnly()) {
        moveTab(m_index);
        co_return;
    }
    if (index == 1 && m_ownDomainText.isEmpty()) {
        toastErrorShow(S::current().STOREVIEW_fullDomainCannotBeUsedUntilItsLinked());
        moveTab(m_index);
        co_return;
    }
    m_index = index;
    if (!m_profile) co_return;
    CompanyEntity sent = *m_profile;
    sent.isTrailingDomainActive = index == 0;
    m_profile->isTrailingDomainActive = index == 0;
    const bool done = co_await saveCompanyProfile(this, sent);
    if (!self) co_return;
    if (!done) {
        m_index = 1 - index;
        m_profile->isTrailingDomainActive = m_index == 0;
        moveTab(m_index);
        showState();
        co_return;
    }
    toastSuccessShow(S::current().DOMAIN_SETTINGS_domainUpdatedSuccessfully());
    QCoro::connect(session::updateWebsiteURL(), this, [] {});
    co_await getCompanyProfile();
}

QCoro::Task<> DomainView::updateTrailingDomain() {
    QPointer<DomainView> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    const bool saved =
        (co_await m_page->saveInPlace(
             [](const QString& subDomain) {
                 return api::APICaller::instance().storeAdmin().updateMerchantTrailingDomain(subDomain);
             },
             s.STOREVIEW_trailingDomainUpdatedSuccessfully(),
             {.refusedText = s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()}))
            .has_value();
    if (self && saved) QCoro::connect(session::updateWebsiteURL(), this, [] {});
}

QCoro::Task<> DomainView::openConfiguration() {
    QPointer<DomainView> self(this);
    DomainDialogState state;
    {
        LoadingHold hold(this);
        const auto answer = co_await api::APICaller::instance().storeAdmin().getDomainRegisterationRequest();
        if (!self) co_return;
        const bool succeeded = !answer.failed() && answer.success() == true;
        const DomainRegistrationEntity* request = succeeded ? answer.entity() : nullptr;
        state = dialogStateOf(succeeded, request ? std::optional(*request) : std::nullopt);
    }
    auto* body = new domain_view::ConfigurationBody(state, this);
    // As tall as what it shows (scrolling only in a window too low for it), its lines as wide as it.
    AlertDialogOptions options;
    options.width = look::domainDialogWidth;
    options.maxHeight = window() ? window()->height() : 0;
    options.cross = CrossAlignment::stretch;
    m_dialog = customAlertDialog({body}, this, domain_view::kDialogIcon,
                                 S::current().STOREVIEW_fullDomainConfiguration(), options);
    if (!m_dialog) co_return;
    m_dialog->setObjectName(QStringLiteral("domainConfiguration"));
    body->setDialog(m_dialog);
}

AlertDialog* DomainView::configurationDialog() const {
    return m_dialog.data();
}

QString DomainView::subDomainAddress() const {
    return m_subDomainText + storeHostSuffix();
}

bool DomainView::hasChanges() const {
    return m_page->dirty();
}

QString DomainView::ownDomainAddress() const {
    return m_ownDomainText.isEmpty() ? QString() : domain_view::kOwnDomainPrefix + m_ownDomainText;
}

void DomainView::moveTab(int index) {
    if (!m_tabs) return;
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void DomainView::rebuild() {
    if (m_content) m_content->deleteLater();
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminGroupGap);
    column->addWidget(topRow());

    QWidget* first = subDomainSection();
    QWidget* second = ownDomainSection();
    column->addWidget(twoPartCard(first, second));
    column->addStretch(1);
    m_column->addWidget(m_content);
    showState();
}

QWidget* DomainView::topRow() {
    const S s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* trailingTip = new WidgetTooltip(domain_view::trailingHelp(), s.STOREVIEW_trailingDomain(),
                                          {.width = look::domainTrailingTooltipWidth});
    auto* fullTip = new WidgetTooltip(domain_view::fullHelp(), s.STOREVIEW_fullDomain(),
                                      {.width = look::domainFullTooltipWidth});
    m_tabs = new TabStrip({.indicator = look::domainTabIndicator,
                           .line = look::dividerLine,
                           .paddingX = 0,
                           .paddingY = 0,
                           .height = look::domainTabsHeight,
                           .expanding = true});
    m_tabs->setObjectName(QStringLiteral("domainTabs"));
    m_tabs->setFixedWidth(look::domainTabsWidth);
    m_tabs->setTabTexts({s.STOREVIEW_trailing(), s.STOREVIEW_full()});
    m_tabs->setCurrentIndex(m_index);
    m_tabs->setEnabled(!readOnly);
    connect(m_tabs, &TabStrip::currentChanged, this,
            [this](int index) { QCoro::connect(switchDomainType(index), this, [] {}); });
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(trailingTip);
    line->addWidget(m_tabs);
    line->addWidget(fullTip);
    line->addStretch(1);
    return holder;
}

QWidget* DomainView::addressRow(QLabel* address, bool own, const char* name) {
    const S s = S::current();
    address->setObjectName(QString::fromLatin1(name));
    auto* copy = new ActionButton(look::greyText, domain_view::kCopyIcon,
                                  [this, own] {
                                      const QString text = own ? ownDomainAddress() : subDomainAddress();
                                      if (text.isEmpty()) return;
                                      domain_view::copyToClipboard(text);
                                      toastInfoShow(S::current().DOMAIN_SETTINGS_urlCopiedSuccessfully());
                                  },
                                  {.title = s.DOMAIN_SETTINGS_copyUrl()});
    copy->setObjectName(QString::fromLatin1(name) + QStringLiteral("Copy"));
    auto* open = new ActionButton(look::greyText, domain_view::kOpenIcon,
                                  [this] { QCoro::connect(session::openStoreWebsite(), this, [] {}); },
                                  {.title = s.MAIN_PAGE_openStoreWebsite()});
    open->setObjectName(QString::fromLatin1(name) + QStringLiteral("Open"));
    auto* line = new OrientRowColumn({address, copy, open}, domain_view::kLine);
    line->box()->addStretch(1);
    line->setLayoutDirection(Qt::LeftToRight); // an address reads left to right in both languages
    return line;
}

QWidget* DomainView::subDomainSection() {
    const S s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(new Header(s.STOREVIEW_trailingDomain(), domain_view::kTrailingIcon));

    CustomTextField::Options options;
    options.icon = domain_view::kTrailingIcon;
    options.text = m_subDomainText;
    options.enabled = !readOnly;
    options.readOnly = readOnly;
    options.inputFormatter = new SubDomainValidator(holder);
    options.onChanged = [this](const QString& text) {
        m_subDomainText = text;
        if (m_subAddress) m_subAddress->setText(subDomainAddress());
    };
    options.onSubmitted = [this](const QString&) {
        if (m_update && m_update->isEnabled()) QCoro::connect(updateTrailingDomain(), this, [] {});
    };
    m_subDomain = new CustomTextField(options);
    m_subDomain->setObjectName(QStringLiteral("subDomain"));
    column->addWidget(m_subDomain);
    column->addWidget(helpText(s.DOMAIN_SETTINGS_onlySmallLettersCanBeUsedForSeoPurposes()));
    m_update = new SubmitButton(
        s.STOREVIEW_updateTrailingDomain(), [this] { QCoro::connect(updateTrailingDomain(), this, [] {}); },
        true);
    m_update->setObjectName(QStringLiteral("updateTrailingDomain"));
    column->addWidget(m_update, 0, Qt::AlignLeading);
    auto* warning = wrappedText(s.STOREVIEW_trailingDomainCanBeChangedOnceEveryMonthPleaseUpdate());
    warning->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerText)));
    auto* warningLine = new OrientRowColumn(
        {domain_view::iconLabel(domain_view::kWarningIcon, look::dangerText), warning}, domain_view::kLine);
    warningLine->box()->setStretch(1, 1);
    column->addWidget(warningLine);
    m_subAddress = domain_view::leftToRight(subDomainAddress(), look::domainAddressFont());
    column->addWidget(addressRow(m_subAddress, false, "subDomainAddress"));
    column->addStretch(1);
    return holder;
}

QWidget* DomainView::ownDomainSection() {
    const S s = S::current();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adminFormGap);
    column->addWidget(new Header(s.STOREVIEW_fullDomain(), domain_view::kFullIcon));
    auto* configure = domain_view::filledButton(s.STOREVIEW_configureFullDomain(), AppTheme::palette().color1,
                                                "configureFullDomain");
    connect(configure, &QPushButton::clicked, this,
            [this] { QCoro::connect(openConfiguration(), this, [] {}); });
    column->addWidget(configure, 0, Qt::AlignLeading);

    auto* refusalBox = new Panel({.fill = look::domainRefusalFill,
                                  .border = QColor(),
                                  .radius = look::domainBoxRadius,
                                  .padding = look::domainBoxPadding});
    refusalBox->setObjectName(QStringLiteral("refusalBox"));
    m_refusalBox = refusalBox;
    QVBoxLayout* box = refusalBox->body();
    auto* refused = new QLabel(s.DOMAIN_requestRefused());
    refused->setFont(look::domainBoldFont());
    refused->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerText)));
    auto* refusedLine = new OrientRowColumn(
        {domain_view::iconLabel(domain_view::kErrorIcon, look::dangerText), refused}, domain_view::kLine);
    refusedLine->box()->setStretch(1, 1);
    box->addWidget(refusedLine);
    m_refusalReason = wrappedText(QString());
    m_refusalReason->setObjectName(QStringLiteral("refusalReason"));
    box->addWidget(m_refusalReason);
    column->addWidget(m_refusalBox);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("domainStatus"));
    m_status->setTextFormat(Qt::RichText);
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    m_ownAddress = domain_view::leftToRight(QString(), look::domainAddressFont());
    column->addWidget(addressRow(m_ownAddress, true, "ownDomainAddress"));
    column->addStretch(1);
    return holder;
}

void DomainView::showState() {
    if (!m_status) return;
    const S s = S::current();
    // The status reads whether the profile has an own domain at all; the address row and the switch
    // read its text.
    const bool linked = m_profile && m_profile->fullDomain.has_value();
    m_status->setText(s.STOREVIEW_fullDomainStatus().toHtmlEscaped() +
                      QStringLiteral("<span style=\"color:%1\">%2</span>")
                          .arg(look::css(linked ? look::accentGreen : look::dangerText),
                               (linked ? s.DOMAIN_SETTINGS_linkedAndReady() : s.DOMAIN_SETTINGS_notLinked())
                                   .toHtmlEscaped()));
    m_ownAddress->setText(ownDomainAddress());
    m_subAddress->setText(subDomainAddress());
    m_refusalBox->setVisible(m_refusal.refused);
    const QString reason = m_refusal.reason.value_or(QString());
    m_refusalReason->setVisible(!reason.isEmpty());
    m_refusalReason->setText(s.DOMAIN_refuseReason() + QStringLiteral(": ") + reason);
}

} // namespace velmora::admin

#include "moc_domain_view.cpp"
