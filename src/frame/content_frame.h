#pragma once

// The rounded box that holds the page inside the dashboard frame, and the see-through shade laid over
// parts of the frame (the drawer's scrim, the dim over the menus while the forced update runs).

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPainterPath;
class QVBoxLayout;

namespace velmora {

// The rounded box that holds the page.
class ContentFrame : public QWidget {
public:
    explicit ContentFrame(QWidget* parent);

    [[nodiscard]] QVBoxLayout* slot() const { return m_layout; }

    // Holds the page, cut to the box's rounded corners.
    void hold(QWidget* content);

    // Box margins (start, top, end, bottom), corner radii (top, bottom) and shadow blur.
    void setShape(QMargins margins, qreal topRadius, qreal bottomRadius, qreal blur, QColor shadow);
    [[nodiscard]] QMargins boxMargins() const { return m_margins; }
    [[nodiscard]] qreal topRadius() const { return m_top; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QPainterPath shape(const QRectF& box) const;
    void clip();

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QMargins m_margins;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_blur = 0;
    QColor m_shadow;
    QPixmap m_drawn; // the box and its shadow at the current size
};

// A see-through colour over its parent that takes the pointer: the drawer's scrim, and the dim over the
// menus while the forced update runs.
class Shade : public QWidget {
public:
    Shade(QWidget* parent, QColor color, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Taken here, so that neither the controls below nor the window-move area behind them see them.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QColor m_color;
};

} // namespace velmora
