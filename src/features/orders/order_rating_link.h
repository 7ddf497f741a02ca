#pragma once

// The rating card of an order: when the server shows it, the merchant sends the customer the rating
// link by WhatsApp or copies it, each sending reported to the server; the card says how often and by
// which channel the link went out, or why it can no longer be sent (the customer rated, or the limit
// was reached). It takes no room before its first answer, after a failed load or when the server
// hides it.

#include "models/commerce/order_records.h"

#include <QCoroTask>
#include <QUrl>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

namespace velmora::orders {

// "Sent a of b · last <d MMM> (channel)", or "Not sent yet".
[[nodiscard]] QString ratingSentLine(const OrderRatingInfoEntity& info);
// The reason the link can no longer be sent: "Customer rated n★" or "Sent n times, customer did not rate".
[[nodiscard]] QString ratingRefusal(const OrderRatingInfoEntity& info);
// WhatsApp's click-to-chat address: the digits of the customer's phone as its path (none without a
// phone) and the greeting with the link, percent-encoded, in "text".
[[nodiscard]] QUrl ratingChatAddress(const OrderRatingInfoEntity& info, qint64 orderId);

class OrderRatingLink : public QWidget {
    Q_OBJECT
public:
    explicit OrderRatingLink(qint64 orderId, QWidget* parent = nullptr);

    QCoro::Task<> load();
    void sendByWhatsapp();
    void copyLink();

    [[nodiscard]] const std::optional<OrderRatingInfoEntity>& info() const { return m_info; }
    // None while the link can no longer be sent.
    [[nodiscard]] QAbstractButton* whatsappButton() const;
    [[nodiscard]] QAbstractButton* copyButton() const;
    // The greyed reason in the buttons' place; none while the link can be sent.
    [[nodiscard]] QAbstractButton* refusal() const;
    [[nodiscard]] QLabel* sentLine() const { return m_sentLine; }

private:
    void redraw();
    QCoro::Task<> log(qint64 channel);

    qint64 m_orderId;
    std::optional<OrderRatingInfoEntity> m_info;
    QLabel* m_title = nullptr;
    QAbstractButton* m_whatsapp = nullptr;
    QAbstractButton* m_copy = nullptr;
    // Why the link can no longer be sent, in the buttons' place.
    QAbstractButton* m_refusal = nullptr;
    QLabel* m_sentLine = nullptr;
};

} // namespace velmora::orders
