#include "features/inbox/whatsapp_inbox_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/inbox_endpoints.h"
#include "core/preferences.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/conversation_tags_bar.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/inbox_rows.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/template_send_picker.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "frame/desktop_window_buttons.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/signalr/hub_connection.h"
#include "session/app_hub.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/date_picker.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/pagination.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace inbox_view {

using l10n::InlineText;

constexpr InlineText inboxSearchHint{.en = "Search name or number", .ar = "بحث بالاسم أو الرقم"};
constexpr InlineText inboxClearText{.en = "Clear", .ar = "مسح"};
constexpr InlineText inboxDateText{.en = "Date", .ar = "التاريخ"};
constexpr InlineText inboxFromDate{.en = "From date", .ar = "من تاريخ"};
constexpr InlineText inboxToDate{.en = "To date", .ar = "إلى تاريخ"};
constexpr InlineText inboxTagsText{.en = "Tags", .ar = "الوسوم"};
constexpr InlineText inboxClearFilter{.en = "Clear filter", .ar = "مسح التصفية"};
constexpr InlineText inboxStageText{.en = "Stage", .ar = "المرحلة"};
constexpr InlineText inboxFromAnAd{.en = "From an ad", .ar = "من إعلان"};
constexpr InlineText inboxPickAChatText{.en = "Pick a chat from the list", .ar = "اختر محادثة من القائمة"};

constexpr IconGlyph inboxSearchGlyph = solidIcon(0xF002);   // magnifying-glass
constexpr IconGlyph inboxCloseGlyph = solidIcon(0xF00D);    // xmark
constexpr IconGlyph inboxTagGlyph = solidIcon(0xF02B);      // tag
constexpr IconGlyph inboxFilterGlyph = solidIcon(0xF0B0);   // filter
constexpr IconGlyph inboxCalendarGlyph = solidIcon(0xF073); // calendar-days
constexpr IconGlyph inboxCampaignGlyph = solidIcon(0xF0A1); // bullhorn
constexpr IconGlyph inboxPhoneGlyph = solidIcon(0xF095);    // phone
constexpr IconGlyph inboxForumGlyph = solidIcon(0xF086);    // comments
constexpr IconGlyph inboxWhatsappGlyph = brandsIcon(0xF232);

constexpr const char* inboxListWidthKey = "inbox_list_pane_width";

QIcon inboxDotIcon(const QColor& color) {
    QPixmap pixmap(look::inboxMenuDot, look::inboxMenuDot);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(pixmap.rect());
    return QIcon(pixmap);
}

QIcon inboxGlyphIcon(IconGlyph glyph, const QColor& color = look::inboxGreyText) {
    return QIcon(iconPixmap(glyph, look::inboxPillIcon, color));
}

// A menu whose ticks keep it open, by mouse and by keyboard.
class InboxTickMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = actionAt(event->pos());
        if (action && action->isCheckable() && action->isEnabled()) {
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        QAction* action = activeAction();
        const bool tick =
            event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (tick && action && action->isCheckable() && action->isEnabled()) {
            action->trigger();
            return;
        }
        QMenu::keyPressEvent(event);
    }
};

// The outlined frame of a filter pill: a button with its icon and text, and an optional end part.
QWidget* inboxPillFrame(QWidget* parent, const char* name, QToolButton** button) {
    auto* pill = new ChipFrame({.paddingX = look::inboxPillPadding / 2,
                                .radius = look::inboxPillRadius,
                                .gap = look::inboxPillPartGap,
                                .fill = look::white,
                                .border = look::inboxOutline},
                               QBoxLayout::LeftToRight, parent);
    pill->setObjectName(QLatin1String(name));
    pill->setFixedHeight(look::inboxPillHeight);
    QBoxLayout* row = pill->box();
    *button = new QToolButton(pill);
    (*button)->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
    (*button)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    (*button)->setAutoRaise(true);
    (*button)->setFont(look::inboxPillFont());
    (*button)->setIconSize(QSize(look::inboxPillIcon, look::inboxPillIcon));
    (*button)->setCursor(Qt::PointingHandCursor);
    applyButtonLook(*button, flatButtonLook(look::inboxLeadText));
    row->addWidget(*button);
    return pill;
}

QToolButton* inboxSmallButton(QWidget* parent, IconGlyph glyph, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(iconPixmap(glyph, look::inboxPillIcon - 2, look::inboxGreyText)));
    button->setIconSize(QSize(look::inboxPillIcon - 2, look::inboxPillIcon - 2));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The strip between the panes: a line that thickens in the dashboard colour under the mouse and while it
// is dragged. It reports the horizontal distance of the pointer from where the drag began.
class InboxPaneDivider : public QWidget {
public:
    std::function<void()> onDragStart;
    std::function<void(double)> onDragUpdate;
    std::function<void()> onDragEnd;

    explicit InboxPaneDivider(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("InboxPaneDivider"));
        setFixedWidth(look::inboxDividerWidth);
        setCursor(Qt::SplitHCursor);
        setAttribute(Qt::WA_Hover);
        m_thickness.setDuration(look::inboxDividerAnimationMs);
        m_thickness.setStartValue(qreal(look::inboxDividerLine));
        m_thickness.setEndValue(qreal(look::inboxDividerLine));
        connect(&m_thickness, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void enterEvent(QEnterEvent*) override {
        m_hovering = true;
        animate();
    }
    void leaveEvent(QEvent*) override {
        m_hovering = false;
        animate();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        m_dragStartX = event->globalPosition().x();
        if (onDragStart) onDragStart();
        m_dragging = true;
        animate();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_dragging && onDragUpdate) onDragUpdate(event->globalPosition().x() - m_dragStartX);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_dragging || event->button() != Qt::LeftButton) return;
        m_dragging = false;
        animate();
        if (onDragEnd) onDragEnd();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const qreal thickness = m_thickness.currentValue().isValid() ? m_thickness.currentValue().toReal()
                                                                     : qreal(look::inboxDividerLine);
        const QColor color = active() ? AppTheme::palette().color1 : look::inboxDivider;
        p.fillRect(QRectF((width() - thickness) / 2, 0, thickness, height()), color);
    }

private:
    [[nodiscard]] bool active() const { return m_hovering || m_dragging; }
    void animate() {
        const qreal now = m_thickness.currentValue().isValid() ? m_thickness.currentValue().toReal()
                                                               : qreal(look::inboxDividerLine);
        m_thickness.stop();
        m_thickness.setStartValue(now);
        m_thickness.setEndValue(qreal(active() ? look::inboxDividerActiveLine : look::inboxDividerLine));
        m_thickness.start();
        update();
    }

    bool m_hovering = false;
    bool m_dragging = false;
    double m_dragStartX = 0;
    QVariantAnimation m_thickness;
};

// A day from a calendar between two days; nothing when the dialog was closed without one.
QCoro::Task<std::optional<QDate>> inboxPickDay(QWidget* context, QString title, QDate first, QDate last,
                                               QDate initial) {
    if (!context) co_return std::nullopt;
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("inboxDayPicker"));
    calendar->setMinimumDate(first);
    calendar->setMaximumDate(last);
    calendar->setSelectedDate(initial);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Constants::placeCalendar(calendar);
    AlertDialog* dialog = customAlertDialog({calendar}, context, inboxCalendarGlyph, title);
    if (!dialog) co_return std::nullopt;
    auto picked = std::make_shared<std::optional<QDate>>();
    const auto pick = [dialog, picked](QDate day) {
        *picked = day;
        dialog->closeDialog();
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, dialog, pick);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, pick);
    calendar->setFocus();
    co_await untilClosed(dialog);
    co_return *picked;
}

} // namespace inbox_view

using namespace inbox_view;

WhatsappInboxView::WhatsappInboxView(Arguments arguments, QWidget* parent)
    : QWidget(parent)
    , m_arguments(std::move(arguments))
    , m_listWidth(look::inboxListStartWidth)
    , m_dragStartWidth(look::inboxListStartWidth) {
    setObjectName(QStringLiteral("whatsappInbox"));
    m_adName = m_arguments.adTitle;
    m_query =
        new InboxQuery([this](ListRequest<InboxFilter> request) { return fetch(std::move(request)); },
                       ListOptions{.clearOnFailure = true, .searchDelayMs = look::inboxSearchPauseMs}, this);
    m_query->paging.pageSize = look::inboxPageSize;
    if (m_arguments.adId) {
        InboxFilter filter;
        filter.adId = m_arguments.adId;
        // The first load carries the ad; no load of its own yet.
        QCoro::connect(m_query->loadFilter(filter), this, [] {});
    }

    // The list body: the rows, or the state panel (the spinner before the first answer, the empty text).
    m_listBody = new QWidget(this);
    m_bodyStates = new QStackedLayout(m_listBody);
    m_rows = new InboxRowsView(m_listBody);
    m_rows->setObjectName(QStringLiteral("inboxRows"));
    m_listState = new ListStatePanel(m_listBody);
    m_listState->setObjectName(QStringLiteral("inboxState"));
    m_listState->setEmptyLook({.font = look::inboxPickFont(),
                               .textColour = look::inboxGreyText,
                               .padding = look::inboxHeaderPadding,
                               .centred = true});
    m_bodyStates->addWidget(m_rows);
    m_bodyStates->addWidget(m_listState);
    connect(m_rows, &InboxRowsView::rowActivated, this, &WhatsappInboxView::openRow);

    m_header = buildHeader();
    m_pager = new PaginationButtons([this] { return m_query->reload(); }, m_query->paging, 0, this);
    m_pager->setObjectName(QStringLiteral("inboxPager"));

    // One pane: the frame's top row holds the header, its bottom the pager.
    m_topHolder = new QWidget(this);
    auto* top = new QVBoxLayout(m_topHolder);
    top->setContentsMargins(0, 0, 0, 0);
    m_bottomHolder = new QWidget(this);
    auto* bottom = new QVBoxLayout(m_bottomHolder);
    bottom->setContentsMargins(0, 0, 0, 0);

    auto* frameBody = new QWidget(this);
    m_frameBody = new QStackedLayout(frameBody);
    m_oneHost = new QWidget(frameBody);
    m_oneColumn = new QVBoxLayout(m_oneHost);
    m_oneColumn->setContentsMargins(0, 0, 0, 0);
    m_twoHost = new QWidget(frameBody);
    m_twoHost->setObjectName(QStringLiteral("inboxTwoPanes"));
    m_twoHost->installEventFilter(this);
    auto* panes = new QHBoxLayout(m_twoHost);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    m_listPane = new QWidget(m_twoHost);
    m_listPane->setObjectName(QStringLiteral("inboxListPane"));
    m_listColumn = new QVBoxLayout(m_listPane);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    m_listLine = new QWidget(m_listPane);
    m_listLine->setFixedHeight(look::dividerThickness);
    m_listLine->setAttribute(Qt::WA_StyledBackground);
    m_listLine->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::inboxDivider)));
    auto* divider = new InboxPaneDivider(m_twoHost);
    divider->onDragStart = [this] { m_dragStartWidth = shownListWidth(); };
    divider->onDragUpdate = [this](double distance) {
        if (isRightToLeft()) distance = -distance;
        m_listWidth = listPaneWidth(m_dragStartWidth + distance, m_twoHost->width());
        placeListWidth();
    };
    divider->onDragEnd = [this] { saveListWidth(); };
    m_divider = divider;
    auto* conversationPane = new QWidget(m_twoHost);
    m_conversationPane = new QVBoxLayout(conversationPane);
    m_conversationPane->setContentsMargins(0, 0, 0, 0);
    m_pickAChat = new QWidget(conversationPane);
    m_pickAChat->setObjectName(QStringLiteral("inboxPickAChat"));
    auto* pickColumn = new QVBoxLayout(m_pickAChat);
    pickColumn->addStretch();
    auto* forum = new IconView(inboxForumGlyph, look::inboxPickIcon, look::inboxPickIconColor, m_pickAChat);
    pickColumn->addWidget(forum, 0, Qt::AlignHCenter);
    m_pickText = new QLabel(m_pickAChat);
    m_pickText->setFont(look::inboxPickFont());
    m_pickText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::inboxPickText)));
    pickColumn->addWidget(m_pickText, 0, Qt::AlignHCenter);
    pickColumn->addStretch();
    m_conversationPane->addWidget(m_pickAChat);
    panes->addWidget(m_listPane);
    panes->addWidget(m_divider);
    panes->addWidget(conversationPane, 1);
    m_frameBody->addWidget(m_oneHost);
    m_frameBody->addWidget(m_twoHost);

    m_frame = new TitleWidget(frameBody, m_arguments.adId.has_value(), S::current().WHATSAPP_INBOX_title(),
                              {.botChild = m_bottomHolder, .noPadding = true, .topChild = m_topHolder}, this);
    bindFrameLoading(m_frame, m_query);

    // A conversation alone in one pane: no frame, so neither the title nor the dashboard's navigation.
    m_aloneHost = new QWidget(this);
    m_aloneColumn = new QVBoxLayout(m_aloneHost);
    m_aloneColumn->setContentsMargins(0, 0, 0, 0);
    m_aloneColumn->setSpacing(0);
    // Over the whole window, below the window's own title bar.
    m_aloneColumn->addWidget(new DesktopWindowButtons(false, m_aloneHost));

    m_pages = new QStackedLayout(this);
    m_pages->addWidget(m_frame);
    m_pages->addWidget(m_aloneHost);

    connect(m_query, &ListQueryBase::changed, this, &WhatsappInboxView::redraw);
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    applyLayout();
    redraw();

    // The opening sequence; none of these waits for another.
    if (!m_arguments.adId) QCoro::connect(m_query->reload(), this, [] {});
    QCoro::connect(loadTags(), this, [] {});
    QCoro::connect(loadNumbers(), this, [] {});
    QCoro::connect(loadStages(), this, [] {});
    QCoro::connect(connectSignalR(), this, [] {});
    restoreListWidth();
}

WhatsappInboxView::~WhatsappInboxView() {
    if (m_hub) m_hub->stop(); // never fails
}

const QList<SharedConversation>& WhatsappInboxView::conversations() const {
    return m_query->rows();
}

// ---- the header bar ----

QWidget* WhatsappInboxView::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("inboxHeader"));
    auto* box = new QBoxLayout(QBoxLayout::LeftToRight, header);
    box->setContentsMargins(look::inboxHeaderPadding, look::inboxHeaderPadding / 2, look::inboxHeaderPadding,
                            look::inboxHeaderPadding / 2);
    box->setSpacing(look::inboxPillGap);
    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("inboxSearch"));
    m_search->setFixedHeight(look::inboxSearchHeight);
    // Beside the filter pills of a narrow window the field keeps room for its hint; the pills wrap instead.
    m_search->setMinimumWidth(look::inboxSearchMinWidth);
    m_search->addAction(inboxGlyphIcon(inboxSearchGlyph), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(false);
    auto* clear = m_search->addAction(inboxGlyphIcon(inboxCloseGlyph), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("inboxSearchClear"));
    clear->setVisible(false);
    connect(m_search, &QLineEdit::textEdited, this, [this, clear](const QString& text) {
        clear->setVisible(!text.isEmpty());
        m_query->setSearch(text);
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_query->searchNow(m_search->text()); });
    connect(clear, &QAction::triggered, this, [this, clear] {
        m_search->clear();
        clear->setVisible(false);
        m_query->searchNow(QString());
        m_search->setFocus();
    });
    box->addWidget(m_search, 1);
    m_pills = new QWidget(header);
    m_pills->setObjectName(QStringLiteral("inboxPills"));
    buildPills(m_pills);
    box->addWidget(m_pills);
    return header;
}

void WhatsappInboxView::buildPills(QWidget* host) {
    auto* flow = new WrapLayout(host, look::inboxPillGap, look::inboxPillLineGap);
    flow->setContentsMargins(0, 0, 0, 0);

    m_adPill = inboxPillFrame(host, "inboxAdPill", &m_adText);
    m_adPill->setMaximumWidth(look::inboxAdPillMaxWidth);
    m_adText->setIcon(inboxGlyphIcon(inboxCampaignGlyph, look::inboxAdIcon));
    auto* adClose = inboxSmallButton(m_adPill, inboxCloseGlyph, "inboxAdPillClose");
    m_adPill->layout()->addWidget(adClose);
    connect(adClose, &QToolButton::clicked, this, &WhatsappInboxView::clearAdFilter);
    flow->addWidget(m_adPill);

    m_stagePill = inboxPillFrame(host, "inboxStagePill", &m_stageText);
    m_stagePill->setMaximumWidth(look::inboxStagePillMaxWidth);
    m_stageText->setIcon(inboxGlyphIcon(inboxFilterGlyph));
    m_stagePill->layout()->addWidget(
        new IconView(icons::chevronDown, look::inboxPillIcon - 4, look::inboxGreyText, m_stagePill));
    connect(m_stageText, &QToolButton::clicked, this, &WhatsappInboxView::openStageMenu);
    flow->addWidget(m_stagePill);

    m_tagPill = inboxPillFrame(host, "inboxTagPill", &m_tagText);
    m_tagText->setIcon(inboxGlyphIcon(inboxTagGlyph));
    m_tagPill->layout()->addWidget(
        new IconView(icons::chevronDown, look::inboxPillIcon - 4, look::inboxGreyText, m_tagPill));
    connect(m_tagText, &QToolButton::clicked, this, &WhatsappInboxView::openTagMenu);
    flow->addWidget(m_tagPill);

    m_datePill = inboxPillFrame(host, "inboxDatePill", &m_dateText);
    m_dateText->setIcon(inboxGlyphIcon(inboxCalendarGlyph));
    m_dateArrow = new IconView(icons::chevronDown, look::inboxPillIcon - 4, look::inboxGreyText, m_datePill);
    m_datePill->layout()->addWidget(m_dateArrow);
    m_dateClear = inboxSmallButton(m_datePill, inboxCloseGlyph, "inboxDatePillClear");
    m_datePill->layout()->addWidget(m_dateClear);
    connect(m_dateText, &QToolButton::clicked, this,
            [this] { QCoro::connect(pickDateRange(), this, [] {}); });
    connect(m_dateClear, &QToolButton::clicked, this, [this] { setDateRange(std::nullopt, std::nullopt); });
    flow->addWidget(m_datePill);

    m_numberBox = new WizardDropdown(QString(), false, host);
    m_numberBox->setObjectName(QStringLiteral("inboxNumberFilter"));
    m_numberBox->setOutlined();
    m_numberBox->setCompact(look::inboxPillHeight, look::inboxPillFont()); // as tall as the pills beside it
    m_numberBox->setFixedWidth(look::inboxNumberFilterWidth);
    connect(m_numberBox, &WizardDropdown::picked, this, [this](int index) {
        // The first row is every number.
        chooseNumber(index > 0 && index <= m_numberIds.size() ? std::optional(m_numberIds.at(index - 1))
                                                              : std::nullopt);
    });
    flow->addWidget(m_numberBox);

    m_tagMenu = new InboxTickMenu(this);
    m_tagMenu->setObjectName(QStringLiteral("inboxTagMenu"));
    m_stageMenu = new QMenu(this);
    m_stageMenu->setObjectName(QStringLiteral("inboxStageMenu"));
}

void WhatsappInboxView::retranslate() {
    m_search->setPlaceholderText(inboxSearchHint.text());
    for (QAction* action : m_search->actions())
        if (action->objectName() == QLatin1String("inboxSearchClear"))
            action->setToolTip(inboxClearText.text());
    m_pickText->setText(inboxPickAChatText.text());
    m_listState->setTexts({.empty = S::current().WHATSAPP_INBOX_empty()});
    m_frame->titleLabel()->setText(S::current().WHATSAPP_INBOX_title());
    redrawPills();
}

void WhatsappInboxView::redrawPills() {
    const InboxFilter& filter = m_query->filter();
    m_adPill->setVisible(filter.adId.has_value());
    const QString adName = m_adName.value_or(QString()).trimmed();
    m_adText->setText(adName.isEmpty() ? inboxFromAnAd.text() : adName);
    m_adText->setToolTip(m_adText->text());

    m_stagePill->setVisible(!m_stages.isEmpty() || filter.stageId);
    QString stageName;
    for (const SalesStageEntity& stage : m_stages)
        if (stage.id && stage.id == filter.stageId) stageName = stage.name.value_or(QString());
    m_stageText->setText(stageName.isEmpty() ? inboxStageText.text() : stageName);

    m_tagPill->setVisible(!m_allTags.isEmpty());
    m_tagText->setText(filter.tagIds.isEmpty()
                           ? inboxTagsText.text()
                           : QStringLiteral("%1 (%2)").arg(inboxTagsText.text()).arg(filter.tagIds.size()));

    const bool ranged = filter.dateFrom || filter.dateTo;
    m_dateText->setText(ranged ? inboxDayText(filter.dateFrom) + QStringLiteral(" – ") +
                                     inboxDayText(filter.dateTo)
                               : inboxDateText.text());
    m_dateArrow->setVisible(!ranged);
    m_dateClear->setVisible(ranged);

    m_numberBox->setVisible(m_numbers.size() >= 2);
    QList<DropdownItem> numbers{
        {.text = S::current().WHATSAPP_INBOX_filterAll(), .icon = inboxGlyphIcon(inboxPhoneGlyph)}};
    m_numberIds.clear();
    int chosen = 0;
    for (const MerchantWhatsappNumberEntity& number : m_numbers) {
        if (!number.id) continue;
        const QString shown = number.displayPhoneNumber.value_or(QString()).trimmed();
        numbers.append(
            {.text = shown.isEmpty() ? QStringLiteral("#%1").arg(*number.id) : leftToRightIsolated(shown),
             .icon = inboxGlyphIcon(inboxWhatsappGlyph, look::whatsappGreen)});
        m_numberIds.append(*number.id);
        if (number.id == filter.numberId) chosen = int(numbers.size()) - 1;
    }
    m_numberBox->setItems(numbers);
    m_numberBox->setSelectedIndex(chosen);
    m_pills->updateGeometry();
}

void WhatsappInboxView::openTagMenu() {
    if (m_tagMenu->isVisible()) {
        m_tagMenu->close();
        return;
    }
    m_tagMenu->clear();
    // Tag and stage names are the merchant's own texts: an "&" in them is the sign, not a shortcut mark.
    for (const InboxTagEntity& tag : m_allTags) {
        QAction* action = m_tagMenu->addAction(inboxDotIcon(tagColor(tag)),
                                               literalAmpersands(tag.name.value_or(QString())));
        action->setCheckable(true);
        action->setEnabled(tag.id.has_value());
        action->setChecked(tag.id && m_query->filter().tagIds.contains(*tag.id));
        if (tag.id)
            connect(action, &QAction::toggled, this,
                    [this, id = *tag.id](bool ticked) { toggleTag(id, ticked); });
    }
    if (!m_query->filter().tagIds.isEmpty()) {
        m_tagMenu->addSeparator();
        QAction* clear = m_tagMenu->addAction(inboxGlyphIcon(inboxCloseGlyph), inboxClearFilter.text());
        connect(clear, &QAction::triggered, this, &WhatsappInboxView::clearTags);
    }
    m_tagMenu->popup(
        m_tagPill->mapToGlobal(QPoint(isRightToLeft() ? m_tagPill->width() : 0, m_tagPill->height() + 4)));
}

void WhatsappInboxView::openStageMenu() {
    if (m_stageMenu->isVisible()) {
        m_stageMenu->close();
        return;
    }
    m_stageMenu->clear();
    for (const SalesStageEntity& stage : m_stages) {
        QAction* action = m_stageMenu->addAction(inboxDotIcon(salesStageColor(stage.color)),
                                                 literalAmpersands(stage.name.value_or(QString())));
        action->setCheckable(true);
        action->setChecked(stage.id && stage.id == m_query->filter().stageId);
        connect(action, &QAction::triggered, this, [this, id = stage.id] { chooseStage(id); });
    }
    if (m_query->filter().stageId) {
        m_stageMenu->addSeparator();
        QAction* clear = m_stageMenu->addAction(inboxGlyphIcon(inboxCloseGlyph), inboxClearFilter.text());
        connect(clear, &QAction::triggered, this, [this] { chooseStage(std::nullopt); });
    }
    m_stageMenu->popup(m_stagePill->mapToGlobal(
        QPoint(isRightToLeft() ? m_stagePill->width() : 0, m_stagePill->height() + 4)));
}

// ---- filters ----

void WhatsappInboxView::setFilter(InboxFilter filter) {
    m_query->setFilter(std::move(filter));
    redrawPills();
}

bool WhatsappInboxView::filterActive() const {
    return inboxFilterActive(m_query->filter(), m_search->text());
}

void WhatsappInboxView::toggleTag(qint64 tagId, bool ticked) {
    InboxFilter filter = m_query->filter();
    filter.tagIds.removeAll(tagId);
    if (ticked) filter.tagIds.append(tagId);
    setFilter(std::move(filter));
}

void WhatsappInboxView::clearTags() {
    m_tagMenu->close();
    InboxFilter filter = m_query->filter();
    filter.tagIds.clear();
    setFilter(std::move(filter));
}

void WhatsappInboxView::chooseStage(std::optional<qint64> stageId) {
    m_stageMenu->close();
    InboxFilter filter = m_query->filter();
    filter.stageId = stageId;
    setFilter(std::move(filter));
}

void WhatsappInboxView::chooseNumber(std::optional<qint64> numberId) {
    InboxFilter filter = m_query->filter();
    filter.numberId = numberId;
    setFilter(std::move(filter));
}

void WhatsappInboxView::clearAdFilter() {
    InboxFilter filter = m_query->filter();
    filter.adId.reset();
    m_adName.reset();
    setFilter(std::move(filter));
}

void WhatsappInboxView::setDateRange(std::optional<QDate> from, std::optional<QDate> to) {
    InboxFilter filter = m_query->filter();
    filter.dateFrom = from;
    filter.dateTo = to;
    setFilter(std::move(filter));
}

QCoro::Task<> WhatsappInboxView::pickDateRange() {
    QPointer<WhatsappInboxView> self(this);
    const QDate today = QDate::currentDate();
    const QDate first(today.year() - 3, 1, 1);
    const QDate last(today.year() + 1, 1, 1);
    const InboxFilter filter = m_query->filter();
    const QString fromTitle = inboxFromDate.text();
    const std::optional<QDate> from =
        co_await inboxPickDay(this, fromTitle, first, last, filter.dateFrom.value_or(today));
    if (!self || !from) co_return;
    const QDate toStart = filter.dateTo && *filter.dateTo >= *from ? *filter.dateTo : *from;
    const QString toTitle = inboxToDate.text();
    const std::optional<QDate> to = co_await inboxPickDay(this, toTitle, *from, last, toStart);
    if (!self || !to) co_return;
    setDateRange(from, to);
}

// ---- loading ----

QCoro::Task<ListAnswer<SharedConversation>> WhatsappInboxView::fetch(ListRequest<InboxFilter> request) {
    QPointer<WhatsappInboxView> self(this);
    const api::InboxSearchRequest search =
        inboxSearchRequest(request.filter, request.search, request.pageIndex, request.pageSize);
    const auto answer = co_await api::APICaller::instance().inbox().searchInbox(search);
    const InboxSearchResultEntity* found = answer.failed() ? nullptr : answer.entity();
    ListAnswer<SharedConversation> shown;
    QList<InboxContactEntity> contacts;
    if (found) {
        QList<SharedConversation> rows;
        for (const InboxConversationEntity& c :
             found->conversations.value_or(QList<InboxConversationEntity>()))
            rows.append(std::make_shared<InboxConversationEntity>(c));
        shown = ListAnswer<SharedConversation>(std::move(rows));
        contacts = found->contacts.value_or(QList<InboxContactEntity>());
    }
    // A failed load leaves both lists empty.
    shown.whenApplied = [self, contacts] {
        if (self) self->m_contacts = contacts;
    };
    co_return shown;
}

QCoro::Task<> WhatsappInboxView::loadTags() {
    QPointer<WhatsappInboxView> self(this);
    const auto answer = co_await api::APICaller::instance().inbox().getConversationTags();
    if (!self) co_return;
    const QList<InboxTagEntity>* tags = answer.failed() ? nullptr : answer.entity();
    m_allTags = tags ? *tags : QList<InboxTagEntity>();
    redrawPills();
}

QCoro::Task<> WhatsappInboxView::loadNumbers() {
    QPointer<WhatsappInboxView> self(this);
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppNumbers();
    if (!self) co_return;
    const QList<MerchantWhatsappNumberEntity>* numbers = answer.failed() ? nullptr : answer.entity();
    m_numbers = numbers ? *numbers : QList<MerchantWhatsappNumberEntity>();
    redrawPills();
    redraw();
}

QCoro::Task<> WhatsappInboxView::loadStages() {
    QPointer<WhatsappInboxView> self(this);
    const QList<SalesStageEntity> stages = co_await SalesStagesCache::load(true);
    if (!self) co_return;
    m_stages = stages;
    redrawPills();
}

void WhatsappInboxView::restoreListWidth() {
    bool ok = false;
    const double stored = Preferences::current().value(QLatin1String(inboxListWidthKey)).toDouble(&ok);
    if (ok) m_listWidth = stored;
    placeListWidth();
}

void WhatsappInboxView::saveListWidth() {
    Preferences::current().setValue(QLatin1String(inboxListWidthKey), m_listWidth);
}

// ---- the hub ----

QCoro::Task<> WhatsappInboxView::connectSignalR() {
    QPointer<WhatsappInboxView> self(this);
    auto* hub = new net::signalr::HubConnection(
        session::notificationHubAddress(),
        session::screenHubOptions(std::make_shared<net::signalr::ForeverRetryPolicy>()), this);
    const auto handle = [this, hub](const char* method, void (WhatsappInboxView::*apply)(const Json&)) {
        hub->on(QString::fromLatin1(method),
                [self = QPointer<WhatsappInboxView>(this), apply](const Json& args) {
                    if (!self) return;
                    if (const Json* payload = hubPayload(args)) (self.data()->*apply)(*payload);
                });
    };
    handle("ConversationUpserted", &WhatsappInboxView::onConversationUpserted);
    handle("ConversationTagsChanged", &WhatsappInboxView::onTagsChanged);
    handle("ConversationSalesStageChanged", &WhatsappInboxView::onSalesStageChanged);
    // Back after a drop: the same page with the same filters, as a numbered load of the list.
    connect(hub, &net::signalr::HubConnection::reconnected, this,
            [this] { QCoro::connect(m_query->reload(), this, [] {}); });
    m_hub = hub;
    const std::optional<net::signalr::HubError> failed = co_await hub->start();
    if (!self) co_return;
    // A first start that fails is not tried again while the screen is shown.
    if (failed && m_hub == hub) {
        m_hub = nullptr;
        hub->deleteLater();
    }
}

namespace inbox_view {
template <class Record> std::optional<Record> inboxReadEvent(const Json& payload) {
    try {
        return Record::fromJson(payload);
    } catch (const std::exception&) {
        return std::nullopt; // an event the record cannot read is dropped like a malformed one
    }
}
} // namespace inbox_view

void WhatsappInboxView::onConversationUpserted(const Json& payload) {
    std::optional<InboxConversationEntity> received = inboxReadEvent<InboxConversationEntity>(payload);
    if (!received) return;
    if (applyUpsertedConversation(m_query->rows(), std::move(*received), filterActive(),
                                  m_query->paging.pageIndex))
        redraw();
}

void WhatsappInboxView::onTagsChanged(const Json& payload) {
    if (applyConversationTags(m_query->rows(), payload)) redraw();
}

void WhatsappInboxView::onSalesStageChanged(const Json& payload) {
    const std::optional<ConversationSalesStageEntity> stage =
        inboxReadEvent<ConversationSalesStageEntity>(payload);
    if (stage && applyConversationStage(m_query->rows(), *stage)) redraw();
}

// ---- rows and the selection ----

QLabel* WhatsappInboxView::emptyText() const {
    return m_listState->textLabel();
}

void WhatsappInboxView::redraw() {
    const QList<SharedConversation>& rows = m_query->rows();
    InboxRowsModel::Content content{.conversations = rows,
                                    .contacts = m_contacts,
                                    .numberCount = m_numbers.size(),
                                    .selectedId = m_twoPanes && m_selected ? m_selected->id : std::nullopt};
    const int scroll = m_rows->verticalScrollBar() ? m_rows->verticalScrollBar()->value() : 0;
    m_rows->rows()->setContent(std::move(content));
    m_rows->verticalScrollBar()->setValue(scroll);
    // The rows count the contacts a search found besides the conversations; a failed load shows the
    // empty text (its toast has said why).
    const bool any = !rows.isEmpty() || !m_contacts.isEmpty();
    m_listState->setState(any ? ListState::shown : m_query->busy() ? ListState::loading : ListState::empty);
    m_bodyStates->setCurrentWidget(any ? static_cast<QWidget*>(m_rows) : m_listState);
    m_pager->refresh(int(rows.size()));
    m_pager->setVisible(!rows.isEmpty() || m_query->paging.pageIndex > 0);
}

void WhatsappInboxView::openRow(int row) {
    InboxRowsModel* model = m_rows->rows();
    if (model->kindAt(row) == InboxRowsModel::Kind::Conversation) {
        select(model->conversationAt(row));
        return;
    }
    if (const InboxContactEntity* contact = model->contactAt(row))
        QCoro::connect(startChatWithContact(*contact), this, [] {});
}

void WhatsappInboxView::select(SharedConversation conversation) {
    if (!conversation) return;
    m_selected = std::move(conversation);
    // Beside the list the conversation is read at once; the conversation screen tells the server.
    if (m_twoPanes) m_selected->unreadCount = 0;
    placeConversation();
    applyLayout();
    redraw();
}

QCoro::Task<> WhatsappInboxView::startChatWithContact(InboxContactEntity contact) {
    if (!contact.id) co_return;
    QPointer<WhatsappInboxView> self(this);
    const std::optional<PickedWhatsAppTemplate> picked = co_await pickWhatsAppTemplateToSend(this);
    if (!self || !picked || !picked->template_.id) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().inbox().startConversationWithTemplate(
        *contact.id, picked->parameters, *picked->template_.id);
    if (!self) co_return;
    hold.release();
    const InboxConversationEntity* started = answer.failed() ? nullptr : answer.entity();
    if (!started || answer.success() != true) {
        // A request that got no answer has told the person already.
        if (answer.unanswered()) co_return;
        const QString message = answer.message();
        toastErrorShow(message.isEmpty() ? S::current().WHATSAPP_INBOX_sendFailed() : message);
        co_return;
    }
    toastSuccessShow(S::current().WHATSAPP_INBOX_templateSent());
    const qint64 contactId = *contact.id;
    m_contacts.removeIf([contactId](const InboxContactEntity& c) { return c.id == contactId; });
    QList<SharedConversation>& rows = m_query->rows();
    SharedConversation opened;
    for (const SharedConversation& c : rows)
        if (c->id == started->id) opened = c;
    if (!opened) {
        opened = std::make_shared<InboxConversationEntity>(*started);
        rows.prepend(opened);
    }
    select(opened);
}

// ---- layout ----

int WhatsappInboxView::shownListWidth() const {
    return listPaneWidth(m_listWidth, m_twoHost->width());
}

void WhatsappInboxView::placeListWidth() {
    m_listPane->setFixedWidth(shownListWidth());
}

void WhatsappInboxView::placeConversation() {
    if (!m_selected) {
        if (m_conversation) m_conversation->deleteLater();
        m_conversation = nullptr;
        return;
    }
    if (m_conversation && m_conversation->conversationId() == m_selected->id.value_or(0)) return;
    // Another conversation gets a screen of its own; the old one may be the caller, so it goes later.
    if (m_conversation) {
        m_conversation->hide();
        m_conversation->deleteLater();
    }
    m_conversation = new WhatsappConversationView(m_selected);
    m_conversation->setObjectName(QStringLiteral("inboxConversation"));
}

void WhatsappInboxView::applyLayout() {
    m_twoPanes = inboxTwoPanes(window()->width());
    const Layout layout = m_twoPanes ? Layout::two : (m_selected ? Layout::conversation : Layout::list);
    const bool moved = layout != m_layout;
    m_layout = layout;
    switch (moved ? layout : Layout::none) {
    case Layout::two:
        m_header->layout()->setContentsMargins(look::inboxHeaderPadding, look::inboxHeaderPadding,
                                               look::inboxHeaderPadding, look::inboxHeaderPadding);
        static_cast<QBoxLayout*>(m_header->layout())->setDirection(QBoxLayout::TopToBottom);
        m_listColumn->addWidget(m_header);
        m_listColumn->addWidget(m_listLine);
        m_listColumn->addWidget(m_listBody, 1);
        m_listColumn->addWidget(m_pager);
        m_topHolder->hide();
        m_bottomHolder->hide();
        m_frameBody->setCurrentWidget(m_twoHost);
        m_pages->setCurrentWidget(m_frame);
        break;
    case Layout::list:
        static_cast<QBoxLayout*>(m_header->layout())->setDirection(QBoxLayout::LeftToRight);
        m_header->layout()->setContentsMargins(0, 0, 0, 0);
        m_topHolder->layout()->addWidget(m_header);
        m_bottomHolder->layout()->addWidget(m_pager);
        m_oneColumn->addWidget(m_listBody);
        m_topHolder->show();
        m_bottomHolder->show();
        m_frameBody->setCurrentWidget(m_oneHost);
        m_pages->setCurrentWidget(m_frame);
        break;
    case Layout::conversation:
        m_pages->setCurrentWidget(m_aloneHost);
        break;
    case Layout::none:
        break;
    }
    if (m_conversation) {
        if (layout == Layout::two) {
            m_conversation->setOnBack({});
            if (m_conversation->parentWidget() != m_conversationPane->parentWidget())
                m_conversationPane->addWidget(m_conversation);
        } else {
            // Alone in the window, its back arrow goes back to the list and loads it again.
            m_conversation->setOnBack([this] {
                m_selected.reset();
                placeConversation();
                applyLayout();
                redraw();
                QCoro::connect(m_query->reload(), this, [] {});
            });
            if (m_conversation->parentWidget() != m_aloneHost) m_aloneColumn->addWidget(m_conversation);
        }
        m_conversation->show();
    }
    m_pickAChat->setVisible(!m_conversation);
    // Moving the parts between the panes reorders the keyboard's way through them: the conversations come
    // after the filters, not before the search.
    if (moved) QWidget::setTabOrder(m_numberBox, m_rows);
    placeListWidth();
}

void WhatsappInboxView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool two = inboxTwoPanes(window()->width());
    if (two != m_twoPanes) {
        applyLayout();
        redraw();
    }
}

bool WhatsappInboxView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_twoHost && event->type() == QEvent::Resize) placeListWidth();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora::inbox

#include "moc_whatsapp_inbox_view.cpp"
