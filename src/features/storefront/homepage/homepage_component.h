#pragma once

// One block kind of the homepage builder as a widget: in the palette a small tile (icon and title) that
// the merchant drags onto the homepage; in the builder's list the editor of one placed block, with its
// assignment, its actions (edit, paste style, copy style, remove), its reorder handle and, in its body,
// the primary style, the section tree with every tool and the recommended picture sizes. The card keeps
// no data of its own: it edits the block's sections in place and reports each decision to the builder.

#include "features/storefront/general_theme_widget.h"
#include "features/storefront/homepage/homepage_blocks.h"
#include "ui/card.h"

#include <QPointer>

#include <functional>
#include <optional>

class QTimer;

namespace velmora {
class CustomExpansionTile;
}

namespace velmora::storefront::homepage {

// The drag data of a palette item: its kind.
inline constexpr const char* kBlockKindMime = "application/x-velmora-homepage-block";

class HomepageComponent;

struct HomepageComponentOptions {
    QColor backgroundColor;
    IconGlyph icon;
    QColor accentColor;
    QString title;
    HomepageComponentType type = HomepageComponentType::menuList;
    // 0: the width the layout gives.
    int width = 0;
    std::optional<int> index;
    int iconRotation = 0;
    std::optional<QString> assignedName;
    bool canAssign = true;
    bool canDelete = false;
    bool draggable = true;
    bool longPressToDrag = false;
    std::function<void()> onDragStarted;
    bool showcase = true;
    bool showReorderHandle = false;
    // The styles of the block's department (primary choices) and every loaded style by table.
    QList<ThemingEntity> themingStyles;
    DepartmentStyles allThemes;
    std::optional<ThemingModel> selectedStyle;
    std::function<void(const ThemingModel&)> selectedStyleCallback;
    // The block's tree, edited in place; it must outlive the card.
    QList<ThemingSectionEntity>* sections = nullptr;
    std::optional<qint64> componentTypeID;
    std::function<void(const SectionPath& section, qint64 styleID)> onReferenceStyleChanged;
    bool isExpanded = false;
    std::function<void(bool)> onExpanded;
    std::function<void(HomepageComponent*)> onAssign;
    std::function<void(int)> onDelete;
    std::function<void()> onCopy;
    std::function<void()> onPaste;
    // The reorder handle was let go at a point of the screen.
    std::function<void(int from, QPoint globalPoint)> onReorderDropped;
};

// The primary-style choice `styleID` among `styles`: the entry with that style id and its decoded tools;
// none when no entry has it.
[[nodiscard]] std::optional<ThemingModel> chosenPrimaryStyle(const QList<ThemingEntity>& styles,
                                                             qint64 styleID);

class HomepageComponent final : public Panel {
    Q_OBJECT
public:
    explicit HomepageComponent(HomepageComponentOptions options, QWidget* parent = nullptr);

    [[nodiscard]] const HomepageComponentOptions& options() const { return m_options; }
    [[nodiscard]] CustomExpansionTile* tile() const { return m_tile; }
    [[nodiscard]] GeneralThemeWidget* tree() const { return m_tree; }
    // The merchant chose a primary style in the card's chooser.
    void choosePrimaryStyle(qint64 styleID);
    // The body drawn again (a tool value changed).
    void redrawBody();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QWidget* buildHeader(bool wide);
    [[nodiscard]] QWidget* buildIcon(int size) const;
    [[nodiscard]] QWidget* buildTitle(bool wide) const;
    [[nodiscard]] QWidget* buildAssignArea(bool wide);
    [[nodiscard]] QWidget* buildActionIcons(int size, int iconSize);
    [[nodiscard]] QWidget* buildReorderHandle();
    [[nodiscard]] QWidget* buildArrow();
    [[nodiscard]] GeneralThemeSetup treeSetup();
    [[nodiscard]] QWidget* buildRecommendedResolutions(const ThemingSectionEntity& section) const;
    void startDrag();

    HomepageComponentOptions m_options;
    CustomExpansionTile* m_tile = nullptr;
    GeneralThemeWidget* m_tree = nullptr;
    QTimer* m_longPress = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_dragReady = false;
};

} // namespace velmora::storefront::homepage
