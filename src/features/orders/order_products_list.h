#pragma once

// The lines of an order (or of a return): a table of the products with their prices, quantities and
// the inventories that serve them, with each line's options under it. While the order waits for its
// barcode check the quantity cell is a scan mark (scanned of ordered). A wide window shows each line's
// inventories in a tile that opens under the line; a narrow one shows them in a column of their own and
// the options of every line in cards under the table. The parts that show one line elsewhere (its
// options, its name with its options, the price column's heading) are here too.

#include "models/commerce/order_records.h"

#include <QFont>
#include <QWidget>

class QVBoxLayout;

namespace velmora::orders {

// The first photo of the line's product fitted into a table cell (a tap shows it whole), or the red
// picture icon without one.
[[nodiscard]] QWidget* lineThumbnail(const OrderItemEntity& line, const QString& heroSuffix, QWidget* parent);

// The heading of the price column: with VAT when the order charges it.
[[nodiscard]] QString priceColumnLabel(const OrderEntity* order);

// The mark of a line's scan: the light, on once the scanned count reaches the ordered one, over
// "scanned/ordered".
class ScanLight : public QWidget {
public:
    ScanLight(qint64 scannedQty, qint64 orderedQty, QWidget* parent = nullptr);
    [[nodiscard]] bool isOn() const { return m_on; }
    [[nodiscard]] QString text() const;

private:
    bool m_on;
    qint64 m_scanned;
    qint64 m_ordered;
};

// A line's options, one entry each: name, value (with its count) and price difference; `boxed` puts
// them in a faint card under the heading "Options" (with the product's name when asked).
class OrderItemOptionsList : public QWidget {
public:
    OrderItemOptionsList(const OrderItemEntity& item, bool boxed, bool showProductName,
                         QWidget* parent = nullptr);
    // The price difference's look: green for 0 or more, red below.
    [[nodiscard]] static QColor priceColor(double delta);
    [[nodiscard]] static QFont priceFont(qreal size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    OrderItemEntity m_item;
    bool m_boxed;
    QVBoxLayout* m_entries = nullptr;
    int m_arrangedWide = -1;
};

// A line's name, and under it one short line per option (the options' names in its tooltip).
class OrderItemNameWithOptions : public QWidget {
public:
    explicit OrderItemNameWithOptions(const OrderItemEntity& item, QWidget* parent = nullptr);
    // The row height the name needs: 60 without options, else 36 + 24 + 16 per option.
    [[nodiscard]] static int rowHeight(const OrderItemEntity& item);
};

class OrderProductsList : public QWidget {
    Q_OBJECT
public:
    OrderProductsList(const OrderEntity* order, QList<OrderItemEntity> items, bool isReturnList,
                      QWidget* parent = nullptr);

    // The scan marks in line order (none outside the check).
    [[nodiscard]] QList<ScanLight*> scanLights() const { return m_lights; }
    [[nodiscard]] bool scanMode() const { return m_scanMode; }
    [[nodiscard]] bool wide() const { return m_wide; }

private:
    void build();

    std::optional<OrderEntity> m_order;
    QList<OrderItemEntity> m_items;
    bool m_isReturn;
    bool m_scanMode;
    bool m_wide = true;
    QWidget* m_content = nullptr; // the drawn layout, replaced whole when the window crosses its width
    QWidget* m_box = nullptr;
    QList<ScanLight*> m_lights;
};

} // namespace velmora::orders
