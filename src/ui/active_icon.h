#pragma once

#include <QWidget>

namespace velmora {

// A green tick or a red cross on a light disc; 0.7 of the size in windows narrower than 700.
class ActiveIcon : public QWidget {
    Q_OBJECT
public:
    ActiveIcon(bool active, qreal size, QWidget* parent = nullptr);
    [[nodiscard]] qreal shownSize() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active;
    qreal m_size;
};

} // namespace velmora
