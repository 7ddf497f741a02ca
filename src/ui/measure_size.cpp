#include "ui/measure_size.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

MeasureSize::MeasureSize(QWidget* content, std::function<void(QSize)> onChange, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_onChange(std::move(onChange)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->installEventFilter(this);
}

bool MeasureSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize && !m_pending) {
        m_pending = true;
        // After the frame in which the size changed has been drawn.
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            const QSize size = m_content->size();
            if (m_reported == size) return;
            m_reported = size;
            if (m_onChange) m_onChange(size);
        });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

#include "moc_measure_size.cpp"
