#include "features/media/reorderable_images_picker.h"

#include "features/media/crop_extend_editor.h"
#include "features/media/crop_extend_rules.h"
#include "features/media/gallery_rules.h"
#include "features/media/image_editor.h"
#include "features/media/image_pdf_picker.h"
#include "features/media/image_viewer.h"
#include "features/media/media_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/plain_http_client.h"
#include "net/remote_picture.h"
#include "platform/url_opener.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::media {
namespace reorderable_images {

constexpr IconGlyph removeIcon = solidIcon(0xF00D);
constexpr IconGlyph editIcon = solidIcon(0xF304);
constexpr IconGlyph cropIcon = solidIcon(0xF125);
constexpr IconGlyph helpIcon = solidIcon(0xF059);
constexpr IconGlyph playIcon = solidIcon(0xF144);
constexpr IconGlyph brokenIcon = solidIcon(0xF03E);

QToolButton* tinyIconButton(const QColor& colour, IconGlyph icon, std::function<void()> action,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, look::galleryToolIcon, colour));
    button->setIconSize(QSize(int(look::galleryToolIcon), int(look::galleryToolIcon)));
    button->setFixedSize(look::galleryToolButton, look::galleryToolButton);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, {.radius = look::galleryToolRadius,
                             .hoverFill = AppTheme::dashButtonsHoverColor,
                             .focusFill = AppTheme::dashButtonsHoverColor});
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

// The row under a tile: its buttons at the end edge, as wide as the tile.
QHBoxLayout* toolRow(QVBoxLayout* tile) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    tile->addLayout(row);
    return row;
}

QVBoxLayout* tileLayout(QWidget* tile, int side) {
    tile->setFixedWidth(side);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace reorderable_images

// ---- The picture ----------------------------------------------------------------------------------------

GalleryPicture::GalleryPicture(CustomReorderableImagesPicker* gallery, int shownIndex, QWidget* parent)
    : QAbstractButton(parent)
    , m_gallery(gallery)
    , m_shownIndex(shownIndex) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void GalleryPicture::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void GalleryPicture::paintEvent(QPaintEvent*) {
    using namespace reorderable_images;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const BoxStyle& style = AppTheme::imageBoxStyle();
    const qreal border = style.borderWidth;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, style.cornerRadius, style.cornerRadius);
    painter.fillPath(shape, style.fill);
    painter.save();
    painter.setClipPath(shape);
    if (m_marked) painter.setOpacity(look::galleryDeletedOpacity);
    if (!m_picture.isNull()) {
        const QSizeF fitted = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(box.center());
        painter.drawImage(target, m_picture);
    } else if (m_broken) {
        paintIcon(painter, box, brokenIcon, look::galleryBrokenIcon, look::galleryRemove);
    }
    painter.setOpacity(1);
    if (m_video) {
        QRectF play(QPointF(), QSizeF(look::galleryPlayIcon, look::galleryPlayIcon));
        play.moveCenter(box.center());
        paintIcon(painter, play.translated(0, 2), playIcon, look::galleryPlayIcon, look::galleryPlayShadow);
        QColor colour = AppTheme::palette().color1;
        colour.setAlphaF(float(look::galleryPlayOpacity));
        paintIcon(painter, play, playIcon, look::galleryPlayIcon, colour);
    }
    if (m_marked) {
        const QString word = S::current().delete_().toUpper();
        QFont font = look::galleryDeleteFont();
        painter.setFont(font);
        // A white glow under the red word keeps it readable over any photo.
        painter.setPen(look::white);
        const qreal glow = look::galleryDeleteGlow / 3;
        for (const QPointF offset :
             {QPointF(-glow, 0), QPointF(glow, 0), QPointF(0, -glow), QPointF(0, glow)})
            painter.drawText(box.translated(offset), Qt::AlignCenter, word);
        painter.setPen(look::galleryRemove);
        painter.drawText(box, Qt::AlignCenter, word);
    }
    painter.restore();
    QPen pen(style.borderColor, border);
    painter.setPen(pen);
    painter.drawPath(shape);
    if (hasFocus()) {
        painter.setPen(QPen(look::galleryDropMark, border + 1, Qt::DotLine));
        painter.drawPath(shape);
    }
}

void GalleryPicture::mousePressEvent(QMouseEvent* event) {
    m_pressedAt = event->globalPosition().toPoint();
    m_dragging = false;
    QAbstractButton::mousePressEvent(event);
}

void GalleryPicture::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !m_gallery->editable()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    if (!m_dragging && (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setDown(false);
        setCursor(Qt::ClosedHandCursor);
    }
    if (m_dragging) m_gallery->dragMoved(m_shownIndex, at);
}

void GalleryPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setDown(false);
    setCursor(Qt::PointingHandCursor);
    event->accept();
    m_gallery->dragEnded(m_shownIndex, event->globalPosition().toPoint());
}

// ---- A photo ----------------------------------------------------------------------------------------------

ImageThumbnail::ImageThumbnail(int index, int shownIndex, QList<MediaEntity>& mediaList,
                               std::function<void()> onChanged, CustomReorderableImagesPicker* gallery)
    : QWidget(gallery)
    , m_index(index)
    , m_list(mediaList)
    , m_media(mediaList[index])
    , m_onChanged(std::move(onChanged)) {
    using namespace reorderable_images;
    setObjectName(QStringLiteral("photoTile"));
    const int side = gallery->tileSide();
    QVBoxLayout* layout = tileLayout(this, side);
    m_picture = new GalleryPicture(gallery, shownIndex, this);
    m_picture->setFixedSize(side, side);
    m_picture->setMarkedForDelete(m_media.markedForDelete);
    m_picture->setAccessibleName(m_media.originalFileName.value_or(S::current().image()));
    layout->addWidget(m_picture);

    QHBoxLayout* row = toolRow(layout);
    if (hasNewBytes(m_media) || showsSavedSize(m_media)) {
        m_sizeHelp = new QLabel(this);
        m_sizeHelp->setPixmap(iconPixmap(helpIcon, look::gallerySizeHelpIcon, look::gallerySizeText));
        m_sizeHelp->setVisible(hasNewBytes(m_media));
        m_sizeText = new QLabel(this);
        m_sizeText->setObjectName(QStringLiteral("sizeText"));
        m_sizeText->setFont(look::gallerySizeFont());
        m_sizeText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::gallerySizeText)));
        row->addWidget(m_sizeHelp);
        row->addSpacing(2);
        row->addWidget(m_sizeText);
        row->addSpacing(4);
    }
    const bool editable = gallery->editable();
    m_remove = tinyIconButton(
        look::galleryRemove, removeIcon,
        [this] {
            removeOrMark(m_list, m_index);
            m_onChanged();
        },
        this);
    m_edit = tinyIconButton(
        look::galleryEdit, editIcon, [this] { QCoro::connect(edit(), this, [] {}); }, this);
    m_crop = tinyIconButton(
        look::galleryCrop, cropIcon, [this] { QCoro::connect(crop(), this, [] {}); }, this);
    for (QToolButton* button : {m_remove, m_edit, m_crop}) {
        button->setEnabled(editable);
        row->addWidget(button);
    }
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_crop->setObjectName(QStringLiteral("cropButton"));
    const auto retranslate = [this] {
        m_remove->setToolTip(S::current().delete_());
        m_edit->setToolTip(S::current().CUSTOMREORDERABLEADVERTISEIMAGESPICKER_editImage());
        if (m_sizeHelp) m_sizeHelp->setToolTip(S::current().CROPEXTEND_compressTip());
        if (m_sizeText && hasNewBytes(m_media)) m_sizeText->setToolTip(S::current().CROPEXTEND_compressTip());
        m_picture->update();
    };
    retranslate();
    l10n::onLanguageChanged(this, retranslate);

    connect(m_picture, &QAbstractButton::clicked, this, [this] { openImageViewer(m_media); });

    QPointer<ImageThumbnail> self(this);
    if (hasNewBytes(m_media)) {
        m_picture->setPicture(
            net::decodePicture(bytesOfList(*m_media.markedForAddBytes), look::galleryPhotoWidth));
    } else {
        const QString address =
            hasOuterLink(m_media) ? m_media.markedForAddPath : m_media.imageURLString.value_or(QString());
        QCoro::connect(net::remotePicture(address, look::galleryPhotoWidth), this,
                       [self](const QImage& picture) {
                           if (self) self->m_picture->setPicture(picture);
                       });
    }
    showSize();
}

void ImageThumbnail::showSize() {
    if (!m_sizeText) return;
    if (hasNewBytes(m_media)) {
        m_sizeText->setText(formatFileSize(m_media.markedForAddBytes->size()));
        return;
    }
    const QString address = *m_media.imageURLString;
    if (const auto known = cachedRemoteSize(address)) {
        m_sizeText->setText(formatFileSize(*known));
        return;
    }
    // An answer that comes after the tile has gone is only kept in the cache.
    QPointer<ImageThumbnail> self(this);
    QCoro::connect(fetchRemoteSize(address), this, [self](std::optional<qint64> size) {
        if (self && size) self->m_sizeText->setText(formatFileSize(*size));
    });
}

QCoro::Task<std::optional<QByteArray>> ImageThumbnail::obtainBytes() {
    if (hasNewBytes(m_media)) co_return bytesOfList(*m_media.markedForAddBytes);
    const QString address = m_media.imageURLString.value_or(QString());
    if (address.isEmpty()) co_return std::nullopt;
    LoadingHold hold(this);
    const net::PlainResponse answer = co_await net::PlainHttpClient::get(QUrl(address));
    if (!answer.ok()) co_return std::nullopt;
    co_return answer.body;
}

QCoro::Task<> ImageThumbnail::edit() {
    return openEditor(Editor::image);
}

QCoro::Task<> ImageThumbnail::crop() {
    return openEditor(Editor::crop);
}

QCoro::Task<> ImageThumbnail::openEditor(Editor editor) {
    QPointer<ImageThumbnail> self(this);
    const std::optional<QByteArray> bytes = co_await obtainBytes();
    if (!self || !bytes) co_return;
    // The gallery may have been drawn again while the editor was open: the entry is found again by the
    // tag it had, and the gallery told through the picker that owns the list.
    QPointer<QWidget> gallery(parentWidget());
    QList<MediaEntity>* list = &m_list;
    const QString tag = heroTag(m_media);
    const int index = m_index;
    std::function<void()> onChanged = m_onChanged;
    auto done = [gallery, list, tag, index, onChanged](QByteArray edited) -> QCoro::Task<> {
        if (!gallery) co_return;
        int at = index < list->size() && heroTag((*list)[index]) == tag ? index : -1;
        for (int i = 0; at < 0 && i < list->size(); ++i)
            if (heroTag((*list)[i]) == tag) at = i;
        if (at < 0) co_return;
        applyEditedBytes(*list, at, edited);
        onChanged();
    };
    if (editor == Editor::image)
        openImageEditor(*bytes, std::move(done));
    else
        openCropExtendEditor(*bytes, std::move(done));
}

// ---- A video link -----------------------------------------------------------------------------------------

YoutubeThumbnail::YoutubeThumbnail(int index, int shownIndex, QList<MediaEntity>& mediaList,
                                   std::function<void()> onChanged, CustomReorderableImagesPicker* gallery)
    : QWidget(gallery)
    , m_list(mediaList)
    , m_media(mediaList[index]) {
    using namespace reorderable_images;
    setObjectName(QStringLiteral("videoTile"));
    const int side = gallery->tileSide();
    QVBoxLayout* layout = tileLayout(this, side);
    m_picture = new GalleryPicture(gallery, shownIndex, this);
    m_picture->setFixedSize(side, side);
    m_picture->setVideo(true);
    m_picture->setMarkedForDelete(m_media.markedForDelete);
    m_picture->setAccessibleName(videoLink(m_media));
    m_picture->setToolTip(videoLink(m_media));
    layout->addWidget(m_picture);
    QHBoxLayout* row = toolRow(layout);
    m_remove = tinyIconButton(
        look::galleryRemove, removeIcon,
        [this, index, onChanged] {
            removeOrMark(m_list, index);
            onChanged();
        },
        this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_remove->setEnabled(gallery->editable());
    row->addWidget(m_remove);
    const auto retranslate = [this] {
        m_remove->setToolTip(S::current().delete_());
        m_picture->update();
    };
    retranslate();
    l10n::onLanguageChanged(this, retranslate);
    connect(m_picture, &QAbstractButton::clicked, this, &YoutubeThumbnail::open);

    const std::optional<QString> id = extractYoutubeId(videoLink(m_media));
    if (!id) {
        m_picture->setBroken(true);
        return;
    }
    QPointer<YoutubeThumbnail> self(this);
    QCoro::connect(net::remotePicture(videoThumbnailAddress(*id), look::galleryVideoWidth), this,
                   [self](const QImage& picture) {
                       if (!self) return;
                       self->m_picture->setPicture(picture);
                       self->m_picture->setBroken(picture.isNull());
                   });
}

void YoutubeThumbnail::open() {
    // Only web addresses reach the system; anything else is refused by the opener.
    if (!platform::UrlOpener::current().open(QUrl(videoLink(m_media))))
        toastErrorShow(QStringLiteral("Error opening Link"));
}

// ---- The gallery ------------------------------------------------------------------------------------------

CustomReorderableImagesPicker::CustomReorderableImagesPicker(QList<MediaEntity>& mediaList,
                                                             std::function<void(bool)> onChanged,
                                                             QWidget* parent)
    : QWidget(parent)
    , m_list(mediaList)
    , m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("mediaGallery"));
    auto* layout = new WrapLayout(this, look::galleryGap, look::galleryGap);
    layout->setContentsMargins(look::galleryMargin, look::galleryMargin, look::galleryMargin,
                               look::galleryMargin);
    redraw();
}

int CustomReorderableImagesPicker::tileSide() const {
    return isLandscape(this) ? look::galleryTileWide : look::galleryTileNarrow;
}

void CustomReorderableImagesPicker::redraw() {
    // A tile may be the one whose button asked for the redraw: it goes once its event is over.
    for (QWidget* tile : std::as_const(m_tiles)) {
        layout()->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    m_dropMark.reset();
    m_side = tileSide();
    QPointer<CustomReorderableImagesPicker> self(this);
    const auto onChanged = [self] {
        if (self) self->changed();
    };
    for (int i = 0; i < m_list.size(); ++i) {
        QWidget* tile = nullptr;
        switch (tileFor(m_list[i])) {
        case MediaTile::photo:
            tile = new ImageThumbnail(i, int(m_tiles.size()), m_list, onChanged, this);
            break;
        case MediaTile::video:
            tile = new YoutubeThumbnail(i, int(m_tiles.size()), m_list, onChanged, this);
            break;
        case MediaTile::none:
            break;
        }
        if (!tile) continue;
        layout()->addWidget(tile);
        tile->show();
        m_tiles.append(tile);
    }
    updateGeometry();
}

void CustomReorderableImagesPicker::changed() {
    redraw();
    if (m_onChanged) m_onChanged(true);
}

void CustomReorderableImagesPicker::moveTile(int from, int to) {
    if (!moveShown(m_list, from, to,
                   [](const MediaEntity& media) { return tileFor(media) != MediaTile::none; }))
        return;
    changed();
}

void CustomReorderableImagesPicker::setEditable(bool editable) {
    if (m_editable == editable) return;
    m_editable = editable;
    redraw();
}

int CustomReorderableImagesPicker::dropPosition(int dragged, QPoint globalPoint) const {
    // Reading order: a tile counts as before the point when its row is above it, or when it stands in the
    // point's row on the start side of the point.
    const QPoint point = mapFromGlobal(globalPoint);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int position = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (i == dragged) continue;
        const QRect box = m_tiles[i]->geometry();
        const bool rowAbove = box.bottom() < point.y();
        const bool sameRow = !rowAbove && box.top() <= point.y();
        const bool before = rtl ? point.x() < box.center().x() : point.x() > box.center().x();
        if (rowAbove || (sameRow && before)) ++position;
    }
    return position;
}

void CustomReorderableImagesPicker::dragMoved(int dragged, QPoint globalPoint) {
    const int position = dropPosition(dragged, globalPoint);
    QList<QWidget*> others = m_tiles;
    if (dragged >= 0 && dragged < others.size()) others.removeAt(dragged);
    QRect mark;
    if (others.isEmpty()) {
        m_dropMark.reset();
        update();
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const bool atEnd = position >= others.size();
    const QRect box = others[atEnd ? others.size() - 1 : position]->geometry();
    const int edge = (atEnd != rtl) ? box.right() + look::galleryGap / 2 : box.left() - look::galleryGap / 2;
    mark = QRect(edge - 1, box.top(), 3, box.height());
    m_dropMark = mark;
    update();
}

void CustomReorderableImagesPicker::dragEnded(int dragged, QPoint globalPoint) {
    m_dropMark.reset();
    update();
    moveTile(dragged, dropPosition(dragged, globalPoint));
}

void CustomReorderableImagesPicker::paintEvent(QPaintEvent*) {
    if (!m_dropMark) return;
    QPainter painter(this);
    painter.fillRect(*m_dropMark, look::galleryDropMark);
}

void CustomReorderableImagesPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (tileSide() != m_side) redraw();
}

} // namespace velmora::media

#include "moc_reorderable_images_picker.cpp"
