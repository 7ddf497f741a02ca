#include "features/ai/ai_widgets.h"

#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"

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
    auto* field = new ai_widgets::TimeField(initial);
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    field->setFont(look::aiTimeFont());
    field->setAlignment(Qt::AlignCenter);
    field->setLayoutDirection(Qt::LeftToRight);
    field->setWrapping(true);
    auto* cancel = dialogTextButton(l10n::InlineText{"Cancel", "إلغاء"}.text(), look::greyText,
                                    look::aiRaisedButtonFont(), true);
    QAbstractButton* ok = aiRaisedButton(l10n::InlineText{"OK", "موافق"}.text(), AppTheme::dashButtonsColor);
    AlertDialog* dialog = customAlertDialog({field}, context, ai_widgets::clockIcon,
                                            l10n::InlineText{"Pick a time", "اختر وقتًا"}.text(),
                                            {.actions = {cancel, ok}, .width = look::aiTimePickerWidth});
    if (!dialog) co_return std::nullopt;
    auto picked = std::make_shared<std::optional<QTime>>();
    const auto choose = [dialog, field, picked] {
        *picked = field->time();
        dialog->closeDialog();
    };
    field->onEnter = choose;
    QObject::connect(ok, &QAbstractButton::clicked, dialog, choose);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &AlertDialog::closeDialog);
    field->setFocus();
    co_await untilClosed(dialog);
    co_return *picked;
}

} // namespace velmora::ai
