#pragma once

// A header row that opens and closes a block of content below it with a short animation. The block's
// widgets stay built while it is closed; the chevron (red while open) can sit at either end or, at the
// end, be left out.

#include "ui/look.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace velmora {

class IconView;

struct ExpansionTileOptions {
    QWidget* leading = nullptr;
    std::function<void(bool)> onExpansionChanged;
    QList<QWidget*> children;
    bool initiallyExpanded = false;
    std::optional<QMargins> tilePadding;
    std::optional<QMargins> childrenPadding;
    std::optional<QColor> textColor;
    bool chevronLeading = false; // the chevron at the start (when there is no leading widget)
    bool dense = false;
    std::optional<int> minTileHeight;
    bool hideTrailingIcon = false;
    qreal iconSize = look::tileChevronSize;
    int iconPadding = look::tileChevronPadding;
    // The children take the tile's whole width (tables that share it out between their columns) instead
    // of their own width, centred.
    bool childrenFillWidth = false;
};

class CustomExpansionTile : public QWidget {
    Q_OBJECT
public:
    CustomExpansionTile(QWidget* title, ExpansionTileOptions options = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!m_expanded); }

    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    // The chevron, or nothing when the tile shows none.
    [[nodiscard]] IconView* chevron() const { return m_chevron; }
    // How far the block is open, 0 to 1.
    [[nodiscard]] qreal openFactor() const { return m_factor; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFactor(qreal factor);
    // The open block's height at the tile's width.
    [[nodiscard]] int fullBlockHeight() const;
    // The chevron and the title's colour of the open or closed tile: one built open shows it as one
    // opened by a click does.
    void showOpenness();

    ExpansionTileOptions m_options;
    bool m_expanded;
    qreal m_factor;
    QWidget* m_header;
    QWidget* m_title;
    QWidget* m_body;
    IconView* m_chevron = nullptr;
    QVariantAnimation* m_animation;
};

} // namespace velmora
