#include "features/catalog/catalog_pickers.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "core/clock.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/picker_list.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora::catalog {

namespace catalog_pickers {

// The pickers' own texts, in the language the interface had when the picker opened.
struct Pair {
    const char* en;
    const char* ar;
    [[nodiscard]] QString in(bool arabic) const { return QString::fromUtf8(arabic ? ar : en); }
};
constexpr Pair titleSingle{"Pick a classification", "اختر الصنف"};
constexpr Pair titleMultiple{"Pick classifications", "اختر الأصناف"};
constexpr Pair titleBrand{"Pick a brand", "اختر العلامة التجارية"};
constexpr Pair selectAll{"Select all", "تحديد الكل"};
constexpr Pair clearAll{"Clear all", "إلغاء الكل"};
constexpr Pair search{"Search...", "بحث..."};
constexpr Pair noMatches{"No matches", "لا توجد نتائج"};
constexpr Pair orderHeader{"Display order (drag a handle to change it)",
                           "ترتيب العرض (اسحب من المقبض لتغييره)"};
constexpr Pair othersHeader{"Other classifications", "أصناف أخرى"};
constexpr Pair noClassifications{"No classifications to pick from", "لا توجد أصناف لعرضها"};
constexpr Pair noBrands{"No brands to pick from", "لا توجد علامات تجارية لعرضها"};

constexpr IconGlyph treeIcon = solidIcon(0xF0E8);     // sitemap
constexpr IconGlyph categoryIcon = solidIcon(0xF5FD); // layer group
constexpr IconGlyph tagIcon = solidIcon(0xF02B);

bool matches(const QString& needle, const std::optional<QString>& en, const std::optional<QString>& ar,
             std::optional<qint64> id) {
    return en.value_or(QString()).toLower().contains(needle) ||
           ar.value_or(QString()).toLower().contains(needle) ||
           QString::number(id.value_or(0)).contains(needle);
}

QString needleOf(const QString& search) {
    return search.trimmed().toLower();
}

// The frame shared by both pickers: the search field, a divider, and the list or "No matches".
struct Frame {
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QLineEdit* search = nullptr;
    QStackedWidget* area = nullptr;
    PickerList* list = nullptr;
    PickerRows* rows = nullptr;
};

Frame makeFrame(bool arabic, IconGlyph fallback, QSize pictureBox) {
    Frame f;
    f.body = new QWidget;
    f.body->setFixedSize(look::pickerBodySide, look::pickerBodySide);
    f.column = new QVBoxLayout(f.body);
    f.column->setContentsMargins(0, 0, 0, 0);
    f.search = new QLineEdit(f.body);
    f.search->setObjectName(QStringLiteral("search"));
    f.search->setPlaceholderText(search.in(arabic));
    f.search->setClearButtonEnabled(true);
    f.search->addAction(iconPixmap(solidIcon(0xF002), look::pickerIconSize, look::greyText),
                        QLineEdit::LeadingPosition);
    f.column->addWidget(f.search);
    auto* divider = new QFrame(f.body);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    f.column->addWidget(divider);
    f.area = new QStackedWidget(f.body);
    auto* none = new QLabel(noMatches.in(arabic), f.area);
    none->setObjectName(QStringLiteral("noMatches"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    f.area->addWidget(none);
    f.rows = new PickerRows(fallback, pictureBox, look::pickerPictureDecodeWidth, f.body);
    f.list = new PickerList(f.area);
    f.list->setRows(f.rows);
    f.area->addWidget(f.list);
    f.column->addWidget(f.area, 1);
    return f;
}

QPushButton* saveButton(const QString& text) {
    ButtonLook filled = filledButtonLook(AppTheme::palette().color1);
    filled.paddingX = look::multiSelectSaveButtonPaddingX;
    filled.paddingY = look::multiSelectSaveButtonPaddingY;
    QPushButton* save = lookButton(text, filled);
    save->setObjectName(QStringLiteral("save"));
    return save;
}

QPushButton* cancelButton(const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("cancel"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

PickerRow rowOf(const ClassificationEntity& c, PickerRow::Kind kind, bool chosen, int number = 0) {
    return {.kind = kind,
            .id = c.id.value_or(0),
            .name = c.localizedClassificationName(),
            .picture = c.photoUrlstring.value_or(QString()),
            .chosen = chosen,
            .number = number};
}

// The rows the dialog shows for the current state.
QList<PickerRow> classificationRows(const ClassificationChoice& state, bool arabic) {
    QList<PickerRow> rows;
    if (state.showsArrangement()) {
        rows.append({.kind = PickerRow::Kind::header, .name = orderHeader.in(arabic)});
        int number = 0;
        for (qint64 id : state.choice())
            if (const ClassificationEntity* c = state.byId(id))
                rows.append(rowOf(*c, PickerRow::Kind::ordered, true, ++number));
        const QList<ClassificationEntity> others = state.unchosen();
        if (!others.isEmpty()) {
            rows.append({.kind = PickerRow::Kind::dividedHeader, .name = othersHeader.in(arabic)});
            for (const ClassificationEntity& c : others)
                rows.append(rowOf(c, PickerRow::Kind::check, false));
        }
        return rows;
    }
    const PickerRow::Kind kind = state.multiple() ? PickerRow::Kind::check : PickerRow::Kind::single;
    for (const ClassificationEntity& c : state.filtered())
        rows.append(rowOf(c, kind, state.isChosen(c.id.value_or(0))));
    return rows;
}

} // namespace catalog_pickers

// ---- the choice of classifications ------------------------------------------------------------------------

ClassificationChoice::ClassificationChoice(QList<ClassificationEntity> loaded,
                                           const QList<ClassificationEntity>& selected, bool multiple,
                                           bool orderable)
    : m_multiple(multiple)
    , m_orderable(multiple && orderable) {
    for (ClassificationEntity& c : loaded)
        if (c.id) m_loaded.append(std::move(c));
    for (int k = 0; k < m_loaded.size(); ++k)
        m_index.insert(*m_loaded[k].id, k);
    for (const ClassificationEntity& c : selected)
        if (c.id && m_index.contains(*c.id)) pick(*c.id);
}

QList<ClassificationEntity> ClassificationChoice::filtered() const {
    const QString needle = catalog_pickers::needleOf(m_search);
    if (needle.isEmpty()) return m_loaded;
    QList<ClassificationEntity> shown;
    for (const ClassificationEntity& c : m_loaded)
        if (catalog_pickers::matches(needle, c.classificationNameEn, c.classificationNameAr, c.id))
            shown.append(c);
    return shown;
}

bool ClassificationChoice::showsArrangement() const {
    return m_orderable && m_search.trimmed().isEmpty() && !m_choice.isEmpty();
}

QList<ClassificationEntity> ClassificationChoice::unchosen() const {
    QList<ClassificationEntity> rest;
    for (const ClassificationEntity& c : m_loaded)
        if (!isChosen(*c.id)) rest.append(c);
    return rest;
}

const ClassificationEntity* ClassificationChoice::byId(qint64 id) const {
    const auto found = m_index.constFind(id);
    return found == m_index.cend() ? nullptr : &m_loaded[*found];
}

void ClassificationChoice::pick(qint64 id) {
    if (!m_choice.contains(id)) m_choice.append(id);
}

void ClassificationChoice::unpick(qint64 id) {
    m_choice.removeAll(id);
}

bool ClassificationChoice::allVisibleChosen() const {
    const QList<ClassificationEntity> shown = filtered();
    return !shown.isEmpty() &&
           std::all_of(shown.begin(), shown.end(), [this](const auto& c) { return isChosen(*c.id); });
}

void ClassificationChoice::selectAllVisible() {
    for (const ClassificationEntity& c : filtered())
        pick(*c.id);
}

void ClassificationChoice::clearAllVisible() {
    for (const ClassificationEntity& c : filtered())
        unpick(*c.id);
}

void ClassificationChoice::move(int from, int to) {
    if (from < 0 || from >= m_choice.size()) return;
    if (from < to) --to;
    to = std::clamp(to, 0, int(m_choice.size()) - 1);
    const qint64 id = m_choice.takeAt(from);
    m_choice.insert(to, id);
}

QList<ClassificationEntity> ClassificationChoice::answer() const {
    QList<ClassificationEntity> result;
    if (m_orderable) {
        for (qint64 id : m_choice)
            result.append(*byId(id));
        return result;
    }
    for (const ClassificationEntity& c : m_loaded)
        if (isChosen(*c.id)) result.append(c);
    return result;
}

// ---- the choice of brands ---------------------------------------------------------------------------------

BrandChoice::BrandChoice(QList<BrandEntity> loaded, const QList<BrandEntity>& selected) {
    for (BrandEntity& b : loaded)
        if (b.id) m_loaded.append(std::move(b));
    for (const BrandEntity& b : selected)
        if (b.id) m_chosen.insert(*b.id);
}

QList<BrandEntity> BrandChoice::filtered() const {
    const QString needle = catalog_pickers::needleOf(m_search);
    if (needle.isEmpty()) return m_loaded;
    QList<BrandEntity> shown;
    for (const BrandEntity& b : m_loaded)
        if (catalog_pickers::matches(needle, b.nameEn, b.nameAr, b.id)) shown.append(b);
    return shown;
}

QString brandName(const BrandEntity& brand) {
    const QString en = brand.nameEn.value_or(QString());
    const QString ar = brand.nameAr.value_or(QString());
    const bool english = !l10n::arabicInterface();
    const QString& first = english ? en : ar;
    const QString& other = english ? ar : en;
    return first.trimmed().isEmpty() ? other : first;
}

// ---- the dialogs ------------------------------------------------------------------------------------------

QCoro::Task<std::optional<QList<ClassificationEntity>>>
showClassificationPicker(QWidget* context, QList<ClassificationEntity> selected, bool multiple,
                         ClassificationPickerOptions options) {
    using namespace catalog_pickers;
    QPointer<QWidget> opener(context);
    if (!opener) co_return std::nullopt;
    const bool arabic = l10n::arabicInterface();
    QList<ClassificationEntity> loaded;
    {
        LoadingHold hold(context);
        const auto answer = co_await api::APICaller::instance().classifications().getClassifications();
        if (answer.failed()) co_return std::nullopt;
        if (const QList<ClassificationEntity>* list = answer.entity()) loaded = *list;
    }
    if (!opener || !opener->isVisible()) co_return std::nullopt;
    auto state = std::make_shared<ClassificationChoice>(loaded, selected, multiple, options.orderable);
    if (state->loaded().isEmpty()) {
        toastErrorShow(noClassifications.in(arabic));
        co_return std::nullopt;
    }

    Frame frame = makeFrame(arabic, categoryIcon, QSize(look::pickerPictureSide, look::pickerPictureSide));
    QPushButton* toggleAll = nullptr;
    if (multiple || (options.hint && !options.hint->isEmpty())) {
        auto* top = new QHBoxLayout;
        if (options.hint && !options.hint->isEmpty()) {
            auto* hint = new QLabel(*options.hint, frame.body);
            hint->setObjectName(QStringLiteral("hint"));
            hint->setWordWrap(true);
            hint->setFont(look::pickerHintFont());
            hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
            top->addWidget(hint, 1);
        } else {
            top->addStretch();
        }
        if (multiple) {
            toggleAll = new QPushButton(frame.body);
            toggleAll->setObjectName(QStringLiteral("toggleAll"));
            toggleAll->setFlat(true);
            toggleAll->setCursor(Qt::PointingHandCursor);
            top->addWidget(toggleAll, 0, Qt::AlignTop);
        }
        frame.column->insertLayout(0, top);
    }

    const auto redraw = [state, frame, toggleAll, arabic] {
        frame.rows->setRows(classificationRows(*state, arabic));
        frame.area->setCurrentIndex(frame.rows->rowCount() == 0 ? 0 : 1);
        if (toggleAll) toggleAll->setText((state->allVisibleChosen() ? clearAll : selectAll).in(arabic));
    };
    redraw();

    AlertDialogOptions dialogOptions;
    auto* cancel = cancelButton(S::current().cancel());
    QPushButton* save = multiple ? saveButton(S::current().save()) : nullptr;
    dialogOptions.actions = {cancel};
    if (save) dialogOptions.actions.append(save);
    AlertDialog* dialog = customAlertDialog(
        {frame.body}, context, treeIcon, (multiple ? titleMultiple : titleSingle).in(arabic), dialogOptions);
    if (!dialog) co_return std::nullopt;
    auto result = std::make_shared<std::optional<QList<ClassificationEntity>>>();

    QObject::connect(frame.search, &QLineEdit::textChanged, dialog, [state, redraw](const QString& text) {
        state->setSearch(text);
        redraw();
    });
    if (toggleAll)
        QObject::connect(toggleAll, &QPushButton::clicked, dialog, [state, redraw] {
            if (state->allVisibleChosen())
                state->clearAllVisible();
            else
                state->selectAllVisible();
            redraw();
        });
    QObject::connect(frame.list, &PickerList::rowTapped, dialog,
                     [state, redraw, frame, dialog, result](int row) {
                         const PickerRow& tapped = frame.rows->row(row);
                         switch (tapped.kind) {
                         case PickerRow::Kind::single:
                             if (const ClassificationEntity* c = state->byId(tapped.id))
                                 *result = QList<ClassificationEntity>{*c};
                             dialog->closeDialog();
                             return;
                         case PickerRow::Kind::check:
                         case PickerRow::Kind::ordered:
                             if (state->isChosen(tapped.id))
                                 state->unpick(tapped.id);
                             else
                                 state->pick(tapped.id);
                             redraw();
                             return;
                         default:
                             return;
                         }
                     });
    QObject::connect(frame.list, &PickerList::rowMoved, dialog, [state, redraw](int from, int to) {
        state->move(from, to);
        redraw();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    if (save)
        QObject::connect(save, &QPushButton::clicked, dialog, [state, dialog, result] {
            *result = state->answer();
            dialog->closeDialog();
        });
    frame.search->setFocus();
    co_await untilClosed(dialog);
    co_return *result;
}

QCoro::Task<std::optional<ClassificationEntity>>
pickSingleClassification(QWidget* context, std::optional<ClassificationEntity> current) {
    QList<ClassificationEntity> selected;
    if (current) selected.append(*current);
    const ClassificationPickerOptions options;
    const auto answer = co_await showClassificationPicker(context, selected, false, options);
    if (!answer || answer->isEmpty()) co_return std::nullopt;
    co_return answer->first();
}

QCoro::Task<std::optional<QList<BrandEntity>>> showBrandPicker(QWidget* context,
                                                               QList<BrandEntity> selected) {
    using namespace catalog_pickers;
    QPointer<QWidget> opener(context);
    if (!opener) co_return std::nullopt;
    const bool arabic = l10n::arabicInterface();
    QList<BrandEntity> loaded;
    {
        LoadingHold hold(context);
        const auto answer = co_await api::APICaller::instance().classifications().getAllBrands();
        if (answer.failed()) co_return std::nullopt;
        if (const QList<BrandEntity>* list = answer.entity()) loaded = *list;
    }
    if (!opener || !opener->isVisible()) co_return std::nullopt;
    auto state = std::make_shared<BrandChoice>(loaded, selected);
    if (state->loaded().isEmpty()) {
        toastErrorShow(noBrands.in(arabic));
        co_return std::nullopt;
    }

    Frame frame = makeFrame(arabic, tagIcon, QSize(look::pickerLogoWidth, look::pickerPictureSide));
    const auto redraw = [state, frame] {
        QList<PickerRow> rows;
        for (const BrandEntity& b : state->filtered())
            rows.append({.kind = PickerRow::Kind::single,
                         .id = *b.id,
                         .name = brandName(b),
                         .picture = b.imageURLString.value_or(QString()),
                         .chosen = state->isChosen(*b.id)});
        frame.rows->setRows(rows);
        frame.area->setCurrentIndex(rows.isEmpty() ? 0 : 1);
    };
    redraw();

    AlertDialogOptions dialogOptions;
    auto* cancel = cancelButton(S::current().cancel());
    dialogOptions.actions = {cancel};
    AlertDialog* dialog =
        customAlertDialog({frame.body}, context, tagIcon, titleBrand.in(arabic), dialogOptions);
    if (!dialog) co_return std::nullopt;
    auto result = std::make_shared<std::optional<QList<BrandEntity>>>();
    QObject::connect(frame.search, &QLineEdit::textChanged, dialog, [state, redraw](const QString& text) {
        state->setSearch(text);
        redraw();
    });
    QObject::connect(frame.list, &PickerList::rowTapped, dialog, [state, frame, dialog, result](int row) {
        const qint64 id = frame.rows->row(row).id;
        for (const BrandEntity& b : state->loaded())
            if (b.id == id) *result = QList<BrandEntity>{b};
        dialog->closeDialog();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    frame.search->setFocus();
    co_await untilClosed(dialog);
    co_return *result;
}

QCoro::Task<std::optional<BrandEntity>> pickSingleBrand(QWidget* context,
                                                        std::optional<BrandEntity> current) {
    QList<BrandEntity> selected;
    if (current) selected.append(*current);
    const auto answer = co_await showBrandPicker(context, selected);
    if (!answer || answer->isEmpty()) co_return std::nullopt;
    co_return answer->first();
}

} // namespace velmora::catalog
