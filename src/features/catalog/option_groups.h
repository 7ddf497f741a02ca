#pragma once

// A product's option groups as the product form holds them until it saves: the groups and their values
// (the very records that are sent), the temporary ids of what the form creates, whether they differ
// from the ones loaded, the checks before a save, the picked value photos that still wait for their upload,
// and what the storefront look of a group can show of its values.

#include "core/checked.h"
#include "core/json.h"
#include "models/commerce/option_specification_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

class S;

namespace catalog {

// A picked value photo that is not uploaded yet: the file's bytes and its extension without the dot.
struct PendingOptionPhoto {
    QByteArray bytes;
    QString extension;
};

// The group's look draws its values' colours: a single-choice group in slot 3 (colour circles).
[[nodiscard]] bool lookRendersColour(const ProductOptionEntity& group);
// The shown slot (absent counts as 1).
[[nodiscard]] qint64 displaySlotOf(const ProductOptionEntity& group);
[[nodiscard]] bool isCheckboxGroup(const ProductOptionEntity& group);
// "Used by 3 product(s)", "مستخدمة في منتجين": how many products use the group (absent counts as 0).
[[nodiscard]] QString optionGroupUsage(const ProductOptionEntity& group, const S& s);

class ProductOptionsManagerController {
public:
    // The groups in the order the section shows them; the section and the group editors change them in
    // place.
    QList<ProductOptionEntity> groups;
    // The product's groups are known (loaded, or none because the product is new). Never goes back.
    bool loaded = false;

    // -2, -3, ...: one counter for the groups and values of this form.
    [[nodiscard]] qint64 nextTemporaryID();
    // The next temporary id is one below `counter` (the library's dialog starts below its new group's -2).
    void startTemporaryIdsAt(qint64 counter) { m_counter = counter; }

    // What the groups hold now counts as unchanged: called once they are known.
    void markUnchanged();
    // Whether a save would send something other than what the groups were known as: a group or value
    // added, removed, moved or edited, a picked photo not uploaded yet, or a number typed that does not
    // read as one. Never before the groups are known.
    [[nodiscard]] bool changed() const;

    // What to save: nothing while the groups are not known (the server keeps what it has); otherwise the
    // groups, without what their looks cannot show.
    [[nodiscard]] std::optional<QList<ProductOptionEntity>> payload();
    // The groups as they are to be saved, or the first reason they cannot be.
    [[nodiscard]] Checked<QList<ProductOptionEntity>> check(const S& s) const;
    // Uploads the pending photos of the groups shown as pictures, one at a time, in list order, and drops
    // those of the other groups. Nothing when all went; an empty text after a request that got no answer
    // (already shown); the refusal text when the server refused one. Photos not sent stay pending, so the
    // next save goes on from there.
    [[nodiscard]] QCoro::Task<std::optional<QString>> uploadPendingPhotos(S s);

    // The pending photos, by the value's id (the id is what identifies a value in this form: temporary
    // ids are unique, stored ones are the server's).
    [[nodiscard]] const PendingOptionPhoto* pendingPhoto(const ProductOptionValueEntity& value) const;
    void setPendingPhoto(const ProductOptionValueEntity& value, PendingOptionPhoto photo);
    void clearPendingPhoto(const ProductOptionValueEntity& value);

    // A value's price difference or discount whose typed text is not a number (the record holds 0 for
    // it): the check refuses to save until the text reads as one again or is cleared.
    enum class ValueNumber { price, discount };
    void setNumberUnreadable(const ProductOptionValueEntity& value, ValueNumber number, bool unreadable);

    // The group with this id in `groups`, or null.
    [[nodiscard]] ProductOptionEntity* group(qint64 id);

    // Drops the colours and photos that the group's look cannot show (its pending photos included).
    void stripWhatTheLookCannotRender(ProductOptionEntity& group);

private:
    qint64 m_counter = -1;
    QHash<qint64, PendingOptionPhoto> m_pendingPhotos;
    QSet<qint64> m_unreadablePrices; // by the value's id
    QSet<qint64> m_unreadableDiscounts;
    Json m_unchanged = Json::array(); // the groups as markUnchanged() found them
};

} // namespace catalog
} // namespace velmora
