#pragma once

// The console's own controls where Qt has none: a bare on/off switch, a choice chip, and the dialog that
// picks an hour and a minute. All take the keyboard focus and answer Space (and Enter in the dialog).

#include <QAbstractButton>
#include <QCoroTask>
#include <QTime>

#include <optional>

namespace velmora::ai {

// A switch without a label: a track with a knob, checked when on. A press or Space flips it and emits
// clicked(checked); the owner decides what the new state is.
class AiSwitch : public QAbstractButton {
public:
    explicit AiSwitch(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded chip that is selected or not; selected, it is tinted with the accent colour.
class AiChoiceChip : public QAbstractButton {
public:
    explicit AiChoiceChip(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Opens the time picker over the context's window at `initial`; the picked time, or nothing when the
// dialog was closed without one (or the context is gone).
[[nodiscard]] QCoro::Task<std::optional<QTime>> aiPickTime(QWidget* context, QTime initial);

} // namespace velmora::ai
