#include "features/broadcasts/contact_editor.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/contacts_rules.h"
#include "features/inbox/template_send_picker.h"
#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/field_look.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velmora::broadcasts {

namespace contact_editor {
using l10n::InlineText;
constexpr InlineText newContact{.en = "New contact", .ar = "جهة اتصال جديدة"};
constexpr InlineText details{.en = "Contact details", .ar = "تفاصيل جهة الاتصال"};
constexpr InlineText name{.en = "Name", .ar = "الاسم"};
constexpr InlineText newPhone{.en = "Phone (with country code, e.g. 968…)",
                              .ar = "الهاتف (مع رمز الدولة، مثل 968…)"};
constexpr InlineText phone{.en = "Phone", .ar = "الهاتف"};
constexpr InlineText email{.en = "Email address", .ar = "البريد الإلكتروني"};
constexpr InlineText company{.en = "Company", .ar = "الشركة"};
constexpr InlineText city{.en = "City", .ar = "المدينة"};
constexpr InlineText country{.en = "Country", .ar = "الدولة"};
constexpr InlineText social{.en = "Social profiles (one per line)",
                            .ar = "الحسابات الاجتماعية (واحد في كل سطر)"};
constexpr InlineText optedOut{.en = "This contact opted out of marketing messages.",
                              .ar = "ألغت جهة الاتصال هذه الاشتراك في الرسائل التسويقية."};
constexpr InlineText sendTemplate{.en = "Send a template to start a chat", .ar = "أرسل قالباً لبدء محادثة"};
constexpr InlineText saved{.en = "Saved", .ar = "تم الحفظ"};
constexpr InlineText templateSent{.en = "Template sent — the chat is now in the inbox.",
                                  .ar = "تم إرسال القالب — المحادثة الآن في صندوق الوارد."};
constexpr InlineText couldNotSend{.en = "Could not send.", .ar = "تعذّر الإرسال."};
constexpr IconGlyph personIcon = solidIcon(0xF007); // user
constexpr IconGlyph sendIcon = solidIcon(0xF1D8);   // paper-plane

// The fields of the dialog and what they hold.
struct Fields {
    QLineEdit* name = nullptr;
    QLineEdit* phone = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* company = nullptr;
    QLineEdit* city = nullptr;
    QLineEdit* country = nullptr;
    QPlainTextEdit* social = nullptr;

    [[nodiscard]] ContactEntries entries() const {
        return {.name = name->text(),
                .phone = phone->text(),
                .email = email->text(),
                .company = company->text(),
                .city = city->text(),
                .country = country->text(),
                .social = social->toPlainText()};
    }
};

// The social profiles' box, outlined as the one-line fields are.
QString socialStyle() {
    return QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: %2px; padding: %3px; "
                          "background: %4; }")
        .arg(look::css(look::contactEditorFieldBorder))
        .arg(look::outlinedFieldRadius)
        .arg(look::contactEditorFieldPadding)
        .arg(look::css(look::white));
}

// A field under its caption.
QWidget* labelled(const QString& caption, QWidget* input) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(caption, box);
    label->setFont(look::contactEditorLabelFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    label->setBuddy(input);
    column->addWidget(label);
    input->setParent(box);
    input->setFont(look::contactEditorFieldFont());
    column->addWidget(input);
    return box;
}

// A one-line field under its caption; its input carries the name.
QLineEdit* lineField(QVBoxLayout* column, const QString& caption, const QString& objectName,
                     const QString& text, bool phoneNumber = false, bool readOnly = false) {
    CustomTextField::Options options = outlinedField(caption);
    options.text = text;
    options.forceLtr = phoneNumber;
    if (readOnly) {
        options.readOnly = true;
        options.readOnlyOpacity = 1.0;
        options.fillColor = look::contactEditorReadOnlyFill;
    }
    auto* box = new CustomTextField(std::move(options));
    column->addWidget(box);
    box->input()->setObjectName(objectName);
    if (phoneNumber) box->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    return box->input();
}

// Saves the checked entries; the stored contact closes the editor. A refusal has shown the server's
// message and what was typed stays for another try.
QCoro::Task<std::optional<ContactRowEntity>> saveContact(std::optional<ContactRowEntity> contact,
                                                         ContactEntries entries) {
    const api::ContactRequest request = contactSaveRequest(contact, entries);
    const auto answer = co_await api::APICaller::instance().templates().saveContact(request);
    if (answer.failed() || !answer.entity()) co_return std::nullopt;
    toastSuccessShow(saved.text());
    co_return *answer.entity();
}

// The dialog a widget of the editor sits in.
AlertDialog* editorDialog(QWidget* inside) {
    for (QWidget* up = inside; up; up = up->parentWidget())
        if (auto* dialog = qobject_cast<AlertDialog*>(up)) return dialog;
    return nullptr;
}

QCoro::Task<> startChat(QPointer<AlertDialog> dialog, qint64 contactId) {
    const std::optional<inbox::PickedWhatsAppTemplate> picked =
        co_await inbox::pickWhatsAppTemplateToSend(dialog.data());
    if (!picked || !dialog) co_return;
    const qint64 templateId = picked->template_.id.value_or(0);
    const std::optional<QStringList> parameters = picked->parameters;
    LoadingHold hold(dialog.data());
    const auto answer = co_await api::APICaller::instance().inbox().startConversationWithTemplate(
        contactId, parameters, templateId);
    hold.release();
    if (!dialog) co_return;
    if (!answer.failed()) {
        toastSuccessShow(templateSent.text());
        dialog->closeDialog();
        co_return;
    }
    // The call shows nothing itself: this is the one message.
    toastErrorShow(answer.message().isEmpty() ? couldNotSend.text() : answer.message());
}

} // namespace contact_editor

int contactEditorWidth(int windowWidth) {
    return windowWidth >= look::contactEditorWideFrom ? look::contactEditorWidth
                                                      : windowWidth - look::contactEditorNarrowMargin;
}

QCoro::Task<std::optional<ContactRowEntity>> showContactEditor(QWidget* context,
                                                               std::optional<ContactRowEntity> contact) {
    using namespace contact_editor;
    if (!context) co_return std::nullopt;
    const bool isNew = !contact;
    const ContactEntries start = contactEntries(contact);

    const std::function<FormCheck<ContactEntries>(FormDialog&)> build =
        [&contact, &start, isNew](FormDialog& form) -> FormCheck<ContactEntries> {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("contactEditor"));
        auto* column = new QVBoxLayout(body);
        // The form keeps the gap above the dialog's buttons under the last part (the profiles' box, the
        // template button).
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::contactEditorGap);
        Fields fields;
        fields.name =
            lineField(column, contact_editor::name.text(), QStringLiteral("contactName"), start.name);
        // The number of a contact cannot change.
        fields.phone = lineField(column, isNew ? newPhone.text() : phone.text(),
                                 QStringLiteral("contactPhone"), start.phone, true, !isNew);
        fields.email = lineField(column, email.text(), QStringLiteral("contactEmail"), start.email);
        fields.email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        fields.company = lineField(column, company.text(), QStringLiteral("contactCompany"), start.company);
        auto* place = new QHBoxLayout;
        place->setSpacing(look::contactEditorGap);
        auto* cityColumn = new QVBoxLayout;
        fields.city = lineField(cityColumn, city.text(), QStringLiteral("contactCity"), start.city);
        place->addLayout(cityColumn, 1);
        auto* countryColumn = new QVBoxLayout;
        fields.country =
            lineField(countryColumn, country.text(), QStringLiteral("contactCountry"), start.country);
        place->addLayout(countryColumn, 1);
        column->addLayout(place);
        fields.social = new QPlainTextEdit;
        fields.social->setObjectName(QStringLiteral("contactSocial"));
        fields.social->setStyleSheet(socialStyle());
        fields.social->setPlainText(start.social);
        fields.social->setLayoutDirection(Qt::LeftToRight);
        fields.social->setTabChangesFocus(true);
        fields.social->setFixedHeight(fields.social->fontMetrics().lineSpacing() *
                                          look::contactEditorSocialLines +
                                      2 * look::contactEditorGap + 4);
        column->addWidget(labelled(social.text(), fields.social));

        if (contact) {
            const QList<InboxTagEntity> tags = contact->tags.value_or(QList<InboxTagEntity>{});
            if (!tags.isEmpty()) {
                auto* chips = new QWidget(body);
                chips->setObjectName(QStringLiteral("contactTags"));
                auto* flow = new WrapLayout(chips, look::contactEditorChipGap, look::contactEditorChipGap);
                for (const InboxTagEntity& tag : tags) {
                    auto* chip = new DisplayChip(tag.name.value_or(QString()),
                                                 {.font = look::tagLabelFont(),
                                                  .paddingX = look::tagLabelPaddingX,
                                                  .radius = look::tagLabelRadius,
                                                  .fill = look::contactEditorChipFill,
                                                  .text = look::black},
                                                 chips);
                    flow->addWidget(chip);
                }
                column->addWidget(chips);
            }
            if (contact->marketingOptOut == true) {
                auto* note = new QLabel(optedOut.text(), body);
                note->setObjectName(QStringLiteral("contactOptedOut"));
                note->setWordWrap(true);
                note->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::contactsOptOut)));
                column->addWidget(note);
            }
            if (contact->hasConversation != true) {
                ButtonLook outlined = outlinedButtonLook(look::accentBlue, look::contactEditorFieldBorder);
                outlined.radius = look::contactsButtonRadius;
                outlined.paddingX = look::contactsButtonPaddingX;
                outlined.minHeight = look::contactsButtonHeight;
                outlined.focusBorder = look::accentBlue;
                outlined.font = look::contactsButtonFont();
                outlined.icon = sendIcon;
                outlined.iconSize = look::contactsButtonIcon;
                outlined.enterPresses = true;
                QPushButton* send = lookButton(sendTemplate.text(), outlined, body);
                send->setObjectName(QStringLiteral("contactSendTemplate"));
                column->addWidget(send, 0, Qt::AlignLeading);
                if (contact->id)
                    QObject::connect(send, &QPushButton::clicked, send, [send, id = *contact->id] {
                        const QPointer<AlertDialog> shown(editorDialog(send));
                        if (shown) QCoro::connect(startChat(shown, id), shown.data(), [] {});
                    });
            }
        }

        // Whatever height the dialog has beyond its fields stays below them.
        column->addStretch(1);

        form.addWidget(body);
        return [fields, isNew] { return checkContact(isNew, fields.entries()); };
    };
    const FormSend<ContactEntries, ContactRowEntity> send = [contact](ContactEntries entries) {
        return saveContact(contact, std::move(entries));
    };
    // As tall as its fields, and scrolling only in a window too low for them.
    co_return co_await showFormDialog<ContactEntries, ContactRowEntity>(
        context, [isNew] { return isNew ? newContact.text() : details.text(); }, build, send,
        {.icon = personIcon,
         .width = contactEditorWidth(context->window()->width()),
         .maxHeight = int(context->window()->height() * 0.9),
         .saveName = QStringLiteral("contactSave"),
         .cancelName = QStringLiteral("contactCancel")});
}

} // namespace velmora::broadcasts
