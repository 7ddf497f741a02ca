#pragma once

// The update screen's progress bar: a row of segments, as many as the window's width allows (8 below
// 700, 12 from 700, 16 from 992, 20 from 1500); the filled ones run from green to orange, the others are
// near-black. It fills from the right in a right-to-left interface.

#include <QWidget>

namespace velmora {

[[nodiscard]] int segmentCountForWidth(int windowWidth);
// progress x segments, truncated, within 0..segments.
[[nodiscard]] int filledSegments(double progress, int segments);

class SegmentedProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedProgressBar(QWidget* parent = nullptr);
    void setProgress(double progress);
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] int segmentCount() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = 0;
};

} // namespace velmora
