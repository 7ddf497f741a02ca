#pragma once

// The parts every panel of the order screens is made of: its title line (an icon in the dashboard
// colour and the title) and the white rounded box under it.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::orders {

[[nodiscard]] QWidget* panelTitle(IconGlyph icon, const QString& title, QWidget* parent);
[[nodiscard]] QWidget* panelDivider(QWidget* parent);

// A cell text of a panel's table, centred unless told otherwise.
[[nodiscard]] QLabel* panelText(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                                Qt::Alignment alignment = Qt::AlignCenter);
// A server date in local time in the pattern (Western digits); empty without a readable date.
[[nodiscard]] QString panelDate(const std::optional<QString>& date, const QString& pattern);

// One column of a panel's table: a fixed width, or else a share of the width left, never narrower than
// `minimum` (what its cells need to be read whole).
struct PanelColumn {
    int width = 0;
    int stretch = 1;
    int minimum = 0;
};
// A table row: the cells (nullptr: an empty cell) in the columns' widths and shares, of a fixed height.
[[nodiscard]] QWidget* panelRow(const QList<PanelColumn>& columns, const QList<QWidget*>& cells, int height,
                                QWidget* parent);
// The heading row of such a table: the titles, centred, in the heading font.
[[nodiscard]] QWidget* panelHeading(const QList<PanelColumn>& columns, const QStringList& titles, int height,
                                    QWidget* parent);

// The 110 by 30 buttons of the order dialogs (Cancel, Confirm); grey while they cannot act.
[[nodiscard]] QPushButton* dialogButton(const QString& label, const QColor& fill, const QColor& ink,
                                        QWidget* parent);

// A panel that draws itself anew when its window crosses the wide/narrow breakpoint. The panel calls
// `rebuild()` once it is made; `build` then fills the emptied column for the width class of the moment.
class BreakpointPanel : public QWidget {
    Q_OBJECT

public:
    explicit BreakpointPanel(QWidget* parent = nullptr);
    [[nodiscard]] bool drawnWide() const { return m_wide.value_or(true); }

protected:
    void rebuild();
    virtual void build(QVBoxLayout* column, bool wide) = 0;

private:
    std::optional<bool> m_wide;
    QWidget* m_body = nullptr;
};

// A folding section of the order screens: a heading (a panel's title line) over the content.
[[nodiscard]] QWidget* foldingSection(QWidget* heading, QList<QWidget*> content, bool expanded,
                                      std::function<void(bool)> changed, QWidget* parent);

// White, corners rounded 10, a grey border and a light shadow drawn inside its own rectangle.
class PanelBox : public QWidget {
public:
    explicit PanelBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::orders
