#include "features/ai/ai_console_view.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_auto_reply_schedule_card.h"
#include "features/ai/ai_console_chat_tab.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "navigation/leave_guard.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/page_access.h"
#include "ui/switch_knob.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_console {

constexpr IconGlyph broomIcon = solidIcon(0xF51A);
constexpr IconGlyph starOutline = regularIcon(0xF005);
constexpr IconGlyph starFilled = solidIcon(0xF005);
constexpr IconGlyph robotIcon = solidIcon(0xF544);
constexpr IconGlyph commentsIcon = solidIcon(0xF086);
constexpr IconGlyph gaugeIcon = solidIcon(0xF624); // gauge-high
constexpr IconGlyph checkCircle = solidIcon(0xF058);
constexpr IconGlyph emptyCircle = regularIcon(0xF111);

QHash<int, AiTabFactory>& tabFactories() {
    static QHash<int, AiTabFactory> factories;
    return factories;
}

// The banner's box: tinted with the accent colour while auto-reply is on, grey otherwise.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent)
        : QWidget(parent) {
        repaintOnPaletteChange(this);
    }
    bool on = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = look::aiBannerOffFill;
        QColor border = look::aiBannerOffBorder;
        if (on) {
            fill = AppTheme::palette().color1;
            fill.setAlpha(look::aiBannerOnFillAlpha);
            border = AppTheme::palette().color1;
            border.setAlpha(look::aiBannerOnBorderAlpha);
        }
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::aiBannerRadius,
                                look::aiBannerRadius);
    }
};

// A flat text button with a leading icon (the frame's top row).
QToolButton* textButton(IconGlyph icon, const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(iconPixmap(icon, look::aiTopButtonIconSize, color));
    button->setIconSize(QSize(int(look::aiTopButtonIconSize), int(look::aiTopButtonIconSize)));
    button->setFont(look::aiTopButtonFont());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    applyButtonLook(button, look::aiTextButton(color));
    return button;
}

QLabel* wrappedLabel(const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// One paragraph of the pricing help, led by a small grey icon.
QWidget* helpParagraph(IconGlyph icon, const QString& text) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, look::aiPageGap);
    line->setSpacing(look::aiPageGap);
    line->addWidget(new IconView(icon, look::aiHelpIconSize, look::greyText, row), 0, Qt::AlignTop);
    QLabel* label = wrappedLabel(look::aiHelpFont(), look::aiBubbleText, row);
    label->setText(text);
    line->addWidget(label, 1);
    return row;
}

QWidget* planRow(bool emphasised, const QString& name, const QString& note, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::aiPageGap);
    line->addWidget(new IconView(emphasised ? checkCircle : emptyCircle, look::aiHelpIconSize,
                                 emphasised ? look::aiHelpGreen : look::greyText, row));
    QLabel* title = wrappedLabel(emphasised ? look::aiHelpPlanStrongFont() : look::aiHelpPlanFont(),
                                 look::aiBubbleText, row);
    title->setText(name);
    line->addWidget(title, 1);
    QLabel* hint =
        wrappedLabel(look::aiHelpNoteFont(), emphasised ? look::aiHelpGreen : look::aiHelpOrange, row);
    hint->setText(note);
    line->addWidget(hint);
    return row;
}

QWidget* planComparison() {
    auto* box = new Panel({.fill = look::aiHelpPlanFill,
                           .border = look::aiHelpPlanBorder,
                           .radius = qreal(look::aiHelpBoxRadius)});
    box->setObjectName(QStringLiteral("aiPlanComparison"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::aiHelpBoxPadding, look::aiHelpBoxPadding, look::aiHelpBoxPadding,
                               look::aiHelpBoxPadding);
    column->setSpacing(look::aiPageGap);
    QLabel* heading = wrappedLabel(look::aiHelpHeadingFont(), look::aiHelpGreen, box);
    heading->setText(l10n::InlineText{"A subscription makes AI replies far cheaper",
                                      "الاشتراك يجعل ردود الذكاء الاصطناعي أرخص بكثير"}
                         .text());
    column->addWidget(heading);
    column->addWidget(planRow(true, l10n::InlineText{"Monthly subscription", "الاشتراك الشهري"}.text(),
                              l10n::InlineText{"lower cost per reply", "تكلفة أقل لكل رد"}.text(), box));
    column->addWidget(planRow(false, l10n::InlineText{"Pay As You Go", "الدفع حسب الاستخدام"}.text(),
                              l10n::InlineText{"higher cost per reply", "تكلفة أعلى لكل رد"}.text(), box));
    return box;
}

} // namespace ai_console

const QList<AiConsoleTab>& aiConsoleTabs() {
    static const QList<AiConsoleTab> tabs{
        {{.en = "Chat", .ar = "المحادثة"}, solidIcon(0xF086)},
        {{.en = "Q&A", .ar = "الأسئلة"}, solidIcon(0xF059)},
        {{.en = "Rules", .ar = "القواعد"}, solidIcon(0xF0CB)},
        {{.en = "Terms", .ar = "المصطلحات"}, solidIcon(0xF1AB)},
        {{.en = "Tools", .ar = "الأدوات"}, solidIcon(0xF0AD)},
        {{.en = "Multi-step", .ar = "متعددة الخطوات"}, solidIcon(0xF0E8)},
    };
    return tabs;
}

void registerAiConsoleTab(int index, AiTabFactory factory) {
    ai_console::tabFactories().insert(index, std::move(factory));
}

int pricingHelpWidth(int windowWidth) {
    return std::max(0, std::min(look::aiHelpWidth, windowWidth - look::aiFormWindowMargin));
}

AiConsoleView::AiConsoleView(QWidget* parent)
    : QWidget(parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::aiPageGap);

    auto* topRow = new QWidget;
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    m_clearChat = ai_console::textButton(ai_console::broomIcon, look::greyText, topRow);
    connect(m_clearChat, &QAbstractButton::clicked, this, [this] {
        if (AiConsoleChatTab* chat = chatTab()) chat->clearChat();
    });
    top->addWidget(m_clearChat);
    top->addStretch(1);
    m_help = ai_console::textButton(icons::circleQuestion, AppTheme::palette().color1, topRow);
    connect(m_help, &QAbstractButton::clicked, this, [this] { showPricingHelp(); });
    top->addWidget(m_help);

    column->addWidget(buildBanner());
    m_scheduleSlot = new QVBoxLayout;
    m_scheduleSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_scheduleSlot);
    column->addWidget(buildTabBar());
    m_contentSlot = new QVBoxLayout;
    m_contentSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_contentSlot, 1);

    // The tab fills the room the banner, the schedule card and the tab bar leave; when that is less than
    // the tab needs (the chat beside an open schedule, a short window), the page scrolls instead of
    // squeezing the card or the tab.
    QScrollArea* scroll = transparentScroll(body);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame = new TitleWidget(scroll, false, l10n::InlineText{"AI Assistant", "المساعد الذكي"}.text(),
                              {.topChild = topRow});
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_frame);

    selectTab(0);
    retranslate();
    redraw();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    QCoro::connect(loadAutoReply(), this, [] {});
}

QWidget* AiConsoleView::buildBanner() {
    auto* banner = new ai_console::Banner(this);
    m_banner = banner;
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(look::aiBannerPadding, look::aiBannerPadding, look::aiBannerPadding,
                            look::aiBannerPadding);
    row->setSpacing(look::aiBannerGap);
    m_bannerIcon = new IconView(ai_console::starOutline, look::aiBannerIconSize, look::greyText, banner);
    row->addWidget(m_bannerIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_bannerTitle = ai_console::wrappedLabel(look::aiBannerTitleFont(), look::aiBubbleText, banner);
    m_bannerSubtitle = ai_console::wrappedLabel(look::aiBannerSubtitleFont(), look::greyText, banner);
    texts->addWidget(m_bannerTitle);
    texts->addWidget(m_bannerSubtitle);
    row->addLayout(texts, 1);
    m_bannerRing = new ProgressRing(&DashboardPalette::color1, look::aiSpinnerStroke, banner);
    m_bannerRing->setFixedSize(look::aiSpinnerSide, look::aiSpinnerSide);
    row->addWidget(m_bannerRing, 0, Qt::AlignVCenter);
    m_switch = new SwitchKnob(banner);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &QAbstractButton::clicked, this,
            [this](bool checked) { QCoro::connect(toggleAutoReply(checked), this, [] {}); });
    auto* wrap = new QWidget(this);
    auto* line = new QHBoxLayout(wrap);
    line->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
    line->addWidget(banner);
    return wrap;
}

QWidget* AiConsoleView::buildTabBar() {
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                         "QScrollArea > QWidget > QWidget { background: transparent; } ") +
                          thinScrollBarSheet(Qt::Horizontal, look::aiTabScrollBar,
                                             look::dialogScrollHandleMinimum, look::dialogScrollHandle));
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
    row->setSpacing(0);
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    const QColor accent = AppTheme::palette().color1;
    for (int i = 0; i < aiConsoleTabs().size(); ++i) {
        auto* button = new QToolButton(strip);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QIcon icon;
        icon.addPixmap(iconPixmap(aiConsoleTabs()[i].icon, look::aiTabIconSize, look::greyText),
                       QIcon::Normal, QIcon::Off);
        icon.addPixmap(iconPixmap(aiConsoleTabs()[i].icon, look::aiTabIconSize, accent), QIcon::Normal,
                       QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(int(look::aiTabIconSize), int(look::aiTabIconSize)));
        button->setFont(look::aiTabFont());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        ButtonLook tab{.text = look::greyText, .border = QColor(Qt::transparent)};
        tab.borderWidth = look::aiTabIndicator;
        tab.borderBelowOnly = true;
        tab.paddingX = look::aiTabPaddingX;
        tab.paddingY = look::aiTabPaddingY;
        tab.checkedText = accent;
        tab.checkedBorder = accent;
        tab.checkedWeight = look::aiTabSelectedFont().weight();
        tab.focusFill = look::dialogTextButtonHover;
        applyButtonLook(button, tab);
        m_tabGroup->addButton(button, i);
        m_tabButtons << button;
        row->addWidget(button);
    }
    row->addStretch(1);
    connect(m_tabGroup, &QButtonGroup::idClicked, this, [this](int id) { selectTab(id); });
    scroll->setWidget(strip);
    scroll->setFixedHeight(strip->sizeHint().height() + look::aiTabScrollBar);
    // Left and Right move between the tabs in the reading direction.
    for (QAbstractButton* button : m_tabButtons) {
        auto* left = new QShortcut(QKeySequence(Qt::Key_Left), button);
        auto* right = new QShortcut(QKeySequence(Qt::Key_Right), button);
        left->setContext(Qt::WidgetShortcut);
        right->setContext(Qt::WidgetShortcut);
        const auto move = [this](int step) {
            const int next = std::clamp(m_selected + step, 0, int(m_tabButtons.size()) - 1);
            selectTab(next);
            m_tabButtons[next]->setFocus();
        };
        connect(left, &QShortcut::activated, this, [this, move] { move(isRightToLeft() ? 1 : -1); });
        connect(right, &QShortcut::activated, this, [this, move] { move(isRightToLeft() ? -1 : 1); });
    }
    return scroll;
}

QWidget* AiConsoleView::bannerSpinner() const {
    return m_bannerRing;
}

AiAutoReplyScheduleCard* AiConsoleView::scheduleCard() const {
    return static_cast<AiAutoReplyScheduleCard*>(m_schedule.data());
}

AiConsoleChatTab* AiConsoleView::chatTab() const {
    return static_cast<AiConsoleChatTab*>(m_chat.data());
}

void AiConsoleView::selectTab(int index) {
    if (index < 0 || index >= aiConsoleTabs().size()) return;
    m_selected = index;
    m_tabButtons[index]->setChecked(true);
    // In a narrow window the bar scrolls to the chosen tab (Left and Right reach those out of view).
    for (QWidget* w = m_tabButtons[index]->parentWidget(); w; w = w->parentWidget())
        if (auto* bar = qobject_cast<QScrollArea*>(w)) {
            // Once the bar has its size. The scroll value counts from the reading direction's start, which
            // QScrollArea::ensureWidgetVisible does not mirror in a right-to-left window.
            QTimer::singleShot(0, bar, [bar, tab = QPointer<QAbstractButton>(m_tabButtons[index])] {
                if (!tab || !bar->widget()) return;
                const QRect place(tab->mapTo(bar->widget(), QPoint(0, 0)), tab->size());
                const int start =
                    bar->isRightToLeft() ? bar->widget()->width() - place.right() - 1 : place.left();
                QScrollBar* scroll = bar->horizontalScrollBar();
                const int room = bar->viewport()->width();
                if (start < scroll->value())
                    scroll->setValue(start);
                else if (start + place.width() > scroll->value() + room)
                    scroll->setValue(start + place.width() - room);
            });
            break;
        }
    // A tab keeps nothing: its content is made anew and loads afresh.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_chat = nullptr;
    QWidget* content = nullptr;
    if (index == 0) {
        content = new AiConsoleChatTab;
        m_chat = content;
    } else if (const auto it = ai_console::tabFactories().constFind(index);
               it != ai_console::tabFactories().cend() && *it) {
        content = (*it)();
    } else {
        content = aiEmptyState(aiConsoleTabs()[index].icon, aiConsoleTabs()[index].label);
    }
    m_content = content;
    m_contentSlot->addWidget(content, 1);
    redraw();
}

QCoro::Task<> AiConsoleView::loadAutoReply() {
    QPointer<AiConsoleView> self(this);
    const auto answer = co_await api::APICaller::instance().aiConsole().getAiAutoReply();
    if (!self) co_return;
    if (!answer.failed() && answer.success() == true) {
        m_autoReply = answer.entity() && *answer.entity() ? AutoReply::on : AutoReply::off;
    } else if (m_autoReply == AutoReply::notLoaded) {
        m_autoReply = AutoReply::off;
    }
    redraw();
}

QCoro::Task<> AiConsoleView::toggleAutoReply(bool enabled) {
    if (m_saving || m_autoReply == AutoReply::notLoaded || PageAccess::currentPageIsReadOnly()) {
        redraw();
        co_return;
    }
    QPointer<AiConsoleView> self(this);
    const AutoReply previous = m_autoReply;
    // The switch is disabled while the change is sent; the keyboard's place comes back with it.
    const bool focused = m_switch->hasFocus();
    m_autoReply = enabled ? AutoReply::on : AutoReply::off;
    m_saving = true;
    redraw();
    const auto answer = co_await api::APICaller::instance().aiConsole().setAiAutoReply(enabled);
    if (!self) co_return;
    const bool succeeded = !answer.failed() && answer.success() == true;
    m_saving = false;
    if (succeeded)
        m_autoReply = answer.entity() && *answer.entity() ? AutoReply::on : AutoReply::off;
    else
        m_autoReply = previous;
    redraw();
    if (focused) m_switch->setFocus();
    if (succeeded)
        toastSuccessShow(
            enabled
                ? l10n::InlineText{"Auto-reply is on. Your AI will answer new customer messages.",
                                   "تم تفعيل الرد التلقائي. سيرد الذكاء الاصطناعي على رسائل العملاء الجديدة."}
                      .text()
                : l10n::InlineText{"Auto-reply is off.", "تم إيقاف الرد التلقائي."}.text());
}

AlertDialog* AiConsoleView::showPricingHelp() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::aiPageGap);
    column->addWidget(ai_console::helpParagraph(
        ai_console::robotIcon, l10n::InlineText{"Every reply the assistant writes here is charged to you "
                                                "in tokens, at your plan's rate — exactly as if "
                                                "it had answered a real customer. That is what makes "
                                                "testing here a true preview of what your assistant "
                                                "costs to run.",
                                                "كل رد يكتبه المساعد هنا يُحتسب عليك بالتوكينات، بسعر "
                                                "خطتك — تمامًا كما لو أنه ردّ على عميل حقيقي. وهذا ما "
                                                "يجعل التجربة هنا معاينة صادقة لتكلفة تشغيل مساعدك."}
                                   .text()));
    column->addWidget(ai_console::helpParagraph(
        ai_console::commentsIcon,
        l10n::InlineText{
            "No WhatsApp message fee applies here — nothing is actually sent. You pay for the AI only.",
            "لا تُحتسب هنا رسوم رسائل واتساب — فلا شيء يُرسَل فعليًا. أنت تدفع مقابل الذكاء الاصطناعي فقط."}
            .text()));
    column->addWidget(ai_console::helpParagraph(
        ai_console::gaugeIcon, l10n::InlineText{"A token is a small piece of text. What the assistant "
                                                "reads and what it writes are both counted — open "
                                                "the price under any reply to see the split.",
                                                "التوكين قطعة صغيرة من النص. يُحتسب ما يقرأه المساعد وما "
                                                "يكتبه معًا — افتح السعر أسفل أي رد لترى التفصيل."}
                                   .text()));
    column->addWidget(ai_console::planComparison());
    QLabel* closing = ai_console::wrappedLabel(look::aiHelpNoteFont(), look::greyText, content);
    closing->setText(l10n::InlineText{
        "The exact cost of each reply is shown under it, in your own currency. Longer conversations "
        "cost more on either plan.",
        "التكلفة الدقيقة لكل رد تظهر أسفله بعملتك. والمحادثات الأطول تكلّف أكثر في كلتا الخطتين."}
                         .text());
    column->addWidget(closing);

    auto* close = dialogTextButton(l10n::InlineText{"Close", "إغلاق"}.text(), look::greyText,
                                   look::aiRaisedButtonFont(), true);
    QAbstractButton* plans =
        aiRaisedButton(l10n::InlineText{"View plans", "عرض الخطط"}.text(), AppTheme::dashButtonsColor);
    const int windowWidth = window() ? window()->width() : 0;
    AlertDialog* dialog =
        customAlertDialog({content}, this, icons::circleQuestion,
                          l10n::InlineText{"How is this charged?", "كيف تُحتسب التكلفة؟"}.text(),
                          {.actions = {close, plans},
                           .cross = CrossAlignment::stretch,
                           .maxHeight = window() ? window()->height() : 0,
                           .width = pricingHelpWidth(windowWidth)});
    if (!dialog) return nullptr;
    connect(close, &QAbstractButton::clicked, dialog, &AlertDialog::closeDialog);
    connect(plans, &QAbstractButton::clicked, dialog, [dialog] {
        dialog->closeDialog();
        QCoro::connect(leaveAllFor(QStringLiteral("/whatsapp/subscription")), dialog, [] {});
    });
    plans->setFocus();
    return dialog;
}

void AiConsoleView::retranslate() {
    if (m_frame && m_frame->titleLabel())
        m_frame->titleLabel()->setText(l10n::InlineText{"AI Assistant", "المساعد الذكي"}.text());
    m_clearChat->setText(l10n::InlineText{"Clear chat", "مسح المحادثة"}.text());
    m_help->setText(l10n::InlineText{"How is this charged?", "كيف تُحتسب التكلفة؟"}.text());
    m_bannerTitle->setText(l10n::InlineText{"Auto-reply to customers", "الرد التلقائي على العملاء"}.text());
    m_switch->setAccessibleName(m_bannerTitle->text());
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setText(literalAmpersands(aiConsoleTabs()[i].label.text()));
}

void AiConsoleView::redraw() {
    m_clearChat->setVisible(m_selected == 0);
    const bool on = m_autoReply == AutoReply::on;
    static_cast<ai_console::Banner*>(m_banner)->on = on;
    m_banner->update();
    m_bannerIcon->setGlyph(on ? ai_console::starFilled : ai_console::starOutline);
    m_bannerIcon->setColor(on ? ThemeColor(&DashboardPalette::color1) : ThemeColor(look::greyText));
    m_bannerSubtitle->setText(on ? l10n::InlineText{"Your AI answers new WhatsApp, Instagram and Messenger "
                                                    "messages automatically. Standard AI "
                                                    "charges "
                                                    "apply.",
                                                    "يرد الذكاء الاصطناعي تلقائيًا على رسائل واتساب وإنستغرام "
                                                    "وماسنجر الجديدة. تُطبّق رسوم الذكاء "
                                                    "الاصطناعي المعتادة."}
                                       .text()
                                 : l10n::InlineText{"Turn on to let your AI answer new customer messages on "
                                                    "its own. You can test it in the "
                                                    "Chat tab "
                                                    "first.",
                                                    "فعّله ليرد الذكاء الاصطناعي على رسائل العملاء الجديدة "
                                                    "تلقائيًا. يمكنك تجربته أولًا في تبويب "
                                                    "المحادثة."}
                                       .text());
    const bool loaded = m_autoReply != AutoReply::notLoaded;
    m_bannerRing->setVisible(!loaded);
    m_switch->setVisible(loaded);
    m_switch->setChecked(on);
    m_switch->setEnabled(!m_saving && !PageAccess::currentPageIsReadOnly());
    if (on && !m_schedule) {
        m_schedule = new AiAutoReplyScheduleCard;
        auto* wrap = new QWidget;
        auto* line = new QHBoxLayout(wrap);
        line->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
        line->addWidget(m_schedule);
        m_scheduleSlot->addWidget(wrap);
    } else if (!on && m_schedule) {
        // Unsaved changes of the card go with it; switching on again loads a new one.
        QWidget* wrap = m_schedule->parentWidget();
        wrap->hide();
        wrap->deleteLater();
        m_schedule = nullptr;
    }
}

} // namespace velmora::ai

#include "moc_ai_console_view.cpp"
