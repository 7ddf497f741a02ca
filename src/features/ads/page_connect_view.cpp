#include "features/ads/page_connect_view.h"

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "features/ads/ad_creator_rules.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "features/ads/ads_page_rules.h"
#include "features/media/foreground_return.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "navigation/list_page.h"
#include "net/token_object.h"
#include "platform/url_opener.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/progress_line.h"
#include "ui/switch_knob.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ads {

namespace page_connect {

constexpr IconGlyph facebook = brandsIcon(0xF09A);
constexpr IconGlyph messenger = brandsIcon(0xF39F);
constexpr IconGlyph instagram = brandsIcon(0xF16D);
constexpr IconGlyph star = solidIcon(0xF005);
constexpr IconGlyph starOutline = regularIcon(0xF005);
constexpr IconGlyph brokenLink = solidIcon(0xF127);
constexpr IconGlyph refresh = solidIcon(0xF2F1);
constexpr IconGlyph help = solidIcon(0xF059);
constexpr IconGlyph warning = solidIcon(0xF071);

QLabel* iconLabel(IconGlyph glyph, const QColor& colour, qreal size) {
    auto* label = new QLabel;
    label->setPixmap(iconPixmap(glyph, size, colour));
    label->setFixedSize(int(size) + 4, int(size) + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The connected Pages; a failed call shows none.
QCoro::Task<ListAnswer<MerchantPageConnectionEntity>> loadConnections() {
    const auto answer = co_await api::APICaller::instance().ads().getPageConnections();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace page_connect

PageConnectView::PageConnectView(bool embedded, QWidget* parent)
    : QWidget(parent)
    , m_embedded(embedded)
    , m_list([](const ListRequest<NoListFilter>&) { return page_connect::loadConnections(); },
             {.clearOnFailure = true}) {
    auto* progress = new ProgressLine;
    progress->setObjectName(QStringLiteral("pageConnectProgress"));
    progress->setBusy(true);
    progress->setFixedHeight(look::adsProgressHeight);
    m_progress = progress;
    m_rows = adColumn(look::adsNarrowGap);
    m_connect = connectButton();
    m_emptyConnect = connectButton();
    m_refresh =
        adIconButton(page_connect::refresh, QString(), [this] { QCoro::connect(load(), this, [] {}); });
    m_refresh->setObjectName(QStringLiteral("pageConnectRefresh"));
    m_page =
        new ListPage(this, m_list, m_rows,
                     {.empty =
                          [] {
                              return l10n::InlineText{"Connect a Facebook Page to receive Messenger and "
                                                      "Instagram messages in your inbox.",
                                                      "اربط صفحة فيسبوك لاستقبال رسائل ماسنجر وانستغرام في "
                                                      "صندوق الوارد."}
                                  .text();
                          },
                      .titleButtons = {m_connect, m_refresh},
                      .filterRow = m_progress,
                      .fitRows = true,
                      .framed = false});
    m_page->statePanel()->setObjectName(QStringLiteral("pageConnectEmpty"));
    m_page->statePanel()->setEmptyLook({.icon = page_connect::messenger,
                                        .iconSize = look::adsMetaEmptyIcon,
                                        .iconColour = look::adsFacebookBlue,
                                        .font = look::adBodyFont(),
                                        .textColour = look::greyText,
                                        .centred = true},
                                       m_emptyConnect);
    connect(&media::ForegroundReturn::instance(), &media::ForegroundReturn::returned, this,
            [this] { returnedToForeground(); });
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    QCoro::connect(load(), this, [] {});
}

void PageConnectView::returnedToForeground() {
    if (!m_awaitingReturn) return;
    m_awaitingReturn = false;
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> PageConnectView::load() {
    co_await m_list.reload();
}

void PageConnectView::connectPage() {
    const QString token = api::APICaller::loginToken().getToken().value_or(QString());
    if (token.isEmpty()) {
        toastErrorShow(l10n::InlineText{"Session error. Please sign in again.",
                                        "خطأ في الجلسة. الرجاء تسجيل الدخول مجدداً."}
                           .text());
        return;
    }
    m_awaitingReturn = true;
    // The token is put only into the fragment, which the browser keeps to the page and never sends on.
    const QUrl address(pageConnectAddress(api::APICaller::baseURL(), token));
    if (!platform::UrlOpener::current().open(address)) {
        m_awaitingReturn = false;
        toastErrorShow(l10n::InlineText{"Could not open the connect page.", "تعذّر فتح صفحة الربط."}.text());
        return;
    }
    toastSuccessShow(l10n::InlineText{"Complete the connect in your browser, then return.",
                                      "أكمل الربط في المتصفح ثم عُد إلى التطبيق."}
                         .text());
}

QCoro::Task<> PageConnectView::toggle(MerchantPageConnectionEntity connection, QString channel,
                                      bool enabled) {
    if (!connection.id) co_return;
    QPointer<PageConnectView> self(this);
    LoadingHold hold(this);
    api::PageChannelToggle change{.id = *connection.id, .channel = channel, .enabled = enabled};
    const auto answer = co_await api::APICaller::instance().ads().togglePageChannel(change);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    co_await load();
}

QCoro::Task<> PageConnectView::confirmSetDefault(MerchantPageConnectionEntity connection) {
    if (!connection.id || connection.isDefault == true) co_return;
    QPointer<PageConnectView> self(this);
    const QString message = l10n::InlineText{"Make this the default page for new conversations?",
                                             "جعل هذه الصفحة الافتراضية للمحادثات الجديدة؟"}
                                .text();
    const QString title = l10n::InlineText{"Set as default", "تعيين كافتراضي"}.text();
    const bool yes = co_await confirm(this, page_connect::starOutline, message, title);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().setDefaultPageConnection(*connection.id);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(l10n::InlineText{"Default set.", "تم التعيين كافتراضي."}.text());
    co_await load();
}

QCoro::Task<> PageConnectView::confirmDelete(MerchantPageConnectionEntity connection) {
    if (!connection.id) co_return;
    QPointer<PageConnectView> self(this);
    const QString message = l10n::InlineText{"Stop receiving Messenger/Instagram messages from this page?",
                                             "إيقاف استقبال رسائل ماسنجر/انستغرام من هذه الصفحة؟"}
                                .text();
    const QString title = l10n::InlineText{"Disconnect", "إلغاء الربط"}.text();
    const bool yes = co_await confirm(this, page_connect::brokenLink, message, title);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().deletePageConnection(*connection.id);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(l10n::InlineText{"Disconnected.", "تم إلغاء الربط."}.text());
    co_await load();
}

void PageConnectView::redraw() {
    const QString connectText = l10n::InlineText{"Connect page", "ربط صفحة"}.text();
    for (QPushButton* button : {m_connect, m_emptyConnect})
        button->setText(connectText);
    const QString refreshText = l10n::InlineText{"Refresh", "تحديث"}.text();
    m_refresh->setToolTip(refreshText);
    m_refresh->setAccessibleName(refreshText);
    // With no Page the empty state offers the connect button; a reload runs under the line, the cards
    // staying until its answer.
    const bool any = !m_list.rows().isEmpty();
    m_connect->setVisible(any);
    m_refresh->setVisible(any);
    m_progress->setVisible(m_list.busy() && m_list.answered());
    QLayout* rows = m_rows->layout();
    adClearColumn(rows);
    for (const MerchantPageConnectionEntity& connection : m_list.rows())
        rows->addWidget(connectionCard(connection));
    m_rows->setVisible(any);
}

QPushButton* PageConnectView::connectButton() {
    QPushButton* button = adButton(
        QString(), [this] { connectPage(); }, AdButtonKind::filled);
    button->setObjectName(QStringLiteral("pageConnectButton"));
    ButtonLook facebook = adButtonLook(AdButtonKind::filled);
    facebook.fill = look::adsFacebookBlue;
    facebook.focusBorder = look::adsVersionText;
    facebook.icon = page_connect::facebook;
    facebook.iconSize = look::adTileIconSize * 0.7;
    applyButtonLook(button, facebook);
    button->setEnabled(!PageAccess::currentPageIsReadOnly());
    return button;
}

QWidget* PageConnectView::channelSwitch(const QColor& colour, const QString& label, const QString& name,
                                        bool value, std::function<void(bool)> changed) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(page_connect::iconLabel(name == QLatin1String("messenger") ? page_connect::messenger
                                                                               : page_connect::instagram,
                                            colour, look::adTileIconSize));
    line->addWidget(adLabel(label), 1);
    auto* toggle = new SwitchKnob;
    toggle->setObjectName(QStringLiteral("pageSwitch_") + name);
    toggle->setAccessibleName(label);
    toggle->setChecked(value);
    toggle->setEnabled(!PageAccess::currentPageIsReadOnly());
    // The switch shows the stored value until the reload brings the server's.
    connect(toggle, &QAbstractButton::clicked, toggle, [toggle, value, changed](bool on) {
        toggle->setChecked(value);
        changed(on);
    });
    line->addWidget(toggle);
    return row;
}

QWidget* PageConnectView::connectionCard(const MerchantPageConnectionEntity& connection) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageCard_%1").arg(connection.id.value_or(0)));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(
        page_connect::iconLabel(page_connect::facebook, look::adsFacebookBlue, look::adTileIconSize));
    QString name = connection.pageName.value_or(QString());
    if (name.isEmpty()) name = l10n::InlineText{"Facebook Page", "صفحة فيسبوك"}.text();
    QLabel* title = adLabel(inReadingDirection(name), std::nullopt, true);
    title->setWordWrap(false);
    head->addWidget(title);
    if (connection.isDefault == true) {
        QLabel* star =
            page_connect::iconLabel(page_connect::star, look::adsAmber, look::adTileIconSize * 0.8);
        star->setObjectName(QStringLiteral("pageDefaultStar"));
        head->addWidget(star);
    }
    head->addStretch(1);
    column->addLayout(head);
    const bool instagram = connection.hasInstagram == true;
    if (instagram) {
        auto* line = new QHBoxLayout;
        line->addWidget(
            page_connect::iconLabel(page_connect::instagram, look::adsInstagram, look::adTileIconSize * 0.8));
        QLabel* user = adLabel(u'@' + connection.instagramUsername.value_or(QString()));
        user->setLayoutDirection(Qt::LeftToRight);
        user->setText(QChar(0x2066) + user->text() + QChar(0x2069));
        line->addWidget(user, 1);
        column->addLayout(line);
        column->addWidget(instagramAccessHelp());
    }
    if (connection.isSubscribed != true) {
        auto* line = new QHBoxLayout;
        line->addWidget(
            page_connect::iconLabel(page_connect::warning, look::adsOrange, look::adTileIconSize * 0.8));
        QLabel* warn =
            adLabel(l10n::InlineText{"Webhook not subscribed — messages may not arrive. Try reconnecting.",
                                     "الويب هوك غير مُفعّل — قد لا تصل الرسائل. جرّب إعادة الربط."}
                        .text(),
                    look::adsDarkOrange);
        warn->setObjectName(QStringLiteral("pageWebhookWarning"));
        line->addWidget(warn, 1);
        column->addLayout(line);
    }
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::adsRule)));
    column->addWidget(rule);
    column->addWidget(channelSwitch(
        look::adsMessengerBlue, l10n::InlineText{"Messenger", "ماسنجر"}.text(), QStringLiteral("messenger"),
        connection.messengerEnabled == true, [this, connection](bool on) {
            QCoro::connect(toggle(connection, QStringLiteral("messenger"), on), this, [] {});
        }));
    if (instagram)
        column->addWidget(channelSwitch(
            look::adsInstagram, l10n::InlineText{"Instagram", "انستغرام"}.text(), QStringLiteral("instagram"),
            connection.instagramEnabled == true, [this, connection](bool on) {
                QCoro::connect(toggle(connection, QStringLiteral("instagram"), on), this, [] {});
            }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    if (connection.isDefault != true) {
        QPushButton* makeDefault = adButton(
            l10n::InlineText{"Make default", "تعيين افتراضي"}.text(),
            [this, connection] { QCoro::connect(confirmSetDefault(connection), this, [] {}); },
            AdButtonKind::text, page_connect::starOutline);
        makeDefault->setObjectName(QStringLiteral("pageMakeDefault"));
        makeDefault->setEnabled(!readOnly);
        buttons->addWidget(makeDefault);
    }
    QPushButton* disconnect = adButton(
        l10n::InlineText{"Disconnect", "إلغاء الربط"}.text(),
        [this, connection] { QCoro::connect(confirmDelete(connection), this, [] {}); }, AdButtonKind::text);
    disconnect->setObjectName(QStringLiteral("pageDisconnect"));
    ButtonLook red = adButtonLook(AdButtonKind::text);
    red.text = look::adsRed;
    red.icon = page_connect::brokenLink;
    red.iconSize = look::adTileIconSize * 0.7;
    applyButtonLook(disconnect, red);
    disconnect->setEnabled(!readOnly);
    buttons->addWidget(disconnect);
    column->addLayout(buttons);
    return adBox(body);
}

QWidget* PageConnectView::instagramAccessHelp() {
    auto* panel = new Panel({.fill = look::adsInstagramFill,
                             .border = QColor(),
                             .radius = look::adButtonRadius,
                             .padding = look::adPanelPadding,
                             .gap = -1}); // the style's spacing
    panel->setObjectName(QStringLiteral("pageInstagramHelp"));
    QVBoxLayout* column = panel->body();
    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("pageInstagramHelpHeader"));
    header->setText(l10n::InlineText{"Not receiving Instagram messages?", "لا تصلك رسائل انستغرام؟"}.text());
    header->setIcon(QIcon(iconPixmap(page_connect::help, look::adTileIconSize * 0.7, look::adsInstagram)));
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setCheckable(true);
    header->setAutoRaise(true);
    header->setFont(look::adBoldFont());
    header->setCursor(Qt::PointingHandCursor);
    column->addWidget(header);
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("pageInstagramHelpBody"));
    auto* steps = new QVBoxLayout(details);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->addWidget(adLabel(
        l10n::InlineText{"Instagram only sends messages to your inbox once you enable “Allow access to "
                         "messages” on the account:",
                         "لن يرسل انستغرام الرسائل إلى صندوق الوارد إلا بعد تفعيل «السماح بالوصول إلى "
                         "الرسائل» على الحساب:"}
            .text()));
    const QStringList texts = {
        l10n::InlineText{"Open the Instagram app on the connected account and go to your profile",
                         "افتح تطبيق انستغرام على حساب الصفحة وانتقل إلى ملفك الشخصي"}
            .text(),
        l10n::InlineText{"Tap the menu (☰) → “Settings and activity”",
                         "اضغط على القائمة (☰) ثم «الإعدادات والنشاط»"}
            .text(),
        l10n::InlineText{"Under “How others can interact with you” → “Messages and story replies”",
                         "ضمن «كيف يمكن للآخرين التفاعل معك» اختر «الرسائل والردود على القصص»"}
            .text(),
        l10n::InlineText{"Tap “Message requests” → “Connected tools”",
                         "اضغط «طلبات الرسائل» ثم «الأدوات المتصلة»"}
            .text(),
        l10n::InlineText{"Turn on “Allow access to messages”", "فعّل خيار «السماح بالوصول إلى الرسائل»"}
            .text()};
    for (int i = 0; i < texts.size(); ++i) {
        auto* line = new QHBoxLayout;
        auto* number = new DisplayChip(QString::number(i + 1), {.font = look::adsSmallBoldFont(),
                                                                .radius = look::adsStepCircle / 2,
                                                                .fill = look::adsInstagram,
                                                                .text = look::white});
        number->setFixedSize(look::adsStepCircle, look::adsStepCircle);
        line->addWidget(number, 0, Qt::AlignTop);
        line->addWidget(adLabel(texts[i]), 1);
        steps->addLayout(line);
    }
    QLabel* note = adLabel(
        l10n::InlineText{"The Instagram account must be a Professional (Business or Creator) account linked "
                         "to this Page. Changes can take a few minutes to apply.",
                         "يجب أن يكون حساب انستغرام حساباً احترافياً (تجارياً أو منشئ محتوى) ومرتبطاً بهذه "
                         "الصفحة. قد تستغرق التغييرات بضع دقائق حتى تُطبَّق."}
            .text(),
        look::greyText);
    QFont italic = look::adsSmallFont();
    italic.setItalic(true);
    note->setFont(italic);
    steps->addWidget(note);
    details->setVisible(false);
    column->addWidget(details);
    connect(header, &QToolButton::toggled, details, &QWidget::setVisible);
    return panel;
}

} // namespace velmora::ads

#include "moc_page_connect_view.cpp"
