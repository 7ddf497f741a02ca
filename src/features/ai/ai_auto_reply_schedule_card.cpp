#include "features/ai/ai_auto_reply_schedule_card.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_list_tab.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/page_access.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_schedule {

constexpr IconGlyph clockIcon = regularIcon(0xF017);
constexpr IconGlyph moonIcon = solidIcon(0xF186);
constexpr IconGlyph arrowIcon = solidIcon(0xF061); // arrow-right
constexpr IconGlyph removeIcon = solidIcon(0xF1F8);
constexpr IconGlyph copyIcon = regularIcon(0xF0C5);
constexpr qint64 kDayMinutes = 1440;
constexpr qint64 kDefaultStart = 1260;
constexpr qint64 kDefaultEnd = 480;
constexpr qint64 kQuietDefault = 15;

const char* const kZones[] = {"Asia/Muscat",  "Asia/Dubai",      "Asia/Riyadh",  "Asia/Qatar",
                              "Asia/Bahrain", "Asia/Kuwait",     "Asia/Baghdad", "Asia/Amman",
                              "Africa/Cairo", "Europe/Istanbul", "Asia/Karachi", "Asia/Kolkata"};

const l10n::InlineText kWeekdays[] = {
    {.en = "Sun", .ar = "الأحد"},    {.en = "Mon", .ar = "الاثنين"}, {.en = "Tue", .ar = "الثلاثاء"},
    {.en = "Wed", .ar = "الأربعاء"}, {.en = "Thu", .ar = "الخميس"},  {.en = "Fri", .ar = "الجمعة"},
    {.en = "Sat", .ar = "السبت"},
};

AutoReplyHoursEntity window(qint64 day, qint64 start, qint64 end) {
    AutoReplyHoursEntity w;
    w.dayOfWeek = day;
    w.startMinute = start;
    w.endMinute = end;
    return w;
}

// The header of the collapsible section: a button that holds the icon, the title and the summary.
class Header : public QAbstractButton {
public:
    explicit Header(QWidget* parent)
        : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(look::accentBlue, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::aiChipRadius,
                                look::aiChipRadius);
    }
};

// The card's frame: white, rounded, bordered.
QPushButton* flatButton(const QString& text, std::optional<IconGlyph> icon, QWidget* parent) {
    ButtonLook flat = flatButtonLook(AppTheme::palette().color1);
    flat.paddingX = look::aiFlatButtonPaddingX;
    flat.paddingY = look::aiFlatButtonPaddingY;
    flat.focusBorder = look::accentBlue;
    flat.focusBorderWidth = 1;
    flat.focusRadius = look::aiFlatButtonFocusRadius;
    flat.font = look::aiCardFont();
    flat.icon = icon;
    flat.iconSize = look::aiRowIconSize;
    QPushButton* button = lookButton(text, flat, parent);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The caption of a tick box that may not fit a phone's width on one line: it wraps beside the box, a click
// on it ticks the box as a click on the box does, and it greys with the box.
class TickCaption : public QLabel {
public:
    TickCaption(QCheckBox* box, const QString& text, QWidget* parent)
        : QLabel(text, parent)
        , m_box(box) {
        setWordWrap(true);
        setFont(box->font());
        setCursor(Qt::PointingHandCursor);
        setEnabled(box->isEnabled());
        box->setAccessibleName(text);
        box->installEventFilter(this);
    }

    // Its one line where the row has room for it; the row wraps it where it has not.
    QSize sizeHint() const override {
        const QSize wrapped = QLabel::sizeHint();
        return {std::max(wrapped.width(), fontMetrics().horizontalAdvance(text()) + 2 * margin() + 1),
                wrapped.height()};
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_box->click();
        QLabel::mouseReleaseEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::EnabledChange) setEnabled(m_box->isEnabled());
        return QLabel::eventFilter(watched, event);
    }

private:
    QCheckBox* m_box;
};

// A tick box with its wrapping caption, in a row of the given layout: the box beside the caption's first
// line, the two centred on the row as its other controls are. A caption with controls after it (`stretch` 0)
// keeps its one line where the row has room for it; one that ends its row (1) takes the rest of it.
QCheckBox* wrappedTickBox(const QString& text, const QFont& font, QWidget* parent, QBoxLayout* into,
                          int stretch) {
    auto* holder = new QWidget(parent);
    auto* box = new QCheckBox(holder);
    box->setFont(font);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::aiChipGap);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(new TickCaption(box, text, holder), 1);
    into->addWidget(holder, stretch, Qt::AlignVCenter);
    return box;
}

} // namespace ai_schedule

// ---- the rules

ScheduleEntries scheduleEntries(const AutoReplyScheduleEntity& schedule) {
    ScheduleEntries entries;
    entries.mode = schedule.scheduleMode.value_or(0);
    if (schedule.timeZoneId && !schedule.timeZoneId->isEmpty()) entries.timeZone = *schedule.timeZoneId;
    entries.quietMinutes = schedule.humanPauseMinutes.value_or(0);
    entries.adsAlways = schedule.adChatsAlwaysReply.value_or(false);
    entries.windows = schedule.hours.value_or(QList<AutoReplyHoursEntity>());
    return entries;
}

AutoReplyScheduleEntity scheduleRecord(const ScheduleEntries& entries) {
    AutoReplyScheduleEntity schedule;
    schedule.scheduleMode = entries.mode;
    schedule.timeZoneId = entries.timeZone;
    schedule.humanPauseMinutes = entries.quietMinutes;
    schedule.adChatsAlwaysReply = entries.adsAlways;
    schedule.hours = entries.windows;
    return schedule;
}

QString scheduleSummary(const ScheduleEntries& entries, bool loading) {
    if (loading) return QStringLiteral("…");
    QStringList parts;
    static constexpr l10n::CountedText windows{
        .en = {.text = "Only at set times · %1 windows", .one = "Only at set times · %1 window"},
        .ar = {.text = "في أوقات محددة فقط · %1 فترة",
               .one = "في أوقات محددة فقط · فترة واحدة",
               .two = "في أوقات محددة فقط · فترتان",
               .few = "في أوقات محددة فقط · %1 فترات"}};
    static constexpr l10n::CountedText quiet{.en = {.text = "quiet %1 min after an employee replies"},
                                             .ar = {.text = "يصمت %1 دقيقة بعد رد الموظف",
                                                    .one = "يصمت دقيقة واحدة بعد رد الموظف",
                                                    .two = "يصمت دقيقتين بعد رد الموظف",
                                                    .few = "يصمت %1 دقائق بعد رد الموظف"}};
    parts << (entries.mode == 0 ? l10n::InlineText{"Always", "دائماً"}.text()
                                : windows.text(entries.windows.size()));
    if (entries.quietMinutes > 0) parts << quiet.text(entries.quietMinutes);
    return parts.join(QStringLiteral(" · "));
}

QString scheduleTime(std::optional<qint64> minutes) {
    const qint64 value = ((minutes.value_or(0) % ai_schedule::kDayMinutes) + ai_schedule::kDayMinutes) %
                         ai_schedule::kDayMinutes;
    return QStringLiteral("%1:%2").arg(value / 60, 2, 10, QChar(u'0')).arg(value % 60, 2, 10, QChar(u'0'));
}

bool runsOvernight(const AutoReplyHoursEntity& window) {
    return window.startMinute.value_or(0) >= window.endMinute.value_or(0);
}

qint64 pickedMinute(QTime time, bool end) {
    const qint64 value = qint64(time.hour()) * 60 + time.minute();
    return end && value == 0 ? ai_schedule::kDayMinutes : value;
}

QStringList scheduleTimeZones(const QString& current) {
    QStringList zones;
    for (const char* zone : ai_schedule::kZones)
        zones << QString::fromLatin1(zone);
    if (!current.isEmpty() && !zones.contains(current)) zones << current;
    return zones;
}

QString weekdayName(qint64 day) {
    return ai_schedule::kWeekdays[((day % 7) + 7) % 7].text();
}

void addScheduleWindow(ScheduleEntries& entries) {
    if (entries.windows.isEmpty()) {
        entries.windows << ai_schedule::window(0, ai_schedule::kDefaultStart, ai_schedule::kDefaultEnd);
        return;
    }
    const AutoReplyHoursEntity& last = entries.windows.last();
    entries.windows << ai_schedule::window((last.dayOfWeek.value_or(0) + 1) % 7,
                                           last.startMinute.value_or(ai_schedule::kDefaultStart),
                                           last.endMinute.value_or(ai_schedule::kDefaultEnd));
}

void sameTimeEveryDay(ScheduleEntries& entries) {
    if (entries.windows.isEmpty()) return;
    const AutoReplyHoursEntity first = entries.windows.first();
    QList<AutoReplyHoursEntity> week;
    for (qint64 day = 0; day < 7; ++day) {
        AutoReplyHoursEntity w = first;
        w.dayOfWeek = day;
        week << w;
    }
    entries.windows = week;
}

void chooseScheduleMode(ScheduleEntries& entries, qint64 mode) {
    entries.mode = mode;
    if (mode == 1 && entries.windows.isEmpty())
        entries.windows << ai_schedule::window(0, ai_schedule::kDefaultStart, ai_schedule::kDefaultEnd);
}

Checked<AutoReplyScheduleEntity> checkSchedule(const ScheduleEntries& entries) {
    if (entries.mode == 1 && entries.windows.isEmpty())
        return FieldProblem{QStringLiteral("aiAddWindow"),
                            l10n::InlineText{"Add at least one time, or choose \"Always\".",
                                             "أضف وقتاً واحداً على الأقل، أو اختر \"دائماً\"."}
                                .text()};
    return scheduleRecord(entries);
}

// ---- the card

AiAutoReplyScheduleCard::AiAutoReplyScheduleCard(QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Card* frame = aiCard(this);
    outer->addWidget(frame);
    QVBoxLayout* column = frame->body();
    column->setContentsMargins(look::aiBannerPadding, look::aiChipPaddingY, look::aiBannerPadding,
                               look::aiChipPaddingY);
    column->setSpacing(0);

    m_header = new ai_schedule::Header(frame);
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingX, look::aiChipPaddingX,
                                  look::aiChipPaddingX);
    headerRow->setSpacing(look::aiBannerGap);
    headerRow->addWidget(
        new IconView(ai_schedule::clockIcon, look::aiCardIconSize, &DashboardPalette::color1, m_header), 0,
        Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = aiText({}, look::aiCardTitleFont(), look::aiBubbleText, m_header);
    m_summary = aiText({}, look::aiCardSummaryFont(), look::greyText, m_header);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_summary->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_title);
    texts->addWidget(m_summary);
    headerRow->addLayout(texts, 1);
    auto* chevron = new IconView(icons::chevronDown, look::aiRowIconSize, look::greyText, m_header);
    chevron->setObjectName(QStringLiteral("aiScheduleChevron"));
    headerRow->addWidget(chevron, 0, Qt::AlignVCenter);
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_header);

    m_body = new QWidget(frame);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, look::aiPageGap);
    m_state = new ListStatePanel(m_body);
    connect(m_state, &ListStatePanel::retryRequested, this, [this] { QCoro::connect(load(), this, [] {}); });
    bodyColumn->addWidget(m_state);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    bodyColumn->addWidget(m_scroll);
    // The editor's height follows the width it is given: a narrower box wraps its texts on more lines.
    m_scroll->viewport()->installEventFilter(this);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    m_save = aiRaisedButton({}, AppTheme::dashButtonsColor, std::nullopt, m_body);
    m_save->setObjectName(QStringLiteral("aiScheduleSave"));
    m_saveRing = attachBusyRing(
        m_save,
        {.side = look::aiSmallSpinnerSide, .stroke = look::aiSmallSpinnerStroke, .colour = look::white});
    connect(m_save, &QAbstractButton::clicked, this, [this] { QCoro::connect(save(), this, [] {}); });
    saveRow->addWidget(m_save);
    bodyColumn->addLayout(saveRow);
    column->addWidget(m_body);

    redraw();
    l10n::onLanguageChanged(this, [this] {
        rebuildEditor();
        redraw();
    });
    QCoro::connect(load(), this, [] {});
}

void AiAutoReplyScheduleCard::setExpanded(bool expanded) {
    m_expanded = expanded;
    if (expanded && !m_editor && m_load == Load::loaded) rebuildEditor();
    redraw();
}

QCoro::Task<> AiAutoReplyScheduleCard::load() {
    QPointer<AiAutoReplyScheduleCard> self(this);
    const int number = ++m_loadNumber;
    m_load = Load::loading;
    redraw();
    const auto answer = co_await api::APICaller::instance().aiConsole().getAutoReplySchedule();
    if (!self || number != m_loadNumber) co_return;
    // Without a stored schedule the card would show (and could save over it) its own defaults: a failed
    // load keeps Save off and says so until a load succeeds.
    if (answer.failed() || !answer.entity()) {
        m_load = Load::failed;
        redraw();
        co_return;
    }
    m_entries = scheduleEntries(*answer.entity());
    m_changed = false;
    m_load = Load::loaded;
    rebuildEditor();
    redraw();
}

void AiAutoReplyScheduleCard::change(const std::function<void(ScheduleEntries&)>& step) {
    if (m_load != Load::loaded || PageAccess::currentPageIsReadOnly()) return;
    step(m_entries);
    m_changed = true;
    rebuildEditor();
    redraw();
}

QCoro::Task<> AiAutoReplyScheduleCard::pickTime(int index, bool end) {
    if (index < 0 || index >= m_entries.windows.size()) co_return;
    QPointer<AiAutoReplyScheduleCard> self(this);
    const AutoReplyHoursEntity& window = m_entries.windows[index];
    const qint64 value =
        ((end ? window.endMinute : window.startMinute).value_or(0) % ai_schedule::kDayMinutes +
         ai_schedule::kDayMinutes) %
        ai_schedule::kDayMinutes;
    const QTime initial(int(value / 60), int(value % 60));
    const std::optional<QTime> picked = co_await aiPickTime(this, initial);
    if (!self || !picked || index >= m_entries.windows.size()) co_return;
    const qint64 minute = pickedMinute(*picked, end);
    change([index, end, minute](ScheduleEntries& entries) {
        if (end)
            entries.windows[index].endMinute = minute;
        else
            entries.windows[index].startMinute = minute;
    });
}

QCoro::Task<> AiAutoReplyScheduleCard::save() {
    if (m_saving || !m_changed || m_load != Load::loaded || PageAccess::currentPageIsReadOnly()) co_return;
    const Checked<AutoReplyScheduleEntity> checked = checkSchedule(m_entries);
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    QPointer<AiAutoReplyScheduleCard> self(this);
    const bool focused = m_save->hasFocus();
    m_saving = true;
    redraw();
    const AutoReplyScheduleEntity schedule = *checked;
    const auto answer = co_await api::APICaller::instance().aiConsole().saveAutoReplySchedule(schedule);
    if (!self) co_return;
    m_saving = false;
    const bool succeeded = !answer.failed() && answer.success() == true;
    if (succeeded && answer.entity()) {
        m_entries = scheduleEntries(*answer.entity());
        m_changed = false;
        rebuildEditor();
    }
    redraw();
    if (focused) m_save->setFocus();
    if (succeeded) toastSuccessShow(l10n::InlineText{"Saved", "تم الحفظ"}.text());
}

QWidget* AiAutoReplyScheduleCard::windowRow(int index, QWidget* parent) {
    const AutoReplyHoursEntity& window = m_entries.windows[index];
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::aiChipGap);
    auto* day = new WizardDropdown(QString(), false, row);
    day->setOutlined();
    day->setObjectName(QStringLiteral("aiWindowDay%1").arg(index));
    QList<DropdownItem> days;
    for (qint64 d = 0; d < 7; ++d)
        days.append({.text = weekdayName(d)});
    day->setItems(std::move(days));
    day->setSelectedIndex(int(((window.dayOfWeek.value_or(0) % 7) + 7) % 7));
    connect(day, &WizardDropdown::picked, this, [this, index](int chosen) {
        change([index, chosen](ScheduleEntries& e) { e.windows[index].dayOfWeek = chosen; });
    });
    line->addWidget(day);
    QPushButton* start = ai_schedule::flatButton(scheduleTime(window.startMinute), std::nullopt, row);
    start->setObjectName(QStringLiteral("aiWindowStart%1").arg(index));
    connect(start, &QAbstractButton::clicked, this,
            [this, index] { QCoro::connect(pickTime(index, false), this, [] {}); });
    line->addWidget(start);
    // From the start time to the end time: the arrow points the way the page reads.
    auto* arrow = new IconView(QGuiApplication::isRightToLeft() ? icons::arrowLeft : ai_schedule::arrowIcon,
                               look::aiRowIconSize, look::greyText, row);
    arrow->setObjectName(QStringLiteral("aiWindowArrow%1").arg(index));
    line->addWidget(arrow);
    QPushButton* end = ai_schedule::flatButton(scheduleTime(window.endMinute), std::nullopt, row);
    end->setObjectName(QStringLiteral("aiWindowEnd%1").arg(index));
    connect(end, &QAbstractButton::clicked, this,
            [this, index] { QCoro::connect(pickTime(index, true), this, [] {}); });
    line->addWidget(end);
    if (runsOvernight(window)) {
        auto* moon = new IconView(ai_schedule::moonIcon, look::aiRowIconSize, look::aiMoonColor, row);
        moon->setObjectName(QStringLiteral("aiWindowOvernight%1").arg(index));
        moon->setToolTip(
            l10n::InlineText{"Runs past midnight into the next day", "تمتد بعد منتصف الليل إلى اليوم التالي"}
                .text());
        line->addWidget(moon);
    }
    line->addStretch(1);
    auto* remove = new QPushButton(row);
    remove->setObjectName(QStringLiteral("aiWindowRemove%1").arg(index));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setIcon(
        iconPixmap(ai_schedule::removeIcon, look::aiRowIconSize, AppTheme::dashDeleteButtonColor));
    remove->setToolTip(l10n::InlineText{"Remove", "حذف"}.text());
    remove->setAccessibleName(remove->toolTip());
    connect(remove, &QAbstractButton::clicked, this,
            [this, index] { change([index](ScheduleEntries& e) { e.windows.removeAt(index); }); });
    line->addWidget(remove);
    return row;
}

void AiAutoReplyScheduleCard::rebuildEditor() {
    if (m_load != Load::loaded) return;
    // The editor is built again after every change; the control that had the focus gets it back.
    QString focused;
    if (QWidget* f = QApplication::focusWidget(); f && m_editor && m_editor->isAncestorOf(f))
        focused = f->objectName();
    auto* editor = new QWidget;
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(look::aiChipPaddingX, 0, look::aiChipPaddingX, 0);
    column->setSpacing(look::aiPageGap);
    const ScheduleEntries& e = m_entries;

    auto* modes = new QHBoxLayout;
    modes->setSpacing(look::aiPageGap);
    auto* always = new Chip(l10n::InlineText{"Always", "دائماً"}.text(), defaultChipStyle(), editor);
    always->setObjectName(QStringLiteral("aiModeAlways"));
    always->setCheckable(true);
    always->setChecked(e.mode == 0);
    auto* timed = new Chip(l10n::InlineText{"Only at these times", "في هذه الأوقات فقط"}.text(),
                           defaultChipStyle(), editor);
    timed->setObjectName(QStringLiteral("aiModeTimed"));
    timed->setCheckable(true);
    timed->setChecked(e.mode == 1);
    connect(always, &QAbstractButton::clicked, this,
            [this] { change([](ScheduleEntries& x) { chooseScheduleMode(x, 0); }); });
    connect(timed, &QAbstractButton::clicked, this,
            [this] { change([](ScheduleEntries& x) { chooseScheduleMode(x, 1); }); });
    modes->addWidget(always);
    modes->addWidget(timed);
    modes->addStretch(1);
    column->addLayout(modes);

    if (e.mode == 1) {
        column->addWidget(
            aiText(l10n::InlineText{"For example nights and weekends, when no employee is on shift.",
                                    "مثلاً الليل وعطلة نهاية الأسبوع، عندما لا يوجد موظف."}
                       .text(),
                   look::aiCardNoteFont(), look::greyText, editor));
        for (int i = 0; i < e.windows.size(); ++i)
            column->addWidget(windowRow(i, editor));
        auto* buttons = new QHBoxLayout;
        QPushButton* add =
            ai_schedule::flatButton(l10n::InlineText{"Add a time", "إضافة وقت"}.text(), icons::plus, editor);
        add->setObjectName(QStringLiteral("aiAddWindow"));
        connect(add, &QAbstractButton::clicked, this, [this] { change(addScheduleWindow); });
        buttons->addWidget(add);
        if (!e.windows.isEmpty()) {
            QPushButton* copy =
                ai_schedule::flatButton(l10n::InlineText{"Same time every day", "نفس الوقت كل يوم"}.text(),
                                        ai_schedule::copyIcon, editor);
            copy->setObjectName(QStringLiteral("aiSameEveryDay"));
            connect(copy, &QAbstractButton::clicked, this, [this] { change(sameTimeEveryDay); });
            buttons->addWidget(copy);
        }
        buttons->addStretch(1);
        column->addLayout(buttons);
        auto* zoneRow = new QHBoxLayout;
        QLabel* zoneLabel = aiText(l10n::InlineText{"Time zone", "المنطقة الزمنية"}.text(),
                                   look::aiCardFont(), look::aiBubbleText, editor);
        zoneLabel->setWordWrap(false);
        zoneRow->addWidget(zoneLabel);
        auto* zones = new WizardDropdown(QString(), true, editor);
        zones->setOutlined();
        zones->setObjectName(QStringLiteral("aiTimeZone"));
        const QStringList zoneNames = scheduleTimeZones(e.timeZone);
        QList<DropdownItem> zoneItems;
        for (const QString& zone : zoneNames)
            zoneItems.append({.text = zone});
        zones->setItems(std::move(zoneItems));
        zones->setSelectedIndex(int(zoneNames.indexOf(e.timeZone)));
        zoneLabel->setBuddy(zones);
        connect(zones, &WizardDropdown::picked, this, [this, zoneNames](int chosen) {
            if (chosen < 0 || chosen >= zoneNames.size()) return;
            const QString zone = zoneNames[chosen];
            change([zone](ScheduleEntries& x) { x.timeZone = zone; });
        });
        zoneRow->addWidget(zones);
        zoneRow->addStretch(1);
        column->addLayout(zoneRow);
    }

    auto* divider = new QFrame(editor);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    column->addWidget(divider);

    auto* quietRow = new QHBoxLayout;
    quietRow->setSpacing(look::aiChipGap);
    QCheckBox* quiet = ai_schedule::wrappedTickBox(
        l10n::InlineText{"Stay quiet if an employee replied in the last", "يصمت إذا رد موظف خلال آخر"}.text(),
        look::aiCardFont(), editor, quietRow, 0);
    quiet->setObjectName(QStringLiteral("aiQuiet"));
    quiet->setChecked(e.quietMinutes > 0);
    connect(quiet, &QCheckBox::clicked, this, [this](bool ticked) {
        change([ticked](ScheduleEntries& x) { x.quietMinutes = ticked ? ai_schedule::kQuietDefault : 0; });
    });
    auto* minutes = new WizardDropdown(QString(), false, editor);
    minutes->setOutlined();
    minutes->setObjectName(QStringLiteral("aiQuietMinutes"));
    QList<DropdownItem> choices;
    for (const qint64 choice : kQuietChoices)
        choices.append({.text = QString::number(choice)});
    minutes->setItems(std::move(choices));
    const qsizetype shown = kQuietChoices.indexOf(e.quietMinutes);
    minutes->setSelectedIndex(int(shown >= 0 ? shown : kQuietChoices.indexOf(ai_schedule::kQuietDefault)));
    minutes->setPickEnabled(e.quietMinutes >= 1);
    connect(minutes, &WizardDropdown::picked, this, [this](int chosen) {
        const qint64 value =
            chosen >= 0 && chosen < kQuietChoices.size() ? kQuietChoices[chosen] : ai_schedule::kQuietDefault;
        change([value](ScheduleEntries& x) { x.quietMinutes = value; });
    });
    quietRow->addWidget(minutes);
    quietRow->addWidget(
        aiText(l10n::InlineText{"min", "دقيقة"}.text(), look::aiCardFont(), look::aiBubbleText, editor));
    quietRow->addStretch(1);
    column->addLayout(quietRow);

    QCheckBox* ads = ai_schedule::wrappedTickBox(
        l10n::InlineText{"Always reply to chats from ads, even outside these times",
                         "الرد دائماً على المحادثات القادمة من الإعلانات، حتى خارج هذه الأوقات"}
            .text(),
        look::aiCardFont(), editor, column, 1);
    ads->setObjectName(QStringLiteral("aiAdsAlways"));
    ads->setChecked(e.adsAlways);
    ads->setEnabled(e.mode == 1);
    connect(ads, &QCheckBox::clicked, this,
            [this](bool ticked) { change([ticked](ScheduleEntries& x) { x.adsAlways = ticked; }); });
    column->addWidget(aiText(
        l10n::InlineText{"People who tap an ad lose interest fast. Applies for 7 days after they tap the ad.",
                         "من يضغط على إعلان يفقد اهتمامه بسرعة. يسري لمدة 7 أيام بعد الضغط على الإعلان."}
            .text(),
        look::aiCardNoteFont(), look::greyText, editor));

    // A member who may only view the page sees the schedule and changes nothing.
    if (PageAccess::currentPageIsReadOnly())
        for (QWidget* control : editor->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(control)) control->setEnabled(false);
            if (auto* choice = qobject_cast<WizardDropdown*>(control)) choice->setPickEnabled(false);
        }

    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_editor = editor;
    m_scroll->setWidget(editor);
    if (!focused.isEmpty())
        if (auto* again = editor->findChild<QWidget*>(focused); again && again->isEnabled())
            again->setFocus();
}

bool AiAutoReplyScheduleCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) fitEditorHeight();
    return QWidget::eventFilter(watched, event);
}

// The editor's whole height at the width its box gives it, up to a share of the window; beyond it the editor
// scrolls.
void AiAutoReplyScheduleCard::fitEditorHeight() {
    if (!m_editor || !window()) return;
    m_editor->layout()->activate();
    const int width = m_scroll->viewport()->width() > 0 && m_scroll->isVisible()
                          ? m_scroll->viewport()->width()
                          : std::max(m_scroll->viewport()->width(), m_body->width());
    const int natural =
        m_editor->hasHeightForWidth() ? m_editor->heightForWidth(width) : m_editor->sizeHint().height();
    const int height = std::min(natural + 2, int(window()->height() * look::aiCardMaxHeightShare));
    if (m_scroll->height() != height || m_scroll->minimumHeight() != height) m_scroll->setFixedHeight(height);
}

void AiAutoReplyScheduleCard::redraw() {
    m_title->setText(l10n::InlineText{"When does the AI reply?", "متى يرد المساعد؟"}.text());
    m_summary->setText(m_load == Load::failed ? aiErrorText(std::nullopt)
                                              : scheduleSummary(m_entries, m_load == Load::loading));
    if (auto* chevron = m_header->findChild<IconView*>(QStringLiteral("aiScheduleChevron")))
        chevron->setGlyph(m_expanded ? icons::chevronUp : icons::chevronDown);
    m_header->setAccessibleName(m_title->text());
    m_body->setVisible(m_expanded);
    m_state->setTexts({.failed = aiErrorText(std::nullopt),
                       .retry = l10n::InlineText{"Try again", "حاول مرة أخرى"}.text()});
    m_state->setState(m_load == Load::loading  ? ListState::loading
                      : m_load == Load::failed ? ListState::failed
                                               : ListState::shown);
    m_state->setVisible(m_load != Load::loaded);
    m_scroll->setVisible(m_load == Load::loaded);
    fitEditorHeight();
    m_save->setText(m_saving ? QString() : S::current().save());
    m_saveRing->setVisible(m_saving);
    m_save->setEnabled(m_load == Load::loaded && m_changed && !m_saving &&
                       !PageAccess::currentPageIsReadOnly());
    m_save->setVisible(m_load == Load::loaded);
}

} // namespace velmora::ai

#include "moc_ai_auto_reply_schedule_card.cpp"
