#pragma once

// The pictures of one storefront advertisement block: one card per picture with the picture (replaced by
// a picked file), what a tap on it does in the store (nothing, a link, chosen products, all products in
// an order), optional titles and descriptions in the store's languages, and a drag into order. It works
// on the host's lists in place and tells the host nothing; the host checks and saves.

#include "features/media/gallery_rules.h"
#include "models/store/homepage_records.h"
#include "ui/card.h"

#include <QList>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

namespace velmora {
class CustomTextField;
class WizardDropdown;
class WrapLayout;
} // namespace velmora

namespace velmora::media {

class CustomReorderableAdvertiseImagesPicker;

class ImageAdvertiseThumbnail : public Panel {
    Q_OBJECT
public:
    ImageAdvertiseThumbnail(int index, int shownIndex, QList<AdvertiseItemEntity>& items,
                            QList<AdvertiseItemEntity>& removedItems, std::function<void()> onChanged,
                            CustomReorderableAdvertiseImagesPicker* picker);

    [[nodiscard]] const AdvertiseChoice& choice() const { return m_choice; }
    [[nodiscard]] WizardDropdown* typeChoice() const { return m_type; }
    [[nodiscard]] WizardDropdown* sortChoice() const { return m_sort; }
    [[nodiscard]] QList<CustomTextField*> textFields() const;
    [[nodiscard]] QLineEdit* linkField() const { return m_link; }
    [[nodiscard]] QToolButton* removeButton() const { return m_remove; }
    [[nodiscard]] QToolButton* editImageButton() const { return m_editImage; }
    [[nodiscard]] QWidget* dragHandle() const { return m_handle; }
    [[nodiscard]] QWidget* settingsArea() const { return m_settings; }
    [[nodiscard]] QWidget* pictureBox() const { return m_pictureBox; }
    [[nodiscard]] QList<QWidget*> assignedProducts() const { return m_productPictures; }

    // A type or sort chosen from the lists (their positions in the choices).
    void chooseType(int position);
    void chooseSort(int position);
    // Picks a picture file and puts it in place of the item's.
    void replacePicture();
    QCoro::Task<> assignProducts();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] AdvertiseItemEntity& item() const { return m_items[m_index]; }
    void build();
    void buildSettings();
    void showPicture();
    void retranslate();

    int m_index;
    int m_shownIndex;
    QList<AdvertiseItemEntity>& m_items;
    QList<AdvertiseItemEntity>& m_removed;
    std::function<void()> m_onChanged;
    CustomReorderableAdvertiseImagesPicker* m_picker;
    AdvertiseChoice m_choice;
    QList<AdvertiseItemTypeModel> m_types;
    QList<ProductsSortModel> m_sorts;

    QWidget* m_pictureBox = nullptr;
    QToolButton* m_editImage = nullptr;
    QToolButton* m_remove = nullptr;
    QWidget* m_handle = nullptr;
    WizardDropdown* m_type = nullptr;
    WizardDropdown* m_sort = nullptr;
    CustomTextField* m_titleEn = nullptr;
    CustomTextField* m_titleAr = nullptr;
    CustomTextField* m_descriptionEn = nullptr;
    CustomTextField* m_descriptionAr = nullptr;
    QWidget* m_settings = nullptr;
    QLabel* m_settingsTitle = nullptr;
    QLabel* m_noSettings = nullptr;
    QLineEdit* m_link = nullptr;
    QWidget* m_assign = nullptr;
    QList<QWidget*> m_productPictures;
    QImage m_picture;

    QTimer m_longPress;
    bool m_dragging = false;
    bool m_pressed = false;

    friend class AdvertisePictureBox;
};

class CustomReorderableAdvertiseImagesPicker : public QWidget {
    Q_OBJECT
public:
    CustomReorderableAdvertiseImagesPicker(QList<AdvertiseItemEntity>& items,
                                           QList<AdvertiseItemEntity>& removedItems,
                                           QWidget* parent = nullptr);

    void redraw();
    // A drag's result, both positions counted among the shown cards.
    void moveCard(int from, int to);
    [[nodiscard]] const QList<ImageAdvertiseThumbnail*>& cards() const { return m_cards; }
    [[nodiscard]] int dropPosition(int dragged, QPoint globalPoint) const;
    void dragEnded(int dragged, QPoint globalPoint);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<AdvertiseItemEntity>& m_items;
    QList<AdvertiseItemEntity>& m_removed;
    QList<ImageAdvertiseThumbnail*> m_cards;
    std::optional<bool> m_landscape;
};

} // namespace velmora::media
