#include "features/channels/whatsapp_api_keys_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/template_endpoints.h"
#include "features/channels/api_keys_rules.h"
#include "features/channels/channels_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/list_page.h"
#include "net/api_manager.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroSignal>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace velmora::channels {

namespace api_keys_view {
using l10n::InlineText;
constexpr InlineText title{.en = "API Keys", .ar = "مفاتيح API"};
constexpr InlineText newKey{.en = "New key", .ar = "مفتاح جديد"};
constexpr InlineText introTitle{.en = "Connect your own system", .ar = "اربط نظامك الخاص"};
constexpr InlineText introText{
    .en =
        "Use an API key to send WhatsApp templates and read message status from your own software. Sends are "
        "billed to your wallet like in-app sends.",
    .ar = "استخدم مفتاح API لإرسال قوالب واتساب وقراءة حالة الرسائل من برنامجك الخاص. تُحتسب الرسائل على "
          "محفظتك كما "
          "في التطبيق."};
constexpr InlineText noKeys{.en = "No API keys yet. Create one to connect your system.",
                            .ar = "لا توجد مفاتيح بعد. أنشئ مفتاحًا لربط نظامك."};
constexpr InlineText revoked{.en = "Revoked", .ar = "ملغى"};
constexpr InlineText created{.en = "Created", .ar = "أُنشئ"};
constexpr InlineText lastUsed{.en = "Last used", .ar = "آخر استخدام"};
constexpr InlineText revoke{.en = "Revoke", .ar = "إلغاء"};
constexpr InlineText newKeyTitle{.en = "New API key", .ar = "مفتاح API جديد"};
constexpr InlineText name{.en = "Name", .ar = "الاسم"};
constexpr InlineText nameHint{.en = "e.g. Order system", .ar = "مثال: نظام الطلبات"};
constexpr InlineText createText{.en = "Create", .ar = "إنشاء"};
constexpr InlineText createFailed{.en = "Failed to create key.", .ar = "فشل إنشاء المفتاح."};
constexpr InlineText yourKey{.en = "Your new API key", .ar = "مفتاح API الجديد"};
constexpr InlineText copyNow{.en = "Copy this key now — for security it will never be shown again.",
                             .ar = "انسخ هذا المفتاح الآن — لن يتم عرضه مرة أخرى لأسباب أمنية."};
constexpr InlineText done{.en = "Done", .ar = "تم"};
constexpr InlineText keyCopied{.en = "Key copied to clipboard.", .ar = "تم نسخ المفتاح إلى الحافظة."};
constexpr InlineText revokeTitle{.en = "Revoke key?", .ar = "إلغاء المفتاح؟"};
constexpr InlineText revokeYes{.en = "Revoke", .ar = "إلغاء المفتاح"};
constexpr InlineText webhookTitle{.en = "Status webhook", .ar = "ويب هوك الحالة"};
constexpr InlineText webhookHelpTitle{.en = "What is the status webhook?", .ar = "ما هو ويب هوك الحالة؟"};
constexpr InlineText webhookText{
    .en = "We POST a signed event to your URL on every message status change (sent / delivered / read / "
          "failed).",
    .ar = "نرسل حدثاً موقّعاً إلى رابطك عند كل تغيّر لحالة الرسالة (أُرسلت / سُلّمت / قُرئت / فشلت)."};
constexpr InlineText callback{.en = "Callback URL (https)", .ar = "رابط الاستدعاء (https)"};
constexpr InlineText webhookSaved{.en = "Webhook saved.", .ar = "تم حفظ الويب هوك."};
constexpr InlineText failed{.en = "Failed", .ar = "فشل"};
constexpr InlineText signingSecret{.en = "Signing secret", .ar = "سر التوقيع"};
constexpr InlineText showText{.en = "Show", .ar = "إظهار"};
constexpr InlineText hideText{.en = "Hide", .ar = "إخفاء"};
constexpr InlineText secretCopied{.en = "Secret copied.", .ar = "تم نسخ السر."};
constexpr InlineText regenerate{.en = "Regenerate", .ar = "إعادة توليد"};
constexpr InlineText regenerateTitle{.en = "Regenerate signing secret?", .ar = "إعادة توليد سر التوقيع؟"};
constexpr InlineText regenerateText{
    .en = "Your current secret will stop working immediately. Update your server with the new one.",
    .ar = "سيتوقف السر الحالي عن العمل فوراً. حدّث خادمك بالسر الجديد."};
constexpr InlineText newSecret{.en = "New secret generated.", .ar = "تم توليد سر جديد."};
constexpr InlineText howToVerify{.en = "How to verify", .ar = "كيفية التحقق"};
constexpr InlineText helpIntro{.en = "Instead of repeatedly asking us for the status of a message you sent, "
                                     "give us a URL — and we push each "
                                     "update to it automatically, the moment it happens.",
                               .ar = "بدلاً من سؤالنا المتكرّر عن حالة رسالة أرسلتها، أعطنا رابطاً — وسنرسل "
                                     "إليه كل تحديث تلقائياً لحظة حدوثه."};
constexpr InlineText helpEvents{.en = "We POST a signed event on each of these changes:",
                                .ar = "نرسل حدثاً موقّعاً عند كل من هذه التغييرات:"};
constexpr InlineText helpSigned{
    .en = "Every event is signed with your secret (\u2066X-Velmora-Signature\u2069) so you can confirm it "
          "really came "
          "from Velmora. The manual status lookup still works too.",
    .ar = "كل حدث موقّع بسرّك (\u2066X-Velmora-Signature\u2069) لتتأكّد أنه من فيلمورا فعلاً. كما يبقى الاستعلام "
          "اليدوي عن الحالة متاحاً."};
struct Legend {
    InlineText name;
    InlineText text;
};
constexpr Legend legends[] = {
    {{.en = "Sent", .ar = "أُرسلت"},
     {.en = "Left Velmora toward WhatsApp.", .ar = "غادرت فيلمورا نحو واتساب."}},
    {{.en = "Delivered", .ar = "سُلّمت"},
     {.en = "Reached the customer's phone.", .ar = "وصلت إلى هاتف العميل."}},
    {{.en = "Read", .ar = "قُرئت"}, {.en = "The customer opened it.", .ar = "فتحها العميل."}},
    {{.en = "Failed", .ar = "فشلت"},
     {.en = "Couldn't be delivered — the event carries the reason.",
      .ar = "تعذّر تسليمها — يحمل الحدث السبب."}},
};
constexpr InlineText sampleTitle{.en = "Try it in Postman", .ar = "جرّبه في Postman"};
constexpr InlineText sampleText{
    .en = "Pick an approved template to get a ready-to-run cURL for the send endpoint.",
    .ar = "اختر قالبًا معتمدًا للحصول على أمر cURL جاهز لنقطة الإرسال."};
constexpr InlineText approvedTemplate{.en = "Approved template", .ar = "القالب المعتمد"};
constexpr InlineText noTemplates{.en = "No approved templates yet.", .ar = "لا توجد قوالب معتمدة بعد."};
constexpr InlineText bodyWithValues{.en = "Template body (with your values)", .ar = "نص القالب (مع قيمك)"};
constexpr InlineText copyCurl{.en = "Copy cURL", .ar = "نسخ cURL"};
constexpr InlineText curlCopied{.en = "cURL copied to clipboard.", .ar = "تم نسخ cURL إلى الحافظة."};
constexpr auto kVerifyText = "X-Velmora-Signature: sha256=<hex>\n\n// verify (pseudo):\n"
                             "expected = HMAC_SHA256(secret, rawRequestBody)\n"
                             "valid = hex(expected) == signature.replace(\"sha256=\", \"\")";
constexpr auto kWebhookHint = "https://your-server.example.com/velmora/webhook";

constexpr IconGlyph addIcon = solidIcon(0xF067);        // plus
constexpr IconGlyph plugIcon = solidIcon(0xF1E6);       // plug
constexpr IconGlyph keyIcon = solidIcon(0xF084);        // key
constexpr IconGlyph blockIcon = solidIcon(0xF05E);      // ban
constexpr IconGlyph copyIcon = regularIcon(0xF0C5);     // copy
constexpr IconGlyph bellIcon = solidIcon(0xF0F3);       // bell
constexpr IconGlyph saveIcon = solidIcon(0xF0C7);       // floppy-disk
constexpr IconGlyph renewIcon = solidIcon(0xF021);      // arrows-rotate
constexpr IconGlyph eyeIcon = solidIcon(0xF06E);        // eye
constexpr IconGlyph codeIcon = solidIcon(0xF121);       // code
constexpr IconGlyph tickIcon = solidIcon(0xF00C);       // check
constexpr IconGlyph doubleTickIcon = solidIcon(0xF560); // check-double
constexpr IconGlyph errorIcon = solidIcon(0xF06A);      // circle-exclamation
constexpr IconGlyph warningIcon = solidIcon(0xF071);    // triangle-exclamation

QLabel* text(const QString& value, const QFont& font, const QColor& color, QWidget* parent = nullptr) {
    auto* label = new QLabel(value, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QFont monospace() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(look::settingsMonoSize);
    return font;
}

// A selectable monospace text, always left to right, shown in its `codeBox`.
QLabel* codeText(const QString& value, bool dark, const QString& objectName) {
    auto* label = new QLabel(value);
    label->setObjectName(objectName);
    label->setFont(monospace());
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(dark ? look::codeBoxText : look::black)));
    label->setIndent(look::boxedTextIndent(label->font()));
    return label;
}

Panel* codeBox(QLabel* text, bool dark) {
    auto* box = new Panel(dark ? look::settingsTextBox(look::codeBoxFill, look::codeBoxFill)
                               : look::settingsTextBox(look::settingsBoxFill, look::settingsBoxBorder));
    box->body()->addWidget(text);
    return box;
}

QPushButton* textButton(const QString& label, IconGlyph icon, const QColor& color,
                        const QString& objectName) {
    ButtonLook text = flatButtonLook(color);
    text.paddingX = look::settingsRowGap / 2;
    text.paddingY = look::settingsRowGap / 2;
    text.disabledText = look::inactiveGrey;
    text.icon = icon;
    text.iconSize = look::settingsButtonIcon;
    QPushButton* button = lookButton(label, text);
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

QWidget* card(QWidget* parent, const QColor& fill = look::white) {
    auto* box = new Panel({.fill = fill,
                           .border = look::settingsCardBorder,
                           .radius = look::settingsCardRadius,
                           .padding = look::settingsCardPadding,
                           .gap = look::settingsRowGap},
                          parent);
    box->setObjectName(QStringLiteral("settingsCard"));
    static_cast<void>(box->body()); // its column
    return box;
}

// A card's icon and title; the title's label for the screen to write its text in.
QHBoxLayout* titleRow(IconGlyph icon, const QColor& color, QLabel** title) {
    auto* row = new QHBoxLayout;
    row->setSpacing(look::settingsRowGap);
    row->addWidget(new IconView(icon, look::settingsIcon, color));
    *title = new QLabel;
    (*title)->setFont(look::settingsTitleFont());
    row->addWidget(*title, 1);
    return row;
}

QWidget* pill(const QString& label, const QColor& color, const QColor& fill) {
    auto* box = new DisplayChip(label, {.font = look::settingsSmallFont(),
                                        .paddingX = look::pillPadX,
                                        .paddingY = look::pillPadY,
                                        .radius = look::pillRadiusRound,
                                        .fill = fill,
                                        .text = color});
    box->setObjectName(QStringLiteral("keyStatus"));
    return box;
}

QWidget* webhookHelp() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text(helpIntro.text(), look::settingsTextFont(), look::white));
    column->addWidget(text(helpEvents.text(), look::settingsBoldFont(), look::white));
    const std::pair<IconGlyph, QColor> icons[] = {{tickIcon, look::legendDim},
                                                  {doubleTickIcon, look::legendDim},
                                                  {doubleTickIcon, look::legendRead},
                                                  {errorIcon, look::legendFailed}};
    for (size_t i = 0; i < std::size(legends); ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new IconView(icons[i].first, look::legendTick, icons[i].second), 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(0);
        words->addWidget(text(legends[i].name.text(), look::settingsBoldFont(), look::white));
        words->addWidget(text(legends[i].text.text(), look::settingsSmallFont(), look::legendDim));
        row->addLayout(words, 1);
        column->addLayout(row);
    }
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::legendDim)));
    column->addWidget(line);
    column->addWidget(text(helpSigned.text(), look::settingsTextFont(), look::white));
    return body;
}

// The keys as they are now; a failed call keeps the ones shown (the call has said why).
QCoro::Task<ListAnswer<WhatsappApiKeyEntity>> loadKeys() {
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppApiKeys();
    if (answer.success() != true || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace api_keys_view

WhatsappApiKeysView::WhatsappApiKeysView(QWidget* parent)
    : QWidget(parent)
    , m_list([](const ListRequest<NoListFilter>&) { return api_keys_view::loadKeys(); }) {
    using namespace api_keys_view;
    setObjectName(QStringLiteral("whatsappApiKeys"));
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    ButtonLook newKey = look::settingsFilledButton(AppTheme::palette().color1);
    newKey.disabledFill = look::inactiveGrey;
    newKey.icon = addIcon;
    newKey.iconSize = look::settingsButtonIcon;
    m_newKey = lookButton(QString(), newKey, top);
    m_newKey->setObjectName(QStringLiteral("newApiKey"));
    connect(m_newKey, &QPushButton::clicked, this, [this] { QCoro::connect(promptCreate(), this, [] {}); });
    topRow->addWidget(m_newKey);
    topRow->addStretch(1);

    // The intro, the keys, the webhook and the sample request scroll as one page.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("apiKeysContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, look::settingsPageGap);
    column->setSpacing(look::settingsPageGap);
    column->addWidget(introCard());
    auto* keysHost = new QWidget;
    keysHost->setObjectName(QStringLiteral("apiKeysList"));
    m_keysBox = new QWidget;
    auto* keysColumn = new QVBoxLayout(m_keysBox);
    keysColumn->setContentsMargins(0, 0, 0, 0);
    keysColumn->setSpacing(look::settingsPageGap);
    m_keysPage = new ListPage(
        keysHost, m_list, m_keysBox,
        {.empty = [] { return noKeys.text(); }, .fitRows = true, .scrolls = false, .framed = false});
    m_keysPage->statePanel()->textLabel()->setObjectName(QStringLiteral("noApiKeys"));
    m_keysPage->statePanel()->setEmptyLook(
        {.font = look::settingsTextFont(), .textColour = look::settingsGreyText});
    column->addWidget(keysHost);
    column->addWidget(webhookCard());
    column->addWidget(sampleCard());
    column->addStretch(1);
    m_scroll = transparentScroll(content);
    m_scroll->setObjectName(QStringLiteral("apiKeysBody"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame =
        new TitleWidget(m_scroll, false, QString(), {.loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    // The list's refresh: F5, where a touch screen pulls the list down.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { QCoro::connect(load(), this, [] {}); });

    m_page = new EditorPage<WebhookEntries, api::WebhookConfigRequest>(
        this, webhookEntries(), [this] { return webhookEntries(); }, &checkWebhook);
    // The cards follow the list (load() asks for it with the rest of the page).
    connect(&m_list, &ListQueryBase::changed, this, [this] { showKeys(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    QCoro::connect(load(), this, [] {});
}

WhatsappApiKeysView::~WhatsappApiKeysView() = default;

const QList<WhatsappApiKeyEntity>& WhatsappApiKeysView::keys() const {
    return m_list.rows();
}

WebhookEntries WhatsappApiKeysView::webhookEntries() const {
    return {.url = m_url ? m_url->text() : QString(), .active = m_webhookActive};
}

bool WhatsappApiKeysView::hasChanges() const {
    return m_page->dirty();
}

WizardDropdown* WhatsappApiKeysView::templateChoice() const {
    return sampleCandidates(m_templates).isEmpty() ? nullptr : m_choice;
}

QCoro::Task<> WhatsappApiKeysView::load() {
    using namespace api_keys_view;
    QPointer<WhatsappApiKeysView> self(this);
    ++m_loading;
    m_frame->setLoading(true);
    api::ChannelEndpoints& channels = api::APICaller::instance().channels();
    auto keys = m_list.reload();
    auto templates = api::APICaller::instance().templates().getWhatsAppApprovedTemplates();
    auto webhook = channels.getWhatsAppWebhookConfig();
    // The three are on their way together; each answer stands by itself.
    co_await keys;
    const auto templatesAnswer = co_await templates;
    const auto webhookAnswer = co_await webhook;
    if (!self) co_return;
    if (templatesAnswer.success() == true && templatesAnswer.entity())
        m_templates = *templatesAnswer.entity();
    if (webhookAnswer.success() == true && webhookAnswer.entity()) {
        m_webhook = *webhookAnswer.entity();
        m_url->setText(m_webhook->callbackUrl.value_or(QString()));
        m_webhookActive = m_webhook->isActive.value_or(true);
        m_active->setValue(m_webhookActive);
        m_page->setLoaded(webhookEntries());
    }
    --m_loading;
    m_frame->setLoading(m_loading > 0);
    showWebhook();
    showSample();
}

void WhatsappApiKeysView::retranslate() {
    using namespace api_keys_view;
    m_frame->titleLabel()->setText(api_keys_view::title.text());
    m_newKey->setText(newKey.text());
    m_newKey->setEnabled(!PageAccess::currentPageIsReadOnly());
    m_introTitle->setText(introTitle.text());
    m_introText->setText(introText.text());
    m_webhookTitle->setText(webhookTitle.text());
    // The help's body is made again in the new language, in the place of the old one.
    auto* help = new WidgetTooltip(webhookHelp(), webhookHelpTitle.text(),
                                   {.width = look::keysHelpWidth, .widgetSize = look::settingsIcon});
    help->setObjectName(QStringLiteral("webhookHelp"));
    if (m_webhookHelp) {
        delete m_webhookHeader->replaceWidget(m_webhookHelp, help); // the layout hands back the old item
        m_webhookHelp->hide();
        m_webhookHelp->deleteLater();
    } else {
        m_webhookHeader->addWidget(help);
    }
    m_webhookHelp = help;
    m_webhookText->setText(webhookText.text());
    m_urlBox->setLabel(callback.text());
    if (m_active->title()) m_active->title()->setText(S::current().active());
    m_saveWebhook->setText(S::current().save());
    m_secretTitle->setText(signingSecret.text());
    m_copySecret->setText(S::current().copy());
    m_regenerate->setText(regenerate.text());
    m_verifyTitle->setText(howToVerify.text());
    m_sampleTitle->setText(sampleTitle.text());
    m_sampleText->setText(sampleText.text());
    m_choice->setLabel(approvedTemplate.text());
    m_choice->setAccessibleName(approvedTemplate.text());
    m_noTemplates->setText(noTemplates.text());
    m_bodyTitle->setText(bodyWithValues.text());
    m_copyCurl->setText(copyCurl.text());
    showKeys();
    showWebhook();
}

QWidget* WhatsappApiKeysView::introCard() {
    using namespace api_keys_view;
    QWidget* box = card(nullptr, look::introFill);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addLayout(titleRow(plugIcon, look::introIcon, &m_introTitle));
    m_introText = text(QString(), look::settingsSmallFont(), look::black);
    column->addWidget(m_introText);
    return box;
}

void WhatsappApiKeysView::showKeys() {
    // The cards of the keys as the list holds them now.
    QLayout* column = m_keysBox->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (const WhatsappApiKeyEntity& key : m_list.rows())
        column->addWidget(keyCard(key));
    m_keysBox->setVisible(!m_list.rows().isEmpty());
}

QWidget* WhatsappApiKeysView::keyCard(const WhatsappApiKeyEntity& key) {
    using namespace api_keys_view;
    QWidget* box = card(nullptr);
    box->setProperty("keyId", QVariant::fromValue(key.id.value_or(0)));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* first = new QHBoxLayout;
    auto* keyName = new QLabel(key.name.value_or(QStringLiteral("—")));
    keyName->setObjectName(QStringLiteral("keyName"));
    keyName->setFont(look::settingsBoldFont());
    first->addWidget(keyName, 1);
    const bool isActive = key.isActive == true;
    first->addWidget(isActive ? pill(S::current().active(), look::keyActiveText, look::keyActiveFill)
                              : pill(revoked.text(), look::keyRevokedText, look::keyRevokedFill));
    column->addLayout(first);
    auto* masked = new QLabel(maskedKey(key));
    masked->setObjectName(QStringLiteral("keyPrefix"));
    masked->setFont(monospace());
    column->addWidget(masked);
    QLabel* dates =
        text(created.text() + QStringLiteral(": ") + ltr(keyDate(key.createdAt)) + QStringLiteral("   ·   ") +
                 lastUsed.text() + QStringLiteral(": ") + ltr(keyDate(key.lastUsedAt)),
             look::settingsSmallFont(), look::settingsGreyText);
    dates->setObjectName(QStringLiteral("keyDates"));
    column->addWidget(dates);
    if (isActive) {
        QPushButton* button =
            textButton(revoke.text(), blockIcon, look::settingsDanger, QStringLiteral("revokeKey"));
        button->setEnabled(!PageAccess::currentPageIsReadOnly());
        connect(button, &QPushButton::clicked, this,
                [this, key] { QCoro::connect(promptRevoke(key), this, [] {}); });
        column->addWidget(button, 0, Qt::AlignTrailing);
    }
    return box;
}

QWidget* WhatsappApiKeysView::webhookCard() {
    using namespace api_keys_view;
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    QWidget* box = card(nullptr);
    box->setObjectName(QStringLiteral("webhookCard"));
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    m_webhookHeader = titleRow(bellIcon, look::webhookIcon, &m_webhookTitle);
    column->addLayout(m_webhookHeader);
    m_webhookText = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    column->addWidget(m_webhookText);
    m_urlBox = new CustomTextField(outlinedField(callback.text(), QLatin1String(kWebhookHint)));
    m_url = m_urlBox->input();
    m_url->setObjectName(QStringLiteral("webhookUrl"));
    m_url->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    column->addWidget(m_urlBox);
    auto* row = new QHBoxLayout;
    m_active = new CustomSwitch([this](bool on) { m_webhookActive = on; }, m_webhookActive,
                                {.title = S::current().active(), .shadowEnabled = false});
    m_active->setObjectName(QStringLiteral("webhookActive"));
    row->addWidget(m_active);
    row->addStretch(1);
    m_saveWebhook =
        textButton(QString(), saveIcon, AppTheme::palette().color1, QStringLiteral("saveWebhook"));
    m_saveWebhook->setEnabled(!readOnly);
    connect(m_saveWebhook, &QPushButton::clicked, this,
            [this] { QCoro::connect(saveWebhook(), this, [] {}); });
    row->addWidget(m_saveWebhook);
    column->addLayout(row);

    // The signing secret, once the webhook is set up.
    m_secretBlock = new QWidget;
    m_secretBlock->setObjectName(QStringLiteral("secretBlock"));
    auto* secretColumn = new QVBoxLayout(m_secretBlock);
    secretColumn->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    secretColumn->addWidget(line);
    m_secretTitle = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    secretColumn->addWidget(m_secretTitle);
    m_secret = codeText(QString(), false, QStringLiteral("signingSecret"));
    secretColumn->addWidget(codeBox(m_secret, false));
    auto* actions = new QHBoxLayout;
    m_reveal = textButton(QString(), eyeIcon, AppTheme::palette().color1, QStringLiteral("revealSecret"));
    m_reveal->setEnabled(!readOnly);
    connect(m_reveal, &QPushButton::clicked, this, [this] {
        m_secretShown = !m_secretShown;
        showWebhook();
    });
    actions->addWidget(m_reveal);
    m_copySecret = textButton(QString(), copyIcon, AppTheme::palette().color1, QStringLiteral("copySecret"));
    m_copySecret->setEnabled(!readOnly);
    connect(m_copySecret, &QPushButton::clicked, this, [this] {
        if (PageAccess::currentPageIsReadOnly() || !m_webhook) return;
        QApplication::clipboard()->setText(m_webhook->signingSecret.value_or(QString()));
        toastSuccessShow(secretCopied.text());
    });
    actions->addWidget(m_copySecret);
    m_regenerate = textButton(QString(), renewIcon, look::settingsDanger, QStringLiteral("regenerateSecret"));
    m_regenerate->setEnabled(!readOnly);
    connect(m_regenerate, &QPushButton::clicked, this,
            [this] { QCoro::connect(regenerateWebhookSecret(), this, [] {}); });
    actions->addWidget(m_regenerate);
    actions->addStretch(1);
    secretColumn->addLayout(actions);
    m_lastDelivery = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    m_lastDelivery->setObjectName(QStringLiteral("lastDelivery"));
    secretColumn->addWidget(m_lastDelivery);
    column->addWidget(m_secretBlock);

    m_verifyTitle = new QLabel;
    ExpansionTileOptions verify;
    verify.children = {
        codeBox(codeText(QString::fromLatin1(kVerifyText), true, QStringLiteral("verifyText")), true)};
    verify.dense = true;
    column->addWidget(new CustomExpansionTile(m_verifyTitle, verify));
    return box;
}

void WhatsappApiKeysView::showWebhook() {
    using namespace api_keys_view;
    const bool configured = m_webhook && m_webhook->isConfigured == true;
    m_secretBlock->setVisible(configured);
    if (!configured) return;
    // Shown whole only to a member who may change it, and only when asked.
    const bool whole = m_secretShown && !PageAccess::currentPageIsReadOnly();
    m_secret->setText(whole ? m_webhook->signingSecret.value_or(QString())
                            : maskedSecret(m_webhook->signingSecret));
    m_reveal->setText(whole ? hideText.text() : showText.text());
    const std::optional<QString> delivery = lastDeliveryLine(*m_webhook);
    m_lastDelivery->setText(delivery.value_or(QString()));
    m_lastDelivery->setVisible(delivery.has_value());
}

QWidget* WhatsappApiKeysView::sampleCard() {
    using namespace api_keys_view;
    QWidget* box = card(nullptr);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addLayout(titleRow(codeIcon, look::sampleIcon, &m_sampleTitle));
    m_sampleText = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    column->addWidget(m_sampleText);
    m_noTemplates = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    m_noTemplates->setObjectName(QStringLiteral("noTemplates"));
    column->addWidget(m_noTemplates);
    m_choice = new WizardDropdown(approvedTemplate.text(), false);
    m_choice->setOutlined();
    m_choice->setObjectName(QStringLiteral("sampleTemplate"));
    connect(m_choice, &WizardDropdown::picked, this, [this](int index) {
        const QList<WhatsappTemplateEntity> candidates = sampleCandidates(m_templates);
        if (index >= 0 && index < candidates.size()) chooseTemplate(candidates.at(index).id.value_or(0));
    });
    column->addWidget(m_choice);
    m_sampleBlock = new QWidget;
    auto* sample = new QVBoxLayout(m_sampleBlock);
    sample->setContentsMargins(0, 0, 0, 0);
    sample->setSpacing(look::settingsRowGap);
    m_bodyTitle = text(QString(), look::settingsSmallFont(), look::settingsGreyText);
    sample->addWidget(m_bodyTitle);
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("sampleBody"));
    m_preview->setTextFormat(Qt::RichText);
    m_preview->setWordWrap(true);
    m_preview->setIndent(look::boxedTextIndent(m_preview->font()));
    auto* previewBox = new Panel(look::settingsTextBox(look::settingsBoxFill, look::settingsBoxBorder));
    previewBox->body()->addWidget(m_preview);
    sample->addWidget(previewBox);
    m_command = codeText(QString(), true, QStringLiteral("sampleCommand"));
    m_command->setWordWrap(false);
    sample->addWidget(codeBox(m_command, true));
    m_copyCurl = textButton(QString(), copyIcon, AppTheme::palette().color1, QStringLiteral("copyCurl"));
    connect(m_copyCurl, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(m_command->text());
        toastSuccessShow(curlCopied.text());
    });
    sample->addWidget(m_copyCurl, 0, Qt::AlignTrailing);
    column->addWidget(m_sampleBlock);
    showSample();
    return box;
}

void WhatsappApiKeysView::showSample() {
    using namespace api_keys_view;
    const QList<WhatsappTemplateEntity> candidates = sampleCandidates(m_templates);
    const std::optional<WhatsappTemplateEntity> chosen = chosenSample(candidates, m_selectedTemplateId);
    m_noTemplates->setVisible(candidates.isEmpty());
    m_choice->setVisible(!candidates.isEmpty());
    QList<DropdownItem> items;
    int shown = -1;
    for (const WhatsappTemplateEntity& t : candidates) {
        if (chosen && t.id == chosen->id) shown = int(items.size());
        items.append({.text = sampleLabel(t)});
    }
    m_choice->setItems(std::move(items));
    m_choice->setSelectedIndex(shown);
    m_sampleBlock->setVisible(chosen.has_value());
    if (!chosen) {
        m_command->clear();
        return;
    }
    m_preview->setText(sampleBodyHtml(chosen->bodyContent));
    const bool arabic = chosen->language.value_or(QString()).toLower().startsWith(QLatin1String("ar"));
    m_preview->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    m_preview->setAlignment((arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_command->setText(sampleCurl(*chosen, net::APIManager::instance().apiBase()));
}

QString WhatsappApiKeysView::sampleCommand() const {
    return m_sampleBlock->isHidden() ? QString() : m_command->text();
}

void WhatsappApiKeysView::chooseTemplate(std::optional<qint64> templateId) {
    m_selectedTemplateId = templateId;
    showSample();
}

QCoro::Task<> WhatsappApiKeysView::promptCreate() {
    using namespace api_keys_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappApiKeysView> self(this);
    const std::function<FormCheck<QString>(FormDialog&)> build = [](FormDialog& form) -> FormCheck<QString> {
        auto* box = new CustomTextField(outlinedField({}, nameHint.text()));
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("newKeyName"));
        form.addRow([] { return name.text(); }, box);
        return [field] { return Checked<QString>(field->text().trimmed()); };
    };
    const std::optional<QString> typed =
        co_await showFormDialog<QString>(this, [] { return newKeyTitle.text(); }, build,
                                         {.icon = keyIcon,
                                          .width = look::settingsDialogWidth,
                                          .saveText = [] { return createText.text(); },
                                          .saveName = QStringLiteral("newKeyCreate"),
                                          .cancelName = QStringLiteral("newKeyCancel")});
    if (!self || !typed || typed->isEmpty()) co_return;
    const QString keyName = *typed;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().channels().createWhatsAppApiKey(keyName);
    if (!self || answer.failed()) co_return; // the layer has said why
    const WhatsappApiKeyCreatedEntity* made = answer.entity();
    if (answer.success() != true || !made || !made->apiKey) {
        toastErrorShow(answer.message().isEmpty() ? createFailed.text() : answer.message());
        co_return;
    }
    // The whole key lives only in this frame and in the dialog; the list behind shows its prefix.
    const QString apiKey = *made->apiKey;
    co_await load();
    hold.release();
    if (self) co_await showSecretOnce(apiKey);
}

QCoro::Task<> WhatsappApiKeysView::showSecretOnce(QString apiKey) {
    using namespace api_keys_view;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("newKeyDialog"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* warning = new Panel({.fill = look::keyWarningFill,
                               .border = look::keyWarningBorder,
                               .radius = look::settingsBoxRadius,
                               .padding = look::settingsBoxPadding},
                              body);
    auto* warningText = new QLabel(copyNow.text());
    warningText->setWordWrap(true);
    warning->body()->addWidget(warningText);
    column->addWidget(warning);
    // The key on one line, never cut: the dialog below is made as wide as it needs.
    QLabel* keyText = codeText(apiKey, false, QStringLiteral("newKeyValue"));
    keyText->setWordWrap(false);
    column->addWidget(codeBox(keyText, false));
    const QString hint =
        l10n::arabicInterface()
            ? QStringLiteral("أرسله في ترويسة \"\u2066X-Api-Key\u2069\" إلى "
                             "\u2066api/v1/Messaging/PublicWhatsApp/*\u2069.")
            : QStringLiteral("Send it as the \"X-Api-Key\" header to api/v1/Messaging/PublicWhatsApp/*.");
    column->addWidget(text(hint, look::settingsSmallFont(), look::settingsGreyText, body));
    // The kit's dialog buttons: the copy icon stays beside its word in Arabic too.
    ButtonLook copyLook = dialogTextButtonLook(look::infoText, true);
    copyLook.font = look::formDialogButtonFont();
    copyLook.icon = copyIcon;
    copyLook.iconSize = look::settingsButtonIcon;
    QPushButton* copyButton = lookButton(S::current().copy(), copyLook);
    copyButton->setObjectName(QStringLiteral("newKeyCopy"));
    QPushButton* doneButton =
        dialogTextButton(done.text(), look::infoText, look::formDialogButtonFont(), true);
    doneButton->setObjectName(QStringLiteral("newKeyDone"));
    AlertDialogOptions options;
    options.actions = {copyButton, doneButton};
    options.canBeDismissed = false;
    // Wide enough for the whole key on its one line, with its box's margins on both sides.
    options.width = std::max(look::settingsDialogWidth, body->minimumSizeHint().width() +
                                                            options.padding.left() + options.padding.right());
    AlertDialog* dialog = customAlertDialog({body}, this, keyIcon, yourKey.text(), options);
    if (!dialog) co_return;
    connect(copyButton, &QPushButton::clicked, dialog, [apiKey] {
        QApplication::clipboard()->setText(apiKey);
        toastSuccessShow(keyCopied.text());
    });
    connect(doneButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    co_await untilClosed(dialog);
}

QCoro::Task<> WhatsappApiKeysView::promptRevoke(WhatsappApiKeyEntity key) {
    using namespace api_keys_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappApiKeysView> self(this);
    const QString keyName = key.name.value_or(QString());
    const QString question =
        l10n::arabicInterface()
            ? QStringLiteral("سيتوقف المفتاح \"%1\" عن العمل فورًا. لا يمكن التراجع عن ذلك.").arg(keyName)
            : QStringLiteral("The key \"%1\" will stop working immediately. This cannot be undone.")
                  .arg(keyName);
    if (!key.id) co_return;
    const ConfirmWords words{.yes = revokeYes.text(),
                             .no = S::current().cancel(),
                             .yesFill = look::settingsDanger,
                             .refusedText = failed.text()};
    const auto revoke = [id = *key.id] {
        return api::APICaller::instance().channels().revokeWhatsAppApiKey(id);
    };
    const bool done =
        co_await confirmedCall(this, blockIcon, question, revokeTitle.text(), revoke, {}, words);
    if (self && done) co_await load();
}

QCoro::Task<> WhatsappApiKeysView::saveWebhook() {
    using namespace api_keys_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappApiKeysView> self(this);
    const auto answer = co_await m_page->saveInPlace(
        [](const api::WebhookConfigRequest& request) {
            return api::APICaller::instance().channels().saveWhatsAppWebhookConfig(request);
        },
        webhookSaved.text(), {.refusedText = failed.text()});
    if (!self || !answer) co_return;
    if (answer->entity()) {
        m_webhook = *answer->entity();
        m_webhookActive = m_webhook->isActive.value_or(true);
        m_active->setValue(m_webhookActive);
        m_page->setLoaded(webhookEntries());
    }
    showWebhook();
}

QCoro::Task<> WhatsappApiKeysView::regenerateWebhookSecret() {
    using namespace api_keys_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappApiKeysView> self(this);
    const ConfirmWords words{.yes = regenerate.text(),
                             .no = S::current().cancel(),
                             .yesFill = look::settingsDanger,
                             .refusedText = failed.text()};
    const auto regenerating = [] {
        return api::APICaller::instance().channels().regenerateWhatsAppWebhookSecret();
    };
    const auto made = co_await confirmedReply(this, warningIcon, regenerateText.text(),
                                              regenerateTitle.text(), regenerating, {}, words);
    if (!self || !made) co_return;
    if (made->entity()) {
        m_webhook = *made->entity(); // the address field and the switch stay as they are
        toastSuccessShow(newSecret.text());
    } else {
        toastErrorShow(failed.text());
    }
    showWebhook();
}

} // namespace velmora::channels

#include "moc_whatsapp_api_keys_view.cpp"
