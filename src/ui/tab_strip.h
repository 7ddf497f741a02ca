#pragma once

// The strip of tabs over a screen's parts (the opt-out words and contacts, the ratings' states, a form's
// sections): plain texts, the chosen one in its colour over its line, or filled. A screen says what
// differs in a `TabStripStyle`; it writes no tab bar style sheet of its own. It is a QTabBar: the
// screen adds its tabs, sets their texts in its retranslate() and hears currentChanged.
//
//     m_tabs = new TabStrip({.line = look::ratingsRowBorder, .expanding = true});
//     m_tabs->setTabCount(3);

#include "ui/app_theme.h"
#include "ui/look.h"

#include <QColor>
#include <QFont>
#include <QTabBar>

#include <optional>

namespace velmora {

struct TabStripStyle {
    ThemeColor text = look::greyText;
    ThemeColor chosen = &DashboardPalette::color1; // the chosen tab's text and underline
    int indicator = look::tabStripIndicator;       // the chosen tab's underline; 0: none
    QColor line;                                   // a 1-pixel line under every tab; none when invalid
    // The chosen tab filled with this colour (its text then `chosenText`), rounded by `radius`.
    std::optional<ThemeColor> chosenFill;
    QColor chosenText;
    int radius = 0;
    int paddingX = look::tabStripPaddingX;
    int paddingY = look::tabStripPaddingY;
    int height = 0;    // the strip's fixed height; 0: as its texts need
    int tabHeight = 0; // each tab's least height; 0: as its text needs
    // The strip's own ground and outline (a segmented choice), rounded by `radius`; none when invalid.
    QColor ground;
    QColor groundBorder;
    std::optional<QFont> font;
    bool expanding = false; // the tabs share the strip's width
    bool boldChosen = false;
    // Segments standing inside the ground: this far from its edges and from each other (an even width).
    int inset = 0;
    int groundRadius = -1; // the ground's own radius; -1: `radius`
    int chosenWeight = 0;  // the chosen tab's font weight (500 a medium one); 0: as the others
};

class TabStrip : public QTabBar {
public:
    explicit TabStrip(TabStripStyle style = {}, QWidget* parent = nullptr);

    // As many tabs as `count` (their texts set by the screen's retranslate()).
    void setTabCount(int count);
    void setTabTexts(const QStringList& texts);
    [[nodiscard]] const TabStripStyle& stripStyle() const { return m_style; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TabStripStyle m_style;
};

} // namespace velmora
