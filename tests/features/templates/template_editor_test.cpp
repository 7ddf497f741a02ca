#include "features/templates/add_edit_template.h"
#include "features/templates/authentication_template_form.h"
#include "features/templates/template_editor_rules.h"
#include "features/templates/template_preview.h"
#include "features/templates/template_text_edit.h"
#include "features/templates/templates_screens.h"
#include "support/screen_test.h"
#include "template_routes.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace velmora::test {
namespace template_editor_test {

using namespace templates;
using Routes = testbackend::TemplateRoutes;
const QString kCreate = QString::fromLatin1(Routes::kCreatePath);
const QString kUpdate = QString::fromLatin1(Routes::kUpdatePath);
const QString kUpload = QString::fromLatin1(Routes::kUploadHeaderPath);

WhatsappTemplateCategoryEntity category(qint64 id, const char* name) {
    WhatsappTemplateCategoryEntity c;
    c.id = id;
    c.name = QString::fromLatin1(name);
    return c;
}
WhatsappTemplateLanguageEntity language(const char* code) {
    WhatsappTemplateLanguageEntity l;
    l.code = QString::fromLatin1(code);
    return l;
}

TEST(TemplateEditorRules, NamesVariablesExamplesAndDirection) {
    for (const char* good : {"order", "order_confirmation", "a1_b2", "x"})
        EXPECT_TRUE(validateTemplateName(QString::fromLatin1(good))) << good;
    for (const char* bad : {"Order", "1order", "_order", "order-x", "order ", " order", "", "ordér"})
        EXPECT_FALSE(validateTemplateName(QString::fromUtf8(bad))) << bad;

    const std::pair<const char*, bool> contents[] = {
        {"", true},
        {"Hi {{1}}, your order {{2}}.", true},
        {"{{1}} is here", false},
        {"Thanks {{2}}", false},
        {"  Thanks {{2}}  ", false},
        {"a {{1}}{{2}} b", true},
    };
    for (const auto& [text, valid] : contents)
        EXPECT_EQ(validateTemplateContent(QString::fromLatin1(text)), valid) << text;

    const QString ar = QStringLiteral("ar");
    EXPECT_EQ(templateTextDirection(QStringLiteral("12 مرحبا"), std::nullopt), Qt::RightToLeft);
    EXPECT_EQ(templateTextDirection(QStringLiteral("{{1}} hello"), ar), Qt::LeftToRight);
    EXPECT_EQ(templateTextDirection(QString(), ar), Qt::RightToLeft);
    EXPECT_EQ(templateTextDirection(QStringLiteral("{{1}} 42"), QStringLiteral("en")), Qt::LeftToRight);

    EXPECT_EQ(examplesJson({QStringLiteral("Ali"), QString()}), R"(["Ali","Example2"])");
    EXPECT_EQ(examplesJson({}), std::nullopt);

    // The example fields follow the highest variable, gaps included, and keep the first texts.
    QStringList examples{QStringLiteral("Ali")};
    fitExamples(QStringLiteral("Hi {{1}} and {{3}}."), examples);
    EXPECT_EQ(examples, (QStringList{QStringLiteral("Ali"), QString(), QString()}));
    fitExamples(QStringLiteral("only {{5}} here"), examples);
    EXPECT_EQ(examples.size(), 5);
    fitExamples(QStringLiteral("no variables"), examples);
    EXPECT_TRUE(examples.isEmpty());
    fitExamples(QStringLiteral("a {{100000000}} b"), examples); // no template has that many values
    EXPECT_TRUE(examples.isEmpty());
}

TEST(TemplateEditorRules, AnEditedTemplateIsReadBack) {
    WhatsappTemplateEntity t;
    t.templateName = QStringLiteral("order_note");
    t.bodyContent = QStringLiteral("Hi {{1}}, see {{3}}.");
    t.bodyExamplesJson = QStringLiteral(R"(["Ali","Box"])");
    t.headerType = QStringLiteral("TEXT");
    t.headerContent = QStringLiteral("Order {{1}} ready");
    t.headerExamplesJson = QStringLiteral("not json");
    t.buttonsJson = QStringLiteral(
        R"([{"type":"URL","text":"Track"},{"type":"quick_reply","text":" STOP promotions "}])");
    TemplateEntries e = entriesFromTemplate(t);
    EXPECT_EQ(e.bodyExamples, (QStringList{QStringLiteral("Ali"), QStringLiteral("Box"), QString()}));
    EXPECT_EQ(e.headerExamples, QStringList{QString()});
    EXPECT_TRUE(e.addOptOut);
    // Without a category id the one-time-code settings keep their defaults.
    t.bodyContent =
        QStringLiteral("{{1}} is your verification code. For your security, do not share this code.");
    t.footerContent = QStringLiteral("This code expires in 7 minutes.");
    t.buttonsJson = QStringLiteral(
        R"([{"type":"OTP","otp_type":"ONE_TAP","supported_apps":[{"package_name":"com.shop"}]}])");
    e = entriesFromTemplate(t);
    EXPECT_EQ(e.otpType, "COPY_CODE");
    EXPECT_FALSE(e.addSecurity);
    EXPECT_EQ(e.expirationMinutes, 10);
    EXPECT_FALSE(e.addOptOut);
    t.categoryId = 1;
    e = entriesFromTemplate(t);
    EXPECT_EQ(e.otpType, "ONE_TAP");
    EXPECT_EQ(e.packageName, "com.shop");
    EXPECT_EQ(e.signatureHash, "");
    EXPECT_TRUE(e.addSecurity);
    EXPECT_TRUE(e.addExpiration);
    EXPECT_EQ(e.expirationMinutes, 7);
    EXPECT_EQ(e.exampleCode, "Ali");
}

TEST(TemplateEditorRules, TheButtonsSavedKeepStoredOnesAndMoveTheOptOutLast) {
    const auto marketing = category(3, "MARKETING");
    const auto utility = category(2, "utility");
    const QString urlThenStop = QStringLiteral(
        R"([{"type":"QUICK_REPLY","text":"Stop promotions"},{"type":"URL","text":"Shop","url":"https://x.test"},{"type":"OTP","otp_type":"COPY_CODE"}])");
    struct Case {
        const char* what;
        WhatsappTemplateCategoryEntity category;
        const char* language;
        bool optOut;
        AddEditMode mode;
        std::optional<QString> stored;
        std::optional<QString> saved;
    };
    const Case cases[] = {
        {"new offer",
         marketing,
         "en",
         true,
         AddEditMode::add,
         {},
         QStringLiteral(R"([{"type":"QUICK_REPLY","text":"Stop promotions"}])")},
        {"new Arabic offer",
         marketing,
         "ar_EG",
         true,
         AddEditMode::add,
         {},
         QStringLiteral(R"([{"type":"QUICK_REPLY","text":"إيقاف العروض"}])")},
        {"new offer without opt-out", marketing, "en", false, AddEditMode::add, {}, std::nullopt},
        {"edited utility", utility, "en", true, AddEditMode::edit, {}, QStringLiteral("[]")},
        {"edited offer", marketing, "en", true, AddEditMode::edit, urlThenStop,
         QStringLiteral(
             R"([{"type":"URL","text":"Shop","url":"https://x.test"},{"type":"QUICK_REPLY","text":"Stop promotions"}])")},
        {"edited offer, opt-out off", marketing, "en", false, AddEditMode::edit, urlThenStop,
         QStringLiteral(R"([{"type":"URL","text":"Shop","url":"https://x.test"}])")},
        {"offer become utility", utility, "en", true, AddEditMode::edit, urlThenStop,
         QStringLiteral(R"([{"type":"URL","text":"Shop","url":"https://x.test"}])")},
    };
    for (const Case& c : cases) {
        TemplateEntries e;
        e.category = c.category;
        e.language = language(c.language);
        e.addOptOut = c.optOut;
        EXPECT_EQ(buttonsJsonForSave(e, existingButtons(c.stored), c.mode), c.saved) << c.what;
    }
    // The preview shows the stored text buttons, never the one-time-code ones, and the opt-out last.
    TemplateEntries e;
    e.category = marketing;
    e.language = language("en");
    EXPECT_EQ(previewTexts(e, existingButtons(urlThenStop)).buttons,
              (QStringList{QStringLiteral("Shop"), QStringLiteral("Stop promotions")}));
}

TEST(TemplateEditorRules, TheChecksRunInOrderAndTheNameCheckFindsOneBanner) {
    TemplateEntries e;
    const auto expect = [&](const char* message, bool duplicate = false, bool imagePicked = false) {
        EXPECT_EQ(checkTemplate(e, AddEditMode::add, duplicate, imagePicked).error(),
                  QString::fromUtf8(message))
            << message;
    };
    expect("Please enter template name");
    e.name = QStringLiteral("promo ");
    expect("Template name must start with a lowercase letter and use only lowercase letters, numbers and "
           "underscores (e.g., order_confirmation)");
    e.name = QStringLiteral("promo");
    expect("A template with this name and language already exists", true);
    expect("Please select a category");
    e.category = category(2, "UTILITY");
    expect("Please select a language");
    e.language = language("en");
    expect("Please enter body content");
    e.body = QStringLiteral("{{1}} arrived");
    e.headerType = QStringLiteral("IMAGE");
    expect("Please enter header content");
    expect("Body text cannot start or end with variables like {{1}}", false,
           true); // a picked picture will do
    e.headerType = QStringLiteral("TEXT");
    e.header = QStringLiteral("For {{1}}");
    expect("Header text cannot start or end with variables like {{1}}");
    e.header = QStringLiteral("Your order");
    expect("Body text cannot start or end with variables like {{1}}");
    e.body = QStringLiteral("Order {{1}} arrived.");
    e.footer = QStringLiteral("{{2}}");
    expect("Footer text cannot start or end with variables like {{1}}");
    e.footer.clear();
    expect("");
    e.category = category(1, "AUTHENTICATION");
    expect("Please provide an example verification code");
    e.exampleCode = QStringLiteral("123456");
    e.otpType = QStringLiteral("ZERO_TAP");
    e.packageName = QStringLiteral("com.shop.app");
    expect("Please enter app signature hash for Zero-Tap button");
    // Each problem names the field it stops on.
    EXPECT_EQ(checkTemplate(e, AddEditMode::add, false, false).problem().field, "signatureHash");
    e.name.clear();
    EXPECT_EQ(checkTemplate(e, AddEditMode::add, false, false).problem().field, "templateName");
    e.name = QStringLiteral("promo");

    QList<WhatsappTemplateEntity> existing(1);
    existing[0].templateName = QStringLiteral("order");
    existing[0].language = QStringLiteral("en");
    QList<WhatsappReservedTemplateNameEntity> reserved(1);
    reserved[0].templateName = QStringLiteral("promo");
    reserved[0].language = QStringLiteral("en");
    reserved[0].daysRemaining = 12;
    struct Case {
        const char* name;
        std::optional<QString> code;
        NameCheck found;
    };
    const Case cases[] = {
        {"Order", QStringLiteral("en"), {.formatInvalid = true}},
        {"order", QStringLiteral("en"), {.duplicate = true}},
        {"order", QStringLiteral("ar"), {}},
        {"promo", std::nullopt, {.reservedDays = 12}},
        {"promo", QStringLiteral("ar"), {}},
        {"", QStringLiteral("en"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkTemplateName(QString::fromLatin1(c.name), c.code, existing, reserved), c.found)
            << c.name;
}

TEST(TemplateEditorRules, OneTimeCodeTextsAndWhatIsSaved) {
    for (const char* code : {"ar", "AR", "ar-EG"})
        EXPECT_TRUE(WhatsappAuthCopy(QString::fromLatin1(code)).isArabic);
    EXPECT_FALSE(WhatsappAuthCopy(std::nullopt).isArabic);
    EXPECT_EQ(WhatsappAuthCopy(QStringLiteral("ar")).buttonLabel(QStringLiteral("ZERO_TAP")),
              "ملء تلقائي بالكامل");
    EXPECT_EQ(acceptedExpiryMinutes(QStringLiteral("45")), 45);
    for (const char* refused : {"", "0", "91", "120"})
        EXPECT_EQ(acceptedExpiryMinutes(QString::fromLatin1(refused)), std::nullopt);

    TemplateEntries e;
    e.name = QStringLiteral("login");
    e.category = category(1, "AUTHENTICATION");
    e.language = language("en");
    e.exampleCode = QStringLiteral("   ");
    PreviewTexts shown = previewTexts(e, Json::array());
    EXPECT_EQ(shown.body, "[CODE] is your verification code");
    EXPECT_EQ(shown.footer, std::nullopt);
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("Copy code")});
    e.exampleCode = QStringLiteral("4821");
    e.addSecurity = true;
    e.addExpiration = true;
    shown = previewTexts(e, Json::array());
    EXPECT_EQ(shown.body, "4821 is your verification code. For your security, do not share this code");
    EXPECT_EQ(shown.footer, "This code expires in 10 minutes.");

    // Saved in Meta's English wording whatever the language; the apps only for One-Tap and Zero-Tap.
    e.language = language("ar");
    e.otpType = QStringLiteral("ONE_TAP");
    e.packageName = QStringLiteral("com.shop");
    e.signatureHash = QStringLiteral("K8a/AINcGX7");
    e.expirationMinutes = 5;
    const WhatsappTemplateEntity t = templateToSave(e, AddEditMode::add, 4, Json::array());
    EXPECT_EQ(t.id, std::nullopt);
    EXPECT_EQ(t.bodyContent, "{{1}} is your verification code. For your security, do not share this code.");
    EXPECT_EQ(t.footerContent, "This code expires in 5 minutes.");
    EXPECT_EQ(t.bodyExamplesJson, R"(["4821"])");
    EXPECT_EQ(t.headerType, std::nullopt);
    EXPECT_EQ(
        t.buttonsJson,
        R"([{"type":"OTP","otp_type":"ONE_TAP","supported_apps":[{"package_name":"com.shop","signature_hash":"K8a/AINcGX7"}]}])");
    e.otpType = QStringLiteral("COPY_CODE");
    EXPECT_EQ(templateToSave(e, AddEditMode::edit, 4, Json::array()).buttonsJson,
              R"([{"type":"OTP","otp_type":"COPY_CODE"}])");
}

class TemplateEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        templates::registerTemplateScreens();
        signIn();
        app->resize(1280, 900);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    // Over the list, so that a save closes the editor.
    AddEditWhatsappTemplate* openEditor(const QString& route) {
        router().replaceAll(QStringLiteral("/whatsapp/templates"));
        router().push(route);
        // Opened by id, the template loads first.
        EXPECT_TRUE(waitFor([&] { return shownScreen<AddEditWhatsappTemplate>() != nullptr; }));
        auto* editor = shownScreen<AddEditWhatsappTemplate>();
        if (editor) {
            EXPECT_TRUE(waitFor([&] { return editor->listsLoaded(); }));
        }
        return editor;
    }
    AddEditWhatsappTemplate* openNew() {
        auto* editor = openEditor(QStringLiteral("/whatsapp/templates/add"));
        if (editor) {
            EXPECT_TRUE(waitFor([&] { return editor->nameChecksLoaded(); }));
        }
        return editor;
    }
    Json sent(const QString& path) {
        EXPECT_TRUE(waitFor([&] { return !backend.requestsTo(path).isEmpty(); }));
        return backend.requestsTo(path).isEmpty() ? Json() : backend.lastRequestTo(path)->json();
    }
    static void type(CustomTextField* field, const QString& text) { field->input()->setText(text); }

    Routes routes{backend};
};

TEST_F(TemplateEditorTest, NameLinesFollowTheNameAndLanguageAndTheFormatStopsTheSave) {
    routes.reservedNames.push_back(
        Json{{"templateName", "spring_sale"}, {"language", "en"}, {"daysRemaining", 9}});
    auto* editor = openNew();
    ASSERT_TRUE(editor);
    type(editor->nameField(), QStringLiteral("Order"));
    EXPECT_TRUE(editor->nameError()->isVisibleTo(editor));
    EXPECT_EQ(
        editor->nameError()->text(),
        "Template name must start with a lowercase letter (a–z), then letters, numbers or underscores.");
    editor->saveButton()->click();
    EXPECT_EQ(toastText(),
              "Template name must start with a lowercase letter and use only lowercase letters, numbers and "
              "underscores (e.g., order_confirmation)");

    editor->chooseLanguage(0); // en
    type(editor->nameField(), QStringLiteral("order_update"));
    EXPECT_FALSE(editor->nameError()->isVisibleTo(editor));
    ASSERT_TRUE(editor->nameBanner());
    EXPECT_EQ(editor->nameBanner()->objectName(), "duplicateBanner");
    editor->chooseLanguage(1); // ar
    EXPECT_FALSE(editor->nameBanner());
    editor->chooseLanguage(0);
    type(editor->nameField(), QStringLiteral("spring_sale"));
    ASSERT_TRUE(editor->nameBanner());
    EXPECT_EQ(editor->nameBanner()->objectName(), "reservedBanner");
    EXPECT_TRUE(backend.requestsTo(kCreate).isEmpty());
    expectNoStaleTexts(editor, {QStringLiteral("English")}); // the language's name as the server gave it
    expectNoLatinText(editor);
}

// The name and the id start where every field of the form does: at the left in English, at the right in
// Arabic, the hint, a typed name and a stored one alike.
TEST_F(TemplateEditorTest, TheNameAndIdStartAtThePagesSideInEitherLanguage) {
    const auto side = [](CustomTextField* field) {
        QLineEdit* input = field->input();
        return QStyle::visualAlignment(input->layoutDirection(), input->alignment()) &
               (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    };
    struct Case {
        const char* language;
        const char* route;
    };
    for (const Case c : {Case{"en", "/whatsapp/templates/add"}, Case{"en", "/whatsapp/templates/12/edit"},
                         Case{"ar", "/whatsapp/templates/add"}, Case{"ar", "/whatsapp/templates/12/edit"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.route);
        const bool arabic = c.language == std::string("ar");
        S::load(c.language);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const Qt::Alignment start = arabic ? Qt::AlignRight : Qt::AlignLeft;
        auto* editor = openEditor(QString::fromLatin1(c.route));
        ASSERT_TRUE(editor);
        CustomTextField* name = editor->nameField();
        EXPECT_EQ(side(editor->footerField()), start);
        if (editor->idField()) { // a stored template
            ASSERT_TRUE(waitFor([&] { return !name->text().isEmpty(); }));
            EXPECT_EQ(side(editor->idField()), start) << editor->idField()->text().toStdString();
        } else {
            EXPECT_FALSE(name->input()->placeholderText().isEmpty());
            EXPECT_EQ(side(name), start) << "the hint";
            type(name, QStringLiteral("restock_alert"));
        }
        EXPECT_EQ(side(name), start) << name->text().toStdString();
    }
}

// The body reads in its own language's direction and stands on that language's side, as the preview under it
// shows it: an Arabic body at the right of an English page, an English one at the left of an Arabic page.
TEST_F(TemplateEditorTest, TheBodyStandsOnItsTextsSideAsThePreviewDoes) {
    struct Case {
        const char* page;
        const char* body;
        bool right;
    };
    for (const Case c :
         {Case{"en", "مرحبا {{1}}، طلبك جاهز.", true}, Case{"en", "Hello {{1}}, ready.", false},
          Case{"ar", "Hello {{1}}, ready.", false}, Case{"ar", "مرحبا {{1}}، طلبك جاهز.", true}}) {
        SCOPED_TRACE(std::string(c.page) + " " + c.body);
        const bool arabic = c.page == std::string("ar");
        S::load(c.page);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* editor = openNew();
        ASSERT_TRUE(editor);
        TemplateTextEdit* body = editor->bodyEdit();
        body->setFocus();
        body->insertPlainText(QString::fromUtf8(c.body)); // as the keyboard puts it in
        QTest::qWait(0);
        const QTextBlock first = body->document()->firstBlock();
        ASSERT_TRUE(first.layout() && first.layout()->lineCount() > 0);
        const QRectF line = first.layout()->lineAt(0).naturalTextRect();
        const qreal width =
            body->document()->textWidth() > 0 ? body->document()->textWidth() : body->viewport()->width();
        const qreal room = width - line.width();
        ASSERT_GT(room, 40) << "the line fills the field";
        if (c.right)
            EXPECT_GT(line.left(), room / 2);
        else
            EXPECT_LT(line.left(), room / 2);
        EXPECT_EQ(body->document()->defaultTextOption().textDirection(),
                  c.right ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST_F(TemplateEditorTest, VariablesGetExampleFieldsThePreviewFillsThemAndHighlightsShow) {
    auto* editor = openNew();
    ASSERT_TRUE(editor);
    editor->chooseCategory(1); // utility
    editor->insertVariable();
    EXPECT_EQ(editor->bodyEdit()->toPlainText(), "{{1}}");
    ASSERT_EQ(editor->bodyExampleFields().size(), 1);
    EXPECT_TRUE(editor->bodyError()->isVisibleTo(editor)); // a body of only a variable
    editor->bodyEdit()->setPlainText(QStringLiteral("Hello {{1}}, order ready."));
    QTextCursor caret = editor->bodyEdit()->textCursor();
    caret.setPosition(5);
    editor->bodyEdit()->setTextCursor(caret);
    editor->insertVariable();
    EXPECT_EQ(editor->bodyEdit()->toPlainText(), "Hello{{2}} {{1}}, order ready.");
    EXPECT_EQ(editor->bodyEdit()->textCursor().position(), 10);
    // A selected word is replaced.
    caret.setPosition(18);
    caret.setPosition(23, QTextCursor::KeepAnchor); // "order"
    editor->bodyEdit()->setTextCursor(caret);
    editor->insertVariable();
    EXPECT_EQ(editor->bodyEdit()->toPlainText(), "Hello{{2}} {{1}}, {{3}} ready.");
    ASSERT_EQ(editor->bodyExampleFields().size(), 3);
    EXPECT_FALSE(editor->bodyError()->isVisibleTo(editor));
    type(editor->bodyExampleFields()[0], QStringLiteral("Ali"));
    type(editor->bodyExampleFields()[1], QStringLiteral("   "));
    EXPECT_EQ(editor->preview()->bodyLabel()->text(), "Hello{{2}} Ali, {{3}} ready.");

    const QList<QTextLayout::FormatRange> formats =
        editor->bodyEdit()->document()->firstBlock().layout()->formats();
    ASSERT_EQ(formats.size(), 3);
    EXPECT_EQ(formats[0].start, 5);
    EXPECT_EQ(formats[0].length, 5);
    EXPECT_EQ(formats[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0x0D8BD9));

    // Removing the variables removes their fields.
    editor->bodyEdit()->setPlainText(QStringLiteral("No variables."));
    EXPECT_TRUE(editor->bodyExampleFields().isEmpty());
    // Switching the header from text to none empties it but keeps its examples.
    editor->chooseHeaderType(1);
    editor->headerEdit()->setPlainText(QStringLiteral("Hi {{1}} there"));
    ASSERT_EQ(editor->headerExampleFields().size(), 1);
    type(editor->headerExampleFields()[0], QStringLiteral("Sara"));
    editor->chooseHeaderType(0);
    EXPECT_EQ(editor->headerEdit()->toPlainText(), "");
    EXPECT_EQ(editor->entries().headerExamples, QStringList{QStringLiteral("Sara")});
}

TEST_F(TemplateEditorTest, AnAuthenticationTemplateSavesMetasFixedTexts) {
    auto* editor = openNew();
    ASSERT_TRUE(editor);
    type(editor->nameField(), QStringLiteral("login_otp"));
    editor->chooseLanguage(0);
    editor->chooseCategory(0); // authentication
    AuthenticationTemplateForm* form = editor->authenticationForm();
    ASSERT_TRUE(form);
    EXPECT_FALSE(editor->regularSections()->isVisibleTo(editor));
    EXPECT_EQ(form->bodyLine(), "[CODE] is your verification code");
    type(form->exampleCodeField(), QStringLiteral("4821"));
    EXPECT_EQ(form->bodyLine(), "4821 is your verification code");
    EXPECT_EQ(editor->preview()->bodyLabel()->text(), "4821 is your verification code");
    QTest::mouseClick(form->securitySwitch(), Qt::LeftButton);
    QTest::mouseClick(form->expirySwitch(), Qt::LeftButton);
    type(form->minutesField(), QStringLiteral("120")); // ignored
    EXPECT_EQ(editor->entries().expirationMinutes, 10);
    type(form->minutesField(), QStringLiteral("5"));
    form->chooseOtpType(QStringLiteral("ZERO_TAP"));
    EXPECT_TRUE(waitFor([&] { return form->appSection()->isVisibleTo(editor); }));
    type(form->packageNameField(), QStringLiteral("com.velmora.shop"));
    editor->saveButton()->click();
    EXPECT_EQ(toastText(), "Please enter app signature hash for Zero-Tap button");
    type(form->signatureHashField(), QStringLiteral("K8a/AINcGX7"));
    editor->saveButton()->click();

    const Json body = sent(kCreate);
    EXPECT_EQ(body["id"], nullptr);
    EXPECT_EQ(body["templateName"], "login_otp");
    EXPECT_EQ(body["categoryId"], 1);
    EXPECT_EQ(body["language"], "en");
    EXPECT_EQ(body["bodyContent"],
              "{{1}} is your verification code. For your security, do not share this code.");
    EXPECT_EQ(body["footerContent"], "This code expires in 5 minutes.");
    EXPECT_EQ(body["headerType"], nullptr);
    EXPECT_EQ(body["bodyExamplesJson"], R"(["4821"])");
    EXPECT_EQ(
        body["buttonsJson"],
        R"([{"type":"OTP","otp_type":"ZERO_TAP","supported_apps":[{"package_name":"com.velmora.shop","signature_hash":"K8a/AINcGX7"}]}])");
    EXPECT_TRUE(waitFor([&] { return !shownScreen<AddEditWhatsappTemplate>(); }));
    EXPECT_EQ(toastText(), "Template created successfully");
}

TEST_F(TemplateEditorTest, APickedHeaderPictureIsUploadedFirstAndItsHandleSent) {
    auto* editor = openNew();
    ASSERT_TRUE(editor);
    type(editor->nameField(), QStringLiteral("new_arrivals"));
    editor->chooseLanguage(0);
    editor->chooseCategory(2);   // marketing: the opt-out reply starts on
    editor->chooseHeaderType(2); // image
    editor->bodyEdit()->setPlainText(QStringLiteral("New dresses for {{1}} are in."));
    editor->saveButton()->click();
    EXPECT_EQ(toastText(), "Please enter header content");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    editor->pickHeaderImage(bytes);
    ASSERT_TRUE(editor->preview()->headerPicture());

    // An upload that gives no handle sends nothing.
    int uploads = 0;
    backend.setHandler("POST", Routes::kUploadHeaderPath, [&uploads](const testbackend::RecordedRequest&) {
        return testbackend::Answer::envelope(++uploads == 1 ? Json()
                                                            : Json("4::aW1hZ2UvanBlZw==:ARb-demo-header"));
    });
    editor->saveButton()->click();
    EXPECT_TRUE(waitFor([&] { return toastText() == "Could not upload the image. Please try again."; }));
    EXPECT_TRUE(backend.requestsTo(kCreate).isEmpty());

    editor->saveButton()->click();
    const Json body = sent(kCreate);
    EXPECT_EQ(backend.requestsTo(kUpload).size(), 2);
    EXPECT_EQ(body["headerType"], "IMAGE");
    EXPECT_EQ(body["headerContent"], "4::aW1hZ2UvanBlZw==:ARb-demo-header");
    EXPECT_EQ(body["bodyExamplesJson"], R"(["Example1"])");
    EXPECT_EQ(body["buttonsJson"], R"([{"type":"QUICK_REPLY","text":"Stop promotions"}])");
}

TEST_F(TemplateEditorTest, ADraftOpenedByItsIdIsUpdatedUnderItsId) {
    auto* editor =
        openEditor(QStringLiteral("/whatsapp/templates/12/edit")); // welcome_back, a marketing draft
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->entries().category.has_value(); }));
    EXPECT_TRUE(editor->nameField()->input()->isReadOnly());
    EXPECT_FALSE(editor->nameError()->isVisibleTo(editor));
    EXPECT_EQ(editor->languagePicker()->shownText(), "English (US)");
    EXPECT_EQ(editor->bodyExampleFields().size(), 1);
    EXPECT_TRUE(editor->optOutBox()->isVisibleTo(editor));
    EXPECT_FALSE(editor->optOutSwitch()->value()); // its buttons hold no opt-out reply
    editor->bodyEdit()->setPlainText(QStringLiteral("Welcome back, {{1}}! A gift waits."));
    // An answer that does not say the template was saved keeps the editor with what was typed.
    backend.once("POST", kUpdate, testbackend::Answer::json(Json::object()));
    editor->saveButton()->click();
    EXPECT_TRUE(waitFor([&] { return toastText() == "Sorry, an error occurred, please try again later"; }));
    ASSERT_EQ(shownScreen<AddEditWhatsappTemplate>(), editor);
    EXPECT_TRUE(editor->hasChanges());
    EXPECT_EQ(editor->bodyEdit()->toPlainText(), "Welcome back, {{1}}! A gift waits.");
    editor->saveButton()->click();
    EXPECT_TRUE(waitFor([&] { return backend.requestsTo(kUpdate).size() == 2; }));
    const Json body = sent(kUpdate);
    EXPECT_EQ(backend.lastRequestTo(kUpdate)->query, "id=12");
    EXPECT_EQ(body["id"], 12);
    EXPECT_EQ(body["templateName"], "welcome_back");
    EXPECT_EQ(body["bodyContent"], "Welcome back, {{1}}! A gift waits.");
    EXPECT_EQ(body["buttonsJson"], "[]");
    EXPECT_EQ(body["status"], nullptr);
    EXPECT_TRUE(waitFor([&] { return toastText() == "Template updated successfully"; }));
    EXPECT_TRUE(waitFor([&] { return !shownScreen<AddEditWhatsappTemplate>(); }));
}

} // namespace template_editor_test
} // namespace velmora::test
