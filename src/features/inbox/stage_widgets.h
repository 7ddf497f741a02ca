#pragma once

// The small painted pieces that the sales stages page and the stage pie card share: a stage's colour dot,
// and a row that opens a stage, whose labels only show.

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

namespace velmora::inbox {

class StageDot : public QWidget {
public:
    StageDot(const QColor& color, int diameter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// The whole row is the button; it shows a light ground under the pointer and a ring with the keyboard.
class StageRowButton : public QAbstractButton {
public:
    explicit StageRowButton(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::inbox
