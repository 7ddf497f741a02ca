#pragma once

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

class QVariantAnimation;

namespace velmora {

class FitTextLabel;

// The coloured tile of the app settings page.
class SettingsButton : public QAbstractButton {
    Q_OBJECT
public:
    SettingsButton(const QString& title, IconGlyph icon, ThemeColor background, std::function<void()> action,
                   QWidget* parent = nullptr);
    [[nodiscard]] FitTextLabel* title() const { return m_title; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void replayFrom(double fraction);
    IconGlyph m_icon;
    ThemeColor m_background;
    FitTextLabel* m_title;
    QVariantAnimation* m_buttonAnim;
    double m_progress = 1.0;
};

} // namespace velmora
