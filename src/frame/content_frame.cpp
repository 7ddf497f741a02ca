#include "frame/content_frame.h"

#include "ui/app_theme.h"
#include "ui/soft_shadow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

ContentFrame::ContentFrame(QWidget* parent)
    : QWidget(parent) {
    // The page stands on the page ground: a screen whose ground is unset (a scroll area's viewport, a
    // panel filling its background) shows it, not the dark menu ground around the box. A screen opts out
    // by setting a ground of its own.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, AppTheme::dashWindowBackground);
    setPalette(ground);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
}

void ContentFrame::hold(QWidget* content) {
    if (m_content) m_content->removeEventFilter(this);
    m_content = content;
    m_layout->addWidget(content);
    content->installEventFilter(this);
    clip();
}

void ContentFrame::setShape(QMargins margins, qreal topRadius, qreal bottomRadius, qreal blur,
                            QColor shadow) {
    m_margins = margins;
    m_top = topRadius;
    m_bottom = bottomRadius;
    m_blur = blur;
    m_shadow = std::move(shadow);
    m_drawn = {};
    m_layout->setContentsMargins(margins);
    clip();
    update();
}

bool ContentFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize) clip();
    return QWidget::eventFilter(watched, event);
}

void ContentFrame::paintEvent(QPaintEvent* event) {
    // Every repaint of a see-through widget of the page (a spinner, a moving colour) paints the box
    // under it first: the box and its shadow rings are drawn once per size and copied from then on.
    const qreal ratio = devicePixelRatioF();
    if (m_drawn.size() != size() * ratio || m_drawn.devicePixelRatio() != ratio) {
        m_drawn = QPixmap(size() * ratio);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawn.fill(Qt::transparent);
        QPainter p(&m_drawn);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).marginsRemoved(m_margins);
        if (m_blur > 0) paintSoftShadow(p, box, m_top, m_shadow, m_blur);
        p.fillPath(shape(box), AppTheme::dashWindowBackground);
    }
    QPainter p(this);
    const QRect dirty = event->rect();
    p.drawPixmap(dirty, m_drawn,
                 QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio).toAlignedRect());
}

QPainterPath ContentFrame::shape(const QRectF& box) const {
    QPainterPath path;
    path.addRoundedRect(box, m_top, m_top);
    if (m_bottom < m_top) {
        QPainterPath square;
        square.addRect(box.adjusted(0, box.height() / 2, 0, 0));
        path = path.united(square);
    }
    return path;
}

void ContentFrame::clip() {
    if (!m_content || m_content->parentWidget() != this) return;
    if (m_top <= 0) {
        m_content->clearMask();
        return;
    }
    m_content->setMask(QRegion(shape(QRectF(m_content->rect())).toFillPolygon().toPolygon()));
}

Shade::Shade(QWidget* parent, QColor color, const QString& name)
    : QWidget(parent)
    , m_color(std::move(color)) {
    setObjectName(name);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

bool Shade::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

void Shade::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), m_color);
}

void Shade::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Shade::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void Shade::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void Shade::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace velmora
