#pragma once

// What the conversation screen's two sources share: its texts, its icons and the small widgets and
// checks both build with. Only whatsapp_conversation_view.cpp and whatsapp_conversation_actions.cpp
// include it.

#include "features/inbox/inbox_look.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "l10n/inline_text.h"
#include "net/result.h"
#include "ui/icon_font.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace velmora::inbox {

namespace conversation_view_texts {
using l10n::InlineText;
constexpr InlineText stageTooltip{.en = "Sales stage", .ar = "مرحلة البيع"};
constexpr InlineText setStage{.en = "Set stage ▾", .ar = "مرحلة البيع ▾"};
constexpr InlineText next{.en = "Next", .ar = "التالي"};
constexpr InlineText editContact{.en = "Edit contact", .ar = "تعديل جهة الاتصال"};
constexpr InlineText forward{.en = "Forward", .ar = "تحويل"};
constexpr InlineText react{.en = "React", .ar = "تفاعل"};
constexpr InlineText copied{.en = "Copied", .ar = "تم النسخ"};
constexpr InlineText emoji{.en = "Emoji", .ar = "Emoji"};
constexpr InlineText record{.en = "Record a voice note", .ar = "تسجيل رسالة صوتية"};
constexpr InlineText tags{.en = "Tags", .ar = "الوسوم"};
constexpr InlineText manage{.en = "Manage", .ar = "إدارة"};
constexpr InlineText noTags{.en = "No tags yet. Create one via \"Manage\".",
                            .ar = "لا توجد وسوم. أنشئ وسمًا من «إدارة»."};
constexpr InlineText reapply{.en = "Reapply (new booking)", .ar = "إعادة تطبيق (حجز جديد)"};
constexpr InlineText remove{.en = "Remove", .ar = "إزالة"};
constexpr InlineText recorded{.en = "Recorded a new booking for this contact",
                              .ar = "تم تسجيل حجز جديد لهذا العميل"};
constexpr InlineText couldNotRecord{.en = "Could not record", .ar = "تعذر التسجيل"};
constexpr InlineText mediaUnavailable{.en = "Media unavailable", .ar = "الوسائط غير متوفرة"};
constexpr InlineText saved{.en = "Saved", .ar = "تم الحفظ"};
constexpr InlineText couldNotSave{.en = "Could not save the file", .ar = "تعذّر حفظ الملف"};
constexpr InlineText video{.en = "Video", .ar = "فيديو"};
constexpr InlineText videoHint{.en = "MP4 or 3GP, up to 16 MB", .ar = "MP4 أو 3GP، حتى 16 ميجابايت"};
constexpr InlineText pasteEntry{.en = "Paste from clipboard", .ar = "لصق من الحافظة"};
constexpr InlineText pasteHint{.en = "A copied image or file (Ctrl+V)", .ar = "صورة أو ملف تم نسخه (Ctrl+V)"};
constexpr InlineText clipboardEmpty{.en = "No image or file in the clipboard",
                                    .ar = "لا توجد صورة أو ملف في الحافظة"};
constexpr InlineText onlyWhatsApp{.en = "Attachments are only supported on WhatsApp",
                                  .ar = "المرفقات متاحة على واتساب فقط"};
constexpr InlineText sendAttachment{.en = "Send attachment", .ar = "إرسال مرفق"};
constexpr InlineText captionHint{.en = "Add a caption (optional)", .ar = "أضف تعليقًا (اختياري)"};
constexpr InlineText send{.en = "Send", .ar = "إرسال"};
constexpr InlineText dropHere{.en = "Drop the file to send", .ar = "أفلت الملف للإرسال"};
constexpr InlineText oneAtATime{.en = "One file at a time — sending the first",
                                .ar = "يتم إرسال ملف واحد في كل مرة — تم أخذ الأول"};
constexpr InlineText discardRecording{.en = "Discard recording", .ar = "حذف التسجيل"};
constexpr InlineText sendVoiceNote{.en = "Send voice note", .ar = "إرسال الرسالة الصوتية"};
constexpr InlineText recordingHint{.en = "Recording… press send when done",
                                   .ar = "جارٍ التسجيل… اضغط إرسال عند الانتهاء"};
constexpr InlineText microphoneRefused{.en = "Microphone access was not allowed",
                                       .ar = "لم يتم السماح باستخدام الميكروفون"};
// Shown on Windows only.
[[maybe_unused]] constexpr InlineText microphoneWindows{
    .en = "Couldn't access the microphone. Check it's connected and that \"Let desktop apps access your "
          "microphone\" is on in Windows Settings → Privacy & security → Microphone.",
    .ar = "تعذّر الوصول إلى الميكروفون. تأكد من توصيله ومن تفعيل \"السماح لتطبيقات سطح المكتب بالوصول إلى "
          "الميكروفون\" في إعدادات Windows ← الخصوصية والأمان ← الميكروفون."};
constexpr InlineText microphoneOther{
    .en = "Couldn't access the microphone. Check that it's allowed for this app.",
    .ar = "تعذّر الوصول إلى الميكروفون. تأكد من السماح به لهذا التطبيق."};
constexpr InlineText recordingNotSaved{.en = "The recording couldn't be saved", .ar = "تعذّر حفظ التسجيل"};
constexpr InlineText recordingTooShort{.en = "Recording too short", .ar = "التسجيل قصير جداً"};
constexpr InlineText contactName{.en = "Contact name", .ar = "اسم جهة الاتصال"};
constexpr InlineText renameHint{
    .en = "This name is used in the platform only — it is not saved to WhatsApp on your phone. Leave it "
          "empty to "
          "use their WhatsApp name.",
    .ar = "يظهر هذا الاسم في المنصة فقط، ولا يتم حفظه في واتساب على هاتفك. اتركه فارغًا لاستخدام اسم واتساب."};
constexpr InlineText nameSaved{.en = "Name saved", .ar = "تم حفظ الاسم"};
constexpr InlineText nameNotSaved{.en = "Could not save the name", .ar = "تعذّر حفظ الاسم"};
constexpr InlineText cancelSelection{.en = "Cancel selection", .ar = "إلغاء التحديد"};
constexpr InlineText selectedSuffix{.en = " selected", .ar = " محددة"};
constexpr InlineText forwarded{.en = "Forwarded", .ar = "تم التحويل"};
constexpr InlineText couldNotForward{.en = "Could not forward", .ar = "تعذّر التحويل"};
constexpr InlineText forwardResult{.en = "Forward result", .ar = "نتيجة التحويل"};
constexpr InlineText ok{.en = "OK", .ar = "حسنًا"};
constexpr InlineText goneFromWhatsApp{
    .en =
        "No longer on WhatsApp's servers (media is kept for 7 days), and it was never opened on this device.",
    .ar = "لم يعد متوفراً على خوادم واتساب (تُحفظ الوسائط 7 أيام فقط)، ولم يُفتح على هذا الجهاز من قبل."};
} // namespace conversation_view_texts

namespace conversation_view {

constexpr IconGlyph backIcon = solidIcon(0xF060);        // arrow-left
constexpr IconGlyph pencilIcon = solidIcon(0xF303);      // pencil
constexpr IconGlyph quietIcon = solidIcon(0xF1F6);       // bell-slash
constexpr IconGlyph clipIcon = solidIcon(0xF0C6);        // paperclip
constexpr IconGlyph smileIcon = regularIcon(0xF118);     // face-smile
constexpr IconGlyph keyboardIcon = regularIcon(0xF11C);  // keyboard
constexpr IconGlyph micIcon = solidIcon(0xF130);         // microphone
constexpr IconGlyph sendGlyph = solidIcon(0xF1D8);       // paper-plane
constexpr IconGlyph clockIcon = regularIcon(0xF017);     // clock
constexpr IconGlyph templateGlyph = regularIcon(0xF15C); // file-lines
constexpr IconGlyph closeGlyph = solidIcon(0xF00D);      // xmark
constexpr IconGlyph replyIcon = solidIcon(0xF3E5);       // reply
constexpr IconGlyph copyIcon = regularIcon(0xF0C5);      // copy
constexpr IconGlyph saveIcon = solidIcon(0xF019);        // download
constexpr IconGlyph forwardIcon = solidIcon(0xF064);     // share
constexpr IconGlyph reactIcon = regularIcon(0xF118);     // face-smile
constexpr IconGlyph repeatIcon = solidIcon(0xF363);      // repeat
constexpr IconGlyph tagIcon = solidIcon(0xF02B);         // tag
constexpr IconGlyph gearIcon = solidIcon(0xF013);        // gear
constexpr IconGlyph imageIcon = regularIcon(0xF03E);     // image
constexpr IconGlyph videoIcon = solidIcon(0xF03D);       // video
constexpr IconGlyph fileIcon = solidIcon(0xF15B);        // file
constexpr IconGlyph pasteIcon = solidIcon(0xF0EA);       // paste
constexpr IconGlyph binIcon = solidIcon(0xF2ED);         // trash-can
constexpr IconGlyph warnIcon = solidIcon(0xF06A);        // circle-exclamation

// The editor the contact button opens; tests put their own in its place.
WhatsappConversationView::ContactEditor& contactEditorHook();

// The failure of a call that got no answer (or one the layer rejected), which the layer has reported.
bool transportFailure(const net::ResultState& result);

// A refusal handed back by a silent call: the server answered with success false. Failures without an
// answer, and answers the request layer rejected, were shown to the person already.
bool refusedByServer(const net::ResultState& result);

QToolButton* glyphButton(IconGlyph glyph, const QColor& color, QWidget* parent,
                         int size = look::composerIcon);
QLabel* plainText(QWidget* parent);
QWidget* dividerLine(QWidget* parent);

// The composer's text field: one line growing to four; Enter sends, Shift+Enter starts a new line.
class ComposerField : public QPlainTextEdit {
public:
    explicit ComposerField(QWidget* parent)
        : QPlainTextEdit(parent) {
        setObjectName(QStringLiteral("composerField"));
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFont(look::composerFont());
        setStyleSheet(
            QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: %2px; padding: %3px %4px; "
                           "background: %5; }")
                .arg(look::css(look::composerBorder))
                .arg(look::composerRadius)
                .arg(look::composerPaddingY)
                .arg(look::composerPaddingX)
                .arg(look::css(look::white)));
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fitHeight(); });
        fitHeight();
    }
    std::function<void()> onSubmit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & Qt::ShiftModifier)) {
            if (onSubmit) onSubmit();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    void fitHeight() {
        const int written = int(document()->lineCount());
        const int lines = qBound(1, written, look::composerMaxLines);
        // The field grows with its text; only a text longer than the tallest field scrolls.
        setVerticalScrollBarPolicy(written > look::composerMaxLines ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
        const int line = fontMetrics().lineSpacing();
        setFixedHeight(lines * line + 2 * look::composerPaddingY + 2 * int(document()->documentMargin()) + 2);
    }
};

} // namespace conversation_view

} // namespace velmora::inbox
