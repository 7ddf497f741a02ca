#include "product_sheet_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"
#include "workbook.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace velmora::testbackend {
namespace product_sheets {

constexpr auto kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

const QString kId = QStringLiteral("ID");
const QString kNameEn = QStringLiteral("Name (English)");
const QString kNameAr = QStringLiteral("Name (Arabic)");
const QString kClassification = QStringLiteral("Classification");
const QString kInternal = QStringLiteral("Internal barcode");
const QString kExternal = QStringLiteral("External barcode");
const QString kPrice = QStringLiteral("Price");
const QString kActive = QStringLiteral("Active");
const QString kDelete = QStringLiteral("Delete");
const QString kWeight = QStringLiteral("Weight (kg)");
const QString kLength = QStringLiteral("Length (cm)");
const QString kWidth = QStringLiteral("Width (cm)");
const QString kHeight = QStringLiteral("Height (cm)");
const QString kDangerous = QStringLiteral("Dangerous goods");

// A column's name as the review lists its changes, in the language asked for.
QString columnLabel(const RecordedRequest& request, const QString& column) {
    static const QHash<QString, QString> arabic = {{kNameEn, QStringLiteral("الاسم (بالإنجليزية)")},
                                                   {kNameAr, QStringLiteral("الاسم (بالعربية)")},
                                                   {kInternal, QStringLiteral("الباركود الداخلي")},
                                                   {kExternal, QStringLiteral("الباركود الخارجي")},
                                                   {kPrice, QStringLiteral("السعر")},
                                                   {kActive, QStringLiteral("نشط")},
                                                   {kClassification, QStringLiteral("التصنيف")}};
    return request.inLanguage(column, arabic.value(column, column));
}

Answer workbook(const QByteArray& bytes) {
    Answer answer;
    answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(kWorkbookType)));
    answer.body = bytes;
    return answer;
}

bool queryFlag(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QLatin1String(key)) == QLatin1String("true");
}

QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A stored value as a cell: numbers stay numbers, an absent value is an empty cell.
QVariant cellOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return QVariant::fromValue(value.get<qint64>());
    if (value.is_number()) return value.get<double>();
    return {};
}

// The workbook part of an upload; none when the form holds no file.
std::optional<QByteArray> uploadedFile(const RecordedRequest& request) {
    for (const FormPart& part : request.formParts())
        if (part.name == QLatin1String("file") && !part.body.isEmpty()) return part.body;
    return std::nullopt;
}

Answer refused(const RecordedRequest& request, const QString& english, const QString& arabic) {
    return Answer::envelope(nullptr, false, request.inLanguage(english, arabic));
}

Answer notAWorkbook(const RecordedRequest& request) {
    return refused(request, QStringLiteral("The file is not an Excel workbook (.xlsx)."),
                   QStringLiteral("الملف ليس مصنّف جداول بيانات."));
}

// A number cell; none when it is empty or holds no finite number.
std::optional<double> numberOf(const QString& cell) {
    bool ok = false;
    const double value = cell.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The row's ID: none for an empty cell, an error text for one that is no whole number.
struct RowId {
    std::optional<qint64> id;
    bool readable = true;
};
RowId rowIdOf(const QString& cell) {
    if (cell.isEmpty()) return {};
    const std::optional<double> number = numberOf(cell);
    if (!number || *number != std::floor(*number) || *number <= 0) return {std::nullopt, false};
    return {qint64(*number), true};
}

struct Failure {
    qsizetype row;
    QString reason;
};

// What one data row of the products sheet asks.
struct ProductRow {
    enum Kind { Update, Create, Remove } kind = Update;
    qint64 id = 0;
    Json changes = Json::array(); // the change objects of an update
    Json fields = Json::object(); // the product keys an update or a creation writes
    Json classification;          // the classification a creation or an update names (null: none)
    QString classificationName;
};

} // namespace product_sheets

using namespace product_sheets;

const QStringList& ProductSheetRoutes::productColumns() {
    static const QStringList columns{kId,       kNameEn, kNameAr, kClassification, kInternal,
                                     kExternal, kPrice,  kActive, kDelete};
    return columns;
}

const QStringList& ProductSheetRoutes::dimensionColumns() {
    static const QStringList columns{kId, kNameEn, kNameAr, kWeight, kLength, kWidth, kHeight, kDangerous};
    return columns;
}

Json* ProductSheetRoutes::product(qint64 id) {
    for (Json& p : m_catalog.products)
        if (p.is_object() && p.value("id", Json()) == Json(id)) return &p;
    return nullptr;
}

namespace {

const Json* classificationNamed(const Json& classifications, const QString& name) {
    for (const Json& c : classifications)
        if (textOf(c.value("classificationNameEn", Json())).compare(name, Qt::CaseInsensitive) == 0 ||
            textOf(c.value("classificationNameAr", Json())) == name)
            return &c;
    return nullptr;
}

qint64 sumOf(const Json& product, const char* key) {
    qint64 sum = 0;
    for (const Json& line : product.value("inventoryQTYs", Json::array()))
        if (line.is_object() && line.contains(key) && line[key].is_number()) sum += line[key].get<qint64>();
    return sum;
}

// Adds the change of a text field when the cell differs from what is stored.
void compareText(ProductRow& row, const Json& product, const QString& label, const char* key,
                 const QString& cell) {
    const QString stored = textOf(product.value(key, Json()));
    if (cell == stored) return;
    const bool clear = cell.isEmpty();
    row.changes.push_back(Json{{"field", label.toStdString()},
                               {"oldValue", stored.toStdString()},
                               {"newValue", clear ? Json() : Json(cell.toStdString())},
                               {"isClear", clear}});
    row.fields[key] = cell.toStdString();
}

} // namespace

ProductSheetRoutes::ProductSheetRoutes(TestBackend& backend, CatalogRoutes& catalog)
    : m_catalog(catalog)
    , m_ids(backend.lastIds()) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{CatalogRoutes::kArea};
    backend.serve(get, QLatin1String(kExportProductsPath), [this](const RecordedRequest& request) {
        WorkbookSheetOut sheet{QStringLiteral("Products"), {}};
        QVariantList header;
        for (const QString& column : productColumns())
            header.append(column);
        sheet.rows.append(header);
        if (AuthRoutes::isDemoMerchant(request))
            for (const Json& p : m_catalog.products) {
                const Json classification = m_catalog.shown(p, {}).value("classification", Json::object());
                sheet.rows.append({cellOf(p.value("id", Json())), cellOf(p.value("productNameEn", Json())),
                                   cellOf(p.value("productNameAr", Json())),
                                   cellOf(classification.value("classificationNameEn", Json())),
                                   cellOf(p.value("internalBarcode", Json())),
                                   cellOf(p.value("externalBarcode", Json())),
                                   cellOf(p.value("sellingPrice", Json())),
                                   p.value("isActive", true) ? QStringLiteral("yes") : QStringLiteral("no"),
                                   QStringLiteral("no")});
            }
        return workbook(writeWorkbook({sheet}));
    });
    backend.serve(get, QLatin1String(kExportDimensionsPath), [this](const RecordedRequest& request) {
        WorkbookSheetOut sheet{QStringLiteral("Dimensions"), {}};
        QVariantList header;
        for (const QString& column : dimensionColumns())
            header.append(column);
        sheet.rows.append(header);
        if (AuthRoutes::isDemoMerchant(request))
            for (const Json& p : m_catalog.products)
                sheet.rows.append(
                    {cellOf(p.value("id", Json())), cellOf(p.value("productNameEn", Json())),
                     cellOf(p.value("productNameAr", Json())), cellOf(p.value("weight", Json())),
                     cellOf(p.value("length", Json())), cellOf(p.value("width", Json())),
                     cellOf(p.value("height", Json())),
                     p.value("isDangerousGoods", false) ? QStringLiteral("yes") : QStringLiteral("no")});
        return workbook(writeWorkbook({sheet}));
    });
    backend.serve(edit, QLatin1String(kImportProductsPath),
                  [this](const RecordedRequest& request) { return importProducts(request); });
    backend.serve(edit, QLatin1String(kBulkCreatePath),
                  [this](const RecordedRequest& request) { return bulkCreate(request); });
    backend.serve(edit, QLatin1String(kImportDimensionsPath),
                  [this](const RecordedRequest& request) { return importDimensions(request); });
    backend.serve(edit, QLatin1String(kSaveDimensionsPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_array())
            return Answer::envelope(nullptr, false, QStringLiteral("A list of products is expected"));
        for (const Json& change : body) {
            if (!change.is_object() || !change.contains("id") || !change["id"].is_number_integer()) continue;
            if (Json* p = product(change["id"].get<qint64>()))
                for (const char* key : {"weight", "length", "width", "height", "isDangerousGoods"})
                    if (change.contains(key)) (*p)[key] = change[key];
        }
        return Answer::envelope(nullptr);
    });
}

Answer ProductSheetRoutes::importProducts(const RecordedRequest& request) {
    const std::optional<QByteArray> file = uploadedFile(request);
    if (!file) return refused(request, QStringLiteral("The file is empty"), QStringLiteral("الملف فارغ"));
    const std::optional<QList<WorkbookSheet>> sheets = readWorkbook(*file);
    const WorkbookSheet* found = sheets ? sheetNamed(*sheets, QStringLiteral("Products")) : nullptr;
    if (!found) return notAWorkbook(request);
    const HeadedSheet sheet(*found);
    if (!sheet.hasColumn(kId) || (!sheet.hasColumn(kNameEn) && !sheet.hasColumn(kNameAr)))
        return refused(
            request,
            QStringLiteral("The sheet needs the columns \"ID\" and \"Name (English)\" or "
                           "\"Name (Arabic)\", as in an exported file."),
            QStringLiteral("يلزم أن تحوي الورقة عمود المعرّف وعمود اسم المنتج، كما في الملف المُصدَّر."));

    const bool demo = AuthRoutes::isDemoMerchant(request);
    QList<ProductRow> rows;
    QList<Failure> failures;
    QSet<qint64> seen;
    for (qsizetype r = 0; r < sheet.rowCount(); ++r) {
        if (sheet.isBlank(r)) continue;
        const auto fail = [&](const QString& english, const QString& arabic) {
            failures.append({r + 2, request.inLanguage(english, arabic)});
        };
        const RowId id = rowIdOf(sheet.cell(r, kId));
        if (!id.readable) {
            fail(QStringLiteral("The ID is not a product number"), QStringLiteral("المعرّف ليس رقم منتج"));
            continue;
        }
        ProductRow row;
        const QString classificationCell = sheet.cell(r, kClassification);
        const Json* classification = classificationCell.isEmpty()
                                         ? nullptr
                                         : classificationNamed(m_catalog.classifications, classificationCell);
        const QString priceCell = sheet.cell(r, kPrice);
        const std::optional<double> price = numberOf(priceCell);
        if (!priceCell.isEmpty() && (!price || *price < 0)) {
            fail(QStringLiteral("The price is not a number"), QStringLiteral("السعر ليس رقمًا"));
            continue;
        }
        const std::optional<bool> active = workbookFlag(sheet.cell(r, kActive));
        const std::optional<bool> remove = workbookFlag(sheet.cell(r, kDelete));
        if (!active || !remove) {
            fail(QStringLiteral("\"Active\" and \"Delete\" take yes or no"),
                 QStringLiteral("عمودا التفعيل والحذف يقبلان «نعم» أو «لا» فقط"));
            continue;
        }
        if (id.id) {
            Json* stored = demo ? product(*id.id) : nullptr;
            if (!stored) {
                fail(QStringLiteral("No product has the ID %1").arg(*id.id),
                     QStringLiteral("لا يوجد منتج بالمعرّف %1").arg(*id.id));
                continue;
            }
            if (seen.contains(*id.id)) {
                fail(QStringLiteral("The product %1 is on an earlier row").arg(*id.id),
                     QStringLiteral("المنتج %1 مذكور في صف سابق").arg(*id.id));
                continue;
            }
            seen.insert(*id.id);
            row.id = *id.id;
            if (*remove) {
                row.kind = ProductRow::Remove;
                rows.append(row);
                continue;
            }
            if (!classificationCell.isEmpty() && !classification) {
                fail(QStringLiteral("No classification is named \"%1\"").arg(classificationCell),
                     QStringLiteral("لا يوجد تصنيف باسم «%1»").arg(classificationCell));
                continue;
            }
            if (sheet.hasColumn(kNameEn))
                compareText(row, *stored, columnLabel(request, kNameEn), "productNameEn",
                            sheet.cell(r, kNameEn));
            if (sheet.hasColumn(kNameAr))
                compareText(row, *stored, columnLabel(request, kNameAr), "productNameAr",
                            sheet.cell(r, kNameAr));
            if (sheet.hasColumn(kInternal))
                compareText(row, *stored, columnLabel(request, kInternal), "internalBarcode",
                            sheet.cell(r, kInternal));
            if (sheet.hasColumn(kExternal))
                compareText(row, *stored, columnLabel(request, kExternal), "externalBarcode",
                            sheet.cell(r, kExternal));
            const double oldPrice = stored->value("sellingPrice", 0.0);
            if (price && std::abs(*price - oldPrice) > 0.0005) {
                row.changes.push_back(Json{{"field", columnLabel(request, kPrice).toStdString()},
                                           {"oldValue", oldPrice},
                                           {"newValue", *price},
                                           {"isClear", false}});
                row.fields["sellingPrice"] = *price;
            }
            const bool wasActive = stored->value("isActive", true);
            if (sheet.hasColumn(kActive) && *active != wasActive) {
                const auto yesNo = [&request](bool value) {
                    return (value ? request.inLanguage(QStringLiteral("yes"), QStringLiteral("نعم"))
                                  : request.inLanguage(QStringLiteral("no"), QStringLiteral("لا")))
                        .toStdString();
                };
                row.changes.push_back(Json{{"field", columnLabel(request, kActive).toStdString()},
                                           {"oldValue", yesNo(wasActive)},
                                           {"newValue", yesNo(*active)},
                                           {"isClear", false}});
                row.fields["isActive"] = *active;
            }
            const char* classificationName =
                request.asksArabic() ? "classificationNameAr" : "classificationNameEn";
            if (classification &&
                classification->value("id", Json()) != stored->value("classificationID", Json())) {
                row.changes.push_back(Json{{"field", columnLabel(request, kClassification).toStdString()},
                                           {"oldValue", m_catalog.shown(*stored, {})
                                                            .value("classification", Json::object())
                                                            .value(classificationName, Json())},
                                           {"newValue", classification->value(classificationName, Json())},
                                           {"isClear", false}});
                row.classification = *classification;
            }
            if (!row.changes.empty()) rows.append(row);
            continue;
        }
        if (*remove) continue; // a new row marked for deletion asks nothing
        const QString nameEn = sheet.cell(r, kNameEn);
        const QString nameAr = sheet.cell(r, kNameAr);
        if (nameEn.isEmpty() && nameAr.isEmpty()) {
            fail(QStringLiteral("The product has no name"), QStringLiteral("المنتج بلا اسم"));
            continue;
        }
        if (classificationCell.isEmpty()) {
            fail(QStringLiteral("The product has no classification"), QStringLiteral("المنتج بلا تصنيف"));
            continue;
        }
        if (!price) {
            fail(QStringLiteral("The price is missing"), QStringLiteral("السعر مفقود"));
            continue;
        }
        row.kind = ProductRow::Create;
        row.classificationName = classification
                                     ? textOf(classification->value("classificationNameEn", Json()))
                                     : classificationCell;
        row.fields = Json{{"classificationName", row.classificationName.toStdString()},
                          {"productNameEn", nameEn.toStdString()},
                          {"productNameAr", nameAr.toStdString()},
                          {"internalBarcode", sheet.cell(r, kInternal).toStdString()},
                          {"externalBarcode", sheet.cell(r, kExternal).toStdString()},
                          {"price", *price},
                          {"isActive", *active || sheet.cell(r, kActive).isEmpty()}};
        rows.append(row);
    }

    if (queryFlag(request, "preview")) {
        Json updates = Json::array();
        Json created = Json::array();
        Json deletions = Json::array();
        Json classifications = Json::array();
        QSet<QString> named;
        for (const ProductRow& row : rows) {
            if (row.kind == ProductRow::Update) {
                const Json* stored = product(row.id);
                const QString name =
                    textOf(stored->value(request.asksArabic() ? "productNameAr" : "productNameEn", Json()));
                updates.push_back(
                    Json{{"productID", row.id}, {"name", name.toStdString()}, {"changes", row.changes}});
            } else if (row.kind == ProductRow::Remove) {
                const Json* stored = product(row.id);
                const qint64 reserved = CatalogRoutes::reservedOf(*stored);
                deletions.push_back(
                    Json{{"productId", row.id},
                         {"productNameEn", stored->value("productNameEn", Json(""))},
                         {"productNameAr", stored->value("productNameAr", Json(""))},
                         {"classificationName", m_catalog.shown(*stored, {})
                                                    .value("classification", Json::object())
                                                    .value("classificationNameEn", Json(""))},
                         {"canDelete", reserved == 0},
                         {"qty", sumOf(*stored, "qty")},
                         {"reservedQty", reserved},
                         {"enableInventoryTracking", stored->value("enableInventoryTracking", true)}});
            } else {
                created.push_back(row.fields);
                if (!named.contains(row.classificationName)) {
                    named.insert(row.classificationName);
                    const bool isNew =
                        !classificationNamed(m_catalog.classifications, row.classificationName);
                    classifications.push_back(Json{{"name", row.classificationName.toStdString()},
                                                   {"isNew", isNew},
                                                   {"needsOtherName", isNew}});
                }
            }
        }
        Json failedRows = Json::array();
        for (const Failure& f : failures)
            failedRows.push_back(Json{{"rowNumber", f.row}, {"reason", f.reason.toStdString()}});
        return Answer::envelope(Json{{"updates", updates},
                                     {"failed", failedRows.size()},
                                     {"failedRows", failedRows},
                                     {"newProducts", created},
                                     {"classifications", classifications},
                                     {"deletions", deletions},
                                     {"skippedLanguageColumns", Json::array()},
                                     {"optionRows", 0}});
    }

    QSet<qint64> excluded;
    for (const QString& part : QUrlQuery(request.query)
                                   .queryItemValue(QStringLiteral("excludedProductIDs"))
                                   .split(u',', Qt::SkipEmptyParts))
        excluded.insert(part.toLongLong());
    const bool clears = queryFlag(request, "confirmClears");
    qint64 updated = 0;
    for (const ProductRow& row : rows) {
        if (row.kind != ProductRow::Update || excluded.contains(row.id)) continue;
        Json* stored = product(row.id);
        for (auto it = row.fields.begin(); it != row.fields.end(); ++it)
            if (clears || !(it->is_string() && it->get<std::string>().empty())) (*stored)[it.key()] = *it;
        if (row.classification.is_object()) {
            (*stored)["classificationID"] = row.classification.value("id", Json());
            (*stored)["classification"] = row.classification;
        }
        (*stored)["lastModifiedDate"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
        ++updated;
    }
    return Answer::envelope(Json{{"updated", updated}});
}

Answer ProductSheetRoutes::bulkCreate(const RecordedRequest& request) {
    if (!AuthRoutes::isDemoMerchant(request))
        return Answer::envelope(Json{{"classificationsCreated", 0}, {"created", 0}, {"deleted", 0}});
    const Json body = request.json();
    const auto listOf = [&body](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_array() ? body[key] : Json::array();
    };
    qint64 classificationsCreated = 0;
    for (const Json& c : listOf("classifications")) {
        if (!c.is_object()) continue;
        const QString name = textOf(c.value("classificationName", Json())).trimmed();
        if (name.isEmpty() || classificationNamed(m_catalog.classifications, name)) continue;
        const QString other = textOf(c.value("classificationNameOther", Json())).trimmed();
        const QString arabic = textOf(c.value("classificationNameAr", Json())).trimmed();
        // An English-first store sends the Arabic name twice; an Arabic-first one sends no Arabic name, as
        // its group name is the Arabic one and the other name the English one.
        const QString nameEn = arabic.isEmpty() ? (other.isEmpty() ? name : other) : name;
        const QString nameAr = arabic.isEmpty() ? name : arabic;
        const qint64 id = m_ids.next("classification", m_catalog.classifications);
        m_catalog.classifications.push_back(Json{{"id", id},
                                                 {"classificationNameEn", nameEn.toStdString()},
                                                 {"classificationNameAr", nameAr.toStdString()},
                                                 {"isActive", true},
                                                 {"taxPercentage", c.value("taxPercentage", Json(0))},
                                                 {"displayOrder", qint64(m_catalog.classifications.size())},
                                                 {"photoUrlstring", ""}});
        ++classificationsCreated;
    }
    qint64 created = 0;
    for (const Json& p : listOf("products")) {
        if (!p.is_object()) continue;
        const Json* classification =
            classificationNamed(m_catalog.classifications, textOf(p.value("classificationName", Json())));
        if (!classification) continue;
        const qint64 id = m_ids.next("product", m_catalog.products);
        m_catalog.products.insert(
            m_catalog.products.begin(),
            Json{{"id", id},
                 {"classificationID", classification->value("id", Json())},
                 {"classification", *classification},
                 {"productNameEn", p.value("productNameEn", Json(""))},
                 {"productNameAr", p.value("productNameAr", Json(""))},
                 {"internalBarcode", p.value("internalBarcode", Json(""))},
                 {"externalBarcode", p.value("externalBarcode", Json(""))},
                 {"sellingPrice", p.value("price", Json(0.0))},
                 {"isActive", p.value("isActive", true)},
                 {"enableInventoryTracking", true},
                 {"productPhotoDTOs", Json::array()},
                 {"inventoryQTYs", Json::array()},
                 {"lastModifiedDate", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
        ++created;
    }
    qint64 deleted = 0;
    for (const Json& id : listOf("deletions")) {
        if (!id.is_number_integer()) continue;
        const Json* stored = product(id.get<qint64>());
        if (!stored || CatalogRoutes::reservedOf(*stored) > 0) continue;
        auto& list = m_catalog.products;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&id](const Json& p) { return p.value("id", Json()) == id; }),
                   list.end());
        ++deleted;
    }
    qint64 order = 1;
    for (Json& p : m_catalog.products)
        p["displayOrder"] = order++;
    return Answer::envelope(
        Json{{"classificationsCreated", classificationsCreated}, {"created", created}, {"deleted", deleted}});
}

Answer ProductSheetRoutes::importDimensions(const RecordedRequest& request) {
    const std::optional<QByteArray> file = uploadedFile(request);
    if (!file) return refused(request, QStringLiteral("The file is empty"), QStringLiteral("الملف فارغ"));
    const std::optional<QList<WorkbookSheet>> sheets = readWorkbook(*file);
    const WorkbookSheet* found = sheets ? sheetNamed(*sheets, QStringLiteral("Dimensions")) : nullptr;
    if (!found) return notAWorkbook(request);
    const HeadedSheet sheet(*found);
    if (!sheet.hasColumn(kId))
        return refused(request, QStringLiteral("The sheet needs the column \"ID\", as in an exported file."),
                       QStringLiteral("يلزم أن تحوي الورقة عمود المعرّف، كما في الملف المُصدَّر."));
    const bool demo = AuthRoutes::isDemoMerchant(request);
    static const std::pair<const QString*, const char*> kFields[] = {
        {&kWeight, "weight"}, {&kLength, "length"}, {&kWidth, "width"}, {&kHeight, "height"}};

    struct Change {
        Json* product;
        Json values = Json::object();
        QStringList cleared;
    };
    QList<Change> changes;
    qint64 unreadable = 0;
    for (qsizetype r = 0; r < sheet.rowCount(); ++r) {
        if (sheet.isBlank(r)) continue;
        const RowId id = rowIdOf(sheet.cell(r, kId));
        Json* stored = demo && id.id ? product(*id.id) : nullptr;
        if (!stored) {
            ++unreadable;
            continue;
        }
        Change change{stored};
        bool readable = true;
        for (const auto& [label, key] : kFields) {
            if (!sheet.hasColumn(*label)) continue;
            const QString cell = sheet.cell(r, *label);
            const Json old = stored->value(key, Json());
            if (cell.isEmpty()) {
                if (old.is_number() && old.get<double>() != 0.0) {
                    change.values[key] = nullptr;
                    change.cleared.append(label->section(u' ', 0, 0));
                }
                continue;
            }
            const std::optional<double> value = numberOf(cell);
            if (!value || *value < 0) {
                readable = false;
                break;
            }
            if (!old.is_number() || std::abs(old.get<double>() - *value) > 1e-9) change.values[key] = *value;
        }
        if (readable && sheet.hasColumn(kDangerous)) {
            const std::optional<bool> dangerous = workbookFlag(sheet.cell(r, kDangerous));
            if (!dangerous)
                readable = false;
            else if (*dangerous != stored->value("isDangerousGoods", false))
                change.values["isDangerousGoods"] = *dangerous;
        }
        if (!readable) {
            ++unreadable;
            continue;
        }
        if (!change.values.empty()) changes.append(change);
    }

    if (!queryFlag(request, "confirmClears")) {
        Json clears = Json::array();
        for (const Change& change : changes) {
            if (change.cleared.isEmpty()) continue;
            Json fields = Json::array();
            for (const QString& field : change.cleared)
                fields.push_back(field.toStdString());
            clears.push_back(Json{
                {"productID", change.product->value("id", Json())},
                {"productName",
                 change.product->value(request.asksArabic() ? "productNameAr" : "productNameEn", Json(""))},
                {"fields", fields}});
        }
        if (!clears.empty())
            return Answer::envelope(Json{{"needsClearConfirmation", true}, {"clears", clears}});
    }
    for (const Change& change : changes)
        for (auto it = change.values.begin(); it != change.values.end(); ++it)
            (*change.product)[it.key()] = *it;
    QString message = request
                          .inLanguage(QStringLiteral("%1 products updated from the file."),
                                      QStringLiteral("تم تحديث %1 منتجًا من الملف."))
                          .arg(changes.size());
    if (unreadable > 0)
        message += u' ' + request
                              .inLanguage(QStringLiteral("%1 rows could not be read."),
                                          QStringLiteral("تعذّرت قراءة %1 من الصفوف."))
                              .arg(unreadable);
    return Answer::envelope(nullptr, true, message);
}

} // namespace velmora::testbackend
