#include "features/media/barcode_reader.h"

#include "core/clock.h"
#include "core/gs1_barcode.h"
#include "features/media/full_window_page.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/toasts.h"

#include <QCoroCore>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora::media {
namespace barcode_reader_detail {

constexpr IconGlyph kTorchOn = solidIcon(0xF0EB);      // lightbulb
constexpr IconGlyph kTorchOff = regularIcon(0xF0EB);   // lightbulb, outlined
constexpr IconGlyph kSwitchCamera = solidIcon(0xF021); // arrows turning
constexpr IconGlyph kImage = solidIcon(0xF03E);
constexpr IconGlyph kCamera = solidIcon(0xF030);
constexpr IconGlyph kNoCamera = solidIcon(0xF070); // eye, struck out
constexpr IconGlyph kZoomOut = solidIcon(0xF010);
constexpr IconGlyph kZoomIn = solidIcon(0xF00E);
constexpr int kSliderSteps = 1000;

QLabel* glyphLabel(IconGlyph glyph, qreal size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(iconFont(glyph.font, size));
    label->setText(iconText(glyph));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    return label;
}

QPushButton* raisedButton(IconGlyph glyph, const QString& text, std::function<void()> action,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setIcon(QIcon(iconPixmap(glyph, look::scannerButtonIconSize, look::black)));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

// The frame and the focus ring, over the preview; it takes no taps.
class ScannerOverlay : public QWidget {
public:
    explicit ScannerOverlay(BarcodeReader* reader)
        : QWidget(reader)
        , m_reader(reader) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        if (m_reader->controlsShown()) {
            painter.setPen(QPen(look::scanFrame, look::scanFrameStroke));
            painter.drawRect(QRectF(scanFrameRect(size())));
        }
        if (const auto mark = m_reader->focusMark()) {
            painter.setPen(QPen(look::white, look::focusRingStroke));
            const qreal half = look::focusRingSide / 2.0;
            painter.drawEllipse(
                QRectF(mark->x() - half, mark->y() - half, look::focusRingSide, look::focusRingSide));
        }
    }

private:
    BarcodeReader* m_reader;
};

} // namespace barcode_reader_detail

std::optional<QString> barcodeValueOf(const std::optional<platform::ScannedCode>& code) {
    if (!code) return std::nullopt;
    if (auto gtin = gs1Gtin(code->rawText.value_or(QString()), {.dataMatrix = code->dataMatrix})) return gtin;
    if (code->displayText) return code->displayText;
    return code->rawText;
}

QRect scanWindowRect(QSize page) {
    const int side = std::clamp(int(look::scanWindowShare * std::min(page.width(), page.height())),
                                look::scanWindowMin, look::scanWindowMax);
    const QPoint centre(page.width() / 2, page.height() / 2 - look::scanWindowLift);
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

QRect scanFrameRect(QSize page) {
    const int side = scanWindowRect(page).width();
    const int top = (page.height() - side - look::scanFrameRoomBelow) / 2;
    return {(page.width() - side) / 2, top, side, side};
}

QString zoomLabel(double zoomScale) {
    return QString::number(zoomScale + 1, 'f', 1) + u'x';
}

void pickImageAndScan(QWidget* context, platform::BarcodeScanner* scanner,
                      const std::function<void(QString)>& onResult) {
    QPointer<QWidget> page(context);
    QPointer<platform::BarcodeScanner> controller(scanner);
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) return;
    std::optional<QString> value;
    if (controller) {
        try {
            const auto codes = controller->analyzeImage(*path);
            if (codes && !codes->isEmpty()) value = barcodeValueOf(codes->first());
        } catch (...) {
            value.reset(); // a failed analysis reads as no code
        }
    }
    if (!page) return;
    if (value && !value->isEmpty())
        onResult(*value);
    else
        toastErrorShow(S::current().BARCODEREADER_noBarcodeInImage());
}

// ---- CameraErrorView -------------------------------------------------------------------------------------

CameraErrorView::CameraErrorView(const QString& message, const QString& hint, bool isPermissionDenied,
                                 bool showHint, std::function<void()> onAllowCamera,
                                 const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent) {
    using namespace barcode_reader_detail;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::cameraErrorMargin, look::cameraErrorMargin, look::cameraErrorMargin,
                               look::cameraErrorMargin);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(glyphLabel(kNoCamera, look::cameraErrorIconSize, look::cameraErrorDim, this));
    column->addSpacing(look::cameraErrorIconGap);
    column->addWidget(textLabel(message, look::cameraErrorFont(), look::white, this));
    if (isPermissionDenied) {
        column->addSpacing(look::cameraErrorActionGap);
        column->addWidget(
            raisedButton(kCamera, S::current().CAMERA_allowCameraAccess(), std::move(onAllowCamera), this), 0,
            Qt::AlignHCenter);
        if (showHint) {
            column->addSpacing(look::cameraErrorHintGap);
            column->addWidget(textLabel(hint, look::cameraErrorHintFont(), look::cameraErrorDim, this));
        }
    }
    for (QWidget* action : actions) {
        column->addSpacing(look::cameraErrorActionGap);
        action->setParent(this);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void CameraErrorView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), look::black);
}

// ---- Zoom ------------------------------------------------------------------------------------------------

ZoomControl::ZoomControl(double value, const QString& label, std::function<void(double)> onChanged,
                         QWidget* parent)
    : QWidget(parent)
    , m_hint(barcode_reader_detail::textLabel({}, look::zoomHintFont(), look::white, this))
    , m_label(barcode_reader_detail::textLabel(label, look::zoomLabelFont(), look::white, this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_onChanged(std::move(onChanged)) {
    using namespace barcode_reader_detail;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_hint);
    column->addSpacing(look::zoomLabelGap);
    column->addWidget(m_label);
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(kZoomOut, look::zoomIconSize, look::white, this));
    m_slider->setRange(0, kSliderSteps);
    m_slider->setFixedWidth(look::zoomSliderWidth);
    row->addWidget(m_slider);
    row->addWidget(glyphLabel(kZoomIn, look::zoomIconSize, look::white, this));
    column->addLayout(row);
    setValue(value, label);
    connect(m_slider, &QSlider::valueChanged, this, [this](int step) {
        if (m_onChanged) m_onChanged(double(step) / kSliderSteps);
    });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void ZoomControl::setValue(double value, const QString& label) {
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround(std::clamp(value, 0.0, 1.0) * barcode_reader_detail::kSliderSteps)));
    m_label->setText(label);
}

QString ZoomControl::labelText() const {
    return m_label->text();
}

void ZoomControl::retranslate() {
    m_hint->setText(S::current().BARCODEREADER_tapToFocus());
}

ZoomScaleSlider::ZoomScaleSlider(platform::BarcodeScanner* scanner, QWidget* parent)
    : QWidget(parent)
    , m_scanner(scanner)
    , m_control(new ZoomControl(
          0, zoomLabel(0),
          [this](double z) {
              if (m_scanner) m_scanner->setZoomScale(z);
          },
          this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_control);
    if (m_scanner) connect(m_scanner, &platform::BarcodeScanner::stateChanged, this, [this] { follow(); });
    follow();
}

void ZoomScaleSlider::follow() {
    const platform::ScannerState state = m_scanner ? m_scanner->state() : platform::ScannerState{};
    m_control->setVisible(state.initialised && state.running);
    m_control->setValue(state.zoomScale, zoomLabel(state.zoomScale));
}

AnalyzeImageButton::AnalyzeImageButton(platform::BarcodeScanner* scanner,
                                       std::function<void(QString)> onResult, QWidget* parent)
    : CircularButton(&DashboardPalette::color1, &DashboardPalette::color2, barcode_reader_detail::kImage,
                     look::scannerButtonIconSize, {}, parent) {
    QPointer<platform::BarcodeScanner> controller(scanner);
    connect(this, &QAbstractButton::clicked, this, [this, controller, onResult = std::move(onResult)] {
        pickImageAndScan(this, controller.data(), onResult);
    });
}

// ---- BarcodeReader ---------------------------------------------------------------------------------------

BarcodeReader::BarcodeReader(QWidget* parent)
    : QWidget(parent)
    , m_scanner(platform::BarcodeScanner::create())
    , m_black(new QWidget(this))
    , m_overlay(new barcode_reader_detail::ScannerOverlay(this)) {
    m_black->setAttribute(Qt::WA_StyledBackground);
    m_black->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::black)));
    m_focusTimer.setSingleShot(true);
    connect(&m_focusTimer, &QTimer::timeout, this, [this] {
        m_focusMark.reset();
        m_overlay->update();
    });
    bindScanner();
    l10n::onLanguageChanged(this, [this] {
        m_errorShownFor.reset();
        refresh();
    });
}

BarcodeReader::~BarcodeReader() {
    m_focusTimer.stop();
    if (m_scanner) m_scanner->dispose();
}

bool BarcodeReader::controlsShown() const {
    return !m_restarting && m_scanner && !m_scanner->state().error;
}

void BarcodeReader::bindScanner() {
    using namespace barcode_reader_detail;
    platform::BarcodeScanner* scanner = m_scanner.get();
    m_preview = scanner->createPreview(this);
    m_preview->installEventFilter(this);
    connect(scanner, &platform::BarcodeScanner::detected, this,
            [this](const QList<platform::ScannedCode>& codes) {
                returnResult(barcodeValueOf(codes.isEmpty() ? std::nullopt : std::optional(codes.first())));
            });
    connect(scanner, &platform::BarcodeScanner::stateChanged, this, [this] { refresh(); });

    m_zoom = new ZoomScaleSlider(scanner, this);
    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::scannerButtonGap);
    m_torch = new CircularButton(
        &DashboardPalette::color1, &DashboardPalette::color2, m_torchOn ? kTorchOn : kTorchOff,
        look::scannerButtonIconSize,
        [this] {
            if (!m_scanner) return;
            m_scanner->toggleTorch();
            m_torchOn = !m_torchOn;
            m_torch->setGlyph(m_torchOn ? kTorchOn : kTorchOff);
        },
        m_buttons);
    m_switch = new CircularButton(
        &DashboardPalette::color1, &DashboardPalette::color2, kSwitchCamera, look::scannerButtonIconSize,
        [this] {
            if (m_scanner) m_scanner->switchCamera();
        },
        m_buttons);
    m_analyze = new AnalyzeImageButton(
        scanner, [this](const QString& value) { returnResult(value); }, m_buttons);
    row->addWidget(m_torch);
    row->addWidget(m_switch);
    row->addWidget(m_analyze);
    m_errorShownFor.reset();
    refresh();
    placeLayers();
}

void BarcodeReader::returnResult(const std::optional<QString>& value) {
    if (m_resultReturned || !value || value->isEmpty()) return;
    m_resultReturned = true;
    emit resultReturned(*value);
}

void BarcodeReader::showErrorView(bool isPermissionDenied) {
    if (m_errorView && m_errorShownFor == isPermissionDenied) return;
    delete m_errorView;
    const S& s = S::current();
    QList<QWidget*> actions{barcode_reader_detail::raisedButton(
        barcode_reader_detail::kImage, s.BARCODEREADER_pickImageInstead(),
        [this] {
            pickImageAndScan(this, m_scanner.get(), [this](const QString& value) { returnResult(value); });
        },
        nullptr)};
    m_errorView = new CameraErrorView(
        isPermissionDenied ? s.BARCODEREADER_cameraPermissionDenied() : s.BARCODEREADER_cameraUnavailable(),
        s.BARCODEREADER_phoneSettingsCameraHint(), isPermissionDenied, m_permissionAsked,
        [this] { restartCamera(); }, actions, this);
    m_errorShownFor = isPermissionDenied;
    m_errorView->show();
}

void BarcodeReader::refresh() {
    const std::optional<platform::ScannerError> error =
        m_scanner && !m_restarting ? m_scanner->state().error : std::nullopt;
    if (error) {
        showErrorView(*error == platform::ScannerError::permissionDenied);
    } else if (m_errorView) {
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_errorShownFor.reset();
    }
    m_black->setVisible(m_restarting);
    if (m_preview) m_preview->setVisible(!m_restarting);
    if (m_zoom) m_zoom->setVisible(!m_restarting);
    if (m_buttons) m_buttons->setVisible(controlsShown());
    placeLayers();
    m_overlay->update();
}

void BarcodeReader::placeLayers() {
    const QRect page = rect();
    m_black->setGeometry(page);
    if (m_preview) m_preview->setGeometry(page);
    if (m_scanner) m_scanner->setScanWindow(scanWindowRect(page.size()));
    if (m_errorView) {
        m_errorView->setGeometry(page);
        m_errorView->raise();
    }
    m_overlay->setGeometry(page);
    m_overlay->raise();
    if (m_zoom) {
        m_zoom->adjustSize();
        m_zoom->move((page.width() - m_zoom->width()) / 2,
                     page.height() - look::scannerZoomBottom - m_zoom->height());
        m_zoom->raise();
    }
    if (m_buttons) {
        m_buttons->adjustSize();
        m_buttons->move((page.width() - m_buttons->width()) / 2,
                        page.height() - look::scannerButtonsBottom - m_buttons->height());
        m_buttons->raise();
    }
}

void BarcodeReader::focusAt(QPointF position) {
    if (m_restarting || !m_scanner) return;
    const platform::ScannerState state = m_scanner->state();
    if (state.error || !state.running) return;
    if (width() > 0 && height() > 0)
        m_scanner->setFocusPoint({position.x() / width(), position.y() / height()});
    m_focusTimer.stop();
    m_focusMark = position;
    m_overlay->update();
    Clock::start(m_focusTimer, look::focusRingMs);
}

void BarcodeReader::restartCamera() {
    if (m_restarting) return;
    m_restarting = true;
    m_permissionAsked = true;
    refresh();
    QPointer<BarcodeReader> self(this);
    // After the black page has been drawn, the camera is given up and started again, which lets the
    // platform ask for the permission anew.
    Clock::singleShot(0, this, [self] {
        if (!self) return;
        if (self->m_scanner) self->m_scanner->dispose();
        delete self->m_preview;
        delete self->m_zoom;
        delete self->m_buttons;
        self->m_preview = nullptr;
        self->m_zoom = nullptr;
        self->m_buttons = nullptr;
        self->m_torch = self->m_switch = nullptr;
        self->m_analyze = nullptr;
        self->m_scanner = platform::BarcodeScanner::create();
        self->m_restarting = false;
        self->bindScanner();
    });
}

void BarcodeReader::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), look::black); // until the camera's picture arrives
}

void BarcodeReader::resizeEvent(QResizeEvent*) {
    placeLayers();
}

bool BarcodeReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_preview && event->type() == QEvent::MouseButtonRelease)
        focusAt(m_preview->mapTo(this, static_cast<QMouseEvent*>(event)->position()));
    return QWidget::eventFilter(watched, event);
}

void openBarcodeReader(std::function<void(std::optional<QString>)> onClosed) {
    auto* reader = new BarcodeReader;
    auto done = std::make_shared<bool>(false);
    QObject::connect(reader, &BarcodeReader::resultReturned, reader,
                     [reader, onClosed, done](const QString& value) {
                         *done = true;
                         closeFullWindowPage(reader);
                         if (onClosed) onClosed(value);
                     });
    QObject::connect(reader, &QObject::destroyed, [onClosed, done] {
        if (!*done && onClosed) onClosed(std::nullopt);
    });
    pushFullWindowPage(reader);
}

} // namespace velmora::media

#include "moc_barcode_reader.cpp"
