#pragma once

// A picture advertisement of the storefront homepage: its names, its layout (one of seven, drawn as a
// small sketch of numbered boxes) and its pictures with their targets. It saves the advertisement and
// each picture itself and closes with the saved record; the back arrow asks first while the names or the
// pictures differ from what it opened with.

#include "core/checked.h"
#include "core/json.h"
#include "models/store/homepage_records.h"

#include <QCoroTask>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomTextField;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront::homepage {

// One numbered box of a layout sketch.
class AdBox final : public QWidget {
public:
    explicit AdBox(QString label, int width = 40, int height = 40, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
};

// The sketch of a layout (type id 4 to 10); an empty widget for any other.
[[nodiscard]] QWidget* layoutSketch(std::optional<qint64> typeID);
// The file type of a picked file: the text after the last "." of its name, the name being what follows
// the last "/" or "\"; the whole name without a dot.
[[nodiscard]] QString fileTypeOf(const QString& path);

// What the page holds: the names as typed and each picture as it is held (its record without the new
// file's bytes, which its name stands for).
struct AdvertiseEntries {
    QString nameEn;
    QString nameAr;
    QList<Json> items;
    friend bool operator==(const AdvertiseEntries&, const AdvertiseEntries&) = default;
};
// The advertisement to save, its pictures as they are sent (only what their kind uses, the products as
// their ids), or the first problem: a name missing in a language of the store, no layout, fewer pictures
// than the layout needs, a link or products missing on a picture of that kind.
[[nodiscard]] Checked<AdvertiseEntity> checkAdvertise(const QString& nameEn, const QString& nameAr,
                                                      const std::optional<AdvertiseTypeModel>& type,
                                                      const QList<AdvertiseItemEntity>& items);

class AddEditAdvertise final : public QWidget {
    Q_OBJECT
public:
    AddEditAdvertise(std::optional<AdvertiseEntity> advertise, qint64 typeID, QWidget* parent = nullptr);

    [[nodiscard]] bool isEdit() const { return m_advertise.has_value(); }
    [[nodiscard]] QList<AdvertiseItemEntity>& items() { return m_items; }
    [[nodiscard]] QList<AdvertiseItemEntity>& removedItems() { return m_removed; }
    [[nodiscard]] CustomTextField* nameField(bool english) const { return english ? m_nameEn : m_nameAr; }
    // Adds the pictures the merchant picks.
    void addPictures();
    [[nodiscard]] bool hasChanges() const;
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redrawPictures();
    [[nodiscard]] AdvertiseEntries entries() const;
    // The names beside the layout's sketch on a wide window, above it on a narrow one.
    void layOut(bool wide);

    std::optional<AdvertiseEntity> m_advertise;
    std::optional<AdvertiseTypeModel> m_type;
    QList<AdvertiseItemEntity> m_items;
    QList<AdvertiseItemEntity> m_removed;
    // Pictures this page created, by their place in the list, with their new ids; created without one
    // are not sent again by a retry.
    bool m_saving = false;
    std::optional<qint64> m_createdId;
    TitleWidget* m_frame = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    QWidget* m_picker = nullptr;
    QBoxLayout* m_top = nullptr;
    QWidget* m_sketch = nullptr;
    QLabel* m_reorderHint = nullptr;
    bool m_wide = false;
    EditorPage<AdvertiseEntries, AdvertiseEntity>* m_page = nullptr;
};

} // namespace velmora::storefront::homepage
