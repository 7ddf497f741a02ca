#include "ui/fit_to_width_view.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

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
    if (event->type() == QEvent::LayoutDirectionChange) {
        m_proxy->setLayoutDirection(layoutDirection());
        m_stale = viewport()->rect();
    }
}

void FitToWidthView::setLayoutMinimum(int minWidth, int minHeight) {
    if (minWidth == m_minWidth && minHeight == m_minHeight) return;
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    fit();
}

void FitToWidthView::keepPicture() {
    if (m_keepsPicture) return;
    m_keepsPicture = true;
    // The scene says which of its parts changed; the picture draws those parts again.
    connect(scene(), &QGraphicsScene::changed, this, [this](const QList<QRectF>& changed) {
        for (const QRectF& part : changed)
            m_stale += mapFromScene(part).boundingRect().adjusted(-1, -1, 1, 1);
    });
    fit();
}

void FitToWidthView::paintEvent(QPaintEvent* event) {
    if (!m_keepsPicture) {
        QGraphicsView::paintEvent(event);
        return;
    }
    const qreal pixelRatio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * pixelRatio;
    if (m_picture.size() != pixels) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(pixelRatio);
        m_stale = viewport()->rect();
    }
    m_stale &= viewport()->rect();
    if (!m_stale.isEmpty()) {
        QPainter drawing(&m_picture);
        drawing.setRenderHints(renderHints());
        for (const QRect& part : m_stale) {
            drawing.setCompositionMode(QPainter::CompositionMode_Source);
            drawing.fillRect(part, Qt::transparent);
            drawing.setCompositionMode(QPainter::CompositionMode_SourceOver);
            render(&drawing, QRectF(part), part);
        }
        m_stale = QRegion();
    }
    // Part by part: one blit of the whole picture through a clip of many small parts costs as much as
    // the whole picture.
    QPainter painter(viewport());
    for (const QRect& part : event->region())
        painter.drawImage(QRectF(part), m_picture,
                          QRectF(QPointF(part.topLeft()) * pixelRatio, QSizeF(part.size()) * pixelRatio));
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
    m_stale = viewport()->rect();
    // Scaled, the layout is drawn at its own size and the picture shrunk: widget effects (text glows,
    // fades) only draw under an unscaled painter.
    if (m_scale < 1)
        m_proxy->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    else
        m_proxy->setCacheMode(m_keepsPicture ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

} // namespace velmora

#include "moc_fit_to_width_view.cpp"
