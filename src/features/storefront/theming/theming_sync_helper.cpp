#include "features/storefront/theming/theming_sync_helper.h"

#include "core/json_convert.h"

#include <QLoggingCategory>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcThemingSync, "velmora.theming.sync")

namespace velmora {

namespace theming_sync_helper {

// A key name to the saved value in force.
using SavedValues = QHash<QString, Json>;

void putValues(SavedValues& values, const Json& tools) {
    if (!tools.is_object()) return;
    for (const auto& [key, value] : tools.items())
        values.insert(toQString(key), value);
}

// Every "tools" map of the merchant's tree, depth first and parents first: the entry met last wins.
void collectMerchantValues(const QList<MerchantSectionThemeEntity>& sections, SavedValues& values) {
    for (const auto& section : sections) {
        if (section.tools) putValues(values, *section.tools);
        if (section.sections) collectMerchantValues(*section.sections, values);
    }
}

void applyFlatValuesToTools(std::optional<QList<ThemingToolModel>>& tools, const SavedValues& values) {
    if (!tools) return;
    for (auto& tool : *tools) {
        if (!tool.keyName) continue;
        const auto it = values.constFind(*tool.keyName);
        if (it != values.constEnd()) ThemingSyncHelper::applyMerchantValueToTool(tool, *it);
    }
}

bool pairs(const ThemingSectionEntity& platform, const MerchantSectionThemeEntity& merchant) {
    const bool merchantMain = merchant.isMainSection == true;
    if (platform.isMainSection || merchantMain) return platform.isMainSection && merchantMain;
    const QString merchantID = merchant.sectionID.value_or(QString());
    if (!platform.sectionID.isEmpty() && !merchantID.isEmpty()) return platform.sectionID == merchantID;
    return platform.sectionTable == merchant.sectionTable.value_or(QString());
}

QList<ThemingSectionEntity> mergeChildren(const QList<ThemingSectionEntity>& platform,
                                          const QList<MerchantSectionThemeEntity>& merchant,
                                          const SavedValues& values, const DepartmentStyles& styles);

ThemingSectionEntity mergeNode(const ThemingSectionEntity& platform,
                               const MerchantSectionThemeEntity* merchant, const SavedValues& values,
                               const DepartmentStyles& styles) {
    ThemingSectionEntity node = platform.clone();
    SavedValues inForce = values;
    if (merchant && merchant->tools) putValues(inForce, *merchant->tools);
    applyFlatValuesToTools(node.tools, inForce);
    if (node.isMainSection) return node;

    const std::optional<qint64> style = merchant && merchant->styleID ? merchant->styleID : node.styleID;
    if (style && style != node.styleID) {
        auto resolved = ThemingSyncHelper::resolveStyleSubtree(node.sectionTable, *style,
                                                               ThemingSyncHelper::kNestingBudget, {}, styles);
        // A style that does not resolve keeps the platform's own nested sections.
        if (!resolved.isEmpty()) node.sections = std::move(resolved);
    }
    node.styleID = style;
    if (node.sections && !node.sections->isEmpty()) {
        static const QList<MerchantSectionThemeEntity> none;
        node.sections = mergeChildren(
            *node.sections, merchant && merchant->sections ? *merchant->sections : none, inForce, styles);
        // A reference section with nested sections keeps no tools of its own.
        node.tools.reset();
    }
    return node;
}

QList<ThemingSectionEntity> mergeChildren(const QList<ThemingSectionEntity>& platform,
                                          const QList<MerchantSectionThemeEntity>& merchant,
                                          const SavedValues& values, const DepartmentStyles& styles) {
    QList<bool> used(merchant.size(), false);
    QList<ThemingSectionEntity> merged;
    merged.reserve(platform.size());
    for (const auto& section : platform) {
        const MerchantSectionThemeEntity* paired = nullptr;
        for (qsizetype i = 0; i < merchant.size() && !paired; ++i) {
            if (used[i] || !pairs(section, merchant[i])) continue;
            used[i] = true;
            paired = &merchant[i];
        }
        merged.append(mergeNode(section, paired, values, styles));
    }
    return merged;
}

// The tools a style lists in its reference section set the same-named tools of the referred style.
void applyToolOverride(ThemingToolModel& target, const ThemingToolModel& source) {
    if (!target.typeID) return;
    switch (*target.typeID) {
    case qint64(ThemingToolType::Toggle):
        if (source.toggleDefaultValue) target.toggleDefaultValue = source.toggleDefaultValue;
        break;
    case qint64(ThemingToolType::Number):
        if (source.numberDefaultValue) target.numberDefaultValue = source.numberDefaultValue;
        break;
    case qint64(ThemingToolType::Color):
        if (source.colorDefaultValue) target.colorDefaultValue = source.colorDefaultValue;
        break;
    case qint64(ThemingToolType::DropDown):
        if (source.dropDownDefaultValue) target.dropDownDefaultValue = source.dropDownDefaultValue;
        break;
    case qint64(ThemingToolType::Decimal):
        if (source.doubleDefaultValue) target.doubleDefaultValue = source.doubleDefaultValue;
        break;
    case qint64(ThemingToolType::Url):
        if (source.urlValue) target.urlValue = source.urlValue;
        break;
    case qint64(ThemingToolType::BilingualText):
        if (source.textValueEn) target.textValueEn = source.textValueEn;
        if (source.textValueAr) target.textValueAr = source.textValueAr;
        break;
    default:
        break;
    }
}

void applyToolOverridesToTree(QList<ThemingSectionEntity>& sections,
                              const QList<ThemingToolModel>& overrides) {
    if (overrides.isEmpty()) return;
    for (auto& section : sections) {
        if (section.tools) {
            for (const auto& source : overrides) {
                const auto target = std::find_if(
                    section.tools->begin(), section.tools->end(),
                    [&](const ThemingToolModel& tool) { return tool.keyName == source.keyName; });
                if (target != section.tools->end()) applyToolOverride(*target, source);
            }
        }
        if (section.sections) applyToolOverridesToTree(*section.sections, overrides);
    }
}

void collectServerToolsFlat(const ThemingSectionEntity& section, Json& tools) {
    if (section.tools) {
        for (const auto& tool : *section.tools) {
            const Json entry = tool.toServerJson();
            for (const auto& [key, value] : entry.items())
                tools[key] = value;
        }
    }
    if (section.sections)
        for (const auto& child : *section.sections)
            collectServerToolsFlat(child, tools);
}

Json nullable(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

Json sectionToSubmission(const ThemingSectionEntity& section, std::optional<qint64> styleID) {
    Json out = Json::object();
    appendKey(out, "sectionID", section.sectionID.toStdString());
    appendKey(out, "sectionNameEn", nullable(section.sectionNameEn));
    appendKey(out, "sectionNameAr", nullable(section.sectionNameAr));
    appendKey(out, "isMainSection", section.isMainSection);
    appendKey(out, "sectionTable", section.sectionTable.toStdString());
    const std::optional<qint64> style = section.isMainSection ? styleID : section.styleID;
    appendKey(out, "styleID", style ? Json(*style) : Json());
    Json tools = Json::object();
    collectServerToolsFlat(section, tools);
    appendKey(out, "tools", std::move(tools));
    if (section.sections && !section.sections->isEmpty()) {
        Json nested = Json::array();
        for (const auto& child : *section.sections)
            nested.push_back(sectionToSubmission(child, styleID));
        appendKey(out, "sections", std::move(nested));
    }
    return out;
}

std::optional<QString> textOf(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return std::nullopt;
    return toQString(textForm(*it));
}

std::optional<QString> textValue(const Json& value) {
    return value.is_string() ? std::optional<QString>(toQString(value.get_ref<const std::string&>()))
                             : std::nullopt;
}

// A number cut toward zero; one outside the integers has no whole value.
qint64 wholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        if (value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throwFormatError("the number " + textForm(value) + " is too large");
        return qint64(value.get<quint64>());
    }
    if (value.is_number_integer()) return value.get<qint64>();
    const double number = std::trunc(value.get<double>());
    // 2^63 itself is outside.
    if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        throwFormatError("the number " + textForm(value) + " is no whole number");
    return qint64(number);
}

void applyValue(ThemingToolModel& tool, const Json& value) {
    if (!tool.typeID) return;
    switch (*tool.typeID) {
    case qint64(ThemingToolType::Toggle):
        tool.toggleDefaultValue = value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
        break;
    case qint64(ThemingToolType::Number):
        // Converted before it is written: a number that has no whole value leaves the tool as it was.
        tool.numberDefaultValue =
            value.is_number() ? std::optional<qint64>(wholeNumber(value)) : std::nullopt;
        break;
    case qint64(ThemingToolType::Color):
        tool.colorDefaultValue = textValue(value);
        break;
    case qint64(ThemingToolType::DropDown): {
        const auto chosen = textValue(value);
        if (!chosen) break;
        DropDownThemingToolModel choice;
        choice.value = chosen;
        if (tool.dropDownValues) {
            const auto it =
                std::find_if(tool.dropDownValues->cbegin(), tool.dropDownValues->cend(),
                             [&](const DropDownThemingToolModel& c) { return c.value == chosen; });
            if (it != tool.dropDownValues->cend()) choice = *it;
        }
        tool.dropDownDefaultValue = std::move(choice);
        break;
    }
    case qint64(ThemingToolType::Decimal):
        tool.doubleDefaultValue =
            value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
        break;
    case qint64(ThemingToolType::Url):
        tool.urlValue = textValue(value);
        break;
    case qint64(ThemingToolType::BilingualText):
        if (!value.is_object()) break;
        tool.textValueEn = textOf(value, "en");
        tool.textValueAr = textOf(value, "ar");
        break;
    default:
        break;
    }
}

} // namespace theming_sync_helper

using namespace theming_sync_helper;

QList<ThemingSectionEntity> ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
    const QList<ThemingSectionEntity>& platformSections,
    const QList<MerchantSectionThemeEntity>& merchantSections, const DepartmentStyles& departmentStyles) {
    if (merchantSections.isEmpty()) {
        QList<ThemingSectionEntity> copies;
        copies.reserve(platformSections.size());
        for (const auto& section : platformSections)
            copies.append(section.clone());
        return copies;
    }
    SavedValues values;
    collectMerchantValues(merchantSections, values);
    return mergeChildren(platformSections, merchantSections, values, departmentStyles);
}

QList<ThemingSectionEntity> ThemingSyncHelper::resolveStyleSubtree(const QString& sectionTable,
                                                                   qint64 styleID, int depth,
                                                                   const QSet<QString>& visited,
                                                                   const DepartmentStyles& departmentStyles) {
    const QString key = sectionTable + QStringLiteral("::") + QString::number(styleID);
    if (depth <= 0 || visited.contains(key)) return {};
    const auto table = departmentStyles.constFind(sectionTable);
    if (table == departmentStyles.constEnd()) return {};
    const auto style = std::find_if(table->cbegin(), table->cend(),
                                    [&](const ThemingEntity& entity) { return entity.styleID == styleID; });
    if (style == table->cend()) return {};

    // Only a repeat on the same path is cut: sibling branches do not see each other's keys.
    QSet<QString> path = visited;
    path.insert(key);
    QList<ThemingSectionEntity> resolved;
    for (const auto& section : style->instructionParametersAsSections()) {
        ThemingSectionEntity entry = section.clone();
        if (!entry.isMainSection) {
            const QList<ThemingToolModel> overrides = entry.tools.value_or(QList<ThemingToolModel>());
            entry.sections = resolveStyleSubtree(entry.sectionTable, entry.styleID.value_or(0), depth - 1,
                                                 path, departmentStyles);
            applyToolOverridesToTree(*entry.sections, overrides);
            if (!entry.sections->isEmpty()) entry.tools.reset();
        }
        resolved.append(std::move(entry));
    }
    return resolved;
}

void ThemingSyncHelper::applyMerchantValueToTool(ThemingToolModel& tool, const Json& value) {
    if (value.is_null()) return;
    try {
        applyValue(tool, value);
    } catch (const std::exception& error) {
        qCDebug(lcThemingSync).noquote() << QStringLiteral("WARN: failed to apply merchant value for tool ") +
                                                tool.keyName.value_or(QString()) + QStringLiteral(": ") +
                                                QString::fromUtf8(error.what());
    }
}

QList<ThemingToolModel*> ThemingSyncHelper::collectAllTools(QList<ThemingSectionEntity>& sections) {
    QList<ThemingToolModel*> tools;
    for (auto& section : sections) {
        if (section.tools)
            for (auto& tool : *section.tools)
                tools.append(&tool);
        if (section.sections) tools.append(collectAllTools(*section.sections));
    }
    return tools;
}

void ThemingSyncHelper::collectReferenceTables(const QList<ThemingSectionEntity>& sections,
                                               QSet<QString>& tables) {
    for (const auto& section : sections) {
        if (!section.isMainSection && !section.sectionTable.isEmpty()) tables.insert(section.sectionTable);
        if (section.sections) collectReferenceTables(*section.sections, tables);
    }
}

void ThemingSyncHelper::collectMerchantReferenceTables(
    const QList<MerchantSectionThemeEntity>& merchantSections, QSet<QString>& tables) {
    for (const auto& section : merchantSections) {
        if (section.isMainSection != true && !section.sectionTable.value_or(QString()).isEmpty())
            tables.insert(*section.sectionTable);
        if (section.sections) collectMerchantReferenceTables(*section.sections, tables);
    }
}

Json ThemingSyncHelper::sectionsToSubmission(const QList<ThemingSectionEntity>& sections,
                                             std::optional<qint64> styleID) {
    Json out = Json::array();
    for (const auto& section : sections)
        out.push_back(sectionToSubmission(section, styleID));
    return out;
}

} // namespace velmora
