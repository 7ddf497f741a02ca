#pragma once

// The merchant's library of option groups ("/product-options"): groups of values a customer picks from
// on a product page, shared by every product that uses them. Listed with their type, values and usage;
// created and edited in a dialog over the product form's group editor, duplicated and deleted (from all
// products at once, after a second question, when products still use a group).

#include "models/commerce/option_specification_records.h"
#include "navigation/list_page.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace velmora {

class S;
class TitleWidget;

namespace catalog {

enum OptionGroupColumn { kGroupId, kGroupName, kGroupType, kGroupValues, kGroupProducts, kGroupActions };
[[nodiscard]] QList<RecordColumn<ProductOptionEntity>> optionGroupColumns();
// "Gift box (+1.5) · Ribbon": each value's name, with its price difference when it has one.
[[nodiscard]] QString optionValuesText(const ProductOptionEntity& group);
// "Single choice (pick one)" or "Checkboxes (add-ons)".
[[nodiscard]] QString optionGroupType(const ProductOptionEntity& group);

// The group editor in a dialog, on a copy of the group (a new one without a group): the listed group
// changes only when the server has saved the copy, and then `onSaved` runs. Done when the dialog closes.
QCoro::Task<> showOptionGroupEditorDialog(QWidget* context, std::optional<ProductOptionEntity> group,
                                          std::function<void()> onSaved);

class ProductOptionGroupsView : public QWidget {
    Q_OBJECT
public:
    explicit ProductOptionGroupsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] const QList<ProductOptionEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const;

    QCoro::Task<> openEditor(std::optional<int> row);
    QCoro::Task<> duplicate(int row);
    QCoro::Task<> remove(int row);

private:
    ListQuery<ProductOptionEntity> m_list;
    RecordTableModel<ProductOptionEntity>* m_model;
    ListPage* m_page = nullptr;
};

} // namespace catalog
} // namespace velmora
