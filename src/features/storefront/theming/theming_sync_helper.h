#pragma once

// The section trees of the storefront styles as the look editors edit them. A style's platform tree is
// merged with the merchant's saved sections (their values and their choices of reference styles, whose
// own trees are hung beneath the referring section), and an edited tree is turned back into the saved
// form: a JSON list of section maps whose "tools" map covers each section's whole subtree.

#include "models/store/theming_records.h"

#include <QHash>
#include <QSet>

namespace velmora {

// The styles of each style table (theming department) that the caller has loaded; a table that is not
// a key has no styles.
using DepartmentStyles = QHash<QString, QList<ThemingEntity>>;

class ThemingSyncHelper {
public:
    ThemingSyncHelper() = delete;

    // How many reference levels a merge resolves below a section.
    static constexpr int kNestingBudget = 12;

    // The platform's sections carrying the merchant's values and style choices, as new sections; without
    // merchant sections plain copies of the platform's. Neither input is changed.
    [[nodiscard]] static QList<ThemingSectionEntity>
    mergeSectionsWithMerchantOverrides(const QList<ThemingSectionEntity>& platformSections,
                                       const QList<MerchantSectionThemeEntity>& merchantSections,
                                       const DepartmentStyles& departmentStyles);
    // The sections of style `styleID` of `sectionTable`, each reference section with its own chosen
    // style resolved beneath it, at most `depth` levels deep. A style already on the path (`visited`
    // holds "table::styleID" keys), an exhausted depth or a style not loaded gives nothing.
    [[nodiscard]] static QList<ThemingSectionEntity>
    resolveStyleSubtree(const QString& sectionTable, qint64 styleID, int depth, const QSet<QString>& visited,
                        const DepartmentStyles& departmentStyles);
    // Writes one saved value into the tool by its type (its own rules: a value of the wrong kind clears
    // most tools). Never throws: a value that cannot be written leaves a "WARN: failed to apply merchant
    // value for tool ..." debug line.
    static void applyMerchantValueToTool(ThemingToolModel& tool, const Json& value);

    // The tools of every section at any depth, parents' before children's: the tools themselves.
    [[nodiscard]] static QList<ThemingToolModel*> collectAllTools(QList<ThemingSectionEntity>& sections);
    // The reference tables named by the non-main sections at any depth.
    static void collectReferenceTables(const QList<ThemingSectionEntity>& sections, QSet<QString>& tables);
    static void collectMerchantReferenceTables(const QList<MerchantSectionThemeEntity>& merchantSections,
                                               QSet<QString>& tables);

    // The saved form of a tree: one map per section, beginning "sectionID", "sectionNameEn",
    // "sectionNameAr", "isMainSection", "sectionTable", "styleID", "tools" (the main sections' "styleID"
    // is `styleID`, the page's or block's chosen style), then "sections" when it has nested ones.
    [[nodiscard]] static Json sectionsToSubmission(const QList<ThemingSectionEntity>& sections,
                                                   std::optional<qint64> styleID);
};

} // namespace velmora
