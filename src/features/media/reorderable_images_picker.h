#pragma once

// The gallery of a product's photos and video links: one square tile per entry of the host's list in
// rows that wrap, dragged into order, removed or marked for deletion, opened full-window, edited or
// cropped, with each photo's size. It changes the host's list in place and calls `onChanged(true)` after
// every change; the host adds entries and saves.

#include "models/commerce/product_records.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace velmora::media {

class CustomReorderableImagesPicker;

// The picture part of a tile: a button that opens the entry (the viewer or the video link) when tapped
// and hands a drag to the gallery.
class GalleryPicture : public QAbstractButton {
    Q_OBJECT
public:
    GalleryPicture(CustomReorderableImagesPicker* gallery, int shownIndex, QWidget* parent);

    void setPicture(const QImage& picture);
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    void setMarkedForDelete(bool marked) {
        m_marked = marked;
        update();
    }
    [[nodiscard]] bool markedForDelete() const { return m_marked; }
    void setVideo(bool video) {
        m_video = video;
        update();
    }
    void setBroken(bool broken) {
        m_broken = broken;
        update();
    }
    [[nodiscard]] bool broken() const { return m_broken; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CustomReorderableImagesPicker* m_gallery;
    int m_shownIndex;
    QImage m_picture;
    bool m_marked = false;
    bool m_video = false;
    bool m_broken = false;
    QPoint m_pressedAt;
    bool m_dragging = false;
};

// One photo: its picture, the size label, remove, edit and crop.
class ImageThumbnail : public QWidget {
    Q_OBJECT
public:
    ImageThumbnail(int index, int shownIndex, QList<MediaEntity>& mediaList, std::function<void()> onChanged,
                   CustomReorderableImagesPicker* gallery);

    [[nodiscard]] GalleryPicture* pictureButton() const { return m_picture; }
    [[nodiscard]] QLabel* sizeText() const { return m_sizeText; }
    [[nodiscard]] QToolButton* removeButton() const { return m_remove; }
    [[nodiscard]] QToolButton* editButton() const { return m_edit; }
    [[nodiscard]] QToolButton* cropButton() const { return m_crop; }

    QCoro::Task<> edit();
    QCoro::Task<> crop();

private:
    enum class Editor { image, crop };
    QCoro::Task<> openEditor(Editor editor);
    // The photo's bytes: the new ones, else the stored picture downloaded; nothing for a link not saved.
    QCoro::Task<std::optional<QByteArray>> obtainBytes();
    void showSize();

    int m_index;
    QList<MediaEntity>& m_list;
    MediaEntity m_media;
    std::function<void()> m_onChanged;
    GalleryPicture* m_picture;
    QLabel* m_sizeHelp = nullptr;
    QLabel* m_sizeText = nullptr;
    QToolButton* m_remove = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_crop = nullptr;
};

// One video link: the platform's thumbnail under a play mark, opened in the browser; only remove.
class YoutubeThumbnail : public QWidget {
    Q_OBJECT
public:
    YoutubeThumbnail(int index, int shownIndex, QList<MediaEntity>& mediaList,
                     std::function<void()> onChanged, CustomReorderableImagesPicker* gallery);

    [[nodiscard]] GalleryPicture* pictureButton() const { return m_picture; }
    [[nodiscard]] QToolButton* removeButton() const { return m_remove; }
    // Opens the link with the system; "Error opening Link" when it is refused.
    void open();

private:
    QList<MediaEntity>& m_list;
    MediaEntity m_media;
    GalleryPicture* m_picture;
    QToolButton* m_remove = nullptr;
};

class CustomReorderableImagesPicker : public QWidget {
    Q_OBJECT
public:
    CustomReorderableImagesPicker(QList<MediaEntity>& mediaList, std::function<void(bool)> onChanged,
                                  QWidget* parent = nullptr);

    // Builds the tiles again from the list (the host calls it after changing the list itself).
    void redraw();
    // A drag's result, both positions counted among the shown tiles.
    void moveTile(int from, int to);
    // A view-only member sees the photos but changes nothing.
    void setEditable(bool editable);
    [[nodiscard]] bool editable() const { return m_editable; }
    [[nodiscard]] const QList<QWidget*>& tiles() const { return m_tiles; }
    // 170 on wide windows, 140 on narrow ones.
    [[nodiscard]] int tileSide() const;

    // The shown tile a drag released at the point lands on, counted without the dragged one.
    [[nodiscard]] int dropPosition(int dragged, QPoint globalPoint) const;
    void dragMoved(int dragged, QPoint globalPoint);
    void dragEnded(int dragged, QPoint globalPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();

    QList<MediaEntity>& m_list;
    std::function<void(bool)> m_onChanged;
    QList<QWidget*> m_tiles;
    bool m_editable = true;
    int m_side = 0;
    std::optional<QRect> m_dropMark;
};

} // namespace velmora::media
