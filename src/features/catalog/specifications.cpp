#include "features/catalog/specifications.h"

#include "core/store_languages.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"

namespace velmora::catalog {

qint64 SpecificationsManagerController::nextTemporaryID() {
    return --m_counter;
}

void SpecificationsManagerController::markTouched(std::optional<qint64> id) {
    if (id) touchedIDs.insert(*id);
}

std::optional<QList<SpecificationEntity>> SpecificationsManagerController::touchedSpecifications() const {
    if (!loaded) return std::nullopt;
    QList<SpecificationEntity> touched;
    for (const SpecificationEntity& spec : specifications)
        if (spec.id && (*spec.id < 0 || touchedIDs.contains(*spec.id))) touched.append(spec);
    return touched;
}

std::optional<QList<SpecificationValueEntity>> SpecificationsManagerController::filledValues() const {
    if (!loaded) return std::nullopt;
    QList<SpecificationValueEntity> filled;
    for (const SpecificationEntity& spec : specifications) {
        const auto found = values.constFind(spec.id.value_or(0));
        if (!spec.id || found == values.cend()) continue;
        const bool answered = isTypedPerProduct(spec)
                                  ? !found->customValueEn.value_or(QString()).trimmed().isEmpty() ||
                                        !found->customValueAr.value_or(QString()).trimmed().isEmpty()
                                  : found->specificationOptionID.has_value();
        if (answered) filled.append(*found);
    }
    return filled;
}

SpecificationEntity* SpecificationsManagerController::detailById(qint64 id) {
    for (SpecificationEntity& spec : specifications)
        if (spec.id == id) return &spec;
    return nullptr;
}

SpecificationValueEntity& SpecificationsManagerController::valueFor(const SpecificationEntity& spec) {
    const qint64 id = spec.id.value_or(0);
    auto found = values.find(id);
    if (found == values.end()) {
        SpecificationValueEntity answer;
        answer.specificationID = id;
        found = values.insert(id, answer);
    }
    return *found;
}

void SpecificationsManagerController::removeSpecification(qint64 id) {
    for (qsizetype k = 0; k < specifications.size(); ++k)
        if (specifications[k].id == id) {
            specifications.removeAt(k);
            break;
        }
    values.remove(id);
}

void SpecificationsManagerController::move(int from, int to) {
    if (from < 0 || from >= specifications.size()) return;
    if (to > from) --to;
    to = std::clamp(to, 0, int(specifications.size()) - 1);
    specifications.move(from, to);
    for (qsizetype k = 0; k < specifications.size(); ++k) {
        specifications[k].displayOrder = k;
        markTouched(specifications[k].id);
    }
}

void SpecificationsManagerController::clearAnswersUsingOption(qint64 optionId) {
    for (SpecificationValueEntity& answer : values)
        if (answer.specificationOptionID == optionId) answer.specificationOptionID.reset();
}

void SpecificationsManagerController::applyProductSpecifications(const ProductSpecificationsEntity* entity) {
    specifications =
        entity ? entity->specifications.value_or(QList<SpecificationEntity>{}) : QList<SpecificationEntity>{};
    values.clear();
    if (!entity || !entity->values) return;
    for (const SpecificationValueEntity& answer : *entity->values)
        if (answer.specificationID) values.insert(*answer.specificationID, answer);
}

QString primaryOf(const std::optional<QString>& en, const std::optional<QString>& ar) {
    return StoreLanguages::pick(en, ar,
                                l10n::arabicInterface() ? QStringLiteral("ar") : QStringLiteral("en"));
}

QString secondaryOf(const std::optional<QString>& en, const std::optional<QString>& ar) {
    const bool english = !l10n::arabicInterface();
    const std::optional<QString>& first = english ? en : ar;
    const std::optional<QString>& other = english ? ar : en;
    if (first.value_or(QString()).trimmed().isEmpty()) return {};
    return other.value_or(QString());
}

Checked<NamePair> checkNames(const QString& en, const QString& ar, const S& s, bool values) {
    const std::optional<QString> blank = StoreLanguages::missingLanguage(en.trimmed(), ar.trimmed());
    if (!blank) return NamePair{en, ar};
    const QString field = *blank == QLatin1String("ar") ? QStringLiteral("nameAr") : QStringLiteral("nameEn");
    if (StoreLanguages::isSingle()) return FieldProblem{field, s.STORE_LANGUAGES_fillRequiredText()};
    return FieldProblem{field, values ? s.SPECIFICATIONS_fillBothValues() : s.SPECIFICATIONS_fillBothNames()};
}

} // namespace velmora::catalog
