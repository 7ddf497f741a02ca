#include "models/store/theming_tool_model.h"

#include "core/record_table.h"

#include "core/color.h"
#include "models/commerce/bilingual.h"

#include <QRegularExpression>

namespace velmora {

VELMORA_RECORD_IMPL(TableValuesEntity, styleID, customParametersUnconverted, parametersToLoad, loaded)

VELMORA_RECORD_IMPL(DropDownThemingToolModel, value, nameEn, nameAr)

// Read in this order; the writer below has an order of its own.
VELMORA_RECORD_FIELDS(ThemingToolModel, typeID, nameEn, nameAr, keyName, hintEn, hintAr, toggleDefaultValue,
                      numberDefaultValue, doubleDefaultValue, colorDefaultValue, urlValue, textValueEn,
                      textValueAr, options, tableNameDefaultValue, tableDefaultStyleID, tableValues,
                      dropDownDefaultValue, dropDownValues)

namespace {

bool isType(const ThemingToolModel& tool, ThemingToolType type) {
    return tool.typeID == qint64(type);
}

bool isKnownType(const ThemingToolModel& tool) {
    return tool.typeID && *tool.typeID >= 1 && *tool.typeID <= 8;
}

QString optionsText(const ThemingToolModel& tool) {
    return tool.options.value_or(QString()).trimmed();
}

template <class V> void putWhenSet(Json& out, std::string_view key, const std::optional<V>& value) {
    if (value) appendKey(out, key, record::writeValue(*value));
}

std::optional<bool> boolValue(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "true") return true;
        if (text == "false") return false;
    }
    return std::nullopt;
}

std::optional<qint64> intValue(const Json& value) {
    if (value.is_number_integer())
        return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    if (value.is_string()) return parseIntText(value.get_ref<const std::string&>());
    return std::nullopt;
}

QString textOf(const Json& value) {
    if (value.is_string()) return toQString(value.get_ref<const std::string&>());
    if (value.is_null()) return QString();
    return toQString(textForm(value));
}

} // namespace

ThemingToolModel ThemingToolModel::fromJson(const Json& json) {
    ThemingToolModel tool;
    readTable(tool, json);
    if (isType(tool, ThemingToolType::Toggle) && !tool.toggleDefaultValue) tool.toggleDefaultValue = false;
    // A drop-down always offers at least one (blank) choice.
    if (isType(tool, ThemingToolType::DropDown) && (!tool.dropDownValues || tool.dropDownValues->isEmpty()))
        tool.dropDownValues = QList<DropDownThemingToolModel>{DropDownThemingToolModel()};
    return tool;
}

// "typeID" always; every other key only when set. "tableValues" is never written, so a tool written and
// read again has lost its reference table values.
Json ThemingToolModel::toJson() const {
    Json out = Json::object();
    appendKey(out, "typeID", typeID ? Json(*typeID) : Json());
    putWhenSet(out, "nameEn", nameEn);
    putWhenSet(out, "nameAr", nameAr);
    putWhenSet(out, "keyName", keyName);
    putWhenSet(out, "hintEn", hintEn);
    putWhenSet(out, "hintAr", hintAr);
    putWhenSet(out, "toggleDefaultValue", toggleDefaultValue);
    putWhenSet(out, "numberDefaultValue", numberDefaultValue);
    putWhenSet(out, "doubleDefaultValue", doubleDefaultValue);
    putWhenSet(out, "urlValue", urlValue);
    putWhenSet(out, "textValueEn", textValueEn);
    putWhenSet(out, "textValueAr", textValueAr);
    putWhenSet(out, "options", options);
    putWhenSet(out, "colorDefaultValue", colorDefaultValue);
    putWhenSet(out, "dropDownDefaultValue", dropDownDefaultValue);
    putWhenSet(out, "dropDownValues", dropDownValues);
    putWhenSet(out, "tableNameDefaultValue", tableNameDefaultValue);
    putWhenSet(out, "tableDefaultStyleID", tableDefaultStyleID);
    return out;
}

Json ThemingToolModel::toServerJson() const {
    Json out = Json::object();
    if (!keyName || !isKnownType(*this)) return out;
    Json value;
    switch (ThemingToolType(*typeID)) {
    case ThemingToolType::Toggle:
        value = record::DefaultCodec::write(toggleDefaultValue);
        break;
    case ThemingToolType::Number:
        value = record::DefaultCodec::write(numberDefaultValue);
        break;
    case ThemingToolType::Color:
        value = record::DefaultCodec::write(colorDefaultValue);
        break;
    case ThemingToolType::DropDown:
        value = dropDownDefaultValue ? record::DefaultCodec::write(dropDownDefaultValue->value) : Json();
        break;
    case ThemingToolType::Decimal:
        value = record::DefaultCodec::write(doubleDefaultValue);
        break;
    case ThemingToolType::Url:
        value = record::DefaultCodec::write(urlValue);
        break;
    case ThemingToolType::ReferenceTable:
        value = Json::object();
        appendKey(value, "styleID", tableValues ? record::DefaultCodec::write(tableValues->styleID) : Json());
        appendKey(value, "customParameters", tableValues ? tableValues->customParameters() : Json());
        break;
    case ThemingToolType::BilingualText:
        // The server expects both texts, never null.
        value = Json::object();
        appendKey(value, "en", textValueEn.value_or(QString()).toStdString());
        appendKey(value, "ar", textValueAr.value_or(QString()).toStdString());
        break;
    }
    appendKey(out, keyName->toStdString(), std::move(value));
    return out;
}

void ThemingToolModel::applySavedValue(const Json& value) {
    if (!isKnownType(*this)) return;
    switch (ThemingToolType(*typeID)) {
    case ThemingToolType::Toggle:
        if (const auto on = boolValue(value)) toggleDefaultValue = *on;
        break;
    case ThemingToolType::Number:
        if (const auto number = intValue(value)) numberDefaultValue = *number;
        break;
    case ThemingToolType::Color:
        if (value.is_string()) {
            const QString text = toQString(value.get_ref<const std::string&>());
            if (HexColor::fromHexNullable(text)) colorDefaultValue = text;
        }
        break;
    case ThemingToolType::DropDown:
        if (value.is_string()) {
            const QString chosen = toQString(value.get_ref<const std::string&>());
            dropDownDefaultValue.reset();
            if (dropDownValues) {
                for (const auto& choice : *dropDownValues) {
                    if (choice.value == chosen) {
                        dropDownDefaultValue = choice;
                        break;
                    }
                }
            }
        }
        break;
    case ThemingToolType::Decimal:
        // An integer is a value of another kind: a decimal is saved with its fraction ("3.0").
        if (value.is_number_float())
            doubleDefaultValue = value.get<double>();
        else if (value.is_string())
            if (const auto number = parseDoubleText(value.get_ref<const std::string&>()))
                doubleDefaultValue = *number;
        break;
    case ThemingToolType::Url:
        if (value.is_string()) urlValue = toQString(value.get_ref<const std::string&>());
        break;
    case ThemingToolType::ReferenceTable:
        if (value.is_object()) {
            const Json styleID = value.contains("styleID") ? value["styleID"] : Json();
            TableValuesEntity table;
            // A style id that does not read keeps the chosen style as it was.
            if (const std::optional<qint64> style = intValue(styleID)) {
                tableDefaultStyleID = style;
                table.styleID = style;
            }
            if (value.contains("customParameters") && !value["customParameters"].is_null())
                table.parametersToLoad = value["customParameters"];
            tableValues = std::move(table);
        }
        break;
    case ThemingToolType::BilingualText:
        if (value.is_object()) {
            textValueEn = value.contains("en") ? textOf(value["en"]) : QString();
            textValueAr = value.contains("ar") ? textOf(value["ar"]) : QString();
        } else if (value.is_string()) {
            textValueEn = textValueAr = toQString(value.get_ref<const std::string&>());
        }
        break;
    }
}

void ThemingToolModel::applySavedValues(QList<ThemingToolModel>& tools, const Json& entries) {
    if (!entries.is_array()) return;
    for (auto& tool : tools) {
        if (!tool.keyName) continue;
        const std::string key = tool.keyName->toStdString();
        for (const auto& entry : entries)
            if (entry.is_object() && entry.contains(key)) tool.applySavedValue(entry[key]);
    }
}

void ThemingToolModel::prepareTableValues(const QList<ThemingToolModel>& chosenStyleTools) {
    if (!tableValues) {
        TableValuesEntity table;
        table.styleID = tableDefaultStyleID;
        table.customParametersUnconverted = chosenStyleTools;
        tableValues = std::move(table);
    } else if (!tableValues->loaded) {
        QList<ThemingToolModel> tools = chosenStyleTools;
        if (tableValues->parametersToLoad) applySavedValues(tools, *tableValues->parametersToLoad);
        tableValues->customParametersUnconverted = std::move(tools);
    }
    tableValues->loaded = true;
}

std::optional<QString> ThemingToolModel::localizedName() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr);
}

std::optional<QString> ThemingToolModel::localizedHint() const {
    return chooseEnglishOnEnglishLocale(hintEn, hintAr);
}

QStringList ThemingToolModel::keysInOptions(const QString& options) {
    const qsizetype open = options.indexOf(QLatin1Char('{'));
    if (open < 0) return {};
    const qsizetype close = options.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) return {};
    QStringList names;
    for (const QString& name : options.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty()) names.append(trimmed);
    }
    return names;
}

bool ThemingToolModel::isRemoved() const {
    return optionsText(*this).startsWith(QLatin1String("d_"));
}

bool ThemingToolModel::isHidden() const {
    return optionsText(*this) == QLatin1String("hidden");
}

QStringList ThemingToolModel::revealedKeyNames() const {
    const QString text = optionsText(*this);
    if (isType(*this, ThemingToolType::Toggle)) {
        const bool on = toggleDefaultValue.value_or(false);
        if (text.startsWith(on ? QLatin1String("s_1{") : QLatin1String("s_0{"))) return keysInOptions(text);
        return {};
    }
    if (isType(*this, ThemingToolType::DropDown)) {
        if (!text.startsWith(QLatin1String("s_")) || !dropDownDefaultValue || !dropDownDefaultValue->value)
            return {};
        // Only the first brace group is ever read, whichever "s_<value>{" matched: the storefront reads
        // the options text the same way.
        if (!text.contains(QStringLiteral("s_") + *dropDownDefaultValue->value + QLatin1Char('{'))) return {};
        return keysInOptions(text);
    }
    return {};
}

std::optional<ThemingToolSlot> ThemingToolModel::combinedSlot() const {
    if (isType(*this, ThemingToolType::BilingualText)) return std::nullopt;
    static const QRegularExpression token(QStringLiteral("\\bc_(\\d+)_(\\d+)\\b"));
    const auto match = token.match(optionsText(*this));
    if (!match.hasMatch()) return std::nullopt;
    return ThemingToolSlot{match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}

qint64 ThemingToolModel::maxTextLength() const {
    static const QRegularExpression token(QStringLiteral("max_(\\d+)"));
    const auto match = token.match(optionsText(*this));
    bool ok = false;
    const qint64 length = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    return ok ? length : 50;
}

bool ThemingToolModel::acceptsNegative(bool inCombinedRow) const {
    const QString text = optionsText(*this);
    return inCombinedRow ? text.contains(QLatin1String("negative")) : text == QLatin1String("negative");
}

bool ThemingToolModel::isShown(const ThemingToolModel& tool, const QList<ThemingToolModel>& list) {
    if (!isKnownType(tool) || tool.isRemoved()) return false;
    if (!tool.isHidden()) return true;
    if (!tool.keyName) return false;
    for (const auto& other : list)
        if (&other != &tool && other.revealedKeyNames().contains(*tool.keyName)) return true;
    return false;
}

Json TableValuesEntity::customParameters() const {
    Json out = Json::array();
    if (customParametersUnconverted)
        for (const auto& tool : *customParametersUnconverted)
            out.push_back(tool.toServerJson());
    return out;
}

} // namespace velmora
