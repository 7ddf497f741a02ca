#pragma once

// The identity approval panel of the platform's own delivery service: the merchant uploads a copy of
// the commercial record and of an identity card, sends the approval request and reads its state. The
// hosting screen loads the last request, hands it over, and reloads it when the panel reports a sent
// request.

#include "models/store/company_records.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace QCoro {
template <class T> class Task;
}
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace velmora {
class ProgressRing;
}

namespace velmora::welcome {

// A document to upload: newly picked bytes (none until the merchant picks a file) and the address of
// the stored document it shows.
struct ImagePDFPickerController {
    std::optional<QByteArray> bytes;
    QString fileName;
    std::optional<QString> existingUrl;
    [[nodiscard]] bool hasDocument() const {
        return bytes.has_value() || (existingUrl && !existingUrl->isEmpty());
    }
};

// A framed box that shows the picked or stored document and, while editable, picks an image or a PDF.
class ImagePDFPickerView : public QWidget {
    Q_OBJECT
public:
    ImagePDFPickerView(const QString& title, ImagePDFPickerController& controller, QWidget* parent = nullptr);
    void setEditable(bool editable);
    [[nodiscard]] bool editable() const { return m_editable; }
    void setTitle(const QString& title);
    // A picked file (the file dialog and tests).
    void pick(const QByteArray& bytes, const QString& fileName);
    void refresh();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ImagePDFPickerController& m_controller;
    bool m_editable = true;
    QLabel* m_title;
    QLabel* m_preview;
    QLabel* m_name;
};

// What the request's state shows.
struct IdentityStateView {
    QString statusText;
    QColor statusColor;
    bool showsStoredCopies = false;
    bool editable = true;
    bool canSend = true;
    bool showsRefuseReason = false;
};
[[nodiscard]] IdentityStateView identityStateView(std::optional<qint64> stateID);

// Why Send must refuse (the toast's text), or empty when the request may go. The two documents travel
// only as a pair, so a newly picked file whose partner is only the stored copy would be dropped; the
// partner is asked for instead.
[[nodiscard]] QString identityRequestRefusal(const ImagePDFPickerController& commercialRecord,
                                             const ImagePDFPickerController& identityCard);

class IdentityApprovalWidget : public QWidget {
    Q_OBJECT
public:
    IdentityApprovalWidget(std::function<void()> onRequestSent, QWidget* parent = nullptr);

    // While the hosting screen loads the last request.
    void setPending();
    // The loaded request; a failed load counts as no request.
    void setRequest(std::optional<MerchantIdentityRequestEntity> request);

    [[nodiscard]] ImagePDFPickerView* commercialRecordView() const { return m_commercialRecordView; }
    [[nodiscard]] ImagePDFPickerView* identityCardView() const { return m_identityCardView; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] QLabel* refuseReasonLabel() const { return m_reason; }
    [[nodiscard]] const ImagePDFPickerController& commercialRecord() const { return m_commercialRecord; }
    [[nodiscard]] const ImagePDFPickerController& identityCard() const { return m_identityCard; }

    QCoro::Task<void> send();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void arrange();

    std::function<void()> m_onRequestSent;
    bool m_pending = true;
    std::optional<MerchantIdentityRequestEntity> m_request;
    ImagePDFPickerController m_commercialRecord;
    ImagePDFPickerController m_identityCard;
    ImagePDFPickerView* m_commercialRecordView;
    ImagePDFPickerView* m_identityCardView;
    QWidget* m_details;
    QBoxLayout* m_row;
    QBoxLayout* m_pickers;
    QLabel* m_status;
    ProgressRing* m_ring;
    QWidget* m_reasonRow;
    QLabel* m_reason;
    QPushButton* m_send;
};

} // namespace velmora::welcome
