#pragma once

// The thin bar of a load or a share: filled from the start edge by its value (0..1), or, while busy, a
// third of it sweeping across (still when animations are instant). Track and fill colours are the
// caller's or the style table's.

#include "ui/app_theme.h"

#include <QWidget>

class QVariantAnimation;

namespace velmora {

class ProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ProgressLine(QWidget* parent = nullptr);

    void setValue(double share); // clamped to 0..1; ends the busy sweep
    [[nodiscard]] double value() const { return m_value; }
    void setBusy(bool busy);
    [[nodiscard]] bool busy() const { return m_busy; }
    void setColours(ThemeColor fill, ThemeColor track);
    void setRadius(int radius);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sweep();

    double m_value = 0;
    bool m_busy = false;
    ThemeColor m_fill = &DashboardPalette::color1;
    ThemeColor m_track = QColor();
    int m_radius = 0;
    double m_phase = 0;
    QVariantAnimation* m_sweep;
};

} // namespace velmora
