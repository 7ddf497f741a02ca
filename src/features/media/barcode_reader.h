#pragma once

// The full-page camera barcode reader: it closes with the value of the first code it reads (the GTIN of
// a GS1 code, else the code's text), with tap-to-focus, zoom, torch, camera switch, reading a code from a
// picked picture, and an error page for a refused or busy camera. It is opened only where the camera
// answer is yes (CameraAvailability).

#include "platform/barcode_scanner.h"
#include "ui/circular_button.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSlider;

namespace velmora::media {

// The value of one detected code: the printed GTIN of a GS1 code, else its display text, else its raw text.
[[nodiscard]] std::optional<QString> barcodeValueOf(const std::optional<platform::ScannedCode>& code);

// The square the scanner reports codes in: 0.6 of the page's shorter side (250 to 400), its centre 100
// above the page's centre.
[[nodiscard]] QRect scanWindowRect(QSize page);
// The red frame: the same square, centred on the page together with 100 of room below it.
[[nodiscard]] QRect scanFrameRect(QSize page);
// "1.0x" at zoom 0 to "2.0x" at zoom 1.
[[nodiscard]] QString zoomLabel(double zoomScale);

// The first code of a picked picture handed to onResult, or the error toast "No barcode found in the
// selected image". Nothing happens when no picture is picked or the context is gone by then.
void pickImageAndScan(QWidget* context, platform::BarcodeScanner* scanner,
                      const std::function<void(QString)>& onResult);

class CameraErrorView : public QWidget {
    Q_OBJECT
public:
    CameraErrorView(const QString& message, const QString& hint, bool isPermissionDenied, bool showHint,
                    std::function<void()> onAllowCamera, const QList<QWidget*>& actions,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The zoom slider with its label and the tap-to-focus hint.
class ZoomControl : public QWidget {
    Q_OBJECT
public:
    ZoomControl(double value, const QString& label, std::function<void(double)> onChanged,
                QWidget* parent = nullptr);
    void setValue(double value, const QString& label);
    [[nodiscard]] QString labelText() const;
    [[nodiscard]] QSlider* slider() const { return m_slider; }

private:
    void retranslate();

    QLabel* m_hint;
    QLabel* m_label;
    QSlider* m_slider;
    std::function<void(double)> m_onChanged;
};

// Follows the scanner: nothing until it is initialised and running, then the zoom control.
class ZoomScaleSlider : public QWidget {
    Q_OBJECT
public:
    explicit ZoomScaleSlider(platform::BarcodeScanner* scanner, QWidget* parent = nullptr);
    [[nodiscard]] ZoomControl* control() const { return m_control; }

private:
    void follow();

    QPointer<platform::BarcodeScanner> m_scanner;
    ZoomControl* m_control;
};

class AnalyzeImageButton : public CircularButton {
    Q_OBJECT
public:
    AnalyzeImageButton(platform::BarcodeScanner* scanner, std::function<void(QString)> onResult,
                       QWidget* parent = nullptr);
};

class BarcodeReader : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeReader(QWidget* parent = nullptr);
    ~BarcodeReader() override;

    [[nodiscard]] platform::BarcodeScanner* scanner() const { return m_scanner.get(); }
    [[nodiscard]] std::optional<QPointF> focusMark() const { return m_focusMark; }
    [[nodiscard]] bool restarting() const { return m_restarting; }
    [[nodiscard]] bool torchOn() const { return m_torchOn; }
    [[nodiscard]] CameraErrorView* errorView() const { return m_errorView; }
    [[nodiscard]] ZoomScaleSlider* zoomSlider() const { return m_zoom; }
    // The frame and the button bar are shown (the camera works and is not restarting).
    [[nodiscard]] bool controlsShown() const;
    [[nodiscard]] CircularButton* torchButton() const { return m_torch; }
    [[nodiscard]] CircularButton* switchButton() const { return m_switch; }
    [[nodiscard]] AnalyzeImageButton* analyzeButton() const { return m_analyze; }

    // A tap at a point of the page (released).
    void focusAt(QPointF position);
    void restartCamera();

signals:
    // The page closes with this value; emitted at most once.
    void resultReturned(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindScanner();
    void returnResult(const std::optional<QString>& value);
    void refresh();
    void showErrorView(bool isPermissionDenied);
    void placeLayers();

    std::unique_ptr<platform::BarcodeScanner> m_scanner;
    QWidget* m_black;
    QWidget* m_preview = nullptr;
    QWidget* m_overlay;
    CameraErrorView* m_errorView = nullptr;
    std::optional<bool> m_errorShownFor; // the kind the error view was built for
    ZoomScaleSlider* m_zoom = nullptr;
    QWidget* m_buttons = nullptr;
    CircularButton* m_torch = nullptr;
    CircularButton* m_switch = nullptr;
    AnalyzeImageButton* m_analyze = nullptr;
    bool m_torchOn = false;
    bool m_resultReturned = false;
    bool m_restarting = false;
    bool m_permissionAsked = false;
    std::optional<QPointF> m_focusMark;
    QTimer m_focusTimer;
};

// Pushes the reader as a full-window page; onClosed gets the value it read, or nothing when the person
// left it another way.
void openBarcodeReader(std::function<void(std::optional<QString>)> onClosed);

} // namespace velmora::media
