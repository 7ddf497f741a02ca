#pragma once

// The store's configured discounts in one table (no paging, no search): their style, type with its
// conditions, period and state; the way into the discount editor and the row's delete after a question.

#include "models/commerce/discount_records.h"
#include "navigation/list_page.h"
#include "ui/icon_glyph.h"
#include "ui/record_table_model.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

class QAbstractButton;

namespace velmora {

class ActionButton;
class ListStatePanel;
class ResponsiveTable;
class TitleWidget;

namespace discounts {

// One pill of a row: its text, icon and colour (the type pill's chips are pills too).
struct DiscountPill {
    QString text;
    IconGlyph icon;
    QColor color;
    friend bool operator==(const DiscountPill&, const DiscountPill&) = default;
};
[[nodiscard]] DiscountPill stylePill(const ConfiguredDiscountEntity& discount);
// The type pill first, then the minimum's chip and the payment methods' chip when they apply.
[[nodiscard]] QList<DiscountPill> typePills(const ConfiguredDiscountEntity& discount);
// ID, name (a coupon's code on a second line), style, type, start, end, active and the actions column
// (the style, type, active and actions cells of the table are widgets; their texts serve the cards).
[[nodiscard]] QList<RecordColumn<ConfiguredDiscountEntity>> discountsColumns();

class DiscountsView : public QWidget {
    Q_OBJECT
public:
    explicit DiscountsView(QWidget* parent = nullptr);

    [[nodiscard]] ListQuery<ConfiguredDiscountEntity>& list() { return m_list; }
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    // The row's buttons in the table (nullptr for a row that is not shown).
    [[nodiscard]] ActionButton* editButton(int row) const;
    [[nodiscard]] ActionButton* deleteButton(int row) const;

    void openAdd();
    void editRow(int row);
    QCoro::Task<> deleteRow(int row);

private:
    ListQuery<ConfiguredDiscountEntity> m_list;
    RecordTableModel<ConfiguredDiscountEntity>* m_model;
    ListPage* m_page = nullptr;
};

} // namespace discounts
} // namespace velmora
