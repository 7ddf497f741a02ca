#include "features/storefront/theming/theme_manager.h"

#include "models/store/theming_records.h"

#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcThemeManager, "velmora.theming.tools")

namespace velmora {

namespace theme_manager {

bool isBilingual(const ThemingToolModel& tool) {
    return tool.typeID == qint64(ThemingToolType::BilingualText);
}

bool namedIn(const Json& current, const std::string& key) {
    return std::any_of(current.begin(), current.end(),
                       [&](const Json& entry) { return entry.is_object() && entry.contains(key); });
}

} // namespace theme_manager

using namespace theme_manager;

ThemingToolList::ThemingToolList(QList<ThemingToolModel> list)
    : tools(std::move(list)) {
    for (qsizetype i = 0; i < tools.size(); ++i)
        (void)inputsAt(i);
}

ThemingToolInputs& ThemingToolList::inputsAt(qsizetype index) {
    while (inputs.size() <= index) {
        inputs.append(ThemingToolInputs());
        if (inputs.size() <= tools.size()) inputs.back().fill(tools[inputs.size() - 1]);
    }
    return inputs[index];
}

ThemingToolList& ThemeManager::modifyDefaultValuesWithCurrent(const Json& current, ThemingToolList& list) {
    ThemingToolModel::applySavedValues(list.tools, current);
    if (!current.is_array()) return list;
    for (qsizetype i = 0; i < list.tools.size(); ++i) {
        const ThemingToolModel& tool = list.tools[i];
        if (tool.keyName && namedIn(current, tool.keyName->toStdString())) list.inputsAt(i).fill(tool);
    }
    return list;
}

namespace theme_manager {

// The positions of the new tools that took texts typed into the old ones.
QList<qsizetype> preserveTexts(const QList<ThemingToolModel*>& newTools,
                               const QList<ThemingToolModel>& oldTools) {
    struct Texts {
        std::optional<QString> english;
        std::optional<QString> arabic;
    };
    QHash<QString, Texts> typed;
    for (const auto& tool : oldTools) {
        if (!isBilingual(tool) || tool.keyName.value_or(QString()).isEmpty()) continue;
        if (!tool.textValueEn && !tool.textValueAr) continue;
        typed.insert(*tool.keyName, Texts{tool.textValueEn, tool.textValueAr});
    }
    QList<qsizetype> taken;
    if (typed.isEmpty()) return taken;
    for (qsizetype i = 0; i < newTools.size(); ++i) {
        ThemingToolModel& tool = *newTools[i];
        if (!isBilingual(tool) || !tool.keyName) continue;
        const auto it = typed.constFind(*tool.keyName);
        if (it == typed.constEnd()) continue;
        tool.textValueEn = it->english;
        tool.textValueAr = it->arabic;
        taken.append(i);
    }
    return taken;
}

} // namespace theme_manager

using namespace theme_manager;

void ThemeManager::preserveTextValuesByKeyName(ThemingToolList& newTools,
                                               const QList<ThemingToolModel>& oldTools) {
    QList<ThemingToolModel*> tools;
    for (auto& tool : newTools.tools)
        tools.append(&tool);
    for (const qsizetype i : preserveTexts(tools, oldTools)) {
        ThemingToolInputs& inputs = newTools.inputsAt(i);
        inputs.textEnController->setText(newTools.tools[i].textValueEn.value_or(QString()));
        inputs.textArController->setText(newTools.tools[i].textValueAr.value_or(QString()));
    }
}

void ThemeManager::preserveTextValuesByKeyName(const QList<ThemingToolModel*>& newTools,
                                               const QList<ThemingToolModel>& oldTools) {
    (void)preserveTexts(newTools, oldTools);
}

QStringList ThemeManager::extractKeysFromOptions(const std::optional<QString>& options) {
    return options ? ThemingToolModel::keysInOptions(*options) : QStringList();
}

QList<qsizetype> ThemeManager::combinedRowMembers(const QList<ThemingToolModel>& tools, qsizetype index) {
    if (index < 0 || index >= tools.size()) return {};
    const auto slot = tools[index].combinedSlot();
    if (!slot) return {};
    struct Member {
        qint64 position;
        qsizetype index;
    };
    QList<Member> members;
    for (qsizetype i = 0; i < tools.size(); ++i)
        if (const auto other = tools[i].combinedSlot(); other && other->group == slot->group)
            members.append(Member{other->position, i});
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.position < b.position; });
    QList<qsizetype> order;
    order.reserve(members.size());
    for (const auto& member : members)
        order.append(member.index);
    return order;
}

bool ThemeManager::leadsCombinedRow(const QList<ThemingToolModel>& tools, qsizetype index) {
    const auto members = combinedRowMembers(tools, index);
    return !members.isEmpty() && members.first() == index;
}

QList<ThemingModel> ThemeManager::offeredStyles(const ThemingToolModel& tool,
                                                const QList<ThemingEntity>& styles) {
    QList<ThemingModel> offered;
    for (const auto& entity : styles) {
        if (!entity.styleID || entity.tableName != tool.tableNameDefaultValue) continue;
        try {
            offered.append(*ThemingModel::fromEntity(entity));
        } catch (const std::exception& error) {
            qCDebug(lcThemeManager).noquote()
                << QStringLiteral("the tools of style %1 do not read: ").arg(*entity.styleID) +
                       QString::fromUtf8(error.what());
            ThemingEntity withoutTools = entity;
            withoutTools.instructionParameters.reset();
            offered.append(*ThemingModel::fromEntity(withoutTools));
        }
    }
    return offered;
}

std::optional<qsizetype> ThemeManager::chosenStyle(const ThemingToolModel& tool,
                                                   const QList<ThemingModel>& offered) {
    for (qsizetype i = 0; i < offered.size(); ++i)
        if (offered[i].styleID == tool.tableDefaultStyleID) return i;
    return std::nullopt;
}

void ThemeManager::prepareNestedTools(ThemingToolModel& tool, const QList<ThemingModel>& offered) {
    if (tool.tableValues && tool.tableValues->loaded) return;
    const auto chosen = chosenStyle(tool, offered);
    tool.prepareTableValues(chosen ? offered[*chosen].tools : QList<ThemingToolModel>());
}

void ThemeManager::flipToggle(ThemingToolModel& tool) {
    tool.toggleDefaultValue = !tool.toggleDefaultValue.value_or(false);
}

void ThemeManager::writeNumberText(ThemingToolModel& tool, const QString& text) {
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    tool.numberDefaultValue = ok ? std::optional<qint64>(number) : std::nullopt;
}

void ThemeManager::writeDecimalText(ThemingToolModel& tool, const QString& text) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    tool.doubleDefaultValue = ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

void ThemeManager::writeColor(ThemingToolModel& tool, Argb color) {
    tool.colorDefaultValue = HexColor::toHex(color);
}

Argb ThemeManager::startingColor(const ThemingToolModel& tool) {
    return HexColor::fromHexNullable(tool.colorDefaultValue.value_or(QString())).value_or(Argb(0));
}

void ThemeManager::writeDropDownChoice(ThemingToolModel& tool, const DropDownThemingToolModel& choice) {
    tool.dropDownDefaultValue = choice;
}

void ThemeManager::writeUrl(ThemingToolModel& tool, const QString& text) {
    tool.urlValue = text;
}

void ThemeManager::writeReferenceStyle(ThemingToolModel& tool, const ThemingModel& style) {
    tool.tableDefaultStyleID = style.styleID;
    // Without reference values yet the first drawing builds them from the chosen style.
    if (!tool.tableValues) return;
    tool.tableValues->styleID = style.styleID;
    tool.tableValues->customParametersUnconverted = style.tools;
}

void ThemeManager::writeText(ThemingToolModel& tool, bool english, const QString& text) {
    (english ? tool.textValueEn : tool.textValueAr) = text;
}

} // namespace velmora
