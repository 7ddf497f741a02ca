#pragma once

// The box a field's input sits in, drawn the same for CustomTextField and TextArea: a rounded box,
// white (or the field's fill), grey while the input is disabled, with the soft field shadow or, for an
// outlined field, a thin outline that thickens in the theme colour while the input has the keyboard.
// A refused value outlines the box in red (the outline's colour, keyboard or not). The widget keeps room
// around the box for the shadow (none for an outlined box). A press on the box beside the input (its
// icon, a prefix or a suffix such as the currency) puts the keyboard in the input.

#include <QColor>
#include <QMargins>
#include <QWidget>

namespace velmora {

struct FieldBoxLook {
    qreal radius = 0;
    QColor fill;
    QColor shadow; // none for an outlined box
    bool outlined = false;
};

// The room between the box widget's edge and the box itself.
[[nodiscard]] QMargins fieldBoxRoom(const FieldBoxLook& look);

class FieldBox : public QWidget {
public:
    FieldBox(FieldBoxLook look, QWidget* parent);
    // The input whose state (enabled, keyboard focus) the box shows.
    void setInput(QWidget* input);
    void setError(bool error);
    [[nodiscard]] bool error() const { return m_error; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FieldBoxLook m_look;
    QWidget* m_input = nullptr;
    bool m_error = false;
};

} // namespace velmora
