#include "features/media/gallery_rules.h"

#include "core/preferences.h"
#include "models/store/stored_language.h"

#include <QRegularExpression>
#include <QUrl>

namespace velmora::media {
namespace gallery_rules {

constexpr qint64 videoMediaType = 2;
constexpr qint64 photoMediaType = 1;
constexpr auto thumbnailHostKey = "installation/videoThumbnailHost";

bool filled(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace gallery_rules

QByteArray bytesOfList(const QList<qint64>& values) {
    QByteArray bytes;
    bytes.reserve(values.size());
    for (const qint64 value : values)
        bytes.append(char(value & 0xFF));
    return bytes;
}

QList<qint64> listOfBytes(const QByteArray& bytes) {
    QList<qint64> values;
    values.reserve(bytes.size());
    for (const char byte : bytes)
        values.append(qint64(quint8(byte)));
    return values;
}

// ---- The product photo gallery ----------------------------------------------------------------------------

bool hasNewBytes(const MediaEntity& media) {
    return media.markedForAddBytes && !media.markedForAddBytes->isEmpty();
}

bool hasOuterLink(const MediaEntity& media) {
    return !media.markedForAddPath.isEmpty() && media.isOuterMedia == true;
}

bool isUnsaved(const MediaEntity& media) {
    return hasNewBytes(media) || hasOuterLink(media);
}

bool showsSavedSize(const MediaEntity& media) {
    return gallery_rules::filled(media.imageURLString) && !isUnsaved(media);
}

MediaTile tileFor(const MediaEntity& media) {
    if (media.mediaType == gallery_rules::videoMediaType) return MediaTile::video;
    if (media.isReplaced) return MediaTile::none;
    if (isUnsaved(media) || gallery_rules::filled(media.imageURLString)) return MediaTile::photo;
    return MediaTile::none;
}

void removeOrMark(QList<MediaEntity>& list, int index) {
    if (index < 0 || index >= list.size()) return;
    MediaEntity& media = list[index];
    // A video link not saved yet is new too, whatever isOuterMedia says.
    const bool unsaved = media.mediaType == gallery_rules::videoMediaType ? !media.markedForAddPath.isEmpty()
                                                                          : isUnsaved(media);
    if (unsaved)
        list.removeAt(index);
    else
        media.markedForDelete = !media.markedForDelete;
}

void applyEditedBytes(QList<MediaEntity>& list, int index, const QByteArray& bytes) {
    if (index < 0 || index >= list.size()) return;
    if (hasNewBytes(list[index])) {
        list[index].markedForAddBytes = listOfBytes(bytes);
        return;
    }
    list[index].markedForDelete = true;
    list[index].isReplaced = true;
    MediaEntity copy;
    copy.markedForAddBytes = listOfBytes(bytes);
    copy.mediaType = gallery_rules::photoMediaType;
    copy.isOuterMedia = false;
    copy.originalFileName = list[index].originalFileName;
    list.insert(index + 1, std::move(copy));
}

std::optional<QString> extractYoutubeId(const QString& link) {
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"((?:youtube\.com/watch\?v=|youtu\.be/)([A-Za-z0-9_-]{11}))")),
        QRegularExpression(QStringLiteral(R"(youtube\.com/embed/([A-Za-z0-9_-]{11}))")),
        QRegularExpression(QStringLiteral(R"(youtube\.com/v/([A-Za-z0-9_-]{11}))")),
        QRegularExpression(QStringLiteral(R"(youtube\.com/shorts/([A-Za-z0-9_-]{11}))")),
    };
    static const QRegularExpression bareId(QStringLiteral(R"(^[A-Za-z0-9_-]{11}$)"));
    const QString text = link.trimmed();
    for (const auto& pattern : patterns)
        if (const auto match = pattern.match(text); match.hasMatch()) return match.captured(1);
    if (bareId.match(text).hasMatch()) return text;
    return std::nullopt;
}

QString videoLink(const MediaEntity& media) {
    if (!media.markedForAddPath.isEmpty()) return media.markedForAddPath;
    return media.imageURLString.value_or(QString());
}

QString videoThumbnailAddress(const QString& videoId) {
    QString host =
        Preferences::current()
            .value(QLatin1String(gallery_rules::thumbnailHostKey), QStringLiteral("https://img.youtube.com"))
            .toString();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QStringLiteral("/vi/") + videoId + QStringLiteral("/0.jpg");
}

// ---- The advertisement pictures ---------------------------------------------------------------------------

MediaType getMediaType(const QString& address) {
    const QString path = QUrl(address).path().toLower();
    for (const char* extension : {".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".tiff", ".ico"})
        if (path.endsWith(QLatin1String(extension))) return MediaType::image;
    for (const char* extension : {".mp4", ".avi", ".mov", ".mkv", ".flv", ".wmv"})
        if (path.endsWith(QLatin1String(extension))) return MediaType::video;
    return MediaType::unknown;
}

QString AdvertiseItemTypeModel::localizedName() const {
    return *chooseEnglishOnEnglishLanguage(nameEn, nameAr);
}

QList<AdvertiseItemTypeModel> AdvertiseItemTypeModel::getAdvertiseItemTypes() {
    return {
        {advertiseImageOnly, QStringLiteral("Image Only"), QStringLiteral("صورة فقط"), solidIcon(0xF03E)},
        {advertiseLink, QStringLiteral("Link"), QStringLiteral("رابط"), solidIcon(0xF0C1)},
        {advertiseCustomProducts, QStringLiteral("Custom Products"), QStringLiteral("منتجات مخصصة"),
         solidIcon(0xF468)},
        {advertiseAllProducts, QStringLiteral("All Products"), QStringLiteral("كل المنتجات"),
         solidIcon(0xF00A)},
    };
}

AdvertiseChoice checkAdvertiseItemType(const AdvertiseItemEntity& item) {
    AdvertiseChoice choice;
    if (item.typeID) {
        const qint64 type = *item.typeID;
        choice.typeId =
            type == advertiseLink || type == advertiseCustomProducts || type == advertiseAllProducts
                ? type
                : advertiseImageOnly;
    } else {
        const bool products = item.products && !item.products->isEmpty();
        const bool link = item.link.has_value(); // an empty link is still a link
        if (!products && !link)
            choice.typeId = advertiseImageOnly;
        else if (!products)
            choice.typeId = advertiseLink;
        else if (!link)
            choice.typeId = advertiseCustomProducts;
    }
    choice.sort = ProductsSortModel::shownFor(ProductsSortModel::getProductsSorts(), item.sortBy);
    return choice;
}

void writeAdvertiseChoice(AdvertiseItemEntity& item, const AdvertiseChoice& choice) {
    if (!choice.typeId) return;
    item.typeID = choice.typeId;
    if (*choice.typeId == advertiseAllProducts) item.sortBy = choice.sort.id;
}

bool hasAdvertiseCard(const AdvertiseItemEntity& item) {
    if (item.fileBytes && !item.fileBytes->isEmpty()) return true;
    return getMediaType(item.imageURLString.value_or(QString())) == MediaType::image;
}

void renumberAdvertiseItems(QList<AdvertiseItemEntity>& items) {
    for (int i = 0; i < items.size(); ++i)
        if (hasAdvertiseCard(items[i])) items[i].displayOrder = i;
}

void removeAdvertiseItem(QList<AdvertiseItemEntity>& items, QList<AdvertiseItemEntity>& removed, int index) {
    if (index < 0 || index >= items.size()) return;
    if (items[index].id) removed.append(items[index]);
    items.removeAt(index);
}

void replaceAdvertisePicture(AdvertiseItemEntity& item, const QString& fileName, const QByteArray& bytes) {
    item.fileBytes = listOfBytes(bytes);
    item.fileName = fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    item.fileType = dot < 0 ? fileName : fileName.mid(dot + 1);
    item.shouldUpdatePhoto = true;
}

} // namespace velmora::media
