#pragma once

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QString>
#include <QWidget>

namespace velmora {

class FitTextLabel;

// A section header: grey icon, a short divider, the grey title (shrinking to 12) with an optional glow,
// and an optional help tooltip.
class Header : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString tooltipTitle;
        QWidget* tooltipDescription = nullptr;
        int startSpace = look::headerStart;
        int gapAfterTitle = look::headerGapAfterTitle;
        bool glow = true;
    };
    Header(const QString& title, IconGlyph icon, Options options, QWidget* parent = nullptr);
    Header(const QString& title, IconGlyph icon, QWidget* parent = nullptr)
        : Header(title, icon, Options{}, parent) {}
    [[nodiscard]] FitTextLabel* title() const { return m_title; }
    [[nodiscard]] QWidget* tooltip() const { return m_tooltip; }

private:
    FitTextLabel* m_title;
    QWidget* m_tooltip = nullptr;
};

} // namespace velmora
