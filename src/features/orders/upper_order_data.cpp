#include "features/orders/upper_order_data.h"

#include "api/api_caller.h"
#include "api/order_endpoints.h"
#include "core/session_facts.h"
#include "features/orders/order_figures.h"
#include "features/orders/order_waybill.h"
#include "features/orders/waybill_opener.h"
#include "l10n/s.h"
#include "platform/url_opener.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/page_access.h"
#include "ui/question.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"

#include <QClipboard>
#include <QCoroSignal>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velmora::orders {

namespace upper_order_data {

constexpr IconGlyph kPerson = solidIcon(0xF007);
constexpr IconGlyph kPhone = solidIcon(0xF095);
constexpr IconGlyph kDate = regularIcon(0xF073);
constexpr IconGlyph kLocation = solidIcon(0xF3C5);
constexpr IconGlyph kTruck = solidIcon(0xF0D1);
constexpr IconGlyph kNote = regularIcon(0xF249);
constexpr IconGlyph kFile = regularIcon(0xF15B);
constexpr IconGlyph kCopy = regularIcon(0xF0C5);
constexpr IconGlyph kTrack = solidIcon(0xF601);   // map location dot
constexpr IconGlyph kNoteAdd = solidIcon(0xF573); // file-circle-plus
constexpr IconGlyph kSave = solidIcon(0xF0C7);

CreateWaybill& creator() {
    static CreateWaybill create = [](qint64 orderId, bool confirmRecreate) {
        return orders::createWaybill(orderId, confirmRecreate);
    };
    return create;
}

CustomTextField* field(const QString& label, IconGlyph icon, const QString& text, QWidget* parent,
                       bool readOnly = true) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = icon;
    options.text = text;
    options.readOnly = readOnly;
    options.readOnlyOpacity = 1;
    return new CustomTextField(options, parent);
}

// The wide "Create Waybill" button in the dashboard colour; it needs the edit right of the page.
QPushButton* createButton(const QString& title, std::function<void()> action, QWidget* parent) {
    ButtonLook create = filledButtonLook(AppTheme::palette().color1);
    create.radius = look::ordersCreateWaybillRadius;
    create.paddingX = look::ordersCreateWaybillPadding;
    create.minHeight = look::ordersCreateWaybillHeight;
    create.disabledFill = look::ordersDisabledButton;
    create.font = look::ordersCreateWaybillFont();
    QPushButton* button = lookButton(title, create, parent);
    const bool allowed = !PageAccess::currentPageIsReadOnly();
    button->setEnabled(allowed);
    if (!allowed) button->setToolTip(S::current().PERMISSION_denied());
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    return button;
}

} // namespace upper_order_data

using namespace upper_order_data;

void UpperOrderData::setCreateWaybill(CreateWaybill create) {
    creator() = std::move(create);
}

UpperOrderData::UpperOrderData(const OrderEntity* order, const UpperOrderTexts& texts,
                               std::function<void()> reload, bool isReturn, QWidget* parent)
    : QWidget(parent)
    , m_reload(std::move(reload)) {
    const S& s = S::current();
    const OrderEntity none;
    const OrderEntity& shown = order ? *order : none;
    m_orderId = shown.id;
    const QList<DeliveryOrderEntity> waybills = shown.deliveryOrders.value_or(QList<DeliveryOrderEntity>{});
    if (!waybills.isEmpty()) m_carrier = waybills.last().deliveryCompanyID;

    m_name = field(shown.isCompany == true ? s.ORDER_DETAILS_companyName() : s.ORDER_DETAILS_customerName(),
                   kPerson, texts.name, this);
    CustomTextField::Options phone;
    phone.label = s.ORDER_DETAILS_phoneNumber();
    phone.icon = kPhone;
    phone.text = texts.phone;
    phone.readOnly = true;
    phone.readOnlyOpacity = 1;
    phone.forceLtr = true;
    m_phone = new CustomTextField(phone, this);
    m_date = field(isReturn ? s.ORDER_DETAILS_returnOrderDate() : s.ORDER_DETAILS_orderDate(), kDate,
                   texts.date, this);
    m_address = field(s.ORDER_DETAILS_address(), kLocation, texts.address, this);

    if (texts.shipmentNumber) {
        const ShipmentField decided = orders::shipmentField(shown);
        auto* actions = new QWidget(this);
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(look::ordersFieldActionGap);
        const auto add = [&](QWidget* action, const QString& title) {
            action->setAccessibleName(title);
            row->addWidget(action);
            m_actions.append(action);
        };
        const ActionButton::Options small{.size = look::ordersFieldActionSize,
                                          .iconSize = look::ordersFieldActionIconSize};
        const auto titled = [&small](const QString& title, bool requiresEdit = false) {
            ActionButton::Options options = small;
            options.title = title;
            options.requiresEdit = requiresEdit;
            return options;
        };
        if (decided.view)
            add(new ActionButton(
                    look::ordersIndigo, kFile,
                    [this] { QCoro::connect(openDeliveryWaybill(*m_orderId), this, [] {}); },
                    titled(s.ORDER_DETAILS_viewWaybillPdf()), actions),
                s.ORDER_DETAILS_viewWaybillPdf());
        if (decided.copy)
            add(new ActionButton(
                    look::successGreen, kCopy, [this] { copyShipmentNumber(); },
                    titled(QStringLiteral("Copy Shipment Number")), actions),
                QStringLiteral("Copy Shipment Number"));
        if (decided.track)
            add(new ActionButton(
                    look::dangerText, kTrack, [this] { trackShipment(); },
                    titled(QStringLiteral("Track Shipment Website")), actions),
                QStringLiteral("Track Shipment Website"));
        if (decided.recreate)
            add(new ActionButton(
                    look::ordersOrange, kNoteAdd, [this] { QCoro::connect(recreateWaybill(), this, [] {}); },
                    titled(s.ORDER_DETAILS_recreateWaybill(), true), actions),
                s.ORDER_DETAILS_recreateWaybill());
        if (decided.create)
            add(createButton(
                    s.ORDER_DETAILS_createWaybill(), [this] { QCoro::connect(createWaybill(), this, [] {}); },
                    actions),
                s.ORDER_DETAILS_createWaybill());
        CustomTextField::Options options;
        options.label = s.ORDER_DETAILS_shipmentNumber();
        options.hint = s.ORDER_DETAILS_noWaybillYet();
        options.icon = kTruck;
        options.text = *texts.shipmentNumber;
        options.readOnly = true;
        options.readOnlyOpacity = 1;
        options.suffix = m_actions.isEmpty() ? nullptr : actions;
        if (m_actions.isEmpty()) delete actions;
        m_shipment = new CustomTextField(options, this);
        if (decided.faded) {
            auto* faded = new QGraphicsOpacityEffect(m_shipment);
            faded->setOpacity(look::ordersFadedFieldOpacity);
            m_shipment->setGraphicsEffect(faded);
        }
    }
    if (texts.notes) {
        CustomTextField::Options options;
        options.label = s.ORDER_DETAILS_notes();
        options.hint = s.ORDER_DETAILS_notesHint();
        options.icon = kNote;
        options.text = *texts.notes;
        options.suffix =
            new ActionButton(look::successGreen, kSave, [this] { QCoro::connect(saveNotes(), this, [] {}); },
                             {.title = s.ORDER_DETAILS_updateNotes(),
                              .requiresEdit = true,
                              .size = look::ordersFieldActionSize,
                              .iconSize = look::ordersFieldActionIconSize});
        m_notes = new CustomTextField(options, this);
    }

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(look::ordersFieldRowGap);
    arrange();
    onWindowResized(this, [this] { arrange(); });
}

void UpperOrderData::arrange() {
    const int width = differentScreenBreakpoints<int>(this, 0, 1, 2);
    if (width == m_arranged) return;
    m_arranged = width;
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0))
                delete inner;
        }
        delete item;
    }
    const auto row = [this](QList<std::pair<CustomTextField*, int>> fields) {
        auto* line = new QHBoxLayout;
        line->setSpacing(look::ordersFieldRowGap);
        for (const auto& [field, stretch] : fields)
            if (field) line->addWidget(field, stretch);
        m_column->addLayout(line);
    };
    if (width == 2) {
        row({{m_name, 1}, {m_phone, 1}, {m_date, 1}});
        row({{m_address, 9}, {m_shipment, 5}});
    } else if (width == 1) {
        row({{m_name, 1}, {m_phone, 1}});
        row({{m_date, 1}, {m_shipment, 1}});
        row({{m_address, 1}});
    } else {
        for (CustomTextField* field : {m_name, m_phone, m_date, m_shipment, m_address})
            row({{field, 1}});
    }
    row({{m_notes, 1}});
}

QCoro::Task<> UpperOrderData::saveNotes() {
    if (!m_orderId || !m_notes) co_return;
    QPointer<UpperOrderData> self(this);
    const QString text = m_notes->text().trimmed();
    showMyLoading();
    const auto saved = co_await api::APICaller::instance().orders().updateOrderNotes(text, *m_orderId);
    LoadingOverlay::instance().dismiss();
    if (saved.success() == true) toastSuccessShow(S::current().ORDER_DETAILS_notesUpdatedSuccessfully());
}

void UpperOrderData::copyShipmentNumber() {
    if (!m_shipment) return;
    QGuiApplication::clipboard()->setText(m_shipment->text());
    toastCopyShow(S::current().copiedSuccessfully());
}

void UpperOrderData::trackShipment() {
    if (!m_shipment || m_carrier != 2) return; // only the carrier that books waybills is tracked
    const QUrl address = trackingAddress(trackingSite(), SessionFacts::storeCountryCode().value_or(QString()),
                                         m_shipment->text());
    if (!platform::UrlOpener::current().open(address))
        toastErrorShow(QStringLiteral("Error occurred, please contact customer service"));
}

QCoro::Task<> UpperOrderData::createWaybill() {
    if (!m_orderId) co_return;
    QPointer<UpperOrderData> self(this);
    const std::function<void()> reload = m_reload;
    const CreateWaybill create = creator();
    const bool created = co_await create(*m_orderId, false);
    if (created && reload) reload();
}

QCoro::Task<> UpperOrderData::recreateWaybill() {
    if (!m_orderId) co_return;
    QPointer<UpperOrderData> self(this);
    const QuestionAnswer asked =
        co_await ask(this, {.icon = kNoteAdd,
                            .title = [] { return S::current().ORDER_DETAILS_recreateWaybill(); },
                            .text = [] { return S::current().ORDER_DETAILS_recreateWaybillConfirmBody(); },
                            .words = {.yes = [] { return S::current().ORDER_DETAILS_recreate(); },
                                      .no = [] { return S::current().cancel(); },
                                      .yesColour = look::ordersOrange,
                                      .noColour = look::greyText},
                            .width = look::ordersRecreateDialogWidth});
    if (!asked.yes || !self) co_return;
    const std::function<void()> reload = m_reload;
    const CreateWaybill create = creator();
    const qint64 id = *m_orderId;
    const bool created = co_await create(id, true);
    if (created && reload) reload();
}

} // namespace velmora::orders

#include "moc_upper_order_data.cpp"
