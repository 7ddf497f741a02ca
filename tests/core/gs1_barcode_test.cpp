#include "core/gs1_barcode.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

const QString kGs(QChar(0x1D));

std::string shown(const QString& text) {
    return QString(text).replace(kGs, "<GS>").toStdString();
}

TEST(Gs1BarcodeTest, GtinOfGs1Codes) {
    struct Case {
        QString text;
        bool dataMatrix;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"(01)09501101530003(17)250101", false, "9501101530003"},
        {"(01)09501101530003(17)250101", true, "9501101530003"},
        {"0109501101530003", false, std::nullopt}, // "01" and a GTIN alone only from a DataMatrix
        {"0109501101530003", true, "9501101530003"},
        {"010950110153000317250101", false, "9501101530003"}, // AI 17 with six digits follows
        {"0100036000291452210", false, "036000291452"},       // AI 21 follows; printed as UPC-A
        {"010950110153000399ABC", false, std::nullopt},       // AI 99 may not follow
        {"0109501101530003" + kGs + "99ABC", false, "9501101530003"},
        {"]d210LOT1" + kGs + "0109501101530003", false, "9501101530003"}, // batch skipped up to the GS
        {kGs + "0109501101530003", false, "9501101530003"},               // a leading GS starts the walk
        {"]C10109501101530003", false, "9501101530003"},
        {"]C131030001250109501101530003", false, "9501101530003"}, // AI 3103 and its six digits
        {"]C1410950110153000401"
         "09501101530003",
         false, "9501101530003"},                     // AI 410 and its 13 digits
        {"]C10000036000291452", false, std::nullopt}, // AI 00 needs 18 digits and the text ends first
        {"]C110ABC", false, std::nullopt},            // a variable-length AI with no GS behind it
        {"]E09501101530003", false, std::nullopt},    // not one of the five GS1 identifiers
        {"(01)00036000291453", false, std::nullopt},  // wrong check digit; nothing else is tried
        {"(01)00036000291453" + kGs + "0109501101530003", false, std::nullopt},
        {QString(" \uFEFF(01)09501101530003\n"), false, "9501101530003"},
        {"(01)00000096385074", false, "96385074"}, // GTIN-8
        {"(01)19501101530000", false, "19501101530000"},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.text) + (c.dataMatrix ? " (DataMatrix)" : ""));
        EXPECT_EQ(gs1Gtin(c.text, {.dataMatrix = c.dataMatrix}), c.expected);
    }
}

TEST(Gs1BarcodeTest, ProductKeysShareOneFormPerProduct) {
    struct Case {
        QString code;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"036000291452", "36000291452"},
        {"0036000291452", "36000291452"},
        {"00036000291452", "36000291452"},
        {"(02)00036000291452", "36000291452"},
        {" 036000291452 ", "36000291452"},
        {"036000291453", std::nullopt},    // wrong check digit
        {"96385074", "96385074"},          // GTIN-8
        {"000000096385074", std::nullopt}, // fifteen digits
        {"00000000", ""},                  // all-zero codes share the empty key
        {"]E09501101530003", std::nullopt},
        {"ABC-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.code));
        EXPECT_EQ(_productKey(c.code), c.key);
    }
}

TEST(Gs1BarcodeTest, SameProductByEqualityOrKey) {
    struct Case {
        std::optional<QString> stored;
        QString scanned;
        bool same;
    };
    const Case cases[] = {
        {"036000291452",
         "01"
         "00036000291452" +
             kGs + "10A",
         true},
        {"036000291452", "0036000291452", true},
        {"9501101530003", "(01)09501101530003(17)250101", true},
        {"036000291452", "9501101530003", false},
        {"ABC-1", "ABC-1", true}, // exact equality, although neither has a key
        {"ABC-1", "ABC-1 ", false},
        {"036000291453", "036000291453", true},
        {"036000291453", "0036000291453", false}, // no key: only equality counts
        {"  ", "  ", false},
        {std::nullopt, "036000291452", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.stored.value_or("<none>")) + " / " + shown(c.scanned));
        EXPECT_EQ(sameProductBarcode(c.stored, c.scanned), c.same);
    }
}

} // namespace
} // namespace velmora
