#include "features/media/image_pdf_picker.h"

#include "core/clock.h"
#include "features/media/crop_extend_editor.h"
#include "features/media/crop_extend_rules.h"
#include "features/media/image_editor.h"
#include "features/media/media_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/plain_http_client.h"
#include "net/remote_picture.h"
#include "platform/file_dialogs.h"
#include "platform/pdf_document.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/button_look.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/focus_mark.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/menu_choice.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace velmora::media {
namespace image_pdf_picker_detail {

constexpr IconGlyph emptyIcon = regularIcon(0xF03E);
constexpr IconGlyph removeIcon = solidIcon(0xF00D);
constexpr IconGlyph editIcon = solidIcon(0xF304);
constexpr IconGlyph cropIcon = solidIcon(0xF125);
constexpr IconGlyph helpIcon = solidIcon(0xF059);
constexpr IconGlyph photoIcon = solidIcon(0xF03E);
constexpr IconGlyph pdfIcon = regularIcon(0xF1C1);
constexpr int boxRadius = 3;
constexpr int toolButton = 32;
constexpr qreal toolIcon = 22;
constexpr int emptyIconSize = 50;
constexpr int circleSize = 40;
constexpr int animationMs = 400;
constexpr int pdfAfterResetMs = 50;
constexpr int brightnessWidth = 50;
const QColor removeAccent = QColor::fromRgba(0xFFFF5252);
const QColor editGreen = QColor::fromRgba(0xFF4CAF50);
const QColor cropBlue = QColor::fromRgba(0xFF2196F3);
const QColor sizeGrey = QColor::fromRgba(0xFF9E9E9E);
const QColor lightBackdrop = QColor::fromRgba(0xFFE0E0E0);

QHash<QString, qint64>& remoteSizes() {
    static QHash<QString, qint64> sizes;
    return sizes;
}

QImage pdfThumbnail(const QByteArray& bytes, int side) {
    const std::unique_ptr<platform::PdfDocument> document = platform::readPdfDocument(bytes);
    const QSizeF page = document->pagePointSize(0);
    if (page.isEmpty()) return {};
    const QSize size = page.scaled(QSizeF(side, side), Qt::KeepAspectRatio).toSize();
    return document->render(0, size);
}

QToolButton* tinyButton(IconGlyph icon, const QColor& colour, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, toolIcon, colour));
    button->setIconSize(QSize(int(toolIcon), int(toolIcon)));
    button->setFixedSize(toolButton, toolButton);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, {.radius = look::pickerToolRadius, .hoverFill = AppTheme::dashButtonsHoverColor});
    return button;
}

} // namespace image_pdf_picker_detail

// The picture box: the backdrop, the main-colour border, and the picture, thumbnail or empty icon.
class PickerBox : public QWidget {
public:
    PickerBox(ImagePDFPickerView* view, QSize size)
        : QWidget(view)
        , m_view(view) {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the box as a click does, and Space or Enter picks.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        using namespace image_pdf_picker_detail;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(m_view->m_scale, m_view->m_scale);
        painter.translate(-centre);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, boxRadius, boxRadius);
        painter.fillPath(shape, m_view->m_backdrop);
        painter.save();
        painter.setClipPath(shape);
        const QImage& picture = m_view->m_picture;
        if (!picture.isNull()) {
            const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), fitted);
            target.moveCenter(box.center());
            painter.drawImage(target, picture);
        } else if (!m_view->m_loading) {
            paintIcon(painter, box, emptyIcon, emptyIconSize, AppTheme::palette().color1);
        } else if (m_view->m_fraction) {
            // How much of the stored picture has arrived; without a known total the spinning ring shows.
            const qreal side = look::pickerProgressSize - look::pickerProgressStroke;
            QRectF ring(QPointF(0, 0), QSizeF(side, side));
            ring.moveCenter(box.center());
            QColor track = AppTheme::palette().color1;
            track.setAlpha(look::pickerProgressTrackAlpha);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(track, look::pickerProgressStroke));
            painter.drawEllipse(ring);
            painter.setPen(
                QPen(AppTheme::palette().color1, look::pickerProgressStroke, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(ring, 90 * 16, -int(std::lround(*m_view->m_fraction * 360 * 16)));
        }
        painter.restore();
        painter.setPen(QPen(AppTheme::palette().color1, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        if (m_focusMark.shown()) paintFocusRing(painter, box, boxRadius, look::dialogTextButtonFocusRing);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_view->tap();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (event->modifiers() == Qt::NoModifier &&
            (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_view->tap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    ImagePDFPickerView* m_view;
    KeyboardFocusMark m_focusMark{this};
};

std::optional<double> loadedFraction(qint64 received, qint64 total) {
    if (total <= 0 || received < 0 || received > total) return std::nullopt;
    return double(received) / double(total);
}

FileTypeExtension determineFileType(const QString& url) {
    const qsizetype dot = url.lastIndexOf(u'.');
    const QString ending = dot < 0 ? QString() : url.mid(dot + 1).toLower();
    if (ending == u"pdf") return FileTypeExtension::pdf;
    static const QStringList pictures{"jpg", "jpeg", "png", "gif", "bmp", "webp"};
    if (pictures.contains(ending)) return FileTypeExtension::image;
    return FileTypeExtension::unknown;
}

// ---- ImagePDFPickerController ----------------------------------------------------------------------------

ImagePDFPickerController::ImagePDFPickerController(QObject* parent)
    : QObject(parent) {}

bool ImagePDFPickerController::hasFile() const {
    return m_pickedBytes.has_value() || (m_existingUrl && !m_existingUrl->isEmpty());
}

std::optional<FileTypeExtension> ImagePDFPickerController::storedType() const {
    if (!m_existingUrl || m_existingUrl->isEmpty()) return std::nullopt;
    return determineFileType(*m_existingUrl);
}

void ImagePDFPickerController::setExistingImageOrPDF(const std::optional<QString>& url) {
    if (m_existingUrl == url) return; // the view hands its address over at every build
    m_existingUrl = url;
    if (m_pickedBytes) return;
    m_fileType = storedType();
    emit changed();
}

void ImagePDFPickerController::updateBytes(QByteArray bytes, FileTypeExtension type) {
    m_pickedBytes = std::move(bytes);
    m_isChanged = true;
    m_fileType = type;
    emit changed();
}

void ImagePDFPickerController::reset() {
    m_pickedBytes.reset();
    m_isChanged = false;
    m_fileType = storedType();
    emit changed();
}

// ---- Remote sizes and brightness -------------------------------------------------------------------------

std::optional<qint64> cachedRemoteSize(const QString& url) {
    const auto& sizes = image_pdf_picker_detail::remoteSizes();
    const auto found = sizes.constFind(url);
    if (found == sizes.constEnd()) return std::nullopt;
    return *found;
}

QCoro::Task<std::optional<qint64>> fetchRemoteSize(QString url) {
    if (const auto known = cachedRemoteSize(url)) co_return known;
    const net::PlainResponse answer = co_await net::PlainHttpClient::head(QUrl(url));
    // Only a successful answer tells the file's size: an error page's length is not kept.
    if (!answer.status || *answer.status < 200 || *answer.status > 299 || !answer.contentLength ||
        *answer.contentLength < 0)
        co_return std::nullopt;
    image_pdf_picker_detail::remoteSizes().insert(url, *answer.contentLength);
    co_return answer.contentLength;
}

void clearRemoteSizes() {
    image_pdf_picker_detail::remoteSizes().clear();
}

std::optional<QColor> backdropForPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 0)
        reader.setScaledSize(
            QSize(image_pdf_picker_detail::brightnessWidth,
                  std::max(1, int(std::lround(double(size.height()) *
                                              image_pdf_picker_detail::brightnessWidth / size.width())))));
    const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) return std::nullopt;
    double sum = 0;
    qint64 counted = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) < 128) continue;
            sum += 0.299 * qRed(row[x]) + 0.587 * qGreen(row[x]) + 0.114 * qBlue(row[x]);
            ++counted;
        }
    }
    if (counted == 0) return std::nullopt;
    return sum / counted > 180 ? image_pdf_picker_detail::lightBackdrop : QColor(Qt::white);
}

// ---- ImagePDFPickerView ----------------------------------------------------------------------------------

ImagePDFPickerView::ImagePDFPickerView(const QString& title, ImagePDFPickerController& controller,
                                       std::optional<QString> existingUrl, ImagePDFPickerOptions options,
                                       QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_existingUrl(std::move(existingUrl))
    , m_options(options) {
    using namespace image_pdf_picker_detail;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pickerSideRoom, 0, pickerSideRoom, 0);
    column->setSpacing(4);
    auto* labelRow = new QHBoxLayout;
    m_title = new FitTextLabel(title, this);
    m_title->setObjectName(QStringLiteral("pickerTitle"));
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    m_title->setFont(titleFont);
    m_title->setMinimumFontSize(12);
    m_title->setColor(look::greyText);
    const Shadow& glow = AppTheme::dashTitlesStyle().shadows.first();
    m_title->setTextShadow(glow.color, glow.offset, glow.blurRadius);
    labelRow->addWidget(m_title, 1);
    if (m_options.trailing) labelRow->addWidget(m_options.trailing);
    column->addLayout(labelRow);

    m_box = new PickerBox(this, QSize(m_options.width, m_options.height));
    m_box->setObjectName(QStringLiteral("pictureBox"));
    const Shadow& boxShadow = AppTheme::imageBoxStyle().shadows.first();
    auto* shadow = new QGraphicsDropShadowEffect(m_box);
    shadow->setColor(boxShadow.color);
    shadow->setOffset(boxShadow.offset);
    shadow->setBlurRadius(boxShadow.blurRadius);
    m_box->setGraphicsEffect(shadow);
    m_ring = attachBusyRing(
        m_box, {.side = look::pickerProgressSize, .stroke = look::pickerProgressStroke, .shown = false});
    m_ring->setObjectName(QStringLiteral("loadingRing"));
    column->addWidget(m_box, 0, Qt::AlignHCenter);

    auto* removeCircle = new QToolButton(m_box);
    m_removeCircle = removeCircle;
    m_removeCircle->setObjectName(QStringLiteral("removeCircle"));
    m_removeCircle->setFixedSize(circleSize, circleSize);
    removeCircle->setIcon(iconPixmap(removeIcon, 18, removeAccent));
    applyButtonLook(removeCircle, {.fill = look::pickerRemoveCircle, .radius = circleSize / 2});
    m_removeCircle->move(15, 5);
    connect(removeCircle, &QToolButton::clicked, this, &ImagePDFPickerView::remove);

    m_tools = new QWidget(this);
    m_tools->setObjectName(QStringLiteral("toolsRow"));
    auto* toolsLine = new QHBoxLayout(m_tools);
    toolsLine->setContentsMargins(0, 0, 0, 16);
    toolsLine->setSpacing(2);
    toolsLine->addStretch();
    m_sizeHelp = new QLabel(m_tools);
    m_sizeHelp->setPixmap(iconPixmap(helpIcon, 12, sizeGrey));
    m_sizeText = new QLabel(m_tools);
    m_sizeText->setObjectName(QStringLiteral("sizeText"));
    QFont small = font();
    small.setPixelSize(10);
    m_sizeText->setFont(small);
    m_sizeText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(sizeGrey)));
    auto* removeButton = tinyButton(removeIcon, removeAccent, m_tools);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    connect(removeButton, &QToolButton::clicked, this, &ImagePDFPickerView::remove);
    auto* editButton = tinyButton(editIcon, editGreen, m_tools);
    editButton->setObjectName(QStringLiteral("editButton"));
    connect(editButton, &QToolButton::clicked, this, [this] { QCoro::connect(edit(), this, [] {}); });
    auto* cropButton = tinyButton(cropIcon, cropBlue, m_tools);
    cropButton->setObjectName(QStringLiteral("cropButton"));
    connect(cropButton, &QToolButton::clicked, this, [this] { QCoro::connect(crop(), this, [] {}); });
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_sizeHelp, m_sizeText, removeButton, editButton, cropButton})
        toolsLine->addWidget(widget);
    column->addWidget(m_tools);
    column->addStretch();

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutElastic);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scale = value.toReal();
        m_box->update();
    });

    connect(&m_controller, &ImagePDFPickerController::changed, this, &ImagePDFPickerView::refresh);
    l10n::onLanguageChanged(this, [this] {
        m_sizeHelp->setToolTip(S::current().CROPEXTEND_compressTip());
        m_sizeText->setToolTip(S::current().CROPEXTEND_compressTip());
    });
    m_sizeHelp->setToolTip(S::current().CROPEXTEND_compressTip());
    m_sizeText->setToolTip(S::current().CROPEXTEND_compressTip());
    m_controller.setExistingImageOrPDF(m_existingUrl);
    refresh();
}

void ImagePDFPickerView::setTitle(const QString& title) {
    m_title->setText(title);
}

void ImagePDFPickerView::setExistingUrl(std::optional<QString> url) {
    m_existingUrl = std::move(url);
    m_controller.setExistingImageOrPDF(m_existingUrl);
    refresh();
}

void ImagePDFPickerView::setEnabledForEditing(bool enabled) {
    m_options.enabled = enabled;
    refresh();
}

void ImagePDFPickerView::refresh() {
    const bool image = m_controller.fileType() == FileTypeExtension::image;
    m_tools->setVisible(image && m_controller.hasFile() && m_options.enabled);
    m_box->setFocusPolicy(m_options.enabled ? Qt::StrongFocus : Qt::NoFocus);
    m_removeCircle->setVisible(!image && m_controller.pickedBytes().has_value() && m_options.enabled);
    m_box->setCursor(m_options.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const bool picked = m_controller.pickedBytes().has_value();
    m_sizeHelp->setVisible(picked);
    m_sizeText->clear();
    if (picked) {
        m_sizeText->setText(formatFileSize(m_controller.pickedBytes()->size()));
    } else if (const auto& url = m_controller.existingUrl(); url && !url->isEmpty() && image) {
        if (const auto known = cachedRemoteSize(*url)) {
            m_sizeText->setText(formatFileSize(*known));
        } else if (m_askingSize != *url) {
            // One question per address at a time: the field redraws while the answer is on its way.
            m_askingSize = *url;
            QPointer<ImagePDFPickerView> self(this);
            const QString address = *url;
            QCoro::connect(fetchRemoteSize(address), this, [self, address](std::optional<qint64> size) {
                if (!self) return;
                self->m_askingSize.reset();
                if (size && self->m_controller.existingUrl() == address && !self->m_controller.pickedBytes())
                    self->m_sizeText->setText(formatFileSize(*size));
            });
        }
    }
    checkBrightness();
    loadContent();
}

void ImagePDFPickerView::checkBrightness() {
    if (m_controller.fileType() != FileTypeExtension::image) {
        m_backdrop = Qt::white;
        m_brightnessKey.reset();
        return;
    }
    QString key;
    if (const auto& bytes = m_controller.pickedBytes())
        key = QStringLiteral("local_%1").arg(quintptr(bytes->constData()));
    else if (const auto& url = m_controller.existingUrl(); url && !url->isEmpty())
        key = *url;
    else
        return;
    if (m_brightnessKey == key) return;
    m_brightnessKey = key;
    if (const auto& bytes = m_controller.pickedBytes()) {
        if (const auto colour = backdropForPicture(*bytes)) m_backdrop = *colour;
        m_box->update();
        return;
    }
    // A stored picture's backdrop is worked out from the bytes its one fetch brings (loadContent).
    if (m_storedUrl == key && m_storedBackdrop) m_backdrop = *m_storedBackdrop;
}

void ImagePDFPickerView::loadContent() {
    const auto type = m_controller.fileType();
    const auto& bytes = m_controller.pickedBytes();
    const std::optional<QString> url = m_controller.existingUrl();
    const bool stored = type == FileTypeExtension::image && !bytes && url && !url->isEmpty();
    // A redraw while the stored picture is on its way keeps that fetch.
    if (stored && m_loading && m_fetching == *url) return;
    const int load = ++m_load;
    m_picture = {};
    m_loading = false;
    m_fraction.reset();
    m_fetching.reset();
    const int side = std::max(m_options.width, m_options.height);
    QPointer<ImagePDFPickerView> self(this);
    if (type == FileTypeExtension::image && bytes) {
        m_picture = QImage::fromData(*bytes);
    } else if (stored && m_storedUrl == *url) {
        m_picture = m_storedPicture;
    } else if (stored) {
        m_loading = true;
        m_fetching = *url;
        const QString address = *url;
        const int width = std::clamp(int(std::lround(2.0 * m_options.width)), 100, 1200);
        const net::PlainHttpClient::Progress progress = [self, load](qint64 received, qint64 total) {
            if (!self || self->m_load != load) return;
            self->m_fraction = loadedFraction(received, total);
            self->showProgress();
        };
        QCoro::connect(net::PlainHttpClient::get(QUrl(address), progress), this,
                       [self, load, address, width](const net::PlainResponse& answer) {
                           if (!self || self->m_load != load) return;
                           self->m_loading = false;
                           self->m_fetching.reset();
                           self->m_fraction.reset();
                           if (answer.ok()) {
                               self->m_picture = net::decodePicture(answer.body, width);
                               self->m_storedUrl = address;
                               self->m_storedPicture = self->m_picture;
                               self->m_storedBackdrop = backdropForPicture(answer.body);
                               if (self->m_storedBackdrop && self->m_brightnessKey == address)
                                   self->m_backdrop = *self->m_storedBackdrop;
                           }
                           self->showProgress();
                       });
    } else if (type && bytes) {
        m_picture = image_pdf_picker_detail::pdfThumbnail(*bytes, side);
    } else if (type && url && !url->isEmpty()) {
        m_loading = true;
        QCoro::connect(net::PlainHttpClient::get(QUrl(*url)), this,
                       [self, load, side](const net::PlainResponse& answer) {
                           if (!self || self->m_load != load) return;
                           self->m_loading = false;
                           if (answer.ok())
                               self->m_picture = image_pdf_picker_detail::pdfThumbnail(answer.body, side);
                           self->showProgress();
                       });
    }
    showProgress();
}

void ImagePDFPickerView::showProgress() {
    m_ring->setVisible(m_loading && !m_fraction);
    m_box->update();
}

void ImagePDFPickerView::replayAnimation() {
    m_animation->stop();
    m_animation->setStartValue(0.5);
    m_animation->setDuration(Animations::duration(image_pdf_picker_detail::animationMs));
    m_animation->start();
}

void ImagePDFPickerView::tap() {
    using namespace image_pdf_picker_detail;
    if (!m_options.enabled) return;
    if (!m_options.allowPdf && !m_options.allowCamera) {
        replayAnimation();
        pickImage();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pickMenu"));
    menu->setFixedWidth(200);
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; }").arg(look::css(look::white)));
    menu->addAction(iconPixmap(photoIcon, 18, look::greyText), S::current().image(), this,
                    &ImagePDFPickerView::pickImage);
    // No desktop form asks for a camera; the entry stays out where there is none to take a photo with.
    if (m_options.allowPdf)
        menu->addAction(iconPixmap(pdfIcon, 18, look::greyText), QStringLiteral("PDF"), this,
                        &ImagePDFPickerView::pickPdf);
    popUpMenu(menu, m_box->mapToGlobal(m_box->rect().center()));
}

void ImagePDFPickerView::pickImage() {
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return;
    m_controller.updateBytes(file.readAll(), FileTypeExtension::image);
}

void ImagePDFPickerView::pickPdf() {
    const QStringList paths =
        platform::FileDialogs::current().openFiles({{S::current().FILES_pdfFiles(), {"pdf"}}}, false);
    if (paths.isEmpty()) return;
    QFile file(paths.front());
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = file.readAll();
    m_controller.reset();
    QPointer<ImagePDFPickerView> self(this);
    Clock::singleShot(image_pdf_picker_detail::pdfAfterResetMs, this, [self, bytes] {
        if (self) self->m_controller.updateBytes(bytes, FileTypeExtension::pdf);
    });
}

void ImagePDFPickerView::remove() {
    replayAnimation();
    m_controller.reset();
}

QCoro::Task<std::optional<QByteArray>> ImagePDFPickerView::obtainBytes() {
    if (const auto& bytes = m_controller.pickedBytes()) co_return *bytes;
    const std::optional<QString> url = m_controller.existingUrl();
    if (!url || url->isEmpty()) co_return std::nullopt;
    LoadingHold hold(this);
    const net::PlainResponse answer = co_await net::PlainHttpClient::get(QUrl(*url));
    if (!answer.ok()) co_return std::nullopt;
    co_return answer.body;
}

QCoro::Task<> ImagePDFPickerView::edit() {
    QPointer<ImagePDFPickerView> self(this);
    const std::optional<QByteArray> bytes = co_await obtainBytes();
    if (!self || !bytes) co_return;
    ImagePDFPickerController* controller = &m_controller;
    QPointer<ImagePDFPickerController> alive(controller);
    openImageEditor(*bytes, [alive](QByteArray edited) -> QCoro::Task<> {
        if (alive) alive->updateBytes(std::move(edited), FileTypeExtension::image);
        co_return;
    });
}

QCoro::Task<> ImagePDFPickerView::crop() {
    QPointer<ImagePDFPickerView> self(this);
    const std::optional<QByteArray> bytes = co_await obtainBytes();
    if (!self || !bytes) co_return;
    QPointer<ImagePDFPickerController> alive(&m_controller);
    openCropExtendEditor(*bytes, [alive](QByteArray edited) -> QCoro::Task<> {
        if (alive) alive->updateBytes(std::move(edited), FileTypeExtension::image);
        co_return;
    });
}

} // namespace velmora::media

#include "moc_image_pdf_picker.cpp"
