#pragma once

#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora {

// Shows its content unchanged and reports the content's size after each layout that changed it, once
// the frame has been drawn.
class MeasureSize : public QWidget {
    Q_OBJECT
public:
    MeasureSize(QWidget* content, std::function<void(QSize)> onChange, QWidget* parent = nullptr);
    void setOnChange(std::function<void(QSize)> onChange) { m_onChange = std::move(onChange); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    std::function<void(QSize)> m_onChange;
    std::optional<QSize> m_reported;
    bool m_pending = false;
};

} // namespace velmora
