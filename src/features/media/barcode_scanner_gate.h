#pragma once

// The scan control beside a barcode field, shown only where the camera scanner may be used.

#include <QWidget>

#include <functional>

namespace velmora::media {

class BarcodeScannerGate : public QWidget {
    Q_OBJECT
public:
    // Takes the child; it is shown once the camera answer is yes. Until then, and for a no, the gate is
    // an empty box of no size.
    explicit BarcodeScannerGate(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    [[nodiscard]] bool showsChild() const { return m_shown; }

    // For screens that build the button themselves: the built button when the camera may be used,
    // else nothing (and nothing is built).
    [[nodiscard]] static QWidget* maybe(const std::function<QWidget*()>& makeButton);

private:
    QWidget* m_child;
    bool m_shown = false;
};

} // namespace velmora::media
