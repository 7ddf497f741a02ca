#include "features/templates/template_widgets.h"

#include "features/templates/templates_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_font.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::templates {

namespace template_widgets {

QColor tinted(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

} // namespace template_widgets

using namespace template_widgets;

QWidget* noticeBox(const NoticeLook& notice, const QString& title, const QString& text, const QString& name) {
    auto* box = new Panel({.fill = tinted(notice.color, notice.fill),
                           .border = tinted(notice.color, notice.border),
                           .radius = qreal(look::noticeRadius)});
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(look::noticePadding, look::noticePadding, look::noticePadding,
                            look::noticePadding);
    row->setSpacing(look::noticeGap);
    row->addWidget(new IconView(notice.icon, look::noticeIcon, notice.color, box), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(look::noticeLineGap);
    const QString color = look::css(notice.textColor.value_or(notice.color));
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, box);
        heading->setObjectName(QStringLiteral("noticeTitle"));
        heading->setTextFormat(Qt::PlainText);
        heading->setWordWrap(true);
        heading->setFont(look::noticeTitleFont());
        heading->setStyleSheet(
            QStringLiteral("color: %1; background: transparent; border: none;").arg(color));
        column->addWidget(heading);
    }
    auto* body = new QLabel(text, box);
    body->setObjectName(QStringLiteral("noticeText"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setFont(look::noticeFont());
    body->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(color));
    column->addWidget(body);
    row->addLayout(column, 1);
    return box;
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(look::css(color)));
    return label;
}

QFrame* sectionRule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::previewRuleColor)));
    return line;
}

QLabel* templateBadge(const QColor& color, const QString& text) {
    QColor fill = color;
    fill.setAlphaF(look::badgeTint);
    QColor border = color;
    border.setAlphaF(look::badgeBorder);
    auto* badge = new DisplayChip(text, {.font = look::badgeFont(),
                                         .paddingX = look::badgePaddingX,
                                         .paddingY = look::badgePaddingY,
                                         .radius = look::badgeRadius,
                                         .fill = fill,
                                         .border = border,
                                         .text = color});
    badge->setObjectName(QStringLiteral("badge"));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return badge;
}

} // namespace velmora::templates
