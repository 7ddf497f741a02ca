#include "platform/barcode_scanner.h"

#include <QImage>
#include <QImageReader>
#include <QWidget>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace velmora::platform {
namespace barcode_scanner_detail {

// A desktop without camera capture: it reads codes from pictures only.
class PictureOnlyScanner : public BarcodeScanner {
public:
    [[nodiscard]] ScannerState state() const override { return {.initialised = true}; }
    [[nodiscard]] QWidget* createPreview(QWidget* parent) override {
        auto* preview = new QWidget(parent);
        preview->setAttribute(Qt::WA_StyledBackground);
        preview->setStyleSheet(QStringLiteral("background: black;"));
        return preview;
    }
    void setScanWindow(const QRect&) override {}
    void toggleTorch() override {}
    void switchCamera() override {}
    void setZoomScale(double) override {}
    void setFocusPoint(QPointF) override {}
    [[nodiscard]] std::optional<QList<ScannedCode>> analyzeImage(const QString& path) override {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) return std::nullopt;
        return readBarcodes(image);
    }
    void dispose() override {}
};

BarcodeScanner::Factory& factory() {
    static BarcodeScanner::Factory current;
    return current;
}

} // namespace barcode_scanner_detail

QList<ScannedCode> readBarcodes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QList<ScannedCode> codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        const QString text = QString::fromStdString(result.text());
        codes.append({.rawText = text,
                      .displayText = text,
                      .symbology = QString::fromStdString(result.symbologyIdentifier()),
                      .dataMatrix = result.format() == ZXing::BarcodeFormat::DataMatrix});
    }
    return codes;
}

BarcodeScanner::~BarcodeScanner() = default;

std::unique_ptr<BarcodeScanner> BarcodeScanner::create() {
    if (const Factory& installed = barcode_scanner_detail::factory()) return installed();
    return std::make_unique<barcode_scanner_detail::PictureOnlyScanner>();
}

void BarcodeScanner::setFactory(Factory factory) {
    barcode_scanner_detail::factory() = std::move(factory);
}

void BarcodeScanner::reportCapture(const QList<ScannedCode>& codes) {
    QList<ScannedCode> fresh;
    for (const ScannedCode& code : codes) {
        const QString key = code.rawText.value_or(code.displayText.value_or(QString()));
        if (m_reported.contains(key)) continue;
        m_reported.insert(key);
        fresh.append(code);
    }
    if (!fresh.isEmpty()) emit detected(fresh);
}

QWidget* FakeBarcodeScanner::createPreview(QWidget* parent) {
    auto* preview = new QWidget(parent);
    preview->setObjectName(QStringLiteral("scannerPreview"));
    return preview;
}

void FakeBarcodeScanner::setZoomScale(double scale) {
    scannerState.zoomScale = std::clamp(scale, 0.0, 1.0);
    emit stateChanged();
}

std::optional<QList<ScannedCode>> FakeBarcodeScanner::analyzeImage(const QString& path) {
    analyzedPaths.append(path);
    const auto found = pictures.constFind(path);
    if (found == pictures.constEnd()) return std::nullopt;
    return *found;
}

void FakeBarcodeScanner::setState(const ScannerState& state) {
    scannerState = state;
    emit stateChanged();
}

} // namespace velmora::platform

#include "moc_barcode_scanner.cpp"
