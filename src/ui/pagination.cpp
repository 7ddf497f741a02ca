#include "ui/pagination.h"

#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/menu_choice.h"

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

// A filled 30 x 24 button in the dashboard colour with a chevron 2 from the edge it points from.
class ChevronButton : public QPushButton {
public:
    ChevronButton(bool forwards, QWidget* parent)
        : QPushButton(parent)
        , m_forwards(forwards) {
        setFixedSize(look::pagingButtonWidth, look::pagingButtonHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? AppTheme::palette().color1 : look::pagingDisabledFill);
        painter.drawRoundedRect(rect(), look::pagingButtonRadius, look::pagingButtonRadius);
        // Forwards in the reading direction: right in English, left in Arabic.
        const bool pointsRight = m_forwards == (layoutDirection() == Qt::LeftToRight);
        const qreal side = look::pagingChevronSize, inset = look::pagingChevronInset;
        const QRectF glyph = pointsRight ? QRectF(inset, 0, side, height())
                                         : QRectF(width() - inset - side, 0, side, height());
        paintIcon(painter, glyph, pointsRight ? icons::chevronRight : icons::chevronLeft, side,
                  isEnabled() ? look::white : look::pagingDisabledGlyph);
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
        if (!isEnabled()) painter.setOpacity(look::pagingDimmedOpacity);
        painter.setPen(QPen(look::softShadow, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::pagingBoxRadius,
                                look::pagingBoxRadius);
        const QRectF box((width() - look::pagingSizeInnerWidth) / 2.0, 0, look::pagingSizeInnerWidth,
                         height());
        painter.setPen(look::black);
        painter.setFont(look::pagingFont());
        const QRectF textRect = box.adjusted(0, 0, -look::pagingSizeChevronWidth, 0);
        painter.drawText(textRect, Qt::AlignCenter, text());
        paintIcon(painter, QRectF(textRect.right(), 0, look::pagingSizeChevronWidth, height()),
                  icons::chevronDown, look::pagingSizeChevronSize, look::strongShadow);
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
    row->addSpacing(look::pagingGap);
    row->addWidget(m_size);
    row->addSpacing(look::pagingGap);
    row->addWidget(m_field);
    row->addSpacing(look::pagingGap);
    row->addWidget(m_next);
    row->addStretch();
    setMaximumHeight(look::pagingBarHeight + look::pagingPortraitGap);

    m_size->setFixedSize(look::pagingBoxWidth, look::pagingBoxHeight);
    m_size->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(m_size);
    // At least the box's list width, and the room its entries ask for: a narrower menu laid out right
    // to left drew its entries past its own edge, an empty white list.
    menu->setMinimumWidth(look::pagingMenuWidth);
    for (int size : pageSizes) {
        QAction* action = menu->addAction(QString::number(size));
        connect(action, &QAction::triggered, this, [this, size] { choosePageSize(size); });
    }
    connect(m_size, &QPushButton::clicked, this, [this, menu] {
        if (m_controller.isLoading) return;
        menu->popup(underStartEdge(menu, m_size));
    });

    m_field->setFixedSize(look::pagingBoxWidth, look::pagingBoxHeight);
    m_field->setFont(look::pagingFont());
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; background: transparent; }")
            .arg(look::pagingBoxBorder)
            .arg(look::css(look::softShadow))
            .arg(look::pagingBoxRadius));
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
    const int inner = look::pagingFieldInnerMargin;
    m_field->setTextMargins(arabic ? 0 : inner, 0, arabic ? inner : 0, 0);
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
    layout()->setContentsMargins(0, 0, 0, isLandscape(this) ? 0 : look::pagingPortraitGap);
    QWidget::resizeEvent(event);
}

} // namespace velmora

#include "moc_pagination.cpp"
