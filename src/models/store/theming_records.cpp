#include "models/store/theming_records.h"

#include "core/record_table.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTheming, "velmora.theming")

namespace velmora {

VELMORA_RECORD_IMPL(ThemingEntity, id, styleID, tableName, styleName, photoURLString, instructionParameters)

VELMORA_RECORD_IMPL(ThemingStyleWithSectionsEntity, id, styleID, tableName, styleName, photoURLString,
                    sections)

namespace {

const Json& member(const Json& object, const char* key) {
    static const Json null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

// The camel-case key, or the Pascal-case one when that is missing or null.
const Json& memberOrPascal(const Json& object, const char* camel, const char* pascal) {
    const Json& value = member(object, camel);
    return value.is_null() ? member(object, pascal) : value;
}

std::optional<QString> strictText(const Json& value, const char* key) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) throwTypeError(std::string(key) + " is not a text");
    return toQString(value.get_ref<const std::string&>());
}

std::optional<bool> strictBool(const Json& value, const char* key) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) throwTypeError(std::string(key) + " is not a flag");
    return value.get<bool>();
}

std::optional<qint64> strictInt(const Json& value, const char* key) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_number_integer()) throwTypeError(std::string(key) + " is not an integer");
    return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
}

template <class T> std::optional<QList<T>> strictObjectList(const Json& value, const char* key) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) throwTypeError(std::string(key) + " is not a list");
    QList<T> out;
    out.reserve(qsizetype(value.size()));
    for (const auto& element : value) {
        if (!element.is_object()) throwTypeError(std::string(key) + " element is not an object");
        out.push_back(T::fromJson(element));
    }
    return out;
}

template <class T> Json writeList(const std::optional<QList<T>>& list) {
    if (!list) return Json();
    Json out = Json::array();
    for (const auto& element : *list)
        out.push_back(element.toJson());
    return out;
}

Json decodeInstructions(const std::optional<QString>& text) {
    const Json decoded = parseJson(text.value_or(QStringLiteral("[]")).toUtf8());
    if (decoded.is_discarded()) throwFormatError("instruction parameters are no JSON");
    if (!decoded.is_array()) throwTypeError("instruction parameters are not a list");
    return decoded;
}

} // namespace

// ---- ThemingSectionEntity ----------------------------------------------------------------------------

VELMORA_RECORD_FIELDS(ThemingSectionEntity, strict(sectionID), strict(sectionNameEn), strict(sectionNameAr),
                      strict(isMainSection), strict(sectionTable), strict(styleID), strict(tools),
                      strictOr(sections, "Sections"))

ThemingSectionEntity ThemingSectionEntity::fromJson(const Json& json) {
    if (!json.is_object()) throwTypeError("section is not an object");
    ThemingSectionEntity section;
    readTable(section, json);
    return section;
}

Json ThemingSectionEntity::toJson() const {
    Json json = Json::object();
    writeTable(json);
    return json;
}

ThemingSectionEntity ThemingSectionEntity::clone() const {
    return fromJson(parseJson(jsonText(toJson()).toUtf8()));
}

// ---- MerchantSectionThemeEntity ----------------------------------------------------------------------

MerchantSectionThemeEntity MerchantSectionThemeEntity::fromJson(const Json& json) {
    if (!json.is_object()) throwTypeError("saved section is not an object");
    MerchantSectionThemeEntity section;
    const Json& sectionID = memberOrPascal(json, "sectionID", "SectionID");
    if (!sectionID.is_null()) section.sectionID = toQString(textForm(sectionID));
    section.sectionName = strictText(memberOrPascal(json, "sectionName", "SectionName"), "sectionName");
    section.isMainSection =
        strictBool(memberOrPascal(json, "isMainSection", "IsMainSection"), "isMainSection");
    section.sectionTable = strictText(memberOrPascal(json, "sectionTable", "SectionTable"), "sectionTable");
    section.styleID = strictInt(memberOrPascal(json, "styleID", "StyleID"), "styleID");
    const Json& tools = memberOrPascal(json, "tools", "Tools");
    if (!tools.is_null()) {
        if (!tools.is_object()) throwTypeError("tools is not a map");
        section.tools = tools;
    }
    section.sections = strictObjectList<MerchantSectionThemeEntity>(
        memberOrPascal(json, "sections", "Sections"), "sections");
    return section;
}

Json MerchantSectionThemeEntity::toJson() const {
    Json out = Json::object();
    if (sectionID) appendKey(out, "sectionID", sectionID->toStdString());
    appendKey(out, "sectionName", record::DefaultCodec::write(sectionName));
    appendKey(out, "isMainSection", record::DefaultCodec::write(isMainSection));
    appendKey(out, "sectionTable", record::DefaultCodec::write(sectionTable));
    appendKey(out, "styleID", record::DefaultCodec::write(styleID));
    appendKey(out, "tools", tools ? *tools : Json());
    if (sections) appendKey(out, "sections", writeList(sections));
    return out;
}

QString MerchantSectionThemeEntity::toString() const {
    return jsonText(toJson());
}

// The hand-read record is built by name too.
const RecordKind& MerchantSectionThemeEntityRecordKind() {
    static const RecordKind kind = record::kindOf<MerchantSectionThemeEntity>();
    return kind;
}

// ---- ThemingEntity -----------------------------------------------------------------------------------

QList<ThemingToolModel> ThemingEntity::instructionParametersConverted() const {
    const Json decoded = decodeInstructions(instructionParameters);
    QList<ThemingToolModel> tools;
    tools.reserve(qsizetype(decoded.size()));
    for (const auto& element : decoded) {
        if (!element.is_object()) throwTypeError("instruction is not an object");
        tools.push_back(ThemingToolModel::fromJson(element));
    }
    return tools;
}

QList<ThemingSectionEntity> ThemingEntity::instructionParametersAsSections() const {
    try {
        const Json decoded = decodeInstructions(instructionParameters);
        QList<ThemingSectionEntity> sections;
        sections.reserve(qsizetype(decoded.size()));
        for (const auto& element : decoded)
            sections.push_back(ThemingSectionEntity::fromJson(element));
        return sections;
    } catch (const std::exception& error) {
        qCDebug(lcTheming).noquote() << QStringLiteral("ERROR parsing section-based JSON: ") +
                                            QString::fromUtf8(error.what());
        ThemingSectionEntity fallback;
        fallback.tools = QList<ThemingToolModel>();
        return {fallback};
    }
}

// ---- ThemingModel ------------------------------------------------------------------------------------

std::optional<ThemingModel> ThemingModel::fromEntity(const ThemingEntity& entity) {
    if (!entity.styleID) return std::nullopt;
    ThemingModel model;
    model.styleID = *entity.styleID;
    model.styleName = entity.styleName;
    model.photoURLString = entity.photoURLString;
    model.tools = entity.instructionParametersConverted();
    return model;
}

QString ThemingModel::displayName() const {
    return styleName.value_or(QString()) + QStringLiteral(" (") + QString::number(ordinal.value_or(styleID)) +
           QLatin1Char(')');
}

} // namespace velmora
