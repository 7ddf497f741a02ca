#pragma once

// What the product photo gallery and the advertisement pictures list decide, without pixels: which entry
// gets a tile or a card, how a drag, a removal or an edit changes the host's list, the video id in a link,
// the kind of file an address names, and the tap action an advertisement picture starts with.

#include "models/commerce/product_records.h"
#include "models/store/homepage_records.h"
#include "models/store/products_sort_model.h"
#include "ui/icon_glyph.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::media {

// ---- Bytes kept in records as one integer per byte ------------------------------------------------------

[[nodiscard]] QByteArray bytesOfList(const QList<qint64>& values);
[[nodiscard]] QList<qint64> listOfBytes(const QByteArray& bytes);

// ---- Moving one shown entry among the shown ones --------------------------------------------------------

// Moves the entry shown at `from` so that it becomes the shown entry at `to` (counted after it is taken
// out); entries that are not shown keep their places among the others. Nothing for a position outside
// the shown ones.
template <class T, class Shown> bool moveShown(QList<T>& list, int from, int to, Shown isShown) {
    QList<int> shown;
    for (int i = 0; i < list.size(); ++i)
        if (isShown(list[i])) shown.append(i);
    if (from < 0 || from >= shown.size() || to < 0 || to >= shown.size()) return false;
    if (from == to) return true;
    T moved = list.takeAt(shown[from]);
    QList<int> after; // the shown ones without the moved entry, at their new indices
    for (int i = 0; i < list.size(); ++i)
        if (isShown(list[i])) after.append(i);
    const int at = to < after.size() ? after[to] : (after.isEmpty() ? int(list.size()) : after.back() + 1);
    list.insert(at, std::move(moved));
    return true;
}

// ---- The product photo gallery ----------------------------------------------------------------------------

enum class MediaTile { none, photo, video };

// A video link (mediaType 2) always; a replaced photo never; else a photo with new bytes, a link not
// saved yet or a stored address.
[[nodiscard]] MediaTile tileFor(const MediaEntity& media);
[[nodiscard]] bool hasNewBytes(const MediaEntity& media);
[[nodiscard]] bool hasOuterLink(const MediaEntity& media);
[[nodiscard]] bool isUnsaved(const MediaEntity& media);
// A stored photo whose size the server is asked for.
[[nodiscard]] bool showsSavedSize(const MediaEntity& media);

// The remove button: a new entry (bytes or a link not saved yet) leaves the list, a saved one has its
// deletion mark switched.
void removeOrMark(QList<MediaEntity>& list, int index);

// An edit's result: a new photo takes the bytes; a saved one is marked replaced and for deletion, and the
// edited copy (same file name, no id or address) is inserted right after it.
void applyEditedBytes(QList<MediaEntity>& list, int index, const QByteArray& bytes);

// The 11-character id in a watch, short, embed, "/v/" or shorts link, or the bare id.
[[nodiscard]] std::optional<QString> extractYoutubeId(const QString& link);
// The link a video tile opens: the one not saved yet, else the stored one.
[[nodiscard]] QString videoLink(const MediaEntity& media);
// The thumbnail of the video on the thumbnail host (setting "installation/videoThumbnailHost").
[[nodiscard]] QString videoThumbnailAddress(const QString& videoId);

// ---- The advertisement pictures ---------------------------------------------------------------------------

enum class MediaType { image, video, unknown };

// By the address's path in lower case (a query or fragment does not count).
[[nodiscard]] MediaType getMediaType(const QString& address);

struct AdvertiseItemTypeModel {
    qint64 id = 0;
    QString nameEn;
    QString nameAr;
    IconGlyph icon;

    // "nameEn" when the stored language is exactly "en", else "nameAr".
    [[nodiscard]] QString localizedName() const;
    // Image only, link, custom products, all products; a new list at every call.
    [[nodiscard]] static QList<AdvertiseItemTypeModel> getAdvertiseItemTypes();
};

inline constexpr qint64 advertiseImageOnly = 1;
inline constexpr qint64 advertiseLink = 2;
inline constexpr qint64 advertiseCustomProducts = 3;
inline constexpr qint64 advertiseAllProducts = 4;

struct AdvertiseChoice {
    std::optional<qint64> typeId; // nothing: no type chosen
    ProductsSortModel sort;
};

// The type and sort a card starts with: the stored type, else one read from the products and the link
// (both present: none); the sort whose id is "sortBy", else the first.
[[nodiscard]] AdvertiseChoice checkAdvertiseItemType(const AdvertiseItemEntity& item);
// What drawing the settings area writes into the item: the type, and for all products the sort.
void writeAdvertiseChoice(AdvertiseItemEntity& item, const AdvertiseChoice& choice);

// A picture of its own, or a stored address that names a picture.
[[nodiscard]] bool hasAdvertiseCard(const AdvertiseItemEntity& item);
// Every shown item's displayOrder becomes its position in the list.
void renumberAdvertiseItems(QList<AdvertiseItemEntity>& items);
// A saved item goes to `removed` too.
void removeAdvertiseItem(QList<AdvertiseItemEntity>& items, QList<AdvertiseItemEntity>& removed, int index);
// The picture replaced by a picked file: its bytes, name, the text after the name's last "." (the whole
// name without one) and the update mark.
void replaceAdvertisePicture(AdvertiseItemEntity& item, const QString& fileName, const QByteArray& bytes);

} // namespace velmora::media
