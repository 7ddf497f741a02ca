#pragma once

// The barcode entry of an order waiting for its pick check: the field (a keyboard-emulating scanner
// types the code and Enter), the enter button, the camera button where the camera scanner may be used,
// and the clear button. It keeps nothing itself: each code goes to `onCode`, the clearing to `onClear`.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;

namespace velmora {
class CustomTextField;
}

namespace velmora::orders {

class OrderBarcodeRow : public QWidget {
    Q_OBJECT
public:
    // `onCode` gets a code as typed (not trimmed); `onClear` runs after the clearing was confirmed.
    OrderBarcodeRow(std::function<void(const QString&)> onCode, std::function<void()> onClear,
                    QWidget* parent = nullptr);

    [[nodiscard]] CustomTextField* field() const { return m_field; }
    [[nodiscard]] QAbstractButton* enterButton() const { return m_enter; }
    [[nodiscard]] QAbstractButton* clearButton() const { return m_clear; }
    void focusField();
    // The field's text as a code: nothing for a blank one.
    void enterText();
    // Asks before the entered codes are cleared.
    void askToClear();
    // A click anywhere in `area` outside the field gives the field the keyboard focus back (a scanner
    // types into whatever holds it), unless the press put it into another input. The field takes it once
    // the button is let go: a button that loses the focus while held down lets its click go.
    void refocusOnPressesIn(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Edges and button sizes of the window's width now.
    void applyWidth();
    void refocusAfterPress();

    std::function<void(const QString&)> m_onCode;
    std::function<void()> m_onClear;
    CustomTextField* m_field = nullptr;
    QAbstractButton* m_enter = nullptr;
    QAbstractButton* m_clear = nullptr;
    QWidget* m_camera = nullptr;
    QHBoxLayout* m_row = nullptr;
    QPointer<QWidget> m_area;
};

} // namespace velmora::orders
