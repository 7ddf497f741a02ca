#include "features/entry/login_screen.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/preferences.h"
#include "features/entry/entry_backdrop.h"
#include "features/entry/entry_widgets.h"
#include "features/entry/login_checks.h"
#include "features/entry/particle_field.h"
#include "frame/desktop_window_buttons.h"
#include "frame/update_app_view.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/image_shadow.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::entry {

namespace login_screen {

constexpr IconGlyph kPersonIcon = solidIcon(0xF007);
constexpr IconGlyph kOpenLockIcon = solidIcon(0xF3C1);
constexpr IconGlyph kBadgeIcon = solidIcon(0xF2C1);
constexpr IconGlyph kEyeIcon = solidIcon(0xF06E);
constexpr IconGlyph kEyeSlashIcon = solidIcon(0xF070);
constexpr IconGlyph kSparkleIcon = solidIcon(0xE2CA);
constexpr IconGlyph kUpdateIcon = solidIcon(0xF2F1);
constexpr IconGlyph kShopIcon = solidIcon(0xF54F);
constexpr IconGlyph kBubblesIcon = solidIcon(0xF086);

std::optional<QUrl>& startAddressOverride() {
    static std::optional<QUrl> address;
    return address;
}

bool english() {
    return l10n::currentLocaleName() == QLatin1String("en");
}

FitTextLabel* oneLineLabel(const QColor& colour, const QFont& font, QWidget* parent) {
    auto* label = new FitTextLabel(QString(), parent);
    label->setFont(font);
    label->setColor(colour);
    label->setMaxLines(1);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* textButton(QWidget* parent) {
    ButtonLook text = flatButtonLook(AppTheme::palette().color1);
    text.font = look::loginTextButtonFont();
    QPushButton* button = lookButton(QString(), text, parent);
    button->setFlat(true);
    return button;
}

CustomTextField* field(const QString& label, IconGlyph icon, bool obscure,
                       std::function<void(const QString&)> submit, QWidget* suffix = nullptr,
                       QWidget* tooltip = nullptr) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = icon;
    options.obscure = obscure;
    options.onSubmitted = std::move(submit);
    options.suffix = suffix;
    options.tooltip = tooltip;
    options.labelColor = look::loginSoftWhite;
    return new CustomTextField(options);
}

// A text that never changes, drawn once: it stands over the moving particles, which repaint it often.
QPixmap stillText(const QString& text, const QFont& font, const QColor& colour) {
    const qreal pixelRatio = qApp->devicePixelRatio();
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(), size), Qt::AlignLeft | Qt::AlignVCenter, text);
    return picture;
}

// An eye button at the end of the sign-in password field.
class EyeButton : public QAbstractButton {
public:
    explicit EyeButton(QWidget* parent = nullptr)
        : QAbstractButton(parent) {
        setFixedSize(look::loginEyeButtonSide, look::loginEyeButtonSide);
        setCursor(Qt::PointingHandCursor);
    }
    void setHidden(bool hidden) {
        m_hidden = hidden;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintIcon(painter, rect(), m_hidden ? kEyeSlashIcon : kEyeIcon, look::loginEyeIconSize,
                  look::loginIdleGrey);
    }

private:
    bool m_hidden = true;
};

} // namespace login_screen

using namespace login_screen;

QUrl startAddress() {
    if (startAddressOverride()) return *startAddressOverride();
    return startAddressIn(QCoreApplication::arguments());
}

void setStartAddress(const QUrl& address) {
    startAddressOverride() = address;
}

QUrl termsAddress() {
    QUrl site(Preferences::current()
                  .value(QStringLiteral("installation/publicSiteUrl"), QStringLiteral("https://velmora.com"))
                  .toString());
    site.setPath(QStringLiteral("/site/terms"));
    return site;
}

LoginScreen::LoginScreen(std::optional<QString> inviteToken, QWidget* parent)
    : QWidget(parent)
    , m_inviteToken(std::move(inviteToken))
    , m_particles(new ParticleField(this))
    , m_scroll(new QScrollArea) {
    setObjectName(QStringLiteral("LoginScreen"));
    // The gradient covers the whole screen: nothing behind it needs drawing when the particles move.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_inviteLoading = m_inviteToken.has_value();

    auto* drag = new WindowDragArea;
    auto* column = new QVBoxLayout(drag);
    column->setContentsMargins(0, look::loginColumnTop, 0, look::loginColumnBottom);
    column->setSpacing(0);
    column->addStretch(1);
    m_header = buildHeader();
    column->addWidget(m_header, 0, Qt::AlignHCenter);
    m_tabs = new LoginTabBar;
    column->addWidget(m_tabs, 0, Qt::AlignHCenter);
    column->addSpacing(look::loginTabsGap);
    m_forms = new QStackedWidget;
    m_forms->setFixedWidth(look::loginFormWidth);
    m_forms->addWidget(buildSignInForm());
    m_forms->addWidget(buildSignUpForm());
    column->addWidget(m_forms, 0, Qt::AlignHCenter);
    column->addStretch(1);

    m_scroll->setWidget(drag);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by wheel and drag; a bar would cut into the backdrop.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    QScroller::grabGesture(m_scroll->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller::scroller(m_scroll->viewport())->setScrollerProperties([] {
        QScrollerProperties properties;
        properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.5);
        return properties;
    }());
    m_fit = new FitToWidthView(m_scroll, look::loginContentMinWidth, this);
    // The form stands still over the moving particles: drawn once, shown again on each of their frames.
    m_fit->keepPicture();

    m_effectsButton = new RoundButton(kSparkleIcon, look::loginSparkleIconSize, this);
    m_languageButton = new RoundButton(std::nullopt, 0, this);
    m_updateButton = new RoundButton(kUpdateIcon, look::loginUpdateIconSize, this);
    connect(m_effectsButton, &QAbstractButton::clicked, this, [this] { toggleEffects(); });
    connect(m_languageButton, &QAbstractButton::clicked, this, [] {
        session::AppConfiguration::changeLanguage(english() ? QStringLiteral("ar") : QStringLiteral("en"));
    });
    connect(m_updateButton, &QAbstractButton::clicked, this, [this] { openUpdateScreen(); });
    auto* version = new QLabel(this);
    version->setPixmap(stillText(QStringLiteral("v%1 (%2)")
                                     .arg(api::APICaller::appVersionName())
                                     .arg(api::APICaller::appBuildNumber()),
                                 look::loginVersionFont(), look::loginSoftWhite));
    version->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_version = version;

    connect(m_tabs, &LoginTabBar::tabTapped, this, [this](int index) { selectTab(index); });
    DesktopWindowButtons::listenToTray(this, [this](const QString& key) { onTrayMenuItemClick(key); });
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    retranslate();

    if (!m_inviteToken) {
        if (const std::optional<QString> service = signUpPreselection(startAddress())) {
            m_selectedService = *service;
            jumpToTab(1);
        }
    } else {
        jumpToTab(1);
        QCoro::connect(loadInvite(*m_inviteToken), this, [] {});
    }
    applyMode();
}

LoginScreen::~LoginScreen() = default;

QWidget* LoginScreen::buildHeader() {
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* logo = new ImageShadow(QStringLiteral(":/assets/images/login_logo.png"),
                                 QSize(look::loginLogoWidth, look::loginLogoHeight), look::loginLogoInset,
                                 AppTheme::palette().loginLogoShadowOpacity, look::loginLogoShadowBlur);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto* divider = new QWidget;
    divider->setFixedSize(look::loginDividerWidth, look::loginDividerHeight);
    auto* rule = new QFrame(divider);
    rule->setGeometry(0, look::loginDividerHeight / 2, look::loginDividerWidth, 1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::loginDividerGrey)));
    column->addWidget(divider, 0, Qt::AlignHCenter);
    m_title = oneLineLabel(AppTheme::palette().color3, look::loginTitleFont(), header);
    m_title->setMinimumFontSize(look::loginTitleMinSize);
    m_title->setFixedWidth(look::loginLogoWidth);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addSpacing(look::loginHeaderGap);
    return header;
}

QWidget* LoginScreen::buildSignInForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::loginSignInGap);
    m_pleaseLogin = oneLineLabel(look::loginSoftWhite, look::loginLineFont(), form);
    const auto submit = [this](const QString&) { QCoro::connect(signIn(), this, [] {}); };
    m_signInEmail = field(S::current().LOGINVIEW_username(), kPersonIcon, false, submit);
    m_signInEmail->setObjectName(QStringLiteral("signInEmail"));
    auto* eye = new EyeButton;
    m_eye = eye;
    m_signInPassword = field(S::current().LOGINVIEW_password(), kOpenLockIcon, true, submit, eye);
    m_signInPassword->setObjectName(QStringLiteral("signInPassword"));
    connect(eye, &QAbstractButton::clicked, this, [this, eye] {
        m_passwordHidden = !m_passwordHidden;
        eye->setHidden(m_passwordHidden);
        applyMode();
    });
    m_forgot = textButton(form);
    connect(m_forgot, &QPushButton::clicked, this,
            [this] { QCoro::connect(requestPasswordReset(), this, [] {}); });
    m_login = new PillButton(&DashboardPalette::color3);
    connect(m_login, &QAbstractButton::clicked, this, [this] { QCoro::connect(signIn(), this, [] {}); });
    m_signInItems = {m_pleaseLogin, m_signInEmail, m_signInPassword, m_forgot, m_login};
    for (QWidget* item : m_signInItems)
        column->addWidget(item);
    column->setAlignment(m_forgot, Qt::AlignHCenter);
    column->addStretch(1);
    return form;
}

QWidget* LoginScreen::buildSignUpForm() {
    auto* form = new QWidget;
    m_signUpForm = form;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_services = new QWidget;
    auto* row = new QHBoxLayout(m_services);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::loginServiceCardGap);
    m_ecommerceCard = new ServiceCard(kShopIcon);
    m_messagingCard = new ServiceCard(kBubblesIcon);
    row->addWidget(m_ecommerceCard, 1);
    row->addWidget(m_messagingCard, 1);
    connect(m_ecommerceCard, &QAbstractButton::clicked, this,
            [this] { selectService(QStringLiteral("ecommerce")); });
    connect(m_messagingCard, &QAbstractButton::clicked, this,
            [this] { selectService(QStringLiteral("whatsapp")); });

    m_inviteHeader = new QWidget;
    auto* inviteColumn = new QVBoxLayout(m_inviteHeader);
    inviteColumn->setContentsMargins(0, 0, 0, look::loginInviteHeaderBottom);
    inviteColumn->setSpacing(look::loginInviteHeaderLineGap);
    m_invitedToJoin = oneLineLabel(look::loginSoftWhite, look::loginInvitedFont(), m_inviteHeader);
    m_storeName = oneLineLabel(AppTheme::palette().color1, look::loginStoreNameFont(), m_inviteHeader);
    m_inviteRing = new ProgressRing(&DashboardPalette::color1, look::loginRingStroke, m_inviteHeader);
    m_inviteRing->setFixedSize(look::loginRingSide, look::loginRingSide);
    inviteColumn->addWidget(m_invitedToJoin);
    inviteColumn->addWidget(m_storeName);
    inviteColumn->addWidget(m_inviteRing, 0, Qt::AlignHCenter);

    const auto submit = [this](const QString&) {
        QCoro::connect(inviteMode() ? acceptInvite() : signUp(), this, [] {});
    };
    m_firstName = field(S::current().ADD_EDIT_ADMIN_firstName(), kBadgeIcon, false, {});
    m_lastName = field(S::current().ADD_EDIT_ADMIN_lastName(), kBadgeIcon, false, {});
    m_signUpEmail = field(S::current().LOGINVIEW_email(), kPersonIcon, false, submit);
    m_signUpEmail->setObjectName(QStringLiteral("signUpEmail"));
    auto* info = new QLabel;
    info->setWordWrap(true);
    info->setObjectName(QStringLiteral("passwordRules"));
    m_passwordRules = info;
    WidgetTooltip::Options tipOptions;
    auto* tip = new WidgetTooltip(info, QString(), tipOptions);
    tip->setObjectName(QStringLiteral("passwordTip"));
    m_signUpPassword = field(S::current().LOGINVIEW_password(), kOpenLockIcon, true, submit, nullptr, tip);
    m_signUpPassword->setObjectName(QStringLiteral("signUpPassword"));
    m_confirmPassword = field(S::current().LOGINVIEW_confirmPassword(), kOpenLockIcon, true, submit);
    m_confirmPassword->setObjectName(QStringLiteral("confirmPassword"));
    // The two forms share one password: what is typed in one is the other's text too.
    connect(m_signInPassword->input(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_signUpPassword->text() != text) m_signUpPassword->setText(text);
    });
    connect(m_signUpPassword->input(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_signInPassword->text() != text) m_signInPassword->setText(text);
    });

    m_agree = oneLineLabel(look::loginSoftWhite, look::loginAgreeFont(), form);
    m_terms = textButton(form);
    connect(m_terms, &QPushButton::clicked, this,
            [] { (void)session::openInBrowser(termsAddress().toString()); });
    m_create = new PillButton(signUpColour());
    connect(m_create, &QAbstractButton::clicked, this,
            [this] { QCoro::connect(inviteMode() ? acceptInvite() : signUp(), this, [] {}); });

    m_serviceGap = new QWidget;
    m_emailGap = new QWidget;
    m_emailGap->setFixedHeight(look::loginEmailGap);
    auto* termsGap = new QWidget;
    termsGap->setFixedHeight(look::loginTermsGap);
    m_signUpItems = {m_services,        m_serviceGap, m_signUpEmail, m_emailGap, m_signUpPassword,
                     m_confirmPassword, termsGap,     m_agree,       m_terms,    m_create};
    column->addWidget(m_inviteHeader);
    column->addWidget(m_services);
    column->addWidget(m_serviceGap);
    column->addWidget(m_firstName);
    column->addWidget(m_lastName);
    for (QWidget* item : m_signUpItems.mid(2))
        column->addWidget(item);
    column->setAlignment(m_terms, Qt::AlignHCenter);
    column->addStretch(1);
    return form;
}

void LoginScreen::retranslate() {
    const S s = S::current();
    m_title->setText(s.UPDATEAPP_merchantDashboard().toUpper().trimmed());
    QFont titleFont = look::loginTitleFont();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, english() ? look::loginTitleEnglishSpacing : 0);
    m_title->setFont(titleFont);
    m_tabs->setTexts(s.LOGINVIEW_signIn(), s.LOGINVIEW_signUp());
    m_pleaseLogin->setText(s.LOGINVIEW_pleaseLoginToYourShop());
    m_forgot->setText(s.forgetPassword());
    m_login->setText(s.LOGINVIEW_login());
    m_ecommerceCard->setTexts(s.LOGINVIEW_serviceTypeEcommerce(), s.LOGINVIEW_serviceTypeEcommerceInfo());
    m_messagingCard->setTexts(s.LOGINVIEW_serviceTypeMessaging(), s.LOGINVIEW_serviceTypeMessagingInfo());
    m_invitedToJoin->setText(s.LOGINVIEW_invitedToJoin());
    const auto label = [](CustomTextField* f, const QString& text) { f->setLabel(text); };
    label(m_signInEmail, s.LOGINVIEW_username());
    label(m_signInPassword, s.LOGINVIEW_password());
    label(m_firstName, s.ADD_EDIT_ADMIN_firstName());
    label(m_lastName, s.ADD_EDIT_ADMIN_lastName());
    label(m_signUpEmail, s.LOGINVIEW_email());
    label(m_signUpPassword, s.LOGINVIEW_password());
    label(m_confirmPassword, s.LOGINVIEW_confirmPassword());
    m_passwordRules->setText(s.LOGIN_PAGE_passwordMustBeAtLeast10CharactersAndIncludeMix());
    m_agree->setText(s.LOGINVIEW_byClickingCreateNewShopYouAgreeTo());
    m_terms->setText(literalAmpersands(s.LOGINVIEW_termsConditions()));
    m_effectsButton->setToolTip(s.LOGINVIEW_disableEffects());
    m_languageButton->setToolTip(s.LOGINVIEW_changeLanguage());
    // The other language by its own name; English is written "EN".
    m_languageButton->setText(english() ? QLocale(QLocale::Arabic).nativeLanguageName()
                                        : QStringLiteral("EN"));
    m_updateButton->setToolTip(s.LOGINVIEW_updateSoftware());
    applyMode();
}

bool LoginScreen::inviteMode() const {
    return m_inviteToken && (m_inviteInfo || m_inviteLoading);
}

QAbstractButton* LoginScreen::loginButton() const {
    return m_login;
}

QList<RoundButton*> LoginScreen::roundButtons() const {
    return {m_effectsButton, m_languageButton, m_updateButton};
}

void LoginScreen::applyMode() {
    const bool invite = inviteMode();
    m_tabs->setVisible(!invite);
    m_tabs->setCurrentIndex(m_tabIndex);
    m_inviteHeader->setVisible(invite);
    m_services->setVisible(!invite);
    m_serviceGap->setFixedHeight(invite ? look::loginInviteHeaderGap : look::loginServiceChooserGap);
    m_emailGap->setVisible(!invite);
    m_firstName->setVisible(invite);
    m_lastName->setVisible(invite);
    m_signUpEmail->input()->setReadOnly(invite);
    m_storeName->setVisible(m_inviteInfo.has_value());
    m_storeName->setText(m_inviteInfo ? m_inviteInfo->storeName.value_or(QString()) : QString());
    m_inviteRing->setVisible(invite && !m_inviteInfo);
    m_create->setText(invite ? S::current().LOGINVIEW_joinTheTeam() : S::current().LOGINVIEW_createNewShop());
    m_ecommerceCard->setSelected(m_selectedService == QLatin1String("ecommerce"));
    m_messagingCard->setSelected(m_selectedService == QLatin1String("whatsapp"));
    m_signInPassword->input()->setEchoMode(m_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    static_cast<EyeButton*>(m_eye)->setHidden(m_passwordHidden);
    const ThemeColor buttons =
        m_effectsOn ? ThemeColor(&DashboardPalette::color1) : ThemeColor(&DashboardPalette::color3);
    for (RoundButton* button : roundButtons())
        button->setFill(buttons);
    m_create->update();
    if (m_forms->currentIndex() != m_tabIndex) {
        m_forms->setCurrentIndex(m_tabIndex);
        QWidget* page = m_forms->currentWidget();
        if (Animations::duration(look::loginFormFadeMs) > 0) {
            // The new form fades in over the old one.
            auto* effect = new QGraphicsOpacityEffect(page);
            page->setGraphicsEffect(effect);
            auto* fade = new QPropertyAnimation(effect, "opacity", page);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->setDuration(Animations::duration(look::loginFormFadeMs));
            connect(fade, &QAbstractAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        }
        if (m_tabIndex == 1 && !m_signUpEntered && m_entered) {
            m_signUpEntered = true;
            staggeredEntrance(m_signUpItems, -width() / 10, look::loginItemEntranceMs, look::loginItemStepMs);
        }
    }
    update();
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeCornerItems();
    // The keyboard starts in the sign-in e-mail (also after a sign-out, when the page before it hid and
    // passed the focus on), unless it already stands in one of the form's inputs. The form is drawn in
    // the fitting view, which takes the keyboard for it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || m_tabIndex != 0) return;
        for (const QLineEdit* input : findChildren<QLineEdit*>())
            if (input->hasFocus()) return;
        m_fit->setFocus(Qt::OtherFocusReason);
        m_signInEmail->input()->setFocus(Qt::OtherFocusReason);
    });
    if (m_entered) return;
    m_entered = true;
    // After the first frame: the particles fade in, the header drops in, the form's items follow.
    QTimer::singleShot(0, this, [this] { m_particles->fadeIn(); });
    if (Animations::duration(look::loginHeaderFadeMs) > 0) {
        auto* effect = new QGraphicsOpacityEffect(m_header);
        effect->setOpacity(0);
        m_header->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", m_header);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(Animations::duration(look::loginHeaderFadeMs));
        fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(fade, &QAbstractAnimation::finished, m_header,
                [this] { m_header->setGraphicsEffect(nullptr); });
        QTimer::singleShot(Animations::duration(look::loginHeaderDelayMs), fade,
                           [fade] { fade->start(QAbstractAnimation::DeleteWhenStopped); });
    }
    if (m_tabIndex == 0) {
        staggeredEntrance(m_signInItems, width() / 10, look::loginItemEntranceMs, look::loginItemStepMs);
    } else {
        m_signUpEntered = true;
        staggeredEntrance(m_signUpItems, -width() / 10, look::loginItemEntranceMs, look::loginItemStepMs);
    }
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_particles->setGeometry(rect());
    m_fit->setGeometry(rect());
    if (m_updateView) m_updateView->setGeometry(rect());
    placeCornerItems();
}

void LoginScreen::placeCornerItems() {
    // The corners are the window's own, whatever the reading direction.
    const int bottom = height() - look::loginCornerMargin - 55;
    const auto place = [&](QWidget* button, int fromRight) {
        button->move(width() - fromRight - button->width(), bottom);
        button->raise();
    };
    place(m_effectsButton, look::loginCornerMargin);
    place(m_languageButton, look::loginLanguageButtonRight);
    place(m_updateButton, look::loginUpdateButtonRight);
    m_version->adjustSize();
    m_version->move(look::loginCornerMargin, height() - look::loginCornerMargin - m_version->height());
    m_version->raise();
}

void LoginScreen::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintEntryGradient(painter, rect(), event->region(), m_gradient);
}

QString LoginScreen::password() const {
    return m_signInPassword->text();
}

void LoginScreen::setPassword(const QString& text) {
    m_signInPassword->setText(text);
    m_signUpPassword->setText(text);
}

void LoginScreen::jumpToTab(int index) {
    m_tabIndex = index;
    applyMode();
}

void LoginScreen::selectTab(int index) {
    m_tabIndex = index;
    m_tabs->replay(index, index == 1 ? 0.22 : 0.15);
    setPassword(QString());
    m_signInEmail->setText(QString());
    m_signUpEmail->setText(QString());
    m_confirmPassword->setText(QString());
    m_passwordHidden = true;
    applyMode();
}

void LoginScreen::selectService(const QString& service) {
    m_selectedService = service;
    applyMode();
}

void LoginScreen::toggleEffects() {
    m_effectsOn = !m_effectsOn;
    applyMode();
}

void LoginScreen::openUpdateScreen() {
    // Over the whole screen, with its way back; the sign-in screen below keeps what was typed.
    auto* update = new UpdateAppView(false, true, this);
    update->setAutoFillBackground(false);
    update->setGeometry(rect());
    connect(update, &UpdateAppView::backRequested, update, &QObject::deleteLater);
    update->show();
    update->raise();
    m_updateView = update;
}

void LoginScreen::onTrayMenuItemClick(const QString& key) {
    DesktopWindowButtons::answerTrayEntry(key);
}

QCoro::Task<> LoginScreen::signIn() {
    QPointer<LoginScreen> self(this);
    const QString email = m_signInEmail->text();
    const QString typedPassword = password();
    const Checked<Credentials> checked = checkSignIn(email, typedPassword);
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    showMyLoading();
    const auto response =
        co_await api::APICaller::instance().session().merchantEmailLogin(checked->email, checked->password);
    LoadingOverlay::instance().dismiss();
    if (response.failed() || response.success() != true) co_return; // the request layer has said why
    session::AppConfiguration::setImpersonating(false);
    if (session::AppConfiguration* configuration = session::AppConfiguration::instance())
        configuration->startSignalRConnection();
    co_await session::loadUserData();
    // A failed load has signed out; the guard of "/welcome" then sends the user back here.
    if (Router* router = Router::root()) router->replaceAll(QStringLiteral("/welcome"));
    (void)self;
}

QCoro::Task<> LoginScreen::requestPasswordReset() {
    QPointer<LoginScreen> self(this);
    const QString email = m_signInEmail->text();
    if (email.isEmpty()) {
        toastErrorShow(S::current().pleaseFillYourEmailToSendAPasswordResetTo());
        co_return;
    }
    showMyLoading();
    // Sent as typed: the server decides what a blank around the address means.
    const auto response = co_await api::APICaller::instance().session().merchantRequestPasswordReset(email);
    LoadingOverlay::instance().dismiss();
    if (response.success() == true)
        toastSuccessShow(S::current().anEmailForPasswordResetWasSentSuccessfully());
    (void)self;
}

void LoginScreen::moveToSignIn(const QString& email) {
    m_signInEmail->setText(email);
    m_signUpEmail->setText(QString());
    setPassword(QString());
    m_confirmPassword->setText(QString());
    m_passwordHidden = true;
    m_tabIndex = 0;
    m_tabs->replay(0, 0.15);
    applyMode();
}

QCoro::Task<> LoginScreen::signUp() {
    QPointer<LoginScreen> self(this);
    const QString email = m_signUpEmail->text();
    const Checked<Credentials> checked = checkSignUp(email, password(), m_confirmPassword->text());
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    showMyLoading();
    const auto response = co_await api::APICaller::instance().session().merchantSignUp(
        checked->email, checked->password, m_selectedService);
    LoadingOverlay::instance().dismiss();
    if (!self || response.success() != true) co_return;
    toastInfoShow(S::current().LOGINVIEW_accountCreatedSuccessfully());
    moveToSignIn(email);
}

QCoro::Task<> LoginScreen::loadInvite(QString token) {
    QPointer<LoginScreen> self(this);
    m_inviteLoading = true;
    applyMode();
    const auto response = co_await api::APICaller::instance().session().getInviteInfo(token);
    if (!self) co_return;
    m_inviteLoading = false;
    if (response.success() == true && response.entity()) {
        const InviteInfoEntity& info = *response.entity();
        m_inviteInfo = info;
        m_signUpEmail->setText(info.email.value_or(QString()));
        m_firstName->setText(info.firstName.value_or(QString()));
        m_lastName->setText(info.lastName.value_or(QString()));
        m_tabIndex = 1;
        applyMode();
        co_return;
    }
    // A request that failed on its way has been reported by the request layer.
    const bool requestFailed = response.failed() && !response.success().has_value();
    if (!requestFailed)
        toastErrorShow(inviteErrorText(response.errorCode(),
                                       response.success().has_value() ? response.message() : QString()));
    applyMode();
}

QCoro::Task<> LoginScreen::acceptInvite() {
    QPointer<LoginScreen> self(this);
    if (m_firstName->text().trimmed().isEmpty()) {
        toastErrorShow(S::current().LOGINVIEW_enterFirstName());
        co_return;
    }
    const QString email = m_signUpEmail->text();
    const Checked<Credentials> checked = checkSignUp(email, password(), m_confirmPassword->text());
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    showMyLoading();
    const QString token =
        m_inviteInfo && m_inviteInfo->token ? *m_inviteInfo->token : m_inviteToken.value_or(QString());
    api::InviteAcceptance acceptance{.token = token,
                                     .newPassword = checked->password,
                                     .firstName = m_firstName->text().trimmed(),
                                     .lastName = m_lastName->text().trimmed()};
    const auto response = co_await api::APICaller::instance().session().acceptInvite(std::move(acceptance));
    LoadingOverlay::instance().dismiss();
    if (!self) co_return;
    if (response.success() == true) {
        toastInfoShow(S::current().LOGINVIEW_inviteAccountReady());
        m_inviteInfo.reset();
        moveToSignIn(email);
        co_return;
    }
    const bool requestFailed = response.failed() && !response.success().has_value();
    if (!requestFailed) toastErrorShow(inviteErrorText(response.errorCode(), response.message()));
}

} // namespace velmora::entry

#include "moc_login_screen.cpp"
