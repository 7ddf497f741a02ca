#include "features/admin/settings_view.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "api/store_admin_endpoints.h"
#include "core/preferences.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "features/admin/my_account_dialog.h"
#include "frame/app_update.h"
#include "frame/desktop_window_buttons.h"
#include "frame/tab_catalogue.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "platform/url_opener.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/image_shadow.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/settings_button.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace velmora::admin {

namespace settings_view {

constexpr IconGlyph kAccountIcon = solidIcon(0xF2BD);    // circle-user
constexpr IconGlyph kLanguageIcon = solidIcon(0xF1AB);   // language
constexpr IconGlyph kServicesIcon = solidIcon(0xF00A);   // table-cells
constexpr IconGlyph kAboutIcon = solidIcon(0xF05A);      // circle-info
constexpr IconGlyph kContactIcon = solidIcon(0xF086);    // comments
constexpr IconGlyph kTermsIcon = solidIcon(0xF56C);      // file-contract
constexpr IconGlyph kUpdatesIcon = solidIcon(0xF021);    // arrows-rotate
constexpr IconGlyph kLogoutIcon = solidIcon(0xF2F5);     // right-from-bracket
constexpr IconGlyph kVideosIcon = brandsIcon(0xF167);    // youtube
constexpr IconGlyph kDeleteIcon = solidIcon(0xF1F8);     // trash
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);    // triangle-exclamation
constexpr IconGlyph kAddIcon = solidIcon(0xF055);        // circle-plus
constexpr IconGlyph kCheckIcon = solidIcon(0xF00C);      // check
constexpr IconGlyph kStoreIcon = solidIcon(0xF54E);      // store
constexpr IconGlyph kMessagingIcon = brandsIcon(0xF232); // whatsapp
constexpr IconGlyph kPhoneIcon = solidIcon(0xF095);      // phone
constexpr IconGlyph kEmailIcon = regularIcon(0xF0E0);    // envelope

const QString kLogoAsset = QStringLiteral(":/assets/images/logo-only-big.png");
const QString kAboutLogoAsset = QStringLiteral(":/assets/images/logo-simple.png");
const QString kDeletionWord = QStringLiteral("delete");

// The two fixed paragraphs of the about box.
constexpr l10n::InlineText kAboutText{
    .en =
        "Aims to empower merchants and customers to benefit from an integrated and seamless e-commerce "
        "experience. The platform provides services to create and manage online stores, offering essential "
        "services to connect merchants with customers in an easy and efficient way, with a special focus on "
        "meeting market needs, especially in Oman, the Gulf Cooperation Council countries, and the Arab "
        "world",
    .ar =
        "منصة فيلمورا تهدف إلى تمكين التجار والعملاء من الاستفادة من تجربة تجارة إلكترونية متكاملة وسهلة. "
        "تقدم المنصة الخدمات لإنشاء وإدارة المتاجر الإلكترونية، وتوفير الخدمات الضرورية لربط التجار بالعملاء "
        "بطرق ميسرة وفعّالة، مع تركيز خاص على تلبية احتياجات السوق خاصةً في سلطنة عُمان ودول الخليج العربي "
        "والدول العربية."};

QString setting(const char* key, const char* fallback) {
    return Preferences::current()
        .value(QStringLiteral("installation/") + QLatin1String(key), QString::fromUtf8(fallback))
        .toString();
}

QLabel* greyLine(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

} // namespace settings_view

QString versionLine(const QString& prefix, const QString& versionName, qint64 buildNumber,
                    std::optional<qint64> storeId) {
    return prefix + u' ' + titleBarVersionText(versionName, buildNumber, storeId);
}

bool deletionWordMatches(const QString& typed) {
    return typed.trimmed() == settings_view::kDeletionWord;
}

QUrl supportChatAddress(const QString& phone) {
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    return QUrl(QStringLiteral("https://wa.me/") + digits);
}

SupportLinks supportLinks() {
    using settings_view::setting;
    return {.phone = setting("supportPhone", "+96822112233"),
            .email = setting("supportEmail", "support@velmora.com"),
            .termsArabic = QUrl(setting("termsUrlArabic", "https://velmora.com/ar/terms")),
            .termsEnglish = QUrl(setting("termsUrlEnglish", "https://velmora.com/en/terms")),
            .tutorials = tutorialVideosAddress()};
}

bool actsForTheMerchant() {
    const std::optional<MyPermissionsEntity>& rights = SessionRights::instance().currentPermissions();
    return rights && rights->isOwner.value_or(false);
}

SettingsView::SettingsView(QWidget* parent)
    : QWidget(parent) {
    auto* scroll = transparentScroll();
    m_body = new QWidget;
    scroll->setWidget(m_body);
    new QVBoxLayout(m_body);
    m_frame = new TitleWidget(scroll, false, S::current().PHONESETTINGS_settings(), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    build();
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().PHONESETTINGS_settings());
        build();
    });
}

void SettingsView::build() {
    const S s = S::current();
    QLayout* outer = m_body->layout();
    while (QLayoutItem* item = outer->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // Everything on one white card.
    auto* card = new Card;
    outer->addWidget(card);
    QVBoxLayout* column = card->body();
    auto* tiles = new QWidget;
    auto* list = new QVBoxLayout(tiles);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(look::adminTileGap);
    using namespace settings_view;
    const auto add = [list](const QString& label, IconGlyph icon, const QColor& colour,
                            std::function<void()> action) {
        auto* tile = new SettingsButton(label, icon, colour, std::move(action));
        tile->setObjectName(label);
        list->addWidget(tile);
    };
    add(s.MYACCOUNT_title(), kAccountIcon, look::adminTileBlue,
        [this] { QCoro::connect(showMyAccountDialog(this), this, [] {}); });
    add(s.PHONESETTINGS_changeLanguage(), kLanguageIcon, look::adminTileBlue, [] { changeLanguage(); });
    add(s.PHONESETTINGS_services(), kServicesIcon, look::adminTileBlue, [this] { manageServicesDialog(); });
    add(s.PHONESETTINGS_aboutApp(), kAboutIcon, look::adminTileBlue,
        [this] { QCoro::connect(aboutApp(), this, [] {}); });
    add(s.PHONESETTINGS_contactUs(), kContactIcon, look::adminTileBlue, [this] { contactDialog(); });
    add(s.PHONESETTINGS_termsConditions(), kTermsIcon, look::adminTileBlue, [this] {
        const SupportLinks links = supportLinks();
        openLink(l10n::arabicInterface() ? links.termsArabic : links.termsEnglish);
    });
    add(s.OPTIONS_updates(), kUpdatesIcon, look::adminTileBlue, [] { AppUpdate::update(); });
    add(s.OPTIONS_logout(), kLogoutIcon, look::adminTileRed, [this] { logoutDialog(); });
    add(s.PHONESETTINGS_youtubeTutorialVideos(), kVideosIcon, look::adminTileGreen,
        [this] { openLink(supportLinks().tutorials); });
    // Deleting acts on the whole merchant account: its owner's alone.
    if (actsForTheMerchant())
        add(s.PHONESETTINGS_deleteAccount(), kDeleteIcon, look::adminTileRedAccent,
            [this] { deleteAccountDialog(); });
    column->addWidget(tiles);
    column->setAlignment(tiles, Qt::AlignHCenter);

    auto* line = new QFrame;
    line->setFixedSize(look::adminSeparatorWidth, 1);
    line->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 transparent, "
                       "stop:0.5 %1, stop:1 transparent);")
            .arg(look::css(look::greyGlow)));
    m_separator = line;
    onWindowResized(line, [line] { line->setVisible(!isLandscape(line)); });
    line->setVisible(!isLandscape(this));
    column->addWidget(line);
    column->setAlignment(line, Qt::AlignHCenter);
    column->addSpacing(look::adminVersionGap);

    const std::optional<CompanyEntity>& company = session::signedIn().currentCompany;
    m_version =
        new FitTextLabel(versionLine(s.PHONESETTINGS_version(), api::APICaller::appVersionName(),
                                     api::APICaller::appBuildNumber(), company ? company->id : std::nullopt));
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setFont(look::adminVersionFont());
    m_version->setMinimumFontSize(look::adminVersionMinSize);
    m_version->setColor(look::adminVersionText);
    m_version->setAlignment(Qt::AlignCenter);
    column->addWidget(m_version);
    column->addWidget(new ImageShadow(kLogoAsset, {look::adminLogoSide, look::adminLogoSide},
                                      look::adminLogoPadding, look::adminLogoShadowOpacity,
                                      look::adminLogoShadowBlur),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
}

SettingsButton* SettingsView::tile(const QString& label) const {
    return m_body->findChild<SettingsButton*>(label);
}

void SettingsView::openLink(const QUrl& address) {
    if (!platform::UrlOpener::current().open(address))
        toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
}

QCoro::Task<> SettingsView::aboutApp() {
    QPointer<SettingsView> self(this);
    const QString name = QApplication::applicationDisplayName();
    if (!self) co_return;
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setWindowTitle(name);
    box->setIconPixmap(QPixmap(settings_view::kAboutLogoAsset)
                           .scaled(look::adminAboutLogoSide, look::adminAboutLogoSide, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation));
    box->setText(QStringLiteral("%1\nv%2 (%3)")
                     .arg(name, api::APICaller::appVersionName())
                     .arg(api::APICaller::appBuildNumber()));
    box->setInformativeText(settings_view::kAboutText.text());
    box->open();
    co_return;
}

QWidget* SettingsView::serviceRow(const QString& label, bool active, const QString& serviceType) {
    using namespace settings_view;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("service_") + serviceType);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new IconView(serviceType == u"ecommerce" ? kStoreIcon : kMessagingIcon,
                                 look::adminOptionIconSize, look::greyText));
    line->addWidget(new QLabel(label), 1);
    const S s = S::current();
    if (active) {
        auto* badge =
            new DisplayChip(s.PHONESETTINGS_serviceActive(), {.font = look::adminActiveBadgeFont(),
                                                              .paddingX = look::adminActiveBadgePaddingX,
                                                              .paddingY = look::adminActiveBadgePaddingY,
                                                              .radius = look::adminActiveBadgeRadius,
                                                              .fill = look::adminActiveFill,
                                                              .border = look::adminActiveGreen,
                                                              .text = look::adminActiveGreen});
        badge->setObjectName(QStringLiteral("activeBadge"));
        line->addWidget(new IconView(kCheckIcon, look::adminOptionIconSize, look::adminActiveGreen));
        line->addWidget(badge);
    } else if (actsForTheMerchant()) {
        // Activating changes the whole merchant account: its owner's alone.
        auto* activate = new QPushButton(s.PHONESETTINGS_activate());
        activate->setObjectName(QStringLiteral("activate"));
        connect(activate, &QPushButton::clicked, this, [this, label, serviceType] {
            QCoro::connect(confirmActivateService(label, serviceType), this, [] {});
        });
        line->addWidget(activate);
    }
    return row;
}

void SettingsView::manageServicesDialog() {
    const S s = S::current();
    const QStringList services = session::AppConfiguration::enabledServices();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QLabel* description = settings_view::greyLine(s.PHONESETTINGS_servicesDescription());
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    column->addWidget(description);
    column->addWidget(serviceRow(s.LOGINVIEW_serviceTypeEcommerce(),
                                 services.contains(QStringLiteral("ecommerce")),
                                 QStringLiteral("ecommerce")));
    column->addWidget(serviceRow(s.LOGINVIEW_serviceTypeMessaging(),
                                 services.contains(QStringLiteral("whatsapp")), QStringLiteral("whatsapp")));
    AlertDialogOptions options;
    options.cross = CrossAlignment::stretch;
    options.width = look::adminAccountDialogWidth;
    AlertDialog* dialog =
        customAlertDialog({content}, this, settings_view::kServicesIcon, s.PHONESETTINGS_services(), options);
    if (dialog) dialog->setObjectName(QStringLiteral("servicesDialog"));
}

QCoro::Task<> SettingsView::confirmActivateService(QString label, QString serviceType) {
    QPointer<SettingsView> self(this);
    const S s = S::current();
    if (!actsForTheMerchant()) co_return;
    const bool yes = co_await confirm(this, settings_view::kAddIcon, s.PHONESETTINGS_activateServiceConfirm(),
                                      s.PHONESETTINGS_activate() + u' ' + label);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().session().activateService(serviceType);
    if (!self || answer.failed() || answer.success() != true) co_return;
    // The new login token names the service: the load reads the services, the store and the tabs again.
    co_await session::loadUserData();
    hold.release();
    toastSuccessShow(S::current().PHONESETTINGS_serviceActivated());
    if (Router* router = Router::root()) router->replaceAll(QStringLiteral("/welcome"));
}

void SettingsView::contactDialog() {
    using namespace settings_view;
    const S s = S::current();
    const SupportLinks links = supportLinks();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const auto heading = [column](IconGlyph icon, const QString& text) {
        auto* row = new QHBoxLayout;
        row->addWidget(new IconView(icon, look::adminOptionIconSize, look::greyText));
        row->addWidget(greyLine(text), 1);
        column->addLayout(row);
    };
    const auto value = [column](const QString& text, const char* name) {
        auto* label = new QLabel(text);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setLayoutDirection(Qt::LeftToRight);
        label->setText(l10n::isolate(text, Qt::LeftToRight)); // a number reads left to right on either page
        column->addWidget(label);
    };
    heading(kPhoneIcon, s.STOREVIEW_phoneNumber());
    value(links.phone, "supportPhone");
    heading(kEmailIcon, s.STOREVIEW_email());
    value(links.email, "supportEmail");
    heading(kMessagingIcon, s.STORE_VIEW_whatsapp());
    auto* chat = new QPushButton(s.PHONESETTINGS_clickHereToChat());
    chat->setObjectName(QStringLiteral("chat"));
    chat->setMinimumSize(look::adminChatButtonWidth, look::adminChatButtonHeight);
    connect(chat, &QPushButton::clicked, this,
            [this, phone = links.phone] { openLink(supportChatAddress(phone)); });
    column->addWidget(chat, 0, Qt::AlignHCenter);
    AlertDialogOptions options;
    options.cross = CrossAlignment::start;
    options.width = look::adminAccountDialogWidth;
    AlertDialog* dialog =
        customAlertDialog({content}, this, kContactIcon, s.PHONESETTINGS_contactUs(), options);
    if (dialog) dialog->setObjectName(QStringLiteral("contactDialog"));
}

void SettingsView::logoutDialog() {
    const S s = S::current();
    AlertDialog* dialog = customAlertDialogYesNo(
        this, settings_view::kLogoutIcon, s.MAINPAGE_areYouSureYouWantToLogout(),
        [] { QCoro::connect(session::exitToLoginScreen(), qApp, [] {}); }, s.OPTIONS_logout());
    if (dialog) dialog->setObjectName(QStringLiteral("logoutDialog"));
}

void SettingsView::deleteAccountDialog() {
    if (!actsForTheMerchant()) return;
    const S s = S::current();
    AlertDialog* dialog = customAlertDialogYesNo(
        this, settings_view::kWarningIcon,
        s.PHONESETTINGS_deletingYourAccountMeansItWillDeleteEverythingRelatedTo(),
        [this] { QCoro::connect(confirmDeletion(), this, [] {}); }, s.PHONESETTINGS_deleteAccount());
    if (dialog) dialog->setObjectName(QStringLiteral("deleteDialog"));
}

QCoro::Task<> SettingsView::confirmDeletion() {
    QPointer<SettingsView> self(this);
    const QuestionAnswer asked = co_await ask(
        this, {.icon = settings_view::kDeleteIcon,
               .title = [] { return S::current().PHONESETTINGS_thisActionCannotBeUndoneLaterDelete(); },
               .text = [] { return S::current().PHONESETTINGS_pleaseWriteDeleteWordInTheFieldBelow(); },
               .words = {.textWidth = look::adminDeletionWidth},
               .field =
                   QuestionField{
                       .matches = deletionWordMatches,
                       .mismatchText =
                           [] { return S::current().PHONESETTINGS_pleaseWriteDeleteWordInTheFieldBelow(); }},
               .name = QStringLiteral("deleteWordDialog")});
    if (!self || !asked.yes) co_return;
    const std::optional<CompanyEntity>& company = session::signedIn().currentCompany;
    if (!company || !company->id) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().storeAdmin().deleteMyCompanyAccount();
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    co_await session::exitToLoginScreen();
}

} // namespace velmora::admin

#include "moc_settings_view.cpp"
