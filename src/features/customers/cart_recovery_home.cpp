#include "features/customers/cart_recovery_home.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/cart_recovery_carts.h"
#include "features/customers/cart_recovery_rules.h"
#include "features/customers/cart_recovery_script.h"
#include "features/customers/customers_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/row_drag_handle.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::customers {

namespace cart_home {

QLabel* text(const QString& value, const QFont& font, const QColor& color) {
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(color)));
    return label;
}

// A white card with rounded corners around its content.
QWidget* card(const char* name) {
    auto* panel = new Panel({.border = look::faintShadow, .radius = qreal(look::cartRecoveryCardRadius)});
    panel->setObjectName(QLatin1String(name));
    return panel;
}

QLabel* chip(const QString& value, const QColor& color) {
    QColor fill = color;
    fill.setAlpha(look::cartRecoveryChipFillAlpha);
    return new DisplayChip(value, {.font = look::cartRecoveryChipFont(),
                                   .paddingX = 8,
                                   .paddingY = 2,
                                   .radius = look::cartRecoveryChipRadius,
                                   .fill = fill,
                                   .border = fill,
                                   .text = color});
}

WidgetTooltip* help(const QString& title, const QString& body) {
    auto* description = text(body, look::cartRecoveryBodyFont(), look::black);
    return new WidgetTooltip(description, title, {});
}

constexpr IconGlyph refreshIcon = solidIcon(0xF2F1); // arrows-rotate

// A campaign card opens its campaign on a click anywhere but its drag handle.
class CardClick : public QObject {
public:
    CardClick(QWidget* card, std::function<void()> open)
        : QObject(card)
        , m_open(std::move(open)) {
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(
                static_cast<QMouseEvent*>(event)->position().toPoint())) {
            m_open();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace cart_home

CartRecoveryHomeView::CartRecoveryHomeView(QWidget* parent)
    : QWidget(parent) {
    const auto typed = [this] { return RecoverySettingsEntries{m_settings}; };
    // There is no check: empty or wrapped hours and an empty cap are sent as they are.
    m_page = new EditorPage<RecoverySettingsEntries, CartRecoveryConfigEntity>(
        this, typed(), typed,
        [](const RecoverySettingsEntries& entries) -> Checked<CartRecoveryConfigEntity> {
            return entries.settings;
        });
    m_page->leaveWithoutAsking();
    m_top = new QWidget(this);
    // The buttons and the filter wrap where the window is narrow: one row of them left the page's title
    // no room at all.
    auto* topRow = new WrapLayout(m_top, look::cartRecoveryGap / 2, look::cartRecoveryGap / 2);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* add = new StyledIconButton(
        AppTheme::dashAddEditButton(), icons::plus, look::cartScriptPickIcon,
        [this] { openScript(std::nullopt); }, m_top);
    add->setObjectName(QStringLiteral("cartRecoveryAdd"));
    add->setFixedSize(look::cartRecoveryAddSide, look::cartRecoveryAddSide);
    add->setFocusPolicy(Qt::StrongFocus);
    m_add = add;
    topRow->addWidget(add);
    // The desktop's pull-to-refresh: the page loads again under its spinner.
    auto* refresh = new StyledIconButton(
        AppTheme::dashAddEditButton(), cart_home::refreshIcon, look::cartScriptPickIcon,
        [this] { QCoro::connect(load(), this, [] {}); }, m_top);
    refresh->setObjectName(QStringLiteral("cartRecoveryRefresh"));
    refresh->setFixedSize(look::cartRecoveryAddSide, look::cartRecoveryAddSide);
    refresh->setFocusPolicy(Qt::StrongFocus);
    m_refresh = refresh;
    topRow->addWidget(refresh);
    ButtonLook viewCarts{.fill = look::white, .border = look::faintShadow};
    viewCarts.radius = look::cartRecoveryButtonRadius;
    viewCarts.paddingX = look::cartRecoveryButtonPaddingX;
    viewCarts.paddingY = look::cartRecoveryButtonPaddingY;
    viewCarts.focusBorder = look::cartRecoveryAuto;
    viewCarts.focusBorderWidth = 1;
    viewCarts.font = look::cartRecoveryBodyFont();
    m_viewCarts = lookButton(QString(), viewCarts);
    m_viewCarts->setObjectName(QStringLiteral("cartRecoveryViewCarts"));
    // The carts open over this page, which stays as it was when they close.
    connect(m_viewCarts, &QPushButton::clicked, this, [] {
        if (Router* router = Router::root()) router->pushBuilt(new CartRecoveryCartsView);
    });
    topRow->addWidget(m_viewCarts);
    m_filter = new WizardDropdown(QString(), false);
    m_filter->setOutlined();
    m_filter->setObjectName(QStringLiteral("cartRecoveryFilter"));
    // The first item is "General": no campaign; then the campaigns in their order.
    connect(m_filter, &WizardDropdown::picked, this, [this](int index) {
        setResultsFilter(index > 0 && index <= m_campaigns.size() ? m_campaigns[index - 1].id : std::nullopt);
    });
    topRow->addWidget(m_filter);

    // the page frame's light background shows
    m_scroll = transparentScroll();
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(body);
    body->setAutoFillBackground(false); // the scroll area turns it on
    m_frame =
        new TitleWidget(m_scroll, false, QString(), {.loadingBoolToCheck = true, .topChild = m_top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(load(), this, [] {});
}

void CartRecoveryHomeView::retranslate() {
    m_frame->titleLabel()->setText(S::current().CARTRECOVERY_title());
    m_viewCarts->setText(S::current().CARTRECOVERY_viewCarts());
    m_viewCarts->setToolTip(S::current().CARTRECOVERY_viewCarts());
    m_add->setToolTip(S::current().CARTRECOVERY_addCampaign());
    m_refresh->setToolTip(S::current().WHATSAPP_SLOTS_VIEW_refresh());
    fillFilter();
}

void CartRecoveryHomeView::fillFilter() {
    QList<DropdownItem> items{{.text = S::current().CARTRECOVERY_general()}};
    int chosen = 0;
    for (const CartRecoveryScriptEntity& campaign : m_campaigns) {
        items.append({.text = campaignName(campaign)});
        if (campaign.id && campaign.id == m_filterId) chosen = int(items.size()) - 1;
    }
    m_filter->setItems(std::move(items));
    m_filter->setSelectedIndex(chosen);
}

QCoro::Task<> CartRecoveryHomeView::load(bool keepOnScreen) {
    QPointer<CartRecoveryHomeView> self(this);
    const quint64 load = ++m_loads;
    const quint64 results = ++m_resultLoads;
    if (!keepOnScreen) {
        m_loading = true;
        redraw();
    }
    api::CustomerEndpoints& calls = api::APICaller::instance().customers();
    auto settings = calls.getCartRecoveryConfig();
    auto campaigns = calls.getCartRecoveryScripts();
    auto figures = calls.getCartRecoveryAnalytics(m_filterId);
    const auto settingsAnswer = co_await settings;
    const auto campaignsAnswer = co_await campaigns;
    const auto figuresAnswer = co_await figures;
    // A newer load finishes the work.
    if (!self || load != m_loads) co_return;
    if (!settingsAnswer.failed() && settingsAnswer.entity()) {
        m_settings = *settingsAnswer.entity();
        m_settingsLoaded = true;
        m_page->setLoaded({m_settings});
    }
    if (!campaignsAnswer.failed() && campaignsAnswer.entity()) m_campaigns = *campaignsAnswer.entity();
    // A results reload started after this load wins over its results.
    if (!figuresAnswer.failed() && figuresAnswer.entity() && results == m_resultLoads)
        m_results = *figuresAnswer.entity();
    m_loading = false;
    fillFilter();
    redraw();
}

void CartRecoveryHomeView::setResultsFilter(std::optional<qint64> campaignId) {
    m_filterId = campaignId;
    redraw();
    QCoro::connect(reloadResults(), this, [] {});
}

QCoro::Task<> CartRecoveryHomeView::reloadResults() {
    QPointer<CartRecoveryHomeView> self(this);
    const quint64 results = ++m_resultLoads;
    const auto answer = co_await api::APICaller::instance().customers().getCartRecoveryAnalytics(m_filterId);
    if (!self || results != m_resultLoads) co_return; // an older filter's answer
    m_results = answer.failed() || !answer.entity()
                    ? std::nullopt
                    : std::optional<CartRecoveryAnalyticsEntity>(*answer.entity());
    redraw();
}

QCoro::Task<> CartRecoveryHomeView::saveSettings() {
    QPointer<CartRecoveryHomeView> self(this);
    if (!m_settingsLoaded) {
        // Saving the defaults over settings that never arrived would wipe them.
        toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
        QCoro::connect(load(true), this, [] {});
        co_return;
    }
    const auto answer = co_await m_page->saveInPlace(
        [](const CartRecoveryConfigEntity& settings) {
            return api::APICaller::instance().customers().saveCartRecoveryConfig(settings);
        },
        S::current().CARTRECOVERY_settingsSaved(),
        {.refusedText = S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()});
    // A save that did not go through shows the settings the store holds again.
    if (self && !answer) QCoro::connect(load(true), this, [] {});
}

QCoro::Task<> CartRecoveryHomeView::reorder(int from, int to) {
    QPointer<CartRecoveryHomeView> self(this);
    if (from < 0 || from >= m_campaigns.size() || to == from || to == from + 1) co_return; // dropped in place
    const QList<CartRecoveryScriptEntity> before = m_campaigns;
    const QList<qint64> ids = moveCampaign(m_campaigns, from, to);
    redraw();
    const auto answer = co_await api::APICaller::instance().customers().reorderCartRecoveryScripts(ids);
    if (!self) co_return;
    // A refused order would otherwise stay on screen as if the campaigns ran in it.
    if (answer.failed() || !answer.entity() || !*answer.entity()) {
        if (!answer.failed()) toastErrorShow(S::current().CARTRECOVERY_priorityError());
        m_campaigns = before;
        redraw();
    }
}

void CartRecoveryHomeView::openScript(std::optional<qint64> campaignId) {
    Router* router = Router::root();
    if (!router) return;
    auto* editor = new CartRecoveryScriptView(campaignId);
    router->pushBuilt(editor);
    // Saved or not, the campaigns are read again once the editor is gone.
    connect(editor, &QObject::destroyed, this, [this] { QCoro::connect(load(true), this, [] {}); });
}

void CartRecoveryHomeView::redraw() {
    m_frame->setLoading(m_loading);
    m_top->setVisible(!m_loading);
    const int scroll = m_scroll->verticalScrollBar()->value();
    if (m_built) {
        m_built->hide();
        m_built->setParent(nullptr);
        m_built->deleteLater();
        m_built = nullptr;
    }
    if (m_loading) return;
    m_built = new QWidget;
    auto* column = new QVBoxLayout(m_built);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::cartRecoveryGap);
    column->addWidget(resultsSection());
    column->addWidget(settingsCard());
    column->addWidget(campaignsHeader());
    column->addWidget(campaignsList());
    column->addStretch(1);
    m_column->addWidget(m_built);
    QPointer<QScrollArea> area(m_scroll);
    QTimer::singleShot(0, area, [area, scroll] {
        if (area) area->verticalScrollBar()->setValue(scroll);
    });
}

QWidget* CartRecoveryHomeView::resultsSection() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("cartRecoveryResults"));
    auto* wrap = new WrapLayout(section, look::cartRecoveryGap, look::cartRecoveryGap);
    wrap->setContentsMargins(0, 0, 0, 0);
    const CartRecoveryAnalyticsEntity results = m_results.value_or(CartRecoveryAnalyticsEntity());
    struct Figure {
        IconGlyph icon;
        QString value;
        QString label;
        const char* name;
    };
    const Figure figures[] = {{solidIcon(0xF1D8), QString::number(results.sentCount.value_or(0)),
                               S::current().CARTRECOVERY_sent(), "cartRecoverySent"},
                              {solidIcon(0xF07A), QString::number(results.recoveredCount.value_or(0)),
                               S::current().CARTRECOVERY_recovered(), "cartRecoveryRecovered"},
                              {solidIcon(0xF201), recoveryRateText(results.recoveryRate),
                               S::current().CARTRECOVERY_recoveryRate(), "cartRecoveryRate"},
                              {solidIcon(0xF3D1), moneyText(results.recoveredRevenue),
                               S::current().CARTRECOVERY_revenueRecovered(), "cartRecoveryRevenue"}};
    for (const Figure& figure : figures) {
        QWidget* box = cart_home::card("cartRecoveryFigure");
        box->setFixedWidth(look::cartRecoveryFigureWidth);
        auto* inside = new QVBoxLayout(box);
        auto* icon = new QLabel;
        icon->setPixmap(
            iconPixmap(figure.icon, look::cartRecoveryFigureIconSize, AppTheme::palette().color1));
        inside->addWidget(icon);
        QLabel* value = cart_home::text(figure.value, look::cartRecoveryFigureFont(), look::black);
        value->setObjectName(QLatin1String(figure.name));
        inside->addWidget(value);
        inside->addWidget(cart_home::text(figure.label, look::cartRecoveryBodyFont(), look::greyText));
        wrap->addWidget(box);
    }
    return section;
}

QWidget* CartRecoveryHomeView::settingsCard() {
    QWidget* box = cart_home::card("cartRecoverySettings");
    auto* column = new QVBoxLayout(box);
    column->setSpacing(look::cartRecoveryGap);
    auto* subtitle = cart_home::text(S::current().CARTRECOVERY_masterSwitch(), look::cartRecoveryBodyFont(),
                                     look::greyText);
    auto* enable =
        new CustomSwitch([this](bool on) { m_settings.isEnabled = on; }, m_settings.isEnabled.value_or(false),
                         {.title = S::current().CARTRECOVERY_enable(), .customWidget = subtitle});
    enable->setObjectName(QStringLiteral("cartRecoveryEnable"));
    column->addWidget(enable);
    auto* fields = new WrapLayout(nullptr, look::cartRecoveryGap, look::cartRecoveryGap);
    struct Field {
        QString label;
        QString help;
        std::optional<qint64> shown;
        std::function<void(std::optional<qint64>)> store;
        const char* name;
    };
    const QString quietHelp = S::current().CARTRECOVERY_quietHoursHelp();
    const Field rows[] = {
        {S::current().CARTRECOVERY_quietStart(), quietHelp, utcToLocalHour(m_settings.quietHoursStart),
         [this](std::optional<qint64> hour) { m_settings.quietHoursStart = localToUtcHour(hour); },
         "cartRecoveryQuietStart"},
        {S::current().CARTRECOVERY_quietEnd(), quietHelp, utcToLocalHour(m_settings.quietHoursEnd),
         [this](std::optional<qint64> hour) { m_settings.quietHoursEnd = localToUtcHour(hour); },
         "cartRecoveryQuietEnd"},
        {S::current().CARTRECOVERY_maxPerRun(), S::current().CARTRECOVERY_maxPerRunHelp(),
         m_settings.maxMessagesPerRun,
         [this](std::optional<qint64> cap) { m_settings.maxMessagesPerRun = cap; }, "cartRecoveryMaxPerRun"}};
    for (const Field& row : rows) {
        CustomTextField::Options options;
        options.label = row.label;
        options.icon = std::nullopt;
        options.inputFormatter =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), box);
        options.tooltip = cart_home::help(row.label, row.help);
        options.onChanged = [store = row.store](const QString& typed) { store(typedWhole(typed)); };
        auto* field = new CustomTextField(options);
        field->setObjectName(QLatin1String(row.name));
        field->setText(wholeText(row.shown));
        field->setFixedWidth(look::cartRecoverySettingWidth);
        fields->addWidget(field);
    }
    column->addLayout(fields);
    auto* save = new SubmitButton(
        S::current().CARTRECOVERY_saveSettings(), [this] { QCoro::connect(saveSettings(), this, [] {}); },
        true);
    save->setObjectName(QStringLiteral("cartRecoverySave"));
    column->addWidget(save, 0, Qt::AlignTrailing);
    return box;
}

QWidget* CartRecoveryHomeView::campaignsHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        cart_home::text(S::current().CARTRECOVERY_campaigns(), look::cartRecoveryTitleFont(), look::black));
    row->addWidget(
        cart_home::help(S::current().CARTRECOVERY_priority(), S::current().CARTRECOVERY_priorityHelp()));
    row->addStretch(1);
    return header;
}

QWidget* CartRecoveryHomeView::campaignsList() {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("cartRecoveryCampaigns"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_campaigns.isEmpty()) {
        QLabel* empty = cart_home::text(S::current().CARTRECOVERY_noCampaigns(), look::cartRecoveryBodyFont(),
                                        look::greyText);
        empty->setAlignment(Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("cartRecoveryNoCampaigns"));
        column->addWidget(empty);
        return list;
    }
    auto cards = std::make_shared<QList<QWidget*>>();
    for (int i = 0; i < m_campaigns.size(); ++i)
        column->addWidget(campaignCard(i, *cards));
    // The cards, by which a drop finds its gap, live as long as the list.
    connect(list, &QObject::destroyed, list, [cards] {});
    return list;
}

QWidget* CartRecoveryHomeView::campaignCard(int index, QList<QWidget*>& cards) {
    const CartRecoveryScriptEntity& campaign = m_campaigns[index];
    QWidget* box = cart_home::card("cartRecoveryCampaign");
    cards << box;
    auto* row = new QHBoxLayout(box);
    QList<QWidget*>* rows = &cards;
    row->addWidget(new RowDragHandle(
        index,
        [this, rows](int from, QPoint at) { QCoro::connect(reorder(from, dropGap(*rows, at)), this, [] {}); },
        box));
    auto* texts = new QVBoxLayout;
    QLabel* name = cart_home::text(campaignName(campaign), look::cartRecoveryTitleFont(), look::black);
    name->setObjectName(QStringLiteral("cartRecoveryCampaignName"));
    texts->addWidget(name);
    auto* chips = new WrapLayout(nullptr, look::cartRecoveryGap / 2, look::cartRecoveryGap / 2);
    const bool on = campaign.isEnabled.value_or(false);
    chips->addWidget(cart_home::chip(on ? S::current().CARTRECOVERY_on() : S::current().CARTRECOVERY_off(),
                                     on ? look::cartRecoveryOn : look::greyText));
    const bool automatic = automaticCampaign(campaign);
    chips->addWidget(
        cart_home::chip(automatic ? S::current().CARTRECOVERY_auto() : S::current().CARTRECOVERY_manual(),
                        automatic ? look::cartRecoveryAuto : look::cartRecoveryManual));
    chips->addWidget(cart_home::chip(S::current().CARTRECOVERY_sent() + u' ' +
                                         QString::number(campaign.sentCount.value_or(0)),
                                     look::greyText));
    chips->addWidget(cart_home::chip(S::current().CARTRECOVERY_recovered() + u' ' +
                                         QString::number(campaign.recoveredCount.value_or(0)),
                                     look::greyText));
    chips->addWidget(cart_home::chip(
        S::current().CARTRECOVERY_steps({.count = int(campaign.steps ? campaign.steps->size() : 0)}),
        look::greyText));
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    const std::optional<qint64> id = campaign.id;
    auto* open = new QToolButton(box);
    open->setObjectName(QStringLiteral("cartRecoveryOpenCampaign"));
    open->setAutoRaise(true);
    open->setToolTip(S::current().CARTRECOVERY_editCampaign());
    open->setIcon(
        QIcon(iconPixmap(QGuiApplication::isRightToLeft() ? icons::chevronLeft : icons::chevronRight,
                         look::cartScriptPickIcon, look::greyText)));
    connect(open, &QToolButton::clicked, this, [this, id] { openScript(id); });
    row->addWidget(open);
    new cart_home::CardClick(box, [this, id] { openScript(id); });
    return box;
}

} // namespace velmora::customers

#include "moc_cart_recovery_home.cpp"
