#include "features/ai/ai_widgets.h"

#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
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

AiSwitch::AiSwitch(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    repaintOnPaletteChange(this);
}

QSize AiSwitch::sizeHint() const {
    return {look::aiSwitchWidth, look::aiSwitchHeight};
}

void AiSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(look::aiSwitchDisabledOpacity);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(hasFocus() ? QPen(look::accentBlue, 2) : Qt::NoPen);
    painter.setBrush(isChecked() ? AppTheme::palette().color1 : look::switchTrackOff);
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 2 * look::aiSwitchKnobInset;
    // The knob stands at the end of the reading direction when on.
    const bool atRight = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal x =
        atRight ? track.right() - look::aiSwitchKnobInset - knob : track.left() + look::aiSwitchKnobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::white);
    painter.drawEllipse(QRectF(x, track.top() + look::aiSwitchKnobInset, knob, knob));
}

AiChoiceChip::AiChoiceChip(const QString& text, QWidget* parent)
    : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(look::aiChoiceFont());
    repaintOnPaletteChange(this);
}

QSize AiChoiceChip::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * look::aiChoicePaddingX + 2,
            metrics.height() + 2 * look::aiChoicePaddingY};
}

void AiChoiceChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(look::aiSwitchDisabledOpacity);
    const QColor accent = AppTheme::palette().color1;
    QColor fill = accent;
    fill.setAlpha(look::aiChoiceSelectedAlpha);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus()    ? look::accentBlue
                        : isChecked() ? accent
                                      : look::aiChoiceIdleBorder,
                        hasFocus() ? 2 : 1));
    painter.setBrush(isChecked() ? fill : look::aiChoiceIdleFill);
    painter.drawRoundedRect(box, look::aiChoiceRadius, look::aiChoiceRadius);
    painter.setPen(isChecked() ? accent.darker(look::pressedShade) : look::aiBubbleText);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

QCoro::Task<std::optional<QTime>> aiPickTime(QWidget* context, QTime initial) {
    if (!context) co_return std::nullopt;
    auto* field = new ai_widgets::TimeField(initial);
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    field->setFont(look::aiTimeFont());
    field->setAlignment(Qt::AlignCenter);
    field->setLayoutDirection(Qt::LeftToRight);
    field->setWrapping(true);
    auto* cancel = dialogTextButton(aiT("Cancel", "إلغاء"), look::greyText, look::aiRaisedButtonFont(), true);
    QAbstractButton* ok = aiRaisedButton(aiT("OK", "موافق"), AppTheme::dashButtonsColor);
    AlertDialog* dialog =
        customAlertDialog({field}, context, ai_widgets::clockIcon, aiT("Pick a time", "اختر وقتًا"),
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
