#include "features/media/barcode_scanner_gate.h"

#include "features/media/camera_availability.h"

#include <QCoroCore>
#include <QHBoxLayout>

namespace velmora::media {

BarcodeScannerGate::BarcodeScannerGate(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child) {
        m_child->setParent(this);
        m_child->hide();
        layout->addWidget(m_child);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QCoro::connect(CameraAvailability::resolve(), this, [this](bool usable) {
        if (!usable || !m_child) return;
        m_shown = true;
        m_child->show();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        updateGeometry();
    });
}

QSize BarcodeScannerGate::sizeHint() const {
    return m_shown ? m_child->sizeHint() : QSize(0, 0);
}

QWidget* BarcodeScannerGate::maybe(const std::function<QWidget*()>& makeButton) {
    return CameraAvailability::known() && makeButton ? makeButton() : nullptr;
}

} // namespace velmora::media

#include "moc_barcode_scanner_gate.cpp"
