#include "features/orders/order_attachments.h"

#include "api/api_caller.h"
#include "api/order_endpoints.h"
#include "core/session_facts.h"
#include "features/media/image_viewer.h"
#include "features/media/pdf_viewer.h"
#include "features/orders/orders_look.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora::orders {

namespace order_attachments {

constexpr IconGlyph kAttach = solidIcon(0xF0C6); // paperclip
constexpr IconGlyph kUpload = solidIcon(0xF093);
constexpr IconGlyph kAttachmentPdf = solidIcon(0xF1C1);
constexpr IconGlyph kImage = solidIcon(0xF03E);
constexpr IconGlyph kVisible = solidIcon(0xF06E);
constexpr IconGlyph kHidden = solidIcon(0xF070);
constexpr IconGlyph kDelete = solidIcon(0xF1F8);

const QString kDate = QStringLiteral("yyyy/MM/d\nHH:mm");

QList<PanelColumn> columns() {
    return {{.stretch = 2}, {.stretch = 3}, {.stretch = 2}};
}

} // namespace order_attachments

using namespace order_attachments;

AttachmentViewer attachmentViewer(const AttachmentEntity& attachment) {
    const QString address = attachment.attachmentURLString.value_or(QString());
    const qsizetype dot = address.lastIndexOf(u'.');
    const QString kind = dot < 0 ? QString() : address.mid(dot + 1).toLower();
    if (kind == QLatin1String("pdf")) return AttachmentViewer::pdf;
    for (const char* picture : {"jpg", "jpeg", "png", "webp"})
        if (kind == QLatin1String(picture)) return AttachmentViewer::image;
    return AttachmentViewer::none;
}

bool isOwnAttachment(const AttachmentEntity& attachment) {
    return attachment.typeId.value_or(0) == 0;
}

OrderAttachments::OrderAttachments(const OrderEntity* order, std::function<void()> reload, QWidget* parent)
    : BreakpointPanel(parent)
    , m_orderId(order ? order->id : std::nullopt)
    , m_files(order ? order->attachments.value_or(QList<AttachmentEntity>{}) : QList<AttachmentEntity>{})
    , m_reload(std::move(reload))
    , m_expanded(!m_files.isEmpty()) {
    setObjectName(QStringLiteral("OrderAttachments"));
    rebuild();
}

void OrderAttachments::build(QVBoxLayout* column, bool wide) {
    const S& s = S::current();
    QWidget* heading = panelTitle(kAttach, s.ORDER_DETAILS_attachments(), nullptr);
    auto* headingLine = static_cast<QHBoxLayout*>(heading->layout());
    m_upload = new ActionButton(
        look::white, kUpload, [this] { QCoro::connect(upload(), this, [] {}); },
        {.title = s.ORDER_DETAILS_uploadFile(),
         .requiresEdit = true,
         .size = look::ordersAttachmentUploadSize,
         .iconSize = look::ordersAttachmentUploadIconSize},
        heading);
    m_upload->setObjectName(QStringLiteral("upload"));
    m_upload->setAttribute(Qt::WA_StyledBackground);
    m_upload->setStyleSheet(QStringLiteral("#upload { background: %1; border-radius: %2px; }")
                                .arg(look::css(AppTheme::palette().color1))
                                .arg(look::ordersAttachmentUploadSize / 2));
    auto* explanation = new QLabel(s.ORDER_DETAILS_attachmentsTooltip1() + QStringLiteral("\n\n") +
                                   s.ORDER_DETAILS_attachmentsTooltip2());
    explanation->setWordWrap(true);
    auto* help = new WidgetTooltip(explanation, s.ORDER_DETAILS_attachments(), {}, heading);
    // Before the title line's closing stretch.
    headingLine->insertWidget(headingLine->count() - 1, m_upload);
    headingLine->insertWidget(headingLine->count() - 1, help);

    const int height = wide ? look::ordersTableRowHeight : look::ordersTableRowHeightNarrow;
    auto* box = new PanelBox;
    auto* rows = new QVBoxLayout(box);
    rows->setSpacing(0);
    rows->addWidget(panelHeading(columns(), {s.ORDER_DETAILS_date(), s.ORDER_DETAILS_fileName(), s.actions()},
                                 look::ordersTableHeadingHeight, box));
    m_dates.clear();
    m_buttons.clear();
    if (m_files.isEmpty()) {
        rows->addWidget(panelDivider(box));
        QLabel* none =
            panelText(s.ORDER_DETAILS_noAttachmentsYet(), look::ordersEmptyTableFont(), look::greyText, box);
        none->setMinimumHeight(look::ordersAttachmentsEmptyHeight - look::ordersTableHeadingHeight);
        rows->addWidget(none);
    }
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    for (const AttachmentEntity& file : m_files) {
        rows->addWidget(panelDivider(box));
        m_dates.append(panelDate(file.uploadDate, kDate));
        auto* date = panelText(m_dates.last(), look::ordersTableCellFont(), look::black, nullptr);
        auto* name = new FitTextLabel((english ? file.nameEn : file.nameAr).value_or(QString()));
        name->setFont(look::ordersTableCellFont());
        name->setMaxLines(3);
        name->setMinimumFontSize(look::ordersTableMinFontSize);
        name->setAlignment(Qt::AlignCenter);
        auto* actions = new QWidget;
        auto* line = new QHBoxLayout(actions);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(1);
        QList<ActionButton*> buttons;
        const ActionButton::Options plain{.size = look::ordersAttachmentButtonSize,
                                          .iconSize = look::ordersAttachmentButtonIconSize};
        const QString address = file.attachmentURLString.value_or(QString());
        switch (attachmentViewer(file)) {
        case AttachmentViewer::pdf:
            buttons.append(new ActionButton(
                look::ordersAttachmentPdf, kAttachmentPdf, [address] { media::openPdfViewer(address); },
                plain, actions));
            break;
        case AttachmentViewer::image:
            buttons.append(new ActionButton(
                look::ordersAttachmentImage, kImage,
                [address] {
                    MediaEntity picture;
                    picture.imageURLString = address;
                    media::openImageViewer(picture, QStringLiteral("Receipt"));
                },
                plain, actions));
            break;
        case AttachmentViewer::none:
            break;
        }
        if (isOwnAttachment(file)) {
            // A file the server sends without the flag is taken as visible.
            const bool hidden = file.isHiddenFromCustomer.value_or(false);
            ActionButton::Options shown = plain;
            shown.title = hidden ? s.ORDER_DETAILS_hiddenFromCustomer() : s.ORDER_DETAILS_visibleToCustomer();
            shown.requiresEdit = true;
            buttons.append(new ActionButton(
                hidden ? look::ordersAttachmentHidden : look::ordersAttachmentVisible,
                hidden ? kHidden : kVisible,
                [this, file] { QCoro::connect(toggleVisibility(file), this, [] {}); }, shown, actions));
            ActionButton::Options deleting = plain;
            deleting.title = s.delete_();
            deleting.requiresEdit = true;
            buttons.append(new ActionButton(
                look::ordersAttachmentDelete, kDelete,
                [this, file] { QCoro::connect(remove(file), this, [] {}); }, deleting, actions));
        }
        for (ActionButton* button : buttons)
            line->addWidget(button);
        line->addStretch(1);
        m_buttons.append(buttons);
        rows->addWidget(panelRow(columns(), {date, name, actions}, height, box));
    }

    // Folded, the title line stands on a tinted ground; open, on none.
    const auto ground = [](bool open) -> PanelStyle {
        return {.fill = open ? QColor(Qt::transparent) : look::ordersFoldedFill,
                .border = {},
                .radius = look::ordersPanelRadius,
                .padding = 0,
                .gap = 0};
    };
    auto* frame = new Panel(ground(m_expanded));
    frame->setObjectName(QStringLiteral("attachmentsFrame"));
    const auto shade = [frame, ground](bool open) { frame->setStyle(ground(open)); };
    frame->body()->addWidget(foldingSection(
        heading, {box}, m_expanded,
        [this, shade](bool open) {
            m_expanded = open;
            shade(open);
        },
        frame));
    column->addWidget(frame);
}

QCoro::Task<> OrderAttachments::upload() {
    QPointer<OrderAttachments> self(this);
    if (!m_orderId) co_return;
    const QStringList picked = platform::FileDialogs::current().openFiles(
        {{S::current().ORDER_DETAILS_attachments(),
          {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("pdf")}}},
        false);
    if (picked.isEmpty()) co_return;
    QFile file(picked.first());
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QString name = QFileInfo(file).fileName();
    bool stored = false;
    {
        LoadingHold hold(this);
        api::OrderAttachmentRequest attachment{.orderId = *m_orderId,
                                               .nameEn = name,
                                               .nameAr = name,
                                               .fileName = name,
                                               .fileBytes = file.readAll()};
        const auto answer = co_await api::APICaller::instance().orders().storeNewOrderAttachment(attachment);
        stored = !answer.failed() && answer.success() == true;
    }
    if (!self || !stored) co_return;
    toastSuccessShow(S::current().ORDER_DETAILS_fileUploadedSuccessfully());
    if (m_reload) m_reload();
}

QCoro::Task<> OrderAttachments::toggleVisibility(AttachmentEntity attachment) {
    QPointer<OrderAttachments> self(this);
    const S& s = S::current();
    const bool hidden = attachment.isHiddenFromCustomer.value_or(false);
    const QString question = hidden ? s.ORDER_DETAILS_showThisAttachmentToCustomer()
                                    : s.ORDER_DETAILS_hideThisAttachmentFromCustomer();
    const bool yes = co_await confirm(this, kAttach, question, s.ORDER_DETAILS_attachments());
    if (!self || !yes || !attachment.id) co_return;
    bool changed = false;
    {
        LoadingHold hold(this);
        const api::AttachmentVisibility visibility{.visible = hidden};
        const auto answer =
            co_await api::APICaller::instance().orders().toggleAttachementVisiblityForCustomer(*attachment.id,
                                                                                               visibility);
        changed = !answer.failed() && answer.success() == true;
    }
    if (!self) co_return;
    if (changed)
        toastSuccessShow(hidden ? S::current().ORDER_DETAILS_changedToVisibleSuccessfully()
                                : S::current().ORDER_DETAILS_changedToHiddenSuccessfully());
    // Refused or not, the list shows the server's state.
    if (m_reload) m_reload();
}

QCoro::Task<> OrderAttachments::remove(AttachmentEntity attachment) {
    QPointer<OrderAttachments> self(this);
    const S& s = S::current();
    const bool yes =
        co_await confirm(this, kAttach, s.ORDER_DETAILS_deleteAttachment(), s.ORDER_DETAILS_attachments());
    if (!self || !yes || !attachment.id) co_return;
    bool deleted = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().orders().deleteOrderAttachment(*attachment.id);
        deleted = !answer.failed() && answer.success() == true;
    }
    if (!self) co_return;
    if (deleted) toastSuccessShow(S::current().ORDER_DETAILS_attachmentDeletedSuccessfully());
    if (m_reload) m_reload();
}

} // namespace velmora::orders

#include "moc_order_attachments.cpp"
