#include "catalog_routes.h"
#include "product_sheet_routes.h"
#include "test_backend.h"
#include "workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

using namespace velmora::testbackend;

namespace {

// An archive of the given parts, written as a spreadsheet program writes them (shared strings, rich text
// runs, rows without numbers).
QByteArray archiveOf(const QList<std::pair<const char*, QByteArray>>& parts) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("velmora-workbook-%1.zip").arg(qint64(QCoreApplication::applicationPid())));
    zipFile zip = zipOpen64(path.toUtf8().constData(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray out = file.readAll();
    file.remove();
    return out;
}

// A POST of the file as the dashboard uploads it.
RecordedRequest upload(const char* path, const QString& query, const QByteArray& file) {
    RecordedRequest request;
    request.method = QStringLiteral("POST");
    request.path = QLatin1String(path);
    request.query = query;
    request.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=b0undary")));
    request.body =
        "--b0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"products.xlsx\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" +
        file + "\r\n--b0undary--\r\n";
    return request;
}

Json returned(const Answer& answer) {
    return Json::parse(answer.body.toStdString()).value("returnedValue", Json());
}

} // namespace

TEST(Workbook, WrittenSheetsReadBackCellForCell) {
    const QByteArray bytes = writeWorkbook(
        {{QStringLiteral("Products"),
          {{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Active")},
           {QVariant::fromValue(qint64(1001)), QStringLiteral("قميص قطن <B&W>"), 8.9, true},
           {QVariant(), QStringLiteral("  padded  "), QVariant(), false, QVariant()},
           {},
           {QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("far")}}},
         {QStringLiteral("Second"), {{QStringLiteral("x")}}}});
    const auto sheets = readWorkbook(bytes);
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 2);
    EXPECT_EQ(sheets->at(0).name, "Products");
    EXPECT_EQ(sheets->at(0).rows,
              (QList<QStringList>{{"ID", "Name", "Price", "Active"},
                                  {"1001", QStringLiteral("قميص قطن <B&W>"), "8.9", "true"},
                                  {"", "  padded  ", "", "false"},
                                  {},
                                  {"", "", "", "", "far"}}));
    EXPECT_EQ(sheets->at(1).rows, QList<QStringList>{{"x"}});
}

TEST(Workbook, ReadsSharedStringsRichRunsAndSparseRows) {
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Contacts" sheetId="4" r:id="rId7"/></sheets></workbook>)";
    const QByteArray relations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="worksheet" Target="worksheets/people.xml"/></Relationships>)";
    const QByteArray strings =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Phone</t></si><si><r><t>Sal</t></r><r><rPr><b/></rPr><t>im</t></r><rPh><t>x</t></rPh></si></sst>)";
    const QByteArray sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="B1" t="s"><v>0</v></c></row><row r="3"><c r="A3" t="s"><v>1</v></c><c t="n"><v>96891234567</v></c><c r="D3" t="s"><v>99</v></c></row></sheetData></worksheet>)";
    const auto sheets = readWorkbook(archiveOf({{"xl/workbook.xml", workbook},
                                                {"xl/_rels/workbook.xml.rels", relations},
                                                {"xl/sharedStrings.xml", strings},
                                                {"xl/worksheets/people.xml", sheet}}));
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 1);
    EXPECT_EQ(sheets->at(0).rows, (QList<QStringList>{{"", "Phone"}, {}, {"Salim", "96891234567"}}));
    const HeadedSheet headed(sheets->at(0));
    EXPECT_EQ(headed.cell(1, QStringLiteral(" phone ")), "96891234567");
}

TEST(Workbook, BytesThatAreNoWorkbookAreRefused) {
    const QByteArray real = writeWorkbook({{QStringLiteral("S"), {{QStringLiteral("a")}}}});
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("PK\x03\x04 not really", 15), QByteArray("ID,Name\n1,Shirt\n"),
          real.left(real.size() / 2), archiveOf({{"word/document.xml", "<document/>"}}),
          archiveOf({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\"/></sheets></workbook>"}})})
        EXPECT_FALSE(readWorkbook(bytes)) << bytes.left(20).toHex().toStdString();
}

// The products workbook: an exported file, edited as a merchant would, previews and applies what it says.
TEST(ProductSheets, AnEditedExportPreviewsAndAppliesItsRows) {
    TestBackend backend;
    CatalogRoutes catalog(backend);
    ProductSheetRoutes sheets(backend, catalog);
    catalog.products[1]["inventoryQTYs"] = Json::array(); // nothing reserved: it may be deleted
    RecordedRequest exportRequest;
    exportRequest.method = QStringLiteral("GET");
    exportRequest.path = QLatin1String(ProductSheetRoutes::kExportProductsPath);
    const auto exported = readWorkbook(backend.handler("GET", exportRequest.path)(exportRequest).body);
    ASSERT_TRUE(exported);
    QList<QStringList> rows = exported->first().rows;
    ASSERT_EQ(rows.size(), qsizetype(catalog.products.size()) + 1);
    ASSERT_EQ(rows[0], ProductSheetRoutes::productColumns());

    const qint64 firstId = rows[1][0].toLongLong();
    const qint64 secondId = rows[2][0].toLongLong();
    const auto out = [](const QList<QStringList>& texts) {
        QList<QVariantList> cells;
        for (const QStringList& row : texts) {
            QVariantList line;
            for (const QString& cell : row)
                line.append(cell);
            cells.append(line);
        }
        return writeWorkbook({{QStringLiteral("Products"), cells}});
    };
    // Row 2: a new price; row 3: deleted; then three new products (one in a new classification), a bad
    // price, an unknown ID and a blank row.
    QList<QStringList> edited{rows[0], rows[1], rows[2]};
    edited[1][6] = QStringLiteral("99.5");
    edited[2][8] = QStringLiteral("yes");
    const QString known = rows[1][3];
    edited.append({"", "Silk scarf", QStringLiteral("وشاح حرير"), "Scarves", "SC-1", "", "12", "yes", "no"});
    edited.append({"", "Wool scarf", QStringLiteral("وشاح صوف"), "Scarves", "SC-2", "", "10.5", "", ""});
    edited.append({"", "Gift box", "", known, "", "", "3", "no", ""});
    edited.append({"", "Broken", "", known, "", "", "twelve", "", ""});
    edited.append({"777777", "Ghost", "", "", "", "", "1", "", ""});
    edited.append(QStringList());
    const QByteArray file = out(edited);

    const auto importHandler =
        backend.handler("POST", QLatin1String(ProductSheetRoutes::kImportProductsPath));
    const Json preview =
        returned(importHandler(upload(ProductSheetRoutes::kImportProductsPath, "preview=true", file)));
    ASSERT_EQ(preview["updates"].size(), 1u);
    EXPECT_EQ(preview["updates"][0]["productID"], firstId);
    EXPECT_EQ(preview["updates"][0]["changes"][0]["newValue"], 99.5);
    ASSERT_EQ(preview["deletions"].size(), 1u);
    EXPECT_EQ(preview["deletions"][0]["productId"], secondId);
    ASSERT_EQ(preview["newProducts"].size(), 3u);
    EXPECT_EQ(preview["newProducts"][1]["productNameAr"], "وشاح صوف");
    EXPECT_EQ(preview["newProducts"][2]["isActive"], false);
    EXPECT_EQ(preview["classifications"],
              Json::parse(QStringLiteral(R"([{"name":"Scarves","isNew":true,"needsOtherName":true},
                                             {"name":"%1","isNew":false,"needsOtherName":false}])")
                              .arg(known)
                              .toStdString()));
    EXPECT_EQ(preview["failed"], 2);
    EXPECT_EQ(preview["failedRows"][0]["rowNumber"], 7);
    EXPECT_EQ(preview["failedRows"][0]["reason"], "The price is not a number");
    EXPECT_EQ(preview["failedRows"][1]["reason"], "No product has the ID 777777");
    const double before = catalog.products[0].value("sellingPrice", 0.0);

    // The apply writes the updates, leaving out the excluded ones.
    EXPECT_EQ(returned(importHandler(upload(
                  ProductSheetRoutes::kImportProductsPath,
                  QStringLiteral("preview=false&confirmClears=true&excludedProductIDs=%1").arg(firstId),
                  file)))["updated"],
              0);
    EXPECT_EQ(catalog.products[0].value("sellingPrice", 0.0), before);
    EXPECT_EQ(returned(importHandler(
                  upload(ProductSheetRoutes::kImportProductsPath,
                         "preview=false&confirmClears=true&excludedProductIDs=", file)))["updated"],
              1);
    EXPECT_EQ(catalog.products[0]["sellingPrice"], 99.5);

    // The bulk step creates the classification and the products and deletes the chosen product.
    RecordedRequest bulk;
    bulk.method = QStringLiteral("POST");
    bulk.path = QLatin1String(ProductSheetRoutes::kBulkCreatePath);
    bulk.body = QByteArray::fromStdString(Json{
        {"classifications", Json::array({Json{{"classificationName", "Scarves"},
                                              {"classificationNameOther", "أوشحة"},
                                              {"classificationNameAr", "أوشحة"},
                                              {"taxPercentage", 5}}})},
        {"products", preview["newProducts"]},
        {"deletions",
         Json::array({secondId})}}.dump());
    const std::size_t count = catalog.products.size();
    EXPECT_EQ(returned(backend.handler("POST", bulk.path)(bulk)),
              Json({{"classificationsCreated", 1}, {"created", 3}, {"deleted", 1}}));
    EXPECT_EQ(catalog.products.size(), count + 2);
    EXPECT_EQ(catalog.classifications.back()["classificationNameAr"], "أوشحة");
    const auto names = [&catalog] {
        QStringList out;
        for (const Json& p : catalog.products)
            out.append(QString::fromStdString(p.value("productNameEn", std::string())));
        return out;
    }();
    EXPECT_TRUE(names.contains("Silk scarf") && names.contains("Wool scarf") && names.contains("Gift box"));
    for (const Json& p : catalog.products)
        EXPECT_NE(p["id"], secondId);

    // A file that is no workbook is refused.
    const Answer refused =
        importHandler(upload(ProductSheetRoutes::kImportProductsPath, "preview=true", "ID,Name"));
    EXPECT_EQ(Json::parse(refused.body.toStdString())["success"], false);
}
