#include "features/channels/settings_dialogs.h"

#include "features/channels/channels_look.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"

#include <QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace velmora::channels {

QCoro::Task<bool> askSettingsQuestion(QWidget* context, IconGlyph icon, SettingsQuestion question) {
    if (!context) co_return false;
    auto* text = new QLabel(question.text);
    text->setObjectName(QStringLiteral("questionText"));
    text->setWordWrap(true);
    text->setFont(look::settingsTextFont());
    if (question.textWidth) text->setFixedWidth(*question.textWidth);
    auto* no = new QPushButton(question.no);
    no->setObjectName(QStringLiteral("questionNo"));
    no->setFlat(true);
    auto* yes = new QPushButton(question.yes);
    yes->setObjectName(QStringLiteral("questionYes"));
    const QColor fill = question.danger ? look::settingsDanger : AppTheme::palette().color1;
    yes->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                       "padding: %4px %5px; }")
            .arg(look::css(fill), look::css(look::white))
            .arg(look::settingsBoxRadius)
            .arg(look::settingsRowGap)
            .arg(look::settingsCardPadding));
    AlertDialogOptions options;
    options.actions = {no, yes};
    // The text takes the sheet's whole width, the one its wrapped height is measured for; a wide window
    // gets a sheet of a confirmation's width rather than one across the window.
    options.cross = CrossAlignment::stretch;
    if (question.textWidth)
        options.width = *question.textWidth + options.padding.left() + options.padding.right();
    else if (context->window()->width() >= look::confirmWidthFrom)
        options.width = look::confirmWidth;
    AlertDialog* dialog = customAlertDialog({text}, context, icon, question.title, options);
    if (!dialog) co_return false;
    auto answer = std::make_shared<bool>(false);
    QObject::connect(no, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog, answer] {
        *answer = true;
        dialog->closeDialog();
    });
    yes->setFocus();
    co_await untilClosed(dialog);
    co_return *answer;
}

} // namespace velmora::channels
