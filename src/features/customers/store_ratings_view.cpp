#include "features/customers/store_ratings_view.h"

#include "api/api_caller.h"
#include "core/date_time.h"
#include "features/customers/ratings_picker.h"
#include "features/customers/store_ratings_look.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::customers {

namespace store_ratings {

constexpr IconGlyph kAddIcon = solidIcon(0xF067);
constexpr IconGlyph kRefreshIcon = solidIcon(0xF021); // arrows-rotate
constexpr IconGlyph kStarIcon = solidIcon(0xF005);
constexpr IconGlyph kApproveIcon = solidIcon(0xF00C); // check
constexpr IconGlyph kHideIcon = solidIcon(0xF070);    // eye-slash
constexpr IconGlyph kEditIcon = solidIcon(0xF303);    // pencil
constexpr IconGlyph kReplyIcon = solidIcon(0xF3E5);   // reply
constexpr IconGlyph kPinIcon = solidIcon(0xF08D);     // thumbtack
constexpr IconGlyph kCommentIcon = solidIcon(0xF4AD); // comment dots
constexpr IconGlyph kCalendarIcon = solidIcon(0xF073);
constexpr int kNameLimit = 60;
constexpr int kTextLimit = 1000;

qint64 number(const std::optional<qint64>& value) {
    return value.value_or(0);
}

QString text(const std::optional<QString>& value) {
    return value.value_or(QString());
}

QString dayText(const QDate& day) {
    return l10n::formatDate(day, QStringLiteral("d MMM yyyy"));
}

QLabel* chip(const QString& label, const QColor& color) {
    QColor tint = color;
    tint.setAlpha(look::ratingsChipTintAlpha);
    return new DisplayChip(label, {.font = look::ratingsChipFont(),
                                   .paddingX = look::ratingsChipPaddingX,
                                   .paddingY = look::ratingsChipPaddingY,
                                   .radius = look::ratingsChipRadius,
                                   .fill = tint,
                                   .text = color});
}

QToolButton* rowAction(const QString& label, IconGlyph icon, const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(QIcon(iconPixmap(icon, look::ratingsRowStarSize, color)));
    button->setText(label);
    // The system's raised tool button (its hover frame and margins), only its label coloured: no style
    // sheet, which would take the native frame away.
    button->setAutoRaise(true);
    button->setFont(uiFont(look::ratingsActionTextSize));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
    button->setEnabled(!currentPageIsReadOnly());
    return button;
}

// A multi-line field showing 3 to 6 lines that keeps at most `limit` characters. Tab leaves it for the
// dialog's next control, as from every other comment box, instead of typing a tab into the text.
QPlainTextEdit* longField(const QString& text, int limit) {
    auto* field = new QPlainTextEdit(text);
    field->setTabChangesFocus(true);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * 3 + 12);
    field->setMaximumHeight(line * 6 + 12);
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, limit] {
        const QString typed = field->toPlainText();
        if (typed.size() <= limit) return;
        QSignalBlocker block(field);
        field->setPlainText(typed.left(limit));
        field->moveCursor(QTextCursor::End);
    });
    return field;
}

// The store's reply under a rating: its text on a grey ground, the theme colour's bar on its start side.
class ReplyQuote : public QLabel {
public:
    explicit ReplyQuote(const QString& text)
        : QLabel(text) {
        setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2); // as a boxed label's
        placeText();
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange) placeText();
        QLabel::changeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), look::ratingsReplyBackground);
            const int bar = look::ratingsReplyBarWidth;
            painter.fillRect(isRightToLeft() ? QRect(width() - bar, 0, bar, height())
                                             : QRect(0, 0, bar, height()),
                             AppTheme::palette().color1);
        }
        QLabel::paintEvent(event);
    }

private:
    void placeText() {
        const int pad = look::ratingsReplyPadding;
        const int start = look::ratingsReplyBarWidth + pad;
        if (isRightToLeft())
            setContentsMargins(pad, pad, start, pad);
        else
            setContentsMargins(start, pad, pad, pad);
    }
};

} // namespace store_ratings

// ---- decisions -------------------------------------------------------------------------------------------

void StoreRatingsState::applyCounts(const StoreRatingListEntity& answer) {
    tab(kRatingWaiting).count = answer.pendingCount.value_or(0);
    tab(kRatingApproved).count = answer.approvedCount.value_or(0);
    tab(kRatingHidden).count = answer.hiddenCount.value_or(0);
    const StoreRatingSummaryEntity summary = answer.summary.value_or(StoreRatingSummaryEntity{});
    average = summary.average.value_or(0);
    approvedTotal = summary.count.value_or(0);
}

qint64 StoreRatingsState::nextPage(qint64 status, bool reset) const {
    return reset ? 1 : qint64(tab(status).items.size()) / kRatingsPageSize + 1;
}

void StoreRatingsState::applyPage(qint64 status, const StoreRatingListEntity& answer, bool reset) {
    applyCounts(answer);
    RatingsTab& t = tab(status);
    if (reset) t.items.clear();
    QSet<qint64> shown;
    for (const StoreRatingEntity& r : t.items)
        shown.insert(store_ratings::number(r.id));
    for (const StoreRatingEntity& r : answer.items.value_or(QList<StoreRatingEntity>{})) {
        const qint64 id = store_ratings::number(r.id);
        if (shown.contains(id)) continue;
        shown.insert(id);
        t.items << r;
    }
    t.loaded = true;
}

int StoreRatingsState::applyStatusChange(qint64 from, const QList<qint64>& ids, qint64 to) {
    const QSet<qint64> changed(ids.begin(), ids.end());
    QList<StoreRatingEntity>& items = tab(from).items;
    const qsizetype before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&changed](const StoreRatingEntity& r) {
                                   return changed.contains(store_ratings::number(r.id));
                               }),
                items.end());
    const int removed = int(before - items.size());
    selected.subtract(changed);
    tab(from).count = std::max<qint64>(0, tab(from).count - removed);
    tab(to).count += removed;
    tab(to).loaded = false;
    return removed;
}

bool StoreRatingsState::offersMore(qint64 status) const {
    return tab(status).items.size() < tab(status).count;
}

RatingOffers ratingOffers(qint64 status) {
    return {.approve = status != kRatingApproved,
            .hide = status != kRatingHidden,
            .pin = status == kRatingApproved};
}

QString ratingsTabLabel(qint64 status, qint64 count) {
    const S s = S::current();
    const QString label = status == kRatingWaiting    ? s.RATINGS_pending()
                          : status == kRatingApproved ? s.RATINGS_approved()
                                                      : s.RATINGS_hidden();
    return QStringLiteral("%1 (%2)").arg(label).arg(count);
}

QString ratingDateText(const std::optional<QString>& createdDate) {
    const std::optional<QDateTime> local = parseServerDateToLocal(createdDate);
    return local ? store_ratings::dayText(local->date()) : QString();
}

QString ratingsAverageText(double average, qint64 count) {
    return count == 0 ? QStringLiteral("—") : QString::number(average, 'f', 1);
}

double starFill(double value, int index) {
    return std::clamp(value - index, 0.0, 1.0);
}

ManualRatingEntries manualRatingStart(const std::optional<StoreRatingEntity>& rating, const QDate& today) {
    ManualRatingEntries entries;
    entries.date = today;
    if (rating) {
        entries.name = store_ratings::text(rating->displayName);
        entries.city = store_ratings::text(rating->city);
        entries.comment = store_ratings::text(rating->comment);
        entries.stars = int(std::clamp<qint64>(rating->stars.value_or(5), 1, 5));
        const std::optional<QDateTime> stored = parseServerDateToLocal(rating->createdDate);
        if (stored && stored->date() <= today) entries.date = stored->date();
    }
    entries.initialDate = entries.date;
    return entries;
}

std::optional<api::ManualStoreRatingRequest> manualRatingRequest(const ManualRatingEntries& entries,
                                                                 qint64 id) {
    if (entries.name.trimmed().isEmpty()) return std::nullopt;
    api::ManualStoreRatingRequest request{.id = id,
                                          .displayName = entries.name.trimmed(),
                                          .city = entries.city.trimmed(),
                                          .stars = std::clamp(entries.stars, 1, 5),
                                          .comment = entries.comment.trimmed()};
    if (entries.date != entries.initialDate)
        request.date = QLocale::c().toString(entries.date, QStringLiteral("yyyy-MM-dd"));
    return request;
}

// ---- stars ------------------------------------------------------------------------------------------------

RatingStars::RatingStars(double value, int size, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_size(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RatingStars::setValue(double value) {
    m_value = value;
    update();
}

QSize RatingStars::sizeHint() const {
    return {m_size * 5, m_size};
}

void RatingStars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 5; ++i) {
        const int slot = rtl ? 4 - i : i;
        const QRectF box(slot * m_size, 0, m_size, m_size);
        paintIcon(painter, box, store_ratings::kStarIcon, m_size * 0.9, look::ratingsStarEmpty);
        const double fill = starFill(m_value, i);
        if (fill <= 0) continue;
        const double w = box.width() * fill;
        const QRectF part = rtl ? QRectF(box.right() - w, 0, w, m_size) : QRectF(box.left(), 0, w, m_size);
        painter.save();
        painter.setClipRect(part);
        paintIcon(painter, box, store_ratings::kStarIcon, m_size * 0.9, look::ratingsStarFilled);
        painter.restore();
    }
}

// ---- the page ---------------------------------------------------------------------------------------------

StoreRatingsView::StoreRatingsView(QWidget* parent)
    : QWidget(parent) {
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(look::ratingsTopGap);
    auto* add = new StyledIconButton(
        AppTheme::dashAddEditButton(), store_ratings::kAddIcon, look::ratingsTopIconSize,
        [this] { QCoro::connect(editManual(std::nullopt), this, [] {}); }, top);
    add->setFixedSize(look::ratingsTopButtonSide, look::ratingsTopButtonSide);
    add->setObjectName(QStringLiteral("addRating"));
    m_add = add;
    topRow->addWidget(add);
    auto* refresh = new StyledIconButton(
        AppTheme::dashAddEditButton(), store_ratings::kRefreshIcon, look::ratingsTopIconSize,
        [this] { QCoro::connect(refreshPage(), this, [] {}); }, top);
    refresh->setFixedSize(look::ratingsTopButtonSide, look::ratingsTopButtonSide);
    refresh->setObjectName(QStringLiteral("refreshRatings"));
    m_refresh = refresh;
    topRow->addWidget(refresh);
    topRow->addStretch(1);
    m_topSwitch = new QWidget(top);
    (new QHBoxLayout(m_topSwitch))->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(m_topSwitch);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodySwitch = new QWidget(body);
    (new QVBoxLayout(m_bodySwitch))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodySwitch);
    auto* summary = new QWidget(body);
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    m_summaryStars = new RatingStars(0, look::ratingsSummaryStarSize, summary);
    summaryRow->addWidget(m_summaryStars);
    m_average = new QLabel(summary);
    m_average->setStyleSheet(QStringLiteral("font-weight: bold;"));
    summaryRow->addWidget(m_average);
    m_approvedCount = new QLabel(summary);
    m_approvedCount->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    summaryRow->addWidget(m_approvedCount);
    summaryRow->addStretch(1);
    column->addWidget(summary);

    TabStrip* tabs = ratingsTabStrip(body);
    tabs->setTabCount(3);
    m_tabs = tabs;
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(body);
    for (int i = 0; i < 3; ++i) {
        // The rows stand on the page's background, not on the scroll area's dark one.
        auto* scroll = transparentScroll(nullptr, m_pages);
        m_lists[size_t(i)] = new QWidget;
        m_lists[size_t(i)]->setObjectName(QStringLiteral("ratingsList%1").arg(i + 1));
        new QVBoxLayout(m_lists[size_t(i)]);
        scroll->setWidget(m_lists[size_t(i)]);
        m_lists[size_t(i)]->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        m_pages->addWidget(scroll);
    }
    column->addWidget(m_pages, 1);
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { showTab(index); });

    m_bulk = new QWidget;
    m_bulk->setObjectName(QStringLiteral("bulkBar"));
    new QVBoxLayout(m_bulk);
    m_frame = new TitleWidget(body, false, QString(),
                              {.botChild = m_bulk, .loadingBoolToCheck = true, .topChild = top}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(getSettings(), this, [] {});
    QCoro::connect(load(kRatingWaiting, true), this, [] {});
}

void StoreRatingsView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.RATINGS_title());
    m_add->setToolTip(s.RATINGS_add());
    m_refresh->setToolTip(s.RATINGS_refresh());
    buildSwitch();
}

void StoreRatingsView::buildSwitch() {
    // The switch is built with its texts (its explanation's title too) and with whether it may be used:
    // a new one when either changes.
    const S s = S::current();
    if (m_switch) m_switch->deleteLater();
    m_switch = new CustomSwitch([this](bool on) { QCoro::connect(toggleCollect(on), this, [] {}); },
                                m_settings && m_settings->isEnabled.value_or(false),
                                {.title = s.RATINGS_collectSwitch(),
                                 .enable = m_switchEnabled,
                                 .tooltipTitle = s.RATINGS_collectSwitch(),
                                 .tooltipDescription = new QLabel(s.RATINGS_collectExplain()),
                                 .tooltipWidth = look::ratingsCollectTooltipWidth});
    m_switch->setObjectName(QStringLiteral("collectSwitch"));
    m_switch->setEnabled(m_switchEnabled);
    m_wide.reset();
    placeSwitch();
}

void StoreRatingsView::placeSwitch() {
    const bool wide = isLandscape(this);
    if (m_wide == wide) return;
    m_wide = wide;
    QWidget* host = wide ? m_topSwitch : m_bodySwitch;
    static_cast<QBoxLayout*>(host->layout())->insertWidget(0, m_switch, 1);
    m_topSwitch->setVisible(wide);
    m_bodySwitch->setVisible(!wide);
}

void StoreRatingsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const std::optional<bool> before = m_wide;
    placeSwitch();
    // The rows and the bulk bar are laid out for the width: drawn again when it crosses the breakpoint.
    if (before && m_wide != before) {
        for (qint64 s = 1; s <= 3; ++s)
            redrawList(s);
        redrawBulkBar();
    }
}

StoreRatingEntity* StoreRatingsView::shown(qint64 status, qint64 id) {
    for (StoreRatingEntity& r : m_state.tab(status).items)
        if (store_ratings::number(r.id) == id) return &r;
    return nullptr;
}

void StoreRatingsView::showTab(int index) {
    if (index < 0 || index > 2) return;
    if (m_tabs->currentIndex() != index) {
        m_tabs->setCurrentIndex(index); // comes back here through the signal
        return;
    }
    m_current = index + 1;
    m_pages->setCurrentIndex(index);
    m_state.selected.clear();
    if (!m_state.tab(m_current).loaded) QCoro::connect(load(m_current, true), this, [] {});
    redraw();
}

void StoreRatingsView::toggleSelected(qint64 id) {
    if (m_state.selected.contains(id))
        m_state.selected.remove(id);
    else
        m_state.selected.insert(id);
    redraw();
}

void StoreRatingsView::clearSelection() {
    m_state.selected.clear();
    redraw();
}

QCoro::Task<> StoreRatingsView::getSettings() {
    QPointer<StoreRatingsView> self(this);
    const auto answer = co_await api::APICaller::instance().customers().getStoreRatingSettings();
    if (!self) co_return;
    m_settingsAnswered = true;
    m_settings.reset();
    if (!answer.failed() && answer.entity()) m_settings = *answer.entity();
    redraw();
}

QCoro::Task<> StoreRatingsView::load(qint64 status, bool reset) {
    RatingsTab& t = m_state.tab(status);
    // A next page waits for the running load; a reset replaces it.
    if (t.loading && !reset) co_return;
    t.loading = true;
    const quint64 mine = ++t.loadNumber;
    redraw();
    QPointer<StoreRatingsView> self(this);
    const api::StoreRatingsQuery query{
        .statusId = status, .page = m_state.nextPage(status, reset), .pageSize = kRatingsPageSize};
    const auto answer = co_await api::APICaller::instance().customers().getStoreRatings(query);
    if (!self) co_return;
    RatingsTab& after = m_state.tab(status);
    if (after.loadNumber != mine) co_return;
    after.loading = false;
    if (!answer.failed() && answer.entity()) m_state.applyPage(status, *answer.entity(), reset);
    redraw();
}

QCoro::Task<> StoreRatingsView::refreshCounts(qint64 status) {
    QPointer<StoreRatingsView> self(this);
    // A one-rating page: the counts without fetching a list again.
    const api::StoreRatingsQuery query{.statusId = status, .page = 1, .pageSize = 1};
    const auto answer = co_await api::APICaller::instance().customers().getStoreRatings(query);
    if (!self) co_return;
    if (!answer.failed() && answer.entity()) m_state.applyCounts(*answer.entity());
    if (m_state.tab(status).items.isEmpty() && m_state.tab(status).count > 0)
        co_await load(status, true);
    else
        redraw();
}

QCoro::Task<> StoreRatingsView::refreshPage() {
    QPointer<StoreRatingsView> self(this);
    m_state.selected.clear();
    for (qint64 s = 1; s <= 3; ++s)
        if (s != m_current) m_state.tab(s).loaded = false;
    auto settings = getSettings();
    co_await load(m_current, true);
    co_await settings;
}

QCoro::Task<> StoreRatingsView::setStatus(QList<qint64> ids, qint64 target) {
    if (ids.isEmpty()) co_return;
    const qint64 from = m_current;
    QPointer<StoreRatingsView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().setStoreRatingsStatus(ids, target);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    toastSuccessShow(target == kRatingApproved ? S::current().RATINGS_approvedDone()
                                               : S::current().RATINGS_hiddenDone());
    m_state.applyStatusChange(from, ids, target);
    redraw();
    co_await refreshCounts(from);
}

QCoro::Task<> StoreRatingsView::togglePin(qint64 id) {
    StoreRatingEntity* rating = shown(m_current, id);
    if (!rating) co_return;
    const qint64 status = m_current;
    const bool pinned = !rating->isPinned.value_or(false);
    QPointer<StoreRatingsView> self(this);
    LoadingHold hold(this);
    const api::StoreRatingPin pin{.id = id, .isPinned = pinned};
    const auto answer = co_await api::APICaller::instance().customers().pinStoreRating(pin);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    if (StoreRatingEntity* after = shown(status, id)) {
        after->isPinned = answer.entity() && answer.entity()->isPinned ? *answer.entity()->isPinned : pinned;
        redraw();
    }
}

QCoro::Task<> StoreRatingsView::toggleCollect(bool value) {
    QPointer<StoreRatingsView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().updateStoreRatingSettings(value);
    if (!self) co_return;
    hold.release();
    if (!answer.failed() && answer.success() == true) {
        if (answer.entity()) m_settings = *answer.entity();
        toastSuccessShow(S::current().savedSuccessfully());
    }
    redraw();
}

QCoro::Task<> StoreRatingsView::reply(qint64 id) {
    const StoreRatingEntity* rating = shown(m_current, id);
    if (!rating) co_return;
    const qint64 status = m_current;
    const QString current = store_ratings::text(rating->replyText);
    // "Remove reply" sends the empty text.
    auto removed = std::make_shared<bool>(false);
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [&current, removed](FormDialog& form) -> FormCheck<QString> {
        auto* hint = new QLabel(S::current().RATINGS_replyHint());
        hint->setWordWrap(true);
        l10n::onLanguageChanged(hint, [hint] { hint->setText(S::current().RATINGS_replyHint()); });
        form.addWidget(hint);
        QPlainTextEdit* field = store_ratings::longField(current, store_ratings::kTextLimit);
        field->setObjectName(QStringLiteral("replyField"));
        form.addWidget(field);
        if (!current.isEmpty()) {
            QPushButton* remove = form.addAction([] { return S::current().RATINGS_removeReply(); },
                                                 QStringLiteral("removeReply"), look::dangerText);
            QObject::connect(remove, &QPushButton::clicked, field, [removed] { *removed = true; });
        }
        return [field] { return Checked<QString>(field->toPlainText().trimmed()); };
    };
    QPointer<StoreRatingsView> self(this);
    std::optional<QString> reply =
        co_await showFormDialog<QString>(this, [] { return S::current().RATINGS_replyTitle(); }, build,
                                         {.icon = store_ratings::kReplyIcon,
                                          .width = 460,
                                          .maxHeight = int(window()->height() * 0.85),
                                          .saveName = QStringLiteral("save"),
                                          .cancelName = QStringLiteral("cancel")});
    if (*removed) reply = QString();
    if (!self || !reply) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().replyToStoreRating(id, *reply);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    if (StoreRatingEntity* after = shown(status, id); after && answer.entity()) {
        after->replyText = answer.entity()->replyText;
        after->replyDate = answer.entity()->replyDate;
    }
    toastSuccessShow(S::current().savedSuccessfully());
    redraw();
}

QCoro::Task<> StoreRatingsView::editManual(std::optional<qint64> id) {
    std::optional<StoreRatingEntity> stored;
    const qint64 status = m_current;
    if (id) {
        const StoreRatingEntity* rating = shown(status, *id);
        if (!rating) co_return;
        stored = *rating;
    }
    const QDate today = QDate::currentDate();
    auto entries = std::make_shared<ManualRatingEntries>(manualRatingStart(stored, today));
    const S s = S::current();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(s.RATINGS_addHint());
    hint->setWordWrap(true);
    column->addWidget(hint);
    const auto lineField = [column](const QString& label, const QString& value, const QString& name) {
        auto* box = new CustomTextField({.label = label, .icon = std::nullopt, .text = value});
        QLineEdit* field = box->input();
        field->setObjectName(name);
        field->setMaxLength(store_ratings::kNameLimit);
        column->addWidget(box);
        return field;
    };
    QLineEdit* name = lineField(s.RATINGS_nameLabel(), entries->name, QStringLiteral("nameField"));
    auto* nameError = new QLabel(s.RATINGS_nameRequired());
    nameError->setObjectName(QStringLiteral("nameError"));
    nameError->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerText)));
    nameError->hide();
    column->addWidget(nameError);
    QLineEdit* city = lineField(s.RATINGS_cityLabel(), entries->city, QStringLiteral("cityField"));
    column->addWidget(new QLabel(s.RATINGS_starsLabel()));
    auto* starsRow = new QHBoxLayout;
    QList<QToolButton*> stars;
    for (int i = 0; i < 5; ++i) {
        auto* star = new QToolButton;
        star->setObjectName(QStringLiteral("star%1").arg(i + 1));
        star->setToolTip(QString::number(i + 1));
        star->setAutoRaise(true);
        star->setIconSize(QSize(30, 30));
        stars << star;
        starsRow->addWidget(star);
    }
    starsRow->addStretch(1);
    column->addLayout(starsRow);
    const auto paintStars = [stars, entries] {
        for (int i = 0; i < 5; ++i)
            stars[i]->setIcon(QIcon(iconPixmap(store_ratings::kStarIcon, 30,
                                               i < entries->stars ? QColor(look::ratingsStarFilled)
                                                                  : QColor(look::ratingsStarEmpty))));
    };
    paintStars();
    for (int i = 0; i < 5; ++i)
        connect(stars[i], &QToolButton::clicked, content, [=] {
            entries->stars = i + 1;
            paintStars();
        });
    column->addWidget(new QLabel(s.RATINGS_commentLabel()));
    QPlainTextEdit* comment = store_ratings::longField(entries->comment, store_ratings::kTextLimit);
    comment->setObjectName(QStringLiteral("commentField"));
    column->addWidget(comment);
    column->addWidget(new QLabel(s.RATINGS_dateLabel()));
    auto* dateButton = new QPushButton(QIcon(iconPixmap(store_ratings::kCalendarIcon, 16, look::greyText)),
                                       store_ratings::dayText(entries->date));
    dateButton->setObjectName(QStringLiteral("dateButton"));
    column->addWidget(dateButton, 0, Qt::AlignLeading);
    QPointer<QPushButton> dateGuard(dateButton);
    connect(dateButton, &QPushButton::clicked, content, [=] {
        // The first day offered is 1 January 2000, the last today.
        const Constants::PickDateBounds days{.earliest = QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                             .latest = QDateTime(today, QTime(23, 59))};
        QCoro::connect(Constants::pickDate(dateButton, QDateTime(entries->date, QTime(12, 0)), days),
                       dateButton, [=](const std::optional<QDateTime>& picked) {
                           if (!picked || !dateGuard) return;
                           entries->date = picked->date();
                           dateButton->setText(store_ratings::dayText(entries->date));
                       });
    });

    connect(name, &QLineEdit::textEdited, nameError, &QWidget::hide);
    // A missing name shows under its field rather than as a toast.
    const std::function<FormCheck<api::ManualStoreRatingRequest>(FormDialog&)> build =
        [=](FormDialog& form) -> FormCheck<api::ManualStoreRatingRequest> {
        form.addWidget(content);
        return [=]() -> Checked<api::ManualStoreRatingRequest> {
            entries->name = name->text();
            entries->city = city->text();
            entries->comment = comment->toPlainText();
            if (std::optional<api::ManualStoreRatingRequest> request =
                    manualRatingRequest(*entries, id.value_or(0)))
                return *request;
            nameError->show();
            return FieldProblem{QStringLiteral("nameField"), QString()};
        };
    };
    QPointer<StoreRatingsView> self(this);
    const std::optional<api::ManualStoreRatingRequest> marked =
        co_await showFormDialog<api::ManualStoreRatingRequest>(
            this, [id] { return id ? S::current().RATINGS_editRating() : S::current().RATINGS_add(); }, build,
            {.icon = id ? store_ratings::kEditIcon : store_ratings::kCommentIcon,
             .width = 480,
             .maxHeight = int(window()->height() * 0.9),
             .saveName = QStringLiteral("save"),
             .cancelName = QStringLiteral("cancel")});
    if (!self || !marked) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().customers().saveManualStoreRating(*marked);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    if (!id) {
        toastSuccessShow(S::current().RATINGS_addedDone());
        m_state.tab(kRatingApproved).loaded = false;
        if (m_current == kRatingApproved)
            co_await load(kRatingApproved, true);
        else
            showTab(int(kRatingApproved - 1));
        co_return;
    }
    toastSuccessShow(S::current().savedSuccessfully());
    if (StoreRatingEntity* after = shown(status, *id); after && answer.entity()) {
        const StoreRatingEntity& saved = *answer.entity();
        after->displayName = saved.displayName;
        after->city = saved.city;
        after->stars = saved.stars;
        after->comment = saved.comment;
        after->createdDate = saved.createdDate;
    }
    redraw();
    co_await refreshCounts(m_current);
}

void StoreRatingsView::redraw() {
    const bool readOnly = currentPageIsReadOnly();
    m_frame->setLoading(!m_settingsAnswered);
    for (int i = 0; i < 3; ++i)
        m_tabs->setTabText(i, ratingsTabLabel(i + 1, m_state.tabs[size_t(i)].count));
    m_summaryStars->setValue(m_state.average);
    m_average->setText(ratingsAverageText(m_state.average, m_state.approvedTotal));
    m_approvedCount->setText(S::current().RATINGS_approvedCount({.count = int(m_state.approvedTotal)}));
    m_add->setEnabled(!readOnly);
    m_refresh->setEnabled(!m_state.tab(m_current).loading);
    if (const bool usable = m_settings.has_value() && !readOnly; usable != m_switchEnabled) {
        m_switchEnabled = usable;
        buildSwitch();
    }
    m_switch->setValue(m_settings && m_settings->isEnabled.value_or(false));
    for (qint64 s = 1; s <= 3; ++s)
        redrawList(s);
    redrawBulkBar();
}

void StoreRatingsView::redrawList(qint64 status) {
    QWidget* list = m_lists[size_t(status - 1)];
    auto* column = static_cast<QVBoxLayout*>(list->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const RatingsTab& t = m_state.tab(status);
    const S s = S::current();
    column->setSpacing(look::ratingsRowGap);
    if (t.items.isEmpty()) {
        if (t.loading) {
            column->addWidget(new CustomLoading(true, 0, new QWidget));
        } else {
            auto* empty = new QLabel(status == kRatingWaiting    ? s.RATINGS_emptyPending()
                                     : status == kRatingApproved ? s.RATINGS_emptyApproved()
                                                                 : s.RATINGS_emptyHidden());
            empty->setObjectName(QStringLiteral("emptyText"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setWordWrap(true);
            column->addWidget(empty, 1);
        }
        return;
    }
    for (const StoreRatingEntity& rating : t.items)
        column->addWidget(ratingRow(rating, status));
    if (m_state.offersMore(status)) {
        auto* more = new QPushButton(s.RATINGS_loadMore());
        more->setObjectName(QStringLiteral("showMore"));
        more->setEnabled(!t.loading);
        connect(more, &QPushButton::clicked, this,
                [this, status] { QCoro::connect(load(status, false), this, [] {}); });
        column->addWidget(more, 0, Qt::AlignHCenter);
    }
    column->addSpacing(look::ratingsListBottom);
    column->addStretch(1);
}

QWidget* StoreRatingsView::ratingRow(const StoreRatingEntity& rating, qint64 status) {
    using namespace store_ratings;
    const S s = S::current();
    const qint64 id = number(rating.id);
    const bool selected = m_state.selected.contains(id);
    QColor tint = AppTheme::palette().color1;
    tint.setAlpha(look::ratingsSelectedTintAlpha);
    auto* row = new Panel({.fill = selected ? tint : look::white,
                           .border = look::ratingsRowBorder,
                           .radius = look::ratingsRowRadius});
    row->setObjectName(QStringLiteral("rating%1").arg(id));
    // Wide: the check box beside a column of everything else. Narrow: the check box and the item line on
    // one line, the comment and reply indented under them, then the actions.
    const bool wide = isLandscape(this);
    auto* outer = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, row);
    outer->setContentsMargins(look::ratingsRowPadding, look::ratingsRowPadding, look::ratingsRowPadding,
                              look::ratingsRowPadding);
    auto* box = new QCheckBox(row);
    box->setObjectName(QStringLiteral("select"));
    box->setChecked(selected);
    connect(box, &QCheckBox::clicked, this, [this, id] { toggleSelected(id); });
    auto* itemsBox = new QWidget(row);
    itemsBox->setObjectName(QStringLiteral("ratingItems"));
    auto* items = new WrapLayout(itemsBox, look::ratingsItemGap, look::ratingsItemLineGap);
    items->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    auto* texts = new QVBoxLayout;
    if (wide) {
        outer->addWidget(box, 0, Qt::AlignTop);
        outer->addLayout(column, 1);
        column->addWidget(itemsBox);
        column->addLayout(texts);
    } else {
        auto* top = new QHBoxLayout;
        top->addWidget(box, 0, Qt::AlignTop);
        top->addWidget(itemsBox, 1);
        outer->addLayout(top);
        texts->setContentsMargins(look::ratingsNarrowIndent, 0, 0, 0);
        outer->addLayout(texts);
        outer->addLayout(column);
    }
    items->addWidget(new RatingStars(double(number(rating.stars)), look::ratingsRowStarSize));
    auto* name =
        new QLabel(text(rating.displayName).isEmpty() ? QStringLiteral("—") : text(rating.displayName));
    name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    items->addWidget(name);
    if (!text(rating.city).isEmpty()) items->addWidget(new QLabel(text(rating.city)));
    if (const QString date = ratingDateText(rating.createdDate); !date.isEmpty())
        items->addWidget(new QLabel(date));
    if (rating.orderID) items->addWidget(new QLabel(s.RATINGS_order({.orderId = int(*rating.orderID)})));
    const qint64 source = number(rating.sourceID);
    if (source == 2 && !text(rating.sourceName).isEmpty())
        items->addWidget(
            chip(s.RATINGS_from({.source = l10n::isolate(text(rating.sourceName), Qt::LayoutDirectionAuto)}),
                 look::ratingsChipSource));
    if (source == 3) items->addWidget(chip(s.RATINGS_addedByStore(), look::accentIndigo));
    if (rating.isVerifiedBuyer.value_or(false))
        items->addWidget(chip(s.RATINGS_verified(), look::accentGreen));
    if (rating.isPinned.value_or(false)) items->addWidget(chip(s.RATINGS_pinned(), look::ratingsChipOrange));
    if (!text(rating.comment).isEmpty()) {
        auto* comment = new QLabel(text(rating.comment));
        comment->setWordWrap(true);
        comment->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(comment);
    }
    if (!text(rating.replyText).isEmpty()) {
        // The reply reads in its own language's order inside the line, its full stop at its end.
        auto* replyBox = new ReplyQuote(s.RATINGS_yourReply() + QStringLiteral(": ") +
                                        l10n::isolate(text(rating.replyText), Qt::LayoutDirectionAuto));
        replyBox->setObjectName(QStringLiteral("reply"));
        replyBox->setWordWrap(true);
        texts->addWidget(replyBox);
    }
    auto* actionsBox = new QWidget(row);
    auto* actions = new WrapLayout(actionsBox, look::ratingsItemGap, look::ratingsItemLineGap);
    actions->setContentsMargins(0, 0, 0, 0);
    const RatingOffers offers = ratingOffers(status);
    const auto add = [&](const QString& label, IconGlyph icon, const QColor& color, const QString& objectName,
                         std::function<void()> action) {
        QToolButton* button = rowAction(label, icon, color, row);
        button->setObjectName(objectName);
        connect(button, &QToolButton::clicked, this, std::move(action));
        actions->addWidget(button);
    };
    if (offers.approve)
        add(s.RATINGS_approve(), kApproveIcon, look::accentGreen, QStringLiteral("approve"),
            [this, id] { QCoro::connect(setStatus({id}, kRatingApproved), this, [] {}); });
    if (offers.hide)
        add(s.RATINGS_hide(), kHideIcon, look::greyText, QStringLiteral("hide"),
            [this, id] { QCoro::connect(setStatus({id}, kRatingHidden), this, [] {}); });
    if (source == 3)
        add(s.RATINGS_edit(), kEditIcon, look::accentIndigo, QStringLiteral("edit"),
            [this, id] { QCoro::connect(editManual(id), this, [] {}); });
    add(text(rating.replyText).isEmpty() ? s.RATINGS_reply() : s.RATINGS_editReply(), kReplyIcon,
        look::accentBlue, QStringLiteral("reply"), [this, id] { QCoro::connect(reply(id), this, [] {}); });
    if (offers.pin) {
        const bool pinned = rating.isPinned.value_or(false);
        add(pinned ? s.RATINGS_unpin() : s.RATINGS_pin(), kPinIcon,
            pinned ? look::ratingsChipOrange : look::greyText,
            pinned ? QStringLiteral("unpin") : QStringLiteral("pin"),
            [this, id] { QCoro::connect(togglePin(id), this, [] {}); });
    }
    column->addWidget(actionsBox);
    return row;
}

void StoreRatingsView::redrawBulkBar() {
    auto* column = static_cast<QVBoxLayout*>(m_bulk->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        if (item->layout()) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                if (inner->widget()) inner->widget()->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    if (m_frame->bottomBar())
        m_frame->bottomBar()->setVisible(m_settingsAnswered && !m_state.selected.isEmpty());
    if (m_state.selected.isEmpty()) return;
    const S s = S::current();
    const QList<qint64> ids(m_state.selected.begin(), m_state.selected.end());
    const bool wide = isLandscape(this);
    auto* first = new QHBoxLayout;
    first->setSpacing(look::ratingsBulkGap);
    auto* count = new QLabel(s.RATINGS_selected({.count = int(ids.size())}));
    count->setObjectName(QStringLiteral("selectedCount"));
    first->addWidget(count);
    auto* cancel = new QPushButton(s.cancel());
    cancel->setObjectName(QStringLiteral("cancelSelection"));
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, [this] { clearSelection(); });
    first->addWidget(cancel);
    auto* buttons = wide ? first : new QHBoxLayout;
    if (wide) first->addStretch(1);
    const RatingOffers offers = ratingOffers(m_current);
    if (offers.approve) {
        auto* approve = new SubmitButton(
            s.RATINGS_approve(),
            [this, ids] { QCoro::connect(setStatus(ids, kRatingApproved), this, [] {}); }, true);
        approve->setObjectName(QStringLiteral("bulkApprove"));
        buttons->addWidget(approve, wide ? 0 : 1);
    }
    if (offers.hide) {
        auto* hide = new SubmitButton(
            s.RATINGS_hide(), [this, ids] { QCoro::connect(setStatus(ids, kRatingHidden), this, [] {}); },
            true);
        hide->setObjectName(QStringLiteral("bulkHide"));
        buttons->addWidget(hide, wide ? 0 : 1);
    }
    column->addLayout(first);
    if (!wide) column->addLayout(buttons);
}

} // namespace velmora::customers

#include "moc_store_ratings_view.cpp"
