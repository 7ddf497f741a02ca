#pragma once

// The row that opens a stage on the sales stages page and the stage pie card; its labels only show.

#include <QAbstractButton>
#include <QWidget>

namespace velmora::inbox {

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
