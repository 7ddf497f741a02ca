#pragma once

// The product key of a barcode. Product records store plain barcodes (EAN-13, UPC-A, GTIN-8), while a
// scanned GS1 symbol (GS1-128, DataBar, DataMatrix, QR Code, DotCode) carries the product's GTIN among
// other element strings (batch, expiry, serial). These pure functions reduce both to one key so that they
// can be compared. They never fail: a text they cannot read gives nothing.

#include <QString>

#include <optional>

namespace velmora {

struct Gs1Options {
    // The symbol was a GS1 DataMatrix: "01" and a GTIN with nothing behind it is taken as such.
    bool dataMatrix = false;
};

// The GTIN of a GS1 code in its printed form (GTIN-8, UPC-A, EAN-13 or all 14 digits), or nothing.
[[nodiscard]] std::optional<QString> gs1Gtin(const QString& text, Gs1Options options = {});

// The comparison key of any code: its GTIN (GS1 or plain, check digit verified) without leading zeros, so
// that the GTIN-8, UPC-A, EAN-13 and GTIN-14 forms of one product and its GS1 codes share it; nothing for
// a code that names no GTIN.
[[nodiscard]] std::optional<QString> _productKey(const QString& code);

// Whether a stored product barcode and a scanned or typed code name the same product: exact equality,
// else the same product key. A missing or blank stored barcode matches nothing.
[[nodiscard]] bool sameProductBarcode(const std::optional<QString>& stored, const QString& scanned);

} // namespace velmora
