#pragma once

// The value rules of the look editors' theming tools: laying saved values over a style's tools, carrying
// typed texts over to the tools of another style, the combined rows, and what each tool's control writes
// into its tool. The tools stay plain records; the editors keep each tool's text inputs beside it.

#include "core/color.h"
#include "models/store/theming_tool_inputs.h"
#include "models/store/theming_tool_model.h"

namespace velmora {

struct ThemingEntity;
struct ThemingModel;

// A tool list as a look editor keeps it: the records, and at the same positions the text inputs that
// their controls show.
struct ThemingToolList {
    QList<ThemingToolModel> tools;
    QList<ThemingToolInputs> inputs;

    ThemingToolList() = default;
    // Each tool's inputs filled from it.
    explicit ThemingToolList(QList<ThemingToolModel> tools);

    // The inputs of the tool at `index`, made and filled from the tool when missing.
    [[nodiscard]] ThemingToolInputs& inputsAt(qsizetype index);
};

class ThemeManager {
public:
    ThemeManager() = delete;

    // Lays a list of one-entry maps (key name to saved value) over the tools in place: for each tool
    // every map naming it in order, so the last one wins; a value of the wrong kind, or null, changes
    // nothing. The inputs of every named tool then show its values. Returns `tools`.
    static ThemingToolList& modifyDefaultValuesWithCurrent(const Json& current, ThemingToolList& tools);
    // After a change of style: the bilingual texts typed into `oldTools` go to the new tools of the same
    // key name (and their inputs), so that what the merchant wrote survives. The second form serves a
    // section tree (collectAllTools), whose inputs are made when it is drawn.
    static void preserveTextValuesByKeyName(ThemingToolList& newTools,
                                            const QList<ThemingToolModel>& oldTools);
    static void preserveTextValuesByKeyName(const QList<ThemingToolModel*>& newTools,
                                            const QList<ThemingToolModel>& oldTools);
    // The key list of an options text: the names of its first brace group.
    [[nodiscard]] static QStringList extractKeysFromOptions(const std::optional<QString>& options);

    // The tools drawn in one combined row with the tool at `index`, in drawing order (by position, then by
    // place in the list), that tool included; empty for a tool outside any row. The first one leads and
    // draws the whole row; the others draw nothing by themselves.
    [[nodiscard]] static QList<qsizetype> combinedRowMembers(const QList<ThemingToolModel>& tools,
                                                             qsizetype index);
    [[nodiscard]] static bool leadsCombinedRow(const QList<ThemingToolModel>& tools, qsizetype index);

    // ---- reference tools ----
    // The styles a reference tool offers: those of `styles` of its table that have a style id, in order,
    // each with its tools decoded afresh (a style whose instructions do not read offers no tools).
    [[nodiscard]] static QList<ThemingModel> offeredStyles(const ThemingToolModel& tool,
                                                           const QList<ThemingEntity>& styles);
    // The position among `offered` of the tool's chosen style, if offered.
    [[nodiscard]] static std::optional<qsizetype> chosenStyle(const ThemingToolModel& tool,
                                                              const QList<ThemingModel>& offered);
    // Makes the nested tools ready when the tool is first drawn: the chosen style's tools, with the saved
    // values not yet applied laid over them once; later drawings keep the merchant's edits.
    static void prepareNestedTools(ThemingToolModel& tool, const QList<ThemingModel>& offered);

    // ---- what a control writes into its tool ----
    // Toggle: the negation, an unset value counting as off.
    static void flipToggle(ThemingToolModel& tool);
    // Whole number and decimal: the number the field's text reads as; unset when it reads as none.
    static void writeNumberText(ThemingToolModel& tool, const QString& text);
    static void writeDecimalText(ThemingToolModel& tool, const QString& text);
    // Colour: "#rrggbbaa", lower-case. The swatch starts from the stored text, transparent when that does
    // not read as a colour, and writes that start once when it is first shown.
    static void writeColor(ThemingToolModel& tool, Argb color);
    [[nodiscard]] static Argb startingColor(const ThemingToolModel& tool);
    static void writeDropDownChoice(ThemingToolModel& tool, const DropDownThemingToolModel& choice);
    static void writeUrl(ThemingToolModel& tool, const QString& text);
    // Reference: the chosen style, whose own tools and defaults replace the nested tools (nothing typed
    // under the previous style is carried over).
    static void writeReferenceStyle(ThemingToolModel& tool, const ThemingModel& style);
    // Bilingual text: one language's text as typed.
    static void writeText(ThemingToolModel& tool, bool english, const QString& text);
};

} // namespace velmora
