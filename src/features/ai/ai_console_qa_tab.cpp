#include "features/ai/ai_console_qa_tab.h"

#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_qa {

constexpr IconGlyph helpIcon = solidIcon(0xF059);
const QColor kBadge = look::accentAmber;

QList<AiQaEntity> wordingsOf(const AiQaGroupEntity& group) {
    return group.variants.value_or(QList<AiQaEntity>());
}

QCoro::Task<ListAnswer<AiQaGroupEntity>> loadGroups(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().aiConsole().getAiConsoleQa();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace ai_qa

QString qaHeading(const AiQaGroupEntity& group) {
    QStringList questions;
    for (const AiQaEntity& wording : ai_qa::wordingsOf(group)) {
        const QString question = wording.question.value_or(QString()).trimmed();
        if (!question.isEmpty()) questions << question;
    }
    return questions.join(QStringLiteral("  |  "));
}

bool qaIsPlatform(const AiQaGroupEntity& group) {
    const QList<AiQaEntity> wordings = ai_qa::wordingsOf(group);
    return !wordings.isEmpty() && !wordings.first().merchantId;
}

bool qaSwitchedOff(const AiQaGroupEntity& group) {
    const QList<AiQaEntity> wordings = ai_qa::wordingsOf(group);
    return std::none_of(wordings.begin(), wordings.end(),
                        [](const AiQaEntity& w) { return w.isActive == true; });
}

std::optional<QString> qaDifferentAnswer(const AiQaEntity& wording, const QString& groupAnswer) {
    const QString own = wording.answer.value_or(QString()).trimmed();
    if (own.isEmpty() || own == groupAnswer.trimmed()) return std::nullopt;
    return own;
}

Checked<api::AiQaRequest> checkQaDraft(const QaDraft& draft, std::optional<qint64> groupId,
                                       std::optional<qint64> displayOrder) {
    const QString question = draft.question.trimmed();
    const QString answer = draft.answer.trimmed();
    if (question.isEmpty())
        return FieldProblem{
            QStringLiteral("aiQaQuestion"),
            draft.mode == QaDraft::Mode::anotherWording
                ? l10n::InlineText{"Write the other wording of the question.", "اكتب الصيغة الأخرى للسؤال."}
                      .text()
                : l10n::InlineText{"Write the customer question.", "اكتب سؤال العميل."}.text()};
    if (answer.isEmpty())
        return FieldProblem{QStringLiteral("aiQaAnswer"),
                            l10n::InlineText{"Write the answer.", "اكتب الإجابة."}.text()};
    api::AiQaRequest request;
    request.question = question;
    request.answer = answer;
    request.groupId = draft.mode == QaDraft::Mode::newQuestion ? std::nullopt : groupId;
    request.displayOrder = draft.mode == QaDraft::Mode::edit ? displayOrder.value_or(0) : 0;
    request.isActive = draft.active;
    return request;
}

AiConsoleQaTab::AiConsoleQaTab(QWidget* parent)
    : QWidget(parent)
    , m_list(&ai_qa::loadGroups, {.clearOnFailure = true}) {
    m_body = new AiTabBody(this, m_list, [this] { fill(); });
    m_body->start();
}

void AiConsoleQaTab::fill() {
    m_cards.clear();
    column()->addWidget(new AiIntroCard(
        ai_qa::helpIcon,
        {.en =
             "These are the answers your assistant draws on. Add one per thing customers ask about — "
             "delivery "
             "times, return policy, opening hours. You can give the same question several wordings so it is "
             "recognised however it is asked; the assistant replies with the answer of the wording it "
             "matched, "
             "which is what lets an Arabic question be answered in Arabic and an English one in English.",
         .ar = "هذه هي الإجابات التي يعتمد عليها مساعدك. أضف واحدة لكل ما يسأل عنه العملاء — مواعيد التوصيل، "
               "سياسة "
               "الإرجاع، ساعات العمل. ويمكنك إعطاء السؤال نفسه عدة صيغ ليُفهم مهما كانت طريقة السؤال؛ ويردّ "
               "المساعد "
               "بإجابة الصيغة التي طابقها، وهذا ما يجعل السؤال بالعربية يُجاب بالعربية وبالإنجليزية يُجاب "
               "بالإنجليزية."}));
    auto* add = new AiAddButton({.en = "New question", .ar = "سؤال جديد"},
                                [this] { QCoro::connect(edit(std::nullopt, std::nullopt), this, [] {}); });
    add->button()->setObjectName(QStringLiteral("aiQaNew"));
    column()->addWidget(add, 0, Qt::AlignLeading);
    bool any = false;
    for (const AiQaGroupEntity& group : m_list.rows()) {
        if (ai_qa::wordingsOf(group).isEmpty()) continue;
        any = true;
        column()->addWidget(groupCard(group));
    }
    if (!any)
        column()->addWidget(aiEmptyState(ai_qa::helpIcon,
                                         {.en = "No questions yet. Add the ones customers ask most.",
                                          .ar = "لا توجد أسئلة بعد. أضف الأسئلة الأكثر تكرارًا من العملاء."}));
}

QWidget* AiConsoleQaTab::groupCard(const AiQaGroupEntity& group) {
    const QList<AiQaEntity> wordings = ai_qa::wordingsOf(group);
    const bool platform = qaIsPlatform(group);
    const bool off = qaSwitchedOff(group);
    const QString groupAnswer = wordings.first().answer.value_or(QString());

    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(2);
    auto* top = new QHBoxLayout;
    QFont headingFont = look::aiCardTitleFont();
    headingFont.setStrikeOut(off);
    top->addWidget(
        aiLines(qaHeading(group), headingFont, off ? look::greyText : look::aiBubbleText, 2, header), 1);
    if (platform) top->addWidget(new AiPlatformChip(header), 0, Qt::AlignTop);
    if (wordings.size() > 1) {
        static constexpr l10n::CountedText count{.en = {.text = "%1 wordings"},
                                                 .ar = {.text = "%1 صيغة", .two = "صيغتان", .few = "%1 صيغ"}};
        top->addWidget(aiText(count.text(wordings.size()), look::aiCardSummaryFont(), look::greyText, header),
                       0, Qt::AlignTop);
    }
    headerColumn->addLayout(top);
    headerColumn->addWidget(aiLines(groupAnswer, look::aiCardSummaryFont(), look::greyText, 2, header));

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(look::aiChipPaddingX, 0, look::aiChipPaddingX, look::aiChipPaddingX);
    bodyColumn->setSpacing(look::aiPageGap);
    for (const AiQaEntity& wording : wordings)
        bodyColumn->addWidget(wordingRow(wording, groupAnswer, body));
    if (!platform) {
        auto* another = new QToolButton(body);
        another->setObjectName(QStringLiteral("aiQaAnother"));
        another->setText(l10n::InlineText{"Add another wording", "إضافة صيغة أخرى"}.text());
        another->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        another->setIcon(iconPixmap(icons::plus, look::aiRowIconSize, AppTheme::palette().color1));
        another->setAutoRaise(true);
        another->setFont(look::aiCardFont());
        ButtonLook anotherLook = look::aiTextButton(AppTheme::palette().color1);
        anotherLook.paddingX = look::aiAnotherPaddingX;
        applyButtonLook(another, anotherLook);
        another->setEnabled(!PageAccess::currentPageIsReadOnly());
        connect(another, &QAbstractButton::clicked, this,
                [this, group] { QCoro::connect(edit(std::nullopt, group), this, [] {}); });
        bodyColumn->addWidget(another, 0, Qt::AlignLeading);
    }
    auto* card = new AiCollapsible(header, body);
    m_cards << card;
    return card;
}

QWidget* AiConsoleQaTab::wordingRow(const AiQaEntity& wording, const QString& groupAnswer, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        aiText(wording.question.value_or(QString()), look::aiCardFont(), look::aiBubbleText, row));
    if (const std::optional<QString> own = qaDifferentAnswer(wording, groupAnswer)) {
        auto* badgeRow = new QHBoxLayout;
        auto* badge = new DisplayChip(l10n::InlineText{"Different answer", "إجابة مختلفة"}.text(),
                                      {.font = look::aiPlatformChipFont(),
                                       .paddingX = look::aiBadgePaddingX,
                                       .paddingY = look::aiBadgePaddingY,
                                       .radius = look::aiBadgeRadius,
                                       .fill = ai_qa::kBadge,
                                       .text = look::white},
                                      row);
        badgeRow->addWidget(badge, 0, Qt::AlignTop);
        badgeRow->addWidget(aiText(*own, look::aiCardSummaryFont(), look::greyText, row), 1);
        texts->addLayout(badgeRow);
    }
    if (wording.embedded != true)
        texts->addWidget(
            aiText(l10n::InlineText{"Not indexed yet — save it again to make the AI use it.",
                                    "لم تتم فهرسته بعد — احفظه مرة أخرى ليستخدمه الذكاء الاصطناعي."}
                       .text(),
                   look::aiCardSummaryFont(), look::aiHelpOrange, row));
    line->addLayout(texts, 1);
    if (wording.merchantId)
        line->addWidget(
            new AiRowActions([this, wording] { QCoro::connect(edit(wording, std::nullopt), this, [] {}); },
                             [this, wording] { QCoro::connect(remove(wording), this, [] {}); }, row),
            0, Qt::AlignTop);
    return row;
}

QCoro::Task<> AiConsoleQaTab::edit(std::optional<AiQaEntity> existing, std::optional<AiQaGroupEntity> group) {
    QPointer<AiConsoleQaTab> self(this);
    QaDraft draft;
    draft.mode = existing ? QaDraft::Mode::edit
                 : group  ? QaDraft::Mode::anotherWording
                          : QaDraft::Mode::newQuestion;
    const std::optional<AiQaEntity> first = group && !ai_qa::wordingsOf(*group).isEmpty()
                                                ? std::optional(ai_qa::wordingsOf(*group).first())
                                                : std::nullopt;
    draft.question = existing ? existing->question.value_or(QString()) : QString();
    draft.answer = existing && existing->answer                           ? *existing->answer
                   : draft.mode == QaDraft::Mode::anotherWording && first ? first->answer.value_or(QString())
                                                                          : QString();
    draft.active = existing ? existing->isActive.value_or(true) : true;
    const std::optional<qint64> groupId = existing ? existing->groupId
                                          : group  ? group->groupId
                                                   : std::nullopt;
    const std::optional<qint64> displayOrder = existing ? existing->displayOrder : std::nullopt;
    const bool another = draft.mode == QaDraft::Mode::anotherWording;
    const std::function<QString()> title = [mode = draft.mode] {
        return mode == QaDraft::Mode::edit ? l10n::InlineText{"Edit question", "تعديل السؤال"}.text()
               : mode == QaDraft::Mode::anotherWording
                   ? l10n::InlineText{"Add another wording", "إضافة صيغة أخرى"}.text()
                   : l10n::InlineText{"New question", "سؤال جديد"}.text();
    };
    const QString firstQuestion = first ? first->question.value_or(QString()) : QString();

    const std::function<FormCheck<api::AiQaRequest>(FormDialog&)> build =
        [draft, another, firstQuestion, groupId,
         displayOrder](FormDialog& form) -> FormCheck<api::AiQaRequest> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (another && !firstQuestion.trimmed().isEmpty()) {
            auto* box =
                new Panel({.fill = look::aiPlatformChipFill, .border = QColor(), .radius = 8}, content);
            box->setObjectName(QStringLiteral("aiQaAsked"));
            auto* boxColumn = new QVBoxLayout(box);
            boxColumn->addWidget(
                aiText(l10n::InlineText{"Another way of asking:", "صيغة أخرى للسؤال:"}.text(),
                       look::aiFieldHelpFont(), look::greyText, box));
            boxColumn->addWidget(aiText(firstQuestion, look::aiCardFont(), look::aiBubbleText, box));
            column->addWidget(box);
            column->addSpacing(look::aiFieldGap);
        }
        TextArea* question = addAiText(
            column, "aiQaQuestion", draft.question,
            {.label = {.en = "Customer question", .ar = "سؤال العميل"},
             .hint = l10n::InlineText{.en = "How long does delivery take?", .ar = "كم يستغرق التوصيل؟"},
             .help = another
                         ? l10n::InlineText{.en = "The other way a customer might ask the same thing.",
                                            .ar = "الطريقة الأخرى التي قد يسأل بها العميل عن الشيء نفسه."}
                         : l10n::InlineText{.en = "Write it the way a customer types it. This text is what "
                                                  "the AI matches against.",
                                            .ar = "اكتبه بالطريقة التي يكتبها بها العميل. هذا النص هو ما "
                                                  "يطابقه الذكاء الاصطناعي."},
             .lines = 2});
        AiFieldTexts answerOptions{
            .label = {.en = "Answer", .ar = "الإجابة"}, .lines = 5, .enabled = !another};
        if (another)
            answerOptions.help = l10n::InlineText{
                .en =
                    "The same answer as the question above. To give this wording a different answer — in its "
                    "own language, say — save it first, then edit it.",
                .ar = "نفس إجابة السؤال أعلاه. لإعطاء هذه الصيغة إجابة مختلفة — بلغتها مثلاً — احفظها أولاً ثم "
                      "عدّلها."};
        TextArea* answer = addAiText(column, "aiQaAnswer", draft.answer, answerOptions);
        SwitchKnob* active = addAiSwitchRow(column, S::current().active(), draft.active,
                                            l10n::InlineText{.en = "Inactive questions are never retrieved.",
                                                             .ar = "الأسئلة غير المفعّلة لا تُستخدم أبدًا."});
        active->setObjectName(QStringLiteral("aiQaActive"));
        form.addWidget(content);
        return [draft, question, answer, active, groupId, displayOrder] {
            QaDraft typed = draft;
            typed.question = question->text();
            typed.answer = answer->text();
            typed.active = active->isChecked();
            return aiKnownMerchant(checkQaDraft(typed, groupId, displayOrder));
        };
    };
    const std::optional<api::AiQaRequest> request =
        co_await showFormDialog<api::AiQaRequest>(this, title, build);
    if (!self || !request) co_return;
    const api::AiQaRequest sent = *request;
    const std::optional<qint64> id =
        existing ? std::optional<qint64>(existing->id.value_or(0)) : std::nullopt;
    const std::function<net::Reply<AiWriteResultEntity>()> call = [sent, id] {
        return id ? api::APICaller::instance().aiConsole().updateAiConsoleQa(*id, sent)
                  : api::APICaller::instance().aiConsole().createAiConsoleQa(sent);
    };
    const QString saved =
        l10n::InlineText{"Saved. The AI will use it right away.", "تم الحفظ. سيستخدمه الذكاء الاصطناعي فورًا."}
            .text();
    co_await m_body->write<AiWriteResultEntity>(call, saved);
}

QCoro::Task<> AiConsoleQaTab::remove(AiQaEntity wording) {
    const QString message = l10n::InlineText{"The AI will stop recognising it. This cannot be undone.",
                                             "سيتوقف الذكاء الاصطناعي عن التعرّف عليها. لا يمكن التراجع."}
                                .text();
    const QString question = l10n::InlineText{"Delete this wording?", "حذف هذه الصيغة؟"}.text();
    const qint64 id = wording.id.value_or(0);
    const std::function<net::Reply<Json>()> call = [id] {
        return api::APICaller::instance().aiConsole().deleteAiConsoleQa(id);
    };
    const QString deleted = l10n::InlineText{"Deleted.", "تم الحذف."}.text();
    co_await m_body->confirmedWrite<Json>(message, question, call, deleted);
}

} // namespace velmora::ai

#include "moc_ai_console_qa_tab.cpp"
