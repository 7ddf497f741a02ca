#pragma once

// The identity approval panel of the platform's own delivery service: the merchant uploads a copy of
// the commercial record and of an identity card, sends the approval request and reads its state. The
// hosting screen loads the last request, hands it over, and reloads it when the panel reports a sent
// request.

#include "features/media/image_pdf_picker.h"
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

namespace velmora::media {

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
[[nodiscard]] QString identityRequestRefusal(const media::ImagePDFPickerController& commercialRecord,
                                             const media::ImagePDFPickerController& identityCard);

class IdentityApprovalWidget : public QWidget {
    Q_OBJECT
public:
    IdentityApprovalWidget(std::function<void()> onRequestSent, QWidget* parent = nullptr);

    // While the hosting screen loads the last request.
    void setPending();
    // The loaded request; a failed load counts as no request.
    void setRequest(std::optional<MerchantIdentityRequestEntity> request);

    [[nodiscard]] media::ImagePDFPickerView* commercialRecordView() const { return m_commercialRecordView; }
    [[nodiscard]] media::ImagePDFPickerView* identityCardView() const { return m_identityCardView; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] QLabel* refuseReasonLabel() const { return m_reason; }
    [[nodiscard]] const media::ImagePDFPickerController& commercialRecord() const {
        return m_commercialRecord;
    }
    [[nodiscard]] const media::ImagePDFPickerController& identityCard() const { return m_identityCard; }

    QCoro::Task<void> send();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void arrange();

    std::function<void()> m_onRequestSent;
    bool m_pending = true;
    std::optional<MerchantIdentityRequestEntity> m_request;
    media::ImagePDFPickerController m_commercialRecord;
    media::ImagePDFPickerController m_identityCard;
    media::ImagePDFPickerView* m_commercialRecordView;
    media::ImagePDFPickerView* m_identityCardView;
    QWidget* m_details;
    QBoxLayout* m_row;
    QBoxLayout* m_pickers;
    QLabel* m_status;
    ProgressRing* m_ring;
    QWidget* m_reasonRow;
    QLabel* m_reason;
    QPushButton* m_send;
};

} // namespace velmora::media
