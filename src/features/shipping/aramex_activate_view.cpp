#include "features/shipping/aramex_activate_view.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "features/media/identity_approval_widget.h"
#include "features/shipping/delivery_companies_view.h"
#include "features/shipping/shipping_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "net/remote_picture.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace aramex_activate {

constexpr IconGlyph eyeOpen = regularIcon(0xF06E);    // eye
constexpr IconGlyph eyeCrossed = regularIcon(0xF070); // eye-slash
constexpr int kUserName = 0;
constexpr int kPassword = 1;
constexpr int kAccountNumber = 2;
constexpr int kPin = 3;
constexpr int kAccountEntity = 4;
// What a stored secret shows in place of itself.
const QString kStoredMark = QStringLiteral("••••••••");

// The object names of the five fields, in their order.
QString fieldName(int k) {
    static const QStringList names{QStringLiteral("aramexUserName"), QStringLiteral("password"),
                                   QStringLiteral("aramexAccountNumber"), QStringLiteral("pin"),
                                   QStringLiteral("aramexAccountEntity")};
    return names.value(k);
}

QStringList fieldLabels() {
    const S s = S::current();
    return {s.LOGINVIEW_email(), s.LOGINVIEW_password(), s.ARAMEX_accountNumber(), s.ARAMEX_accountPin(),
            s.ARAMEX_accountEntity()};
}

} // namespace aramex_activate

using namespace aramex_activate;

AramexButton aramexButton(int tab, const std::optional<AramexDeliveryAccountEntity>& account,
                          std::optional<qint64> identityState) {
    const bool platformAccount = account && account->isPlatformAccount.value_or(false);
    if (tab == 0) return {.activated = account && !platformAccount, .platform = false};
    return {.activated = platformAccount && identityState == 2, .platform = true};
}

Checked<api::AramexAccountRequest> checkOwnAccount(const QStringList& fields) {
    const QStringList labels = fieldLabels();
    for (int k = 0; k < labels.size(); ++k)
        if (fields.value(k).trimmed().isEmpty())
            return FieldProblem{fieldName(k), labels[k] + u' ' + S::current().isRequired()};
    return api::AramexAccountRequest{.isPlatformAccount = false,
                                     .accountNumber = fields[kAccountNumber],
                                     .accountPin = fields[kPin],
                                     .username = fields[kUserName],
                                     .password = fields[kPassword],
                                     .accountEntity = fields[kAccountEntity]};
}

QString platformRefusal(std::optional<qint64> identityState) {
    const S s = S::current();
    if (identityState == 2) return {};
    if (identityState == 1)
        return s.activate() + u' ' + s.ARAMEX_velmoraAramexService() + u' ' + s.WaitingForApproval();
    return s.IDENTITY_SendIdentityRequest() + u' ' + s.isRequired();
}

AramexActivateView::AramexActivateView(std::optional<DeliveryCompanyEntity> company, QWidget* parent)
    : QWidget(parent)
    , m_company(std::move(company)) {
    setObjectName(QStringLiteral("aramexActivate"));
    const S s = S::current();
    m_logo = new QLabel;
    m_logo->setFixedSize(look::shipAramexLogoWidth, look::shipAramexLogoHeight);
    m_logo->setAlignment(Qt::AlignCenter);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tabRow = new QHBoxLayout;
    auto* tabs = new TabStrip({.indicator = 0,
                               .chosenFill = &DashboardPalette::color1,
                               .chosenText = look::white,
                               .radius = look::shipCardRadius,
                               .paddingX = look::shipPad,
                               .paddingY = look::shipSmallGap,
                               .expanding = true},
                              body);
    tabs->setTabCount(2);
    m_tabs = tabs;
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { selectTab(index); });
    tabRow->addWidget(m_tabs, 1);
    auto* omanOnly = new QLabel;
    omanOnly->setWordWrap(true);
    omanOnly->setObjectName(QStringLiteral("omanOnly"));
    tabRow->addWidget(
        new WidgetTooltip(omanOnly, s.ARAMEX_velmoraAramexService(), {.width = look::shipTooltipWidth}));
    column->addLayout(tabRow);

    m_pages = new QStackedWidget(body);
    auto* own = new QWidget;
    auto* ownColumn = new QVBoxLayout(own);
    ownColumn->setContentsMargins(0, look::shipGap, 0, 0);
    const QStringList labels = fieldLabels();
    for (int k = 0; k < labels.size(); ++k) {
        QToolButton* eye = nullptr;
        if (k == kPassword || k == kPin) {
            eye = new QToolButton;
            eye->setObjectName(QStringLiteral("eye"));
            eye->setAutoRaise(true);
            eye->setCursor(Qt::PointingHandCursor);
        }
        auto* field = new CustomTextField({.label = labels[k],
                                           .icon = std::nullopt,
                                           .suffix = eye,
                                           .obscure = k == kPassword || k == kPin});
        field->setObjectName(fieldName(k));
        if (eye) {
            bool* hidden = k == kPassword ? &m_passwordHidden : &m_pinHidden;
            const auto show = [eye, field, hidden] {
                field->input()->setEchoMode(*hidden ? QLineEdit::Password : QLineEdit::Normal);
                eye->setIcon(
                    QIcon(iconPixmap(*hidden ? eyeCrossed : eyeOpen, look::fieldIconSize, look::greyText)));
            };
            show();
            connect(eye, &QToolButton::clicked, this, [hidden, show] {
                *hidden = !*hidden;
                show();
            });
        }
        m_fields.append(field);
        ownColumn->addWidget(field);
    }
    m_country = new CustomTextField({.label = s.DELIVERY_country(), .icon = std::nullopt, .readOnly = true});
    ownColumn->addWidget(m_country);
    ownColumn->addStretch(1);
    m_pages->addWidget(transparentScroll(own));

    auto* platform = new QWidget;
    auto* platformColumn = new QVBoxLayout(platform);
    platformColumn->setContentsMargins(0, look::shipGap, 0, 0);
    m_identityPanel =
        new media::IdentityApprovalWidget([this] { QCoro::connect(loadIdentity(), this, [] {}); });
    m_identityPanel->setPending();
    platformColumn->addWidget(m_identityPanel);
    platformColumn->addStretch(1);
    m_pages->addWidget(transparentScroll(platform));
    column->addWidget(m_pages, 1);

    m_submit = new SubmitButton(
        s.activate(),
        [this] {
            if (aramexButton(m_tab, m_account, m_identity ? m_identity->stateID : std::nullopt).platform)
                QCoro::connect(activateAramexAccountFromPlatform(), this, [] {});
            else
                QCoro::connect(activateAramexAccount(), this, [] {});
        },
        true, look::shipGreen);

    m_frame = new TitleWidget(body, true, s.ARAMEX_aramexDeliveryCompany(),
                              {.botChild = m_submit, .loadingBoolToCheck = true, .topChild = m_logo}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    redraw();
    if (!m_company) QCoro::connect(fetchAramexEntity(), this, [] {});
    m_page = new EditorPage<QStringList, api::AramexAccountRequest>(
        this, typed(), [this] { return typed(); }, &checkOwnAccount);
    QCoro::connect(loadAccount(), this, [] {});
    QCoro::connect(loadIdentity(), this, [] {});
}

QStringList AramexActivateView::typed() const {
    QStringList texts;
    for (const CustomTextField* field : m_fields)
        texts.append(field->text());
    return texts;
}

bool AramexActivateView::hasChanges() const {
    return m_page->dirty();
}

AramexActivateView::~AramexActivateView() {
    clearFields(); // nothing typed stays in memory with the closed page
}

void AramexActivateView::clearFields() {
    for (CustomTextField* field : m_fields)
        field->setText(QString());
}

void AramexActivateView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.ARAMEX_aramexDeliveryCompany());
    m_tabs->setTabText(0, s.ARAMEX_aramexUserAccount());
    m_tabs->setTabText(1, s.ARAMEX_velmoraAramexService());
    if (auto* note = findChild<QLabel*>(QStringLiteral("omanOnly")))
        note->setText(s.ARAMEX_velmoraServiceOmanOnly());
    const QStringList labels = fieldLabels();
    for (int k = 0; k < m_fields.size(); ++k)
        m_fields[k]->setLabel(labels[k]);
    m_country->setLabel(s.DELIVERY_country());
    // The store's country in the interface language; the name the server chose (in the language the
    // store signed in with) only when it sent neither language's name.
    const auto& store = session::signedIn().currentCompany;
    if (store && store->country)
        m_country->setText(store->country->getLocalizedName().value_or(
            store->country->localizedName.value_or(store->country->countryCode.value_or(QString()))));
    redraw();
}

void AramexActivateView::selectTab(int index) {
    if (index < 0 || index > 1) return;
    m_tab = index;
    if (m_tabs->currentIndex() != index) m_tabs->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
    redraw();
}

void AramexActivateView::redraw() {
    const S s = S::current();
    m_frame->setLoading(!loaded());
    const AramexButton button =
        aramexButton(m_tab, m_account, m_identity ? m_identity->stateID : std::nullopt);
    const QString text = button.activated ? s.activated()
                                          : s.activate() + u' ' +
                                                (button.platform ? s.ARAMEX_velmoraAramexService()
                                                                 : s.ARAMEX_aramexUserAccount());
    m_submit->setText(text);
    m_submit->label()->setText(text);
    m_submit->setActionEnabled(!button.activated);
    // A stored own account's secrets are set but never shown.
    const bool stored = m_account && !m_account->isPlatformAccount.value_or(false);
    m_fields[kPassword]->input()->setPlaceholderText(stored ? kStoredMark : QString());
    m_fields[kPin]->input()->setPlaceholderText(stored ? kStoredMark : QString());
}

QCoro::Task<> AramexActivateView::fetchAramexEntity() {
    QPointer<AramexActivateView> self(this);
    const auto answer = co_await api::APICaller::instance().shipping().getMerchantDeliveryCompanies();
    if (!self || answer.failed() || !answer.entity()) co_return;
    for (const MerchantDeliveryCompanyEntity& company : *answer.entity())
        if (company.deliveryCompany && company.deliveryCompany->id == kAramexCompany) {
            m_company = *company.deliveryCompany;
            break;
        }
    const QString address = m_company ? m_company->imageURLString.value_or(QString()) : QString();
    if (address.isEmpty()) {
        m_logo->setPixmap(QPixmap::fromImage(missingPictureImage()).scaledToHeight(look::shipTraceIcon));
        co_return;
    }
    const QImage logo = co_await net::remotePicture(address, look::shipAramexLogoWidth);
    if (!self) co_return;
    m_logo->setPixmap(QPixmap::fromImage(logo.isNull() ? missingPictureImage() : logo)
                          .scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QCoro::Task<> AramexActivateView::loadAccount() {
    QPointer<AramexActivateView> self(this);
    const auto answer = co_await api::APICaller::instance().shipping().getMerchantAramexDeliveryAccount();
    if (!self) co_return;
    m_accountAnswered = true;
    m_account = !answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt;
    if (m_account) {
        selectTab(m_account->isPlatformAccount.value_or(false) ? 1 : 0);
        m_fields[kUserName]->setText(m_account->username.value_or(QString()));
        m_fields[kAccountNumber]->setText(m_account->accountNumber.value_or(QString()));
        m_fields[kAccountEntity]->setText(m_account->accountEntity.value_or(QString()));
        // The stored password and PIN stay on the server: their fields start empty.
        m_fields[kPassword]->setText(QString());
        m_fields[kPin]->setText(QString());
        m_account->password.reset();
        m_account->accountPin.reset();
    }
    m_page->setLoaded(typed());
    if (m_company && m_logo->pixmap().isNull()) {
        const QString address = m_company->imageURLString.value_or(QString());
        if (!address.isEmpty()) {
            const QImage logo = co_await net::remotePicture(address, look::shipAramexLogoWidth);
            if (!self) co_return;
            if (!logo.isNull())
                m_logo->setPixmap(QPixmap::fromImage(logo).scaled(m_logo->size(), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
        }
    }
    redraw();
}

QCoro::Task<> AramexActivateView::loadIdentity() {
    QPointer<AramexActivateView> self(this);
    const auto answer = co_await api::APICaller::instance().storeAdmin().getLastIdentityRequestState();
    if (!self) co_return;
    m_identityAnswered = true;
    m_identity = !answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt;
    m_identityPanel->setRequest(m_identity);
    redraw();
}

QCoro::Task<> AramexActivateView::activateAramexAccount() {
    QPointer<AramexActivateView> self(this);
    const S s = S::current();
    const bool saved =
        (co_await m_page->saveInPlace(
             [](const api::AramexAccountRequest& account) {
                 return api::APICaller::instance().shipping().updateMerchantAramexDeliveryAccount(account);
             },
             s.activatedSuccessfully(),
             {.refusedText = s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()}))
            .has_value();
    if (self && saved) co_await loadAccount();
}

QCoro::Task<> AramexActivateView::activateAramexAccountFromPlatform() {
    if (const QString refusal = platformRefusal(m_identity ? m_identity->stateID : std::nullopt);
        !refusal.isEmpty()) {
        toastErrorShow(refusal);
        co_return;
    }
    QPointer<AramexActivateView> self(this);
    api::AramexAccountRequest account{.isPlatformAccount = true};
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().shipping().updateMerchantAramexDeliveryAccount(account);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(S::current().activatedSuccessfully());
    co_await loadAccount();
}

} // namespace velmora::shipping

#include "moc_aramex_activate_view.cpp"
