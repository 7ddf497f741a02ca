#include "features/customers/ratings_picker.h"

#include "api/api_caller.h"
#include "api/customer_endpoints.h"
#include "features/customers/store_ratings_look.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/elided_text.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/tab_strip.h"

#include <QAbstractItemModel>
#include <QCoroSignal>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::customers {

namespace ratings_picker {

using l10n::InlineText;

constexpr InlineText kTitle{"Ratings to show", "التقييمات المعروضة"};
constexpr InlineText kNewest{"Newest ratings", "أحدث التقييمات"};
constexpr InlineText kChosen{"Chosen ratings", "تقييمات مختارة"};
constexpr InlineText kNewestNote{
    "The section shows your newest approved ratings, pinned ones first. A new rating shows by itself once "
    "you "
    "approve it.",
    "يعرض القسم أحدث تقييماتك المعتمدة، والمثبتة أولاً. ويظهر أي تقييم جديد تلقائيًا بعد اعتماده."};
constexpr InlineText kApprovedCount{"Approved ratings in your store: ", "عدد التقييمات المعتمدة في متجرك: "};
constexpr InlineText kChosenNote{
    "Only these ratings show, in this order (drag to reorder). A new rating shows only after you add it "
    "here.",
    "تظهر هذه التقييمات فقط وبهذا الترتيب (اسحب لتغيير الترتيب). التقييم الجديد لا يظهر حتى تضيفه هنا."};
constexpr InlineText kEmptyNote{"Add the ratings this section shows from the list below.",
                                "أضف التقييمات التي يعرضها هذا القسم من القائمة بالأسفل."};
constexpr InlineText kNotShown{"Not in this section", "غير معروضة في هذا القسم"};
constexpr InlineText kRemove{"Remove", "إزالة"};
constexpr InlineText kAdd{"Add", "إضافة"};
constexpr InlineText kFailed{"The ratings could not be loaded. Try again.",
                             "تعذّر تحميل التقييمات. حاول مرة أخرى."};
constexpr InlineText kNone{"No approved ratings yet. Approve ratings on the Ratings page first.",
                           "لا توجد تقييمات معتمدة بعد. اعتمد التقييمات من صفحة التقييمات أولاً."};
constexpr InlineText kDone{"Done", "تم"};

constexpr IconGlyph kStarIcon = solidIcon(0xF005);
constexpr IconGlyph kRemoveIcon = solidIcon(0xF00D); // xmark
constexpr IconGlyph kAddIcon = solidIcon(0xF055);    // circle-plus

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(uiFont(look::ratingsPickerNoteSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

// The stars as text, the name, and the comment under them.
QWidget* ratingLabel(const StoreRatingEntity& rating) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(look::ratingsPickerGap);
    auto* stars = new QLabel(ratingStarsText(rating.stars), box);
    QFont starsFont = uiFont(look::ratingsPickerNameSize);
    starsFont.setLetterSpacing(QFont::AbsoluteSpacing, look::ratingsPickerStarsSpacing);
    stars->setFont(starsFont);
    stars->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::ratingsStarFilled)));
    auto* name = new QLabel(box);
    name->setFont(uiFont(look::ratingsPickerNameSize, look::ratingsPickerNameWeight));
    const QString shown =
        rating.displayName.value_or(QString()).isEmpty() ? QStringLiteral("—") : *rating.displayName;
    name->setText(elidedToFit(name->fontMetrics(), shown, Qt::ElideRight, look::ratingsPickerNameWidth));
    line->addWidget(stars);
    line->addWidget(name, 1);
    column->addLayout(line);
    const QString comment = rating.comment.value_or(QString()).trimmed();
    if (!comment.isEmpty()) {
        auto* text = note(comment);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2);
        column->addWidget(text);
    }
    return box;
}

// The approved ratings, applied only while the dialog is open.
QCoro::Task<> loadRatings(QPointer<QWidget> shown, std::shared_ptr<RatingsPickerState> state,
                          std::shared_ptr<std::function<void()>> redraw, api::StoreRatingsQuery query) {
    const auto result = co_await api::APICaller::instance().customers().getStoreRatings(query);
    if (!shown) co_return;
    state->applyAnswer(!result.failed() && result.entity() ? std::optional(*result.entity()) : std::nullopt);
    (*redraw)();
}

} // namespace ratings_picker

RatingsPickerState::RatingsPickerState(QList<qint64> chosenIds)
    : ids(std::move(chosenIds))
    , tab(ids.isEmpty() ? newest : chosen) {}

void RatingsPickerState::applyAnswer(const std::optional<StoreRatingListEntity>& answer) {
    answered = true;
    failed = !answer || !answer->items;
    ratings = failed ? QList<StoreRatingEntity>{} : *answer->items;
    approvedCount = answer && answer->approvedCount ? *answer->approvedCount : qint64(ratings.size());
    if (failed) return;
    ids.erase(std::remove_if(ids.begin(), ids.end(), [this](qint64 id) { return !rating(id); }), ids.end());
    if (ids.isEmpty() && tab == chosen) tab = newest;
}

void RatingsPickerState::move(int from, int to) {
    if (from < 0 || from >= ids.size() || to < 0 || to > ids.size()) return;
    if (from < to) --to;
    const qint64 id = ids.takeAt(from);
    ids.insert(to, id);
}

void RatingsPickerState::add(qint64 id) {
    if (canAdd() && !ids.contains(id)) ids.append(id);
}

void RatingsPickerState::remove(int row) {
    if (row >= 0 && row < ids.size()) ids.removeAt(row);
}

const StoreRatingEntity* RatingsPickerState::rating(qint64 id) const {
    for (const StoreRatingEntity& r : ratings)
        if (r.id == id) return &r;
    return nullptr;
}

QList<StoreRatingEntity> RatingsPickerState::notChosen() const {
    QList<StoreRatingEntity> rest;
    for (const StoreRatingEntity& r : ratings)
        if (!r.id || !ids.contains(*r.id)) rest << r;
    return rest;
}

bool RatingsPickerState::doneEnabled() const {
    return answered && (tab == newest || (!failed && !ids.isEmpty()));
}

QList<qint64> RatingsPickerState::result() const {
    return tab == chosen ? ids : QList<qint64>{};
}

QString ratingStarsText(std::optional<qint64> stars) {
    const int full = int(std::clamp<qint64>(stars.value_or(0), 0, 5));
    return QString(full, QChar(0x2605)) + QString(5 - full, QChar(0x2606));
}

QString chosenTabText(qsizetype chosen) {
    const QString text = ratings_picker::kChosen.text();
    return chosen > 0 ? text + QStringLiteral(" (%1)").arg(chosen) : text;
}

TabStrip* ratingsTabStrip(QWidget* parent) {
    return new TabStrip({.indicator = look::ratingsTabIndicator,
                         .line = look::ratingsRowBorder,
                         .paddingX = 0,
                         .paddingY = 0,
                         .height = look::ratingsTabBarHeight,
                         .expanding = true},
                        parent);
}

QCoro::Task<std::optional<QList<qint64>>> showRatingsPicker(QWidget* context, QList<qint64> ids) {
    using namespace ratings_picker;
    if (!context) co_return std::nullopt;
    auto state = std::make_shared<RatingsPickerState>(ids);
    const QScreen* screen = context->screen() ? context->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : look::ratingsPickerMaxHeight;
    const int height = std::clamp(screenHeight - look::ratingsPickerScreenMargin,
                                  look::ratingsPickerMinHeight, look::ratingsPickerMaxHeight);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("ratingsPicker"));
    // Its width is the dialog's inside its padding (the body stretches); the dialog's own width ran past it.
    body->setFixedHeight(height);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ratingsPickerSectionGap);
    TabStrip* tabs = ratingsTabStrip(body);
    tabs->setObjectName(QStringLiteral("ratingsPickerTabs"));
    tabs->setTabTexts({kNewest.text(), chosenTabText(state->ids.size())});
    column->addWidget(tabs);
    auto* pages = new QStackedWidget(body);
    column->addWidget(pages, 1);

    auto* spinner = new CustomLoading(true, 0, new QWidget, pages);
    pages->addWidget(spinner);
    // The newest ratings: the note and the count, or the problem.
    auto* newestPage = new QWidget;
    auto* newestColumn = new QVBoxLayout(newestPage);
    newestColumn->setContentsMargins(0, 0, 0, 0);
    newestColumn->setSpacing(look::ratingsPickerSectionGap);
    newestColumn->addWidget(note(kNewestNote.text()));
    auto* count = new QLabel(newestPage);
    count->setObjectName(QStringLiteral("approvedCount"));
    count->setTextFormat(Qt::RichText);
    newestColumn->addWidget(count);
    auto* newestProblem = note(QString());
    newestProblem->setContentsMargins(0, look::ratingsPickerProblemGap, 0, look::ratingsPickerProblemGap);
    newestColumn->addWidget(newestProblem);
    newestColumn->addStretch(1);
    pages->addWidget(newestPage);
    // The chosen ratings: the note, the problem, the chosen list and the others.
    auto* chosenPage = new QWidget;
    auto* chosenColumn = new QVBoxLayout(chosenPage);
    chosenColumn->setContentsMargins(0, 0, 0, 0);
    auto* chosenNote = note(QString());
    chosenNote->setObjectName(QStringLiteral("chosenNote"));
    chosenColumn->addWidget(chosenNote);
    auto* chosenProblem = note(QString());
    chosenProblem->setContentsMargins(0, look::ratingsPickerProblemGap, 0, look::ratingsPickerProblemGap);
    chosenColumn->addWidget(chosenProblem);
    auto* chosenList = new QListWidget(chosenPage);
    chosenList->setObjectName(QStringLiteral("chosenRatings"));
    chosenList->setDragDropMode(QAbstractItemView::InternalMove);
    chosenList->setDefaultDropAction(Qt::MoveAction);
    chosenList->setSelectionMode(QAbstractItemView::SingleSelection);
    chosenColumn->addWidget(chosenList, 1);
    auto* divider = new QFrame(chosenPage);
    divider->setFrameShape(QFrame::HLine);
    chosenColumn->addWidget(divider);
    auto* othersHeading = new QLabel(kNotShown.text(), chosenPage);
    othersHeading->setFont(uiFont(look::ratingsPickerNameSize, look::ratingsPickerNameWeight));
    chosenColumn->addWidget(othersHeading);
    auto* others = new QListWidget(chosenPage);
    others->setObjectName(QStringLiteral("otherRatings"));
    others->setSelectionMode(QAbstractItemView::NoSelection);
    chosenColumn->addWidget(others, 1);
    pages->addWidget(chosenPage);

    auto* cancel = new QPushButton(S::current().cancel());
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    auto* done = new QPushButton(kDone.text());
    done->setObjectName(QStringLiteral("pickerDone"));
    done->setDefault(true);

    // Everything shown follows the state.
    auto redraw = std::make_shared<std::function<void()>>();
    *redraw = [=] {
        tabs->setTabText(RatingsPickerState::chosen, chosenTabText(state->ids.size()));
        tabs->setCurrentIndex(state->tab);
        done->setEnabled(state->doneEnabled());
        if (!state->answered) {
            pages->setCurrentWidget(spinner);
            return;
        }
        const QString problem = state->failed              ? kFailed.text()
                                : state->ratings.isEmpty() ? kNone.text()
                                                           : QString();
        if (state->tab == RatingsPickerState::newest) {
            pages->setCurrentWidget(newestPage);
            count->setVisible(problem.isEmpty());
            count->setText(kApprovedCount.text().toHtmlEscaped() +
                           QStringLiteral("<b>%1</b>").arg(state->approvedCount));
            newestProblem->setText(problem);
            newestProblem->setVisible(!problem.isEmpty());
            return;
        }
        pages->setCurrentWidget(chosenPage);
        chosenNote->setText(state->ids.isEmpty() ? kEmptyNote.text() : kChosenNote.text());
        chosenProblem->setText(problem);
        chosenProblem->setVisible(!problem.isEmpty());
        chosenList->clear();
        chosenList->setVisible(!state->ids.isEmpty());
        for (int row = 0; row < state->ids.size(); ++row) {
            const qint64 id = state->ids[row];
            auto* item = new QListWidgetItem(chosenList);
            item->setData(Qt::UserRole, id);
            auto* cell = new QWidget;
            auto* line = new QHBoxLayout(cell);
            line->setContentsMargins(look::ratingsPickerGap, look::ratingsPickerRowPadding,
                                     look::ratingsPickerGap, look::ratingsPickerRowPadding);
            if (const StoreRatingEntity* rating = state->rating(id))
                line->addWidget(ratingLabel(*rating), 1);
            else
                line->addWidget(new QLabel(u'#' + QString::number(id)), 1);
            auto* remove = new ActionButton(look::greyText, kRemoveIcon,
                                            [=] {
                                                state->remove(int(state->ids.indexOf(id)));
                                                (*redraw)();
                                            },
                                            {.title = kRemove.text()});
            remove->setObjectName(QStringLiteral("removeRating"));
            line->addWidget(remove);
            item->setSizeHint(cell->sizeHint());
            chosenList->setItemWidget(item, cell);
        }
        const QList<StoreRatingEntity> rest = state->notChosen();
        divider->setVisible(!rest.isEmpty());
        othersHeading->setVisible(!rest.isEmpty());
        others->setVisible(!rest.isEmpty());
        others->clear();
        for (const StoreRatingEntity& rating : rest) {
            auto* item = new QListWidgetItem(others);
            auto* cell = new QWidget;
            auto* line = new QHBoxLayout(cell);
            line->setContentsMargins(look::ratingsPickerGap, look::ratingsPickerRowPadding,
                                     look::ratingsPickerGap, look::ratingsPickerRowPadding);
            line->addWidget(ratingLabel(rating), 1);
            const qint64 id = rating.id.value_or(0);
            auto* add = new ActionButton(&DashboardPalette::color1, kAddIcon,
                                         [=] {
                                             state->add(id);
                                             (*redraw)();
                                         },
                                         {.title = kAdd.text(), .isEnabled = state->canAdd()});
            add->setObjectName(QStringLiteral("addRating"));
            line->addWidget(add);
            item->setSizeHint(cell->sizeHint());
            others->setItemWidget(item, cell);
        }
    };
    QObject::connect(tabs, &TabStrip::currentChanged, body, [=](int index) {
        if (index == state->tab) return;
        state->tab =
            index == RatingsPickerState::chosen ? RatingsPickerState::chosen : RatingsPickerState::newest;
        (*redraw)();
    });
    // A drop reorders the chosen ids; the rows are drawn again from them.
    QObject::connect(chosenList->model(), &QAbstractItemModel::rowsMoved, body,
                     [=](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                         state->move(from, to);
                         QMetaObject::invokeMethod(
                             body, [redraw] { (*redraw)(); }, Qt::QueuedConnection);
                     });
    (*redraw)();
    // The drawing function holds itself (its rows call it again); it lets go of its widgets when they go.
    QObject::connect(body, &QObject::destroyed, [redraw] { *redraw = [] {}; });

    const int maxHeight = int(screenHeight * look::ratingsPickerScreenShare);
    AlertDialog* dialog = customAlertDialog({body}, context, kStarIcon, kTitle.text(),
                                            {.actions = {cancel, done},
                                             .cross = CrossAlignment::stretch,
                                             .maxHeight = maxHeight,
                                             .width = look::ratingsPickerWidth});
    if (!dialog) {
        delete body;
        delete cancel;
        delete done;
        co_return std::nullopt;
    }
    dialog->setObjectName(QStringLiteral("ratingsPickerDialog"));
    auto answer = std::make_shared<std::optional<QList<qint64>>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(done, &QPushButton::clicked, dialog, [=] {
        if (!state->doneEnabled()) return;
        *answer = state->result();
        dialog->closeDialog();
    });

    api::StoreRatingsQuery query{.statusId = 2, .page = 1, .pageSize = 100};
    if (!ids.isEmpty()) query.includeIds = ids;
    QCoro::connect(loadRatings(QPointer<QWidget>(body), state, redraw, query), body, [] {});
    co_await untilClosed(dialog);
    co_return *answer;
}

} // namespace velmora::customers
