#pragma once

// The theming tool format: one tool is one parameter of a storefront style (a toggle, a colour, a
// bilingual text, ...). The look editors show one control per tool and save the merchant's choice as a
// one-entry map from the tool's key name to its value (toServerJson); the same maps are read back onto
// the tools with applySavedValues. The "options" text carries tokens that steer how a tool is shown.

#include "core/record.h"

#include <QStringList>

namespace velmora {

struct ThemingToolModel;

// The value of a reference table tool (type 7): the chosen style of the referred table with its tools.
struct TableValuesEntity {
    std::optional<qint64> styleID;
    std::optional<QList<ThemingToolModel>> customParametersUnconverted;
    // Saved entries (one-entry maps) not yet applied to the tools.
    std::optional<Json> parametersToLoad;
    // Whether "parametersToLoad" has been applied, so that saved entries are applied once and later
    // edits stay.
    bool loaded = false;

    // The saved value of each tool of "customParametersUnconverted", in order; a tool without a key name
    // gives an empty map in its place.
    [[nodiscard]] Json customParameters() const;

    VELMORA_RECORD(TableValuesEntity)
};

// One choice of a drop-down tool.
struct DropDownThemingToolModel {
    std::optional<QString> value;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;

    VELMORA_RECORD(DropDownThemingToolModel)
};

// The tool types ("typeID"). Any other value is a tool with no value: not saved and not shown.
enum class ThemingToolType : qint64 {
    Toggle = 1,
    Number = 2,
    Color = 3,
    DropDown = 4,
    Decimal = 5,
    Url = 6,
    ReferenceTable = 7,
    BilingualText = 8,
};

// A tool's place in a combined row: the "c_<group>_<position>" token of its options.
struct ThemingToolSlot {
    qint64 group = 0;
    qint64 position = 0;
};

struct ThemingToolModel {
    std::optional<qint64> typeID;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> keyName;
    std::optional<QString> hintEn;
    std::optional<QString> hintAr;
    std::optional<bool> toggleDefaultValue;
    std::optional<qint64> numberDefaultValue;
    std::optional<double> doubleDefaultValue;
    // "#" + red, green, blue, alpha; six digits without alpha mean opaque.
    std::optional<QString> colorDefaultValue;
    std::optional<QString> urlValue;
    std::optional<QString> textValueEn;
    std::optional<QString> textValueAr;
    std::optional<QString> options;
    // Reference table (type 7): the style table whose styles can be chosen, the chosen style, and that
    // style's own tools and values. The tools are never written by toJson().
    std::optional<QString> tableNameDefaultValue;
    std::optional<qint64> tableDefaultStyleID;
    std::optional<TableValuesEntity> tableValues;
    // Drop-down (type 4): the chosen choice, a record of its own equal to one of the offered ones.
    std::optional<DropDownThemingToolModel> dropDownDefaultValue;
    std::optional<QList<DropDownThemingToolModel>> dropDownValues;

    // The saved value as a map of at most one entry, key name to value: {} without a key name or for a
    // type outside 1 to 8.
    [[nodiscard]] Json toServerJson() const;

    // Applies one saved value (as toServerJson writes it) by the tool's type; a value of the wrong kind
    // changes nothing (an integer is no decimal, and a reference value keeps the chosen style unless its
    // "styleID" reads as an integer).
    void applySavedValue(const Json& value);
    // Applies every one-entry map of `entries` (a list) that holds a tool's key name to that tool, in
    // list order, so the last one wins.
    static void applySavedValues(QList<ThemingToolModel>& tools, const Json& entries);
    // A reference table tool about to be shown with the tools of its chosen style: without table values
    // they start as those tools; saved entries still to load are applied to them once.
    void prepareTableValues(const QList<ThemingToolModel>& chosenStyleTools);

    // "nameEn" / "hintEn" when the interface locale is exactly "en", else the Arabic text; no fall-back.
    [[nodiscard]] std::optional<QString> localizedName() const;
    [[nodiscard]] std::optional<QString> localizedHint() const;

    // ---- option tokens (blanks around the options text are ignored) ----
    // "d_...": the tool is never shown.
    [[nodiscard]] bool isRemoved() const;
    // Exactly "hidden": shown only while another tool of its list reveals it.
    [[nodiscard]] bool isHidden() const;
    // The key names this tool reveals in its present state: a toggle with "s_0{...}" while off or unset,
    // with "s_1{...}" while on; a drop-down with "s_<value>{" while that value is chosen. Either way the
    // names are those of the options text's first brace group.
    [[nodiscard]] QStringList revealedKeyNames() const;
    // The names between the first "{" of an options text and the next "}", each trimmed, empty ones
    // dropped; none without such a pair.
    [[nodiscard]] static QStringList keysInOptions(const QString& options);
    // The tool's slot in a combined row; bilingual texts never combine.
    [[nodiscard]] std::optional<ThemingToolSlot> combinedSlot() const;
    // The most characters per language of a bilingual text: "max_<n>", else 50.
    [[nodiscard]] qint64 maxTextLength() const;
    // Whether a whole-number input also takes a leading minus: options exactly "negative" for a tool
    // shown alone, the token anywhere in a combined row.
    [[nodiscard]] bool acceptsNegative(bool inCombinedRow) const;
    // Whether the tool is shown among `list`: a known type, not removed, and when hidden revealed by
    // another tool of the list.
    [[nodiscard]] static bool isShown(const ThemingToolModel& tool, const QList<ThemingToolModel>& list);

    VELMORA_RECORD(ThemingToolModel)
};

} // namespace velmora
