#pragma once

// The attachments panel of an order: a folding table of the order's files with their upload time, name
// and actions (open; for the merchant's own files also show to or hide from the customer, and delete),
// and the upload of a picture or PDF, which starts hidden from the customer. Files the platform attached
// (invoices, waybills, transfer receipts) only open.

#include "features/orders/orders_panel.h"
#include "models/commerce/order_records.h"

#include <QCoroTask>

#include <functional>

namespace velmora {
class ActionButton;
}

namespace velmora::orders {

// How a file opens, by the extension of its address (any case).
enum class AttachmentViewer { none, pdf, image };
[[nodiscard]] AttachmentViewer attachmentViewer(const AttachmentEntity& attachment);
// Whether the file is the merchant's own (no type, or type 0): only those can be shown, hidden or deleted.
[[nodiscard]] bool isOwnAttachment(const AttachmentEntity& attachment);

class OrderAttachments : public BreakpointPanel {
    Q_OBJECT
public:
    OrderAttachments(const OrderEntity* order, std::function<void()> reload, QWidget* parent = nullptr);

    QCoro::Task<> upload();
    QCoro::Task<> toggleVisibility(AttachmentEntity attachment);
    QCoro::Task<> remove(AttachmentEntity attachment);

    [[nodiscard]] bool isOpen() const { return m_expanded; }
    // Per file: its date cell's text, and its buttons in order.
    [[nodiscard]] const QStringList& dateTexts() const { return m_dates; }
    [[nodiscard]] const QList<QList<ActionButton*>>& rowButtons() const { return m_buttons; }
    [[nodiscard]] ActionButton* uploadButton() const { return m_upload; }

protected:
    void build(QVBoxLayout* column, bool wide) override;

private:
    std::optional<qint64> m_orderId;
    QList<AttachmentEntity> m_files;
    std::function<void()> m_reload;
    bool m_expanded;
    QStringList m_dates;
    QList<QList<ActionButton*>> m_buttons;
    ActionButton* m_upload = nullptr;
};

} // namespace velmora::orders
