#pragma once

// What the catalogue's workbook import decides without pixels: the preview the server answers, the
// lines of its notes and toasts, the review's groups of new products, the choices the merchant makes in
// the review and what "Apply" sends for them.

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::products {

struct ImportPreview {
    QList<Json> updates;
    int failed = 0;
    QStringList failedRowLines;
    QList<Json> newProducts;
    QList<Json> classifications;
    QList<Json> deletions;
    QStringList skippedLanguageColumns;
    int optionRows = 0;

    // Nothing to update, create or delete and no Options rows (the classifications do not count).
    [[nodiscard]] bool nothingToApply() const;
};

// The fields of "returnedValue" with their defaults: a missing list is empty, a count that is no
// integer is 0.
[[nodiscard]] ImportPreview readImportPreview(const Json& returnedValue);
// "#<row>: <reason>" per object of the list ("#<row>" for a blank reason); other values give none.
[[nodiscard]] QStringList failedRowLines(const Json& failedRows);
// The toast of a preview with nothing to apply: the info lines, or (with failed rows) the error lines.
struct PreviewToast {
    bool error = false;
    QString text;
};
[[nodiscard]] PreviewToast nothingToApplyToast(const ImportPreview& preview);
// "<n> classification(s) created، <n> product(s) created." for the counts above 0; the no-change text
// when all are 0.
[[nodiscard]] QString bulkSummary(qint64 classificationsCreated, qint64 created, qint64 deleted);
// The apply address with the unticked products left out.
[[nodiscard]] QString applyUpdatesPath(const QList<qint64>& excludedProductIds);
// An integer of the object, or 0 when it is missing or no integer.
[[nodiscard]] qint64 integerOf(const Json& object, const char* key);
[[nodiscard]] QString textOf(const Json& object, const char* key);

// One classification the new products go into, with their ticks and the merchant's inputs.
struct ImportGroup {
    QString name;
    std::optional<Json> record; // the last classification entry of that name
    QList<Json> products;
    QList<bool> productTicks;
    bool ticked = true;
    QString otherName;
    QString tax = QStringLiteral("0");

    [[nodiscard]] bool isNew() const;
    [[nodiscard]] bool needsName() const;
    // The name asked is the English one only when the entry says whether it needs one and the store is
    // Arabic-first.
    [[nodiscard]] bool asksEnglishName(bool arabicFirst) const;
};

struct ImportReview {
    ImportPreview preview;
    QList<bool> updateTicks;
    QList<bool> deletionTicks;
    QList<ImportGroup> groups;
    bool arabicFirst = false;

    [[nodiscard]] static ImportReview of(ImportPreview preview, bool arabicFirst);
    [[nodiscard]] static bool canDelete(const Json& deletion);
    // The update rows shown for the filter (positions in the full list).
    [[nodiscard]] QList<int> shownUpdates(const QString& filter) const;
    void selectAllUpdates();
    void tickGroup(int group, bool ticked);
};

// What "Apply" sends, or the first group's message that stops it.
struct ImportChoices {
    QString error;
    Json classifications = Json::array();
    Json products = Json::array();
    Json deletions = Json::array();
    QList<qint64> excludedUpdates;
    bool runUpdates = false;
};
[[nodiscard]] ImportChoices collectImportChoices(const ImportReview& review);

} // namespace velmora::products
