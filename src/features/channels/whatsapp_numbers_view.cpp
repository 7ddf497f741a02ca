#include "features/channels/whatsapp_numbers_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "features/channels/channels_look.h"
#include "features/channels/discard_later.h"
#include "features/channels/numbers_rules.h"
#include "features/media/foreground_return.h"
#include "features/templates/template_health.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "net/api_manager.h"
#include "platform/url_opener.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/chip_look.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/question.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wrap_layout.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace velmora::channels {

namespace numbers_view {
using l10n::InlineText;

constexpr IconGlyph whatsappMark = brandsIcon(0xF232);
constexpr IconGlyph syncIcon = solidIcon(0xF021);
constexpr IconGlyph refreshIcon = solidIcon(0xF2F9);
constexpr IconGlyph powerIcon = solidIcon(0xF011);
constexpr IconGlyph starOutline = regularIcon(0xF005);
constexpr IconGlyph starSolid = solidIcon(0xF005);
constexpr IconGlyph linkSlash = solidIcon(0xF127);
constexpr IconGlyph commentSlash = solidIcon(0xF4B3);
constexpr IconGlyph cloudIcon = solidIcon(0xF0C2);
constexpr IconGlyph openOutside = solidIcon(0xF35D);
constexpr IconGlyph infoIcon = solidIcon(0xF05A);
constexpr IconGlyph pencilIcon = solidIcon(0xF303);

constexpr InlineText yourNumbers{.en = "Your numbers", .ar = "أرقامك"};
constexpr InlineText eachOwn{.en = "(each number on its own)", .ar = "(لكل رقم وحده)"};
constexpr InlineText statusAtMeta{.en = "Status at Meta", .ar = "الحالة في Meta"};
constexpr InlineText displayName{.en = "WhatsApp display name", .ar = "اسم العرض في واتساب"};
constexpr InlineText quality{.en = "Quality", .ar = "الجودة"};
constexpr InlineText customerMessages{.en = "Customer\nmessages", .ar = "رسائل\nالعملاء"};
constexpr InlineText messagesOff{.en = "Customer messages are off", .ar = "استقبال رسائل العملاء متوقف"};
constexpr InlineText messagesOn{.en = "Receiving customer messages", .ar = "يتم استقبال رسائل العملاء"};
constexpr InlineText businessTitle{.en = "Your business account in Meta", .ar = "حسابك التجاري في Meta"};
constexpr InlineText readingMeta{.en = "Reading your status from Meta…", .ar = "نقرأ حالتك من Meta…"};
constexpr InlineText metaFailedText{.en = "Couldn't read your status from Meta right now.",
                                    .ar = "تعذّر قراءة حالتك من Meta الآن."};
constexpr InlineText tryAgain{.en = "Try again", .ar = "أعد المحاولة"};
constexpr InlineText yourMetaAccount{.en = "Your Meta account", .ar = "حسابك في Meta"};
constexpr InlineText verifyButton{.en = "Verify your business in Meta", .ar = "وثّق نشاطك في Meta"};
constexpr InlineText sharedLimit{
    .en = "Shared daily limit (new customers you can start a template conversation with each day)",
    .ar = "الحد اليومي المشترك (عملاء جدد تبدأ معهم محادثة بالقوالب كل يوم)"};
constexpr InlineText unlimitedReplies{
    .en = "✓ Replying to customers who message you is unlimited, at every level.",
    .ar = "✓ الرد على العملاء الذين يراسلونك غير محدود، في أي مستوى."};
constexpr InlineText stopTitle{.en = "Stop receiving customer messages", .ar = "إيقاف استقبال رسائل العملاء"};
constexpr InlineText stopText1{
    .en =
        "Customer messages sent to this number will not appear in Velmora and cannot be recovered later. You "
        "won't be charged the incoming-message fee for this number, and the AI assistant won't reply to "
        "them.",
    .ar = "لن تظهر رسائل العملاء الواردة إلى هذا الرقم في فيلمورا، ولن يمكن استرجاعها لاحقاً. لن تُحتسب عليك "
          "رسوم "
          "الرسائل الواردة لهذا الرقم، ولن يرد عليها المساعد الذكي."};
constexpr InlineText stopText2{.en = "Sending from this number (templates, broadcasts) keeps working. If the "
                                     "number is linked to the WhatsApp "
                                     "Business app on your phone, you'll still see the messages there.",
                               .ar = "سيستمر الإرسال من هذا الرقم (القوالب والرسائل الجماعية) بشكل طبيعي. "
                                     "إذا كان الرقم مربوطاً بتطبيق واتساب "
                                     "للأعمال على الجوال، ستبقى الرسائل ظاهرة في التطبيق."};
constexpr InlineText inboundOnDone{.en = "Receiving customer messages",
                                   .ar = "تم تفعيل استقبال رسائل العملاء"};
constexpr InlineText inboundOffDone{.en = "Customer messages turned off",
                                    .ar = "تم إيقاف استقبال رسائل العملاء"};
constexpr InlineText changeName{.en = "Change display name", .ar = "تغيير اسم العرض"};
constexpr InlineText activateNewName{.en = "Activate the new name", .ar = "فعّل الاسم الجديد"};
constexpr InlineText howReviewed{.en = "How is the name reviewed?", .ar = "كيف تتم مراجعة الاسم؟"};
constexpr InlineText sentForReview{.en = "Sent to Meta for review", .ar = "أُرسل الاسم إلى Meta للمراجعة"};
constexpr InlineText nameActive{.en = "The new name is active", .ar = "الاسم الجديد مفعّل الآن"};
constexpr InlineText formTitle{.en = "Change WhatsApp display name", .ar = "تغيير اسم العرض في واتساب"};
constexpr InlineText currentName{.en = "Current name", .ar = "الاسم الحالي"};
constexpr InlineText newName{.en = "New name", .ar = "الاسم الجديد"};
constexpr InlineText formNotes[] = {
    {.en = "It must match your business or brand name (Meta's rules).",
     .ar = "يجب أن يطابق اسم نشاطك التجاري أو علامتك (قواعد Meta)."},
    {.en = "Meta reviews the new name; your current name stays until it is approved.",
     .ar = "تراجع Meta الاسم الجديد، ويبقى الاسم الحالي حتى الموافقة."},
    {.en = "After approval, Velmora activates the new name automatically.",
     .ar = "بعد الموافقة تفعّل فيلمورا الاسم الجديد تلقائيًا."},
    {.en = "Up to 10 changes every 30 days.", .ar = "حتى 10 تغييرات كل 30 يومًا."},
};
constexpr InlineText sendForReview{.en = "Send to Meta for review", .ar = "أرسل إلى Meta للمراجعة"};
constexpr InlineText coexTitle{.en = "Your number's display name", .ar = "اسم العرض لرقمك"};
constexpr InlineText coexText1{
    .en =
        "Your number runs on the WhatsApp Business app and on Velmora together, so Meta does not review its "
        "display name on its own. The review starts when you subscribe to Meta Verified (a paid Meta "
        "subscription).",
    .ar = "رقمك يعمل على تطبيق واتساب للأعمال وعلى فيلمورا معًا، لذلك لا تراجع Meta اسم العرض تلقائيًا. تبدأ "
          "المراجعة "
          "عند الاشتراك في Meta Verified (اشتراك مدفوع من Meta)."};
constexpr InlineText coexText2{.en = "In the WhatsApp Business app: Tools → Meta Verified.",
                               .ar = "من تطبيق واتساب للأعمال: الأدوات ← Meta Verified."};
constexpr InlineText whatIsVerified{.en = "What is Meta Verified? ↗", .ar = "ما هو Meta Verified؟ ↗"};
constexpr InlineText okText{.en = "OK", .ar = "حسنًا"};
// Meta's public help page on Meta Verified for business.
constexpr auto kMetaVerifiedHelp = "https://www.facebook.com/business/help/meta-verified";

enum Action { activate, setDefault, deregister };

QLabel* label(const QString& value, const QFont& font, const QColor& color) {
    auto* text = new QLabel(value);
    text->setFont(font);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return text;
}

DisplayChip* chipWidget(const Chip& chip, const QString& name) {
    QColor fill = chip.color;
    fill.setAlphaF(look::chipFillAlpha);
    auto* shown = new DisplayChip(chip.text, {.font = look::numbersSmallBold(),
                                              .paddingX = look::pillPadX,
                                              .paddingY = look::chipPadY,
                                              .radius = look::chipRadius,
                                              .gap = look::chipGap,
                                              .mark = look::chipIcon,
                                              .fill = fill,
                                              .text = chip.color});
    shown->setLeadingIcon(chip.icon);
    shown->setObjectName(name);
    shown->setToolTip(chip.tooltip);
    return shown;
}

QPushButton* filledButton(const QString& text, std::optional<IconGlyph> icon, const QColor& fill,
                          const QString& objectName) {
    ButtonLook filled = look::settingsFilledButton(fill);
    filled.icon = icon;
    filled.iconSize = look::settingsButtonIcon;
    QPushButton* button = lookButton(text, look::withFocusRing(filled));
    button->setObjectName(objectName);
    return button;
}

QPushButton* flatButton(const QString& text, IconGlyph icon, const QColor& color, const QString& objectName) {
    ButtonLook flat = flatButtonLook(color);
    flat.paddingX = look::flatButtonPadX;
    flat.paddingY = look::flatButtonPadY;
    flat.disabledText = look::inactiveGrey;
    flat.icon = icon;
    flat.iconSize = look::settingsButtonIcon;
    QPushButton* button = lookButton(text, look::withFocusRing(flat));
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

QPushButton* iconButton(IconGlyph icon, const QColor& color, const QString& tip, const QString& objectName) {
    ButtonLook plain{.paddingX = look::iconButtonPad, .paddingY = look::iconButtonPad};
    plain.icon = icon;
    plain.iconSize = look::settingsIcon;
    plain.iconColor = color;
    QPushButton* button = lookButton(QString(), look::withFocusRing(plain));
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIconSize(QSize(look::settingsIcon, look::settingsIcon));
    return button;
}

QWidget* sectionTitle(const QString& title, const QString& note) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, look::settingsRowGap, 0, 0);
    auto* titleLabel = new QLabel(title);
    titleLabel->setFont(look::settingsBoldFont());
    row->addWidget(titleLabel);
    QLabel* noteLabel = label(note, look::settingsSmallFont(), look::numbersNote);
    noteLabel->setWordWrap(false);
    row->addWidget(noteLabel);
    row->addStretch(1);
    return box;
}

QWidget* centred(QWidget* child) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// A refused or failed call shows no number (its error toast has said why).
QCoro::Task<ListAnswer<MerchantWhatsappNumberEntity>> loadNumbers(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppNumbers();
    if (answer.success() != true || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace numbers_view

namespace numbers_view {

// The how-to's paragraphs under its first line: a text and whether it is a heading.
QList<std::pair<QString, bool>> howToParagraphs() {
    const S s = S::current();
    return {{s.WHATSAPP_NUMBERS_info2(), false},
            {s.WHATSAPP_HEALTH_colHealth(), true},
            {s.WHATSAPP_HEALTH_numberQualityExplain(), false},
            {s.WHATSAPP_HEALTH_dailyLimit(), true},
            {s.WHATSAPP_HEALTH_tierExplain(), false}};
}

QList<QLabel*> howToLabels() {
    QList<QLabel*> labels;
    for (const auto& [text, heading] : howToParagraphs()) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        QFont font = look::howToUseTextFont();
        font.setBold(heading);
        label->setFont(font);
        labels << label;
    }
    return labels;
}

} // namespace numbers_view

QWidget* whatsappNumbersHowTo(QWidget* parent) {
    const QList<QLabel*> labels = numbers_view::howToLabels();
    auto* howTo = new HowToUseTooltip(S::current().WHATSAPP_NUMBERS_info1(), false,
                                      QList<QWidget*>(labels.begin(), labels.end()), std::nullopt,
                                      look::numbersHowToWidth, parent);
    howTo->setObjectName(QStringLiteral("numbersHowTo"));
    return howTo;
}

// ---- the page

WhatsappNumbersView::WhatsappNumbersView(bool embedded, QWidget* parent)
    : QWidget(parent)
    , m_embedded(embedded)
    , m_numbers(&numbers_view::loadNumbers, {.clearOnFailure = true})
    , m_model(new RecordTableModel<MerchantWhatsappNumberEntity>(numberColumns(), this)) {
    using namespace numbers_view;
    setObjectName(QStringLiteral("whatsappNumbers"));
    m_handOff = new media::BrowserHandOff(this, [this] { QCoro::connect(getNumbers(), this, [] {}); });
    m_titleActions = connectActions(true, false);
    m_above = new QWidget;
    m_above->setObjectName(QStringLiteral("numbersAbove"));
    auto* above = new QVBoxLayout(m_above);
    above->setContentsMargins(0, 0, 0, look::settingsRowGap);
    above->setSpacing(look::settingsRowGap);
    if (!m_embedded) m_howToParts = howToLabels();
    m_page = new ListPage(
        this, m_numbers, m_model,
        {.title = [] { return S::current().WHATSAPP_NUMBERS_title(); },
         .empty = [] { return S::current().WHATSAPP_NUMBERS_empty(); },
         // Within the channels page, the page's own how-to stands beside its tabs.
         .howTo = m_embedded ? ListText() : ListText([] { return S::current().WHATSAPP_NUMBERS_info1(); }),
         .howToParts = QList<QWidget*>(m_howToParts.begin(), m_howToParts.end()),
         .howToWidth = look::numbersHowToWidth,
         .titleButtons = {m_titleActions},
         .filterRow = m_above,
         // The tall cells stand on the card's line, the others in its part that starts open.
         .cardColumns = {kNumberPhone, kNumberName},
         .card = {.expanded = true, .flexValues = {4, 5}, .rowHeight = look::numbersCardRowHeight},
         .rowHeight = look::numbersRowHeight,
         .fitRows = true,
         .busyOverRows = true,
         .framed = !m_embedded,
         .retranslate = [this] { retranslate(); }});
    if (m_page->howTo()) m_page->howTo()->setObjectName(QStringLiteral("numbersHowTo"));
    ListStatePanel* empty = m_page->statePanel();
    empty->setObjectName(QStringLiteral("numbersEmpty"));
    empty->setEmptyLook({.icon = whatsappMark,
                         .iconSize = qreal(look::numbersEmptyLogo),
                         .iconColour = look::whatsappGreen,
                         .font = look::settingsTextFont(),
                         .textColour = look::settingsGreyText,
                         .centred = true},
                        connectActions(false, true));
    m_page->setRowActions(kNumberActions, [this](int row) {
        const MerchantWhatsappNumberEntity number = m_model->rows().value(row);
        const S s = S::current();
        QList<RowAction> actions;
        if (offersActivate(number))
            actions << RowAction{
                .name = QStringLiteral("activateNumber"),
                .icon = powerIcon,
                .colour = look::numbersSuccess,
                .title = s.WHATSAPP_NUMBERS_activate(),
                .requiresEdit = true,
                .run = [this, number] { QCoro::connect(confirmActivate(number), this, [] {}); }};
        if (offersSetDefault(number))
            actions << RowAction{
                .name = QStringLiteral("setDefaultNumber"),
                .icon = starOutline,
                .colour = look::numbersWarning,
                .title = s.WHATSAPP_NUMBERS_setDefault(),
                .requiresEdit = true,
                .run = [this, number] { QCoro::connect(confirmSetDefault(number), this, [] {}); }};
        actions << RowAction{
            .name = QStringLiteral("deregisterNumber"),
            .icon = linkSlash,
            .colour = look::numbersDanger,
            .title = s.WHATSAPP_NUMBERS_deregister(),
            .requiresEdit = true,
            .run = [this, number] { QCoro::connect(confirmDeregister(number), this, [] {}); }};
        return actions;
    });
    // Only the newest load's answer shows; with numbers, it asks for their status at Meta.
    connect(&m_numbers, &ListQueryBase::changed, this, [this] {
        drawAbove();
        if (m_numbers.busy()) return;
        const bool refresh = std::exchange(m_refreshMeta, false);
        if (!m_numbers.rows().isEmpty()) QCoro::connect(getMeta(refresh), this, [] {});
    });
    m_page->reload();
}

WhatsappNumbersView::~WhatsappNumbersView() = default;

bool WhatsappNumbersView::waitingForBrowser() const {
    return m_handOff->armed();
}

QCoro::Task<> WhatsappNumbersView::getNumbers(bool refreshMeta) {
    m_refreshMeta = m_refreshMeta || refreshMeta;
    return m_numbers.reload();
}

QCoro::Task<> WhatsappNumbersView::getMeta(bool refresh) {
    QPointer<WhatsappNumbersView> self(this);
    const int ticket = ++m_metaTicket;
    m_loadingMeta = true;
    showMeta();
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppMetaStatus(refresh);
    if (!self || ticket != m_metaTicket) co_return;
    m_loadingMeta = false;
    if (answer.success() == true && answer.entity()) {
        m_meta = *answer.entity();
        m_metaFailed = false;
    } else {
        m_meta.reset();
        m_metaFailed = true;
    }
    showMeta();
}

void WhatsappNumbersView::connectWhatsApp(bool coexistence) {
    const S s = S::current();
    if (PageAccess::currentPageIsReadOnly()) return;
    const std::optional<QString> token = api::APICaller::loginToken().getToken();
    if (!token || token->isEmpty()) {
        toastErrorShow(s.WHATSAPP_NUMBERS_configError());
        return;
    }
    const QUrl address = signupAddress(net::APIManager::instance().apiBase(), *token, coexistence);
    m_handOff->arm();
    if (!platform::UrlOpener::current().open(address)) {
        m_handOff->disarm();
        toastErrorShow(s.WHATSAPP_NUMBERS_configError());
        return;
    }
    toastSuccessShow(s.WHATSAPP_NUMBERS_connectLaunched());
}

QCoro::Task<> WhatsappNumbersView::confirmActivate(MerchantWhatsappNumberEntity number) {
    co_await runNumberCall(std::move(number), numbers_view::activate);
}

QCoro::Task<> WhatsappNumbersView::confirmSetDefault(MerchantWhatsappNumberEntity number) {
    co_await runNumberCall(std::move(number), numbers_view::setDefault);
}

QCoro::Task<> WhatsappNumbersView::confirmDeregister(MerchantWhatsappNumberEntity number) {
    co_await runNumberCall(std::move(number), numbers_view::deregister);
}

QCoro::Task<> WhatsappNumbersView::runNumberCall(MerchantWhatsappNumberEntity number, int action) {
    using namespace numbers_view;
    if (!number.id || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappNumbersView> self(this);
    const S s = S::current();
    bool yes = false;
    if (action == deregister) {
        const QuestionAnswer asked = co_await ask(
            this, typedWordQuestion(s.WHATSAPP_NUMBERS_deregisterConfirmWord(),
                                    s.WHATSAPP_NUMBERS_deregisterConfirmHint(),
                                    s.WHATSAPP_NUMBERS_deregisterConfirm(), s.WHATSAPP_NUMBERS_deregister()));
        yes = asked.yes;
    } else if (action == activate) {
        yes = co_await confirm(this, powerIcon, s.WHATSAPP_NUMBERS_activateConfirm(),
                               s.WHATSAPP_NUMBERS_activate());
    } else {
        yes = co_await confirm(this, starOutline, s.WHATSAPP_NUMBERS_setDefaultConfirm(),
                               s.WHATSAPP_NUMBERS_setDefault());
    }
    if (!self || !yes) co_return;
    api::ChannelEndpoints& channels = api::APICaller::instance().channels();
    const qint64 id = *number.id;
    LoadingHold hold(this);
    auto pick = [&channels, id, action]() {
        if (action == activate) return channels.registerWhatsAppNumber(id);
        if (action == setDefault) return channels.setDefaultWhatsAppNumber(id);
        return channels.deregisterWhatsAppNumber(id);
    };
    const auto reply = pick();
    const auto answer = co_await reply;
    hold.release();
    if (!self || answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(action == activate     ? s.WHATSAPP_NUMBERS_activateSuccess()
                     : action == setDefault ? s.WHATSAPP_NUMBERS_setDefaultSuccess()
                                            : s.WHATSAPP_NUMBERS_deregisterSuccess());
    co_await getNumbers();
}

QCoro::Task<> WhatsappNumbersView::onInboundSwitch(MerchantWhatsappNumberEntity number, bool value) {
    using namespace numbers_view;
    if (!number.id || PageAccess::currentPageIsReadOnly()) co_return;
    if (value) {
        co_await setInbound(std::move(number), true);
        co_return;
    }
    QPointer<WhatsappNumbersView> self(this);
    const QString message = stopText1.text() + QStringLiteral("\n\n") + stopText2.text();
    const bool yes = co_await confirm(this, commentSlash, message, stopTitle.text());
    if (!self || !yes) co_return;
    co_await setInbound(std::move(number), false);
}

QCoro::Task<> WhatsappNumbersView::setInbound(MerchantWhatsappNumberEntity number, bool enabled) {
    using namespace numbers_view;
    QPointer<WhatsappNumbersView> self(this);
    const api::NumberInbound inbound{.id = *number.id, .enabled = enabled};
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().setWhatsAppNumberInbound(inbound);
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(enabled ? inboundOnDone.text() : inboundOffDone.text());
    if (!self) co_return;
    for (MerchantWhatsappNumberEntity& n : m_numbers.rows())
        if (n.id == number.id) n.inboundEnabled = enabled;
    m_model->setRows(m_numbers.rows());
}

void WhatsappNumbersView::openChangeName(const MerchantWhatsappNumberEntity& number) {
    if (PageAccess::currentPageIsReadOnly()) return;
    QCoro::connect(askNewName(number), this, [] {});
}

QCoro::Task<> WhatsappNumbersView::askNewName(MerchantWhatsappNumberEntity number) {
    using namespace numbers_view;
    const QString current = formCurrentName(number, metaFor(m_meta, number));
    const std::optional<qint64> id = number.id;
    QPointer<WhatsappNumbersView> self(this);
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [current](FormDialog& form) -> FormCheck<QString> {
        form.addWidget(label(currentName.text() + QStringLiteral(": ") +
                                 (current.isEmpty() ? QStringLiteral("—") : current),
                             look::settingsTextFont(), look::settingsGreyText));
        auto* box = new CustomTextField(outlinedField(newName.text()));
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("newNameField"));
        field->setAccessibleName(newName.text());
        field->setMaxLength(look::nameMaxLength);
        form.addWidget(box);
        for (const InlineText& note : formNotes)
            form.addWidget(
                label(QStringLiteral("• ") + note.text(), look::settingsSmallFont(), look::settingsGreyText));
        // The name goes only when it is long enough and another than the current one.
        QAbstractButton* send = form.saveButton();
        const auto refresh = [send, field, current] {
            send->setEnabled(nameSendable(field->text(), current, false));
        };
        QObject::connect(field, &QLineEdit::textChanged, send, refresh);
        refresh();
        field->setFocus();
        return [field, current]() -> Checked<QString> {
            const QString name = field->text().trimmed();
            if (!nameSendable(name, current, false)) return FieldProblem{field->objectName(), {}};
            return Checked<QString>(name);
        };
    };
    const FormSend<QString, bool> send = [self, id](QString name) -> QCoro::Task<std::optional<bool>> {
        if (!id) co_return std::nullopt;
        const auto answer =
            co_await api::APICaller::instance().channels().requestWhatsAppDisplayName(*id, name);
        if (answer.failed() || answer.success() != true) co_return std::nullopt; // the form stays open
        toastSuccessShow(sentForReview.text());
        if (self) QCoro::connect(self->getMeta(true), self.data(), [] {});
        co_return true;
    };
    co_await showFormDialog<QString, bool>(this, [] { return formTitle.text(); }, build, send,
                                           {.icon = pencilIcon,
                                            .width = look::nameFormWidth,
                                            .saveText = [] { return sendForReview.text(); },
                                            .saveName = QStringLiteral("sendNewName"),
                                            .cancelName = QStringLiteral("cancelNewName"),
                                            .dialogName = QStringLiteral("changeNameForm")});
}

QCoro::Task<> WhatsappNumbersView::activateName(MerchantWhatsappNumberEntity number) {
    using namespace numbers_view;
    if (!number.id || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappNumbersView> self(this);
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().channels().activateWhatsAppDisplayName(*number.id);
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(nameActive.text());
    if (self) co_await getMeta(true);
}

void WhatsappNumbersView::showCoexistenceNameInfo() {
    using namespace numbers_view;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (const InlineText* text : {&coexText1, &coexText2}) {
        QLabel* paragraph = label(text->text(), look::settingsTextFont(), look::black);
        paragraph->setObjectName(QStringLiteral("coexistenceText"));
        // The last letter of an Arabic line would be cut at the paragraph's edge.
        paragraph->setContentsMargins(look::coexistenceTextInkRoom, 0, look::coexistenceTextInkRoom, 0);
        column->addWidget(paragraph);
    }
    QPushButton* help =
        flatButton(whatIsVerified.text(), infoIcon, look::metaBlue, QStringLiteral("metaVerifiedHelp"));
    auto* ok = new QPushButton(okText.text());
    ok->setObjectName(QStringLiteral("coexistenceOk"));
    AlertDialogOptions options;
    options.actions = {help, ok};
    // The paragraphs take the dialog's whole width, the one their wrapped height is measured for.
    options.cross = CrossAlignment::stretch;
    options.width = look::nameFormWidth;
    AlertDialog* dialog = customAlertDialog({body}, this, infoIcon, coexTitle.text(), options);
    if (!dialog) return;
    connect(help, &QPushButton::clicked, dialog,
            [] { (void)platform::UrlOpener::current().open(QUrl(QString::fromLatin1(kMetaVerifiedHelp))); });
    connect(ok, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
}

// ---- drawing

void WhatsappNumbersView::retranslate() {
    using namespace numbers_view;
    const S s = S::current();
    const QList<std::pair<QString, bool>> paragraphs = howToParagraphs();
    for (int i = 0; i < m_howToParts.size() && i < paragraphs.size(); ++i)
        m_howToParts[i]->setText(paragraphs[i].first);
    for (QPushButton* button : findChildren<QPushButton*>(QStringLiteral("connectWhatsApp")))
        button->setText(s.WHATSAPP_NUMBERS_connect());
    for (QPushButton* button : findChildren<QPushButton*>(QStringLiteral("connectExisting")))
        button->setText(s.WHATSAPP_NUMBERS_connectExisting());
    for (QPushButton* button : findChildren<QPushButton*>(QStringLiteral("refreshNumbers"))) {
        button->setToolTip(s.WHATSAPP_SLOTS_VIEW_refresh());
        button->setAccessibleName(s.WHATSAPP_SLOTS_VIEW_refresh());
    }
    drawAbove();
}

void WhatsappNumbersView::showMeta() {
    drawAbove();
    // The rows' cells are made again from Meta's answer.
    m_model->setRows(m_numbers.rows());
}

void WhatsappNumbersView::drawAbove() {
    using namespace numbers_view;
    const bool hasNumbers = !m_numbers.rows().isEmpty();
    m_titleActions->setVisible(hasNumbers);
    auto* column = static_cast<QVBoxLayout*>(m_above->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        discardLater(item->widget());
        delete item;
    }
    m_above->setVisible(hasNumbers);
    if (!hasNumbers) return;
    if (QWidget* section = businessSection()) column->addWidget(section);
    column->addWidget(sectionTitle(yourNumbers.text(), eachOwn.text()));
}

QWidget* WhatsappNumbersView::connectActions(bool withRefresh, bool large) {
    using namespace numbers_view;
    const S s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* box = new QWidget;
    box->setObjectName(large ? QStringLiteral("emptyConnectActions") : QStringLiteral("connectActions"));
    QBoxLayout* row = large ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::settingsRowGap);
    QPushButton* connectButton = filledButton(s.WHATSAPP_NUMBERS_connect(), whatsappMark, look::whatsappGreen,
                                              QStringLiteral("connectWhatsApp"));
    connectButton->setEnabled(!readOnly);
    connect(connectButton, &QPushButton::clicked, this, [this] { connectWhatsApp(false); });
    row->addWidget(connectButton, 0, large ? Qt::AlignHCenter : Qt::Alignment{});
    ButtonLook existingLook{.text = look::whatsappDarkGreen, .border = look::whatsappGreen};
    existingLook.radius = look::settingsBoxRadius;
    existingLook.paddingX = look::settingsCardPadding;
    existingLook.paddingY = look::settingsRowGap;
    existingLook.disabledText = look::inactiveGrey;
    existingLook.icon = syncIcon;
    existingLook.iconSize = look::settingsButtonIcon;
    QPushButton* existing =
        lookButton(s.WHATSAPP_NUMBERS_connectExisting(), look::withFocusRing(existingLook));
    existing->setObjectName(QStringLiteral("connectExisting"));
    existing->setEnabled(!readOnly);
    connect(existing, &QPushButton::clicked, this, [this] { connectWhatsApp(true); });
    row->addWidget(existing, 0, large ? Qt::AlignHCenter : Qt::Alignment{});
    if (withRefresh && !large) {
        QPushButton* refresh = iconButton(refreshIcon, AppTheme::palette().color1,
                                          s.WHATSAPP_SLOTS_VIEW_refresh(), QStringLiteral("refreshNumbers"));
        connect(refresh, &QPushButton::clicked, this,
                [this] { QCoro::connect(getNumbers(true), this, [] {}); });
        row->addWidget(refresh);
    }
    if (!large) row->addStretch(1);
    return box;
}

QWidget* WhatsappNumbersView::businessSection() {
    using namespace numbers_view;
    const QList<WhatsappMetaBusinessEntity> businesses = metaBusinesses(m_meta);
    if (!businesses.isEmpty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("businessSection"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(sectionTitle(businessTitle.text(), businessSectionNote(businesses.size())));
        for (const WhatsappMetaBusinessEntity& business : businesses)
            column->addWidget(businessCard(business));
        return box;
    }
    if (m_loadingMeta) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("readingMeta"));
        auto* row = new QHBoxLayout(box);
        auto* spinner = new ProgressRing(&DashboardPalette::color1, look::smallRingStroke);
        spinner->setFixedSize(look::numbersSpinner, look::numbersSpinner);
        row->addWidget(spinner);
        row->addWidget(label(readingMeta.text(), look::settingsSmallFont(), look::settingsGreyText), 1);
        return box;
    }
    if (m_metaFailed) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("metaFailed"));
        auto* row = new QHBoxLayout(box);
        row->addWidget(new IconView(cloudIcon, look::settingsIcon, look::settingsGreyText));
        row->addWidget(label(metaFailedText.text(), look::settingsSmallFont(), look::settingsGreyText), 1);
        QPushButton* retry =
            flatButton(tryAgain.text(), refreshIcon, AppTheme::palette().color1, QStringLiteral("metaRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { QCoro::connect(getMeta(true), this, [] {}); });
        row->addWidget(retry);
        return box;
    }
    return nullptr;
}

QWidget* WhatsappNumbersView::businessCard(const WhatsappMetaBusinessEntity& business) {
    using namespace numbers_view;
    auto* box = new Card({.radius = qreal(look::settingsCardRadius),
                          .shadow = 0,
                          .border = look::settingsCardBorder,
                          .padding = QMargins(look::settingsCardPadding, look::settingsCardPadding,
                                              look::settingsCardPadding, look::settingsCardPadding),
                          .gap = look::settingsRowGap});
    box->setObjectName(QStringLiteral("businessCard"));
    QVBoxLayout* column = box->body();
    auto* header = new QWidget;
    auto* headerRow = new WrapLayout(header, look::settingsRowGap, look::settingsRowGap / 2);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(business.businessName.value_or(QString()).isEmpty() ? yourMetaAccount.text()
                                                                                : *business.businessName);
    name->setObjectName(QStringLiteral("businessName"));
    name->setFont(look::settingsBoldFont());
    headerRow->addWidget(name);
    headerRow->addWidget(chipWidget(verificationChip(business), QStringLiteral("verificationChip")));
    column->addWidget(header);
    if (const std::optional<QString> why = businessExplanation(business)) {
        QLabel* text = label(*why, look::settingsTextFont(), look::settingsGreyText);
        text->setObjectName(QStringLiteral("businessExplanation"));
        column->addWidget(text);
    }
    const bool verified = verificationOf(business) == Verification::verified;
    if (!verified && business.verifyUrl && !business.verifyUrl->isEmpty()) {
        QPushButton* verify =
            filledButton(verifyButton.text(), openOutside, look::metaBlue, QStringLiteral("verifyBusiness"));
        const QUrl address(*business.verifyUrl);
        // Only a web address goes to the browser; the opener refuses anything else.
        connect(verify, &QPushButton::clicked, this,
                [address] { (void)platform::UrlOpener::current().open(address); });
        column->addWidget(verify, 0, Qt::AlignLeading);
    }
    column->addWidget(label(sharedLimit.text(), look::settingsSmallFont(), look::settingsGreyText));
    column->addWidget(limitLadderRow(business));
    QLabel* replies = label(unlimitedReplies.text(), look::settingsSmallFont(), look::numbersSuccess);
    replies->setObjectName(QStringLiteral("unlimitedReplies"));
    auto* repliesBox = new Panel({.fill = look::unlimitedReplyFill,
                                  .border = QColor(),
                                  .radius = look::ladderRadius,
                                  .padding = look::settingsBoxPadding});
    repliesBox->body()->addWidget(replies);
    column->addWidget(repliesBox);
    if (business.error && !business.error->isEmpty()) {
        QLabel* error = label(*business.error, look::settingsSmallFont(), look::settingsGreyText);
        error->setObjectName(QStringLiteral("businessError"));
        column->addWidget(error);
    }
    return box;
}

QWidget* WhatsappNumbersView::limitLadderRow(const WhatsappMetaBusinessEntity& business) {
    using Mark = LadderStep::Mark;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("limitLadder"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::settingsRowGap / 2);
    const QList<LadderStep> steps =
        limitLadder(business.limitTier, verificationOf(business) == Verification::verified);
    for (const LadderStep& step : steps) {
        // The next step stands in a frame.
        auto* cell = new Panel({.fill = step.mark == Mark::current ? look::whatsappGreen
                                        : step.mark == Mark::next  ? look::ladderNextFill
                                                                   : look::ladderFill,
                                .border = step.mark == Mark::next ? look::ladderNextBorder : QColor(),
                                .borderWidth = look::ladderFrame,
                                .radius = look::ladderRadius,
                                .padding = look::ladderPadding,
                                .gap = 0});
        cell->setObjectName(QStringLiteral("ladderStep"));
        cell->setProperty("mark", int(step.mark));
        cell->setMinimumHeight(look::ladderStepHeight);
        QVBoxLayout* column = cell->body();
        const QColor text = step.mark == Mark::current ? look::white
                            : step.mark == Mark::next  ? look::numbersWarning
                                                       : look::numbersNeutral;
        QLabel* name = numbers_view::label(step.label, look::ladderLabelFont(), text);
        name->setObjectName(QStringLiteral("ladderLabel"));
        name->setWordWrap(false);
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(name);
        if (!step.second.isEmpty()) {
            QLabel* second =
                numbers_view::label(step.second, look::ladderSecondFont(),
                                    step.mark == Mark::current ? look::white : look::numbersNote);
            second->setObjectName(QStringLiteral("ladderSecond"));
            second->setAlignment(Qt::AlignCenter);
            column->addWidget(second);
        }
        row->addWidget(cell, 1);
    }
    return box;
}

QWidget* WhatsappNumbersView::statusCell(const std::optional<WhatsappMetaNumberEntity>& meta) {
    using namespace numbers_view;
    if (meta) {
        return centred(chipWidget(metaStatusChip(*meta), QStringLiteral("statusChip")));
    }
    if (m_loadingMeta) {
        auto* spinner = new ProgressRing(&DashboardPalette::color1, look::smallRingStroke);
        spinner->setFixedSize(look::numbersSpinner, look::numbersSpinner);
        return centred(spinner);
    }
    QLabel* dash = label(QStringLiteral("—"), look::numbersCellFont(), look::numbersDash);
    dash->setObjectName(QStringLiteral("statusDash"));
    return centred(dash);
}

QWidget* WhatsappNumbersView::nameCell(const MerchantWhatsappNumberEntity& number,
                                       const std::optional<WhatsappMetaNumberEntity>& meta) {
    using namespace numbers_view;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("nameCell"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::numbersTightGap);
    QLabel* name = label(displayNameOf(number, meta), look::numbersCellFont(), look::black);
    name->setObjectName(QStringLiteral("displayName"));
    name->setWordWrap(false);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    if (meta)
        if (const std::optional<Chip> chip = nameChip(*meta))
            column->addWidget(chipWidget(*chip, QStringLiteral("nameChip")), 0, Qt::AlignCenter);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    QPushButton* button = nullptr;
    switch (nameAction(number, meta)) {
    case NameAction::none:
        break;
    case NameAction::coexistenceInfo:
        button =
            flatButton(howReviewed.text(), infoIcon, AppTheme::palette().color1, QStringLiteral("nameInfo"));
        connect(button, &QPushButton::clicked, this, [this] { showCoexistenceNameInfo(); });
        break;
    case NameAction::activate:
        button = flatButton(activateNewName.text(), powerIcon, look::numbersSuccess,
                            QStringLiteral("activateName"));
        button->setEnabled(!readOnly);
        connect(button, &QPushButton::clicked, this,
                [this, number] { QCoro::connect(activateName(number), this, [] {}); });
        break;
    case NameAction::change:
        button = flatButton(changeName.text(), pencilIcon, AppTheme::palette().color1,
                            QStringLiteral("changeName"));
        button->setEnabled(!readOnly);
        connect(button, &QPushButton::clicked, this, [this, number] { openChangeName(number); });
        break;
    }
    if (button) column->addWidget(button, 0, Qt::AlignCenter);
    return box;
}

QWidget* WhatsappNumbersView::phoneCell(const MerchantWhatsappNumberEntity& number) {
    using namespace numbers_view;
    const std::optional<WhatsappMetaNumberEntity> meta = metaFor(m_meta, number);
    auto* phone = new QWidget;
    auto* phoneColumn = new QVBoxLayout(phone);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->setSpacing(look::numbersTightGap / 2);
    QLabel* digits =
        label(number.displayPhoneNumber.value_or(QString()).isEmpty() ? QStringLiteral("—")
                                                                      : *number.displayPhoneNumber,
              look::numbersCellFont(), look::black);
    digits->setObjectName(QStringLiteral("phoneNumber"));
    digits->setLayoutDirection(Qt::LeftToRight);
    digits->setWordWrap(false);
    phoneColumn->addWidget(digits, 0, Qt::AlignCenter);
    if (number.isDefault == true) {
        auto* mark = new QWidget;
        auto* markRow = new QHBoxLayout(mark);
        markRow->setContentsMargins(0, 0, 0, 0);
        markRow->setSpacing(look::numbersTightGap);
        markRow->addWidget(new IconView(starSolid, look::chipIcon, look::numbersSuccess));
        markRow->addWidget(
            label(S::current().WHATSAPP_NUMBERS_default(), look::numbersSmallBold(), look::numbersSuccess));
        mark->setObjectName(QStringLiteral("defaultMark"));
        phoneColumn->addWidget(mark, 0, Qt::AlignCenter);
    }
    QLabel* hosting =
        label(hostingLine(runsInCoexistence(number, meta)), look::settingsSmallFont(), look::numbersNote);
    hosting->setObjectName(QStringLiteral("hostingLine"));
    hosting->setAlignment(Qt::AlignCenter);
    phoneColumn->addWidget(hosting);
    if (number.wabaId && !number.wabaId->isEmpty()) {
        QLabel* waba =
            label(QStringLiteral("WABA: ") + *number.wabaId, look::numbersTinyFont(), look::numbersNote);
        waba->setLayoutDirection(Qt::LeftToRight);
        waba->setAlignment(Qt::AlignCenter);
        phoneColumn->addWidget(waba);
    }
    return phone;
}

QWidget* WhatsappNumbersView::qualityCell(const MerchantWhatsappNumberEntity& number) {
    using namespace numbers_view;
    const std::optional<WhatsappMetaNumberEntity> meta = metaFor(m_meta, number);
    auto* qualityBox = new QWidget;
    auto* qualityColumn = new QVBoxLayout(qualityBox);
    qualityColumn->setContentsMargins(0, 0, 0, 0);
    qualityColumn->addWidget(
        templates::whatsappQualityPill(meta ? meta->qualityRating : number.qualityRating), 0,
        Qt::AlignCenter);
    if (!m_meta && !m_loadingMeta) {
        QLabel* limit = label(S::current().WHATSAPP_HEALTH_dailyLimit() + QStringLiteral(": ") +
                                  templates::whatsappTierLabel(number.messagingLimitTier),
                              look::settingsSmallFont(), look::numbersNote);
        limit->setObjectName(QStringLiteral("dailyLimitLine"));
        limit->setAlignment(Qt::AlignCenter);
        qualityColumn->addWidget(limit);
    }
    return qualityBox;
}

QWidget* WhatsappNumbersView::inboundCell(const MerchantWhatsappNumberEntity& number) {
    using namespace numbers_view;
    const bool inbound = number.inboundEnabled != false;
    // The switch keeps showing the stored state until the server agrees.
    auto holder = std::make_shared<QPointer<CustomSwitch>>();
    auto* inboundSwitch = new CustomSwitch(
        [this, number, inbound, holder](bool value) {
            if (*holder) (*holder)->setValue(inbound);
            QCoro::connect(onInboundSwitch(number, value), this, [] {});
        },
        inbound, {.enable = !PageAccess::currentPageIsReadOnly(), .shadowEnabled = false});
    *holder = inboundSwitch;
    inboundSwitch->setObjectName(QStringLiteral("inboundSwitch"));
    inboundSwitch->setToolTip(inbound ? messagesOn.text() : messagesOff.text());
    inboundSwitch->setAccessibleName(inbound ? messagesOn.text() : messagesOff.text());
    return inboundSwitch;
}

QList<RecordColumn<MerchantWhatsappNumberEntity>> WhatsappNumbersView::numberColumns() {
    using namespace numbers_view;
    using Number = MerchantWhatsappNumberEntity;
    const auto share = [](int parts) { return ColumnWidth{.share = parts}; };
    return {
        {.header = [] { return S::current().WHATSAPP_NUMBERS_colPhone(); },
         .cell =
             [](const Number& n) {
                 return l10n::isolate(n.displayPhoneNumber.value_or(QString()), Qt::LeftToRight);
             },
         .width = share(10),
         .mark = [this](const Number& n) { return phoneCell(n); }},
        {.header = [] { return statusAtMeta.text(); },
         .width = share(10),
         .mark = [this](const Number& n) { return statusCell(metaFor(m_meta, n)); }},
        {.header = [] { return displayName.text(); },
         .cell = [this](const Number& n) { return displayNameOf(n, metaFor(m_meta, n)); },
         .width = share(18),
         .mark = [this](const Number& n) { return nameCell(n, metaFor(m_meta, n)); }},
        {.header = [] { return quality.text(); },
         .width = share(5),
         .mark = [this](const Number& n) { return qualityCell(n); }},
        {.header = [] { return customerMessages.text(); },
         .width = share(10),
         .mark = [this](const Number& n) { return inboundCell(n); }},
        {.header = [] { return S::current().WHATSAPP_NUMBERS_colActions(); }, .width = share(10)},
    };
}

} // namespace velmora::channels

#include "moc_whatsapp_numbers_view.cpp"
