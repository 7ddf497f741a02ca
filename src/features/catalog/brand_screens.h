#pragma once

// The store's brands, the trademarks products name as their maker: the list ("/brands") and the brand
// editor ("/brands/add", "/brands/:id/edit") with the two names and the logo. Products take their brand
// in the product form's brand picker.

#include "core/checked.h"
#include "features/media/image_pdf_picker.h"
#include "models/commerce/product_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace velmora {

class CustomTextField;
template <class Entries, class Request> class EditorPage;
class S;
class SubmitButton;
class TitleWidget;

namespace catalog {

enum BrandColumn { kBrandId, kBrandImage, kBrandName, kBrandActions };
[[nodiscard]] QList<RecordColumn<BrandEntity>> brandColumns();

// The brand to send with its names as typed, or the first failing check: the names of the store's
// languages, then, for a new brand, a logo (picked, or one the record already has).
[[nodiscard]] Checked<BrandEntity> checkBrand(const QString& nameEn, const QString& nameAr, bool adding,
                                              bool hasPicture, const S& s);

// What the brand editor holds as typed: the two names and whether a new logo was picked.
struct BrandEntries {
    QString nameEn;
    QString nameAr;
    bool newPicture = false;
    bool operator==(const BrandEntries&) const = default;
};

class BrandsView : public QWidget {
    Q_OBJECT
public:
    explicit BrandsView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] const QList<BrandEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const {
        return m_page->rowAction(row, name);
    }

private:
    ListQuery<BrandEntity> m_list;
    RecordTableModel<BrandEntity>* m_model;
    ListPage* m_page = nullptr;
};

class AddEditBrand : public QWidget {
    Q_OBJECT
public:
    AddEditBrand(AddEditMode mode, std::optional<BrandEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* nameEnField() const { return m_nameEn; }
    [[nodiscard]] CustomTextField* nameArField() const { return m_nameAr; }
    [[nodiscard]] media::ImagePDFPickerController& picture() { return m_picture; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }

    QCoro::Task<> save();

private:
    void fill();
    void retranslate();
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }
    [[nodiscard]] BrandEntries entries() const;

    AddEditMode m_mode;
    std::optional<BrandEntity> m_entity;
    media::ImagePDFPickerController m_picture;
    TitleWidget* m_frame = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    media::ImagePDFPickerView* m_pictureView = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<BrandEntries, BrandEntity>* m_page = nullptr;
};

} // namespace catalog
} // namespace velmora
