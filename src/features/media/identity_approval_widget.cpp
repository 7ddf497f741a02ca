#include "features/media/identity_approval_widget.h"

#include "api/api_caller.h"
#include "api/store_admin_endpoints.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/section_header.h"
#include "ui/toasts.h"

#include <QBoxLayout>
#include <QCoroTask>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::media {

namespace identity_approval {

constexpr IconGlyph kApprovalIcon = solidIcon(0xF560); // double check
constexpr IconGlyph kQuestionIcon = solidIcon(0xF059); // question mark

} // namespace identity_approval

using namespace identity_approval;

IdentityStateView identityStateView(std::optional<qint64> stateID) {
    const S s = S::current();
    if (!stateID) return {s.RequestNotSent(), look::dangerText, false, true, true, false};
    switch (*stateID) {
    case 1:
        return {s.WaitingForApproval(), look::successGreen, true, true, true, false};
    case 2:
        return {s.approved(), look::successGreen, true, false, false, false};
    case 3:
        return {s.notApproved(), look::dangerText, false, true, true, true};
    default:
        return {s.notApproved(), look::dangerText, true, true, true, false};
    }
}

QString identityRequestRefusal(const media::ImagePDFPickerController& commercialRecord,
                               const media::ImagePDFPickerController& identityCard) {
    const S s = S::current();
    const QString commercialRecordMissing = s.IDENTITY_uploadCommercialRecord() + u' ' + s.isRequired();
    const QString identityCardMissing = s.IDENTITY_uploadIdentityCard() + u' ' + s.isRequired();
    if (!commercialRecord.hasFile()) return commercialRecordMissing;
    if (!identityCard.hasFile()) return identityCardMissing;
    if (commercialRecord.pickedBytes() && !identityCard.pickedBytes()) return identityCardMissing;
    if (identityCard.pickedBytes() && !commercialRecord.pickedBytes()) return commercialRecordMissing;
    return {};
}

IdentityApprovalWidget::IdentityApprovalWidget(std::function<void()> onRequestSent, QWidget* parent)
    : QWidget(parent)
    , m_onRequestSent(std::move(onRequestSent)) {
    const S s = S::current();
    // The box and the field's own side room fill the picker's width.
    const media::ImagePDFPickerOptions documents{
        .width = look::identityPickerWidth - 2 * media::pickerSideRoom,
        .height = look::identityPickerWidth - 2 * media::pickerSideRoom,
        .allowPdf = true};
    m_commercialRecordView = new media::ImagePDFPickerView(s.IDENTITY_uploadCommercialRecord(),
                                                           m_commercialRecord, std::nullopt, documents, this);
    m_identityCardView = new media::ImagePDFPickerView(s.IDENTITY_uploadIdentityCard(), m_identityCard,
                                                       std::nullopt, documents, this);

    auto* details = new QWidget(this);
    auto* column = new QVBoxLayout(details);
    auto* stateRow = new QHBoxLayout;
    auto* condition = new Header(s.IDENTITY_approvalCondition(), kApprovalIcon, details);
    // The status follows the header's text; the row's spare width stays after the status.
    condition->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    stateRow->addWidget(condition);
    m_ring = new ProgressRing(&DashboardPalette::color1, look::dropdownRingStroke, details);
    m_ring->setFixedSize(look::identityRingSize, look::identityRingSize);
    m_status = new QLabel(details);
    m_status->setFont(look::headerTitleFont());
    stateRow->addWidget(m_ring);
    stateRow->addWidget(m_status);
    stateRow->addStretch();
    column->addLayout(stateRow);

    m_reasonRow = new QWidget(details);
    auto* reasonRow = new QHBoxLayout(m_reasonRow);
    reasonRow->setContentsMargins(0, 0, 0, 0);
    auto* reasonHeader = new Header(s.RejectReason() + u':', kQuestionIcon, m_reasonRow);
    reasonRow->addWidget(reasonHeader);
    m_reason = new QLabel(m_reasonRow);
    m_reason->setWordWrap(true);
    m_reason->setFont(look::headerTitleFont());
    m_reason->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerText)));
    reasonRow->addWidget(m_reason, 1);
    column->addWidget(m_reasonRow);
    auto* sentNote = new Header(s.IDENTITY_requestSent(), icons::circleInfo, details);
    auto* copyNote = new Header(s.IDENTITY_CrPDF(), icons::circleInfo, details);
    column->addWidget(sentNote);
    column->addWidget(copyNote);

    const ButtonStyle& style = AppTheme::regularButton();
    ButtonLook sendLook = filledButtonLook(style.background);
    sendLook.radius = style.cornerRadius;
    sendLook.paddingX = sendLook.paddingY = style.padding;
    sendLook.disabledFill = look::submitDisabledBackground;
    sendLook.disabledText = look::submitDisabledLabel;
    sendLook.font = look::submitLabelFont();
    m_send = lookButton(s.IDENTITY_SendIdentityRequest(), sendLook, details);
    auto* sendRow = new QHBoxLayout;
    sendRow->addSpacing(look::identitySendIndent);
    sendRow->addWidget(m_send);
    sendRow->addStretch();
    column->addLayout(sendRow);
    column->addStretch();
    connect(m_send, &QPushButton::clicked, this, [this] { QCoro::connect(send(), this, [] {}); });

    m_details = details;
    m_pickers = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pickers->setSpacing(look::identityGap);
    m_pickers->addWidget(m_commercialRecordView);
    m_pickers->addWidget(m_identityCardView);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_row->setSpacing(look::identityGap);
    m_row->addLayout(m_pickers);
    m_row->addWidget(details, 1);
    arrange();
    apply();
    l10n::onLanguageChanged(this, [this, condition, reasonHeader, sentNote, copyNote] {
        const S s = S::current();
        m_commercialRecordView->setTitle(s.IDENTITY_uploadCommercialRecord());
        m_identityCardView->setTitle(s.IDENTITY_uploadIdentityCard());
        condition->title()->setText(s.IDENTITY_approvalCondition());
        reasonHeader->title()->setText(s.RejectReason() + u':');
        sentNote->title()->setText(s.IDENTITY_requestSent());
        copyNote->title()->setText(s.IDENTITY_CrPDF());
        m_send->setText(s.IDENTITY_SendIdentityRequest());
        apply();
        arrange();
    });
}

void IdentityApprovalWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// A wrapping row: an item that does not fit beside the ones before it goes on below them, and the
// items of one line are centred on it in a landscape window.
void IdentityApprovalWidget::arrange() {
    const QMargins margins = m_row->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int gap = look::identityGap;
    const bool pickersBeside = room >= 2 * look::identityPickerWidth + gap;
    const int pickersWidth = pickersBeside ? 2 * look::identityPickerWidth + gap : look::identityPickerWidth;
    const bool detailsBeside = room >= pickersWidth + gap + m_details->sizeHint().width();
    m_pickers->setDirection(pickersBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_row->setDirection(detailsBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const Qt::Alignment across = detailsBeside && isLandscape(this, true) ? Qt::AlignVCenter : Qt::AlignTop;
    m_row->setAlignment(m_pickers, Qt::AlignLeading | across);
    m_row->setAlignment(m_details, detailsBeside ? across : Qt::Alignment());
}

void IdentityApprovalWidget::setPending() {
    m_pending = true;
    apply();
}

void IdentityApprovalWidget::setRequest(std::optional<MerchantIdentityRequestEntity> request) {
    m_pending = false;
    m_request = std::move(request);
    apply();
}

void IdentityApprovalWidget::apply() {
    const std::optional<qint64> state = m_request ? m_request->stateID : std::nullopt;
    const IdentityStateView view = identityStateView(m_request ? state : std::nullopt);
    m_ring->setVisible(m_pending);
    m_status->setVisible(!m_pending);
    m_status->setText(view.statusText);
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(view.statusColor)));
    const QString reason = m_request ? m_request->refuseReason.value_or(QString()) : QString();
    m_reasonRow->setVisible(!m_pending && view.showsRefuseReason && !reason.isEmpty());
    m_reason->setText(reason);
    m_commercialRecordView->setExistingUrl(view.showsStoredCopies && m_request ? m_request->crcopyUrlstring
                                                                               : std::nullopt);
    m_identityCardView->setExistingUrl(view.showsStoredCopies && m_request ? m_request->identityCopyUrlstring
                                                                           : std::nullopt);
    m_commercialRecordView->setEnabledForEditing(view.editable);
    m_identityCardView->setEnabledForEditing(view.editable);
    m_send->setEnabled(view.canSend);
}

QCoro::Task<void> IdentityApprovalWidget::send() {
    QPointer<IdentityApprovalWidget> self(this);
    const QString refusal = identityRequestRefusal(m_commercialRecord, m_identityCard);
    if (!refusal.isEmpty()) {
        toastErrorShow(refusal);
        co_return;
    }
    showMyLoading();
    const auto answer = co_await api::APICaller::instance().storeAdmin().submitIdentityRequest(
        m_commercialRecord.pickedBytes(), m_identityCard.pickedBytes());
    LoadingOverlay::instance().dismiss();
    if (!self || answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(S::current().IDENTITY_identityApprovalRequestSentSuccessfully());
    if (m_onRequestSent) m_onRequestSent();
}

} // namespace velmora::media

#include "moc_identity_approval_widget.cpp"
