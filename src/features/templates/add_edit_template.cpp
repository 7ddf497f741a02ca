#include "features/templates/add_edit_template.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/templates/authentication_template_form.h"
#include "features/templates/template_detail_view.h"
#include "features/templates/template_preview.h"
#include "features/templates/template_text.h"
#include "features/templates/template_text_edit.h"
#include "features/templates/template_widgets.h"
#include "features/templates/templates_look.h"
#include "features/templates/templates_view.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "net/remote_picture.h"
#include "platform/file_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/typed_direction.h"
#include "ui/wizard_dropdown.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>

namespace velmora::templates {

namespace template_editor {
using l10n::InlineText;
constexpr InlineText saveAsDraft{.en = "Save as draft", .ar = "حفظ كمسودة"};
constexpr InlineText addVariable{.en = "Add variable", .ar = "إضافة متغير"};
constexpr IconGlyph bulbIcon = solidIcon(0xF0EB); // lightbulb
constexpr IconGlyph eyeIcon = solidIcon(0xF06E);  // eye
const QStringList kHeaderTypes = {QStringLiteral("NONE"), QStringLiteral("TEXT"), QStringLiteral("IMAGE"),
                                  QStringLiteral("VIDEO"), QStringLiteral("DOCUMENT")};

QString headerTypeLabel(const QString& type) {
    const S& s = S::current();
    if (type == QLatin1String("TEXT")) return s.WTEMPLATE_headerText();
    if (type == QLatin1String("IMAGE")) return s.WTEMPLATE_headerImage();
    if (type == QLatin1String("VIDEO")) return s.WTEMPLATE_headerVideo();
    if (type == QLatin1String("DOCUMENT")) return s.WTEMPLATE_headerDocument();
    return s.WTEMPLATE_headerNone();
}

QString categoryDescription(const std::optional<QString>& name) {
    const QString n = name.value_or(QString()).toUpper();
    const S& s = S::current();
    if (n == QLatin1String("AUTHENTICATION")) return s.WTEMPLATE_catAuthenticationDesc();
    if (n == QLatin1String("UTILITY")) return s.WTEMPLATE_catUtilityDesc();
    if (n == QLatin1String("MARKETING")) return s.WTEMPLATE_catMarketingDesc();
    return {};
}

QWidget* titled(QLabel* title, QWidget* input) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::editorTitleGap);
    column->addWidget(title);
    column->addWidget(input);
    return box;
}

QWidget* iconTitle(IconGlyph icon, const QColor& color, QLabel* title) {
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new IconView(icon, look::editorTitleIcon, color, host));
    row->addWidget(title, 1);
    return host;
}

// A template's text reads in its own direction and stands on that direction's side whatever the page's, as
// the preview under it shows it: an Arabic body at the right of an English page too.
void setDirection(TemplateTextEdit* edit, Qt::LayoutDirection direction) {
    QTextOption option = edit->document()->defaultTextOption();
    const Qt::Alignment side = pageStartSide(direction);
    if (option.textDirection() == direction && option.alignment() == side) return;
    option.setTextDirection(direction);
    option.setAlignment(side);
    edit->document()->setDefaultTextOption(option);
}

} // namespace template_editor

using namespace template_editor;

AddEditWhatsappTemplate::AddEditWhatsappTemplate(AddEditMode mode,
                                                 std::optional<WhatsappTemplateEntity> entity,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_mode(mode == AddEditMode::add ? AddEditMode::add : AddEditMode::edit)
    , m_entity(std::move(entity)) {
    setObjectName(QStringLiteral("templateEditor"));
    build();
    m_page = new EditorPage<TemplateEntries, TemplateEntries>(
        this, m_entries, [this] { return m_entries; },
        [this](const TemplateEntries& entries) {
            return checkTemplate(entries, m_mode, m_nameCheck.duplicate, m_imageBytes.has_value());
        });
    open();
}

void AddEditWhatsappTemplate::build() {
    const bool adding = m_mode == AddEditMode::add;
    auto* content = new QWidget;
    content->setMaximumWidth(look::editorMaxWidth);
    m_form = new QVBoxLayout(content);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setSpacing(look::editorGap);

    if (!adding) {
        CustomTextField::Options id;
        id.label = S::current().id();
        id.icon = std::nullopt;
        id.readOnly = true;
        m_idField = new CustomTextField(id);
        m_form->addWidget(m_idField);
    }
    CustomTextField::Options name;
    name.label = S::current().WTEMPLATE_nameTitle();
    name.icon = std::nullopt;
    name.readOnly = !adding;
    name.onChanged = [this](const QString& text) {
        m_entries.name = text;
        if (m_mode == AddEditMode::add) runNameCheck();
    };
    m_name = new CustomTextField(name);
    m_name->setObjectName(QStringLiteral("templateName"));
    m_form->addWidget(m_name);
    m_nameHelper = plainLabel(QString(), look::noticeFont(), look::greyText);
    m_nameError = plainLabel(QString(), look::noticeFont(), look::qualityRed);
    m_nameError->setObjectName(QStringLiteral("nameFormatError"));
    m_form->addWidget(m_nameHelper);
    m_form->addWidget(m_nameError);
    m_bannerHost = new QVBoxLayout;
    m_form->addLayout(m_bannerHost);
    m_nameHelper->setVisible(adding);
    m_nameError->hide();

    m_category = new WizardDropdown(QString(), false);
    m_category->setObjectName(QStringLiteral("categoryPicker"));
    connect(m_category, &WizardDropdown::picked, this, &AddEditWhatsappTemplate::chooseCategory);
    m_categoryDescription = plainLabel(QString(), look::noticeFont(), look::greyText);
    auto* categoryBox = new QWidget;
    auto* categoryColumn = new QVBoxLayout(categoryBox);
    categoryColumn->setContentsMargins(0, 0, 0, 0);
    categoryColumn->addWidget(m_category);
    categoryColumn->addWidget(m_categoryDescription);
    categoryColumn->addStretch(1);
    m_language = new WizardDropdown(QString(), false);
    m_language->setObjectName(QStringLiteral("languagePicker"));
    connect(m_language, &WizardDropdown::picked, this, &AddEditWhatsappTemplate::chooseLanguage);
    auto* languageBox = new QWidget;
    auto* languageColumn = new QVBoxLayout(languageBox);
    languageColumn->setContentsMargins(0, 0, 0, 0);
    languageColumn->addWidget(m_language);
    languageColumn->addStretch(1);
    auto* pickers = new OrientRowColumn({categoryBox, languageBox});
    pickers->box()->setSpacing(look::editorGap);
    m_form->addWidget(pickers);

    m_authHost = new QVBoxLayout;
    m_form->addLayout(m_authHost);

    // The regular sections.
    m_regular = new QWidget;
    auto* regular = new QVBoxLayout(m_regular);
    regular->setContentsMargins(0, 0, 0, 0);
    regular->setSpacing(look::editorGap);
    m_headerType = new WizardDropdown(QString(), false);
    m_headerType->setObjectName(QStringLiteral("headerTypePicker"));
    connect(m_headerType, &WizardDropdown::picked, this, &AddEditWhatsappTemplate::chooseHeaderType);
    regular->addWidget(m_headerType);

    m_headerContentTitle = plainLabel(QString(), look::editorTitleFont(), look::previewBodyColor);
    m_header = new TemplateTextEdit(1);
    m_header->setObjectName(QStringLiteral("headerContent"));
    placesOwnDirection(m_header);
    connect(m_header, &QPlainTextEdit::textChanged, this, &AddEditWhatsappTemplate::onHeaderChanged);
    m_headerContent = titled(m_headerContentTitle, m_header);
    regular->addWidget(m_headerContent);

    m_headerImageTitle = plainLabel(QString(), look::editorTitleFont(), look::previewBodyColor);
    m_headerImageButton = lookButton(QString(), ButtonLook{.fill = look::previewPlaceholderColor,
                                                           .border = look::templateInputBorder,
                                                           .radius = look::noticeRadius,
                                                           .dashedBorder = true});
    m_headerImageButton->setObjectName(QStringLiteral("headerImagePicker"));
    m_headerImageButton->setFixedSize(look::headerImageSide, look::headerImageSide);
    m_headerImageButton->setIconSize(QSize(look::headerImageSide, look::headerImageSide));
    connect(m_headerImageButton, &QPushButton::clicked, this, &AddEditWhatsappTemplate::choosePickedImage);
    m_headerImageHint = plainLabel(QString(), look::noticeFont(), look::greyText);
    m_headerImage = new QWidget;
    auto* imageColumn = new QVBoxLayout(m_headerImage);
    imageColumn->setContentsMargins(0, 0, 0, 0);
    imageColumn->addWidget(m_headerImageTitle);
    imageColumn->addWidget(m_headerImageButton);
    imageColumn->addWidget(m_headerImageHint);
    regular->addWidget(m_headerImage);

    m_headerExamples = new QWidget;
    auto* headerExamples = new QVBoxLayout(m_headerExamples);
    headerExamples->setContentsMargins(0, 0, 0, 0);
    m_headerExamplesTitle = plainLabel(QString(), look::editorTitleFont(), look::actionOrange);
    headerExamples->addWidget(iconTitle(bulbIcon, look::actionOrange, m_headerExamplesTitle));
    m_headerExampleRows = new QVBoxLayout;
    headerExamples->addLayout(m_headerExampleRows);
    regular->addWidget(m_headerExamples);

    m_bodyTitle = plainLabel(QString(), look::editorTitleFont(), look::previewBodyColor);
    ButtonLook addVariable = flatButtonLook(look::variableColor);
    addVariable.icon = icons::plus;
    addVariable.iconSize = look::editorTitleIcon;
    m_addVariable = lookButton(QString(), addVariable);
    m_addVariable->setObjectName(QStringLiteral("addVariable"));
    m_addVariable->setFlat(true);
    connect(m_addVariable, &QPushButton::clicked, this, &AddEditWhatsappTemplate::insertVariable);
    auto* bodyHead = new QHBoxLayout;
    bodyHead->addWidget(m_bodyTitle, 1);
    bodyHead->addWidget(m_addVariable);
    regular->addLayout(bodyHead);
    m_body = new TemplateTextEdit(look::bodyLines);
    m_body->setObjectName(QStringLiteral("bodyContent"));
    placesOwnDirection(m_body);
    connect(m_body, &QPlainTextEdit::textChanged, this, &AddEditWhatsappTemplate::onBodyChanged);
    regular->addWidget(m_body);
    m_bodyHelper = plainLabel(QString(), look::noticeFont(), look::greyText);
    m_bodyError = plainLabel(QString(), look::noticeTitleFont(), look::qualityRed);
    m_bodyError->setObjectName(QStringLiteral("bodyVariableError"));
    regular->addWidget(m_bodyHelper);
    regular->addWidget(m_bodyError);

    m_bodyExamples = new QWidget;
    auto* bodyExamples = new QVBoxLayout(m_bodyExamples);
    bodyExamples->setContentsMargins(0, 0, 0, 0);
    m_bodyExamplesTitle = plainLabel(QString(), look::editorTitleFont(), look::actionOrange);
    bodyExamples->addWidget(iconTitle(bulbIcon, look::actionOrange, m_bodyExamplesTitle));
    m_bodyExamplesHelper = plainLabel(QString(), look::noticeFont(), look::greyText);
    bodyExamples->addWidget(m_bodyExamplesHelper);
    m_bodyExampleRows = new QVBoxLayout;
    bodyExamples->addLayout(m_bodyExampleRows);
    regular->addWidget(m_bodyExamples);

    CustomTextField::Options footer;
    footer.label = S::current().WTEMPLATE_footerTitle();
    footer.icon = std::nullopt;
    footer.onChanged = [this](const QString& text) {
        m_entries.footer = text;
        refreshPreview();
    };
    m_footer = new CustomTextField(footer);
    m_footer->setObjectName(QStringLiteral("footerContent"));
    regular->addWidget(m_footer);

    m_optOut = new Panel;
    m_optOut->setObjectName(QStringLiteral("optOutBox"));
    auto* optOut = new QVBoxLayout(m_optOut);
    optOut->setContentsMargins(look::noticePadding, look::noticePadding, look::noticePadding,
                               look::noticePadding);
    m_optOutSwitch = new CustomSwitch(
        [this](bool on) {
            m_entries.addOptOut = on;
            m_optOutSwitch->setValue(on);
            refresh();
        },
        true, {.title = QStringLiteral(" "), .background = look::white});
    m_optOutSwitch->setObjectName(QStringLiteral("optOutSwitch"));
    optOut->addWidget(m_optOutSwitch);
    m_optOutDescription = plainLabel(QString(), look::noticeFont(), look::greyText);
    optOut->addWidget(m_optOutDescription);
    m_optOutWarning = new QWidget;
    auto* warning = new QVBoxLayout(m_optOutWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    optOut->addWidget(m_optOutWarning);
    regular->addWidget(m_optOut);
    m_form->addWidget(m_regular);

    m_previewTitle = plainLabel(QString(), look::editorTitleFont(), look::previewBodyColor);
    m_form->addWidget(iconTitle(template_editor::eyeIcon, look::greyText, m_previewTitle));
    m_previewHost = new QVBoxLayout;
    m_form->addLayout(m_previewHost);
    m_notesHost = new QVBoxLayout;
    m_form->addLayout(m_notesHost);
    m_form->addStretch(1);

    QScrollArea* scroll = transparentScroll(content);

    m_save = new SubmitButton(
        saveAsDraft.text(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(scroll, true, QString(), {.botChild = m_save}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    QList<DropdownItem> types;
    for (const QString& type : kHeaderTypes)
        types.append({.text = headerTypeLabel(type)});
    m_headerType->setItems(types);
    m_headerType->setSelectedIndex(0);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void AddEditWhatsappTemplate::retranslate() {
    const S& s = S::current();
    m_frame->titleLabel()->setText(m_mode == AddEditMode::add ? s.WTEMPLATE_addTitle()
                                                              : s.WTEMPLATE_editTitle());
    m_save->setText(saveAsDraft.text());
    m_save->label()->setText(saveAsDraft.text());
    if (m_idField) m_idField->setLabel(s.id());
    m_name->setLabel(s.WTEMPLATE_nameTitle());
    m_name->input()->setPlaceholderText(s.WTEMPLATE_nameHint());
    m_nameHelper->setText(s.WTEMPLATE_nameHelper());
    m_nameError->setText(s.WTEMPLATE_nameFormatError());
    m_category->setLabel(s.WTEMPLATE_categoryLabel());
    m_language->setLabel(s.WTEMPLATE_languageLabel());
    m_headerType->setLabel(s.WTEMPLATE_headerTypeLabel());
    QList<DropdownItem> types;
    for (const QString& type : kHeaderTypes)
        types.append({.text = headerTypeLabel(type)});
    const int chosenType = m_headerType->selectedIndex();
    m_headerType->setItems(types);
    m_headerType->setSelectedIndex(chosenType);
    m_headerContentTitle->setText(s.WTEMPLATE_headerContentLabel());
    m_headerImageTitle->setText(s.WTEMPLATE_headerImageLabel());
    m_headerImageButton->setToolTip(s.WTEMPLATE_uploadHeaderImage());
    m_headerImageHint->setText(s.WTEMPLATE_headerImageHint());
    m_headerExamplesTitle->setText(s.WTEMPLATE_headerExampleValuesTitle());
    m_bodyTitle->setText(s.WTEMPLATE_bodyContentLabel());
    m_addVariable->setText(addVariable.text());
    m_body->setPlaceholderText(s.WTEMPLATE_bodyHint());
    m_bodyHelper->setText(s.WTEMPLATE_bodyPlaceholderHelper());
    m_bodyError->setText(s.WTEMPLATE_bodyVarErrorRegular());
    m_bodyExamplesTitle->setText(s.WTEMPLATE_bodyExampleValuesTitle());
    m_bodyExamplesHelper->setText(s.WTEMPLATE_bodyExampleValuesHelper());
    m_footer->setLabel(s.WTEMPLATE_footerTitle());
    m_footer->input()->setPlaceholderText(s.WTEMPLATE_footerHint());
    m_optOutDescription->setText(s.WTEMPLATE_optOutDesc());
    m_previewTitle->setText(s.WHATSAPP_TEMPLATE_PREVIEW());
    // Pieces built with their texts are built again.
    qDeleteAll(m_headerExampleFields);
    m_headerExampleFields.clear();
    qDeleteAll(m_bodyExampleFields);
    m_bodyExampleFields.clear();
    if (m_notes) {
        delete m_notes;
        m_notes = nullptr;
    }
    if (m_authForm) {
        delete m_authForm;
        m_authForm = nullptr;
    }
    delete m_optOutWarning->layout()->takeAt(0);
    qDeleteAll(m_optOutWarning->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_optOutWarning->layout()->addWidget(noticeBox({.color = look::actionOrange,
                                                    .icon = icons::circleWarning,
                                                    .fill = 0,
                                                    .border = 0,
                                                    .textColor = look::greyText},
                                                   QString(), s.WTEMPLATE_optOutOffWarning(),
                                                   QStringLiteral("optOutWarning")));
    m_wasAuthentication = !m_entries.isAuthentication(); // the notes are built again
    // The pickers' item labels.
    QList<DropdownItem> categories;
    for (const WhatsappTemplateCategoryEntity& c : m_categories)
        categories.append({.text = templateCategoryLabel(c.name)});
    const int chosenCategory = m_category->selectedIndex();
    m_category->setItems(categories);
    m_category->setSelectedIndex(chosenCategory);
    QList<DropdownItem> languages;
    for (const WhatsappTemplateLanguageEntity& l : m_languages)
        languages.append({.text = templateLanguageChoice(l.code, l.name)});
    const int chosenLanguage = m_language->selectedIndex();
    m_language->setItems(languages);
    m_language->setSelectedIndex(chosenLanguage);
    if (m_mode == AddEditMode::add) runNameCheck();
    refresh();
}

bool AddEditWhatsappTemplate::hasChanges() const {
    return m_page->dirty();
}

void AddEditWhatsappTemplate::open() {
    QCoro::connect(loadCategoriesAndLanguages(), this, [] {});
    if (m_mode == AddEditMode::edit && m_entity) {
        const WhatsappTemplateEntity& t = *m_entity;
        m_entries = entriesFromTemplate(t);
        m_existingButtons = existingButtons(t.buttonsJson);
        m_idField->setText(QString::number(t.id.value_or(0)));
        // Setting the texts reports them back; the examples keep their size, so their texts stay.
        const TemplateEntries read = m_entries;
        m_name->setText(read.name);
        m_header->setPlainText(read.header);
        m_body->setPlainText(read.body);
        m_footer->setText(read.footer);
        m_entries = read;
        m_headerType->setSelectedIndex(int(qMax<qsizetype>(0, kHeaderTypes.indexOf(read.headerType))));
        m_optOutSwitch->setValue(read.addOptOut);
        refresh();
    } else {
        QCoro::connect(loadNameChecks(), this, [] {});
    }
    m_page->setLoaded(m_entries); // what the fields show of the template
}

QCoro::Task<> AddEditWhatsappTemplate::loadCategoriesAndLanguages() {
    QPointer<AddEditWhatsappTemplate> self(this);
    auto& calls = api::APICaller::instance().templates();
    const auto categories = co_await calls.getWhatsAppTemplateCategories();
    if (!self) co_return;
    const auto languages = co_await calls.getWhatsAppTemplateLanguages();
    if (!self) co_return;
    // The template's own category and language count as what it opened with while nothing was typed.
    const bool untouched = !m_page->dirty();
    const bool editing = m_mode == AddEditMode::edit && m_entity;
    if (categories.success() == true) {
        m_categories = categories.entity() ? *categories.entity() : QList<WhatsappTemplateCategoryEntity>{};
        QList<DropdownItem> items;
        for (const WhatsappTemplateCategoryEntity& c : m_categories)
            items.append({.text = templateCategoryLabel(c.name)});
        m_category->setItems(items);
        if (editing && m_entity->categoryId) {
            const auto found = std::find_if(m_categories.begin(), m_categories.end(),
                                            [this](const auto& c) { return c.id == m_entity->categoryId; });
            if (found != m_categories.end()) {
                m_entries.category = *found;
                m_category->setSelectedIndex(int(found - m_categories.begin()));
            }
        }
    }
    if (languages.success() == true) {
        m_languages = languages.entity() ? *languages.entity() : QList<WhatsappTemplateLanguageEntity>{};
        QList<DropdownItem> items;
        for (const WhatsappTemplateLanguageEntity& l : m_languages)
            items.append({.text = templateLanguageChoice(l.code, l.name)});
        m_language->setItems(items);
        if (editing && m_entity->language) {
            const auto found = std::find_if(m_languages.begin(), m_languages.end(),
                                            [this](const auto& l) { return l.code == m_entity->language; });
            if (found != m_languages.end()) {
                m_entries.language = *found;
                m_language->setSelectedIndex(int(found - m_languages.begin()));
            }
        }
    }
    m_listsLoaded = true;
    refresh();
    if (untouched) m_page->setLoaded(m_entries);
}

QCoro::Task<> AddEditWhatsappTemplate::loadNameChecks() {
    QPointer<AddEditWhatsappTemplate> self(this);
    auto& calls = api::APICaller::instance().templates();
    const auto templates = co_await calls.getWhatsAppTemplates();
    if (!self) co_return;
    if (templates.success() == true && templates.entity()) m_existingTemplates = *templates.entity();
    const auto reserved = co_await calls.getReservedTemplateNames(); // silent
    if (!self) co_return;
    if (reserved.success() == true && reserved.entity()) m_reserved = *reserved.entity();
    m_nameChecksLoaded = true;
    runNameCheck();
}

void AddEditWhatsappTemplate::runNameCheck() {
    m_nameCheck = checkTemplateName(m_entries.name.trimmed(), m_entries.languageCode(), m_existingTemplates,
                                    m_reserved);
    m_nameError->setVisible(m_nameCheck.formatInvalid);
    if (m_banner) {
        delete m_banner;
        m_banner = nullptr;
    }
    const S& s = S::current();
    if (m_nameCheck.duplicate)
        m_banner = noticeBox({.color = look::qualityRed, .icon = icons::circleExclamation}, QString(),
                             s.WTEMPLATE_duplicateNameError(), QStringLiteral("duplicateBanner"));
    else if (m_nameCheck.reservedDays)
        m_banner = noticeBox({.color = look::actionOrange, .icon = icons::circleWarning}, QString(),
                             s.WTEMPLATE_reservedWarning({.days = int(*m_nameCheck.reservedDays)}),
                             QStringLiteral("reservedBanner"));
    if (m_banner) m_bannerHost->addWidget(m_banner);
}

void AddEditWhatsappTemplate::chooseCategory(int index) {
    if (index < 0 || index >= m_categories.size()) return;
    m_entries.category = m_categories[index];
    m_category->setSelectedIndex(index);
    refresh();
}

void AddEditWhatsappTemplate::chooseLanguage(int index) {
    if (index < 0 || index >= m_languages.size()) return;
    m_entries.language = m_languages[index];
    m_language->setSelectedIndex(index);
    if (m_mode == AddEditMode::add) runNameCheck();
    if (m_authForm) { // its texts follow the template's language
        delete m_authForm;
        m_authForm = nullptr;
    }
    refresh();
}

void AddEditWhatsappTemplate::chooseHeaderType(int index) {
    if (index < 0 || index >= kHeaderTypes.size()) return;
    m_entries.headerType = kHeaderTypes[index];
    m_headerType->setSelectedIndex(index);
    if (m_entries.headerType == QLatin1String("NONE")) m_header->clear(); // the examples stay
    refresh();
}

void AddEditWhatsappTemplate::onHeaderChanged() {
    m_entries.header = m_header->toPlainText();
    if (m_entries.headerType == QLatin1String("TEXT"))
        fitExamples(m_entries.header, m_entries.headerExamples);
    refresh();
}

void AddEditWhatsappTemplate::onBodyChanged() {
    m_entries.body = m_body->toPlainText();
    fitExamples(m_entries.body, m_entries.bodyExamples);
    refresh();
}

void AddEditWhatsappTemplate::insertVariable() {
    const int next = countTemplateParameters(m_body->toPlainText()) + 1;
    m_body->insertAtCaret(QStringLiteral("{{%1}}").arg(next)); // reports the change as typing does
    m_body->setFocus();
}

void AddEditWhatsappTemplate::syncExampleFields(bool header) {
    QList<CustomTextField*>& fields = header ? m_headerExampleFields : m_bodyExampleFields;
    QStringList& values = header ? m_entries.headerExamples : m_entries.bodyExamples;
    QVBoxLayout* rows = header ? m_headerExampleRows : m_bodyExampleRows;
    while (fields.size() > values.size())
        delete fields.takeLast();
    const S& s = S::current();
    while (fields.size() < values.size()) {
        const int position = int(fields.size());
        CustomTextField::Options options;
        options.icon = std::nullopt;
        options.label = s.WTEMPLATE_exampleLabel({.variable = position + 1});
        if (!header && position == 0)
            options.hint = s.WTEMPLATE_exampleHintName();
        else if (!header && position == 1)
            options.hint = s.WTEMPLATE_exampleHintNumber();
        else
            options.hint = s.WTEMPLATE_exampleHint({.variable = position + 1});
        options.text = values[position];
        options.onChanged = [this, header, position](const QString& text) {
            QStringList& list = header ? m_entries.headerExamples : m_entries.bodyExamples;
            if (position < list.size()) list[position] = text;
            refreshPreview();
        };
        auto* field = new CustomTextField(options);
        field->setObjectName(QStringLiteral("%1Example%2")
                                 .arg(header ? QStringLiteral("header") : QStringLiteral("body"))
                                 .arg(position + 1));
        rows->addWidget(field);
        fields.append(field);
    }
}

void AddEditWhatsappTemplate::refresh() {
    const bool authentication = m_entries.isAuthentication();
    const S& s = S::current();
    m_categoryDescription->setText(m_entries.category ? categoryDescription(m_entries.category->name)
                                                      : QString());
    m_categoryDescription->setVisible(!m_categoryDescription->text().isEmpty());

    if (authentication && !m_authForm) {
        AuthenticationTemplateForm::Callbacks callbacks{
            .onExampleCode =
                [this](const QString& v) {
                    m_entries.exampleCode = v;
                    refreshPreview();
                },
            .onSecurityChanged =
                [this](bool v) {
                    m_entries.addSecurity = v;
                    refreshPreview();
                },
            .onExpirationChanged =
                [this](bool v) {
                    m_entries.addExpiration = v;
                    refreshPreview();
                },
            .onMinutesChanged =
                [this](int v) {
                    m_entries.expirationMinutes = v;
                    refreshPreview();
                },
            .onOtpTypeChanged =
                [this](const QString& v) {
                    m_entries.otpType = v;
                    refreshPreview();
                },
            .onPackageName = [this](const QString& v) { m_entries.packageName = v; },
            .onSignatureHash = [this](const QString& v) { m_entries.signatureHash = v; },
        };
        m_authForm = new AuthenticationTemplateForm(m_entries, callbacks);
        m_authHost->addWidget(m_authForm);
    } else if (!authentication && m_authForm) {
        delete m_authForm;
        m_authForm = nullptr;
    }
    m_regular->setVisible(!authentication);

    const QString& type = m_entries.headerType;
    const bool text = type == QLatin1String("TEXT");
    m_headerContent->setVisible(text || type == QLatin1String("VIDEO") || type == QLatin1String("DOCUMENT"));
    m_header->setPlaceholderText(text ? s.WTEMPLATE_headerTextHint() : s.WTEMPLATE_headerMediaHint());
    setDirection(m_header,
                 text ? templateTextDirection(m_entries.header, m_entries.languageCode()) : Qt::LeftToRight);
    m_headerImage->setVisible(type == QLatin1String("IMAGE"));
    syncExampleFields(true);
    m_headerExamples->setVisible(text && !m_entries.headerExamples.isEmpty());

    setDirection(m_body, templateTextDirection(m_entries.body, m_entries.languageCode()));
    const bool variableError = !m_entries.body.isEmpty() && !validateTemplateContent(m_entries.body);
    m_bodyHelper->setVisible(!variableError);
    m_bodyError->setVisible(variableError);
    syncExampleFields(false);
    m_bodyExamples->setVisible(!m_entries.bodyExamples.isEmpty());

    const QString label = optOutLabel(m_entries.languageCode());
    m_optOut->setVisible(m_entries.isMarketing());
    m_optOutSwitch->title()->setText(s.WTEMPLATE_optOutTitle({.label = label}));
    const bool on = m_entries.addOptOut;
    const QColor tint = on ? look::actionGreen : look::actionOrange;
    QColor fill = tint;
    fill.setAlphaF(look::noticeFill);
    QColor border = tint;
    border.setAlphaF(look::noticeBorder);
    m_optOut->setStyle({.fill = fill, .border = border, .radius = qreal(look::noticeRadius)});
    m_optOutWarning->setVisible(!on);

    if (!m_notes || authentication != m_wasAuthentication) {
        delete m_notes;
        m_notes = noticeBox({.color = look::accentBlue, .icon = icons::circleInfo},
                            s.WTEMPLATE_importantNotesTitle(),
                            authentication ? s.WTEMPLATE_notesAuth() : s.WTEMPLATE_notesRegular(),
                            QStringLiteral("importantNotes"));
        m_notesHost->addWidget(m_notes);
        m_wasAuthentication = authentication;
    }
    refreshPreview();
}

void AddEditWhatsappTemplate::refreshPreview() {
    const PreviewTexts texts = previewTexts(m_entries, m_existingButtons);
    TemplatePreviewContent content;
    const bool authentication = m_entries.isAuthentication();
    content.headerType = authentication ? QStringLiteral("NONE") : m_entries.headerType;
    content.headerText = texts.header;
    content.headerImageUrl = m_entries.header;
    content.headerImageBytes = m_imageBytes;
    content.body = texts.body;
    content.footer = texts.footer;
    content.buttons = texts.buttons;
    auto* preview = new WhatsappTemplatePreview(content);
    preview->setObjectName(QStringLiteral("templatePreview"));
    if (m_preview) delete m_preview;
    m_preview = preview;
    m_previewHost->addWidget(preview);
}

void AddEditWhatsappTemplate::choosePickedImage() {
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return;
    pickHeaderImage(file.readAll());
}

void AddEditWhatsappTemplate::pickHeaderImage(const QByteArray& bytes) {
    m_imageBytes = bytes;
    const QImage picture = net::decodePicture(bytes, look::headerImageSide);
    m_headerImageButton->setIcon(QIcon(QPixmap::fromImage(picture)));
    refreshPreview();
}

QCoro::Task<bool> AddEditWhatsappTemplate::ensureHeaderImageUploaded() {
    if (m_entries.headerType != QLatin1String("IMAGE") || !m_imageBytes || m_imageBytes->isEmpty())
        co_return true;
    QPointer<AddEditWhatsappTemplate> self(this);
    const QByteArray bytes = *m_imageBytes;
    const auto answer = co_await api::APICaller::instance().templates().uploadTemplateHeaderImage(bytes);
    if (!self) co_return false;
    const QString handle = jsonValueText(answer.raw());
    if (answer.success() == true && !handle.isEmpty()) {
        m_header->setPlainText(handle); // the header text becomes the handle
        co_return true;
    }
    // A refusal or a failed request has shown its own message; an answer without a handle has not.
    if (!answer.failed())
        toastErrorShow(answer.message().isEmpty() ? S::current().WTEMPLATE_headerImageUploadFailed()
                                                  : answer.message());
    co_return false;
}

QCoro::Task<net::Result<WhatsappTemplateEntity>> AddEditWhatsappTemplate::send() {
    using Sent = net::Result<WhatsappTemplateEntity>;
    QPointer<AddEditWhatsappTemplate> self(this);
    if (!m_entries.isAuthentication()) {
        const bool uploaded = co_await ensureHeaderImageUploaded();
        // The upload has said why it stopped; the template is not sent.
        if (!self || !uploaded) co_return Sent::failure(S::current().WTEMPLATE_headerImageUploadFailed());
    }
    // Read after the upload: the header holds the picture's handle now.
    const std::optional<qint64> id = m_entity ? m_entity->id : std::nullopt;
    const WhatsappTemplateEntity entity = templateToSave(m_entries, m_mode, id, m_existingButtons);
    auto& calls = api::APICaller::instance().templates();
    if (m_mode == AddEditMode::add) co_return co_await calls.createWhatsAppTemplate(entity);
    co_return co_await calls.updateWhatsAppTemplate(id.value_or(0), entity);
}

QCoro::Task<> AddEditWhatsappTemplate::save() {
    const bool adding = m_mode == AddEditMode::add;
    if (adding) runNameCheck();
    const S s = S::current();
    co_await m_page->submit([this](const TemplateEntries&) { return send(); },
                            adding ? s.WTEMPLATE_createdSuccess() : s.WTEMPLATE_updatedSuccess(),
                            {.refusedText = s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()});
}

} // namespace velmora::templates

#include "moc_add_edit_template.cpp"
