#include "features/products/products_import_rules.h"

#include "l10n/isolate.h"
#include "l10n/s.h"

namespace velmora::products {
namespace products_import_rules {

constexpr int toastRowLines = 5;
const QString arabicComma = QStringLiteral("، ");

QList<Json> listOf(const Json& object, const char* key) {
    QList<Json> list;
    if (object.is_object() && object.contains(key) && object[key].is_array())
        for (const Json& entry : object[key])
            list.append(entry);
    return list;
}

QString asText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return QString::fromStdString(value.dump());
}

} // namespace products_import_rules

qint64 integerOf(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number_integer()) return 0;
    return object[key].get<qint64>();
}

QString textOf(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return {};
    return products_import_rules::asText(object[key]);
}

bool ImportPreview::nothingToApply() const {
    return updates.isEmpty() && newProducts.isEmpty() && deletions.isEmpty() && optionRows == 0;
}

ImportPreview readImportPreview(const Json& value) {
    using namespace products_import_rules;
    ImportPreview preview;
    preview.updates = listOf(value, "updates");
    preview.failed = int(integerOf(value, "failed"));
    preview.failedRowLines =
        failedRowLines(value.is_object() && value.contains("failedRows") ? value["failedRows"] : Json());
    preview.newProducts = listOf(value, "newProducts");
    preview.classifications = listOf(value, "classifications");
    preview.deletions = listOf(value, "deletions");
    for (const Json& column : listOf(value, "skippedLanguageColumns"))
        preview.skippedLanguageColumns.append(asText(column));
    preview.optionRows = int(integerOf(value, "optionRows"));
    return preview;
}

QStringList failedRowLines(const Json& failedRows) {
    QStringList lines;
    if (!failedRows.is_array()) return lines;
    for (const Json& row : failedRows) {
        if (!row.is_object()) continue;
        const QString number =
            row.contains("rowNumber") ? products_import_rules::asText(row["rowNumber"]) : QString();
        const QString reason = textOf(row, "reason").trimmed();
        // "#14" reads "#" first in the line's own direction: on an Arabic page from the right, the number
        // after it (the number alone in an isolate, else the "#" would join it and the two would read "14#").
        const QString tag = u'#' + l10n::isolate(number, Qt::LeftToRight);
        lines.append(reason.isEmpty() ? tag : tag + QStringLiteral(": ") + reason);
    }
    return lines;
}

PreviewToast nothingToApplyToast(const ImportPreview& preview) {
    using namespace products_import_rules;
    const S& s = S::current();
    if (preview.failed < 1) {
        QStringList lines{s.PRODUCTSVIEW_noChangesInFile()};
        if (!preview.skippedLanguageColumns.isEmpty())
            lines.append(s.PRODUCTSVIEW_skippedLanguageColumns(
                {.columns = preview.skippedLanguageColumns.join(arabicComma)}));
        return {.error = false, .text = lines.join(u'\n')};
    }
    QStringList lines{s.PRODUCTSVIEW_failedRows({.count = preview.failed})};
    lines.append(preview.failedRowLines.mid(0, toastRowLines));
    if (preview.failedRowLines.size() > toastRowLines) lines.append(QStringLiteral("…"));
    return {.error = true, .text = lines.join(u'\n')};
}

QString bulkSummary(qint64 classificationsCreated, qint64 created, qint64 deleted) {
    const S& s = S::current();
    QStringList parts;
    if (classificationsCreated > 0)
        parts.append(s.PRODUCTSVIEW_bulkApplyClassificationsCreated({.count = int(classificationsCreated)}));
    if (created > 0) parts.append(s.PRODUCTSVIEW_bulkApplyProductsCreated({.count = int(created)}));
    if (deleted > 0) parts.append(s.PRODUCTSVIEW_bulkApplyProductsDeleted({.count = int(deleted)}));
    if (parts.isEmpty()) return s.PRODUCTSVIEW_bulkApplyNoChanges();
    return parts.join(products_import_rules::arabicComma) + u'.';
}

QString applyUpdatesPath(const QList<qint64>& excludedProductIds) {
    QStringList ids;
    for (const qint64 id : excludedProductIds)
        ids.append(QString::number(id));
    return QStringLiteral(
               "/api/Product/ImportProductsExcel?preview=false&confirmClears=true&excludedProductIDs=") +
           ids.join(u',');
}

// ---- The review ------------------------------------------------------------------------------------------

bool ImportGroup::isNew() const {
    return record && record->is_object() && record->contains("isNew") && (*record)["isNew"] == true;
}

bool ImportGroup::needsName() const {
    if (!record || !record->is_object() || !record->contains("needsOtherName")) return true;
    return (*record)["needsOtherName"] != false;
}

bool ImportGroup::asksEnglishName(bool arabicFirst) const {
    return record && record->is_object() && record->contains("needsOtherName") && arabicFirst;
}

ImportReview ImportReview::of(ImportPreview preview, bool arabicFirst) {
    ImportReview review;
    review.arabicFirst = arabicFirst;
    for (int i = 0; i < preview.updates.size(); ++i)
        review.updateTicks.append(true);
    for (const Json& deletion : preview.deletions)
        review.deletionTicks.append(canDelete(deletion));
    for (const Json& product : preview.newProducts) {
        const QString name = textOf(product, "classificationName");
        auto group = std::find_if(review.groups.begin(), review.groups.end(),
                                  [&](const ImportGroup& g) { return g.name == name; });
        if (group == review.groups.end()) {
            ImportGroup fresh;
            fresh.name = name;
            for (const Json& classification : preview.classifications)
                if (classification.is_object() && classification.contains("name") &&
                    classification["name"].is_string() && textOf(classification, "name") == name)
                    fresh.record = classification;
            review.groups.append(std::move(fresh));
            group = review.groups.end() - 1;
        }
        group->products.append(product);
        group->productTicks.append(true);
    }
    review.preview = std::move(preview);
    return review;
}

bool ImportReview::canDelete(const Json& deletion) {
    return !(deletion.is_object() && deletion.contains("canDelete") && deletion["canDelete"] == false);
}

QList<int> ImportReview::shownUpdates(const QString& filter) const {
    QList<int> shown;
    for (int i = 0; i < preview.updates.size(); ++i) {
        const Json& update = preview.updates[i];
        const bool matches =
            filter.isEmpty() || textOf(update, "name").toLower().contains(filter) ||
            (update.is_object() && update.contains("productID") && update["productID"].is_number_integer() &&
             QString::number(update["productID"].get<qint64>()) == filter);
        if (matches) shown.append(i);
    }
    return shown;
}

void ImportReview::selectAllUpdates() {
    const bool all = !updateTicks.contains(false);
    for (bool& tick : updateTicks)
        tick = !all;
}

void ImportReview::tickGroup(int group, bool ticked) {
    if (group < 0 || group >= groups.size()) return;
    groups[group].ticked = ticked;
    for (bool& tick : groups[group].productTicks)
        tick = ticked;
}

ImportChoices collectImportChoices(const ImportReview& review) {
    const S& s = S::current();
    ImportChoices choices;
    for (const ImportGroup& group : review.groups) {
        if (!group.ticked || !group.isNew()) continue;
        const QString prefix = u'[' + group.name + QStringLiteral("] ");
        if (group.needsName() && group.otherName.trimmed().isEmpty()) {
            choices.error = prefix + (group.asksEnglishName(review.arabicFirst)
                                          ? s.ADDEDITCLASSIFICATION_pleaseFillEnglishClassificationName()
                                          : s.ADDEDITCLASSIFICATION_pleaseFillArabicClassificationName());
            return choices;
        }
        bool ok = false;
        group.tax.trimmed().toDouble(&ok);
        if (!ok) {
            choices.error = prefix + s.ADDEDITCLASSIFICATION_pleaseFillTaxPercentage();
            return choices;
        }
    }
    for (const ImportGroup& group : review.groups) {
        if (!group.ticked) continue;
        if (group.isNew()) {
            const QString other = group.otherName.trimmed();
            choices.classifications.push_back(
                Json{{"classificationName", group.name.toStdString()},
                     {"classificationNameOther", other.toStdString()},
                     {"classificationNameAr", review.arabicFirst ? std::string() : other.toStdString()},
                     {"taxPercentage", group.tax.trimmed().toDouble()}});
        }
        for (int i = 0; i < group.products.size(); ++i)
            if (group.productTicks.value(i)) choices.products.push_back(group.products[i]);
    }
    for (int i = 0; i < review.preview.deletions.size(); ++i) {
        const Json& deletion = review.preview.deletions[i];
        if (review.deletionTicks.value(i) && deletion.is_object() && deletion.contains("productId") &&
            deletion["productId"].is_number_integer())
            choices.deletions.push_back(deletion["productId"]);
    }
    bool anyUpdate = false;
    for (int i = 0; i < review.preview.updates.size(); ++i) {
        const Json& update = review.preview.updates[i];
        if (review.updateTicks.value(i)) {
            anyUpdate = true;
            continue;
        }
        if (update.is_object() && update.contains("productID") && update["productID"].is_number_integer())
            choices.excludedUpdates.append(update["productID"].get<qint64>());
    }
    choices.runUpdates = anyUpdate || review.preview.optionRows > 0;
    return choices;
}

} // namespace velmora::products
