#include "ui/fit_to_width_view.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

namespace velmora {

QWidget* hostWindow(const QWidget* widget) {
    QWidget* top = widget->window();
    while (QGraphicsProxyWidget* proxy = top->graphicsProxyWidget()) {
        const QList<QGraphicsView*> views =
            proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView*>();
        if (views.isEmpty()) break;
        top = views.first()->window();
    }
    return top;
}

FitToWidthView::FitToWidthView(QWidget* content, int minWidth, QWidget* parent)
    : QGraphicsView(parent)
    , m_content(content)
    , m_minWidth(minWidth) {
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    m_proxy = scene->addWidget(content);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // What lies behind (the backdrop) shows through.
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("QGraphicsView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    m_proxy->setLayoutDirection(layoutDirection());
}

void FitToWidthView::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    // The scene keeps the direction it was given: a language change reaches the layout only through here.
    if (event->type() == QEvent::LayoutDirectionChange) m_proxy->setLayoutDirection(layoutDirection());
}

void FitToWidthView::setLayoutMinimum(int minWidth, int minHeight) {
    if (minWidth == m_minWidth && minHeight == m_minHeight) return;
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    fit();
}

void FitToWidthView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void FitToWidthView::fit() {
    // An empty layout window is taken off the screen for good: the widgets inside would stop repainting.
    if (width() <= 0 || height() <= 0) return;
    m_scale = 1.0;
    if (width() < m_minWidth) m_scale = qreal(width()) / m_minWidth;
    if (height() < m_minHeight) m_scale = qMin(m_scale, qreal(height()) / m_minHeight);
    const QRectF laidOut(0, 0, width() / m_scale, height() / m_scale);
    m_proxy->setGeometry(laidOut);
    scene()->setSceneRect(laidOut);
    setTransform(QTransform::fromScale(m_scale, m_scale));
    // Scaled, the layout is drawn at its own size and the picture shrunk: widget effects (text glows,
    // fades) only draw under an unscaled painter.
    m_proxy->setCacheMode(m_scale < 1 ? QGraphicsItem::ItemCoordinateCache : QGraphicsItem::NoCache);
}

} // namespace velmora

#include "moc_fit_to_width_view.cpp"
