#include "features/broadcasts/broadcast_widgets.h"

#include "features/broadcasts/broadcasts_look.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/icon_font.h"
#include "ui/question.h"
#include "ui/wrap_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora::broadcasts {

namespace broadcast_widgets {
constexpr IconGlyph refreshIcon = solidIcon(0xF021);  // arrows-rotate
constexpr IconGlyph questionIcon = solidIcon(0xF059); // circle-question
} // namespace broadcast_widgets

QLabel* pillLabel(const BroadcastPill& pill, QWidget* parent) {
    QColor tint = pill.color;
    tint.setAlphaF(look::broadcastPillTint);
    auto* label = new DisplayChip(pill.text,
                                  {.font = look::broadcastPillFont(),
                                   .paddingX = look::broadcastPillPaddingX,
                                   .paddingY = look::broadcastPillPaddingY,
                                   .radius = look::broadcastPillRadius,
                                   .fill = tint,
                                   .text = pill.color},
                                  parent);
    label->setObjectName(QStringLiteral("broadcastPill"));
    return label;
}

QWidget* pillRow(const QList<BroadcastPill>& pills, int lineGap, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new WrapLayout(row, look::broadcastPillGap, lineGap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const BroadcastPill& pill : pills)
        flow->addWidget(pillLabel(pill, row));
    return row;
}

void setFlatButton(QPushButton* button, const QString& text, IconGlyph icon, const QColor& color) {
    button->setText(text);
    ButtonLook flat = flatButtonLook(color);
    flat.paddingX = look::broadcastButtonPaddingX;
    flat.minHeight = look::broadcastButtonHeight;
    flat.disabledText = look::broadcastGrey;
    flat.focusUnderline = true;
    flat.icon = icon;
    flat.iconSize = look::broadcastIcon;
    flat.enterPresses = true;
    applyButtonLook(button, flat);
}

QPushButton* flatButton(const QString& objectName, IconGlyph icon, const QColor& color, QWidget* parent) {
    // The kit's button keeps its icon beside its text in Arabic too.
    QPushButton* button = lookButton(QString(), flatButtonLook(color), parent);
    button->setObjectName(objectName);
    button->setFont(look::broadcastLineFont());
    setFlatButton(button, QString(), icon, color);
    return button;
}

Chip* choiceChip(const QString& text, QWidget* parent) {
    // White with a light outline; a chosen one filled with the dashboard colour, its text white.
    auto* chip = new Chip(text,
                          {.font = look::broadcastPillFont(),
                           .paddingX = look::broadcastButtonPaddingX,
                           .radius = look::broadcastChipHeight / 2,
                           .fill = look::white,
                           .border = look::broadcastDivider,
                           .text = look::black,
                           .checkedAccent = &DashboardPalette::color1,
                           .checkedAlpha = 255,
                           .checkedText = ThemeColor(look::white)},
                          parent);
    chip->setCheckable(true);
    chip->setFixedHeight(look::broadcastChipHeight);
    return chip;
}

QPushButton* filledButton(const QString& text, const QColor& fill, QWidget* parent) {
    ButtonLook filled = filledButtonLook(fill);
    filled.radius = look::broadcastButtonRadius;
    filled.paddingX = look::broadcastButtonPaddingX;
    filled.minHeight = look::broadcastButtonHeight;
    filled.disabledFill = look::broadcastGrey;
    filled.focusBorder = look::broadcastDivider;
    filled.font = look::broadcastLineFont();
    filled.enterPresses = true;
    return lookButton(text, filled, parent);
}

QWidget* refreshButton(std::function<void()> action, QWidget* parent) {
    auto* button = new StyledIconButton(AppTheme::dashAddEditButton(), broadcast_widgets::refreshIcon,
                                        look::broadcastTitleButtonIcon, std::move(action), parent);
    button->setObjectName(QStringLiteral("broadcastRefresh"));
    button->setFixedSize(look::broadcastTitleButtonSide, look::broadcastTitleButtonSide);
    button->setToolTip(broadcast_texts::refresh.text());
    return button;
}

QCoro::Task<bool> askBroadcastQuestion(QWidget* context, QString title, QString message, QString noText,
                                       QString yesText, QColor yesColor) {
    const QuestionAnswer answer = co_await ask(context, {.icon = broadcast_widgets::questionIcon,
                                                         .title = std::move(title),
                                                         .text = std::move(message),
                                                         .words = {.yes = std::move(yesText),
                                                                   .no = std::move(noText),
                                                                   .yesFill = yesColor,
                                                                   .noColour = AppTheme::palette().color1},
                                                         .width = look::broadcastDialogWidth});
    co_return answer.yes;
}

} // namespace velmora::broadcasts
