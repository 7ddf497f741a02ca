#include "features/inbox/whatsapp_overview_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/inbox_endpoints.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/sales_stage_pie_card.h"
#include "features/templates/template_health.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/push_for_result.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::inbox {

namespace messaging_overview {

using l10n::InlineText;

constexpr InlineText thisMonth{.en = "This month", .ar = "أرقام هذا الشهر"};
constexpr InlineText shownMonthHeading{.en = "Month's figures", .ar = "أرقام الشهر"};
constexpr InlineText previousMonth{.en = "Previous month", .ar = "الشهر السابق"};
constexpr InlineText nextMonth{.en = "Next month", .ar = "الشهر التالي"};
constexpr InlineText tagCaption{.en = "Tag:", .ar = "الوسم:"};
constexpr InlineText pickTag{.en = "Select a tag", .ar = "اختر وسمًا"};
constexpr InlineText noTag{.en = "None", .ar = "بدون وسم"};
constexpr InlineText newContacts{.en = "New contacts", .ar = "جهات اتصال جديدة"};

constexpr IconGlyph refreshGlyph = solidIcon(0xF2F1);       // arrows-rotate
constexpr IconGlyph addGlyph = solidIcon(0xF067);           // plus
constexpr IconGlyph paperPlaneGlyph = solidIcon(0xF1D8);    // paper-plane
constexpr IconGlyph warningGlyph = solidIcon(0xF06A);       // circle-exclamation
constexpr IconGlyph sellGlyph = solidIcon(0xF02B);          // tag
constexpr IconGlyph personAddGlyph = solidIcon(0xF234);     // user-plus
constexpr IconGlyph personCheckGlyph = solidIcon(0xF4FC);   // user-check
constexpr IconGlyph calendarCheckGlyph = solidIcon(0xF274); // calendar-check

QString newWithTag(const QString& name) {
    return l10n::arabicInterface() ? QStringLiteral("جدد لديهم «%1»").arg(name)
                                   : QStringLiteral("New with «%1»").arg(name);
}
QString allWithTag(const QString& name) {
    return l10n::arabicInterface() ? QStringLiteral("الإجمالي «%1»").arg(name)
                                   : QStringLiteral("All with «%1»").arg(name);
}

QColor darkerDashboardColour() {
    return QColor::fromRgba(AppTheme::darken(AppTheme::palette().color1.rgba(), 10));
}

QColor faded(QColor colour, qreal alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

QLabel* plainLabel(const QFont& font, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(colour)));
    return label;
}

// One counter: the icon, the number and what it counts, on its colour's tint.
QWidget* statCard(const QColor& colour, qint64 value, IconGlyph icon, const QString& label) {
    auto* card = new Panel({.fill = faded(colour, look::overviewCardFill),
                            .border = faded(colour, look::overviewCardBorder),
                            .radius = qreal(look::overviewRadius)});
    card->setObjectName(QStringLiteral("overviewStatCard"));
    card->setFixedWidth(look::overviewCardWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(look::overviewCardPadding, look::overviewCardPadding,
                               look::overviewCardPadding, look::overviewCardPadding);
    column->addWidget(new IconView(icon, look::overviewCardIcon, colour, card));
    QLabel* number = plainLabel(look::overviewValueFont(), colour, card);
    number->setObjectName(QStringLiteral("overviewStatValue"));
    number->setText(QString::number(value));
    column->addWidget(number);
    QLabel* text = plainLabel(look::overviewCardLabelFont(), look::inboxGreyText, card);
    text->setObjectName(QStringLiteral("overviewStatLabel"));
    text->setWordWrap(true);
    text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() * 2);
    text->setText(label);
    column->addWidget(text);
    return card;
}

QPushButton* quickAction(const QColor& colour, IconGlyph icon, const char* name) {
    ButtonLook action = filledButtonLook(colour);
    action.radius = look::overviewRadius;
    action.paddingX = look::overviewCardPadding;
    action.focusBorder = look::inboxLeadText;
    action.font = look::overviewActionFont();
    action.icon = icon;
    action.iconSize = look::overviewActionIcon;
    QPushButton* button = lookButton(QString(), action);
    button->setObjectName(QLatin1String(name));
    button->setIconSize(QSize(look::overviewActionIcon, look::overviewActionIcon));
    button->setMinimumHeight(look::overviewActionHeight);
    return button;
}

} // namespace messaging_overview

using namespace messaging_overview;

OverviewMonthStep steppedMonth(int year, int month, int delta) {
    month += delta;
    if (month < 1) return {year - 1, 12};
    if (month > 12) return {year + 1, 1};
    return {year, month};
}

QString overviewMonthLabel(int year, int month, bool arabic) {
    static const char* const english[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    static const char* const arabicNames[] = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                                              "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    const QString name = month >= 1 && month <= 12
                             ? QString::fromUtf8(arabic ? arabicNames[month - 1] : english[month - 1])
                             : QString::number(month);
    return name + u' ' + QString::number(year);
}

int localOffsetMinutes() {
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

WhatsappOverviewView::WhatsappOverviewView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("whatsappOverview"));
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();

    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(look::overviewGap);
    auto* refresh = new StyledIconButton(
        AppTheme::dashAddEditButton(), refreshGlyph, look::overviewActionIcon,
        [this] { QCoro::connect(load(), this, [] {}); }, top);
    refresh->setObjectName(QStringLiteral("overviewRefresh"));
    refresh->setFixedSize(look::overviewRefreshSide, look::overviewRefreshSide);
    refresh->setFocusPolicy(Qt::StrongFocus);
    topRow->addWidget(refresh);
    m_topActions = new QWidget(top);
    auto* topActions = new QHBoxLayout(m_topActions);
    topActions->setContentsMargins(0, 0, 0, 0);
    topActions->setSpacing(look::overviewGap);
    topRow->addWidget(m_topActions);
    topRow->addStretch(1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(look::overviewGap, look::overviewGap, look::overviewGap, look::overviewGap);
    column->setSpacing(0);

    m_banner = new Panel({.fill = faded(look::dangerRed, look::overviewBannerFill),
                          .border = look::dangerRed,
                          .radius = qreal(look::overviewRadius)},
                         content);
    m_banner->setObjectName(QStringLiteral("overviewRestricted"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->addWidget(new IconView(warningGlyph, look::overviewCardIcon, look::dangerRed, m_banner), 0,
                         Qt::AlignTop);
    auto* bannerTexts = new QVBoxLayout;
    m_bannerTitle = plainLabel(look::overviewBannerTitleFont(), look::dangerRed, m_banner);
    m_bannerText = plainLabel(look::overviewBannerFont(), look::inboxLeadText, m_banner);
    m_bannerText->setWordWrap(true);
    bannerTexts->addWidget(m_bannerTitle);
    bannerTexts->addWidget(m_bannerText);
    bannerRow->addLayout(bannerTexts, 1);
    column->addWidget(m_banner);
    column->addSpacing(look::overviewBannerGap);

    m_bodyActions = new QWidget(content);
    auto* bodyActions = new QVBoxLayout(m_bodyActions);
    bodyActions->setContentsMargins(0, 0, 0, look::overviewActionsGap);
    bodyActions->setSpacing(look::overviewGap);
    column->addWidget(m_bodyActions);

    QPushButton* newTemplate = quickAction(darkerDashboardColour(), addGlyph, "overviewNewTemplate");
    connect(newTemplate, &QPushButton::clicked, this, [this] {
        pushForResult(QStringLiteral("/whatsapp/templates/add"), {}, this,
                      [this] { QCoro::connect(load(), this, [] {}); });
    });
    QPushButton* send = quickAction(look::overviewSendGreen, paperPlaneGlyph, "overviewSendMessage");
    connect(send, &QPushButton::clicked, this,
            [] { QCoro::connect(leaveAllFor(QStringLiteral("/whatsapp/send")), qApp, [] {}); });
    m_actions = {newTemplate, send};

    auto* monthRow = new QHBoxLayout;
    m_thisMonth = plainLabel(look::overviewHeadingFont(), look::inboxLeadText, content);
    m_thisMonth->setObjectName(QStringLiteral("overviewHeading"));
    monthRow->addWidget(m_thisMonth, 1);
    const auto arrow = [this, content](IconGlyph glyph, const char* name, int delta) {
        auto* button = new QToolButton(content);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setIcon(QIcon(iconPixmap(glyph, look::overviewActionIcon, look::inboxLeadText)));
        connect(button, &QToolButton::clicked, this, [this, delta] { stepMonth(delta); });
        return button;
    };
    // The arrows point where the months go in the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_previous = arrow(rtl ? icons::chevronRight : icons::chevronLeft, "overviewPreviousMonth", -1);
    m_monthLabel = plainLabel(look::overviewMonthFont(), look::inboxLeadText, content);
    m_monthLabel->setObjectName(QStringLiteral("overviewMonth"));
    m_next = arrow(rtl ? icons::chevronLeft : icons::chevronRight, "overviewNextMonth", 1);
    monthRow->addWidget(m_previous);
    monthRow->addWidget(m_monthLabel);
    monthRow->addWidget(m_next);
    column->addLayout(monthRow);
    column->addSpacing(look::overviewGap);

    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(new IconView(sellGlyph, look::overviewActionIcon, look::inboxGreyText, content));
    m_tagCaption = plainLabel(look::overviewBannerFont(), look::inboxGreyText, content);
    tagRow->addWidget(m_tagCaption);
    m_tagPicker = new WizardDropdown(QString(), false, content);
    m_tagPicker->setOutlined(pickTag.text());
    m_tagPicker->setObjectName(QStringLiteral("overviewTagPicker"));
    // The first row is "no tag", then the tags that have an id, in their order.
    connect(m_tagPicker, &WizardDropdown::picked, this, [this](int index) {
        std::optional<qint64> chosen;
        int row = 0;
        for (const InboxTagEntity& tag : m_tags)
            if (tag.id && ++row == index) chosen = tag.id;
        chooseTag(chosen);
    });
    tagRow->addWidget(m_tagPicker, 1);
    column->addLayout(tagRow);
    column->addSpacing(look::overviewBannerGap);

    // The spinner or the counters, one above the other: a box layout passes the wrapped cards' height on.
    auto* spinnerHost = new QWidget(content);
    auto* spinnerColumn = new QVBoxLayout(spinnerHost);
    spinnerColumn->setContentsMargins(0, look::overviewSpinnerGap, 0, look::overviewSpinnerGap);
    spinnerColumn->addWidget(new MiniCustomLoading(spinnerHost), 0, Qt::AlignCenter);
    m_cardsSpinner = spinnerHost;
    m_cards = new QWidget(content);
    m_cards->setObjectName(QStringLiteral("overviewCards"));
    m_cardFlow = new WrapLayout(m_cards, look::overviewGap, look::overviewGap);
    column->addWidget(spinnerHost);
    column->addWidget(m_cards);
    column->addSpacing(look::overviewBannerGap);
    m_pie = new SalesStagePieCard(
        m_year, m_month, overviewMonthLabel(m_year, m_month, l10n::arabicInterface()), m_reloadKey, content);
    column->addWidget(m_pie);
    column->addStretch(1);

    // the page frame's light background shows
    auto* scroll = transparentScroll();
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // the scroll area turns it on
    m_frame = new TitleWidget(scroll, false, S::current().WHATSAPP_OVERVIEW_title(),
                              {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    onWindowResized(this, [this] { placeQuickActions(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    placeQuickActions();
    redraw();
    QCoro::connect(load(), this, [] {});
}

void WhatsappOverviewView::retranslate() {
    m_frame->titleLabel()->setText(S::current().WHATSAPP_OVERVIEW_title());
    m_bannerTitle->setText(S::current().WHATSAPP_HEALTH_accountRestrictedTitle());
    m_bannerText->setText(S::current().WHATSAPP_HEALTH_accountRestrictedBody());
    static_cast<QPushButton*>(m_actions[0])->setText(S::current().WHATSAPP_OVERVIEW_newTemplate());
    static_cast<QPushButton*>(m_actions[1])->setText(S::current().WHATSAPP_OVERVIEW_sendMessage());
    if (auto* refresh = findChild<QWidget*>(QStringLiteral("overviewRefresh")))
        refresh->setToolTip(S::current().WHATSAPP_SLOTS_VIEW_refresh());
    m_previous->setToolTip(previousMonth.text());
    m_next->setToolTip(nextMonth.text());
    m_tagCaption->setText(tagCaption.text());
    m_tagPicker->setOutlined(pickTag.text());
    redraw();
}

void WhatsappOverviewView::placeQuickActions() {
    // Wide windows carry the actions beside the refresh button, narrow ones stack them in the body.
    const bool wide = window()->width() >= look::overviewWideWidth;
    QLayout* target = wide ? m_topActions->layout() : m_bodyActions->layout();
    for (QWidget* action : m_actions) {
        if (action->parentWidget() != target->parentWidget()) target->addWidget(action);
        if (wide)
            action->setFixedWidth(look::overviewActionWidth);
        else {
            action->setMinimumWidth(0);
            action->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    m_bodyActions->setVisible(!wide);
}

void WhatsappOverviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeQuickActions();
}

void WhatsappOverviewView::redraw() {
    m_frame->setLoading(m_loading);
    m_banner->setVisible(m_restricted);
    m_banner->parentWidget()->layout()->itemAt(1)->spacerItem()->changeSize(
        0, m_restricted ? look::overviewBannerGap : 0);
    const QString shownMonth = overviewMonthLabel(m_year, m_month, l10n::arabicInterface());
    m_monthLabel->setText(shownMonth);
    // "This month" only while the month shown is the current one.
    const QDate today = QDate::currentDate();
    const bool current = today.year() == m_year && today.month() == m_month;
    m_thisMonth->setText(current ? thisMonth.text() : shownMonthHeading.text());
    // The pie follows the month by itself; a new label alone does not reload it.
    if (m_pie) m_pie->setFields(m_year, m_month, shownMonth, m_reloadKey);
    QList<DropdownItem> tags;
    tags.append({.text = noTag.text()});
    int shownTag = 0;
    for (const InboxTagEntity& tag : m_tags) {
        if (!tag.id) continue;
        const QString name = tag.name.value_or(QString());
        if (tag.id == m_tagId) shownTag = int(tags.size());
        tags.append({.text = name.isEmpty() ? QStringLiteral("—") : name});
    }
    m_tagPicker->setItems(std::move(tags));
    m_tagPicker->setSelectedIndex(shownTag);
    redrawCards();
}

void WhatsappOverviewView::redrawCards() {
    m_cardsSpinner->setVisible(m_statsLoading);
    m_cards->setVisible(!m_statsLoading);
    while (QLayoutItem* item = m_cardFlow->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (m_statsLoading) return;
    const OverviewTagStatsEntity stats = m_stats.value_or(OverviewTagStatsEntity{});
    m_cardFlow->addWidget(
        statCard(look::overviewBlue, stats.newContacts.value_or(0), personAddGlyph, newContacts.text()));
    if (m_tagId) {
        QString name;
        for (const InboxTagEntity& tag : m_tags)
            if (tag.id == m_tagId && name.isEmpty()) name = tag.name.value_or(QString());
        m_cardFlow->addWidget(statCard(look::overviewTeal, stats.newContactsWithTag.value_or(0),
                                       personCheckGlyph, newWithTag(name)));
        m_cardFlow->addWidget(statCard(darkerDashboardColour(), stats.allContactsWithTagThisMonth.value_or(0),
                                       calendarCheckGlyph, allWithTag(name)));
    }
}

void WhatsappOverviewView::stepMonth(int delta) {
    const OverviewMonthStep next = steppedMonth(m_year, m_month, delta);
    m_year = next.year;
    m_month = next.month;
    redraw();
    QCoro::connect(loadStats(), this, [] {});
}

void WhatsappOverviewView::chooseTag(std::optional<qint64> tagId) {
    m_tagId = tagId;
    redraw();
    QCoro::connect(loadStats(), this, [] {});
}

QCoro::Task<> WhatsappOverviewView::load() {
    QPointer<WhatsappOverviewView> self(this);
    m_loading = true;
    // Every reload after the first one reloads the pie too (the first one is the pie's own).
    if (m_loadStarted) ++m_reloadKey;
    m_loadStarted = true;
    redraw();
    auto numbersCall = api::APICaller::instance().channels().getWhatsAppNumbers();
    auto tagsCall = api::APICaller::instance().inbox().getConversationTags();
    const auto numbers = co_await numbersCall;
    const auto tags = co_await tagsCall;
    if (!self) co_return;
    m_restricted = false;
    if (const QList<MerchantWhatsappNumberEntity>* list = numbers.failed() ? nullptr : numbers.entity())
        for (const MerchantWhatsappNumberEntity& n : *list)
            m_restricted = m_restricted || templates::whatsappAccountRestricted(n.accountStatus);
    const QList<InboxTagEntity>* list = tags.failed() ? nullptr : tags.entity();
    m_tags = list ? *list : QList<InboxTagEntity>();
    if (!m_tagId && !m_tags.isEmpty()) m_tagId = m_tags.front().id;
    m_loading = false;
    redraw();
    QCoro::connect(loadStats(), this, [] {});
}

QCoro::Task<> WhatsappOverviewView::loadStats() {
    QPointer<WhatsappOverviewView> self(this);
    // Months and tags change faster than the server answers: only the newest question's answer shows.
    const int request = ++m_statsRequest;
    m_statsLoading = true;
    redrawCards();
    const api::OverviewMonth month{.year = m_year, .month = m_month, .tzOffsetMinutes = localOffsetMinutes()};
    const std::optional<qint64> tag = m_tagId;
    const auto answer = co_await api::APICaller::instance().inbox().getOverviewTagStats(month, tag);
    if (!self || request != m_statsRequest) co_return;
    const OverviewTagStatsEntity* stats = answer.failed() ? nullptr : answer.entity();
    m_stats = stats ? std::optional(*stats) : std::nullopt;
    m_statsLoading = false;
    redrawCards();
}

} // namespace velmora::inbox

#include "moc_whatsapp_overview_view.cpp"
