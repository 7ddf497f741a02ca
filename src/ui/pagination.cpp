#include "ui/pagination.h"

#include "ui/app_theme.h"
#include "ui/icon_font.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace velmora {
namespace {

constexpr IconGlyph kChevronLeft = solidIcon(0xF053);
constexpr IconGlyph kChevronRight = solidIcon(0xF054);
constexpr IconGlyph kChevronDown = solidIcon(0xF078);

// A filled 30 x 24 button in the dashboard colour with a chevron 2 from the edge it points from.
class ChevronButton : public QPushButton {
public:
    ChevronButton(bool forwards, QWidget* parent)
        : QPushButton(parent)
        , m_forwards(forwards) {
        setFixedSize(30, 24);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? AppTheme::palette().color1 : QColor(0, 0, 0, 31));
        painter.drawRoundedRect(rect(), 12, 12);
        // Forwards in the reading direction: right in English, left in Arabic.
        const bool pointsRight = m_forwards == (layoutDirection() == Qt::LeftToRight);
        const QRectF glyph = pointsRight ? QRectF(2, 0, 19, height()) : QRectF(width() - 21, 0, 19, height());
        paintIcon(painter, glyph, pointsRight ? kChevronRight : kChevronLeft, 19,
                  isEnabled() ? QColor(Qt::white) : QColor(0, 0, 0, 97));
    }

private:
    bool m_forwards;
};

// The page-size box: the size and a small down chevron, 50 x 25, dimmed while a page loads.
class SizeChooser : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) painter.setOpacity(0.6);
        painter.setPen(QPen(QColor(0, 0, 0, 66), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        const QRectF box((width() - 47) / 2.0, 0, 47, height());
        painter.setPen(Qt::black);
        const QRectF textRect = box.adjusted(0, 0, -12, 0);
        painter.drawText(textRect, Qt::AlignCenter, text());
        paintIcon(painter, QRectF(textRect.right(), 0, 12, height()), kChevronDown, 9, QColor(0, 0, 0, 138));
    }
};

} // namespace

PaginationButtons::PaginationButtons(std::function<QCoro::Task<>()> onChange,
                                     PaginationController& controller, int itemCount, QWidget* parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_controller(controller)
    , m_itemCount(itemCount)
    , m_previous(new ChevronButton(false, this))
    , m_size(new SizeChooser(this))
    , m_field(new QLineEdit(this))
    , m_next(new ChevronButton(true, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_previous);
    row->addSpacing(10);
    row->addWidget(m_size);
    row->addSpacing(10);
    row->addWidget(m_field);
    row->addSpacing(10);
    row->addWidget(m_next);
    row->addStretch();
    setMaximumHeight(33 + 15);

    m_size->setFixedSize(50, 25);
    m_size->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(m_size);
    menu->setFixedWidth(70);
    for (int size : pageSizes) {
        QAction* action = menu->addAction(QString::number(size));
        connect(action, &QAction::triggered, this, [this, size] { choosePageSize(size); });
    }
    connect(m_size, &QPushButton::clicked, this, [this, menu] {
        if (!m_controller.isLoading) menu->popup(m_size->mapToGlobal(QPoint(0, m_size->height())));
    });

    m_field->setFixedSize(50, 25);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    m_field->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid rgba(0,0,0,66); border-radius: 5px; background: transparent; }"));
    connect(m_field, &QLineEdit::returnPressed, this, [this] { (void)enterPage(); });

    connect(m_previous, &QPushButton::clicked, this, [this] { goBy(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goBy(1); });
    refresh(itemCount);
}

void PaginationButtons::refresh(int itemCount) {
    m_itemCount = itemCount;
    const bool loading = m_controller.isLoading;
    m_previous->setEnabled(m_controller.pageIndex + 1 > 1 && !loading);
    m_next->setEnabled(m_itemCount >= m_controller.pageSize && !loading);
    m_size->setText(QString::number(m_controller.pageSize));
    m_size->setEnabled(!loading);
    m_field->setText(QString::number(m_controller.pageIndex + 1));
    m_field->setEnabled(!loading);
    // Two units of inner margin at the reading end in Arabic, at the reading start otherwise.
    const bool arabic = layoutDirection() == Qt::RightToLeft;
    m_field->setTextMargins(arabic ? 0 : 2, 0, arabic ? 2 : 0, 0);
    update();
}

void PaginationButtons::choosePageSize(int size) {
    if (m_controller.isLoading) return;
    m_controller.pageIndex = 0;
    m_controller.pageSize = size;
    refresh();
    (void)m_onChange();
}

void PaginationButtons::goBy(int step) {
    if (m_controller.isLoading) return;
    m_controller.pageIndex += step;
    refresh();
    (void)m_onChange();
}

QCoro::Task<> PaginationButtons::enterPage() {
    if (m_controller.isLoading) co_return;
    bool ok = false;
    const int number = m_field->text().toInt(&ok);
    // There is no page before the first: a 0 typed here would ask the server for index -1.
    if (!ok || number < 1) co_return;
    QPointer<PaginationButtons> self(this);
    PaginationController& controller = m_controller;
    controller.pageIndex = number - 1;
    controller.isLoading = true;
    refresh();
    co_await m_onChange();
    // The list screen owns the controller and the bar: when the bar is gone, so is the screen.
    if (!self) co_return;
    controller.isLoading = false;
    refresh();
}

void PaginationButtons::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) refresh();
    QWidget::changeEvent(event);
}

void PaginationButtons::resizeEvent(QResizeEvent* event) {
    // A portrait window leaves a gap of 15 under the bar.
    layout()->setContentsMargins(0, 0, 0, isLandscape(this) ? 0 : 15);
    QWidget::resizeEvent(event);
}

} // namespace velmora
