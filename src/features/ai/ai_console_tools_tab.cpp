#include "features/ai/ai_console_tools_tab.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QFrame>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_tools {

constexpr IconGlyph wrenchIcon = solidIcon(0xF0AD);

QString jsonError(const l10n::InlineText& field) {
    return l10n::InlineText{"%1 is not valid JSON.", "%1 ليست JSON صالحة."}.text().arg(field.text());
}

QCoro::Task<ListAnswer<AiToolEntity>> loadTools(ListRequest<NoListFilter>) {
    const auto tools = co_await api::APICaller::instance().aiConsole().getAiConsoleTools();
    if (tools.failed() || !tools.entity()) co_return {};
    co_return *tools.entity();
}

} // namespace ai_tools

Checked<ToolDraft> checkTool(const ToolDraft& draft) {
    if (draft.name.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("aiToolName"),
                            l10n::InlineText{"Give the tool a name.", "أعطِ الأداة اسمًا."}.text()};
    if (draft.description.trimmed().isEmpty())
        return FieldProblem{
            QStringLiteral("aiToolDescription"),
            l10n::InlineText{"Describe when it should be used.", "صف متى يجب استخدامها."}.text()};
    if (const QString address = draft.address.trimmed(); !address.isEmpty()) {
        const QUrl url(address, QUrl::StrictMode);
        // A full address: it parses, has a scheme and a host, and no fragment.
        if (!url.isValid() || url.scheme().isEmpty() || url.hasFragment() || url.host().isEmpty())
            return FieldProblem{
                QStringLiteral("aiToolAddress"),
                l10n::InlineText{"The address must be a full URL.", "يجب أن يكون العنوان رابطًا كاملاً."}
                    .text()};
        if (url.scheme().toLower() != QLatin1String("https"))
            return FieldProblem{
                QStringLiteral("aiToolAddress"),
                l10n::InlineText{"The address must use https.", "يجب أن يستخدم العنوان https."}.text()};
    }
    if (!draft.inputs.trimmed().isEmpty() && !aiIsJson(draft.inputs))
        return FieldProblem{QStringLiteral("aiToolInputs"),
                            ai_tools::jsonError({.en = "Inputs", .ar = "المدخلات"})};
    if (!draft.renameInputs.trimmed().isEmpty() && !aiIsJson(draft.renameInputs))
        return FieldProblem{QStringLiteral("aiToolRename"),
                            ai_tools::jsonError({.en = "Rename inputs", .ar = "إعادة تسمية المدخلات"})};
    return draft;
}

ToolDraft toolDraft(const std::optional<AiToolEntity>& existing) {
    ToolDraft draft;
    if (!existing) return draft;
    draft.name = existing->toolName.value_or(QString());
    draft.description = existing->triggerDescription.value_or(QString());
    draft.phrases = existing->triggerPhrases.value_or(QString());
    draft.address = existing->endpoint.value_or(QString());
    draft.inputs = existing->parameters.value_or(QString());
    draft.renameInputs = existing->paramMap.value_or(QString());
    draft.answerTemplate = existing->responseTemplate.value_or(QString());
    draft.guidance = existing->outputInstructions.value_or(QString());
    draft.method = existing->httpMethod.value_or(QStringLiteral("POST")).toUpper();
    draft.active = existing->isActive.value_or(true);
    return draft;
}

AiToolEntity toolToSave(const ToolDraft& draft, const std::optional<AiToolEntity>& existing) {
    AiToolEntity tool;
    if (existing) tool.id = existing->id;
    // The name is fixed once the tool exists: the disabled field is never read.
    tool.toolName = existing && existing->toolName ? *existing->toolName : draft.name.trimmed();
    tool.triggerDescription = draft.description.trimmed();
    tool.triggerPhrases = aiOrNull(draft.phrases);
    tool.outputInstructions = aiOrNull(draft.guidance);
    tool.parameters = aiOrNull(draft.inputs);
    tool.endpoint = aiOrNull(draft.address);
    tool.paramMap = aiOrNull(draft.renameInputs);
    tool.responseTemplate = aiOrNull(draft.answerTemplate);
    if (tool.endpoint) tool.httpMethod = draft.method;
    tool.displayOrder = existing ? existing->displayOrder.value_or(0) : 0;
    tool.isActive = draft.active;
    return tool;
}

QString toolAddressLine(const AiToolEntity& tool) {
    const QString endpoint = tool.endpoint.value_or(QString());
    if (endpoint.isEmpty()) return {};
    // The address reads left to right inside Arabic text too.
    return l10n::isolate(tool.httpMethod.value_or(QStringLiteral("POST")) + u' ' + endpoint, Qt::LeftToRight);
}

AiConsoleToolsTab::AiConsoleToolsTab(QWidget* parent)
    : QWidget(parent)
    , m_list(&ai_tools::loadTools, {.clearOnFailure = true}) {
    m_body = new AiTabBody(this, m_list, [this] { fill(); });
    m_body->start();
}

void AiConsoleToolsTab::fill() {
    column()->addWidget(new AiIntroCard(
        ai_tools::wrenchIcon,
        {.en = "Tools let the assistant look something up while it is replying, instead of answering from "
               "fixed text. Point one at your own system and it can tell a customer what is in stock right "
               "now.",
         .ar =
             "تتيح الأدوات للمساعد أن يستعلم عن شيء أثناء الرد، بدلاً من الإجابة بنص ثابت. وجّه أداة إلى نظامك "
             "ليخبر العميل بما هو متوفر الآن."},
        look::accentIndigo));
    auto* add = new AiAddButton({.en = "New tool", .ar = "أداة جديدة"},
                                [this] { QCoro::connect(edit(std::nullopt), this, [] {}); });
    add->button()->setObjectName(QStringLiteral("aiToolNew"));
    column()->addWidget(add, 0, Qt::AlignLeading);
    for (const AiToolEntity& tool : m_list.rows())
        column()->addWidget(toolCard(tool));
    if (m_list.rows().isEmpty())
        column()->addWidget(
            aiEmptyState(ai_tools::wrenchIcon, {.en = "No tools yet.", .ar = "لا توجد أدوات بعد."}));
}

QWidget* AiConsoleToolsTab::toolCard(const AiToolEntity& tool) {
    AiNamedCard card{.name = tool.toolName.value_or(QString()),
                     .active = tool.isActive == true,
                     .platform = !tool.merchantId,
                     .description = tool.triggerDescription.value_or(QString())};
    if (const QString address = toolAddressLine(tool); !address.isEmpty())
        card.lines << AiNamedCard::Line{.text = address,
                                        .font = aiMonoFont(look::aiToolDetailSize),
                                        .color = look::greyText,
                                        .oneLine = true};
    if (tool.embedded != true)
        card.lines << AiNamedCard::Line{
            .text = l10n::InlineText{"Not indexed yet — save it again so the AI can find it.",
                                     "لم تتم فهرستها بعد — احفظها مرة أخرى ليجدها الذكاء الاصطناعي."}
                        .text(),
            .font = look::aiCardSummaryFont(),
            .color = look::aiToolWarning};
    card.onEdit = [this, tool] { QCoro::connect(edit(tool), this, [] {}); };
    card.onDelete = [this, tool] { QCoro::connect(remove(tool), this, [] {}); };
    return aiNamedCard(card);
}

QCoro::Task<> AiConsoleToolsTab::edit(std::optional<AiToolEntity> existing) {
    QPointer<AiConsoleToolsTab> self(this);
    const ToolDraft start = toolDraft(existing);
    const bool isNew = !existing;
    const std::function<FormCheck<ToolDraft>(FormDialog&)> build =
        [start, isNew](FormDialog& form) -> FormCheck<ToolDraft> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        CustomTextField* name = addAiLine(
            column, "aiToolName", start.name,
            {.label = {.en = "Name", .ar = "الاسم"},
             .hint = l10n::InlineText{.en = "check_stock", .ar = "check_stock"},
             .help = isNew ? l10n::InlineText{.en = "Lowercase with underscores. Cannot be changed later.",
                                              .ar = "أحرف صغيرة وشرطة سفلية. لا يمكن تغييره لاحقًا."}
                           : l10n::InlineText{.en = "The name is fixed once the tool exists.",
                                              .ar = "الاسم ثابت بعد إنشاء الأداة."},
             .enabled = isNew});
        TextArea* description = addAiText(
            column, "aiToolDescription", start.description,
            {.label = {.en = "When should it be used?", .ar = "متى تُستخدم؟"},
             .hint = l10n::InlineText{.en = "When the customer asks whether something is in stock.",
                                      .ar = "عندما يسأل العميل إن كان المنتج متوفرًا."},
             .help = l10n::InlineText{.en = "This is what decides whether the tool fires. Describe the "
                                            "situation, not the API.",
                                      .ar = "هذا ما يحدد ما إذا كانت الأداة ستُستخدم. صف الموقف، لا الواجهة "
                                            "البرمجية."},
             .lines = 2});
        TextArea* phrases = addAiText(
            column, "aiToolPhrases", start.phrases,
            {.label = {.en = "Trigger phrases", .ar = "عبارات الاستدعاء"},
             .hint = l10n::InlineText{.en = "in stock, available, do you have, متوفر, عندكم",
                                      .ar = "in stock, available, متوفر, عندكم"},
             .help =
                 l10n::InlineText{.en = "Comma separated, in every language you reply in. The single most "
                                        "useful field for making a tool fire reliably.",
                                  .ar = "مفصولة بفواصل، بكل لغة تردّ بها. أكثر حقل يساعد على استدعاء الأداة "
                                        "بشكل موثوق."},
             .lines = 2});
        auto* divider = new QFrame(content);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::aiCardBorder)));
        column->addWidget(divider);
        column->addSpacing(look::aiFieldGap);
        column->addWidget(aiText(l10n::InlineText{"Your API", "واجهتك البرمجية"}.text(),
                                 look::aiCardTitleFont(), look::aiBubbleText, content));
        column->addWidget(
            aiText(l10n::InlineText{"Leave the address empty for a tool that only guides the answer without "
                                    "calling anything.",
                                    "اترك العنوان فارغًا لأداة توجّه الإجابة فقط دون استدعاء أي شيء."}
                       .text(),
                   look::aiCardSummaryFont(), look::greyText, content));
        column->addSpacing(look::aiFieldGap);
        CustomTextField* address =
            addAiLine(column, "aiToolAddress", start.address,
                      {.label = {.en = "Address", .ar = "العنوان"},
                       .hint = l10n::InlineText{.en = "https://api.yourshop.example/stock/check",
                                                .ar = "https://api.yourshop.example/stock/check"},
                       .help = l10n::InlineText{.en = "Must be a full https address on a public host.",
                                                .ar = "يجب أن يكون عنوان https كاملاً على مضيف عام."}});
        const QList<AiChoice> methods = {
            {.text = {.en = "POST", .ar = "POST"}, .value = QStringLiteral("POST")},
            {.text = {.en = "GET", .ar = "GET"}, .value = QStringLiteral("GET")}};
        WizardDropdown* method =
            addAiDropDown(column, {.en = "Method", .ar = "الطريقة"}, methods,
                          start.method == QLatin1String("GET") ? start.method : QStringLiteral("POST"));
        method->setObjectName(QStringLiteral("aiToolMethod"));
        // The Arabic hints hold the same JSON inside a left-to-right isolate, so its brackets keep their
        // places in a right-to-left window.
        TextArea* inputs = addAiText(
            column, "aiToolInputs", start.inputs,
            {.label = {.en = "Inputs (JSON)", .ar = "المدخلات (JSON)"},
             .hint =
                 l10n::InlineText{
                     .en = R"([{"name":"sku","type":"string","required":true}])",
                     .ar = "\u2066[{\"name\":\"sku\",\"type\":\"string\",\"required\":true}]\u2069"},
             .help = l10n::InlineText{.en = "What the assistant must pull out of the customer message before "
                                            "calling you.",
                                      .ar = "ما يجب أن يستخرجه المساعد من رسالة العميل قبل استدعائك."},
             .lines = 3,
             .leftToRight = true});
        TextArea* rename = addAiText(
            column, "aiToolRename", start.renameInputs,
            {.label = {.en = "Rename inputs (JSON)", .ar = "إعادة تسمية المدخلات (JSON)"},
             .hint = l10n::InlineText{.en = R"({"sku":"productCode"})",
                                      .ar = "\u2066{\"sku\":\"productCode\"}\u2069"},
             .help = l10n::InlineText{.en = "Only needed when your API expects different field names.",
                                      .ar = "مطلوب فقط إذا كانت واجهتك تتوقع أسماء حقول مختلفة."},
             .lines = 2,
             .leftToRight = true});
        TextArea* answer = addAiText(
            column, "aiToolTemplate", start.answerTemplate,
            {.label = {.en = "Answer template", .ar = "قالب الإجابة"},
             .hint = l10n::InlineText{.en = "We have {quantity} left.", .ar = "لدينا {quantity} متبقية."},
             .help = l10n::InlineText{.en = "Use {field} to insert values from your API response.",
                                      .ar = "استخدم {field} لإدراج قيم من رد واجهتك."},
             .lines = 2});
        TextArea* guidance =
            addAiText(column, "aiToolGuidance", start.guidance,
                      {.label = {.en = "Extra guidance (optional)", .ar = "توجيه إضافي (اختياري)"},
                       .help = l10n::InlineText{.en = "How to phrase the reply once the data comes back.",
                                                .ar = "كيف تُصاغ الإجابة بعد وصول البيانات."},
                       .lines = 2});
        SwitchKnob* active = addAiSwitchRow(column, S::current().active(), start.active);
        active->setObjectName(QStringLiteral("aiToolActive"));
        form.addWidget(content);
        return [name, description, phrases, address, method, methods, inputs, rename, answer, guidance,
                active]() -> Checked<ToolDraft> {
            const ToolDraft typed{.name = name->text(),
                                  .description = description->text(),
                                  .phrases = phrases->text(),
                                  .address = address->text(),
                                  .inputs = inputs->text(),
                                  .renameInputs = rename->text(),
                                  .answerTemplate = answer->text(),
                                  .guidance = guidance->text(),
                                  .method = aiChosenValue(method, methods),
                                  .active = active->isChecked()};
            return aiKnownMerchant(checkTool(typed));
        };
    };
    const std::function<QString()> title = [isNew] {
        return isNew ? l10n::InlineText{"New tool", "أداة جديدة"}.text()
                     : l10n::InlineText{"Edit tool", "تعديل الأداة"}.text();
    };
    const std::optional<ToolDraft> typed = co_await showFormDialog<ToolDraft>(this, title, build);
    if (!self || !typed) co_return;
    const AiToolEntity tool = toolToSave(*typed, existing);
    const std::function<net::Reply<AiWriteResultEntity>()> call = [tool, isNew] {
        return isNew ? api::APICaller::instance().aiConsole().createAiConsoleTool(tool)
                     : api::APICaller::instance().aiConsole().updateAiConsoleTool(tool);
    };
    const QString saved = l10n::InlineText{"Saved.", "تم الحفظ."}.text();
    co_await m_body->write<AiWriteResultEntity>(call, saved);
}

QCoro::Task<> AiConsoleToolsTab::remove(AiToolEntity tool) {
    const qint64 id = tool.id.value_or(0);
    const QString name = tool.toolName.value_or(QString());
    const std::function<net::Reply<Json>()> call = [id] {
        return api::APICaller::instance().aiConsole().deleteAiConsoleTool(id);
    };
    co_await m_body->removeNamedTool(name, call);
}

} // namespace velmora::ai

#include "moc_ai_console_tools_tab.cpp"
