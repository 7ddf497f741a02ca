#include "features/broadcasts/whatsapp_broadcast_compose_view.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/templates/template_preview.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/load_by_id.h"
#include "navigation/router.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora::broadcasts {

using net::Result;

namespace broadcast_composer {
using l10n::InlineText;
constexpr InlineText newTitle{.en = "New broadcast", .ar = "رسالة جماعية جديدة"};
constexpr InlineText editTitle{.en = "Edit draft", .ar = "تعديل المسودة"};
constexpr InlineText saveAsDraft{.en = "Save as draft", .ar = "حفظ كمسودة"};
constexpr InlineText showPricingText{.en = "Show pricing details", .ar = "عرض تفاصيل التسعير"};
constexpr InlineText noTemplates{.en = "No approved templates yet. Create and get a template approved first.",
                                 .ar = "لا توجد قوالب معتمدة بعد. أنشئ قالبًا واحصل على الموافقة أولًا."};
constexpr InlineText campaignName{.en = "Campaign name (optional)", .ar = "اسم الحملة (اختياري)"};
constexpr InlineText campaignHint{.en = "e.g. September re-engagement",
                                  .ar = "مثال: تفعيل العملاء في سبتمبر"};
constexpr InlineText templateLabel{.en = "Template", .ar = "القالب"};
constexpr InlineText utility{.en = "Utility templates", .ar = "قوالب الخدمة"};
constexpr InlineText utilityLine{.en = "Show utility templates instead of marketing ones.",
                                 .ar = "إظهار قوالب الخدمة بدلًا من القوالب التسويقية."};
constexpr InlineText headerDefault{.en = "Header image (uses the template's image by default)",
                                   .ar = "صورة الرأس (تُستخدم صورة القالب افتراضيًا)"};
constexpr InlineText headerSet{.en = "Custom header image set", .ar = "تم تعيين صورة رأس مخصصة"};
constexpr InlineText setImage{.en = "Set image", .ar = "تعيين صورة"};
constexpr InlineText changeImage{.en = "Change image", .ar = "تغيير الصورة"};
constexpr InlineText valueFor{.en = "Value for", .ar = "قيمة"};
constexpr InlineText nameSlot{.en = "Fill a slot with the customer name", .ar = "املأ خانة باسم العميل"};
constexpr InlineText none{.en = "None", .ar = "بدون"};
constexpr InlineText messagePreview{.en = "Message preview", .ar = "معاينة الرسالة"};
constexpr InlineText recipientsHeading{.en = "Recipients", .ar = "المستلمون"};
constexpr InlineText byTag{.en = "By tag", .ar = "حسب الوسم"};
constexpr InlineText allContacts{.en = "All contacts", .ar = "كل جهات الاتصال"};
constexpr InlineText allContactsLine{.en = "Send to every contact who has a phone number.",
                                     .ar = "الإرسال إلى كل جهة اتصال لديها رقم هاتف."};
constexpr InlineText phoneList{.en = "Phone list", .ar = "قائمة الأرقام"};
constexpr InlineText importExcel{.en = "Import Excel", .ar = "استيراد إكسل"};
constexpr InlineText nameColumn{.en = "Name", .ar = "الاسم"};
constexpr InlineText phoneColumn{.en = "Phone", .ar = "الهاتف"};
constexpr InlineText addRowText{.en = "Add row", .ar = "إضافة صف"};
constexpr InlineText note1{
    .en = "Numbers without a country code are treated as numbers from your WhatsApp number's country. For "
          "customers in other countries, include their country code (e.g. 966…).",
    .ar = "الأرقام المكتوبة بدون رمز الدولة تُعامل كأرقام من دولة رقم واتساب الخاص بك. لعملاء الدول الأخرى، "
          "اكتب "
          "الرقم مع رمز دولته (مثل 966…)."};
constexpr InlineText note2{.en = "\"Import Excel\" uses the same sheet as the Contacts export (Name + Phone "
                                 "columns). Opted-out, blocked, "
                                 "and duplicate numbers are removed automatically before sending.",
                           .ar = "«استيراد إكسل» يستخدم نفس ملف تصدير جهات الاتصال (عمودا الاسم والهاتف). "
                                 "تُزال تلقائيًا الأرقام التي ألغت "
                                 "الاشتراك أو المحظورة أو المكررة قبل الإرسال."};
constexpr InlineText noNumbers{.en = "No numbers found (is there a \"Phone\" column?).",
                               .ar = "لم يُعثر على أرقام (هل يوجد عمود «Phone»؟)."};
constexpr InlineText unreadable{.en = "Could not read the file.", .ar = "تعذّر قراءة الملف."};
constexpr InlineText uploadFailed{.en = "Could not upload the image.", .ar = "تعذّر رفع الصورة."};
constexpr InlineText draftUnloaded{.en = "Could not load the draft.", .ar = "تعذّر تحميل المسودة."};
constexpr InlineText pricingTitle{.en = "Pricing details", .ar = "تفاصيل التسعير"};
constexpr InlineText queued{.en = "Broadcast queued — sending has started.",
                            .ar = "تمت جدولة الرسالة — بدأ الإرسال."};
constexpr InlineText draftSaved{.en = "Draft saved.", .ar = "تم حفظ المسودة."};
constexpr InlineText deleteTitle{.en = "Delete draft?", .ar = "حذف المسودة؟"};
constexpr InlineText deleteMessage{.en = "This removes the draft permanently.",
                                   .ar = "سيحذف هذا المسودة نهائيًا."};
constexpr InlineText keep{.en = "Keep", .ar = "إبقاء"};
constexpr InlineText draftDeleted{.en = "Draft deleted.", .ar = "تم حذف المسودة."};
constexpr InlineText byCountry{.en = "By recipient country", .ar = "حسب دولة المستلم"};
constexpr InlineText fallbackNote{.en = "Live exchange rates are unavailable — priced at your last rate.",
                                  .ar = "أسعار الصرف المباشرة غير متاحة — تم التسعير بآخر سعر لديك."};
constexpr InlineText metaNote{
    .en = "The Meta price is billed by WhatsApp to your own account; only the platform fee is deducted from "
          "your "
          "Velmora wallet.",
    .ar = "يُحتسب سعر ميتا من واتساب على حسابك مباشرة؛ ويُخصم من محفظة فيلمورا رسوم المنصة فقط."};
constexpr IconGlyph bookmarkIcon = solidIcon(0xF02E); // bookmark
constexpr IconGlyph trashIcon = solidIcon(0xF1F8);    // trash
constexpr IconGlyph receiptIcon = solidIcon(0xF543);  // receipt
constexpr IconGlyph imageIcon = solidIcon(0xF03E);    // image
constexpr IconGlyph uploadIcon = solidIcon(0xF093);   // upload
constexpr IconGlyph plusIcon = solidIcon(0x2B);       // plus
constexpr IconGlyph closeIcon = solidIcon(0xF00D);    // xmark
constexpr IconGlyph sendIcon = solidIcon(0xF1D8);     // paper-plane
constexpr IconGlyph moneyIcon = solidIcon(0xF3D1);    // money-bill-1

QLabel* caption(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// A control is often rebuilt from its own signal (a row's remove button, the name-slot choice): it leaves
// the form at once and is deleted once its signal has returned.
void discard(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QString slotMark(int slot) {
    return QStringLiteral("{{%1}}").arg(slot);
}

bool succeeded(const Result<Json>& answer) {
    return !answer.failed() && answer.success() == true;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::broadcastDivider)));
    return line;
}

// One priced line: label over its grey line at the start, the amount at the end.
QWidget* pricedLine(const PricedLine& line, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("pricedLine"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(look::broadcastFormGap);
    grid->setVerticalSpacing(0);
    const QColor color = line.color.value_or(look::black);
    auto* label = caption(row, line.bold ? look::broadcastLineBoldFont() : look::broadcastLineFont(), color);
    label->setText(line.label);
    label->setObjectName(QStringLiteral("pricedLabel"));
    auto* amount =
        caption(row, line.bold ? look::broadcastLineBoldFont() : look::broadcastAmountFont(), color);
    amount->setWordWrap(false);
    amount->setText(line.amount);
    amount->setObjectName(QStringLiteral("pricedAmount"));
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    grid->addWidget(label, 0, 0);
    grid->addWidget(amount, 0, 1);
    grid->setColumnStretch(0, 1);
    if (!line.sub.isEmpty()) {
        auto* sub = caption(row, look::broadcastSmallFont(), look::greyText);
        sub->setText(line.sub);
        sub->setObjectName(QStringLiteral("pricedSub"));
        grid->addWidget(sub, 1, 0, 1, 2);
    }
    return row;
}

QWidget* pricingBody(const PricingContent& content) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pricingContent"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::broadcastLineGap);
    auto* headline = caption(body, look::broadcastHeadingFont(), look::black);
    headline->setObjectName(QStringLiteral("pricingHeadline"));
    headline->setText(content.headline);
    column->addWidget(headline);
    if (!content.excluded.isEmpty()) {
        auto* excluded = caption(body, look::broadcastCaptionFont(), look::greyText);
        excluded->setObjectName(QStringLiteral("pricingExcluded"));
        excluded->setText(content.excluded);
        column->addWidget(excluded);
    }
    column->addWidget(divider(body));
    for (qsizetype i = 0; i < content.cost.size(); ++i) {
        if (content.cost.size() > 1 && i == content.cost.size() - 1) column->addWidget(divider(body));
        column->addWidget(pricedLine(content.cost[i], body));
    }
    if (!content.estimateError.isEmpty()) {
        auto* error = caption(body, look::broadcastCaptionFont(), look::broadcastDeepRed);
        error->setText(content.estimateError);
        column->addWidget(error);
    }
    if (!content.byCountry.isEmpty()) {
        auto* heading = caption(body, look::broadcastPillFont(), look::black);
        heading->setText(byCountry.text());
        column->addWidget(heading);
        for (const PricedLine& line : content.byCountry)
            column->addWidget(pricedLine(line, body));
    }
    if (content.balance) {
        column->addWidget(divider(body));
        column->addWidget(pricedLine(*content.balance, body));
        if (content.topUp) column->addWidget(pricedLine(*content.topUp, body));
    }
    if (content.fallbackNote) {
        auto* note = caption(body, look::broadcastSmallFont(), look::greyText);
        note->setText(fallbackNote.text());
        column->addWidget(note);
    }
    if (content.metaNote) {
        auto* note = caption(body, look::broadcastSmallFont(), look::greyText);
        note->setText(metaNote.text());
        column->addWidget(note);
    }
    column->addStretch(1);
    return body;
}

// The price dialog: true when its send button was pressed.
QCoro::Task<bool> askToSend(QWidget* context, BroadcastPreviewEntity preview) {
    const QuestionAnswer answer =
        co_await ask(context, {.icon = moneyIcon,
                               .title = pricingTitle,
                               .words = {.yes = sendButtonText(preview),
                                         .no = [] { return S::current().cancel(); },
                                         .yesFill = look::broadcastWhatsappGreen,
                                         .noColour = AppTheme::palette().color1,
                                         .yesIcon = sendIcon},
                               .body = pricingBody(pricingContent(preview)),
                               .yesEnabled = canSendPreview(preview),
                               .width = look::broadcastDialogWidth,
                               .maxHeight = context ? context->window()->height() : 0});
    co_return answer.yes;
}

bool succeeded(const Result<BroadcastCreatedEntity>& answer) {
    return !answer.failed() && answer.success() == true;
}

// A send (or, `asDraft`, a draft save) of the form: a new broadcast is created; a draft is updated and,
// when sent, started only after its update was taken.
QCoro::Task<SaveAnswer> sendBroadcast(std::optional<qint64> id, api::BroadcastFields fields, bool asDraft) {
    api::TemplateEndpoints& calls = api::APICaller::instance().templates();
    if (!id) co_return SaveAnswer{.refused = !succeeded(co_await calls.createBroadcast(fields, asDraft))};
    const bool updated = succeeded(co_await calls.updateBroadcast(*id, fields));
    if (!updated || asDraft) co_return SaveAnswer{.refused = !updated};
    co_return SaveAnswer{.refused = !succeeded(co_await calls.sendBroadcast(*id))};
}

QString fieldStyle() {
    return QStringLiteral(
               "QLineEdit { border: 1px solid %1; border-radius: %2px; padding: %3px; background: %4; }"
               " QLineEdit:focus { border: 2px solid %5; }")
        .arg(look::css(look::contactEditorFieldBorder))
        .arg(look::contactEditorFieldRadius)
        .arg(look::contactEditorFieldPadding)
        .arg(look::css(look::white), look::css(AppTheme::palette().color1));
}

} // namespace broadcast_composer

QWidget* WhatsappBroadcastComposeView::openDraft(qint64 id) {
    return new LoadById(
        QStringLiteral("/whatsapp/broadcast"),
        [id]() -> QCoro::Task<ByIdOutcome> {
            const Result<BroadcastDetailEntity> detail =
                co_await api::APICaller::instance().templates().getBroadcastDetail(id);
            if (detail.failed()) {
                // The call is a quiet one: its failure is said here, and the list is back.
                toastErrorShow(detail.message().isEmpty() || detail.unanswered()
                                   ? broadcast_composer::draftUnloaded.text()
                                   : detail.message());
                co_return ByIdOutcome{.failed = true};
            }
            const BroadcastDetailEntity* found = detail.entity();
            if (!found || !found->broadcast) co_return ByIdOutcome{};
            co_return ByIdOutcome{.record =
                                      QVariant::fromValue(found->broadcast->sourceJson.value_or(QString()))};
        },
        [id](const QVariant& source) -> QWidget* {
            return new WhatsappBroadcastComposeView(Draft{.id = id, .source = source.toString()});
        });
}

WhatsappBroadcastComposeView::WhatsappBroadcastComposeView(std::optional<Draft> draft, QWidget* parent)
    : QWidget(parent)
    , m_id(draft ? std::optional<qint64>(draft->id) : std::nullopt)
    , m_source(draft ? draft->source : std::nullopt) {
    using namespace broadcast_composer;
    setObjectName(QStringLiteral("broadcastComposer"));
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addStretch(1);
    m_save = flatButton(QStringLiteral("broadcastSaveDraft"), bookmarkIcon, AppTheme::palette().color1, top);
    connect(m_save, &QPushButton::clicked, this, [this] { QCoro::connect(saveDraft(), this, [] {}); });
    topRow->addWidget(m_save);
    if (m_id) {
        m_delete = flatButton(QStringLiteral("broadcastDeleteDraft"), trashIcon, look::broadcastRed, top);
        connect(m_delete, &QPushButton::clicked, this,
                [this] { QCoro::connect(deleteDraft(), this, [] {}); });
        topRow->addWidget(m_delete);
    }

    m_pricing = filledButton(QString(), AppTheme::palette().color1);
    m_pricing->setObjectName(QStringLiteral("broadcastPricing"));
    m_pricing->setIcon(QIcon(iconPixmap(receiptIcon, look::broadcastIcon, look::white)));
    m_pricing->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_pricing, &QPushButton::clicked, this, [this] { QCoro::connect(showPricing(), this, [] {}); });

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_empty = caption(body, look::broadcastEmptyFont(), look::greyText);
    m_empty->setObjectName(QStringLiteral("broadcastNoTemplates"));
    m_empty->setAlignment(Qt::AlignCenter);
    bodyColumn->addWidget(m_empty, 1);
    auto* scroll = transparentScroll(nullptr, body);
    scroll->setObjectName(QStringLiteral("broadcastForm"));
    m_form = new QWidget;
    scroll->setWidget(m_form);
    m_form->setAutoFillBackground(false);
    bodyColumn->addWidget(scroll, 1);
    buildForm();

    m_frame = new TitleWidget(body, true, QString(),
                              {.botChild = m_pricing, .loadingBoolToCheck = true, .topChild = top}, this);
    // The pricing button spans the bar under the page.
    if (QWidget* bar = m_frame->bottomBar(); bar && bar->layout())
        bar->layout()->setAlignment(m_pricing, Qt::AlignBottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        rebuildTemplatePart();
        rebuildRows();
    });
    m_page = new EditorPage<BroadcastEntries, api::BroadcastFields>(
        this, m_entries, [this] { return m_entries; }, &checkBroadcast);
    m_page->leaveWithoutAsking(); // the back arrow closes the composer at any time, asking nothing
    QCoro::connect(load(), this, [] {});
}

void WhatsappBroadcastComposeView::buildForm() {
    using namespace broadcast_composer;
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, look::broadcastCardPadding, look::broadcastCardPadding);
    column->setSpacing(look::broadcastFormGap);

    m_nameBox = new CustomTextField(outlinedField(campaignName.text(), campaignHint.text()), m_form);
    m_name = m_nameBox->input();
    m_name->setObjectName(QStringLiteral("broadcastName"));
    m_name->setMaxLength(look::broadcastNameLength);
    m_nameCount = caption(m_form, look::broadcastSmallFont(), look::greyText);
    m_nameCount->setAlignment(Qt::AlignTrailing);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_entries.name = text;
        m_nameCount->setText(QStringLiteral("%1/%2").arg(text.size()).arg(look::broadcastNameLength));
    });
    column->addWidget(m_nameBox);
    column->addWidget(m_nameCount);

    m_template = new WizardDropdown(templateLabel.text(), false, m_form);
    m_template->setOutlined();
    m_template->setObjectName(QStringLiteral("broadcastTemplate"));
    connect(m_template, &WizardDropdown::picked, this, [this](int index) { chooseVisibleTemplate(index); });
    column->addWidget(m_template);
    m_utility = new QCheckBox(m_form);
    m_utility->setObjectName(QStringLiteral("broadcastUtility"));
    connect(m_utility, &QCheckBox::clicked, this, [this](bool on) { setUtility(on); });
    column->addWidget(m_utility);
    m_utilityLine = caption(m_form, look::broadcastSmallFont(), look::greyText);
    column->addWidget(m_utilityLine);

    m_templatePart = new QWidget(m_form);
    m_templateColumn = new QVBoxLayout(m_templatePart);
    m_templateColumn->setContentsMargins(0, 0, 0, 0);
    m_templateColumn->setSpacing(look::broadcastFormGap);
    column->addWidget(m_templatePart);

    column->addWidget(divider(m_form));
    m_recipientsHeading = caption(m_form, look::broadcastHeadingFont(), look::black);
    column->addWidget(m_recipientsHeading);
    m_byTag = caption(m_form, look::broadcastCaptionFont(), look::greyText);
    column->addWidget(m_byTag);
    m_tagRow = new QWidget(m_form);
    new WrapLayout(m_tagRow, look::broadcastPillGap, look::broadcastPillGap);
    column->addWidget(m_tagRow);
    m_all = new QCheckBox(m_form);
    m_all->setObjectName(QStringLiteral("broadcastAllContacts"));
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) { setAllContacts(on); });
    column->addWidget(m_all);
    m_allLine = caption(m_form, look::broadcastSmallFont(), look::greyText);
    column->addWidget(m_allLine);

    auto* header = new QHBoxLayout;
    m_rowsHeader = lookButton(
        QString(),
        ButtonLook{.focusUnderline = true, .textAlign = Qt::AlignLeft, .font = look::broadcastLineBoldFont()},
        m_form);
    m_rowsHeader->setObjectName(QStringLiteral("broadcastPhoneList"));
    connect(m_rowsHeader, &QPushButton::clicked, this, [this] {
        m_rowsOpen = !m_rowsOpen;
        rebuildRows();
    });
    header->addWidget(m_rowsHeader, 1);
    m_import = flatButton(QStringLiteral("broadcastImport"), uploadIcon, AppTheme::palette().color1, m_form);
    connect(m_import, &QPushButton::clicked, this, [this] { QCoro::connect(importSheet(), this, [] {}); });
    header->addWidget(m_import);
    column->addLayout(header);
    m_rowsPanel = new QWidget(m_form);
    m_rowsPanel->setObjectName(QStringLiteral("broadcastRows"));
    auto* panel = new QVBoxLayout(m_rowsPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    m_rowsScroll = new QScrollArea(m_rowsPanel);
    m_rowsScroll->setWidgetResizable(true);
    m_rowsScroll->setFrameShape(QFrame::NoFrame);
    m_rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->addWidget(m_rowsScroll);
    m_addRow =
        flatButton(QStringLiteral("broadcastAddRow"), plusIcon, AppTheme::palette().color1, m_rowsPanel);
    connect(m_addRow, &QPushButton::clicked, this, [this] { addRow(); });
    panel->addWidget(m_addRow, 0, Qt::AlignLeading);
    column->addWidget(m_rowsPanel);
    m_note1 = caption(m_form, look::broadcastSmallFont(), look::greyText);
    m_note2 = caption(m_form, look::broadcastSmallFont(), look::greyText);
    column->addWidget(m_note1);
    column->addWidget(m_note2);
    column->addStretch(1);
}

void WhatsappBroadcastComposeView::retranslate() {
    using namespace broadcast_composer;
    m_frame->titleLabel()->setText(m_id ? editTitle.text() : newTitle.text());
    setFlatButton(m_save, m_id ? S::current().save() : saveAsDraft.text(), bookmarkIcon,
                  AppTheme::palette().color1);
    if (m_delete) setFlatButton(m_delete, S::current().delete_(), trashIcon, look::broadcastRed);
    m_pricing->setText(showPricingText.text());
    m_empty->setText(noTemplates.text());
    m_nameBox->setLabel(campaignName.text());
    m_name->setPlaceholderText(campaignHint.text());
    m_nameCount->setText(QStringLiteral("%1/%2").arg(m_name->text().size()).arg(look::broadcastNameLength));
    m_template->setLabel(templateLabel.text());
    m_utility->setText(utility.text());
    m_utilityLine->setText(utilityLine.text());
    m_recipientsHeading->setText(recipientsHeading.text());
    m_byTag->setText(byTag.text());
    m_all->setText(allContacts.text());
    m_allLine->setText(allContactsLine.text());
    setFlatButton(m_import, importExcel.text(), uploadIcon, AppTheme::palette().color1);
    setFlatButton(m_addRow, addRowText.text(), plusIcon, AppTheme::palette().color1);
    m_note1->setText(note1.text());
    m_note2->setText(note2.text());
}

QCoro::Task<> WhatsappBroadcastComposeView::load() {
    using namespace broadcast_composer;
    QPointer<WhatsappBroadcastComposeView> self(this);
    m_frame->setLoading(true);
    const Result<QList<WhatsappTemplateEntity>> templates =
        co_await api::APICaller::instance().templates().getWhatsAppApprovedTemplates();
    if (!self) co_return;
    m_templates.clear();
    if (!templates.failed() && templates.entity())
        for (const WhatsappTemplateEntity& t : *templates.entity())
            if (!t.metaDeletedAt) m_templates.append(t);
    const Result<QList<InboxTagEntity>> tags =
        co_await api::APICaller::instance().inbox().getConversationTags();
    if (!self) co_return;
    m_tags = !tags.failed() && tags.entity() ? *tags.entity() : QList<InboxTagEntity>{};
    if (m_source) prefillFromSource(m_entries, m_source, m_templates);
    m_loading = false;
    m_page->setLoaded(m_entries);
    m_name->setText(m_entries.name);
    m_utility->setChecked(m_entries.showUtility);
    m_all->setChecked(m_entries.allContacts);
    m_rowsOpen = !m_entries.rows.isEmpty();
    m_empty->setVisible(m_templates.isEmpty());
    m_form->parentWidget()->parentWidget()->setVisible(!m_templates.isEmpty());
    rebuildTemplatePart();
    rebuildTags();
    rebuildRows();
    m_frame->setLoading(false);
}

void WhatsappBroadcastComposeView::rebuildTemplatePart() {
    using namespace broadcast_composer;
    // The drop-down's entries.
    const QList<WhatsappTemplateEntity> visible = visibleTemplates(m_templates, m_entries.showUtility);
    QList<DropdownItem> items;
    int shown = -1;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const WhatsappTemplateEntity& t = visible[i];
        items.append({.text = t.templateName.value_or(QString()) + QStringLiteral("  (") +
                              t.language.value_or(QString()) + u')'});
        if (m_entries.chosen && t.templateName == m_entries.chosen->templateName &&
            t.language == m_entries.chosen->language && t.id == m_entries.chosen->id)
            shown = int(i);
    }
    m_template->setItems(std::move(items));
    m_template->setSelectedIndex(shown);

    while (QLayoutItem* item = m_templateColumn->takeAt(0)) {
        discard(item->widget());
        delete item->layout();
        delete item;
    }
    m_headerButton = nullptr;
    m_nameSlot = nullptr;
    m_preview = nullptr;
    if (!m_entries.chosen) return;
    if (hasImageHeader(m_entries)) {
        auto* row = new QWidget(m_templatePart);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* text = caption(row, look::broadcastCaptionFont(), look::greyText);
        text->setText(m_entries.headerImageUrl ? headerSet.text() : headerDefault.text());
        line->addWidget(text, 1);
        m_headerButton =
            flatButton(QStringLiteral("broadcastHeaderImage"), imageIcon, AppTheme::palette().color1, row);
        setFlatButton(m_headerButton, m_entries.headerImageUrl ? changeImage.text() : setImage.text(),
                      imageIcon, AppTheme::palette().color1);
        connect(m_headerButton, &QPushButton::clicked, this,
                [this] { QCoro::connect(pickHeaderImage(), this, [] {}); });
        line->addWidget(m_headerButton);
        m_templateColumn->addWidget(row);
    }
    for (int slot = 1; slot <= m_entries.parameters.size(); ++slot) {
        if (m_entries.nameParamIndex == slot) continue;
        CustomTextField::Options options = outlinedField(valueFor.text() + u' ' + slotMark(slot));
        options.text = m_entries.parameters[slot - 1];
        auto* box = new CustomTextField(std::move(options), m_templatePart);
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("broadcastSlot%1").arg(slot));
        field->setProperty("slot", slot);
        connect(field, &QLineEdit::textEdited, this,
                [this, slot](const QString& text) { setSlotText(slot, text); });
        m_templateColumn->addWidget(box);
    }
    if (!m_entries.parameters.isEmpty()) {
        m_nameSlot = new WizardDropdown(nameSlot.text(), false, m_templatePart);
        m_nameSlot->setOutlined();
        m_nameSlot->setObjectName(QStringLiteral("broadcastNameSlot"));
        QList<DropdownItem> slotItems;
        slotItems.append({.text = none.text()});
        for (int slot = 1; slot <= m_entries.parameters.size(); ++slot)
            slotItems.append({.text = slotMark(slot)});
        m_nameSlot->setItems(std::move(slotItems));
        // A stored name slot beyond the slots shows no choice but is kept and sent.
        const qint64 chosen = m_entries.nameParamIndex.value_or(0);
        m_nameSlot->setSelectedIndex(chosen <= m_entries.parameters.size() ? int(chosen) : -1);
        connect(m_nameSlot, &WizardDropdown::picked, this,
                [this](int index) { setNameSlot(index <= 0 ? std::nullopt : std::optional<qint64>(index)); });
        m_templateColumn->addWidget(m_nameSlot);
    }
    auto* previewCaption = caption(m_templatePart, look::broadcastCaptionFont(), look::greyText);
    previewCaption->setText(messagePreview.text());
    m_templateColumn->addWidget(previewCaption);
    const bool textHeader =
        m_entries.chosen->headerType.value_or(QString()).toUpper() == QLatin1String("TEXT");
    templates::TemplatePreviewContent content{.headerType = m_entries.chosen->headerType,
                                              .headerText =
                                                  textHeader ? m_entries.chosen->headerContent : std::nullopt,
                                              .headerImageUrl = effectiveHeaderImage(m_entries),
                                              .body = renderedBody(m_entries),
                                              .footer = m_entries.chosen->footerContent};
    auto* preview = new templates::WhatsappTemplatePreview(content, m_templatePart);
    preview->setObjectName(QStringLiteral("broadcastPreview"));
    preview->setFixedWidth(look::broadcastPreviewWidth);
    m_preview = preview;
    fitPreviewHeight();
    m_templateColumn->addWidget(preview, 0, Qt::AlignLeading);
}

void WhatsappBroadcastComposeView::refreshPreview() {
    using namespace broadcast_composer;
    if (auto* preview = qobject_cast<templates::WhatsappTemplatePreview*>(m_preview);
        preview && preview->bodyLabel())
        preview->bodyLabel()->setText(renderedBody(m_entries));
    fitPreviewHeight();
}

void WhatsappBroadcastComposeView::fitPreviewHeight() {
    // The scrolling form gives a wrapped text no more than its one-line height unless asked.
    if (!m_preview) return;
    m_preview->layout()->activate();
    const int wanted = m_preview->layout()->hasHeightForWidth()
                           ? m_preview->layout()->totalHeightForWidth(look::broadcastPreviewWidth)
                           : m_preview->sizeHint().height();
    m_preview->setMinimumHeight(wanted);
}

void WhatsappBroadcastComposeView::rebuildTags() {
    using namespace broadcast_composer;
    auto* flow = m_tagRow->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    m_byTag->setVisible(!m_tags.isEmpty());
    m_tagRow->setVisible(!m_tags.isEmpty());
    for (const InboxTagEntity& tag : m_tags) {
        const qint64 id = tag.id.value_or(-1);
        Chip* chip = choiceChip(literalAmpersands(tag.name.value_or(QString())), m_tagRow);
        chip->setObjectName(QStringLiteral("broadcastTag"));
        chip->setProperty("tagId", id);
        chip->setChecked(m_entries.tagIds.contains(id));
        connect(chip, &QAbstractButton::clicked, this, [this, id](bool on) { toggleTag(id, on); });
        flow->addWidget(chip);
    }
}

void WhatsappBroadcastComposeView::rebuildRows() {
    using namespace broadcast_composer;
    m_rowsHeader->setText(phoneList.text() + QStringLiteral(" (%1)").arg(m_entries.rows.size()));
    m_rowsPanel->setVisible(m_rowsOpen);
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 5);
    if (!m_entries.rows.isEmpty()) {
        const QString heads[] = {QStringLiteral("#"), nameColumn.text(), phoneColumn.text()};
        for (int c = 0; c < 3; ++c) {
            auto* head = caption(rows, look::broadcastCaptionFont(), look::greyText);
            head->setText(heads[c]);
            grid->addWidget(head, 0, c);
        }
    }
    for (int i = 0; i < m_entries.rows.size(); ++i) {
        const RecipientRow& row = m_entries.rows[i];
        auto* number = caption(rows, look::broadcastCaptionFont(), look::greyText);
        number->setText(QString::number(i + 1));
        number->setFixedWidth(look::broadcastRowNumberWidth);
        auto* name = new QLineEdit(row.name, rows);
        name->setObjectName(QStringLiteral("broadcastRowName"));
        name->setPlaceholderText(nameColumn.text());
        name->setStyleSheet(fieldStyle());
        auto* phone = new QLineEdit(row.phone, rows);
        phone->setObjectName(QStringLiteral("broadcastRowPhone"));
        phone->setPlaceholderText(QStringLiteral("9689…"));
        phone->setLayoutDirection(Qt::LeftToRight);
        phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        phone->setStyleSheet(fieldStyle());
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (i < m_entries.rows.size()) m_entries.rows[i].name = text;
        });
        connect(phone, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (i < m_entries.rows.size()) m_entries.rows[i].phone = text;
        });
        auto* remove = new QToolButton(rows);
        remove->setObjectName(QStringLiteral("broadcastRowRemove"));
        remove->setIcon(QIcon(iconPixmap(closeIcon, look::broadcastIcon, look::greyText)));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QToolButton::clicked, this, [this, i] { removeRow(i); });
        for (QWidget* cell : {static_cast<QWidget*>(name), static_cast<QWidget*>(phone)})
            cell->setFixedHeight(look::broadcastRowHeight - look::broadcastLineGap);
        grid->addWidget(number, i + 1, 0);
        grid->addWidget(name, i + 1, 1);
        grid->addWidget(phone, i + 1, 2);
        grid->addWidget(remove, i + 1, 3);
    }
    discard(m_rowsScroll->takeWidget());
    m_rowsScroll->setWidget(rows);
    const int wanted =
        look::broadcastRowHeight * int(m_entries.rows.size() + (m_entries.rows.isEmpty() ? 0 : 1));
    m_rowsScroll->setFixedHeight(std::clamp(wanted, m_entries.rows.isEmpty() ? 0 : look::broadcastRowHeight,
                                            look::broadcastRowsMaxHeight));
    m_rowsScroll->setVisible(!m_entries.rows.isEmpty());
}

QList<QLineEdit*> WhatsappBroadcastComposeView::slotFields() const {
    using namespace broadcast_composer;
    QList<QLineEdit*> out;
    for (QLineEdit* field : m_templatePart->findChildren<QLineEdit*>())
        if (field->property("slot").isValid()) out.append(field);
    return out;
}

QList<QAbstractButton*> WhatsappBroadcastComposeView::tagChips() const {
    using namespace broadcast_composer;
    return m_tagRow->findChildren<QAbstractButton*>();
}

QList<QLineEdit*> WhatsappBroadcastComposeView::rowFields() const {
    using namespace broadcast_composer;
    return m_rowsScroll->widget() ? m_rowsScroll->widget()->findChildren<QLineEdit*>() : QList<QLineEdit*>{};
}

void WhatsappBroadcastComposeView::chooseVisibleTemplate(int index) {
    using namespace broadcast_composer;
    const QList<WhatsappTemplateEntity> visible = visibleTemplates(m_templates, m_entries.showUtility);
    chooseTemplate(m_entries,
                   index >= 0 && index < visible.size() ? std::optional(visible[index]) : std::nullopt);
    rebuildTemplatePart();
}

void WhatsappBroadcastComposeView::setUtility(bool on) {
    using namespace broadcast_composer;
    m_utility->setChecked(on);
    setShowUtility(m_entries, on);
    rebuildTemplatePart();
}

void WhatsappBroadcastComposeView::setSlotText(int slot, const QString& text) {
    using namespace broadcast_composer;
    if (slot < 1 || slot > m_entries.parameters.size()) return;
    m_entries.parameters[slot - 1] = text;
    refreshPreview();
}

void WhatsappBroadcastComposeView::setNameSlot(std::optional<qint64> slot) {
    using namespace broadcast_composer;
    m_entries.nameParamIndex = slot;
    rebuildTemplatePart();
}

void WhatsappBroadcastComposeView::toggleTag(qint64 tagId, bool on) {
    using namespace broadcast_composer;
    if (on && !m_entries.tagIds.contains(tagId)) m_entries.tagIds.append(tagId);
    if (!on) m_entries.tagIds.removeAll(tagId);
    for (QAbstractButton* chip : tagChips())
        if (chip->property("tagId").toLongLong() == tagId) chip->setChecked(on);
}

void WhatsappBroadcastComposeView::setAllContacts(bool on) {
    using namespace broadcast_composer;
    m_entries.allContacts = on;
    m_all->setChecked(on);
}

void WhatsappBroadcastComposeView::addRow() {
    using namespace broadcast_composer;
    m_entries.rows.append(RecipientRow{});
    rebuildRows();
    if (const QList<QLineEdit*> fields = rowFields(); fields.size() >= 2)
        fields[fields.size() - 2]->setFocus();
}

void WhatsappBroadcastComposeView::removeRow(int index) {
    using namespace broadcast_composer;
    if (index < 0 || index >= m_entries.rows.size()) return;
    m_entries.rows.removeAt(index);
    rebuildRows();
}

void WhatsappBroadcastComposeView::setRow(int index, const RecipientRow& row) {
    using namespace broadcast_composer;
    if (index < 0 || index >= m_entries.rows.size()) return;
    m_entries.rows[index] = row;
    rebuildRows();
}

QCoro::Task<> WhatsappBroadcastComposeView::importSheet() {
    using namespace broadcast_composer;
    QPointer<WhatsappBroadcastComposeView> self(this);
    const QList<platform::FileTypeGroup> types{{S::current().FILES_excelFiles(), {QStringLiteral("xlsx")}}};
    const QStringList picked = platform::FileDialogs::current().openFiles(types, false);
    if (picked.isEmpty()) co_return;
    QFile file(picked.first());
    if (!file.open(QIODevice::ReadOnly)) {
        toastErrorShow(unreadable.text() + u' ' + file.errorString());
        co_return;
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) co_return;
    const QString fileName = QFileInfo(picked.first()).fileName();
    QList<Json> answer;
    {
        LoadingHold hold(this);
        answer = co_await api::APICaller::instance().templates().importBroadcastRecipients(bytes, fileName);
    }
    if (!self) co_return;
    if (answer.isEmpty()) {
        toastErrorShow(noNumbers.text());
        co_return;
    }
    const ImportCount count = mergeImportedRows(m_entries.rows, answer);
    rebuildRows();
    toastSuccessShow(importToast(count));
}

QCoro::Task<> WhatsappBroadcastComposeView::pickHeaderImage() {
    using namespace broadcast_composer;
    QPointer<WhatsappBroadcastComposeView> self(this);
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        toastErrorShow(uploadFailed.text() + u' ' + file.errorString());
        co_return;
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) co_return;
    Result<Json> answer;
    {
        LoadingHold hold(this);
        answer = co_await api::APICaller::instance().templates().uploadTemplateHeaderImage(bytes);
    }
    if (!self) co_return;
    const Json* value = answer.failed() || answer.success() != true ? nullptr : answer.entity();
    const QString address =
        value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
    if (address.isEmpty()) {
        toastErrorShow(uploadFailed.text());
        co_return;
    }
    m_entries.headerImageUrl = address;
    rebuildTemplatePart();
}

void WhatsappBroadcastComposeView::refreshBusy() {
    using namespace broadcast_composer;
    m_save->setEnabled(!m_busy);
    m_pricing->setEnabled(!m_busy);
}

void WhatsappBroadcastComposeView::close() {
    using namespace broadcast_composer;
    if (Router* router = Router::root()) router->back();
}

QCoro::Task<> WhatsappBroadcastComposeView::showPricing() {
    using namespace broadcast_composer;
    QPointer<WhatsappBroadcastComposeView> self(this);
    const Checked<api::BroadcastFields> checked = m_page->check();
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    Result<BroadcastPreviewEntity> answer;
    {
        LoadingHold hold(this);
        answer = co_await api::APICaller::instance().templates().previewBroadcast(checked.request());
    }
    if (!self || answer.failed() || answer.success() != true || !answer.entity()) co_return;
    const BroadcastPreviewEntity preview = *answer.entity();
    const bool go = co_await askToSend(this, preview);
    if (self && go) co_await send();
}

QCoro::Task<> WhatsappBroadcastComposeView::submit(bool asDraft) {
    using namespace broadcast_composer;
    if (m_busy) co_return;
    QPointer<WhatsappBroadcastComposeView> self(this);
    m_busy = true;
    refreshBusy();
    const std::optional<qint64> id = m_id;
    co_await m_page->submit(
        [id, asDraft](const api::BroadcastFields& fields) { return sendBroadcast(id, fields, asDraft); },
        asDraft ? draftSaved.text() : queued.text());
    if (!self) co_return;
    m_busy = false;
    refreshBusy();
}

QCoro::Task<> WhatsappBroadcastComposeView::send() {
    co_await submit(false);
}

QCoro::Task<> WhatsappBroadcastComposeView::saveDraft() {
    co_await submit(true);
}

QCoro::Task<> WhatsappBroadcastComposeView::deleteDraft() {
    using namespace broadcast_composer;
    if (!m_id) co_return;
    QPointer<WhatsappBroadcastComposeView> self(this);
    const bool yes = co_await askBroadcastQuestion(this, deleteTitle.text(), deleteMessage.text(),
                                                   keep.text(), S::current().delete_(), look::broadcastRed);
    if (!yes || !self) co_return;
    const qint64 id = *m_id;
    bool deleted = false;
    {
        LoadingHold hold(this);
        const Result<Json> answer = co_await api::APICaller::instance().templates().deleteBroadcast(id);
        deleted = succeeded(answer);
    }
    if (!self || !deleted) co_return;
    toastSuccessShow(draftDeleted.text());
    close();
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_broadcast_compose_view.cpp"
