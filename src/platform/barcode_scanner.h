#pragma once

// The camera barcode scanner and the reading of codes from pictures. A scanner is one controller per
// reader page: its preview, its state (initialised, running, zoom, error) and its operations. Detections
// report each distinct code once. On this desktop no camera capture is offered (the camera answer is no),
// so the real scanner only reads codes from picture files; tests install a fake through the factory.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QImage;
class QWidget;

namespace velmora::platform {

// One code the scanner read.
struct ScannedCode {
    std::optional<QString> rawText;     // the content as encoded, GS separators kept
    std::optional<QString> displayText; // the content as shown to a person
    QString symbology;                  // the symbology identifier, "]d2" for a GS1 DataMatrix
    bool dataMatrix = false;
};

// Every code in a decoded picture, in reading order (none for a picture without a code).
[[nodiscard]] QList<ScannedCode> readBarcodes(const QImage& image);

enum class ScannerError { permissionDenied, other };

struct ScannerState {
    bool initialised = false;
    bool running = false;
    double zoomScale = 0; // 0 to 1
    std::optional<ScannerError> error;
};

class BarcodeScanner : public QObject {
    Q_OBJECT
public:
    ~BarcodeScanner() override;

    [[nodiscard]] virtual ScannerState state() const = 0;
    // The camera picture, scaled to cover its area; it shows black until the camera is ready.
    [[nodiscard]] virtual QWidget* createPreview(QWidget* parent) = 0;
    // Only codes inside this rectangle of the preview are reported.
    virtual void setScanWindow(const QRect& window) = 0;
    virtual void toggleTorch() = 0;
    virtual void switchCamera() = 0;
    // Clamped to 0..1.
    virtual void setZoomScale(double scale) = 0;
    // Fractions of the preview, each clamped to 0..1; the outcome is not reported.
    virtual void setFocusPoint(QPointF point) = 0;
    // The codes in a picture file; nothing when it cannot be read.
    [[nodiscard]] virtual std::optional<QList<ScannedCode>> analyzeImage(const QString& path) = 0;
    // Stops the camera; the scanner is not used again.
    virtual void dispose() = 0;

    // A new scanner of the platform (or of the factory a test installed).
    [[nodiscard]] static std::unique_ptr<BarcodeScanner> create();
    using Factory = std::function<std::unique_ptr<BarcodeScanner>()>;
    // nullptr (an empty factory) restores the platform's.
    static void setFactory(Factory factory);

signals:
    // A capture: the codes seen in one frame that were not reported before.
    void detected(const QList<velmora::platform::ScannedCode>& codes);
    void stateChanged();

protected:
    // Reports a capture, leaving out the codes already reported (by their raw text).
    void reportCapture(const QList<ScannedCode>& codes);

private:
    QSet<QString> m_reported;
};

// A scanner driven by the test: it records the operations and reports what the test hands it.
class FakeBarcodeScanner : public BarcodeScanner {
public:
    [[nodiscard]] ScannerState state() const override { return scannerState; }
    [[nodiscard]] QWidget* createPreview(QWidget* parent) override;
    void setScanWindow(const QRect& window) override { scanWindow = window; }
    void toggleTorch() override { ++torchToggles; }
    void switchCamera() override { ++cameraSwitches; }
    void setZoomScale(double scale) override;
    void setFocusPoint(QPointF point) override { focusPoints.append(point); }
    [[nodiscard]] std::optional<QList<ScannedCode>> analyzeImage(const QString& path) override;
    void dispose() override { disposed = true; }

    void setState(const ScannerState& state);
    void capture(const QList<ScannedCode>& codes) { reportCapture(codes); }

    ScannerState scannerState{.initialised = true, .running = true};
    QRect scanWindow;
    int torchToggles = 0;
    int cameraSwitches = 0;
    QList<QPointF> focusPoints;
    QList<QString> analyzedPaths;
    // The codes analyzeImage gives for a path; an unknown path reads as no picture.
    QHash<QString, QList<ScannedCode>> pictures;
    bool disposed = false;
};

} // namespace velmora::platform
