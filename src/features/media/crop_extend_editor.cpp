#include "features/media/crop_extend_editor.h"

#include "features/media/full_window_page.h"
#include "features/media/image_encoding.h"
#include "features/media/media_look.h"
#include "frame/desktop_window_buttons.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/colour_swatch.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QBuffer>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace velmora::media {
namespace crop_extend_editor_detail {

constexpr IconGlyph historyIcon = solidIcon(0xF1DA);
constexpr IconGlyph cropIcon = solidIcon(0xF125);
constexpr IconGlyph resizeIcon = solidIcon(0xF424);
constexpr IconGlyph fitIcon = solidIcon(0xF065);
constexpr IconGlyph centreIcon = solidIcon(0xF05B);
constexpr IconGlyph optimizeIcon = solidIcon(0xF422);
constexpr IconGlyph helpIcon = solidIcon(0xF059);
constexpr IconGlyph cancelIcon = solidIcon(0xF00D);
constexpr IconGlyph resetIcon = solidIcon(0xF2F9);
constexpr IconGlyph confirmIcon = solidIcon(0xF00C);

const QColor fillChoices[] = {QColor(Qt::transparent),      QColor::fromRgba(0xFFFFFFFF),
                              QColor::fromRgba(0xFF000000), QColor::fromRgba(0xFF9E9E9E),
                              QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFF2196F3),
                              QColor::fromRgba(0xFF4CAF50), QColor::fromRgba(0xFFFFEB3B)};

QToolButton* iconButton(IconGlyph icon, const QColor& colour, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, look::cropIconSize, colour));
    button->setIconSize(QSize(int(look::cropIconSize), int(look::cropIconSize)));
    button->setFixedSize(look::cropIconButton, look::cropIconButton);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    applyButtonLook(button, {.radius = look::cropIconButton / 2, .hoverFill = look::cropIconHover});
    return button;
}

void tip(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setAccessibleName(text);
}

QLineEdit* sizeField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setFixedWidth(look::cropFieldWidth);
    field->setAlignment(Qt::AlignCenter);
    field->setValidator(new QIntValidator(0, 1000000, field));
    field->setFont(look::cropFieldFont());
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                       " border-radius: 4px; padding: 4px; }")
            .arg(look::css(look::cropFieldText), look::css(look::cropFieldBorder)));
    return field;
}

QWidget* labelled(QLabel** captionOut, QLineEdit* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(box);
    *captionOut = caption;
    caption->setFont(look::cropFieldLabelFont());
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::cropSizeText)));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    field->setParent(box);
    column->addWidget(field);
    return box;
}

QImage decodeFirstFrame(const QByteArray& bytes, QSize scaled = {}) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaled.isValid()) reader.setScaledSize(scaled);
    return reader.read();
}

} // namespace crop_extend_editor_detail

void paintCropChecker(QPainter& painter, const QRectF& area, int square) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    const int firstColumn = int(std::floor(area.left() / square)),
              lastColumn = int(std::ceil(area.right() / square));
    const int firstRow = int(std::floor(area.top() / square)),
              lastRow = int(std::ceil(area.bottom() / square));
    for (int row = firstRow; row < lastRow; ++row)
        for (int column = firstColumn; column < lastColumn; ++column)
            painter.fillRect(QRectF(column * square, row * square, square, square),
                             (row + column) % 2 == 0 ? look::cropCheckerLight : look::cropCheckerDark);
    painter.restore();
}

// ---- CropExtendEditor ------------------------------------------------------------------------------------

CropExtendEditor::CropExtendEditor(QByteArray imageBytes, DoneCallback onDone, QWidget* parent)
    : QWidget(parent)
    , m_currentBytes(std::move(imageBytes))
    , m_onDone(std::move(onDone)) {
    using namespace crop_extend_editor_detail;
    setFocusPolicy(Qt::StrongFocus); // Escape reaches the page when nothing inside it has the focus
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new DesktopWindowButtons(false, this));
    m_canvas = new CropCanvas(this);
    page->addWidget(m_canvas, 1);

    m_panel = new QWidget(this); // its ground is painted by the page
    auto* panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(look::cropRowGap, look::cropRowGap, look::cropRowGap, look::cropRowGap);
    panelColumn->setSpacing(look::cropRowGap);
    m_panelRows = new QBoxLayout(QBoxLayout::LeftToRight);
    m_panelRows->setSpacing(look::cropFieldsGap);
    panelColumn->addLayout(m_panelRows);

    auto* fields = new QWidget(m_panel);
    auto* fieldsRow = new QHBoxLayout(fields);
    fieldsRow->setContentsMargins(0, 0, 0, 0);
    m_widthField = sizeField(fields);
    m_widthField->setObjectName(QStringLiteral("widthField"));
    m_heightField = sizeField(fields);
    m_heightField->setObjectName(QStringLiteral("heightField"));
    auto* times = new QLabel(QStringLiteral("×"), fields);
    times->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::cropFieldText)));
    fieldsRow->addStretch();
    QLabel* widthCaption = nullptr;
    QLabel* heightCaption = nullptr;
    fieldsRow->addWidget(labelled(&widthCaption, m_widthField, fields));
    fieldsRow->addWidget(times, 0, Qt::AlignBottom);
    fieldsRow->addWidget(labelled(&heightCaption, m_heightField, fields));
    reread([widthCaption, heightCaption] {
        widthCaption->setText(S::current().CROPEXTEND_width());
        heightCaption->setText(S::current().CROPEXTEND_height());
    });
    fieldsRow->addStretch();
    for (QLineEdit* field : {m_widthField, m_heightField}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, &CropExtendEditor::applyFieldSize);
    }

    auto* tools = new QWidget(m_panel);
    auto* toolsRow = new QHBoxLayout(tools);
    toolsRow->setContentsMargins(0, 0, 0, 0);
    toolsRow->addStretch();
    m_lastSize = iconButton(historyIcon, look::cropPlainIcon, tools);
    m_lastSize->setObjectName(QStringLiteral("lastSizeButton"));
    connect(m_lastSize, &QToolButton::clicked, this, &CropExtendEditor::applyLastSize);
    auto* crop = iconButton(cropIcon, look::cropCropIcon, tools);
    reread([crop] { tip(crop, S::current().CROPEXTEND_applyCrop()); });
    crop->setObjectName(QStringLiteral("applyCropButton"));
    connect(crop, &QToolButton::clicked, this, &CropExtendEditor::applyCrop);
    auto* resize = iconButton(resizeIcon, look::cropResizeIcon, tools);
    reread([resize] { tip(resize, S::current().CROPEXTEND_resize()); });
    resize->setObjectName(QStringLiteral("resizeButton"));
    connect(resize, &QToolButton::clicked, this, &CropExtendEditor::resizeImage);
    // The fill colour, or the small checkerboard when it is clear, inside a border.
    auto* swatch = new ColourSwatch(
        m_fillColor,
        {.side = look::cropFillSwatch,
         .radius = qreal(look::cropFillSwatchRadius),
         .border = look::cropSwatchBorder,
         .clear = [](QPainter& painter,
                     const QRectF& area) { paintCropChecker(painter, area, look::cropMiniCheckerSquare); }},
        tools);
    reread([swatch] { tip(swatch, S::current().CROPEXTEND_fillColor()); });
    swatch->setObjectName(QStringLiteral("fillColorButton"));
    m_fillSwatch = swatch;
    connect(swatch, &QToolButton::clicked, this, &CropExtendEditor::showColorPicker);
    m_fit = iconButton(fitIcon, look::cropPlainIcon, tools);
    reread([this] { tip(m_fit, S::current().CROPEXTEND_fitScreen()); });
    m_fit->setObjectName(QStringLiteral("fitButton"));
    connect(m_fit, &QToolButton::clicked, this, &CropExtendEditor::fitToScreen);
    auto* centre = iconButton(centreIcon, look::cropPlainIcon, tools);
    reread([centre] { tip(centre, S::current().CROPEXTEND_autoCenter()); });
    centre->setObjectName(QStringLiteral("autoCenterButton"));
    connect(centre, &QToolButton::clicked, this, &CropExtendEditor::autoCenter);
    for (QWidget* button : std::initializer_list<QWidget*>{m_lastSize, crop, resize, swatch, m_fit, centre})
        toolsRow->addWidget(button, 0, Qt::AlignVCenter);
    toolsRow->addStretch();

    m_divider = new QWidget(m_panel);
    m_divider->setFixedSize(1, look::cropDividerHeight);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::cropDivider)));

    auto* optimise = new QWidget(m_panel);
    auto* optimiseRow = new QHBoxLayout(optimise);
    optimiseRow->setContentsMargins(0, 0, 0, 0);
    optimiseRow->setSpacing(look::cropRowGap);
    optimiseRow->addStretch();
    auto* compress = iconButton(optimizeIcon, look::cropOptimizeIcon, optimise);
    reread([compress] { tip(compress, S::current().CROPEXTEND_optimize()); });
    compress->setObjectName(QStringLiteral("optimizeButton"));
    connect(compress, &QToolButton::clicked, this, &CropExtendEditor::optimize);
    optimiseRow->addWidget(compress);
    auto* help = new QLabel(optimise);
    help->setPixmap(iconPixmap(helpIcon, look::cropHelpIconSize, look::cropSizeText));
    m_sizeText = new QLabel(optimise);
    m_sizeText->setObjectName(QStringLiteral("sizeText"));
    m_sizeText->setFont(look::cropSizeFont());
    m_sizeText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::cropSizeText)));
    reread([help, this] {
        help->setToolTip(S::current().CROPEXTEND_compressTip());
        m_sizeText->setToolTip(S::current().CROPEXTEND_compressTip());
    });
    optimiseRow->addWidget(help);
    optimiseRow->addWidget(m_sizeText);
    optimiseRow->addStretch();

    m_panelRows->addWidget(fields);
    m_panelRows->addWidget(tools);
    m_panelRows->addWidget(m_divider, 0, Qt::AlignVCenter);
    m_panelRows->addWidget(optimise);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(look::cropActionsGap);
    actions->addStretch();
    auto* cancel = iconButton(cancelIcon, look::cropCancelIcon, m_panel);
    reread([cancel] { tip(cancel, S::current().cancel()); });
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QToolButton::clicked, this, &CropExtendEditor::cancel);
    auto* resetButton = iconButton(resetIcon, look::cropPlainIcon, m_panel);
    reread([resetButton] { tip(resetButton, S::current().CROPEXTEND_reset()); });
    resetButton->setObjectName(QStringLiteral("resetButton"));
    connect(resetButton, &QToolButton::clicked, this, &CropExtendEditor::reset);
    auto* confirmButton = iconButton(confirmIcon, look::cropConfirmIcon, m_panel);
    reread([confirmButton] { tip(confirmButton, S::current().confirm()); });
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(confirmButton, &QToolButton::clicked, this, [this] { QCoro::connect(confirm(), this, [] {}); });
    actions->addWidget(cancel);
    actions->addWidget(resetButton);
    actions->addWidget(confirmButton);
    actions->addStretch();
    panelColumn->addLayout(actions);
    page->addWidget(m_panel);

    m_veil = new QWidget(this);
    m_veil->setObjectName(QStringLiteral("busyVeil"));
    m_veil->setAttribute(Qt::WA_StyledBackground);
    m_veil->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::cropVeil)));
    auto* veilColumn = new QVBoxLayout(m_veil);
    veilColumn->addWidget(new SpinningLines(m_veil), 0, Qt::AlignCenter);
    m_veil->hide();

    decode();
    placePanel();
    l10n::onLanguageChanged(this, [this] {
        for (const auto& apply : m_rereads)
            apply();
        refreshTools();
    });
}

void CropExtendEditor::reread(std::function<void()> apply) {
    apply();
    m_rereads << std::move(apply);
}

QRectF CropExtendEditor::imageRect() const {
    if (m_preview.isNull()) return {};
    return QRectF(QPointF(0, 0), QSizeF(m_imageSize));
}

void CropExtendEditor::setCropRect(const QRectF& rect) {
    m_cropRect = rect;
    syncSizeFields(false);
    m_canvas->update();
}

void CropExtendEditor::setFillColor(const QColor& colour) {
    m_fillColor = colour;
    static_cast<ColourSwatch*>(m_fillSwatch)->setColour(colour);
    m_canvas->update();
}

QTransform CropExtendEditor::imageToScreen() const {
    return cropImageToScreen(QSizeF(m_canvas->size()), visibleCropRect(m_imageSize, m_viewSize),
                             isLandscape(this));
}

void CropExtendEditor::decode() {
    using namespace crop_extend_editor_detail;
    const QImage frame = decodeFirstFrame(m_currentBytes);
    if (frame.isNull()) {
        // The spinner stays; Confirm does nothing and Cancel closes.
        qWarning("crop editor: the picture cannot be decoded");
        m_preview = {};
        refreshTools();
        return;
    }
    m_imageSize = frame.size();
    if (m_viewSize.isEmpty()) m_viewSize = m_imageSize;
    const int longer = std::max(frame.width(), frame.height());
    if (longer <= cropPreviewLongerSide) {
        m_preview = frame;
    } else {
        const int width = int(std::lround(double(frame.width()) * cropPreviewLongerSide / longer));
        const int height = int(std::lround(double(frame.height()) * width / frame.width()));
        m_preview = decodeFirstFrame(m_currentBytes, QSize(width, height));
    }
    m_cropRect = imageRect();
    syncSizeFields(true);
    refreshTools();
    if (auto* spinner = m_canvas->findChild<SpinningLines*>()) spinner->hide();
    m_canvas->update();
}

void CropExtendEditor::syncSizeFields(bool force) {
    if (force || !m_widthField->hasFocus())
        m_widthField->setText(QString::number(std::lround(m_cropRect.width())));
    if (force || !m_heightField->hasFocus())
        m_heightField->setText(QString::number(std::lround(m_cropRect.height())));
}

void CropExtendEditor::refreshTools() {
    const std::optional<QSize> last = lastAppliedCropSize();
    m_lastSize->setVisible(last.has_value());
    if (last)
        m_lastSize->setToolTip(QStringLiteral("%1 (%2×%3)")
                                   .arg(S::current().CROPEXTEND_applyLastSize())
                                   .arg(last->width())
                                   .arg(last->height()));
    m_fit->setVisible(m_viewSize != m_imageSize);
    m_sizeText->setText(formatFileSize(m_currentBytes.size()));
}

void CropExtendEditor::placePanel() {
    const bool landscape = isLandscape(this);
    m_panelRows->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_panelRows->setSpacing(landscape ? look::cropFieldsGap : look::cropRowGap);
    m_divider->setVisible(landscape);
}

void CropExtendEditor::applyFieldSize() {
    bool readWidth = false, readHeight = false;
    const double width = m_widthField->text().toDouble(&readWidth);
    const double height = m_heightField->text().toDouble(&readHeight);
    applySize(readWidth ? width : m_cropRect.width(), readHeight ? height : m_cropRect.height());
}

void CropExtendEditor::applySize(qreal width, qreal height) {
    if (m_preview.isNull()) return;
    m_cropRect = cropOfSize(m_cropRect, width, height, maxCropRect(m_imageSize));
    syncSizeFields(true);
    m_canvas->update();
}

void CropExtendEditor::applyLastSize() {
    if (const std::optional<QSize> last = lastAppliedCropSize()) applySize(last->width(), last->height());
}

void CropExtendEditor::autoCenter() {
    m_cropRect.moveCenter(imageRect().center());
    m_canvas->update();
}

void CropExtendEditor::fitToScreen() {
    m_viewSize = m_imageSize;
    refreshTools();
    m_canvas->update();
}

void CropExtendEditor::reset() {
    m_cropRect = imageRect();
    syncSizeFields(true);
    m_canvas->update();
}

void CropExtendEditor::setBusy(bool busy) {
    m_busy = busy;
    m_veil->setGeometry(rect());
    m_veil->setVisible(busy);
    if (busy) {
        m_veil->raise();
        m_veil->repaint(); // painted before the work starts
    }
}

void CropExtendEditor::runBusy(const std::function<void()>& action) {
    if (m_busy) return;
    setBusy(true);
    QPointer<CropExtendEditor> self(this);
    try {
        action();
    } catch (...) {
        if (self) setBusy(false);
        throw;
    }
    if (self) setBusy(false);
}

void CropExtendEditor::replaceWorkingBytes(QByteArray bytes) {
    m_currentBytes = std::move(bytes);
    m_preview = {};
    decode();
}

bool CropExtendEditor::applyCropToWorkingImage() {
    if (m_preview.isNull()) return false;
    applyFieldSize();
    if (m_cropRect == imageRect()) return false;
    const QSize size(int(std::lround(m_cropRect.width())), int(std::lround(m_cropRect.height())));
    setLastAppliedCropSize(size);
    const QImage source = QImage::fromData(m_currentBytes);
    if (source.isNull()) return false;
    replaceWorkingBytes(encodeCropResult(cropExtended(source, m_cropRect, m_fillColor)));
    return true;
}

void CropExtendEditor::applyCrop() {
    runBusy([this] { applyCropToWorkingImage(); });
}

void CropExtendEditor::resizeImage() {
    runBusy([this] {
        if (m_preview.isNull()) return;
        bool readWidth = false, readHeight = false;
        const int width = m_widthField->text().toInt(&readWidth);
        const int height = m_heightField->text().toInt(&readHeight);
        if (!readWidth || !readHeight || width <= 0 || height <= 0) return;
        const QImage source = QImage::fromData(m_currentBytes);
        if (source.isNull()) return;
        const QByteArray result = encodeCropResult(resizedWithin(source, width, height, m_fillColor));
        setLastAppliedCropSize(QSize(width, height));
        replaceWorkingBytes(result);
    });
}

void CropExtendEditor::optimize() {
    runBusy([this] {
        if (m_preview.isNull()) return;
        const QImage source = QImage::fromData(m_currentBytes);
        if (source.isNull()) return;
        const QByteArray smaller = hasTransparency(source) ? encodePng(source, 9, PngRowFilter::libraryChoice)
                                                           : encodeJpeg(source, 85, JpegSampling::chroma420);
        if (!smaller.isEmpty() && smaller.size() < m_currentBytes.size()) {
            const QRectF kept = m_cropRect;
            replaceWorkingBytes(smaller);
            m_cropRect = kept;
            syncSizeFields(true);
            m_canvas->update();
            return;
        }
        toastInfoShow(S::current().CROPEXTEND_alreadyOptimized());
    });
}

void CropExtendEditor::showColorPicker() {
    using namespace crop_extend_editor_detail;
    if (m_busy) return;
    auto* grid = new QWidget;
    auto* wrap = new WrapLayout(grid, look::cropPickerGap, look::cropPickerGap);
    QList<ColourSwatch*> swatches;
    for (const QColor& colour : fillChoices) {
        const bool chosen =
            colour.rgba() == m_fillColor.rgba() || (colour.alpha() == 0 && m_fillColor.alpha() == 0);
        // The chosen colour has the thicker, lighter border.
        auto* swatch = new ColourSwatch(colour,
                                        {.side = look::cropPickerSwatch,
                                         .radius = qreal(look::cropPickerSwatchRadius),
                                         .border = chosen ? look::cropSwatchChosen : look::cropSwatchOther,
                                         .borderWidth = chosen ? 3.0 : 1.0,
                                         .clear =
                                             [](QPainter& painter, const QRectF& area) {
                                                 paintCropChecker(painter, area, look::cropMiniCheckerSquare);
                                             }},
                                        grid);
        swatch->setObjectName(QStringLiteral("swatch_%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')));
        wrap->addWidget(swatch);
        swatches << swatch;
    }
    AlertDialog* dialog = customAlertDialog({grid}, this, icons::brush, S::current().CROPEXTEND_fillColor());
    if (!dialog) return;
    dialog->setObjectName(QStringLiteral("fillColorDialog"));
    for (ColourSwatch* swatch : swatches)
        connect(swatch, &QAbstractButton::clicked, dialog,
                [this, dialog, colour = swatch->colour().value_or(QColor(Qt::transparent))] {
                    setFillColor(colour);
                    dialog->closeDialog();
                });
}

QCoro::Task<> CropExtendEditor::confirm() {
    if (m_preview.isNull() || m_busy) co_return;
    setBusy(true);
    QPointer<CropExtendEditor> self(this);
    QString failure;
    try {
        applyCropToWorkingImage();
        // Copies: the page may go while the opener works.
        const DoneCallback onDone = m_onDone;
        const QByteArray bytes = m_currentBytes;
        if (onDone) co_await onDone(bytes);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("?");
    }
    if (!self) co_return;
    setBusy(false);
    if (!failure.isEmpty()) {
        toastErrorShow(failure);
        co_return;
    }
    closePage();
}

void CropExtendEditor::cancel() {
    closePage();
}

void CropExtendEditor::closePage() {
    emit closed();
    closeFullWindowPage(this);
}

void CropExtendEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(m_panel->geometry(), look::cropPanelBackground);
}

void CropExtendEditor::resizeEvent(QResizeEvent*) {
    m_veil->setGeometry(rect());
    placePanel();
}

void CropExtendEditor::keyPressEvent(QKeyEvent* event) {
    // Escape is the cross: nothing is handed back, and the picture stays as it was. Not while the result
    // is being handed over.
    if (event->key() == Qt::Key_Escape) {
        if (!m_busy) cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CropExtendEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_widthField || watched == m_heightField))
        applyFieldSize();
    return QWidget::eventFilter(watched, event);
}

// ---- CropCanvas ------------------------------------------------------------------------------------------

CropCanvas::CropCanvas(CropExtendEditor* editor)
    : QWidget(editor)
    , m_editor(editor) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* spinnerColumn = new QVBoxLayout(this);
    auto* spinner = new SpinningLines(this);
    spinner->setObjectName(QStringLiteral("decodingSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
}

void CropCanvas::paintEvent(QPaintEvent*) {
    const QImage& preview = m_editor->previewImage();
    if (preview.isNull()) return;
    QPainter painter(this);
    const QTransform view = m_editor->imageToScreen();
    const QRectF crop = m_editor->cropRect();
    const QRectF image = m_editor->imageRect();
    const QRectF frame(view.map(crop.topLeft()), view.map(crop.bottomRight()));
    if (m_editor->fillColor().alpha() == 0)
        paintCropChecker(painter, frame, look::cropCheckerSquare);
    else
        painter.fillRect(frame, m_editor->fillColor());

    painter.save();
    painter.setTransform(view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(image, preview);
    // The picture outside the rectangle, darkened in up to four bands.
    const QRectF bands[] = {
        QRectF(QPointF(image.left(), image.top()),
               QPointF(image.right(), std::min(crop.top(), image.bottom()))),
        QRectF(QPointF(image.left(), std::max(crop.bottom(), image.top())),
               QPointF(image.right(), image.bottom())),
        QRectF(QPointF(image.left(), std::max(crop.top(), image.top())),
               QPointF(std::min(crop.left(), image.right()), std::min(crop.bottom(), image.bottom()))),
        QRectF(QPointF(std::max(crop.right(), image.left()), std::max(crop.top(), image.top())),
               QPointF(image.right(), std::min(crop.bottom(), image.bottom()))),
    };
    for (const QRectF& band : bands)
        if (band.width() > 0 && band.height() > 0) painter.fillRect(band, look::cropDarken);
    painter.restore();

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::cropOutline, look::cropOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.setPen(QPen(look::cropCross, look::cropCrossStroke));
    const QPointF centre = frame.center();
    painter.drawLine(centre - QPointF(look::cropCrossReach, 0), centre + QPointF(look::cropCrossReach, 0));
    painter.drawLine(centre - QPointF(0, look::cropCrossReach), centre + QPointF(0, look::cropCrossReach));
    painter.setPen(QPen(look::cropHandleRing, look::cropHandleStroke));
    painter.setBrush(look::cropHandleFill);
    for (const auto& [handle, position] : cropHandlePositions(crop))
        painter.drawEllipse(view.map(position), look::cropHandleRadius, look::cropHandleRadius);
}

void CropCanvas::mousePressEvent(QMouseEvent* event) {
    if (m_editor->previewImage().isNull() || m_editor->busy() || event->button() != Qt::LeftButton) return;
    const QTransform view = m_editor->imageToScreen();
    m_activeHandle = cropHitTest(event->position(), m_editor->cropRect(), view);
    m_dragging = true;
    m_panStartPoint = view.inverted().map(event->position());
    m_panStartRect = m_editor->cropRect();
}

void CropCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    const QPointF delta = m_editor->imageToScreen().inverted().map(event->position()) - m_panStartPoint;
    if (const auto next =
            draggedCrop(m_panStartRect, m_activeHandle, delta, maxCropRect(m_editor->imageSize())))
        m_editor->setCropRect(*next);
}

void CropCanvas::mouseReleaseEvent(QMouseEvent*) {
    m_activeHandle.reset();
    m_dragging = false;
}

void openCropExtendEditor(QByteArray imageBytes, CropExtendEditor::DoneCallback onDone) {
    pushFullWindowPage(new CropExtendEditor(std::move(imageBytes), std::move(onDone)));
}

} // namespace velmora::media

#include "moc_crop_extend_editor.cpp"
