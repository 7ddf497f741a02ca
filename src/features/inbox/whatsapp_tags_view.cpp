#include "features/inbox/whatsapp_tags_view.h"

#include "api/api_caller.h"
#include "core/color.h"
#include "features/inbox/conversation_tags_bar.h"
#include "features/inbox/inbox_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/color_picker.h"
#include "ui/colour_swatch.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::inbox {

namespace tags_editor {
using l10n::InlineText;
constexpr InlineText tagTitle{.en = "Conversation tags", .ar = "وسوم المحادثات"};
constexpr InlineText tagEmpty{.en = "No tags yet. Create one to start labeling conversations.",
                              .ar = "لا توجد وسوم بعد. أنشئ وسمًا لبدء تصنيف المحادثات."};
constexpr InlineText tagAiApplies{.en = "AI applies", .ar = "يضيفه الذكاء الاصطناعي"};
constexpr InlineText tagAiAppliesRemoves{.en = "AI applies & removes", .ar = "يضيفه ويزيله الذكاء الاصطناعي"};
constexpr InlineText tagNewTag{.en = "New tag", .ar = "وسم جديد"};
constexpr InlineText tagEditTag{.en = "Edit tag", .ar = "تعديل الوسم"};
constexpr InlineText tagNameLabel{.en = "Name", .ar = "الاسم"};
constexpr InlineText tagNameHint{.en = "e.g. Happy client, VIP, Follow up",
                                 .ar = "مثال: عميل سعيد، مميز، للمتابعة"};
constexpr InlineText tagColorLabel{.en = "Color", .ar = "اللون"};
constexpr InlineText tagApplyTitle{.en = "Let AI apply this tag", .ar = "دع الذكاء الاصطناعي يضيف هذا الوسم"};
constexpr InlineText tagApplyLine{.en = "The AI reads each conversation and adds this tag when it fits.",
                                  .ar = "يقرأ الذكاء الاصطناعي كل محادثة ويضيف هذا الوسم عندما يكون مناسبًا."};
constexpr InlineText tagWhenLabel{.en = "When should it be applied?", .ar = "متى يُطبَّق؟"};
constexpr InlineText tagWhenHint{
    .en = "Describe when this tag fits, e.g. \"the customer is unhappy or complaining\".",
    .ar = "صف متى يناسب هذا الوسم، مثال: «العميل غير راضٍ أو يشتكي»."};
constexpr InlineText tagRemoveTitle{.en = "Let AI remove it when it no longer fits",
                                    .ar = "دع الذكاء الاصطناعي يزيله عندما لم يعد مناسبًا"};
constexpr InlineText tagRemoveLine{
    .en = "The AI only ever removes tags it added itself — never your manual tags.",
    .ar = "يزيل الذكاء الاصطناعي الوسوم التي أضافها بنفسه فقط — لا يمس وسومك اليدوية."};
constexpr InlineText tagCostNote{.en = "Auto-tagging uses your AI on each new conversation. The small token "
                                       "cost is billed to your wallet on a "
                                       "separate \"AI auto-tagging\" line, apart from AI replies. Enabling "
                                       "more tags does not multiply it — one "
                                       "AI pass weighs them all together.",
                                 .ar = "يستخدم التوسيم التلقائي ذكاءك الاصطناعي مع كل محادثة جديدة. تُخصم "
                                       "تكلفة الرموز الصغيرة من محفظتك على بند "
                                       "منفصل باسم «توسيم الذكاء الاصطناعي»، بمعزل عن ردود الذكاء الاصطناعي. "
                                       "تفعيل وسوم أكثر لا يضاعف التكلفة — "
                                       "تمريرة واحدة تزنها جميعًا."};
constexpr InlineText tagNameRequired{.en = "Name is required", .ar = "الاسم مطلوب"};
constexpr InlineText tagDescribe{.en = "Add a description so the AI knows when to apply this tag",
                                 .ar = "أضف وصفًا ليعرف الذكاء الاصطناعي متى يطبّق هذا الوسم"};
constexpr InlineText tagSaved{.en = "Saved", .ar = "تم الحفظ"};
constexpr InlineText tagDeleteTitle{.en = "Delete tag", .ar = "حذف الوسم"};
constexpr InlineText tagPickTitle{.en = "Pick a color", .ar = "اختر لوناً"};
constexpr InlineText tagSelect{.en = "Select", .ar = "اختيار"};
constexpr IconGlyph tagSparkleIcon = solidIcon(0xF0D0); // wand-magic
constexpr IconGlyph tagTagIcon = solidIcon(0xF02B);     // tag
constexpr IconGlyph tagPaletteIcon = solidIcon(0xF53F); // palette
constexpr int kTagNameLimit = 100;
constexpr int kTagDescriptionLimit = 1000;

QString tagDeleteQuestion(const QString& name) {
    return l10n::arabicInterface() ? QStringLiteral("إزالة «%1» من كل المحادثات؟").arg(name)
                                   : QStringLiteral("Remove \"%1\" from all conversations?").arg(name);
}

QLabel* tagLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    return l;
}

// The colour dialog: the picker starting at `start`; nothing when cancelled or closed otherwise.
QCoro::Task<std::optional<QColor>> tagPickColor(QWidget* context, QColor start) {
    if (!context) co_return std::nullopt;
    auto* panel = new ColorPanel(start, fittedColorPickerWidth(context));
    const std::function<FormCheck<QColor>(FormDialog&)> build =
        [panel](FormDialog& form) -> FormCheck<QColor> {
        form.addWidget(panel);
        return [panel] { return Checked<QColor>(panel->color()); };
    };
    co_return co_await showFormDialog<QColor>(context, [] { return tagPickTitle.text(); }, build,
                                              {.icon = tagPaletteIcon,
                                               .width = look::tagColorDialogWidth,
                                               .maxHeight = look::tagColorDialogMaxHeight,
                                               .saveText = [] { return tagSelect.text(); },
                                               .saveName = QStringLiteral("selectColor")});
}

// The dialog the widget stands in (nullptr while it is built).
QPointer<AlertDialog> tagDialogOf(QWidget* widget) {
    for (QWidget* up = widget; up; up = up->parentWidget())
        if (auto* dialog = qobject_cast<AlertDialog*>(up)) return dialog;
    return nullptr;
}

// The dialog measures its content when its window resizes: a same-size resize once the layouts have
// settled makes it fit the part just shown or hidden. A part that shows settles the layouts around it at
// once; one that hides only asks them to, so they are settled here from the part's outwards, else the
// dialog kept the height it had with the part and the switch's tile stretched into the gap.
void tagRefit(QWidget* part) {
    const QPointer<AlertDialog> dialog = tagDialogOf(part);
    QTimer::singleShot(0, dialog, [dialog, part = QPointer<QWidget>(part)] {
        if (!dialog || !dialog->parentWidget() || !part) return;
        for (QWidget* up = part->parentWidget(); up && up != dialog; up = up->parentWidget())
            if (up->layout()) up->layout()->activate();
        QWidget* window = dialog->parentWidget();
        QResizeEvent same(window->size(), window->size());
        QCoreApplication::sendEvent(window, &same);
    });
}

} // namespace tags_editor

using namespace tags_editor;

TagEntries tagEntries(const std::optional<InboxTagEntity>& existing) {
    if (!existing) return {.color = look::whatsappGreen};
    return {.name = existing->name.value_or(QString()),
            .description = existing->aiDescription.value_or(QString()),
            .color = tagColor(*existing),
            .autoApply = existing->aiAutoApply.value_or(false),
            .mayRemove = existing->aiCanRemove.value_or(false)};
}

Checked<api::InboxTagRequest> checkTag(const TagEntries& e) {
    const QString name = e.name.trimmed();
    if (name.isEmpty()) return FieldProblem{QStringLiteral("tagNameField"), tagNameRequired.text()};
    const QString description = e.description.trimmed();
    if (e.autoApply && description.isEmpty())
        return FieldProblem{QStringLiteral("tagDescription"), tagDescribe.text()};
    return api::InboxTagRequest{.name = name,
                                .color = HexColor::toHex(e.color.rgba()),
                                .aiAutoApply = e.autoApply,
                                .aiCanRemove = e.autoApply && e.mayRemove,
                                .aiDescription = description};
}

QString tagAiLine(const InboxTagEntity& tag) {
    if (tag.aiAutoApply != true) return {};
    return tag.aiCanRemove == true ? tagAiAppliesRemoves.text() : tagAiApplies.text();
}

namespace tags_view {

// A failed call shows the empty list (its error toast has said why).
QCoro::Task<ListAnswer<InboxTagEntity>> loadTags(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().inbox().getConversationTags();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace tags_view

WhatsappTagsView::WhatsappTagsView(bool withBackArrow, QWidget* parent)
    : QWidget(parent)
    , m_list(&tags_view::loadTags, {.clearOnFailure = true}) {
    setObjectName(QStringLiteral("whatsappTags"));
    // The tag lines in a scroll of their own (the page frame's light background shows); the list page keeps
    // the frame, the "+" and the empty text around them.
    m_scroll = transparentScroll();
    m_page = new ListPage(this, m_list, m_scroll,
                          {.title = [] { return tagTitle.text(); },
                           .empty = [] { return tagEmpty.text(); },
                           .addTip = [] { return tagNewTag.text(); },
                           .add = [this] { showEditor(std::nullopt); },
                           .back = withBackArrow,
                           .redraw = [this] { redraw(); }});
    m_page->statePanel()->textLabel()->setFont(look::tagEmptyFont());
    QAbstractButton* add = m_page->addButton();
    add->setObjectName(QStringLiteral("addTag"));
    add->setFocusPolicy(Qt::StrongFocus);
    // A member who may only read the page adds nothing.
    add->setEnabled(!PageAccess::currentPageIsReadOnly());
    m_page->reload();
}

TitleWidget* WhatsappTagsView::frame() const {
    return m_page->frame();
}

QWidget* WhatsappTagsView::addButton() const {
    return m_page->addButton();
}

void WhatsappTagsView::redraw() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(look::tagListMargin, look::tagListMargin, look::tagListMargin,
                               look::tagListMargin);
    column->setSpacing(0);
    for (qsizetype i = 0; i < m_list.rows().size(); ++i) {
        const InboxTagEntity tag = m_list.rows()[i];
        if (i > 0) {
            auto* rule = new QFrame;
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::tagDivider)));
            column->addWidget(rule);
        }
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("tagRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, look::tagRowPadding, 0, look::tagRowPadding);
        line->addWidget(new ColourDot(tagColor(tag), look::tagDot));
        auto* texts = new QVBoxLayout;
        QLabel* name = tagLabel(tag.name.value_or(QString()), look::tagNameFont(), look::tagNameColor);
        name->setObjectName(QStringLiteral("tagName"));
        // Beside its dot whatever its language: an Arabic name on an English page too.
        name->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                           (l10n::arabicInterface() ? Qt::AlignRight : Qt::AlignLeft));
        texts->addWidget(name);
        const QString ai = tagAiLine(tag);
        if (!ai.isEmpty()) {
            auto* aiRow = new QHBoxLayout;
            aiRow->addWidget(new IconView(tagSparkleIcon, look::tagAiIcon, look::whatsappGreen, row));
            QLabel* aiText = tagLabel(ai, look::tagAiFont(), look::whatsappGreen);
            aiText->setObjectName(QStringLiteral("tagAiLine"));
            aiRow->addWidget(aiText, 1);
            texts->addLayout(aiRow);
        }
        line->addLayout(texts, 1);
        auto* editButton = new ActionButton(
            look::greyText, AppTheme::dashEditIcon, [this, tag] { showEditor(tag); },
            {.title = S::current().edit(), .requiresEdit = true, .iconSize = look::tagActionIcon});
        editButton->setObjectName(QStringLiteral("tagEditTag"));
        auto* deleteButton = new ActionButton(
            AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
            [this, tag] { QCoro::connect(confirmDelete(tag), this, [] {}); },
            {.title = S::current().delete_(), .requiresEdit = true, .iconSize = look::tagActionIcon});
        deleteButton->setObjectName(QStringLiteral("deleteTag"));
        line->addWidget(editButton);
        line->addWidget(deleteButton);
        column->addWidget(row);
    }
    column->addStretch(1);
    // The lines drawn before go once the event that redraws them (a press on one of their buttons) is over.
    if (QWidget* before = m_scroll->takeWidget()) {
        before->hide();
        before->deleteLater();
    }
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // the scroll area turns it on
    m_scroll->setVisible(!m_list.rows().isEmpty());
}

void WhatsappTagsView::showEditor(std::optional<InboxTagEntity> existing) {
    if (PageAccess::currentPageIsReadOnly()) return;
    QCoro::connect(editTag(std::move(existing)), this, [] {});
}

QCoro::Task<> WhatsappTagsView::editTag(std::optional<InboxTagEntity> existing) {
    QPointer<WhatsappTagsView> self(this);
    auto entries = std::make_shared<TagEntries>(tagEntries(existing));
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("tagEditor"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    CustomTextField::Options nameOptions;
    nameOptions.label = tagNameLabel.text();
    nameOptions.hint = tagNameHint.text();
    nameOptions.icon = tagTagIcon;
    nameOptions.text = entries->name;
    nameOptions.onChanged = [entries](const QString& text) { entries->name = text; };
    auto* name = new CustomTextField(nameOptions);
    name->setObjectName(QStringLiteral("tagNameField"));
    name->input()->setMaxLength(kTagNameLimit);
    column->addWidget(name);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(tagLabel(tagColorLabel.text(), look::tagNameFont(), look::tagNameColor), 1);
    // The tag's colour with a brush on it: it opens the colour picker, and wears a ring while it has the
    // keyboard.
    auto* swatch = new ColourSwatch(entries->color, {.side = look::tagsEditorSwatch,
                                                     .radius = look::tagsEditorSwatch / 2.0,
                                                     .border = look::tagDivider,
                                                     .ring = look::tagsEditorSwatchRing,
                                                     .focusAlpha = look::tagsEditorSwatchFocusAlpha,
                                                     .icon = icons::brush,
                                                     .iconColour = look::white,
                                                     .iconSize = look::tagAiIcon});
    swatch->setObjectName(QStringLiteral("tagColor"));
    const auto paintSwatch = [swatch, entries] { swatch->setColour(entries->color); };
    colorRow->addWidget(swatch);
    column->addLayout(colorRow);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::tagDivider)));
    column->addWidget(rule);

    auto* aiPart = new QWidget;
    // The may-remove switch only holds while the AI applies the tag.
    auto mayRemoveRef = std::make_shared<QPointer<CustomSwitch>>();
    auto* mayRemove = new CustomSwitch(
        [entries, mayRemoveRef](bool on) {
            entries->mayRemove = entries->autoApply && on;
            if (*mayRemoveRef) (*mayRemoveRef)->setValue(entries->mayRemove);
        },
        entries->mayRemove, {.title = tagRemoveTitle.text()});
    *mayRemoveRef = mayRemove;
    auto* apply = new CustomSwitch(
        [entries, aiPart, mayRemove](bool on) {
            entries->autoApply = on;
            if (!on) entries->mayRemove = false; // taking it off needs putting it on
            mayRemove->setValue(entries->mayRemove);
            aiPart->setVisible(on);
            tagRefit(aiPart);
        },
        entries->autoApply, {.title = tagApplyTitle.text()});
    apply->setObjectName(QStringLiteral("aiApplySwitch"));
    column->addWidget(apply);
    column->addWidget(tagLabel(tagApplyLine.text(), look::tagAiFont(), look::greyText));

    auto* ai = new QVBoxLayout(aiPart);
    ai->setContentsMargins(0, 0, 0, 0);
    ai->addWidget(tagLabel(tagWhenLabel.text(), look::tagNameFont(), look::tagNameColor));
    auto* description = new QPlainTextEdit(entries->description);
    description->setObjectName(QStringLiteral("tagDescription"));
    description->setPlaceholderText(tagWhenHint.text());
    description->setTabChangesFocus(true);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * look::tagDescriptionLines +
                                look::tagDescriptionPadding);
    QObject::connect(description, &QPlainTextEdit::textChanged, description, [description, entries] {
        QString text = description->toPlainText();
        if (text.size() > kTagDescriptionLimit) {
            text.truncate(kTagDescriptionLimit);
            const QSignalBlocker quiet(description);
            description->setPlainText(text);
            description->moveCursor(QTextCursor::End);
        }
        entries->description = text;
    });
    ai->addWidget(description);
    mayRemove->setObjectName(QStringLiteral("aiRemoveSwitch"));
    ai->addWidget(mayRemove);
    ai->addWidget(tagLabel(tagRemoveLine.text(), look::tagAiFont(), look::greyText));
    QColor fill = look::whatsappGreen;
    fill.setAlphaF(look::tagNoteTint);
    auto* note = new Panel({.fill = fill, .border = QColor(), .radius = qreal(look::tagNoteRadius)});
    note->setObjectName(QStringLiteral("aiCostNote"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->addWidget(new IconView(icons::circleInfo, look::tagAiIcon, look::tagNoteIcon, note), 0,
                       Qt::AlignTop);
    noteRow->addWidget(tagLabel(tagCostNote.text(), look::tagAiFont(), look::tagNameColor), 1);
    ai->addWidget(note);
    aiPart->setVisible(entries->autoApply);
    column->addWidget(aiPart);

    connect(swatch, &QAbstractButton::clicked, form, [self, swatch, entries, paintSwatch] {
        if (!self) return;
        QCoro::connect(tagPickColor(self, entries->color), swatch,
                       [entries, paintSwatch](std::optional<QColor> chosen) {
                           if (!chosen) return;
                           entries->color = *chosen;
                           paintSwatch();
                       });
    });
    // The store judges the name (one another tag has is refused); a refusal keeps the dialog open with
    // everything typed.
    const FormSend<api::InboxTagRequest, bool> send =
        [self, id = existing ? existing->id : std::nullopt](
            api::InboxTagRequest request) -> QCoro::Task<std::optional<bool>> {
        if (!self) co_return std::nullopt;
        const bool saved = co_await self->saveTag(id, std::move(request));
        co_return saved ? std::optional(true) : std::nullopt;
    };
    // As tall as its fields, scrolling only past the limit.
    const std::optional<bool> saved = co_await showFormDialog<api::InboxTagRequest, bool>(
        this, [editing = existing.has_value()] { return editing ? tagEditTag.text() : tagNewTag.text(); },
        [form, entries](FormDialog& dialog) -> FormCheck<api::InboxTagRequest> {
            dialog.addWidget(form);
            return [entries] { return checkTag(*entries); };
        },
        send,
        {.icon = tagTagIcon,
         .width = look::tagDialogWidth,
         .maxHeight = look::tagDialogMaxHeight,
         .saveName = QStringLiteral("saveTag"),
         .cancelName = QStringLiteral("cancelTag")});
    if (!self || !saved) co_return;
    co_await m_list.reload();
}

QCoro::Task<bool> WhatsappTagsView::saveTag(std::optional<qint64> id, api::InboxTagRequest tag) {
    QPointer<WhatsappTagsView> self(this);
    auto& calls = api::APICaller::instance().inbox();
    LoadingHold hold(this);
    bool done = false;
    if (id) {
        const auto answer = co_await calls.updateConversationTag(*id, tag);
        done = answer.success() == true;
    } else {
        const auto answer = co_await calls.createConversationTag(tag);
        done = answer.success() == true;
    }
    if (!self) co_return false;
    hold.release();
    if (done) toastSuccessShow(tagSaved.text());
    co_return done;
}

QCoro::Task<> WhatsappTagsView::confirmDelete(InboxTagEntity tag) {
    if (PageAccess::currentPageIsReadOnly() || !tag.id) co_return;
    QPointer<WhatsappTagsView> self(this);
    const QString question = tagDeleteQuestion(tag.name.value_or(QString()));
    const QString heading = tagDeleteTitle.text();
    if (!co_await confirm(this, AppTheme::dashDeleteIcon, question, heading) || !self) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().inbox().deleteConversationTag(*tag.id);
    if (!self) co_return;
    hold.release();
    if (answer.success() == true) co_await m_list.reload();
}

} // namespace velmora::inbox

#include "moc_whatsapp_tags_view.cpp"
