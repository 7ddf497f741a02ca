#include "ui/multi_select_picker.h"

#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora {

MultiSelectState::MultiSelectState(QStringList ids, QStringList labels, const QStringList& selectedIds)
    : m_ids(std::move(ids))
    , m_labels(std::move(labels)) {
    for (const QString& id : selectedIds)
        if (!m_ticked.contains(id)) m_ticked.append(id);
}

QList<int> MultiSelectState::visible() const {
    const QString needle = m_search.trimmed().toLower();
    QList<int> shown;
    for (int k = 0; k < m_ids.size(); ++k)
        if (needle.isEmpty() || m_labels[k].toLower().contains(needle)) shown.append(k);
    return shown;
}

bool MultiSelectState::allVisibleTicked() const {
    const QList<int> shown = visible();
    return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [&](int k) { return isTicked(k); });
}

void MultiSelectState::toggleVisible() {
    const bool clear = allVisibleTicked();
    for (int k : visible())
        setTicked(k, !clear);
}

void MultiSelectState::setTicked(int index, bool ticked) {
    const QString& id = m_ids[index];
    if (ticked && !m_ticked.contains(id)) m_ticked.append(id);
    if (!ticked) m_ticked.removeAll(id);
}

QList<int> MultiSelectState::chosen() const {
    QList<int> result;
    for (int k = 0; k < m_ids.size(); ++k)
        if (isTicked(k)) result.append(k);
    return result;
}

namespace multi_select_texts {
using l10n::InlineText;
constexpr InlineText selectAll{.en = "Select all", .ar = "تحديد الكل"};
constexpr InlineText clearAll{.en = "Clear all", .ar = "إلغاء الكل"};
constexpr InlineText search{.en = "Search...", .ar = "بحث..."};
constexpr InlineText noMatches{.en = "No matches", .ar = "لا توجد نتائج"};
} // namespace multi_select_texts

QCoro::Task<std::optional<QList<int>>> showMultiSelectIndices(QWidget* context, QStringList ids,
                                                              QStringList labels, QStringList selectedIds,
                                                              QString title,
                                                              std::function<QWidget*(int)> trailingOf) {
    auto state = std::make_shared<MultiSelectState>(ids, labels, selectedIds);
    auto* body = new QWidget;
    body->setFixedSize(look::multiSelectBodySide, look::multiSelectBodySide);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(title, body);
    heading->setFont(look::multiSelectTitleFont());
    top->addWidget(heading, 1);
    auto* toggleAll = new QPushButton(body);
    toggleAll->setObjectName(QStringLiteral("toggleAll"));
    toggleAll->setFlat(true);
    top->addWidget(toggleAll);
    column->addLayout(top);
    auto* search = new QLineEdit(body);
    search->setObjectName(QStringLiteral("search"));
    search->setPlaceholderText(multi_select_texts::search.text());
    search->setClearButtonEnabled(true);
    search->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: %2px solid %3; border-radius: %4px; "
                       "padding: %5px; } QLineEdit:focus { border-color: %6; }")
            .arg(look::css(look::white))
            .arg(look::multiSelectFieldBorder)
            .arg(look::css(look::greyGlow))
            .arg(look::multiSelectFieldRadius)
            .arg(look::multiSelectFieldPadding)
            .arg(look::css(look::greyText)));
    column->addWidget(search);
    column->addSpacing(look::multiSelectDividerGap);
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    // One row per item, built once; a search only hides rows.
    QList<QCheckBox*> boxes;
    QList<QWidget*> rowWidgets;
    for (int k = 0; k < ids.size(); ++k) {
        auto* row = new QWidget(list);
        row->setAttribute(Qt::WA_StyledBackground);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(look::multiSelectRowPadding, 0, look::multiSelectRowPadding, 0);
        auto* box = new QCheckBox(row);
        const QString shown =
            elidedToFit(box->fontMetrics(), labels[k], Qt::ElideRight, look::multiSelectLabelWidth);
        // A name in the other language reads in its own direction: "Dhofar Co." keeps its full stop at its
        // end on an Arabic page.
        box->setText(l10n::isolate(shown, Qt::LayoutDirectionAuto));
        box->setToolTip(labels[k]);
        line->addWidget(box, 1);
        if (trailingOf)
            if (QWidget* extra = trailingOf(k)) line->addWidget(extra);
        rows->addWidget(row);
        boxes.append(box);
        rowWidgets.append(row);
    }
    auto* none = new QLabel(multi_select_texts::noMatches.text(), list);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    rows->addWidget(none);
    rows->addStretch();

    auto redraw = [=] {
        const QList<int> shown = state->visible();
        for (int k = 0; k < boxes.size(); ++k) {
            rowWidgets[k]->setVisible(shown.contains(k));
            const QSignalBlocker block(boxes[k]);
            boxes[k]->setChecked(state->isTicked(k));
            QColor tint = AppTheme::palette().color1;
            tint.setAlphaF(look::multiSelectTickedTint);
            rowWidgets[k]->setStyleSheet(
                state->isTicked(k) ? QStringLiteral("background: %1;").arg(look::css(tint)) : QString());
        }
        none->setVisible(shown.isEmpty());
        toggleAll->setText(
            (state->allVisibleTicked() ? multi_select_texts::clearAll : multi_select_texts::selectAll)
                .text());
    };
    for (int k = 0; k < boxes.size(); ++k)
        QObject::connect(boxes[k], &QCheckBox::toggled, body, [=](bool on) {
            state->setTicked(k, on);
            redraw();
        });
    QObject::connect(search, &QLineEdit::textChanged, body, [=](const QString& text) {
        state->setSearch(text);
        redraw();
    });
    QObject::connect(toggleAll, &QPushButton::clicked, body, [=] {
        state->toggleVisible();
        redraw();
    });
    redraw();

    auto* cancel = new QPushButton(S::current().cancel());
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    auto* save = new QPushButton(S::current().save());
    save->setObjectName(QStringLiteral("save"));
    save->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; padding: %3px %4px; }")
            .arg(look::css(AppTheme::palette().color1), look::css(look::white))
            .arg(look::multiSelectSaveButtonPaddingY)
            .arg(look::multiSelectSaveButtonPaddingX));
    AlertDialogOptions options;
    options.actions = {cancel, save};
    AlertDialog* dialog = customAlertDialog({body}, context, solidIcon(0xF0AE), title, options);
    if (!dialog) co_return std::nullopt;
    heading->hide(); // the dialog frame shows the title
    auto saved = std::make_shared<std::optional<QList<int>>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(save, &QPushButton::clicked, dialog, [=] {
        *saved = state->chosen();
        dialog->closeDialog();
    });
    search->setFocus();
    co_await untilClosed(dialog);
    co_return *saved;
}

} // namespace velmora
