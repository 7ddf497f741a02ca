#include "features/orders/orders_panel.h"

#include "core/date_time.h"
#include "features/orders/orders_look.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/date_text_format.h"
#include "ui/expansion_tile.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::orders {

QWidget* panelTitle(IconGlyph icon, const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::ordersPanelTitleGap);
    layout->addWidget(new IconView(icon, look::ordersPanelTitleIconSize, &DashboardPalette::color1, row));
    auto* text = new QLabel(title, row);
    text->setFont(look::ordersPanelTitleFont());
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

QWidget* panelDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, look::ordersPanelDivider);
    line->setPalette(palette);
    return line;
}

QLabel* panelText(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QString panelDate(const std::optional<QString>& date, const QString& pattern) {
    const std::optional<QDateTime> local = parseServerDateToLocal(date);
    return local ? DateTextFormat(pattern).format(*local) : QString();
}

QWidget* panelRow(const QList<PanelColumn>& columns, const QList<QWidget*>& cells, int height,
                  QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedHeight(height);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QWidget* cell = i < cells.size() && cells[i] ? cells[i] : new QWidget(row);
        cell->setParent(row);
        cell->setContentsMargins(look::ordersTableCellPadding, 0, look::ordersTableCellPadding, 0);
        if (columns[i].width > 0) {
            cell->setFixedWidth(columns[i].width);
            line->addWidget(cell);
        } else {
            cell->setMinimumWidth(columns[i].minimum);
            cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
            line->addWidget(cell, columns[i].stretch);
        }
    }
    return row;
}

QWidget* panelHeading(const QList<PanelColumn>& columns, const QStringList& titles, int height,
                      QWidget* parent) {
    QList<QWidget*> cells;
    for (const QString& title : titles) {
        QLabel* cell = panelText(title, look::ordersTableHeadingFont(), look::black, nullptr);
        cell->setWordWrap(true);
        cells.append(cell);
    }
    return panelRow(columns, cells, height, parent);
}

QPushButton* dialogButton(const QString& label, const QColor& fill, const QColor& ink, QWidget* parent) {
    ButtonLook answer = filledButtonLook(fill);
    answer.text = ink;
    answer.radius = look::ordersDialogButtonRadius;
    answer.focusBorder = look::black;
    answer.focusBorderWidth = 1;
    answer.disabledFill = look::ordersDisabledButton;
    answer.font = look::ordersBarButtonFont();
    answer.enterPresses = true;
    QPushButton* button = lookButton(label, answer, parent);
    button->setFixedSize(look::ordersCommentButtonWidth, look::ordersCommentButtonHeight);
    return button;
}

BreakpointPanel::BreakpointPanel(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    onWindowResized(this, [this] {
        if (m_wide && *m_wide != isLandscape(this)) rebuild();
    });
}

void BreakpointPanel::rebuild() {
    if (m_body) {
        // The pressed button may be the one asking for this redraw.
        m_body->hide();
        m_body->deleteLater();
    }
    m_wide = isLandscape(this);
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ordersPanelGap);
    layout()->addWidget(m_body);
    build(column, *m_wide);
}

QWidget* foldingSection(QWidget* heading, QList<QWidget*> content, bool expanded,
                        std::function<void(bool)> changed, QWidget* parent) {
    return new CustomExpansionTile(heading,
                                   {.onExpansionChanged = std::move(changed),
                                    .children = std::move(content),
                                    .initiallyExpanded = expanded,
                                    .tilePadding = QMargins(),
                                    .childrenPadding = QMargins(0, look::ordersPanelGap, 0, 0),
                                    .childrenFillWidth = true},
                                   parent);
}

PanelBox::PanelBox(QWidget* parent)
    : QWidget(parent) {
    const int edge = look::ordersPanelShadowBlur;
    setContentsMargins(edge, edge, edge, edge);
}

void PanelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = look::ordersPanelShadowBlur;
    const QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    const qreal radius = look::ordersPanelRadius;
    paintSoftShadow(painter, box, radius, look::softShadow, edge, QPointF(0, 1));
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, look::white);
    painter.setPen(QPen(look::ordersPanelBorder, 1));
    painter.drawPath(shape);
}

} // namespace velmora::orders

#include "moc_orders_panel.cpp"
