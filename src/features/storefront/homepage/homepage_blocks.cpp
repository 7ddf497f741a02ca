#include "features/storefront/homepage/homepage_blocks.h"

#include "features/storefront/theming/theming_sync_helper.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"

namespace velmora::storefront::homepage {

namespace homepage_blocks {

using T = HomepageComponentType;

const QColor kAdvertiseBg(0xB2, 0xDF, 0xDB);
const QColor kAdvertiseColor(0x00, 0x89, 0x7B);

const ComponentKind kKinds[] = {
    {T::menuList, "Themingmenulist", solidIcon(0xF03A), 0, QColor(0xC5, 0xCA, 0xE9), QColor(0x3F, 0x51, 0xB5),
     "menuList"},
    {T::classification, "Themingclassification", solidIcon(0xF0E8), 0, QColor(0xFF, 0xE0, 0xB2),
     QColor(0xFF, 0x98, 0x00), "classification"},
    {T::specialAdvertise, "", solidIcon(0xF0AD), 0, QColor(0xF8, 0xBB, 0xD0), QColor(0xE9, 0x1E, 0x63), ""},
    {T::carousel, "Themingcarousel", solidIcon(0xF302), 0, QColor(0xC8, 0xE6, 0xC9), QColor(0x4C, 0xAF, 0x50),
     "carousel"},
    {T::advertise1h, "Themingadvertise", solidIcon(0xF0C8), 0, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::advertise2v, "Themingadvertise", solidIcon(0xF0DB), 3, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::advertise2h1v, "Themingadvertise", solidIcon(0xF009), 2, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::advertise1v2h, "Themingadvertise", solidIcon(0xF009), 0, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::advertise2h2h, "Themingadvertise", solidIcon(0xF84C), 0, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::advertise3h, "Themingadvertise", solidIcon(0xF0DB), 0, kAdvertiseBg, kAdvertiseColor, "advertise"},
    {T::ratings, "Themingratings", solidIcon(0xF005), 0, QColor(0xFF, 0xEC, 0xB3), QColor(0xFF, 0x8F, 0x00),
     "ratings"},
    {T::faq, "Themingfaq", solidIcon(0xF059), 0, QColor(0xED, 0xE7, 0xF6), QColor(0x67, 0x3A, 0xB7), ""},
};

bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

QString jsonText(const Json& value);

QString jsonText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number()) return QString::fromStdString(value.dump());
    QStringList parts;
    if (value.is_array()) {
        for (const Json& element : value)
            parts << jsonText(element);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    for (const auto& [key, element] : value.items())
        parts << QString::fromStdString(key) + QStringLiteral(": ") + jsonText(element);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

} // namespace homepage_blocks

using namespace homepage_blocks;

std::optional<HomepageComponentType> typeOfId(std::optional<qint64> typeID) {
    if (!typeID || *typeID < 1 || *typeID > 12) return std::nullopt;
    return HomepageComponentType(*typeID - 1);
}

const ComponentKind& kindOf(HomepageComponentType type) {
    return kKinds[size_t(type)];
}

QString departmentOf(std::optional<qint64> typeID) {
    const auto type = typeOfId(typeID);
    return type ? QString::fromLatin1(kindOf(*type).department) : QString();
}

QString labelOf(HomepageComponentType type) {
    const S& s = S::current();
    switch (type) {
    case T::menuList:
        return s.HOMEPAGESTRUCTURE_menulist();
    case T::classification:
        return s.HOMEPAGESTRUCTURE_classification();
    // The special block is set up by the platform; its label is not translated.
    case T::specialAdvertise:
        return QStringLiteral("Special advertisement");
    case T::carousel:
        return s.HOMEPAGESTRUCTURE_carousel();
    case T::advertise1h:
        return s.HOMEPAGESTRUCTURE_advertise1Picture();
    case T::advertise2v:
        return s.HOMEPAGESTRUCTURE_advertise2Pictures();
    case T::advertise2h1v:
        return s.HOMEPAGESTRUCTURE_advertise21Pictures();
    case T::advertise1v2h:
        return s.HOMEPAGESTRUCTURE_advertise12Pictures();
    case T::advertise2h2h:
        return s.HOMEPAGESTRUCTURE_advertise22Pictures();
    case T::advertise3h:
        return s.HOMEPAGESTRUCTURE_advertise3Pictures();
    case T::ratings:
        return s.HOMEPAGESTRUCTURE_ratings();
    case T::faq:
        return s.HOMEPAGESTRUCTURE_faq();
    }
    return {};
}

QList<HomepageComponentType> paletteKinds() {
    return {T::menuList,      T::classification, T::ratings,     T::faq,
            T::carousel,      T::advertise1h,    T::advertise2v, T::advertise2h1v,
            T::advertise1v2h, T::advertise2h2h,  T::advertise3h};
}

QStringList droppableDepartments() {
    QStringList out;
    for (const ComponentKind& kind : kKinds) {
        const QString department = QString::fromLatin1(kind.department);
        if (!department.isEmpty() && !out.contains(department)) out << department;
    }
    return out;
}

int paletteItemWidth(int windowWidth) {
    if (windowWidth >= 1200) return 150;
    if (windowWidth >= 992) return 140;
    if (windowWidth >= 700) return 150;
    return windowWidth + 58;
}

QStringList cacheDepartments() {
    return {QStringLiteral("Themingnavbar"),         QStringLiteral("Themingcarousel"),
            QStringLiteral("Themingadvertise"),      QStringLiteral("Themingmenulist"),
            QStringLiteral("Themingclassification"), QStringLiteral("Themingfaq"),
            QStringLiteral("Themingratings"),        QStringLiteral("Themingfooter"),
            QStringLiteral("Themingproduct"),        QStringLiteral("Themingproductdetails"),
            QStringLiteral("Themingproducts"),       QStringLiteral("Themingcart"),
            QStringLiteral("Theminglogin"),          QStringLiteral("Themingprofile"),
            QStringLiteral("Themingsummary"),        QStringLiteral("Theminggeneral")};
}

QList<ThemingSectionEntity>& HomepageBlock::sections() {
    if (!entity.sections) entity.sections.emplace();
    return *entity.sections;
}

void renumber(Blocks& blocks) {
    for (qsizetype i = 0; i < blocks.size(); ++i)
        blocks[i]->entity.index = i;
}

void moveBlock(Blocks& blocks, int oldIndex, int newIndex) {
    if (oldIndex < 0 || oldIndex >= blocks.size()) return;
    std::shared_ptr<HomepageBlock> moved = blocks.takeAt(oldIndex);
    if (oldIndex < newIndex) --newIndex;
    blocks.insert(std::clamp<qsizetype>(newIndex, 0, blocks.size()), std::move(moved));
    renumber(blocks);
}

QList<ThemingSectionEntity> cloneSections(const QList<ThemingSectionEntity>& sections) {
    QList<ThemingSectionEntity> out;
    out.reserve(sections.size());
    for (const ThemingSectionEntity& section : sections)
        out.append(section.clone());
    return out;
}

QString holderMarker(ValueHolder holder) {
    switch (holder) {
    case ValueHolder::faq:
        return QStringLiteral("d_FaqEditor");
    case ValueHolder::ratings:
        return QStringLiteral("d_RatingsPicker");
    case ValueHolder::classification:
        return QStringLiteral("d_ClassificationPicker");
    }
    return {};
}

QString holderKeyName(ValueHolder holder) {
    switch (holder) {
    case ValueHolder::faq:
        return QStringLiteral("faqItems_Text");
    case ValueHolder::ratings:
        return QStringLiteral("selectedRatings_Text");
    case ValueHolder::classification:
        return QStringLiteral("selectedClassifications_Text");
    }
    return {};
}

ThemingToolModel* findHolderTool(HomepageBlock& block, ValueHolder holder) {
    if (!block.entity.sections) return nullptr;
    const QString marker = holderMarker(holder);
    for (ThemingSectionEntity& section : *block.entity.sections) {
        if (!section.tools) continue;
        for (ThemingToolModel& tool : *section.tools)
            if (tool.options && tool.options->trimmed() == marker) return &tool;
    }
    return nullptr;
}

QString holderValue(HomepageBlock& block, ValueHolder holder) {
    const ThemingToolModel* tool = findHolderTool(block, holder);
    if (!tool) return {};
    if (!blank(tool->textValueEn)) return *tool->textValueEn;
    if (!blank(tool->textValueAr)) return *tool->textValueAr;
    return {};
}

QList<qint64> holderIds(HomepageBlock& block, ValueHolder holder) {
    QList<qint64> ids;
    const QString text = holderValue(block, holder);
    if (text.trimmed().isEmpty()) return ids;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) ids.append(id);
    }
    return ids;
}

bool setHolderValue(HomepageBlock& block, ValueHolder holder, const QString& value) {
    ThemingToolModel* tool = findHolderTool(block, holder);
    if (!tool) {
        if (!block.entity.sections) return false;
        ThemingSectionEntity* main = nullptr;
        for (ThemingSectionEntity& section : *block.entity.sections)
            if (section.isMainSection) {
                main = &section;
                break;
            }
        if (!main) return false;
        ThemingToolModel made;
        made.typeID = 8;
        made.keyName = holderKeyName(holder);
        made.options = holderMarker(holder);
        if (!main->tools) main->tools.emplace();
        main->tools->append(made);
        tool = &main->tools->last();
    }
    tool->textValueEn = value;
    tool->textValueAr = value;
    return true;
}

bool setHolderIds(HomepageBlock& block, ValueHolder holder, const QList<qint64>& ids) {
    QStringList parts;
    for (const qint64 id : ids)
        parts << QString::number(id);
    return setHolderValue(block, holder, parts.join(u','));
}

std::optional<QList<FaqQuestion>> readQuestions(const QString& value) {
    QList<FaqQuestion> questions;
    if (value.trimmed().isEmpty()) return questions;
    const Json json = Json::parse(value.toStdString(), nullptr, false);
    if (!json.is_array()) return std::nullopt;
    for (const Json& element : json) {
        if (!element.is_object()) return std::nullopt;
        const auto member = [&](const char* key) {
            return element.contains(key) ? jsonText(element[key]) : QString();
        };
        questions.append(
            {member("questionEn"), member("questionAr"), member("answerEn"), member("answerAr")});
    }
    return questions;
}

int countQuestions(const QString& value) {
    const auto questions = readQuestions(value);
    if (!questions) return -1;
    int count = 0;
    for (const FaqQuestion& q : *questions)
        if (!(q.questionEn.trimmed().isEmpty() && q.questionAr.trimmed().isEmpty() &&
              q.answerEn.trimmed().isEmpty() && q.answerAr.trimmed().isEmpty()))
            ++count;
    return count;
}

QString writeQuestions(const QList<FaqQuestion>& questions) {
    if (questions.isEmpty()) return {};
    Json out = Json::array();
    for (const FaqQuestion& q : questions) {
        Json item = Json::object();
        item["questionEn"] = q.questionEn.toStdString();
        item["questionAr"] = q.questionAr.toStdString();
        item["answerEn"] = q.answerEn.toStdString();
        item["answerAr"] = q.answerAr.toStdString();
        out.push_back(std::move(item));
    }
    return QString::fromStdString(out.dump());
}

std::optional<QString> assignedName(HomepageBlock& block) {
    const auto type = typeOfId(block.entity.typeID);
    if (!type) return std::nullopt;
    switch (*type) {
    case T::menuList:
        if (block.entity.menuList) return block.entity.menuList->localizedName();
        return std::nullopt;
    case T::classification: {
        const auto ids = holderIds(block, ValueHolder::classification);
        if (ids.isEmpty()) return l10n::InlineText{.en = "All classifications", .ar = "كل الأصناف"}.text();
        return l10n::CountedText{.en = {.text = "%1 selected"},
                                 .ar = {.text = "%1 تصنيف محدد",
                                        .one = "تصنيف واحد محدد",
                                        .two = "تصنيفان محددان",
                                        .few = "%1 تصنيفات محددة",
                                        .many = "%1 تصنيفًا محددًا"}}
            .text(ids.size());
    }
    case T::ratings: {
        const auto ids = holderIds(block, ValueHolder::ratings);
        if (ids.isEmpty()) return l10n::InlineText{.en = "Newest ratings", .ar = "أحدث التقييمات"}.text();
        return l10n::InlineText{.en = "Chosen ratings (", .ar = "تقييمات مختارة ("}.text() +
               QString::number(ids.size()) + u')';
    }
    case T::faq: {
        const int count = countQuestions(holderValue(block, ValueHolder::faq));
        if (count > 0) return S::current().HOMEFAQ_questionsCount({.count = count});
        return std::nullopt;
    }
    case T::specialAdvertise:
        return std::nullopt;
    default:
        if (block.entity.advertise) return block.entity.advertise->localizedName();
        return std::nullopt;
    }
}

HomepageEntity savePayload(const Blocks& blocks) {
    HomepageEntity payload;
    payload.components.emplace();
    MerchantThemeEntity theme;
    for (const std::shared_ptr<HomepageBlock>& held : blocks) {
        HomepageBlock& block = *held;
        HomepageComponentEntity sent;
        sent.id = block.entity.id;
        sent.typeID = block.entity.typeID;
        sent.styleID = block.entity.styleID;
        sent.menuListID = block.entity.menuListID;
        sent.advertiseID = block.entity.advertiseID;
        sent.isActive = block.entity.isActive.value_or(true);
        sent.index = block.entity.index.value_or(0);
        sent.styleParameters = block.hasSections()
                                   ? QString::fromStdString(ThemingSyncHelper::sectionsToSubmission(
                                                                *block.entity.sections, block.entity.styleID)
                                                                .dump())
                                   : QStringLiteral("[]");
        payload.components->append(sent);

        const auto type = typeOfId(block.entity.typeID);
        if (!type) continue;
        const QLatin1String group(kindOf(*type).saveGroup);
        using Styles = std::optional<QList<ThemingUpdateEntityStyle>> MerchantThemeEntity::*;
        using Parameters = std::optional<QList<ThemingUpdateEntityParameter>> MerchantThemeEntity::*;
        Styles styles = nullptr;
        Parameters parameters = nullptr;
        if (group == QLatin1String("carousel")) {
            styles = &MerchantThemeEntity::carouselStyles;
            parameters = &MerchantThemeEntity::carouselCustomParameters;
        } else if (group == QLatin1String("advertise")) {
            styles = &MerchantThemeEntity::advertiseStyles;
            parameters = &MerchantThemeEntity::advertiseCustomParameters;
        } else if (group == QLatin1String("menuList")) {
            styles = &MerchantThemeEntity::menuListStyles;
            parameters = &MerchantThemeEntity::menuListCustomParameters;
        } else if (group == QLatin1String("classification")) {
            styles = &MerchantThemeEntity::classificationStyles;
            parameters = &MerchantThemeEntity::classificationCustomParameters;
        } else if (group == QLatin1String("ratings")) {
            styles = &MerchantThemeEntity::ratingsStyles;
            parameters = &MerchantThemeEntity::ratingsCustomParameters;
        }
        if (!styles) continue;
        ThemingUpdateEntityStyle style;
        style.EntityID = sent.id;
        style.StyleID = sent.styleID;
        ThemingUpdateEntityParameter parameter;
        parameter.EntityID = sent.id;
        parameter.CustomParameters = sent.styleParameters;
        if (!(theme.*styles)) (theme.*styles).emplace();
        (theme.*styles)->append(style);
        if (!(theme.*parameters)) (theme.*parameters).emplace();
        (theme.*parameters)->append(parameter);
    }
    payload.theming = theme;
    return payload;
}

QString exportFileName(const QDateTime& local) {
    const QDate date = local.date();
    const QTime time = local.time();
    return QStringLiteral("HomePage_Export_%1_%2_%3_%4%5")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace velmora::storefront::homepage
