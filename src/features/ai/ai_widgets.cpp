#include "features/ai/ai_widgets.h"

#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/form_dialog.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimeEdit>

#include <memory>

namespace velmora::ai {

namespace ai_widgets {

constexpr IconGlyph clockIcon = regularIcon(0xF017);

// Enter in the time field picks the time.
class TimeField : public QTimeEdit {
public:
    using QTimeEdit::QTimeEdit;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QTimeEdit::keyPressEvent(event);
    }
};

} // namespace ai_widgets

QCoro::Task<std::optional<QTime>> aiPickTime(QWidget* context, QTime initial) {
    if (!context) co_return std::nullopt;
    const std::function<FormCheck<QTime>(FormDialog&)> build =
        [initial](FormDialog& form) -> FormCheck<QTime> {
        auto* field = new ai_widgets::TimeField(initial);
        // A time reads hours first on both pages, and typing starts in the hours. The direction goes
        // first: the field turns round a format that it is given while right to left.
        field->setLayoutDirection(Qt::LeftToRight);
        field->setDisplayFormat(QStringLiteral("HH:mm"));
        field->setFont(look::aiTimeFont());
        field->setAlignment(Qt::AlignCenter);
        field->setWrapping(true);
        // Enter picks the time, as "OK" does.
        field->onEnter = [ok = QPointer<QAbstractButton>(form.saveButton())] {
            if (ok && ok->isEnabled()) ok->click();
        };
        form.addWidget(field);
        return [field] { return Checked<QTime>(field->time()); };
    };
    co_return co_await showFormDialog<QTime>(
        context,
        [] {
            return l10n::InlineText{"Pick a time", "اختر وقتًا"}.text();
        },
        build, {.icon = ai_widgets::clockIcon, .width = look::aiTimePickerWidth, .saveText = [] {
                    return l10n::InlineText{"OK", "موافق"}.text();
                }});
}

} // namespace velmora::ai
