#pragma once

// A classification's specifications as the product form or the classification editor holds them until
// it saves: the list in display order, the product's answer per detail, the definitions added
// or changed in the form, and the temporary ids of what the form creates.

#include "core/checked.h"
#include "models/commerce/option_specification_records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

class S;

namespace catalog {

[[nodiscard]] inline bool isTypedPerProduct(const SpecificationEntity& spec) {
    return spec.inputType == 1;
}

class SpecificationsManagerController {
public:
    QList<SpecificationEntity> specifications;
    // The list (and the answers) reflect a successful load, or the classification is new.
    bool loaded = false;
    QHash<qint64, SpecificationValueEntity> values; // by detail id
    QSet<qint64> touchedIDs;

    // -2, -3, ...: one counter for the specifications and their values.
    [[nodiscard]] qint64 nextTemporaryID();
    void markTouched(std::optional<qint64> id);
    // The new and changed definitions, in list order; nothing until loaded.
    [[nodiscard]] std::optional<QList<SpecificationEntity>> touchedSpecifications() const;
    // The answered specifications' answers, in list order; nothing until loaded.
    [[nodiscard]] std::optional<QList<SpecificationValueEntity>> filledValues() const;

    [[nodiscard]] SpecificationEntity* detailById(qint64 id);
    // The answer of the detail, made empty when it has none.
    SpecificationValueEntity& valueFor(const SpecificationEntity& spec);
    void removeSpecification(qint64 id);
    // The row taken from `from` dropped before the row at `to` (the count: after the last); every
    // detail is numbered again and marked.
    void move(int from, int to);
    // Answers that chose the value no longer choose any.
    void clearAnswersUsingOption(qint64 optionId);
    // The list and the answers of a product's load (nothing: both empty).
    void applyProductSpecifications(const ProductSpecificationsEntity* entity);

private:
    qint64 m_counter = -1;
};

// The text in the interface language, else the other one.
[[nodiscard]] QString primaryOf(const std::optional<QString>& en, const std::optional<QString>& ar);
// The other language's text, when the interface language's one is there.
[[nodiscard]] QString secondaryOf(const std::optional<QString>& en, const std::optional<QString>& ar);
struct NamePair {
    QString en;
    QString ar;
};
// The pair of names as typed, or why it cannot be kept: the first of the store's languages left blank,
// its field ("nameAr" or "nameEn") named; `values` asks for the text about values instead of names.
[[nodiscard]] Checked<NamePair> checkNames(const QString& en, const QString& ar, const S& s,
                                           bool values = false);

} // namespace catalog
} // namespace velmora
