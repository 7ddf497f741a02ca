#pragma once

// Storefront styles and their parameter sections. For each department (a page or a kind of homepage
// block, named by a style table such as "Themingcart") the platform offers styles whose parameter
// instructions list theming tools, flat or grouped into nested sections. The section records parse
// their JSON by hand and more strictly than the common record form: values are taken as they are, and a
// value of another JSON type fails the parse.

#include "models/store/theming_tool_model.h"

namespace velmora {

// One section of a style's parameters; sections nest.
struct ThemingSectionEntity {
    QString sectionID;
    std::optional<QString> sectionNameEn;
    std::optional<QString> sectionNameAr;
    bool isMainSection = false;
    // For a section that refers to another style table: that table.
    QString sectionTable;
    std::optional<qint64> styleID;
    std::optional<QList<ThemingToolModel>> tools;
    std::optional<QList<ThemingSectionEntity>> sections;

    // fromJson fails (ConversionError) on a value of the wrong JSON type, "sections" also under
    // "Sections"; toJson writes all eight keys, unset ones as null.
    VELMORA_RECORD(ThemingSectionEntity)
    // A deep copy through the JSON form: drop-down choices equal to the listed ones, and no reference
    // table values.
    [[nodiscard]] ThemingSectionEntity clone() const;
};

// The merchant's saved values of one section, as a saved custom-parameters text holds them (a JSON list
// of these). Each key is read in camel case first and in Pascal case when that is missing or null.
struct MerchantSectionThemeEntity {
    // A number is taken as its decimal text.
    std::optional<QString> sectionID;
    std::optional<QString> sectionName;
    std::optional<bool> isMainSection;
    std::optional<QString> sectionTable;
    std::optional<qint64> styleID;
    // Each tool's saved value under its key name (an object).
    std::optional<Json> tools;
    std::optional<QList<MerchantSectionThemeEntity>> sections;

    static constexpr std::string_view kTypeName = "MerchantSectionThemeEntity";
    [[nodiscard]] static MerchantSectionThemeEntity fromJson(const Json& json);
    // "sectionID" and "sections" only when set; the other five keys always.
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] QString toString() const;
};

// One style of a storefront department, as the backend lists the styles of a department.
struct ThemingEntity {
    std::optional<qint64> id;
    std::optional<qint64> styleID;
    std::optional<QString> tableName;
    std::optional<QString> styleName;
    std::optional<QString> photoURLString;
    // A JSON text: a list of tool objects or a list of section objects.
    std::optional<QString> instructionParameters;

    // The instructions as a flat tool list. Fails (ConversionError) on a text that is
    // no JSON or not a list of objects.
    [[nodiscard]] QList<ThemingToolModel> instructionParametersConverted() const;
    // The instructions as sections. Never fails: on any error it writes a debug line and gives one
    // fallback section (empty identifier and table, not main, no tools).
    [[nodiscard]] QList<ThemingSectionEntity> instructionParametersAsSections() const;

    VELMORA_RECORD(ThemingEntity)
};

// A style with its parameter sections already structured.
struct ThemingStyleWithSectionsEntity {
    std::optional<qint64> id;
    std::optional<qint64> styleID;
    std::optional<QString> tableName;
    std::optional<QString> styleName;
    std::optional<QString> photoURLString;
    std::optional<QList<ThemingSectionEntity>> sections;
    VELMORA_RECORD(ThemingStyleWithSectionsEntity)
};

// A style as the look editors offer it for choice; built in memory only.
struct ThemingModel {
    qint64 styleID = 0;
    QList<ThemingToolModel> tools;
    std::optional<QString> styleName;
    std::optional<QString> photoURLString;
    // The style's 1-based position in the list it is offered in.
    std::optional<qint64> ordinal;

    // Nothing for a style without "styleID"; the tools as instructionParametersConverted() gives them.
    [[nodiscard]] static std::optional<ThemingModel> fromEntity(const ThemingEntity& entity);
    // The name followed by the ordinal, or without one the style id, in parentheses.
    [[nodiscard]] QString displayName() const;
};

} // namespace velmora
