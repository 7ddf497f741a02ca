#pragma once

// The loading indicators: the spinning-lines ring, the page frame's "Loading..." block around it, and
// a container that shows the ring instead of its content while loading.

#include <QWidget>

class QStackedLayout;
class QVariantAnimation;

namespace velmora {

// A ring of 5 spinning lines, 90 across, lines 2 thick, in the theme's main colour; one turn per 1,500 ms.
class SpinningLines : public QWidget {
    Q_OBJECT
public:
    explicit SpinningLines(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* m_turn;
    double m_angle = 0;
};

// The text "Loading..." at 30 with a soft shadow, 20 gap, the ring and 100 below, centred.
class MiniCustomLoading : public QWidget {
    Q_OBJECT
public:
    explicit MiniCustomLoading(QWidget* parent = nullptr);
};

class CustomLoading : public QWidget {
    Q_OBJECT
public:
    CustomLoading(bool loading, int verticalSpace, QWidget* content, QWidget* parent = nullptr);
    void setLoading(bool loading);
    [[nodiscard]] bool loading() const { return m_loading; }

private:
    bool m_loading;
    QStackedLayout* m_stack;
    QWidget* m_spinner;
    QWidget* m_content;
};

} // namespace velmora
