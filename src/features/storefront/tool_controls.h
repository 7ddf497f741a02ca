#pragma once

// The controls with which a merchant edits the theming tools of a section: one small tinted box per tool
// (its name, its control and a help badge), a combined row for tools that share one, and for a reference
// tool the chooser of its style followed by the controls of that style's own tools. The controls keep no
// value of their own: each change is written into the tool (by ThemeManager's rules) and reported, and
// the caller draws again when the shape of the list may have changed.
//
// Text inputs: a top-level list keeps them in its ThemingToolList; the tools nested under reference tools
// keep theirs in a NestedToolInputs that the caller owns beside the list, one per drawn tree.

#include "features/storefront/theming/theme_manager.h"
#include "models/store/theming_records.h"

#include <QHash>
#include <QStringList>

#include <functional>

class QFont;
class QWidget;

namespace velmora::storefront {

// The text inputs of the tools nested under reference tools, found by the tool's identity and made
// (filled from the tool) on first use.
class NestedToolInputs {
public:
    [[nodiscard]] ThemingToolInputs& inputsFor(const ThemingToolModel& tool);
    // After the nested tools were replaced (another style chosen, another tree loaded).
    void clear() { m_inputs.clear(); }

private:
    QHash<const ThemingToolModel*, ThemingToolInputs> m_inputs;
};

// What every control of one drawing shares.
struct ToolControlContext {
    // The styles that reference tools may offer.
    QList<ThemingEntity> styles;
    // Its width picks the wide or narrow measurements; none counts as narrow.
    const QWidget* window = nullptr;
    // After every change written into a tool.
    std::function<void()> onChanged;
    // After a change that may show, hide or replace tools (a toggle, a drop-down choice, a reference
    // style): the caller draws the list again.
    std::function<void()> onRedraw;
    NestedToolInputs* nestedInputs = nullptr;
    // A view-only page: every control is drawn disabled.
    bool readOnly = false;
    // The "table::styleID" of every style open on the way down to this list. A reference style already
    // open above, or deeper than the depth limit, is offered but not opened again.
    QStringList openStyles;
};

// The inputs of the tool at a position of the list being drawn.
using ToolInputsAt = std::function<ThemingToolInputs&(qsizetype)>;

// The measurements of wide (at least 700) and narrow windows.
struct ToolMeasures {
    int nameTextSize;
    int fieldTextSize;
    int boxHeight;
    int numberFieldWidth;
    int swatchSize;
    double checkScale;
    int bilingualMinWidth;
};
[[nodiscard]] ToolMeasures toolMeasures(bool wide);
[[nodiscard]] QColor toolTint(std::optional<qint64> typeID);

class ToolControls {
public:
    ToolControls() = delete;

    // The controls of the tool at `index` of `tools`: one box, or for a reference tool its chooser followed
    // by the controls of its nested tools; a tool that gets no control yields one empty box of zero size.
    [[nodiscard]] static QList<QWidget*> convertedParameter(const ToolControlContext& context,
                                                            QList<ThemingToolModel>& tools, qsizetype index,
                                                            const ToolInputsAt& inputsAt);
    [[nodiscard]] static QList<QWidget*> convertedParameter(const ToolControlContext& context,
                                                            ThemingToolList& list, qsizetype index);
    // The control of a tool of typeID 1 to 6 alone, for a combined row; the empty box for any other.
    [[nodiscard]] static QWidget* buildBareControl(const ToolControlContext& context,
                                                   QList<ThemingToolModel>& tools, qsizetype index,
                                                   ThemingToolInputs& inputs);
    // The labelled one-line field of one language of a bilingual tool.
    [[nodiscard]] static QWidget* buildTextField(const QString& label, Qt::LayoutDirection direction,
                                                 const SharedTextController& controller,
                                                 std::function<void(const QString&)> onChanged, int maxLength,
                                                 const ToolMeasures& measures);
    [[nodiscard]] static int getTextWidth(const QString& text, const QFont& font);
    [[nodiscard]] static int calculateDropdownWidth(const QStringList& texts, const QFont& font);
    [[nodiscard]] static QWidget* emptyBox();
    // The width of a link field showing `text`: the text's width at size 16, plus 40, at most 600.
    [[nodiscard]] static int urlFieldWidth(const QString& text);
    // The property of a control that takes a line of the flow to itself, at the line's width (a bilingual
    // text, whose whole text is what the merchant reads).
    static constexpr const char* kFullLine = "toolFullLine";
};

} // namespace velmora::storefront
