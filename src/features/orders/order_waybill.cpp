#include "features/orders/order_waybill.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "core/session_facts.h"
#include "features/media/table_image.h"
#include "features/media/wallet_top_up.h"
#include "features/orders/orders_look.h"
#include "features/orders/orders_panel.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/date_picker.h"
#include "ui/date_text_format.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wizard_dropdown.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <qcoro/qcorosignal.h>

#include <cmath>
#include <tuple>

namespace velmora::orders {

namespace order_waybill {

constexpr IconGlyph kWaybillTruck = solidIcon(0xF0D1);
constexpr IconGlyph kCalendar = solidIcon(0xF133);
constexpr IconGlyph kSenderPerson = solidIcon(0xF007);
constexpr IconGlyph kSenderPhone = solidIcon(0xF095);
constexpr IconGlyph kMail = solidIcon(0xF0E0);
constexpr IconGlyph kPin = solidIcon(0xF3C5);
constexpr IconGlyph kBox = solidIcon(0xF466);

constexpr qint64 kOwnDelivery = 1;
constexpr qint64 kAramex = 2;
constexpr double kMinimumGap = 1;

// Keeps digits and "+" of whatever is typed or pasted.
class PhoneFormatter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const QString kept = senderPhoneText(input);
        pos = std::min<int>(pos, int(kept.size()));
        input = kept;
        return Acceptable;
    }
};

double hoursOfDay(qint64 ms) {
    const QTime time = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().time();
    return time.hour() + time.minute() / 60.0;
}

QString numberText(const std::optional<double>& value) {
    return value ? QString::number(*value) : QString();
}

QWidget* fieldGroup(const QList<QWidget*>& fields) {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* field : fields)
        column->addWidget(field);
    column->addStretch(1);
    return group;
}

QLabel* formLabel(const QString& text, bool required, QWidget* parent = nullptr) {
    return panelText(required ? text + QStringLiteral(" *") : text, look::ordersFormLabelFont(),
                     required ? look::ordersRequiredLabel : look::ordersOptionalLabel, parent,
                     Qt::AlignLeading | Qt::AlignVCenter);
}

CustomTextField* textField(const QString& label, bool required, const QString& text, IconGlyph icon,
                           QValidator* formatter = nullptr, bool leftToRight = false) {
    CustomTextField::Options options;
    options.label = required ? label + QStringLiteral(" *") : label;
    options.labelColor = required ? look::ordersRequiredLabel : look::ordersOptionalLabel;
    options.hint = label;
    options.icon = icon;
    options.text = text;
    options.inputFormatter = formatter;
    options.forceLtr = leftToRight;
    return new CustomTextField(options);
}

// The answer of a booked shipment: taken, or the store's refusal (code 201: the wallet cannot pay).
struct ShipmentAnswer {
    bool created = false;
    std::optional<qint64> code;
    QString message;
};

// Books the shipment with the form open; the form closes whatever the answer, which says the outcome.
QCoro::Task<std::optional<ShipmentAnswer>> sendAramexShipment(AramexShipmentEntity shipment) {
    const auto answer = co_await api::APICaller::instance().shipping().createAramexShipment(shipment);
    co_return ShipmentAnswer{.created = !answer.failed() && answer.success() == true,
                             .code = answer.errorCode(),
                             .message = answer.message()};
}

} // namespace order_waybill

using namespace order_waybill;

QString pickupHourText(double hours) {
    const int whole = int(std::floor(hours));
    const int h = ((whole % 24) + 24) % 24;
    const QString minutes = hours != whole ? QStringLiteral("30") : QStringLiteral("00");
    const int shown = h == 0 ? 0 : h == 12 ? 12 : h % 12;
    return QString::number(shown) + u':' + minutes + (h > 11 ? QStringLiteral(" PM") : QStringLiteral(" AM"));
}

PickupWindow dragPickupHandle(PickupWindow window, bool readyHandle, double to) {
    const double stepped = std::clamp(std::round(to * 2) / 2, 0.0, 24.0);
    if (readyHandle)
        window.readyHour = std::min(stepped, window.latestHour - kMinimumGap);
    else
        window.latestHour = std::max(stepped, window.readyHour + kMinimumGap);
    window.readyHour = std::max(0.0, window.readyHour);
    window.latestHour = std::min(24.0, window.latestHour);
    return window;
}

AramexShipmentEntries aramexStartEntries(const AramexShipmentEntity* last, const QDate& today) {
    AramexShipmentEntries entries;
    entries.startDate = QDateTime(today, QTime(0, 0), Qt::LocalTime);
    if (!last) return entries;
    entries.latitude = numberText(last->shipperLat);
    entries.longitude = numberText(last->shipperLong);
    entries.poBox = last->shipperPobox.value_or(QString());
    entries.pickupAddress = last->shipperAddressDescription.value_or(QString());
    entries.senderName = last->shipperPersonName.value_or(QString());
    entries.senderPhone = last->shipperPhoneNumber.value_or(QString());
    entries.senderEmail = last->shipperEmail.value_or(QString());
    if (last->readyTime) entries.window.readyHour = hoursOfDay(*last->readyTime);
    if (last->lastPickupTime) entries.window.latestHour = hoursOfDay(*last->lastPickupTime);
    return entries;
}

Checked<AramexShipmentEntity> checkAramexShipment(const AramexShipmentEntries& entries, qint64 orderId,
                                                  bool confirmRecreate) {
    const S& s = S::current();
    const std::tuple<const QString*, QString, const char*> required[] = {
        {&entries.senderName, s.ORDER_DETAILS_senderName(), "senderName"},
        {&entries.senderPhone, s.ORDER_DETAILS_senderPhoneNumber(), "senderPhone"},
        {&entries.pickupAddress, s.ORDER_DETAILS_pickupAddressDescription(), "pickupAddress"},
    };
    for (const auto& [text, label, field] : required)
        if (text->trimmed().isEmpty())
            return FieldProblem{QLatin1String(field), label + u' ' + s.isRequired()};
    return aramexShipment(entries, orderId, confirmRecreate);
}

qint64 pickupInstantMs(const QDateTime& startDate, double hours) {
    const int whole = int(std::floor(hours));
    const int minutes = int((hours - whole) * 60);
    return startDate.addSecs(qint64(whole) * 3600 + qint64(minutes) * 60).toMSecsSinceEpoch();
}

AramexShipmentEntity aramexShipment(const AramexShipmentEntries& entries, qint64 orderId,
                                    bool confirmRecreate) {
    const auto number = [](const QString& text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : 0.0;
    };
    AramexShipmentEntity shipment;
    shipment.branchId = 11;
    shipment.shipperLat = number(entries.latitude);
    shipment.shipperLong = number(entries.longitude);
    shipment.shipperPobox = entries.poBox;
    shipment.shipperAddressDescription = entries.pickupAddress;
    shipment.shipperPersonName = entries.senderName;
    shipment.shipperPhoneNumber = entries.senderPhone;
    shipment.shipperEmail = entries.senderEmail;
    shipment.shipperPickupLocation = entries.pickupAddress;
    shipment.pickupDate = entries.startDate.toMSecsSinceEpoch();
    shipment.readyTime = pickupInstantMs(entries.startDate, entries.window.readyHour);
    shipment.lastPickupTime = pickupInstantMs(entries.startDate, entries.window.latestHour);
    shipment.isDomestic = true;
    shipment.comments = entries.comment;
    shipment.numberOfPieces = entries.numberOfPieces;
    shipment.orderId = orderId;
    shipment.confirmRecreate = confirmRecreate;
    return shipment;
}

QString senderPhoneText(const QString& typed) {
    QString kept;
    for (const QChar c : typed)
        if ((c >= u'0' && c <= u'9') || c == u'+') kept.append(c);
    return kept;
}

// ---- The slider ----

PickupTimeSlider::PickupTimeSlider(PickupWindow window, QWidget* parent)
    : QWidget(parent)
    , m_window(window) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(look::ordersSliderHeight);
    setAccessibleName(S::current().ORDER_DETAILS_readyTime() + QStringLiteral(" / ") +
                      S::current().ORDER_DETAILS_latestTime());
}

QSize PickupTimeSlider::sizeHint() const {
    return {look::ordersCommentDialogWidth, look::ordersSliderHeight};
}

double PickupTimeSlider::xOf(double hours) const {
    const double edge = look::ordersSliderHandle * 2.5;
    const double x = edge + (width() - 2 * edge) * hours / 24;
    return layoutDirection() == Qt::RightToLeft ? width() - x : x;
}

double PickupTimeSlider::hoursAt(double x) const {
    const double edge = look::ordersSliderHandle * 2.5;
    const double from = layoutDirection() == Qt::RightToLeft ? width() - x : x;
    return (from - edge) / std::max(1.0, width() - 2 * edge) * 24;
}

void PickupTimeSlider::drag(bool readyHandle, double to) {
    const PickupWindow moved = dragPickupHandle(m_window, readyHandle, to);
    m_readyGrabbed = readyHandle;
    if (moved == m_window) return;
    m_window = moved;
    update();
    emit changed(m_window);
}

void PickupTimeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = QColor::fromRgba(AppTheme::palette().color1.rgba());
    const double trackY = height() - look::ordersSliderHandle;
    const double from = xOf(0);
    const double to = xOf(24);
    painter.setPen(QPen(look::ordersPanelDivider, look::ordersSliderTrack, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(from, trackY), QPointF(to, trackY));
    painter.setPen(QPen(main, look::ordersSliderTrack, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(xOf(m_window.readyHour), trackY), QPointF(xOf(m_window.latestHour), trackY));
    const S& s = S::current();
    for (const bool ready : {true, false}) {
        const double value = ready ? m_window.readyHour : m_window.latestHour;
        const QPointF centre(xOf(value), trackY);
        painter.setPen(hasFocus() && m_readyGrabbed == ready ? QPen(look::black, 2) : Qt::NoPen);
        painter.setBrush(main);
        painter.drawEllipse(centre, look::ordersSliderHandle / 2.0, look::ordersSliderHandle / 2.0);
        const QRectF box(centre.x() - look::ordersSliderHandle * 2.5, 0, look::ordersSliderHandle * 5,
                         trackY - look::ordersSliderHandle / 2.0);
        painter.setPen(look::black);
        painter.setFont(look::ordersSliderTimeFont());
        const QFontMetricsF time(painter.font());
        // A clock time reads left to right on an Arabic page too ("9:30 AM", not "AM 9:30").
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.drawText(QRectF(box.x(), box.y(), box.width(), time.height()), Qt::AlignCenter,
                         pickupHourText(value));
        painter.setLayoutDirection(layoutDirection());
        painter.setPen(look::greyText);
        painter.setFont(look::ordersSliderNameFont());
        painter.drawText(QRectF(box.x(), time.height(), box.width(), box.height() - time.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         value == m_window.readyHour ? s.ORDER_DETAILS_readyTime()
                                                     : s.ORDER_DETAILS_latestTime());
    }
}

void PickupTimeSlider::mousePressEvent(QMouseEvent* event) {
    const double at = hoursAt(event->position().x());
    m_readyGrabbed = std::abs(at - m_window.readyHour) <= std::abs(at - m_window.latestHour);
    drag(m_readyGrabbed, at);
}

void PickupTimeSlider::mouseMoveEvent(QMouseEvent* event) {
    drag(m_readyGrabbed, hoursAt(event->position().x()));
}

void PickupTimeSlider::keyPressEvent(QKeyEvent* event) {
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const double value = m_readyGrabbed ? m_window.readyHour : m_window.latestHour;
    switch (event->key()) {
    case Qt::Key_Left:
        drag(m_readyGrabbed, value + (mirrored ? 0.5 : -0.5));
        break;
    case Qt::Key_Right:
        drag(m_readyGrabbed, value + (mirrored ? -0.5 : 0.5));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and down switch between the two handles.
        m_readyGrabbed = !m_readyGrabbed;
        update();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- The company choice ----

QCoro::Task<bool> createWaybill(qint64 orderId, bool confirmRecreate) {
    QPointer<QWidget> context(Router::root());
    QList<MerchantDeliveryCompanyEntity> companies;
    {
        LoadingHold hold(context);
        const auto answer = co_await api::APICaller::instance().shipping().getMerchantDeliveryCompanies();
        if (const auto* all = answer.failed() ? nullptr : answer.entity())
            for (const MerchantDeliveryCompanyEntity& company : *all)
                if (company.isEnabled == true) companies.append(company);
    }
    if (!context) co_return false;
    const S& s = S::current();
    const bool wide = isLandscape(context);
    const QList<PanelColumn> columns{
        {.stretch = 1},
        {.width = look::ordersCompanyLogoWidth + 2 * look::ordersTableCellPadding},
        {.width = wide ? look::ordersCompanyActionsWidth : 0}};
    auto* table = new QWidget;
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(panelHeading(
        columns, {s.DELIVERY_COMPANIES_companyName(), s.DELIVERY_COMPANIES_companyLogo(), s.actions()},
        look::ordersTableHeadingHeight, table));
    auto chosen = std::make_shared<std::optional<MerchantDeliveryCompanyEntity>>();
    AlertDialog* dialog = nullptr;
    QList<QPushButton*> choices;
    const QString storeLogo = session::signedIn().currentCompany
                                  ? session::signedIn().currentCompany->photoURL.value_or(QString())
                                  : QString();
    for (const MerchantDeliveryCompanyEntity& company : companies) {
        rows->addWidget(panelDivider(table));
        const std::optional<DeliveryCompanyEntity>& named = company.deliveryCompany;
        QLabel* name = panelText(named ? named->companyNameEn.value_or(QString()) + u'\n' +
                                             named->companyNameAr.value_or(QString())
                                       : QString(),
                                 look::ordersTableCellFont(), look::black, nullptr);
        name->setWordWrap(true);
        const bool own = named && named->id == kOwnDelivery;
        const std::optional<QString> picture = own     ? std::optional(storeLogo)
                                               : named ? named->imageURLString
                                                       : std::nullopt;
        auto* logo = new media::TableImage(picture, company.deliveryCompanyID.value_or(0),
                                           QStringLiteral("company"), look::ordersCompanyLogoWidth);
        ButtonLook chooseLook = look::ordersFilledButton(AppTheme::palette().color1);
        chooseLook.paddingX = look::ordersCompanyButtonPaddingX;
        chooseLook.font = look::ordersGenerateInvoiceFont();
        chooseLook.enterPresses = true; // Enter chooses the focused company
        QPushButton* choose = lookButton(s.ORDER_DETAILS_chooseThisCompany(), chooseLook);
        choose->setMinimumHeight(look::ordersCompanyButtonHeight);
        choices.append(choose);
        QObject::connect(choose, &QPushButton::clicked, choose, [chosen, company, &dialog] {
            *chosen = company;
            if (dialog) dialog->closeDialog();
        });
        rows->addWidget(panelRow(columns, {name, logo, choose},
                                 wide ? look::ordersCompanyRowHeight : look::ordersCompanyRowHeightNarrow,
                                 table));
    }
    // A narrow window gives the dialog its whole height: the room the rows leave stays under them.
    auto* filler = new QWidget;
    filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    dialog = customAlertDialog(
        {table, filler}, context, kWaybillTruck, s.ORDER_DETAILS_createWaybill(),
        {.cross = CrossAlignment::stretch, .scrollable = !wide, .width = look::ordersWaybillDialogWidth});
    if (!dialog) co_return false;
    if (!choices.isEmpty()) choices.first()->setFocus();
    co_await untilClosed(dialog);
    dialog = nullptr;
    if (!*chosen || chosen->value().deliveryCompanyID != kAramex) co_return false;
    const MerchantDeliveryCompanyEntity company = **chosen;
    co_return co_await createAramexWayBill(company, confirmRecreate, orderId);
}

// ---- The shipment form ----

QCoro::Task<bool> createAramexWayBill(MerchantDeliveryCompanyEntity company, bool confirmRecreate,
                                      qint64 orderId) {
    QPointer<QWidget> context(Router::root());
    std::optional<AramexShipmentEntity> last;
    {
        LoadingHold hold(context);
        const auto answer = co_await api::APICaller::instance().shipping().getLastAramexShipment();
        if (const AramexShipmentEntity* shipment = answer.failed() ? nullptr : answer.entity())
            last = *shipment;
    }
    if (!context) co_return false;
    const S& s = S::current();
    const bool wide = isLandscape(context);
    auto entries = std::make_shared<AramexShipmentEntries>(
        aramexStartEntries(last ? &*last : nullptr, QDate::currentDate()));

    CustomTextField* name = textField(s.ORDER_DETAILS_senderName(), true, entries->senderName, kSenderPerson);
    static PhoneFormatter phoneFormatter;
    CustomTextField* phone = textField(s.ORDER_DETAILS_senderPhoneNumber(), true, entries->senderPhone,
                                       kSenderPhone, &phoneFormatter, true);
    CustomTextField* email = textField(s.ORDER_DETAILS_senderEmail(), false, entries->senderEmail, kMail);
    CustomTextField* address =
        textField(s.ORDER_DETAILS_pickupAddressDescription(), true, entries->pickupAddress, kPin);
    CustomTextField* poBox = textField(s.ORDER_DETAILS_pickupPoBox(), false, entries->poBox, kBox);
    CustomTextField* latitude = textField(s.ORDER_DETAILS_pickupLatitude(), false, entries->latitude, kPin,
                                          Constants::decimalFormatter(), true);
    CustomTextField* longitude = textField(s.ORDER_DETAILS_pickupLongitude(), false, entries->longitude, kPin,
                                           Constants::decimalFormatter(), true);
    // A prefilled place with more decimals than may be typed is cut like a typed one.
    latitude->setText(DecimalFormatter::apply(latitude->text()));
    longitude->setText(DecimalFormatter::apply(longitude->text()));

    const QString dayPattern = QStringLiteral("yyyy/MM/dd");
    auto dayShown = std::make_shared<QPointer<CustomTextField>>();
    CustomTextField::Options day;
    day.label = s.ORDER_DETAILS_pickupDateAndTime() + QStringLiteral(" *");
    day.labelColor = look::ordersRequiredLabel;
    day.hint = s.ORDER_DETAILS_pickupDateAndTime();
    day.icon = kCalendar;
    day.readOnly = true;
    day.readOnlyOpacity = 1;
    day.text = DateTextFormat(dayPattern).format(entries->startDate);
    day.suffix = new ActionButton(
        &DashboardPalette::color1, kCalendar,
        [entries, dayShown, dayPattern] {
            QPointer<CustomTextField> shown = *dayShown;
            if (!shown) return;
            QCoro::connect(Constants::pickDate(shown, entries->startDate), shown.data(),
                           [entries, shown, dayPattern](const std::optional<QDateTime>& picked) {
                               // No day before the pickup day already chosen.
                               if (!picked || !shown || picked->date() < entries->startDate.date()) return;
                               entries->startDate = QDateTime(picked->date(), QTime(0, 0), Qt::LocalTime);
                               shown->setText(DateTextFormat(dayPattern).format(entries->startDate));
                           });
        },
        {.title = s.ORDER_DETAILS_pickStartDate()});
    auto* dayField = new CustomTextField(day);
    *dayShown = dayField;
    auto* slider = new PickupTimeSlider(entries->window);
    QObject::connect(slider, &PickupTimeSlider::changed, slider,
                     [entries](PickupWindow window) { entries->window = window; });

    auto* comment = new QPlainTextEdit;
    // Tab leaves for the dialog's buttons, as in every other field (a keyboard user is not trapped).
    comment->setTabChangesFocus(true);
    comment->setPlaceholderText(s.ORDER_DETAILS_writeACommentHereForAramexIfNeeded());
    comment->setMinimumHeight(comment->fontMetrics().lineSpacing() * look::ordersCommentFieldLines + 12);
    comment->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 6px; }")
                               .arg(look::css(look::greyText)));
    comment->setObjectName(QStringLiteral("comment"));
    // One to ten pieces, one first.
    auto* pieces = new WizardDropdown(QString(), false);
    pieces->setOutlined();
    pieces->setObjectName(QStringLiteral("pieces"));
    pieces->setFixedWidth(look::ordersPiecesWidth);
    QList<DropdownItem> counts;
    for (int n = 1; n <= 10; ++n)
        counts.append({.text = QString::number(n)});
    pieces->setItems(std::move(counts));
    pieces->setSelectedIndex(0);
    auto* piecesRow = new QWidget;
    auto* piecesLine = new QHBoxLayout(piecesRow);
    piecesLine->setContentsMargins(0, 0, 0, 0);
    piecesLine->addWidget(formLabel(s.ORDER_DETAILS_numberOfPieces(), false));
    piecesLine->addWidget(pieces);
    piecesLine->addStretch(1);

    auto* pickupRow = new QWidget;
    auto* pickupLine = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, pickupRow);
    pickupLine->setContentsMargins(0, 0, 0, 0);
    pickupLine->addWidget(dayField, 1);
    pickupLine->addWidget(slider, wide ? 3 : 0);

    auto* required = new QWidget;
    auto* requiredLine = new QHBoxLayout(required);
    requiredLine->setContentsMargins(0, 0, 0, 0);
    requiredLine->addWidget(
        panelText(QStringLiteral("*"), look::ordersFormLabelFont(), look::ordersRequiredLabel, required));
    requiredLine->addWidget(
        panelText(s.requiredFields(), look::ordersFormLabelFont(), look::ordersOptionalLabel, required));
    requiredLine->addStretch(1); // the asterisk stays beside its words, however wide the form

    name->input()->setObjectName(QStringLiteral("senderName"));
    phone->input()->setObjectName(QStringLiteral("senderPhone"));
    address->input()->setObjectName(QStringLiteral("pickupAddress"));
    const QString companyName =
        company.deliveryCompany
            ? (SessionFacts::currentLocale() == QLatin1String("en") ? company.deliveryCompany->companyNameEn
                                                                    : company.deliveryCompany->companyNameAr)
                  .value_or(QString())
            : QString();
    const std::function<FormCheck<AramexShipmentEntity>(FormDialog&)> build =
        [=](FormDialog& form) -> FormCheck<AramexShipmentEntity> {
        form.addWidget(required);
        form.addWidget(new OrientRowColumn({fieldGroup({name, phone, email}), fieldGroup({address, poBox})}));
        form.addWidget(new OrientRowColumn({fieldGroup({latitude}), fieldGroup({longitude})}));
        form.addWidget(pickupRow);
        form.addWidget(comment);
        form.addWidget(piecesRow);
        name->input()->setFocus();
        return [=] {
            entries->senderName = name->text();
            entries->senderPhone = phone->text();
            entries->senderEmail = email->text();
            entries->pickupAddress = address->text();
            entries->poBox = poBox->text();
            entries->latitude = latitude->text();
            entries->longitude = longitude->text();
            entries->comment = comment->toPlainText();
            entries->numberOfPieces = pieces->selectedIndex() + 1;
            return checkAramexShipment(*entries, orderId, confirmRecreate);
        };
    };
    const FormSend<AramexShipmentEntity, ShipmentAnswer> send = &sendAramexShipment;
    const std::optional<ShipmentAnswer> answer =
        co_await showFormDialog<AramexShipmentEntity, ShipmentAnswer>(
            context, [title = s.ORDER_DETAILS_createWaybill() + u' ' + companyName] { return title; }, build,
            send, {.icon = kWaybillTruck, .width = look::ordersAramexDialogWidth, .saveText = [] {
                       return S::current().confirm();
                   }});
    if (!answer) co_return false;
    if (answer->created) {
        toastSuccessShow(S::current().ORDER_DETAILS_waybillCreatedSuccessfully());
        co_return true;
    }
    if (!answer->message.isEmpty()) toastErrorShow(answer->message);
    if (answer->code == 201) media::topUpWalletPopup(15);
    co_return false;
}

} // namespace velmora::orders

#include "moc_order_waybill.cpp"
