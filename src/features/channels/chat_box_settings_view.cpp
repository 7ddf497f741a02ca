#include "features/channels/chat_box_settings_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "features/channels/channels_look.h"
#include "features/channels/chat_box_rules.h"
#include "features/channels/discard_later.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/colour_swatch.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/progress_line.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoroSignal>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace velmora::channels {

namespace chat_box_view {
using l10n::InlineText;

constexpr IconGlyph refreshIcon = solidIcon(0xF2F9);
constexpr IconGlyph copyIcon = regularIcon(0xF0C5);
constexpr IconGlyph plusIcon = solidIcon(0xF067);
constexpr IconGlyph keyIcon = solidIcon(0xF084);
constexpr IconGlyph saveIcon = solidIcon(0xF0C7);
constexpr IconGlyph globeIcon = solidIcon(0xF0AC);

constexpr InlineText retryLoad{.en = "Could not load the chat box. Try again",
                               .ar = "تعذّر تحميل صندوق الدردشة. حاول مرة أخرى"};
constexpr InlineText notAvailable{.en = "The chat box is not available yet.",
                                  .ar = "صندوق الدردشة غير متاح بعد."};
constexpr InlineText chatBox{.en = "Chat box", .ar = "صندوق الدردشة"};
constexpr InlineText chatBoxSub{
    .en = "Customers chat with you from your websites. Messages arrive in your inbox.",
    .ar = "يتحدث العملاء معك من مواقعك. تصل الرسائل إلى صندوق الوارد."};
constexpr InlineText nowhere{
    .en = "Add a website below (or show it on your Velmora store) — otherwise it shows nowhere.",
    .ar = "أضف موقعاً بالأسفل (أو اعرضه في متجرك على فيلمورا) — وإلا فلن يظهر في أي مكان."};
constexpr InlineText scriptTitle{.en = "Put it on your website", .ar = "ضعه في موقعك"};
constexpr InlineText scriptSub{
    .en = "For your OTHER websites: paste this line before </body> on every page "
          "(WordPress, Shopify, Salla, Zid, "
          "your own).",
    // The tag between isolates (LRI, PDI), so that it reads "</body>" in the line.
    .ar = "لمواقعك الأخرى: الصق هذا السطر قبل \u2066</body>\u2069 في كل صفحة (ووردبريس، "
          "شوبيفاي، سلة، زد، أو موقعك الخاص)."};
constexpr InlineText lineCopied{.en = "Line copied.", .ar = "تم نسخ السطر."};
constexpr InlineText storeTitle{.en = "Show on my Velmora store", .ar = "اعرضه في متجري على فيلمورا"};
constexpr InlineText storeOn{.en = "One switch — no line to paste on your Velmora online store.",
                             .ar = "زر واحد — بدون لصق أي سطر في متجرك الإلكتروني على فيلمورا."};
constexpr InlineText storeOff{.en = "Activate your online store (e-commerce) first.",
                              .ar = "فعّل متجرك الإلكتروني أولاً."};
constexpr InlineText websitesTitle{.en = "Allowed websites", .ar = "المواقع المسموح بها"};
constexpr InlineText websitesSub{
    .en = "Your OTHER websites — the chat box works only on these addresses (your Velmora store is the "
          "switch above).",
    .ar = "مواقعك الأخرى — صندوق الدردشة يعمل على هذه العناوين فقط (متجرك على فيلمورا هو الزر بالأعلى)."};
constexpr InlineText addWebsiteText{.en = "Add website", .ar = "إضافة موقع"};
constexpr InlineText localhost{.en = "Also allow localhost — for testing by your developers",
                               .ar = "السماح أيضاً بـ localhost — لتجارب مطوّريك"};
constexpr InlineText hostHelp{.en = "Only the address, without https:// or pages.",
                              .ar = "العنوان فقط، بدون https:// أو صفحات."};
constexpr InlineText add{.en = "Add", .ar = "إضافة"};
constexpr InlineText notHost{.en = "That is not a website address (example: ",
                             .ar = "هذا ليس عنوان موقع (مثال: "};
constexpr InlineText devTitle{.en = "For your developers (optional)", .ar = "لمطوّريك (اختياري)"};
constexpr InlineText devSub{
    .en = "Only if your website has its own customer login: your server uses this secret key "
          "to tell us who the customer is.",
    .ar = "فقط إذا كان لموقعك تسجيل دخول خاص بعملائه: يستخدم خادمك هذا المفتاح السري ليخبرنا من "
          "هو العميل."};
constexpr InlineText noKey{.en = "No secret key yet", .ar = "لا يوجد مفتاح سري بعد"};
constexpr InlineText createKeyText{.en = "Create key", .ar = "إنشاء مفتاح"};
constexpr InlineText createNewKey{.en = "Create new key", .ar = "إنشاء مفتاح جديد"};
constexpr InlineText shownOnce{.en = "Shown once when created. Never put it in a web page.",
                               .ar = "يظهر مرة واحدة عند إنشائه. لا تضعه أبداً في صفحة موقع."};
constexpr InlineText oldKeyUntil{.en = "The old key still works until ", .ar = "المفتاح القديم يعمل حتى "};
constexpr InlineText renewTitle{.en = "Create a new key?", .ar = "إنشاء مفتاح جديد؟"};
constexpr InlineText renewText{
    .en = "The old key keeps working for 24 hours, then stops. Give the new key to your developers.",
    .ar = "المفتاح القديم يعمل 24 ساعة ثم يتوقف. أعطِ المفتاح الجديد لمطوّريك."};
constexpr InlineText keyTitle{.en = "Your new secret key", .ar = "مفتاحك السري الجديد"};
constexpr InlineText keyNote{
    .en = "Copy it now — it will never be shown again. Keep it on your server only; never "
          "put it in a web page.",
    .ar = "انسخه الآن — لن يُعرض مرة أخرى. احفظه في خادمك فقط، ولا تضعه أبداً في صفحة موقع."};
constexpr InlineText keyCopied{.en = "Key copied.", .ar = "تم نسخ المفتاح."};
constexpr InlineText done{.en = "Done", .ar = "تم"};
constexpr InlineText customerTitle{.en = "Who is the customer?", .ar = "من هو العميل؟"};
constexpr InlineText customerSub{.en = "What we ask before the chat continues.",
                                 .ar = "ما نسأل عنه قبل أن تستمر المحادثة."};
constexpr InlineText askForText{.en = "Ask for:", .ar = "اسأل عن:"};
constexpr InlineText askOptions[] = {{.en = "Nothing", .ar = "لا شيء"},
                                     {.en = "Phone", .ar = "الهاتف"},
                                     {.en = "Email", .ar = "البريد"},
                                     {.en = "Phone or email", .ar = "الهاتف أو البريد"}};
constexpr InlineText after{.en = "After", .ar = "بعد"};
constexpr InlineText messagesFrom{.en = "messages from the customer", .ar = "رسائل من العميل"};
constexpr InlineText beforeFirst{.en = "(0 = before the first)", .ar = "(0 = قبل أول رسالة)"};
constexpr InlineText confirmCode{.en = "Confirm with a code — sent on WhatsApp from",
                                 .ar = "التأكيد برمز — يُرسل على واتساب من"};
constexpr InlineText nameText{.en = "Name:", .ar = "الاسم:"};
constexpr InlineText nameOptions[] = {{.en = "Don't ask", .ar = "لا تسأل"},
                                      {.en = "Optional", .ar = "اختياري"},
                                      {.en = "Required", .ar = "مطلوب"}};
constexpr InlineText codeCost{
    .en = "Each code costs Meta's price for the customer's country, from your Meta account.",
    .ar = "كل رمز يكلّف سعر ميتا لبلد العميل، من حسابك في ميتا."};
constexpr InlineText aiTitle{.en = "Velmora AI in the chat box", .ar = "فيلمورا AI في صندوق الدردشة"};
constexpr InlineText aiMost{.en = "Most AI replies for ONE customer per day:",
                            .ar = "أقصى عدد ردود AI لعميل واحد في اليوم:"};
constexpr InlineText aiHint{
    .en = "After the limit, only your team replies to that customer. Floods from one device "
          "are stopped by Velmora automatically.",
    .ar = "بعد الحد، يرد فريقك فقط على هذا العميل. الرسائل الكثيفة من جهاز واحد توقفها فيلمورا "
          "تلقائياً."};
constexpr InlineText lookTitle{.en = "Look", .ar = "الشكل"};
constexpr InlineText colourText{.en = "Colour:", .ar = "اللون:"};
constexpr InlineText fromStore{.en = "From your store", .ar = "من متجرك"};
constexpr InlineText positionText{.en = "Position:", .ar = "المكان:"};
constexpr InlineText positions[] = {{.en = "Bottom right", .ar = "أسفل اليمين"},
                                    {.en = "Bottom left", .ar = "أسفل اليسار"}};
constexpr InlineText greetingArText{.en = "Greeting (Arabic)", .ar = "الترحيب (عربي)"};
constexpr InlineText greetingEnText{.en = "Greeting (English)", .ar = "الترحيب (إنجليزي)"};
constexpr InlineText whatsappButton{.en = "WhatsApp button in the chat box's top bar",
                                    .ar = "زر واتساب في الشريط العلوي لصندوق الدردشة"};
constexpr InlineText saved{.en = "Chat box saved.", .ar = "تم حفظ صندوق الدردشة."};

QLabel* text(const QString& value, const QFont& font, const QColor& color) {
    auto* label = new QLabel(value);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QLabel* hint(const QString& value, std::optional<QColor> color = std::nullopt) {
    QLabel* label = text(value, look::settingsSmallFont(), color.value_or(look::settingsGreyText));
    label->setObjectName(QStringLiteral("chatBoxHint"));
    return label;
}

// "12 / 300", kept in that order inside a right-to-left line.
QString lengthCounter(qsizetype length, int max) {
    return QChar(0x2066) + QStringLiteral("%1 / %2").arg(length).arg(max) + QChar(0x2069);
}

QFont monospace() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(look::settingsMonoSize);
    return font;
}

struct CardParts {
    QWidget* card;
    QVBoxLayout* column;
};

CardParts card(const QString& title, const QString& objectName, bool dimmed = false,
               const QString& subtitle = {}, QWidget* trailing = nullptr) {
    auto* box = new Panel({.border = look::settingsCardBorder,
                           .radius = qreal(look::settingsCardRadius),
                           .padding = look::settingsCardPadding,
                           .gap = look::settingsRowGap});
    box->setObjectName(objectName);
    QVBoxLayout* column = box->body();
    auto* head = new QHBoxLayout;
    auto* titleLabel = new QLabel(title);
    titleLabel->setFont(look::chatBoxCardTitleFont());
    titleLabel->setWordWrap(true);
    head->addWidget(titleLabel, 1);
    if (trailing) head->addWidget(trailing);
    column->addLayout(head);
    if (!subtitle.isEmpty())
        column->addWidget(text(subtitle, look::settingsSmallFont(), look::chatBoxSubtitle));
    if (dimmed) {
        auto* effect = new QGraphicsOpacityEffect(box);
        effect->setOpacity(look::chatBoxDimmed);
        box->setGraphicsEffect(effect);
    }
    return {box, column};
}

QCheckBox* checkRow(const QString& label, bool value, std::function<void(bool)> onChanged,
                    const QString& objectName) {
    auto* box = new QCheckBox(label);
    box->setObjectName(objectName);
    box->setChecked(value);
    box->setEnabled(static_cast<bool>(onChanged));
    if (onChanged) QObject::connect(box, &QCheckBox::toggled, box, [onChanged](bool on) { onChanged(on); });
    return box;
}

QPushButton* outlined(const QString& label, std::optional<IconGlyph> icon, const QString& objectName) {
    const QColor colour = AppTheme::palette().color1;
    ButtonLook outline = outlinedButtonLook(colour, colour);
    outline.radius = look::settingsBoxRadius;
    outline.paddingX = look::chatBoxButtonPadX;
    outline.paddingY = look::chatBoxChipPadY;
    outline.disabledText = look::inactiveGrey;
    outline.disabledBorder = look::inactiveGrey;
    outline.icon = icon;
    outline.iconSize = look::settingsButtonIcon;
    QPushButton* button = lookButton(label, look::withFocusRing(outline));
    button->setObjectName(objectName);
    return button;
}

QPushButton* choiceChip(const QString& label, bool selected, const QString& objectName) {
    QColor fill = AppTheme::palette().color1;
    fill.setAlpha(look::chatBoxChoiceAlpha);
    ButtonLook choice{.fill = look::white, .border = look::settingsBoxBorder};
    choice.radius = look::chatBoxChipRadius;
    choice.paddingX = look::chatBoxChipPadX;
    choice.paddingY = look::chatBoxChipPadY;
    choice.checkedFill = fill;
    QPushButton* chip = lookButton(label, look::withFocusRing(choice));
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    chip->setChecked(selected);
    return chip;
}

} // namespace chat_box_view

ChatBoxSettingsView::ChatBoxSettingsView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("chatBoxSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_progress = new ProgressLine;
    m_progress->setObjectName(QStringLiteral("chatBoxProgress"));
    m_progress->setBusy(true);
    m_progress->setFixedHeight(look::numbersProgressHeight);
    column->addWidget(m_progress);
    m_scroll = transparentScroll();
    m_scroll->setObjectName(QStringLiteral("chatBoxBody"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own white shows through, whichever frame hosts it.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(m_scroll, 1);
    m_page = new EditorPage<ChatBoxEntries, Json>(
        this, entries(), [this] { return entries(); },
        [this](const ChatBoxEntries& typed) -> Checked<Json> {
            return checkChatBox(m_settings.value_or(ChatBoxSettingsEntity{}), typed);
        });
    m_page->leaveWithoutAsking();
    rebuild();
    l10n::onLanguageChanged(this, [this] { rebuild(); });
    QCoro::connect(load(), this, [] {});
}

void ChatBoxSettingsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool two = width() >= look::chatBoxTwoColumnsFrom;
    if (two != m_twoColumns) {
        m_twoColumns = two;
        rebuild();
    }
}

QCoro::Task<> ChatBoxSettingsView::load() {
    QPointer<ChatBoxSettingsView> self(this);
    m_loading = true;
    rebuild();
    const auto answer = co_await api::APICaller::instance().channels().getChatBoxSettings();
    if (!self) co_return;
    m_loading = false;
    apply(answer.success() == true && answer.entity() ? std::optional(*answer.entity()) : std::nullopt);
    rebuild();
}

void ChatBoxSettingsView::apply(const std::optional<ChatBoxSettingsEntity>& settings) {
    m_settings = settings;
    if (!m_settings) return;
    m_websites = m_settings->allowedWebsites.value_or(QStringList{});
    m_askAfter = QString::number(m_settings->askAfterMessages.value_or(2));
    m_aiLimit = QString::number(m_settings->aiRepliesPerVisitorPerDay.value_or(20));
    m_greetingAr = m_settings->greetingAr.value_or(QString());
    m_greetingEn = m_settings->greetingEn.value_or(QString());
    m_page->setLoaded(entries());
}

ChatBoxEntries ChatBoxSettingsView::entries() const {
    return {.websites = m_websites,
            .askAfter = m_askAfter,
            .aiLimit = m_aiLimit,
            .greetingAr = m_greetingAr,
            .greetingEn = m_greetingEn};
}

QCoro::Task<> ChatBoxSettingsView::save() {
    using namespace chat_box_view;
    if (!m_settings || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<ChatBoxSettingsView> self(this);
    // A box without a number stops it in that box; a refusal has said why and keeps the edits.
    const auto answer = co_await m_page->saveInPlace(
        [](const Json& body) { return api::APICaller::instance().channels().saveChatBoxSettings(body); },
        QString());
    if (!self || !answer || answer->success() != true || !answer->entity()) co_return;
    apply(*answer->entity());
    rebuild();
    toastSuccessShow(saved.text());
}

QCoro::Task<> ChatBoxSettingsView::addWebsite() {
    using namespace chat_box_view;
    QPointer<ChatBoxSettingsView> self(this);
    // A blank field adds nothing; a text that is no host name keeps the dialog open with it.
    const std::function<FormCheck<QString>(FormDialog&)> build = [](FormDialog& form) -> FormCheck<QString> {
        auto* box = new CustomTextField(outlinedField({}, exampleStoreDomain()));
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("websiteField"));
        field->setAccessibleName(addWebsiteText.text());
        box->setFixedWidth(look::chatBoxHostInput);
        form.addWidget(box);
        form.addWidget(hint(hostHelp.text()));
        return [field]() -> Checked<QString> {
            if (field->text().trimmed().isEmpty()) return QString();
            if (const std::optional<QString> host = cleanHost(field->text())) return *host;
            return FieldProblem{QStringLiteral("websiteField"),
                                notHost.text() + exampleStoreDomain() + QStringLiteral(").")};
        };
    };
    const std::optional<QString> host =
        co_await showFormDialog<QString>(this, [] { return addWebsiteText.text(); }, build,
                                         {.icon = globeIcon,
                                          .saveText = [] { return add.text(); },
                                          .saveName = QStringLiteral("websiteAdd"),
                                          .cancelName = QStringLiteral("websiteCancel")});
    if (!self || !host || host->isEmpty() || m_websites.contains(*host)) co_return;
    m_websites.append(*host);
    rebuild();
}

QCoro::Task<> ChatBoxSettingsView::newKey() {
    using namespace chat_box_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    if (!m_settings || m_settings->hasSecretKey != true) {
        co_await createKey();
        co_return;
    }
    QPointer<ChatBoxSettingsView> self(this);
    const bool yes = co_await confirm(this, keyIcon, renewText.text(), renewTitle.text());
    if (self && yes) co_await createKey();
}

QCoro::Task<> ChatBoxSettingsView::createKey() {
    QPointer<ChatBoxSettingsView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().newChatBoxSecretKey();
    hold.release();
    if (!self || answer.failed() || answer.success() != true || !answer.entity()) co_return;
    // The key lives in this frame and in its dialog only; the page keeps its last four characters.
    const QString key = *answer.entity();
    if (key.size() < 4) co_return;
    if (!m_settings) m_settings = ChatBoxSettingsEntity{};
    noteNewKey(*m_settings, key, QDateTime::currentDateTimeUtc());
    rebuild();
    co_await showKey(key);
}

QCoro::Task<> ChatBoxSettingsView::showKey(QString key) {
    using namespace chat_box_view;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("chatBoxKeyDialog"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* note = new Panel({.fill = look::keyWarningFill,
                            .border = look::keyWarningBorder,
                            .radius = look::settingsBoxRadius,
                            .padding = look::settingsBoxPadding});
    note->body()->addWidget(text(keyNote.text(), look::settingsSmallFont(), look::black));
    column->addWidget(note);
    // A key is one long word: it wraps anywhere so that all of it shows, and stays selectable.
    auto* value = new QPlainTextEdit(key);
    value->setObjectName(QStringLiteral("chatBoxKeyValue"));
    value->setFont(monospace());
    value->setReadOnly(true);
    value->setWordWrapMode(QTextOption::WrapAnywhere);
    value->setLayoutDirection(Qt::LeftToRight);
    value->setFixedHeight(3 * value->fontMetrics().lineSpacing() + 2 * look::settingsBoxPadding);
    value->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; border: none; border-radius: %2px; padding: "
                       "%3px; }")
            .arg(look::css(look::settingsBoxFill))
            .arg(look::settingsBoxRadius)
            .arg(look::settingsBoxPadding));
    column->addWidget(value);
    // The kit's dialog buttons: the copy icon stays beside its word in Arabic too.
    ButtonLook copyLook = dialogTextButtonLook(look::infoText, true);
    copyLook.font = look::formDialogButtonFont();
    copyLook.icon = copyIcon;
    copyLook.iconSize = look::settingsButtonIcon;
    QPushButton* copyButton = lookButton(S::current().copy(), copyLook);
    copyButton->setObjectName(QStringLiteral("chatBoxKeyCopy"));
    QPushButton* doneButton =
        dialogTextButton(done.text(), look::infoText, look::formDialogButtonFont(), true);
    doneButton->setObjectName(QStringLiteral("chatBoxKeyDone"));
    AlertDialogOptions options;
    options.actions = {copyButton, doneButton};
    options.canBeDismissed = false;
    options.width = look::chatBoxKeyDialogWidth;
    AlertDialog* dialog = customAlertDialog({body}, this, keyIcon, keyTitle.text(), options);
    if (!dialog) co_return;
    connect(copyButton, &QPushButton::clicked, dialog, [key] {
        QApplication::clipboard()->setText(key);
        toastSuccessShow(keyCopied.text());
    });
    connect(doneButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    co_await untilClosed(dialog);
}

void ChatBoxSettingsView::rebuild() {
    using namespace chat_box_view;
    m_progress->setVisible(m_loading);
    m_twoColumns = width() >= look::chatBoxTwoColumnsFrom;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("chatBoxContent"));
    if (m_loading) {
        // Only the progress line while the settings load.
    } else if (!m_settings) {
        auto* column = new QVBoxLayout(content);
        auto* retry = new QPushButton(
            QIcon(iconPixmap(refreshIcon, look::settingsButtonIcon, AppTheme::palette().color1)),
            retryLoad.text());
        retry->setObjectName(QStringLiteral("chatBoxRetry"));
        retry->setFlat(true);
        connect(retry, &QPushButton::clicked, this, [this] { QCoro::connect(load(), this, [] {}); });
        column->addStretch(1);
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch(1);
    } else {
        auto* first = new QVBoxLayout;
        first->setSpacing(look::chatBoxCardGap);
        if (m_settings->featureEnabled == false) {
            QLabel* notice = text(notAvailable.text(), look::settingsTextFont(), look::black);
            notice->setObjectName(QStringLiteral("chatBoxNotice"));
            auto* noticeBox = new Panel({.fill = look::chatBoxNoticeFill,
                                         .border = look::chatBoxNoticeBorder,
                                         .radius = look::settingsBoxRadius,
                                         .padding = look::settingsBoxPadding});
            noticeBox->body()->addWidget(notice);
            first->addWidget(noticeBox);
        }
        for (QWidget* part : {onOffCard(), scriptCard(), storeCard(), websitesCard(), developersCard()})
            first->addWidget(part);
        first->addStretch(1);
        auto* second = new QVBoxLayout;
        second->setSpacing(look::chatBoxCardGap);
        for (QWidget* part : {customerCard(), aiCard(), lookCard()})
            second->addWidget(part);
        ButtonLook saveLook = look::settingsFilledButton(AppTheme::palette().color1);
        saveLook.paddingX = look::chatBoxSavePadX;
        saveLook.paddingY = look::chatBoxSavePadY;
        saveLook.disabledFill = look::inactiveGrey;
        saveLook.icon = saveIcon;
        saveLook.iconSize = look::settingsButtonIcon;
        QPushButton* saveButton = lookButton(S::current().save(), look::withFocusRing(saveLook));
        saveButton->setObjectName(QStringLiteral("chatBoxSave"));
        saveButton->setEnabled(!PageAccess::currentPageIsReadOnly());
        connect(saveButton, &QPushButton::clicked, this, [this] { QCoro::connect(save(), this, [] {}); });
        second->addWidget(saveButton, 0, Qt::AlignTrailing);
        second->addStretch(1);
        if (m_twoColumns) {
            auto* row = new QHBoxLayout(content);
            row->setContentsMargins(0, 0, 0, look::settingsPageGap);
            row->setSpacing(look::chatBoxCardGap);
            row->addLayout(first, 1);
            row->addLayout(second, 1);
        } else {
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, look::settingsPageGap);
            column->setSpacing(look::chatBoxCardGap);
            column->addLayout(first);
            column->addLayout(second);
        }
    }
    const int scrolled = m_scroll->verticalScrollBar()->value();
    discardLater(m_scroll->takeWidget());
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* ChatBoxSettingsView::onOffCard() {
    using namespace chat_box_view;
    ChatBoxSettingsEntity& s = *m_settings;
    auto* toggle = new CustomSwitch(
        [this](bool on) {
            m_settings->isEnabled = on;
            rebuild();
        },
        s.isEnabled == true, {.shadowEnabled = false});
    toggle->setObjectName(QStringLiteral("chatBoxEnabled"));
    toggle->setAccessibleName(chatBox.text());
    const CardParts parts =
        card(chatBox.text(), QStringLiteral("onOffCard"), false, chatBoxSub.text(), toggle);
    if (showsNowhere(s, m_websites)) {
        QLabel* warning = text(nowhere.text(), look::settingsSmallFont(), look::chatBoxWarning);
        warning->setObjectName(QStringLiteral("showsNowhere"));
        parts.column->addWidget(warning);
    }
    return parts.card;
}

QWidget* ChatBoxSettingsView::scriptCard() {
    using namespace chat_box_view;
    const CardParts parts = card(scriptTitle.text(), QStringLiteral("scriptCard"), false, scriptSub.text());
    const QString line = m_settings->scriptLine.value_or(QString());
    auto* code = new QLabel(line);
    code->setObjectName(QStringLiteral("scriptLine"));
    code->setFont(monospace());
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code->setLayoutDirection(Qt::LeftToRight);
    code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    code->setWordWrap(true);
    code->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::codeBoxText)));
    code->setIndent(look::boxedTextIndent(code->font()));
    auto* codeBox = new Panel(look::settingsTextBox(look::codeBoxFill));
    codeBox->body()->addWidget(code);
    parts.column->addWidget(codeBox);
    QPushButton* copyButton = outlined(S::current().copy(), copyIcon, QStringLiteral("copyScriptLine"));
    copyButton->setEnabled(!line.isEmpty());
    connect(copyButton, &QPushButton::clicked, this, [line] {
        QApplication::clipboard()->setText(line);
        toastSuccessShow(lineCopied.text());
    });
    parts.column->addWidget(copyButton, 0, Qt::AlignLeading);
    return parts.card;
}

QWidget* ChatBoxSettingsView::storeCard() {
    using namespace chat_box_view;
    const bool active = m_settings->ecommerceActivated == true;
    auto* toggle = new CustomSwitch(
        [this](bool on) {
            m_settings->showOnStore = on;
            rebuild();
        },
        active && m_settings->showOnStore == true, {.enable = active, .shadowEnabled = false});
    toggle->setObjectName(QStringLiteral("showOnStore"));
    toggle->setAccessibleName(storeTitle.text());
    return card(storeTitle.text(), QStringLiteral("storeCard"), !active,
                active ? storeOn.text() : storeOff.text(), toggle)
        .card;
}

QWidget* ChatBoxSettingsView::websitesCard() {
    using namespace chat_box_view;
    const CardParts parts =
        card(websitesTitle.text(), QStringLiteral("websitesCard"), false, websitesSub.text());
    if (!m_websites.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new WrapLayout(chips, look::settingsRowGap, look::settingsRowGap / 2);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& host : m_websites) {
            ButtonLook site{.fill = look::settingsBoxFill, .border = look::settingsBoxBorder};
            site.radius = look::chatBoxChipRadius;
            site.paddingX = look::chatBoxButtonPadX;
            site.paddingY = look::chatBoxChipPadY;
            auto* chip = new QPushButton(host + QStringLiteral("  ✕"));
            applyButtonLook(chip, look::withFocusRing(site));
            chip->setObjectName(QStringLiteral("websiteChip"));
            chip->setLayoutDirection(Qt::LeftToRight);
            chip->setToolTip(host);
            chip->setAccessibleName(host);
            connect(chip, &QPushButton::clicked, this, [this, host] {
                m_websites.removeAll(host);
                rebuild();
            });
            flow->addWidget(chip);
        }
        parts.column->addWidget(chips);
    }
    QPushButton* addButton = outlined(addWebsiteText.text(), plusIcon, QStringLiteral("addWebsite"));
    connect(addButton, &QPushButton::clicked, this, [this] { QCoro::connect(addWebsite(), this, [] {}); });
    parts.column->addWidget(addButton, 0, Qt::AlignLeading);
    parts.column->addWidget(checkRow(
        localhost.text(), m_settings->allowTestHosts == true,
        [this](bool on) { m_settings->allowTestHosts = on; }, QStringLiteral("allowTestHosts")));
    return parts.card;
}

QWidget* ChatBoxSettingsView::developersCard() {
    using namespace chat_box_view;
    const CardParts parts = card(devTitle.text(), QStringLiteral("developersCard"), false, devSub.text());
    const bool hasKey = m_settings->hasSecretKey == true;
    auto* box = new Panel({.fill = look::settingsBoxFill,
                           .border = QColor(),
                           .radius = look::settingsBoxRadius,
                           .padding = look::settingsNoticePadding});
    box->setObjectName(QStringLiteral("keyBox"));
    auto* row = new QHBoxLayout;
    box->body()->addLayout(row);
    auto* masked = new QLabel(hasKey ? maskedChatBoxKey(m_settings->secretKeyLast4) : noKey.text());
    masked->setObjectName(QStringLiteral("maskedKey"));
    if (hasKey) {
        masked->setFont(monospace());
        masked->setLayoutDirection(Qt::LeftToRight);
    }
    row->addWidget(masked, 1);
    QPushButton* create = outlined(hasKey ? createNewKey.text() : createKeyText.text(), std::nullopt,
                                   QStringLiteral("createChatBoxKey"));
    create->setEnabled(!PageAccess::currentPageIsReadOnly());
    connect(create, &QPushButton::clicked, this, [this] { QCoro::connect(newKey(), this, [] {}); });
    row->addWidget(create);
    parts.column->addWidget(box);
    parts.column->addWidget(hint(shownOnce.text(), look::settingsDanger));
    if (const std::optional<QString> until = localTime(m_settings->prevSecretKeyExpiresAt)) {
        QLabel* line = hint(oldKeyUntil.text() + *until + u'.');
        line->setObjectName(QStringLiteral("oldKeyUntil"));
        parts.column->addWidget(line);
    }
    return parts.card;
}

QLineEdit* ChatBoxSettingsView::numberBox(QString* value, const QString& objectName) {
    auto* box = new QLineEdit(*value);
    box->setObjectName(objectName);
    box->setFixedWidth(look::chatBoxNumberBox);
    box->setAlignment(Qt::AlignCenter);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(look::chatBoxNumberDigits)), box));
    connect(box, &QLineEdit::textChanged, this, [value](const QString& typed) { *value = typed; });
    return box;
}

QWidget* ChatBoxSettingsView::customerCard() {
    using namespace chat_box_view;
    ChatBoxSettingsEntity& s = *m_settings;
    const CardParts parts =
        card(customerTitle.text(), QStringLiteral("customerCard"), false, customerSub.text());
    const auto choiceRow = [this](const QString& label, const QList<QString>& options, qint64 current,
                                  const QString& prefix, std::function<void(qint64)> onSelect) {
        auto* row = new QWidget;
        auto* flow = new WrapLayout(row, look::settingsRowGap, look::settingsRowGap / 2);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->addWidget(new QLabel(label));
        for (int i = 0; i < options.size(); ++i) {
            QPushButton* chip = choiceChip(options[i], i == current, prefix + QString::number(i));
            connect(chip, &QPushButton::clicked, this, [this, onSelect, i] {
                onSelect(i);
                rebuild();
            });
            flow->addWidget(chip);
        }
        return row;
    };
    QList<QString> asks;
    for (const InlineText& option : askOptions)
        asks << option.text();
    parts.column->addWidget(choiceRow(askForText.text(), asks, s.askFor.value_or(0), QStringLiteral("askFor"),
                                      [this](qint64 key) { chooseAskFor(*m_settings, key); }));
    if (s.askFor.value_or(0) != 0) {
        auto* line = new QWidget;
        auto* flow = new WrapLayout(line, look::settingsRowGap, look::settingsRowGap / 2);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->addWidget(new QLabel(after.text()));
        flow->addWidget(numberBox(&m_askAfter, QStringLiteral("askAfterBox")));
        flow->addWidget(new QLabel(messagesFrom.text()));
        flow->addWidget(hint(beforeFirst.text()));
        parts.column->addWidget(line);
    }
    const bool possible = codesPossible(s);
    const QList<ChatBoxPhoneOptionEntity> numbers =
        s.phoneNumbers.value_or(QList<ChatBoxPhoneOptionEntity>{});
    auto* codeLine = new QWidget;
    auto* codeFlow = new WrapLayout(codeLine, look::settingsRowGap, look::settingsRowGap / 2);
    codeFlow->setContentsMargins(0, 0, 0, 0);
    std::function<void(bool)> toggled;
    if (possible)
        toggled = [this](bool on) {
            m_settings->confirmWithCode = on;
            rebuild();
        };
    codeFlow->addWidget(checkRow(confirmCode.text(), possible && s.confirmWithCode == true, toggled,
                                 QStringLiteral("confirmWithCode")));
    if (numbers.size() >= 2) {
        auto* choice = new WizardDropdown(QString(), false);
        choice->setOutlined();
        choice->setObjectName(QStringLiteral("codeNumber"));
        choice->setAccessibleName(confirmCode.text());
        choice->setFixedWidth(look::chatBoxHostInput);
        QList<DropdownItem> items;
        int shown = 0;
        for (int i = 0; i < numbers.size(); ++i) {
            items.append(
                {.text = QChar(0x2066) + numbers[i].displayPhoneNumber.value_or(QString()) + QChar(0x2069)});
            if (s.codePhoneNumberId && numbers[i].id == s.codePhoneNumberId) shown = i;
        }
        choice->setItems(std::move(items));
        choice->setSelectedIndex(shown);
        choice->setPickEnabled(possible);
        connect(choice, &WizardDropdown::picked, this, [this, numbers](int index) {
            m_settings->codePhoneNumberId = numbers.at(index).id.value_or(0);
        });
        codeFlow->addWidget(choice);
    } else if (numbers.size() == 1) {
        auto* only = new QLabel(numbers.first().displayPhoneNumber.value_or(QString()));
        only->setObjectName(QStringLiteral("codeNumberOnly"));
        only->setFont(look::numbersCellFont());
        only->setLayoutDirection(Qt::LeftToRight);
        codeFlow->addWidget(only);
    }
    parts.column->addWidget(codeLine);
    if (const std::optional<StatusLine> line = codeHint(s)) {
        QLabel* label = hint(line->text, line->color);
        label->setObjectName(QStringLiteral("codeHint"));
        parts.column->addWidget(label);
    }
    QList<QString> names;
    for (const InlineText& option : nameOptions)
        names << option.text();
    parts.column->addWidget(choiceRow(nameText.text(), names, s.nameMode.value_or(1),
                                      QStringLiteral("nameMode"),
                                      [this](qint64 key) { m_settings->nameMode = key; }));
    parts.column->addWidget(hint(codeCost.text()));
    return parts.card;
}

QWidget* ChatBoxSettingsView::aiCard() {
    using namespace chat_box_view;
    const bool on = m_settings->aiAutoReplyOn == true;
    const QString subtitle = l10n::arabicInterface()
                                 ? QStringLiteral("يتبع مفتاح الرد الآلي بالذكاء الاصطناعي (الآن: ") +
                                       (on ? QStringLiteral("مفعّل") : QStringLiteral("متوقف")) +
                                       QStringLiteral("). يُحاسب كالمعتاد.")
                                 : QStringLiteral("Follows your AI auto-reply switch (now: ") +
                                       (on ? QStringLiteral("On") : QStringLiteral("Off")) +
                                       QStringLiteral("). Billed as usual.");
    const CardParts parts = card(aiTitle.text(), QStringLiteral("aiCard"), false, subtitle);
    auto* line = new QWidget;
    auto* flow = new WrapLayout(line, look::settingsRowGap, look::settingsRowGap / 2);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new QLabel(aiMost.text()));
    flow->addWidget(numberBox(&m_aiLimit, QStringLiteral("aiLimitBox")));
    parts.column->addWidget(line);
    parts.column->addWidget(hint(aiHint.text()));
    return parts.card;
}

QWidget* ChatBoxSettingsView::lookCard() {
    using namespace chat_box_view;
    ChatBoxSettingsEntity& s = *m_settings;
    const CardParts parts = card(lookTitle.text(), QStringLiteral("lookCard"));
    auto* colours = new QWidget;
    auto* flow = new WrapLayout(colours, look::settingsRowGap, look::settingsRowGap / 2);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new QLabel(colourText.text()));
    QPushButton* store = choiceChip(fromStore.text(), !s.color, QStringLiteral("colourFromStore"));
    connect(store, &QPushButton::clicked, this, [this] {
        m_settings->color.reset();
        rebuild();
    });
    flow->addWidget(store);
    // White-edged dots; the chosen one's edge is black.
    auto* swatches = new SwatchRow(chatBoxSwatches(), s.color.value_or(QString()),
                                   {.side = look::chatBoxSwatch,
                                    .radius = look::chatBoxSwatch / 2.0,
                                    .border = look::white,
                                    .borderWidth = look::chatBoxSwatchRing,
                                    .chosenBorder = look::black,
                                    .chosenBorderWidth = look::chatBoxSwatchChosenRing},
                                   look::settingsRowGap, QStringLiteral("colourSwatch"));
    for (ColourSwatch* swatch : swatches->swatches())
        swatch->setObjectName(QStringLiteral("swatch") + swatch->accessibleName().mid(1));
    connect(swatches, &SwatchRow::picked, this, [this](const QString& colour) {
        m_settings->color = colour;
        rebuild();
    });
    flow->addWidget(swatches);
    parts.column->addWidget(colours);
    auto* placeRow = new QWidget;
    auto* placeFlow = new WrapLayout(placeRow, look::settingsRowGap, look::settingsRowGap / 2);
    placeFlow->setContentsMargins(0, 0, 0, 0);
    placeFlow->addWidget(new QLabel(positionText.text()));
    for (int i = 0; i < 2; ++i) {
        QPushButton* chip =
            choiceChip(positions[i].text(), s.position.value_or(0) == i, QStringLiteral("position%1").arg(i));
        connect(chip, &QPushButton::clicked, this, [this, i] {
            m_settings->position = i;
            rebuild();
        });
        placeFlow->addWidget(chip);
    }
    parts.column->addWidget(placeRow);
    const auto greeting = [&parts](const QString& label, QString* value, const QString& placeholder,
                                   const QString& objectName) {
        CustomTextField::Options options = outlinedField(label, placeholder);
        options.text = *value;
        auto* box = new CustomTextField(std::move(options));
        QLineEdit* field = box->input();
        field->setObjectName(objectName);
        field->setMaxLength(look::chatBoxGreetingMax);
        field->setAccessibleName(label);
        QLabel* counter = hint(lengthCounter(value->size(), look::chatBoxGreetingMax));
        counter->setAlignment(Qt::AlignTrailing);
        connect(field, &QLineEdit::textChanged, counter, [value, counter](const QString& typed) {
            *value = typed;
            counter->setText(lengthCounter(typed.size(), look::chatBoxGreetingMax));
        });
        parts.column->addWidget(box);
        parts.column->addWidget(counter);
    };
    greeting(greetingArText.text(), &m_greetingAr, QStringLiteral("أهلاً بك! كيف نقدر نساعدك اليوم؟"),
             QStringLiteral("greetingAr"));
    greeting(greetingEnText.text(), &m_greetingEn, QStringLiteral("Hi! How can we help you today?"),
             QStringLiteral("greetingEn"));
    parts.column->addWidget(checkRow(
        whatsappButton.text(), s.showWhatsAppButton != false,
        [this](bool on) { m_settings->showWhatsAppButton = on; }, QStringLiteral("showWhatsAppButton")));
    return parts.card;
}

} // namespace velmora::channels

#include "moc_chat_box_settings_view.cpp"
