#include "features/ai/ai_list_tab.h"

#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "l10n/language_change.h"
#include "net/layer_hooks.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::ai {

bool aiMerchantKnown() {
    const auto& source = net::layerHooks().currentMerchantId;
    // A write without its merchant would be scoped to nobody ("merchantId": null).
    if (source && source()) return true;
    toastErrorShow(aiErrorText(std::nullopt));
    return false;
}

bool aiWriteSucceeded(const net::ResultState& result, const QString& success) {
    return aiSucceeded(result, success);
}

namespace ai_list {

// The header of a collapsible card: a button holding the card's own header widget and the chevron.
class HeaderButton : public QAbstractButton {
public:
    explicit HeaderButton(QWidget* parent)
        : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QSize();
    }
    [[nodiscard]] bool hasHeightForWidth() const override {
        return layout() && layout()->hasHeightForWidth();
    }
    [[nodiscard]] int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : -1;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(look::aiFocusRing, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::aiChipRadius,
                                look::aiChipRadius);
    }
};

} // namespace ai_list

AiFlowLayout::AiFlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

AiFlowLayout::~AiFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AiFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* AiFlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

void AiFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize AiFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

int AiFlowLayout::arrange(const QRect& rect, bool place) const {
    const bool rightToLeft = parentWidget() ? parentWidget()->isRightToLeft() : false;
    int x = 0;
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        if (x > 0 && x + hint.width() > rect.width()) {
            x = 0;
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (place) {
            const int left = rightToLeft ? rect.right() + 1 - x - hint.width() : rect.x() + x;
            item->setGeometry(QRect(QPoint(left, y), hint));
        }
        x += hint.width() + m_gap;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

AiCollapsible::AiCollapsible(QWidget* header, QWidget* body, QWidget* parent)
    : QWidget(parent)
    , m_header(new ai_list::HeaderButton(this))
    , m_body(body) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingY, look::aiChipPaddingX,
                               look::aiChipPaddingY);
    column->setSpacing(0);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingX, look::aiChipPaddingX,
                            look::aiChipPaddingX);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(header, 1);
    auto* chevron = new IconView(icons::chevronDown, look::aiRowIconSize, look::greyText, m_header);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chevron = chevron;
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    body->setParent(this);
    column->addWidget(body);
    body->hide();
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

void AiCollapsible::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_body->setVisible(expanded);
    static_cast<IconView*>(m_chevron)->setGlyph(expanded ? icons::chevronUp : icons::chevronDown);
}

void AiCollapsible::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::aiCardBorder, 1));
    painter.setBrush(look::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::aiCardRadius,
                            look::aiCardRadius);
}

AiListTab::AiListTab(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QWidget(this);
    auto* spinnerColumn = new QVBoxLayout(spinner);
    auto* ring = new ProgressRing(&DashboardPalette::color1, look::aiSpinnerStroke, spinner);
    ring->setFixedSize(look::aiSpinnerSide, look::aiSpinnerSide);
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(ring, 0, Qt::AlignCenter);
    spinnerColumn->addStretch(1);
    m_spinner = spinner;
    outer->addWidget(spinner, 1);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(m_scroll, 1);
    m_scroll->hide();
    l10n::onLanguageChanged(this, [this] {
        if (!m_loading) refill();
    });
}

void AiListTab::start() {
    QCoro::connect(reload(), this, [] {});
}

void AiListTab::showLoading() {
    m_loading = true;
    m_scroll->hide();
    m_spinner->show();
}

void AiListTab::refill() {
    // A new body each time: what a row's button was pressed in may still be on the stack.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_body = new QWidget;
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(look::aiPageSide, look::aiPageGap, look::aiPageSide, look::aiPageGap);
    m_column->setSpacing(look::aiPageGap);
    fill();
    m_column->addStretch(1);
    m_scroll->setWidget(m_body);
}

QCoro::Task<> AiListTab::reload() {
    QPointer<AiListTab> self(this);
    showLoading();
    co_await fetch();
    if (!self) co_return;
    refill();
    m_loading = false;
    m_spinner->hide();
    m_scroll->show();
    emit reloaded();
}

} // namespace velmora::ai

#include "moc_ai_list_tab.cpp"
