#include "features/ai/ai_console_references_tab.h"

#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/chip_look.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::ai {

namespace ai_terms {

constexpr IconGlyph translateIcon = solidIcon(0xF1AB);

// A chip of the language bar: a rounded button, with a close mark or a plus.
QToolButton* chip(const QString& label, IconGlyph icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(label);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(Qt::RightToLeft == parent->layoutDirection() ? Qt::RightToLeft
                                                                            : Qt::LeftToRight);
    button->setIcon(iconPixmap(icon, look::aiChipArrowSize, look::aiChipText));
    button->setFont(look::aiChipFont());
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    ButtonLook chipLook{.fill = look::aiChipFill, .text = look::aiChipText, .border = look::aiCardBorder};
    chipLook.radius = look::choiceChipRadius;
    chipLook.paddingX = look::aiChipPaddingX;
    chipLook.paddingY = look::aiChipPaddingY;
    chipLook.focusBorder = look::accentBlue;
    chipLook.focusBorderWidth = 1;
    applyButtonLook(button, chipLook);
    button->setEnabled(!PageAccess::currentPageIsReadOnly());
    return button;
}

} // namespace ai_terms

QStringList termLanguages(const QStringList& tabLanguages, const std::optional<AiReferenceEntity>& entry) {
    QStringList languages = tabLanguages;
    if (entry)
        for (const auto& [code, term] : entry->termsMap().entries)
            languages << code;
    languages.removeDuplicates();
    languages.removeAll(QString());
    std::sort(languages.begin(), languages.end(), [](const QString& a, const QString& b) { return a < b; });
    if (languages.isEmpty()) languages << QStringLiteral("ar");
    return languages;
}

Checked<api::AiReferenceRequest> checkTerms(const QStringList& languages, const QStringList& typed,
                                            bool active, std::optional<qint64> displayOrder) {
    if (std::all_of(typed.begin(), typed.end(), [](const QString& t) { return t.trimmed().isEmpty(); }))
        return FieldProblem{
            languages.isEmpty() ? QString() : QStringLiteral("aiTerm_") + languages.first(),
            l10n::InlineText{"Fill in at least one language.", "املأ لغة واحدة على الأقل."}.text()};
    api::AiReferenceRequest request;
    request.terms = Json::object();
    for (qsizetype i = 0; i < languages.size(); ++i)
        request.terms[languages[i].toStdString()] = typed.value(i).trimmed().toStdString();
    request.displayOrder = displayOrder.value_or(0);
    request.isActive = active;
    return request;
}

QString languageCode(const QString& typed) {
    return typed.trimmed().toLower();
}

Checked<QString> checkLanguageCode(const QString& typed) {
    if (typed.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("aiLanguageCode"),
                            l10n::InlineText{"Enter a language code.", "أدخل رمز اللغة."}.text()};
    return languageCode(typed);
}

QString removeLanguageTitle(const QString& code) {
    return l10n::InlineText{"Remove \"%1\"?", "إزالة \"%1\"؟"}.text().arg(code);
}

AiConsoleReferencesTab::AiConsoleReferencesTab(QWidget* parent)
    : QWidget(parent)
    , m_list([this](ListRequest<NoListFilter>) { return load(); }, {.clearOnFailure = true}) {
    m_body = new AiTabBody(this, m_list, [this] { fill(); });
    m_body->start();
}

QCoro::Task<ListAnswer<AiReferenceEntity>> AiConsoleReferencesTab::load() {
    // Nothing of the tab is touched here: the languages join it only with the answer it shows.
    const auto entries = co_await api::APICaller::instance().aiConsole().getAiConsoleReferences();
    const auto languages = co_await api::APICaller::instance().aiConsole().getAiConsoleReferenceLanguages();
    QStringList codes;
    if (languages.entity() && !languages.failed())
        for (const AiReferenceLanguageEntity& language : *languages.entity())
            if (!language.code.value_or(QString()).isEmpty()) codes << *language.code;
    QList<AiReferenceEntity> rows;
    if (entries.entity() && !entries.failed()) rows = *entries.entity();
    co_return ListAnswer<AiReferenceEntity>(std::move(rows), [this, codes] { m_languages = codes; });
}

void AiConsoleReferencesTab::fill() {
    column()->addWidget(new AiIntroCard(
        ai_terms::translateIcon,
        {.en = "Your own words for the things you sell and do, in each language you reply in. The assistant "
               "uses "
               "them instead of picking a synonym — and they keep its translations consistent.",
         .ar =
             "كلماتك الخاصة لما تبيعه وتقدّمه، بكل لغة تردّ بها. يستخدمها المساعد بدلاً من اختيار مرادف، وتحافظ "
             "على اتساق ترجماته."}));
    column()->addWidget(languageBar());
    auto* add = new AiAddButton({.en = "New term", .ar = "مصطلح جديد"},
                                [this] { QCoro::connect(edit(std::nullopt), this, [] {}); });
    add->button()->setObjectName(QStringLiteral("aiTermNew"));
    column()->addWidget(add, 0, Qt::AlignLeading);
    if (m_list.rows().isEmpty()) {
        column()->addWidget(aiEmptyState(
            ai_terms::translateIcon,
            {.en = "No terms yet. Add the words you use for delivery, returns, sizes…",
             .ar = "لا توجد مصطلحات بعد. أضف الكلمات التي تستخدمها للتوصيل والإرجاع والمقاسات…"}));
        return;
    }
    for (const AiReferenceEntity& entry : m_list.rows())
        column()->addWidget(entryCard(entry));
}

QWidget* AiConsoleReferencesTab::languageBar() {
    auto* bar = new QWidget;
    auto* flow = new WrapLayout(bar, look::aiChipGap * 2, look::aiChipGap * 2);
    flow->addWidget(
        aiText(l10n::InlineText{"Languages:", "اللغات:"}.text(), look::aiCardFont(), look::greyText, bar));
    for (const QString& code : m_languages) {
        QToolButton* chip = ai_terms::chip(code.toUpper(), icons::xmark, bar);
        chip->setObjectName(QStringLiteral("aiLanguage_") + code);
        chip->setToolTip(removeLanguageTitle(code));
        connect(chip, &QAbstractButton::clicked, this,
                [this, code] { QCoro::connect(removeLanguage(code), this, [] {}); });
        flow->addWidget(chip);
    }
    QToolButton* add = ai_terms::chip(l10n::InlineText{"Add", "إضافة"}.text(), icons::plus, bar);
    add->setObjectName(QStringLiteral("aiLanguageAdd"));
    connect(add, &QAbstractButton::clicked, this, [this] { QCoro::connect(addLanguage(), this, [] {}); });
    flow->addWidget(add);
    return bar;
}

QWidget* AiConsoleReferencesTab::entryCard(const AiReferenceEntity& entry) {
    Card* card = aiCard();
    auto* row = new QHBoxLayout;
    auto* terms = new QWidget(card);
    auto* flow = new WrapLayout(terms, look::aiPageGap, look::aiPageGap);
    const bool off = entry.isActive != true;
    for (const auto& [code, term] : entry.termsMap().entries) {
        auto* pair = new QLabel(terms);
        pair->setTextFormat(Qt::RichText);
        const bool blank = term.trimmed().isEmpty();
        const QString shown = blank ? QStringLiteral("—") : term.toHtmlEscaped();
        pair->setText(QStringLiteral("<span style=\"color:%1; font-size:small; font-weight:600;\">%2</span> "
                                     "<span style=\"color:%3;%4\">%5</span>")
                          .arg(look::css(look::greyText), code.toUpper().toHtmlEscaped(),
                               look::css(blank || off ? look::inactiveGrey : look::aiBubbleText),
                               off ? QStringLiteral(" text-decoration: line-through;") : QString(), shown));
        pair->setFont(look::aiCardFont());
        flow->addWidget(pair);
    }
    auto* texts = new QVBoxLayout;
    texts->addWidget(terms);
    if (!entry.merchantId) texts->addWidget(new AiPlatformChip(card), 0, Qt::AlignLeading);
    row->addLayout(texts, 1);
    if (entry.merchantId)
        row->addWidget(new AiRowActions([this, entry] { QCoro::connect(edit(entry), this, [] {}); },
                                        [this, entry] { QCoro::connect(remove(entry), this, [] {}); }, card),
                       0, Qt::AlignTop);
    card->body()->addLayout(row);
    return card;
}

QCoro::Task<> AiConsoleReferencesTab::addLanguage() {
    QPointer<AiConsoleReferencesTab> self(this);
    const std::function<FormCheck<QString>(FormDialog&)> build = [](FormDialog& form) -> FormCheck<QString> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        CustomTextField* code =
            addAiLine(column, "aiLanguageCode", {},
                      {.label = {.en = "Language code", .ar = "رمز اللغة"},
                       .hint = l10n::InlineText{.en = "ar, en, ur, hi…", .ar = "ar, en, ur, hi…"},
                       .help = l10n::InlineText{.en = "A blank slot is added to every entry so you can "
                                                      "fill it in.",
                                                .ar = "ستتم إضافة خانة فارغة لكل مصطلح لتملأها."}});
        form.addWidget(content);
        return [code] { return aiKnownMerchant(checkLanguageCode(code->text())); };
    };
    const std::optional<QString> code =
        co_await showFormDialog<QString>(this,
                                         [] {
                                             return l10n::InlineText{"Add a language", "إضافة لغة"}.text();
                                         },
                                         build, {.width = look::aiLanguageDialogWidth, .saveText = [] {
                                                     return l10n::InlineText{"Add", "إضافة"}.text();
                                                 }});
    if (!self || !code) co_return;
    const QString sent = *code;
    const std::function<net::Reply<Json>()> call = [sent] {
        return api::APICaller::instance().aiConsole().addAiConsoleReferenceLanguage(sent);
    };
    const QString added = l10n::InlineText{"Language added.", "تمت إضافة اللغة."}.text();
    co_await m_body->write<Json>(call, added);
}

QCoro::Task<> AiConsoleReferencesTab::removeLanguage(QString code) {
    const QString message =
        l10n::InlineText{"Every term written in this language will be deleted from all entries.",
                         "سيتم حذف كل مصطلح مكتوب بهذه اللغة من جميع المدخلات."}
            .text();
    const QString title = removeLanguageTitle(code);
    const std::optional<QString> label = l10n::InlineText{"Remove", "إزالة"}.text();
    const std::function<net::Reply<Json>()> call = [code] {
        return api::APICaller::instance().aiConsole().removeAiConsoleReferenceLanguage(code);
    };
    const QString removed = l10n::InlineText{"Removed.", "تمت الإزالة."}.text();
    co_await m_body->confirmedWrite<Json>(message, title, call, removed, label);
}

QCoro::Task<> AiConsoleReferencesTab::edit(std::optional<AiReferenceEntity> existing) {
    QPointer<AiConsoleReferencesTab> self(this);
    const QStringList languages = termLanguages(m_languages, existing);
    const TextMap stored = existing ? existing->termsMap() : TextMap();
    const bool active = existing ? existing->isActive.value_or(true) : true;
    const std::optional<qint64> displayOrder = existing ? existing->displayOrder : std::nullopt;
    const std::function<FormCheck<api::AiReferenceRequest>(FormDialog&)> build =
        [languages, stored, active, displayOrder](FormDialog& form) -> FormCheck<api::AiReferenceRequest> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        QList<CustomTextField*> fields;
        for (const QString& code : languages) {
            const QString term = stored.value(code).value_or(QString());
            // The field's label is the code itself, in both languages.
            const QByteArray name = (QStringLiteral("aiTerm_") + code).toUtf8();
            CustomTextField* field = addAiLine(
                column, name.constData(), term,
                {.hint = code == QLatin1String("ar") ? l10n::InlineText{.en = "التوصيل", .ar = "التوصيل"}
                                                     : l10n::InlineText{.en = "delivery", .ar = "delivery"},
                 .fixedLabel = code.toUpper()});
            fields << field;
        }
        SwitchKnob* on = addAiSwitchRow(column, S::current().active(), active);
        on->setObjectName(QStringLiteral("aiTermActive"));
        form.addWidget(content);
        return [languages, fields, on, displayOrder] {
            QStringList typed;
            for (const CustomTextField* field : fields)
                typed << field->text();
            return aiKnownMerchant(checkTerms(languages, typed, on->isChecked(), displayOrder));
        };
    };
    const std::function<QString()> title = [editing = existing.has_value()] {
        return editing ? l10n::InlineText{"Edit term", "تعديل المصطلح"}.text()
                       : l10n::InlineText{"New term", "مصطلح جديد"}.text();
    };
    const std::optional<api::AiReferenceRequest> request =
        co_await showFormDialog<api::AiReferenceRequest>(this, title, build);
    if (!self || !request) co_return;
    const api::AiReferenceRequest sent = *request;
    const std::optional<qint64> id =
        existing ? std::optional<qint64>(existing->id.value_or(0)) : std::nullopt;
    const std::function<net::Reply<AiWriteResultEntity>()> call = [sent, id] {
        return id ? api::APICaller::instance().aiConsole().updateAiConsoleReference(*id, sent)
                  : api::APICaller::instance().aiConsole().createAiConsoleReference(sent);
    };
    const QString saved = l10n::InlineText{"Saved.", "تم الحفظ."}.text();
    co_await m_body->write<AiWriteResultEntity>(call, saved);
}

QCoro::Task<> AiConsoleReferencesTab::remove(AiReferenceEntity entry) {
    const QString message = l10n::InlineText{"The assistant will stop preferring your wording for it.",
                                             "سيتوقف المساعد عن تفضيل صياغتك له."}
                                .text();
    const QString title = l10n::InlineText{"Delete this term?", "حذف هذا المصطلح؟"}.text();
    const qint64 id = entry.id.value_or(0);
    const std::function<net::Reply<Json>()> call = [id] {
        return api::APICaller::instance().aiConsole().deleteAiConsoleReference(id);
    };
    const QString deleted = l10n::InlineText{"Deleted.", "تم الحذف."}.text();
    co_await m_body->confirmedWrite<Json>(message, title, call, deleted);
}

} // namespace velmora::ai

#include "moc_ai_console_references_tab.cpp"
