#pragma once

// The section tree of a storefront page as the merchant edits it: the primary-style chooser, then every
// section as a node with a header (its name and, for a section that refers to another style table, the
// chooser of that table's style) and a body (its tools as controls, its nested sections as an indented
// tree with connector lines). The view decides nothing: choices go up to its owner, and tool values are
// written into the tools of the owner's tree, which the view edits in place.

#include "features/storefront/theming/theming_sync_helper.h"
#include "features/storefront/tool_controls.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora::storefront {

// A section of the tree by the positions leading to it from the top level.
using SectionPath = QList<qsizetype>;

// The section at `path` of `sections`; null when the tree no longer has it.
[[nodiscard]] ThemingSectionEntity* sectionAt(QList<ThemingSectionEntity>& sections, const SectionPath& path);

// The choices of a style chooser: one per style that has a style id, numbered from 1 among them.
[[nodiscard]] QList<ThemingModel> primaryStyleChoices(const QList<ThemingStyleWithSectionsEntity>& styles);
[[nodiscard]] QList<ThemingModel> referenceStyleChoices(const QList<ThemingEntity>& styles);

struct GeneralThemeSetup {
    // The page's name, in the primary chooser's help.
    QString title;
    // The owner's tree: drawn and edited in place; it must outlive the drawing.
    QList<ThemingSectionEntity>* sections = nullptr;
    // The styles of each reference table loaded so far.
    DepartmentStyles allThemes;
    std::function<void(const SectionPath& section, qint64 styleID)> onReferenceStyleChanged;
    // The primary styles to offer; none: no primary-style row.
    std::optional<QList<ThemingStyleWithSectionsEntity>> themingStyles;
    std::optional<ThemingModel> selectedStyle;
    std::function<void(qint64 styleID)> onStyleChanged;
    // After every tool edit.
    std::function<void()> onValueChanged;
    // Key names of tools never drawn (at any depth); their values stay in the tree.
    QSet<QString> hiddenToolKeys;
    // Drawn in a node's body after its tools and before its nested sections (null: nothing).
    std::function<QWidget*(const ThemingSectionEntity& section)> afterTools;
};

class GeneralThemeWidget final : public QWidget {
    Q_OBJECT
public:
    explicit GeneralThemeWidget(GeneralThemeSetup setup, QWidget* parent = nullptr);

    // A new tree or new choices: drawn again, the text inputs made afresh from the tools.
    void setSetup(GeneralThemeSetup setup);
    // Draws the tree again as it now is (the old drawing goes once control returns to the event loop).
    void redraw();

protected:
    // A click outside the text fields takes the keyboard focus from them.
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct NodeParts {
        QWidget* header = nullptr;
        QWidget* body = nullptr;
    };
    [[nodiscard]] QWidget* buildPrimaryRow();
    [[nodiscard]] NodeParts buildNodeParts(ThemingSectionEntity& section, const SectionPath& path);
    [[nodiscard]] QWidget* buildHeader(ThemingSectionEntity& section, const SectionPath& path);
    [[nodiscard]] QWidget* buildReferenceChooser(const ThemingSectionEntity& section,
                                                 const SectionPath& path);
    [[nodiscard]] QWidget* buildTreeChildren(QList<ThemingSectionEntity>& children, qsizetype from,
                                             const SectionPath& parent);
    [[nodiscard]] QWidget* buildToolsWrap(QList<ThemingToolModel>& tools);
    [[nodiscard]] ToolControlContext toolContext();

    GeneralThemeSetup m_setup;
    NestedToolInputs m_inputs;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    bool m_redrawQueued = false;
};

} // namespace velmora::storefront
