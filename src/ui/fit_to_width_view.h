#pragma once

// A frame that scales a layout down to fit a window narrower than the layout was made for: the one
// widget it shows is laid out at the frame's width but at least `minWidth`, and in a narrower frame the
// whole layout is drawn scaled down so that it fits, and keeps taking input. Given a height too, a
// lower frame scales the layout down the same way; the smaller of the two factors wins, so the
// layout keeps its proportions.

#include <QGraphicsView>
#include <QImage>
#include <QRegion>

class QGraphicsProxyWidget;

namespace velmora {

class FitToWidthView : public QGraphicsView {
    Q_OBJECT
public:
    // Takes `content`, which must have no parent yet.
    FitToWidthView(QWidget* content, int minWidth, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* content() const { return m_content; }
    // The factor the layout is drawn at: 1 from `minWidth` (and `minHeight`) up.
    [[nodiscard]] qreal scale() const { return m_scale; }
    // For a layout whose own size changes (a new text, another number of parts): the size it needs.
    void setLayoutMinimum(int minWidth, int minHeight = 0);
    // For a layout over a moving backdrop: the layout is drawn once into a picture that every repaint
    // of the backdrop shows again, and only the parts of the layout that change are drawn anew (until
    // the frame's size changes). Set once, before the frame is shown.
    void keepPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    QWidget* m_content;
    QGraphicsProxyWidget* m_proxy;
    int m_minWidth;
    int m_minHeight = 0;
    qreal m_scale = 1;
    bool m_keepsPicture = false;
    QImage m_picture;
    QRegion m_stale; // the parts of the picture that no longer show the layout as it is
};

// The real window of a widget, also when it is shown through a scaling frame (where its own window()
// is the scaled layout).
[[nodiscard]] QWidget* hostWindow(const QWidget* widget);

} // namespace velmora
