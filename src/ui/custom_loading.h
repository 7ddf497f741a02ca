#pragma once

// The loading indicators: the spinning-lines ring, the small progress circle, the page frame's
// "Loading..." block around the ring, and a container that shows the ring instead of its content while
// loading.

#include "ui/app_theme.h"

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

    // The ring turns only while it is shown: a hidden one (a page frame's loading block after the
    // load) would otherwise wake the program sixty times a second.
    [[nodiscard]] bool turning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_turn;
    double m_angle = 0;
};

// An indeterminate progress circle: three quarters of a ring, `stroke` wide inside the widget's square,
// turning once per look::progressRingTurnMs while it is shown (still when animations are instant). The
// caller gives it its size.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(ThemeColor color, qreal stroke, QWidget* parent = nullptr);
    // Keeps the ring in the middle of its parent (a button that shows it instead of its label).
    void centreInParent();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followParent();

    ThemeColor m_color;
    qreal m_stroke;
    QVariantAnimation* m_turn;
    qreal m_angle = 0;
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
