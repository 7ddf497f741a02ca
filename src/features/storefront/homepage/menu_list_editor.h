#pragma once

// A product list of the storefront homepage: its names, where its products come from (picked by hand,
// or the store's top sellers or newest products), how many show, and for a hand-picked list the products
// in their order. It saves the list itself and closes with the saved record; the back arrow asks first
// while anything differs from what it opened with.

#include "core/checked.h"
#include "models/store/homepage_records.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class CustomTextField;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::storefront::homepage {

// The price a product row shows: the selling price, with the classification's tax added when the store
// uses VAT.
[[nodiscard]] double menuListPrice(const ProductEntity& product, bool storeUsesVat);

// What the form holds: the names and the count as typed, the switches, the source and the products' ids
// in their order.
struct MenuListEntries {
    QString nameEn;
    QString nameAr;
    qint64 source = 1;
    bool limit = false;
    QString count;
    bool shuffle = false;
    bool inStockFirst = false;
    QList<qint64> productIds;
    friend bool operator==(const MenuListEntries&, const MenuListEntries&) = default;
};
// The list to send (`list` the one edited, `products` the records of the entries' ids), or the first
// problem: a name missing in a language of the store, or a hand-picked list without products.
[[nodiscard]] Checked<MenuListEntity> checkMenuList(const MenuListEntries& entries,
                                                    const std::optional<MenuListEntity>& list,
                                                    const QList<ProductEntity>& products);

class AddEditMenuLists final : public QWidget {
    Q_OBJECT
public:
    explicit AddEditMenuLists(std::optional<MenuListEntity> list, QWidget* parent = nullptr);

    [[nodiscard]] bool isEdit() const { return m_list.has_value(); }
    [[nodiscard]] bool isHandPicked() const { return m_source == 1; }
    [[nodiscard]] const QList<ProductEntity>& products() const { return m_products; }
    [[nodiscard]] bool limitOn() const { return m_limit; }
    [[nodiscard]] QString countText() const;
    void chooseSource(qint64 source);
    void setLimit(bool on);
    QCoro::Task<> addSearched(ProductEntity product);
    void moveProduct(int from, int gap);
    void removeProduct(qint64 id);
    // Submit: validation, then the create or edit call; closes with the saved list.
    QCoro::Task<> save();
    [[nodiscard]] CustomTextField* nameField(bool english) const { return english ? m_nameEn : m_nameAr; }
    [[nodiscard]] bool hasChanges() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    // The form drawn again (another layout, or the shuffle switch and products come or go), keeping what
    // was typed.
    void redrawForm();
    void rebuildProducts();
    [[nodiscard]] MenuListEntries entries() const;

    std::optional<MenuListEntity> m_list;
    qint64 m_source = 1;
    bool m_limit = false;
    bool m_shuffle = false;
    bool m_inStockFirst = false;
    bool m_saving = false;
    bool m_wide = false;
    QList<ProductEntity> m_products;
    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    CustomTextField* m_count = nullptr;
    QWidget* m_productsArea = nullptr;
    QList<QWidget*> m_rows;
    EditorPage<MenuListEntries, MenuListEntity>* m_page = nullptr;
};

} // namespace velmora::storefront::homepage
