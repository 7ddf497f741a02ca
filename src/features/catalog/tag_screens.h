#pragma once

// The store's product tags, coloured labels that shoppers spot on products: the list ("/tags") with its
// products' thumbnails, enabling, disabling and deleting; and the tag editor ("/tags/add",
// "/tags/:id/edit") with the titles, the colour, the active switch and the tag's products, added by
// search or chosen in the products picker.

#include "core/checked.h"
#include "models/commerce/product_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace velmora {

class CustomSwitch;
class CustomTextField;
template <class Entries, class Request> class EditorPage;
class S;
struct SaveAnswer;
class SubmitButton;
class TitleWidget;

namespace api {
struct TagRequest;
}

namespace catalog {

class CustomProductSearch;

enum TagColumn { kTagId, kTagName, kTagColor, kTagProducts, kTagActive, kTagActions };
[[nodiscard]] QList<RecordColumn<TagEntity>> tagColumns();
// A missing flag counts as active: the row offers "Disable".
[[nodiscard]] bool tagOffersDisable(const TagEntity& tag);

// The products table of the editor: ID, Image, Classification, Product Name, Price (with the store's
// currency in its heading) and Active.
enum TagProductColumn {
    kTagProductId,
    kTagProductImage,
    kTagProductClassification,
    kTagProductName,
    kTagProductPrice,
    kTagProductActive
};
[[nodiscard]] QList<RecordColumn<ProductEntity>> tagProductColumns();
// The selling price (0 when missing), with the classification's tax added when the store uses VAT, in the
// store's decimals.
[[nodiscard]] QString tagProductPrice(const ProductEntity& product, bool storeUsesVat);

// What the editor's form holds.
struct TagEntries {
    QString nameEn;
    QString nameAr;
    QString color;
    std::optional<bool> active;
    friend bool operator==(const TagEntries&, const TagEntries&) = default;
};
// What is sent for the tag: the titles as typed, the colour text, active unless switched off.
[[nodiscard]] api::TagRequest tagRequest(const TagEntries& entries);
// The request, or the first missing title of the store's languages (as typed).
[[nodiscard]] Checked<api::TagRequest> checkTag(const TagEntries& entries, const S& s);

// What the editor counts as typed: the form and the tag's products (an untouched switch reads as on).
struct TagPageEntries {
    TagEntries form;
    QList<qint64> products;
    friend bool operator==(const TagPageEntries& a, const TagPageEntries& b) {
        return a.form.nameEn == b.form.nameEn && a.form.nameAr == b.form.nameAr &&
               a.form.color == b.form.color && a.form.active.value_or(true) == b.form.active.value_or(true) &&
               a.products == b.products;
    }
};

class TagsView : public QWidget {
    Q_OBJECT
public:
    explicit TagsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] const QList<TagEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const;

    QCoro::Task<> toggleActive(int row);

private:
    ListQuery<TagEntity> m_list;
    RecordTableModel<TagEntity>* m_model;
    ListPage* m_page = nullptr;
};

class AddEditTags : public QWidget {
    Q_OBJECT
public:
    AddEditTags(AddEditMode mode, std::optional<TagEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* nameEnField() const { return m_nameEn; }
    [[nodiscard]] CustomTextField* nameArField() const { return m_nameAr; }
    [[nodiscard]] CustomSwitch* activeSwitch() const { return m_active; }
    [[nodiscard]] CustomProductSearch* searchField() const { return m_search; }
    [[nodiscard]] ActionButton* assignButton() const { return m_assign; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] const QList<ProductEntity>& products() const { return m_products; }
    [[nodiscard]] const QString& color() const { return m_color; }
    // The tag the server holds once a save went through (and the assignment after it failed).
    [[nodiscard]] std::optional<qint64> savedTagId() const { return m_savedTagId; }
    [[nodiscard]] TagEntries entries() const;

    // A product picked in the search field; a confirmed colour.
    void productSearched(const ProductEntity& product);
    void colorChosen(const QColor& color);
    QCoro::Task<> assignProducts();
    QCoro::Task<> save();

private:
    void fill();
    void rebuildSearch();
    void rebuildColorPicker();
    void showProducts();
    void fitProducts();
    void retranslate();
    [[nodiscard]] TagPageEntries pageEntries() const;
    // The tag's save and its products' assignment, as one answer for the page.
    QCoro::Task<SaveAnswer> send(api::TagRequest request);

    AddEditMode m_mode;
    std::optional<TagEntity> m_entity;
    std::optional<qint64> m_savedTagId;
    std::optional<bool> m_activeValue;
    QString m_color = QStringLiteral("#FF0000FF");
    QList<ProductEntity> m_products;
    RecordTableModel<ProductEntity>* m_model = nullptr;
    TitleWidget* m_frame = nullptr;
    CustomSwitch* m_active = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    QLabel* m_colorLabel = nullptr;
    QWidget* m_colorCard = nullptr;
    QHBoxLayout* m_colorRow = nullptr;
    QWidget* m_colorPicker = nullptr;
    QLabel* m_productsTitle = nullptr;
    ActionButton* m_assign = nullptr;
    QHBoxLayout* m_productsBar = nullptr;
    CustomProductSearch* m_search = nullptr;
    ResponsiveTable* m_table = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<TagPageEntries, api::TagRequest>* m_page = nullptr;
};

} // namespace catalog
} // namespace velmora
