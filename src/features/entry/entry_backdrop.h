#pragma once

// What the start and sign-in screens share: the fixed dark gradient behind them, and a surface that
// moves the window when it is dragged (the window has no system title bar), and the frame that scales a
// layout down to fit a window narrower than it was made for.

#include <QGraphicsView>
#include <QWidget>

class QGraphicsProxyWidget;
class QPainter;

namespace velmora::entry {

// The full-height vertical gradient of the signed-out screens.
void paintEntryGradient(QPainter& painter, const QRect& rect);

// A widget whose empty area is a drag handle for the window.
class WindowDragArea : public QWidget {
    Q_OBJECT
public:
    explicit WindowDragArea(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Shows one widget laid out for the frame's width but at least `minWidth`; in a narrower frame the whole
// layout is drawn scaled down so that it fits, and keeps taking input.
class FitToWidthView : public QGraphicsView {
    Q_OBJECT
public:
    // Takes `content`, which must have no parent yet.
    FitToWidthView(QWidget* content, int minWidth, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* content() const { return m_content; }
    // The factor the layout is drawn at: 1 from `minWidth` up.
    [[nodiscard]] qreal scale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_content;
    QGraphicsProxyWidget* m_proxy;
    int m_minWidth;
    qreal m_scale = 1;
};

} // namespace velmora::entry
