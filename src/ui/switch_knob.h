#pragma once

// The switch alone, for a row that lays out its own label (CustomSwitch is the labelled tile): checkable,
// a click or Space flips it and emits clicked(checked). It is drawn as the tile's switch; on, its thumb
// stands at the end of the reading direction.

#include <QAbstractButton>

namespace velmora {

// The one rule of every switch's thumb, the platform's mirrored form: on, it stands at the end of the
// reading direction (the right on an English page, the left on an Arabic one); off, at its start.
[[nodiscard]] bool switchThumbAtRight(bool on, Qt::LayoutDirection direction);

class SwitchKnob : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchKnob(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
