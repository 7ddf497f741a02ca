#include "features/templates/slot_binding.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::templates {

namespace slot_binding {

bool sameCode(const std::optional<QString>& a, const QString& b) {
    return a.value_or(QString()).toLower() == b.toLower();
}

bool named(const std::optional<QString>& name) {
    return name && !name->isEmpty();
}

} // namespace slot_binding

using namespace slot_binding;

QList<TemplateInventoryItem> buildInventory(const QList<PlatformTemplateEntity>& platform,
                                            const QList<WhatsappTemplateEntity>& merchant) {
    QList<TemplateInventoryItem> items;
    for (const PlatformTemplateEntity& t : platform)
        items.append({.templateName = t.templateName.value_or(QString()),
                      .language = t.language.value_or(QStringLiteral("en")),
                      .category = t.metaTemplateCategory.value_or(QString()),
                      .body = t.bodyContent,
                      .owner = 1});
    for (const WhatsappTemplateEntity& t : merchant)
        if (named(t.templateName))
            items.append({.templateName = *t.templateName,
                          .language = t.language.value_or(QStringLiteral("en")),
                          .category = t.categoryName.value_or(QString()),
                          .body = t.bodyContent,
                          .owner = 2});
    return items;
}

QStringList slotCategories(const QList<WhatsappSlotEntity>& slotList,
                           const QList<TemplateInventoryItem>& items) {
    QStringList categories;
    const auto add = [&categories](const QString& category) {
        const QString upper = category.toUpper();
        if (!upper.isEmpty() && !categories.contains(upper)) categories.append(upper);
    };
    for (const WhatsappSlotEntity& slot : slotList)
        add(slot.metaTemplateCategory.value_or(QString()));
    for (const TemplateInventoryItem& item : items)
        add(item.category);
    std::sort(categories.begin(), categories.end());
    return categories;
}

bool categoryShown(const QString& category, const QString& filter) {
    return filter.isEmpty() || category.toUpper() == filter;
}

std::optional<QString> bodyLookup(const QList<TemplateInventoryItem>& items, const QString& name,
                                  const QString& language) {
    for (const TemplateInventoryItem& item : items)
        if (item.templateName == name && item.language.toLower().startsWith(language.toLower()))
            return item.body;
    return std::nullopt;
}

WhatsappSlotBindings* findBinding(QList<WhatsappSlotEntity>& slotList, const QString& slotKey,
                                  const QString& language) {
    for (WhatsappSlotEntity& slot : slotList) {
        if (!sameCode(slot.slotKey, slotKey)) continue;
        if (!slot.bindings) return nullptr;
        for (WhatsappSlotBindings& binding : *slot.bindings)
            if (sameCode(binding.language, language)) return &binding;
        return nullptr;
    }
    return nullptr;
}

bool effectivelyBound(const WhatsappSlotBindings* binding) {
    return binding && !binding->markedForDelete && named(binding->templateName);
}

const WhatsappSlotBindings* rowBinding(const WhatsappSlotEntity& slot, const QString& rowLanguage) {
    if (!slot.bindings) return nullptr;
    const WhatsappSlotBindings* exact = nullptr;
    const WhatsappSlotBindings* regional = nullptr;
    for (const WhatsappSlotBindings& binding : *slot.bindings) {
        const QString code = binding.language.value_or(QString()).toLower();
        if (code == rowLanguage.toLower()) {
            if (!exact) exact = &binding;
        } else if (!regional && code.startsWith(rowLanguage.toLower()) && effectivelyBound(&binding)) {
            regional = &binding;
        }
    }
    if (effectivelyBound(exact) || !regional) return exact;
    return regional;
}

DropVerdict dropVerdict(const WhatsappSlotEntity& slot, const QString& rowLanguage,
                        const TemplateInventoryItem& item) {
    if (!item.language.toLower().startsWith(rowLanguage.toLower())) return DropVerdict::wrongLanguage;
    const QString wanted = slot.metaTemplateCategory.value_or(QString()).toUpper();
    const QString given = item.category.toUpper();
    if (!wanted.isEmpty() && !given.isEmpty() && wanted != given) return DropVerdict::wrongCategory;
    return DropVerdict::accepted;
}

QList<qint64> extractPlaceholders(const QString& body) {
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{\s*(\d+)\s*\}\})"));
    QList<qint64> numbers;
    auto matches = pattern.globalMatch(body);
    while (matches.hasNext()) {
        bool ok = false;
        const qint64 number = matches.next().captured(1).toLongLong(&ok);
        if (ok && !numbers.contains(number)) numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void applyDrop(WhatsappSlotEntity& slot, const QString& rowLanguage, const TemplateInventoryItem& item,
               std::optional<TextMap> parameterBindings) {
    if (!slot.bindings) slot.bindings = QList<WhatsappSlotBindings>{};
    QList<WhatsappSlotBindings>& bindings = *slot.bindings;
    const auto filed = std::find_if(bindings.begin(), bindings.end(), [&item](const WhatsappSlotBindings& b) {
        return sameCode(b.language, item.language);
    });
    const qsizetype at = filed == bindings.end() ? -1 : filed - bindings.begin();
    // Another bound template the row showed goes: the row shows what was dropped.
    if (const WhatsappSlotBindings* shown = rowBinding(slot, rowLanguage); effectivelyBound(shown)) {
        const qsizetype shownAt = shown - bindings.constData();
        if (shownAt != at) bindings[shownAt].markedForDelete = true;
    }
    WhatsappSlotBindings* binding = nullptr;
    if (at < 0) {
        WhatsappSlotBindings fresh;
        fresh.language = item.language;
        bindings.append(fresh);
        binding = &bindings.last();
    } else {
        binding = &bindings[at];
    }
    binding->templateName = item.templateName;
    binding->templateOwner = item.owner;
    binding->parameterBindings = std::move(parameterBindings);
    binding->isBroken = false;
    binding->brokenReason = std::nullopt;
    binding->markedAsUpdated = true;
    binding->markedForDelete = false;
}

bool unplug(WhatsappSlotEntity& slot, const QString& rowLanguage) {
    const WhatsappSlotBindings* shown = rowBinding(slot, rowLanguage);
    if (!shown) return false;
    (*slot.bindings)[shown - slot.bindings->constData()].markedForDelete = true;
    return true;
}

void clearMarks(QList<WhatsappSlotEntity>& slotList) {
    for (WhatsappSlotEntity& slot : slotList)
        if (slot.bindings)
            for (WhatsappSlotBindings& binding : *slot.bindings) {
                binding.markedAsUpdated = false;
                binding.markedForDelete = false;
            }
}

bool hasUnsavedChanges(const QList<WhatsappSlotEntity>& slotList) {
    return std::any_of(slotList.begin(), slotList.end(), [](const WhatsappSlotEntity& slot) {
        return slot.bindings && std::any_of(slot.bindings->begin(), slot.bindings->end(), [](const auto& b) {
                   return b.markedAsUpdated || b.markedForDelete;
               });
    });
}

Json slotsToSave(const QList<WhatsappSlotEntity>& slotList) {
    Json list = Json::array();
    for (const WhatsappSlotEntity& slot : slotList) {
        if (!named(slot.slotKey)) continue;
        Json bindings = Json::array();
        if (slot.bindings)
            for (const WhatsappSlotBindings& b : *slot.bindings) {
                if (b.markedForDelete || !named(b.templateName)) continue;
                bindings.push_back(Json{{"Language", b.language.value_or(QString())},
                                        {"TemplateName", *b.templateName},
                                        {"TemplateOwner", b.templateOwner.value_or(1)},
                                        {"ParameterBindings", TextMapCodec::write(b.parameterBindings)}});
            }
        list.push_back(Json{{"SlotKey", *slot.slotKey}, {"Bindings", std::move(bindings)}});
    }
    return list;
}

} // namespace velmora::templates
