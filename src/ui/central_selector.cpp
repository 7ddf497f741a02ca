#include "ui/central_selector.h"

#include "ui/animations.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace velmora {
namespace {

// A chevron that fades in when it can be used and out when it cannot; on a page read from the right it
// points the other way (`rightToLeft`), towards its own edge and the page that lies there.
class SelectorArrow : public QAbstractButton {
public:
    SelectorArrow(IconGlyph glyph, IconGlyph rightToLeft, QWidget* parent)
        : QAbstractButton(parent)
        , m_glyph(glyph)
        , m_rightToLeft(rightToLeft)
        , m_opacity(new QGraphicsOpacityEffect(this))
        , m_fade(new QVariantAnimation(this)) {
        setCursor(Qt::PointingHandCursor);
        setGraphicsEffect(m_opacity);
        m_fade->setDuration(Animations::duration(look::centralSelectorFadeMs));
        connect(m_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { m_opacity->setOpacity(v.toDouble()); });
        connect(m_fade, &QVariantAnimation::finished, this, [this] {
            if (!m_shown) hide();
        });
    }
    [[nodiscard]] QSize sizeHint() const override {
        const int side = qCeil(look::centralSelectorArrowSize);
        return {side, side};
    }
    void setShown(bool shown) {
        if (shown == m_shown && m_fade->state() != QAbstractAnimation::Running) {
            setVisible(shown);
            m_opacity->setOpacity(shown ? 1 : 0);
            return;
        }
        m_shown = shown;
        // Taps count only while it is shown.
        setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
        setEnabled(shown);
        if (shown) show();
        m_fade->stop();
        m_fade->setStartValue(m_opacity->opacity());
        m_fade->setEndValue(shown ? 1.0 : 0.0);
        m_fade->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, rect(), isRightToLeft() ? m_rightToLeft : m_glyph, look::centralSelectorArrowSize,
                  look::centralSelectorArrow);
    }

private:
    IconGlyph m_glyph;
    IconGlyph m_rightToLeft;
    QGraphicsOpacityEffect* m_opacity;
    QVariantAnimation* m_fade;
    bool m_shown = true;
};

} // namespace

CustomCentralSelector::CustomCentralSelector(int initialIndex, QList<QWidget*> items,
                                             std::function<void(int)> onChanged, qreal viewportFraction,
                                             QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_onChanged(std::move(onChanged))
    , m_fraction(viewportFraction > 0 ? viewportFraction : 1)
    , m_position(std::clamp<int>(initialIndex, 0, std::max<int>(0, int(m_items.size()) - 1)))
    , m_index(int(m_position))
    , m_target(m_index)
    , m_step(new QVariantAnimation(this))
    , m_previous(new SelectorArrow(solidIcon(0xF053), solidIcon(0xF054), this))
    , m_next(new SelectorArrow(solidIcon(0xF054), solidIcon(0xF053), this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(look::centralSelectorHeight);
    for (QWidget* item : m_items)
        item->setParent(this);
    m_previous->raise();
    m_next->raise();
    m_step->setDuration(Animations::duration(look::centralSelectorStepMs));
    // The standard curve: quick start, long gentle end.
    QEasingCurve ease(QEasingCurve::BezierSpline);
    ease.addCubicBezierSegment({0.25, 0.1}, {0.25, 1.0}, {1.0, 1.0});
    m_step->setEasingCurve(ease);
    connect(m_step, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setPosition(v.toDouble()); });
    // The end is reached even when the value did not change on the way (a step of no length).
    connect(m_step, &QVariantAnimation::finished, this, [this] { setPosition(m_target); });
    connect(m_previous, &QAbstractButton::clicked, this, [this] { animateTo(m_target - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { animateTo(m_target + 1); });
    showArrows();
    placePages();
}

QSize CustomCentralSelector::sizeHint() const {
    int width = 0;
    for (const QWidget* item : m_items)
        width = std::max(width, item->sizeHint().width());
    return {qCeil(width / m_fraction), look::centralSelectorHeight};
}

QSize CustomCentralSelector::minimumSizeHint() const {
    return {0, look::centralSelectorHeight};
}

qreal CustomCentralSelector::pageWidth() const {
    return width() * m_fraction;
}

int CustomCentralSelector::readingSign() const {
    return layoutDirection() == Qt::RightToLeft ? -1 : 1;
}

void CustomCentralSelector::animateTo(int index) {
    if (index < 0 || index >= m_items.size()) return;
    m_target = index;
    m_step->stop();
    m_step->setStartValue(m_position);
    m_step->setEndValue(qreal(index));
    m_step->start();
}

void CustomCentralSelector::setPosition(qreal position) {
    m_position = std::clamp<qreal>(position, 0, std::max<qreal>(0, m_items.size() - 1));
    const int index = int(std::lround(m_position));
    placePages();
    if (index == m_index) return;
    m_index = index;
    showArrows();
    update();
    if (m_onChanged) m_onChanged(index);
}

void CustomCentralSelector::showArrows() {
    static_cast<SelectorArrow*>(m_previous)->setShown(m_index > 0);
    static_cast<SelectorArrow*>(m_next)->setShown(m_index < m_items.size() - 1);
}

void CustomCentralSelector::placePages() {
    const qreal page = pageWidth();
    const qreal boxHeight = look::centralSelectorCardHeight;
    const qreal boxTop = (height() - boxHeight) / 2;
    for (int k = 0; k < m_items.size(); ++k) {
        QWidget* card = m_items[k];
        const qreal centre = width() / 2.0 + readingSign() * (k - m_position) * page;
        // The card at its own size, no larger than its page, centred in its box.
        QSize wanted = card->sizeHint();
        if (!wanted.isValid()) wanted = QSize(int(page), int(boxHeight));
        wanted = wanted.expandedTo(card->minimumSize()).boundedTo(card->maximumSize());
        const int w = std::min(wanted.width(), int(page));
        const int h = std::min(wanted.height(), int(boxHeight));
        card->setGeometry(int(std::lround(centre - w / 2.0)), int(std::lround(boxTop + (boxHeight - h) / 2)),
                          w, h);
        // Pages wholly outside the strip are not drawn.
        card->setVisible(centre + page / 2 > 0 && centre - page / 2 < width());
    }
    // The edges do not follow the reading direction: previous against the right, next against the left.
    const QSize arrow = m_previous->sizeHint();
    const int top = (height() - arrow.height()) / 2;
    m_previous->setGeometry(width() - arrow.width(), top, arrow.width(), arrow.height());
    m_next->setGeometry(0, top, arrow.width(), arrow.height());
}

void CustomCentralSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePages();
}

void CustomCentralSelector::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) placePages();
}

void CustomCentralSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_items.isEmpty()) return QWidget::mousePressEvent(event);
    m_step->stop();
    m_dragging = true;
    m_dragStartX = event->position().x();
    m_dragStartPosition = m_position;
}

void CustomCentralSelector::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || pageWidth() <= 0) return QWidget::mouseMoveEvent(event);
    const qreal moved = (event->position().x() - m_dragStartX) / pageWidth();
    setPosition(m_dragStartPosition - readingSign() * moved);
}

void CustomCentralSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    // Past half-way the next page settles in the centre; short of it the page springs back.
    animateTo(int(std::lround(m_position)));
}

} // namespace velmora

#include "moc_central_selector.cpp"
