#include "features/payments/configure_gateway_parts.h"

#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "ui/chip.h"
#include "ui/tooltips.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace velmora::payments::configure_parts {

QLabel* plainLabel(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

QLabel* noteLabel(const QString& text, const QString& name) {
    QLabel* label = plainLabel(text, name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                             .arg(look::css(look::greyText))
                             .arg(look::gatewayNoteTextSize));
    return label;
}

QLabel* headingLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setFont(look::gatewayHeadingFont());
    return label;
}

QWidget* tooltipText(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setWordWrap(true);
    return label;
}

QWidget* heading(const QString& title, const QString& tooltipTitle, const QString& text) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(headingLabel(title));
    row->addWidget(new WidgetTooltip(tooltipText(text), tooltipTitle, {}));
    row->addStretch(1);
    return box;
}

QWidget* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(look::dividerThickness);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(look::css(look::dividerLine)));
    return line;
}

QWidget* verticalDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(look::dividerThickness);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(look::css(look::dividerLine)));
    return line;
}

void dim(QWidget* widget, qreal opacity) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

QWidget* currencyChip(const QString& code) {
    auto* chip = new ChipFrame({.paddingX = look::gatewayChipPadding,
                                .paddingY = look::gatewayChipPaddingY,
                                .radius = look::gatewayBoxRadius,
                                .fill = look::gatewayBoxFill});
    chip->setObjectName(QStringLiteral("currencyChip"));
    chip->box()->addWidget(currencyResolver(code));
    return chip;
}

QLabel* unsavedNote(const QString& text) {
    QLabel* label = plainLabel(text, QStringLiteral("unsavedNote"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(look::css(look::gatewayUnsaved)));
    return label;
}

} // namespace velmora::payments::configure_parts
