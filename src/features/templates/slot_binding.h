#pragma once

// The notification slots' working copy: the template inventory the merchant drags from, which drops a
// language row accepts, what a drop and an unplug change in the slots, and the configuration saved.
// Bindings are never removed while the screen is open: an unplugged one is only marked.

#include "core/json.h"
#include "models/messaging/template_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::templates {

// One draggable template: the platform's (owner 1) or the merchant's approved one (owner 2).
struct TemplateInventoryItem {
    QString templateName;
    QString language; // "en" when the server gave none
    QString category; // as the server spelt it
    std::optional<QString> body;
    qint64 owner = 1;
    bool operator==(const TemplateInventoryItem&) const = default;
};

// The platform's templates in server order, then the merchant's named ones.
[[nodiscard]] QList<TemplateInventoryItem> buildInventory(const QList<PlatformTemplateEntity>& platform,
                                                          const QList<WhatsappTemplateEntity>& merchant);
// The distinct upper-cased categories of the slots and the items, sorted.
[[nodiscard]] QStringList slotCategories(const QList<WhatsappSlotEntity>& slotList,
                                         const QList<TemplateInventoryItem>& items);
// Under a non-empty filter only what has that category shows.
[[nodiscard]] bool categoryShown(const QString& category, const QString& filter);
// The body of the first item of that name whose language begins with the given one.
[[nodiscard]] std::optional<QString> bodyLookup(const QList<TemplateInventoryItem>& items,
                                                const QString& name, const QString& language);

// The binding filed under the language in the slot of that key, both compared case-blind.
[[nodiscard]] WhatsappSlotBindings* findBinding(QList<WhatsappSlotEntity>& slotList, const QString& slotKey,
                                                const QString& language);
// The binding a language row ("en", "ar") shows: the one filed under the row's code unless it is
// unbound and a binding under a longer code of the language ("en_US") is bound.
[[nodiscard]] const WhatsappSlotBindings* rowBinding(const WhatsappSlotEntity& slot,
                                                     const QString& rowLanguage);
[[nodiscard]] bool effectivelyBound(const WhatsappSlotBindings* binding);

enum class DropVerdict { accepted, wrongLanguage, wrongCategory };
// The item's language must begin with the row's; slot and item categories must match when both have one.
[[nodiscard]] DropVerdict dropVerdict(const WhatsappSlotEntity& slot, const QString& rowLanguage,
                                      const TemplateInventoryItem& item);

// The distinct placeholder numbers of a body ("{{ 2 }}" and "{{02}}" count), ascending.
[[nodiscard]] QList<qint64> extractPlaceholders(const QString& body);

// Binds the item to the slot: under the item's own code, a new binding or the one filed there,
// overwritten. When the row showed another bound template, that one is marked for deletion: the row
// shows, and the screen saves, what was dropped.
void applyDrop(WhatsappSlotEntity& slot, const QString& rowLanguage, const TemplateInventoryItem& item,
               std::optional<TextMap> parameterBindings);
// Marks the row's binding for deletion; false when the row has none.
bool unplug(WhatsappSlotEntity& slot, const QString& rowLanguage);

// Clears both marks of every binding (a fresh load).
void clearMarks(QList<WhatsappSlotEntity>& slotList);
[[nodiscard]] bool hasUnsavedChanges(const QList<WhatsappSlotEntity>& slotList);
// The list sent: every keyed slot with its bindings that are bound and not marked for deletion.
[[nodiscard]] Json slotsToSave(const QList<WhatsappSlotEntity>& slotList);

} // namespace velmora::templates
