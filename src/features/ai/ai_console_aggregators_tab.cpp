#include "features/ai/ai_console_aggregators_tab.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace velmora::ai {

namespace ai_aggregators {

constexpr IconGlyph treeIcon = solidIcon(0xF0E8);
// The steps of a new multi-step tool, ready to be filled in.
const QString kEmptySteps = QStringLiteral("{\n  \"steps\": []\n}");

bool isStepsObject(const Json& value) {
    return value.is_object() && value.contains("steps") && value["steps"].is_array();
}

} // namespace ai_aggregators

int aggregatorStepCount(const std::optional<QString>& definition) {
    if (!definition || definition->trimmed().isEmpty()) return 0;
    const Json value = parseJson(definition->toUtf8());
    return ai_aggregators::isStepsObject(value) ? int(value["steps"].size()) : 0;
}

QString aggregatorSummary(const AiAggregatorEntity& aggregator) {
    const int count = aggregatorStepCount(aggregator.aggregatorDefinition);
    static constexpr l10n::CountedText stepCount{
        .en = {.text = "%1 steps", .one = "1 step"},
        .ar = {.text = "%1 خطوة", .one = "خطوة واحدة", .two = "خطوتان", .few = "%1 خطوات"}};
    const QString steps = stepCount.text(count);
    const bool agent =
        aggregator.executionPolicy.value_or(QStringLiteral("sequence")) == QLatin1String("agent");
    const QString policy = agent ? l10n::InlineText{"assistant decides", "المساعد يقرر"}.text()
                                 : l10n::InlineText{"in order", "بالترتيب"}.text();
    return steps + QStringLiteral(" · ") + policy;
}

QStringList subtoolNames(const QList<AiSubtoolEntity>& subtools) {
    QStringList names;
    for (const AiSubtoolEntity& subtool : subtools)
        if (const QString name = subtool.name.value_or(QString()); !name.isEmpty()) names << name;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a < b; });
    return names;
}

Checked<AggregatorDraft> checkAggregator(const AggregatorDraft& draft) {
    if (draft.name.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("aiAggregatorName"),
                            l10n::InlineText{"Give it a name.", "أعطها اسمًا."}.text()};
    if (draft.description.trimmed().isEmpty())
        return FieldProblem{
            QStringLiteral("aiAggregatorDescription"),
            l10n::InlineText{"Describe when it should be used.", "صف متى يجب استخدامها."}.text()};
    if (!draft.inputs.trimmed().isEmpty() && !aiIsJson(draft.inputs))
        return FieldProblem{
            QStringLiteral("aiAggregatorInputs"),
            l10n::InlineText{"Inputs is not valid JSON.", "المدخلات ليست JSON صالحة."}.text()};
    if (const QString steps = draft.steps.trimmed(); !steps.isEmpty()) {
        const Json value = parseJson(steps.toUtf8());
        if (value.is_discarded())
            return FieldProblem{
                QStringLiteral("aiAggregatorSteps"),
                l10n::InlineText{"Steps is not valid JSON.", "الخطوات ليست JSON صالحة."}.text()};
        if (!ai_aggregators::isStepsObject(value))
            return FieldProblem{QStringLiteral("aiAggregatorSteps"),
                                l10n::InlineText{"Steps must be an object with a \"steps\" list.",
                                                 "يجب أن تكون الخطوات كائنًا يحتوي على قائمة \"steps\"."}
                                    .text()};
    }
    return draft;
}

AggregatorDraft aggregatorDraft(const std::optional<AiAggregatorEntity>& existing) {
    AggregatorDraft draft;
    draft.steps = ai_aggregators::kEmptySteps;
    if (!existing) return draft;
    draft.name = existing->toolName.value_or(QString());
    draft.description = existing->triggerDescription.value_or(QString());
    draft.phrases = existing->triggerPhrases.value_or(QString());
    draft.inputs = existing->parameters.value_or(QString());
    if (existing->aggregatorDefinition) draft.steps = *existing->aggregatorDefinition;
    draft.policy = existing->executionPolicy.value_or(QStringLiteral("sequence")).toLower();
    draft.active = existing->isActive.value_or(true);
    return draft;
}

AiAggregatorEntity aggregatorToSave(const AggregatorDraft& draft,
                                    const std::optional<AiAggregatorEntity>& existing) {
    AiAggregatorEntity aggregator;
    if (existing) aggregator.id = existing->id;
    // The name is fixed once the tool exists: the disabled field is never read.
    aggregator.toolName = existing && existing->toolName ? *existing->toolName : draft.name.trimmed();
    aggregator.triggerDescription = draft.description.trimmed();
    aggregator.triggerPhrases = aiOrNull(draft.phrases);
    aggregator.parameters = aiOrNull(draft.inputs);
    aggregator.aggregatorDefinition = aiOrNull(draft.steps);
    aggregator.executionPolicy = draft.policy;
    aggregator.displayOrder = existing ? existing->displayOrder.value_or(0) : 0;
    aggregator.isActive = draft.active;
    return aggregator;
}

AiConsoleAggregatorsTab::AiConsoleAggregatorsTab(QWidget* parent)
    : QWidget(parent)
    , m_list([this](ListRequest<NoListFilter>) { return load(); }, {.clearOnFailure = true}) {
    m_body = new AiTabBody(this, m_list, [this] { fill(); });
    m_body->start();
}

QCoro::Task<ListAnswer<AiAggregatorEntity>> AiConsoleAggregatorsTab::load() {
    // Nothing of the tab is touched here: the tools join it only with the answer it shows.
    const auto aggregators = co_await api::APICaller::instance().aiConsole().getAiConsoleAggregators();
    const auto subtools = co_await api::APICaller::instance().aiConsole().getAiConsoleSubtools();
    const QStringList names =
        subtoolNames(subtools.entity() && !subtools.failed() ? *subtools.entity() : QList<AiSubtoolEntity>());
    QList<AiAggregatorEntity> rows;
    if (aggregators.entity() && !aggregators.failed()) rows = *aggregators.entity();
    co_return ListAnswer<AiAggregatorEntity>(std::move(rows), [this, names] { m_subtools = names; });
}

void AiConsoleAggregatorsTab::fill() {
    column()->addWidget(new AiIntroCard(
        ai_aggregators::treeIcon,
        {.en = "Use this when one answer needs several lookups in a fixed order — check the city, then the "
               "weight, then the price. Writing the order down keeps the assistant from improvising it.",
         .ar = "استخدم هذا عندما تحتاج الإجابة الواحدة إلى عدة استعلامات بترتيب ثابت — تحقق من المدينة، ثم "
               "الوزن، ثم السعر. كتابة الترتيب تمنع المساعد من الارتجال."},
        look::aiAggregatorBrown));
    auto* add = new AiAddButton({.en = "New multi-step tool", .ar = "أداة متعددة الخطوات"},
                                [this] { QCoro::connect(edit(std::nullopt), this, [] {}); });
    add->button()->setObjectName(QStringLiteral("aiAggregatorNew"));
    column()->addWidget(add, 0, Qt::AlignLeading);
    for (const AiAggregatorEntity& aggregator : m_list.rows())
        column()->addWidget(aggregatorCard(aggregator));
    if (m_list.rows().isEmpty())
        column()->addWidget(
            aiEmptyState(ai_aggregators::treeIcon, {.en = "None yet. Most assistants never need one.",
                                                    .ar = "لا يوجد بعد. معظم المساعدين لا يحتاجون إليها."}));
}

QWidget* AiConsoleAggregatorsTab::aggregatorCard(const AiAggregatorEntity& aggregator) {
    AiNamedCard card{.name = aggregator.toolName.value_or(QString()),
                     .active = aggregator.isActive == true,
                     .platform = !aggregator.merchantId,
                     .description = aggregator.triggerDescription.value_or(QString())};
    card.lines << AiNamedCard::Line{
        .text = aggregatorSummary(aggregator), .font = look::aiFieldHelpFont(), .color = look::greyText};
    card.onEdit = [this, aggregator] { QCoro::connect(edit(aggregator), this, [] {}); };
    card.onDelete = [this, aggregator] { QCoro::connect(remove(aggregator), this, [] {}); };
    return aiNamedCard(card);
}

QCoro::Task<> AiConsoleAggregatorsTab::edit(std::optional<AiAggregatorEntity> existing) {
    QPointer<AiConsoleAggregatorsTab> self(this);
    const AggregatorDraft start = aggregatorDraft(existing);
    const bool isNew = !existing;
    const QStringList names = m_subtools;
    const std::function<FormCheck<AggregatorDraft>(FormDialog&)> build =
        [start, isNew, names](FormDialog& form) -> FormCheck<AggregatorDraft> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        CustomTextField* name = addAiLine(
            column, "aiAggregatorName", start.name,
            {.label = {.en = "Name", .ar = "الاسم"},
             .hint = l10n::InlineText{.en = "quote_shipment", .ar = "quote_shipment"},
             .help = isNew ? l10n::InlineText{.en = "Lowercase with underscores. Cannot be changed later.",
                                              .ar = "أحرف صغيرة وشرطة سفلية. لا يمكن تغييره لاحقًا."}
                           : l10n::InlineText{.en = "The name is fixed once it exists.",
                                              .ar = "الاسم ثابت بعد الإنشاء."},
             .enabled = isNew});
        TextArea* description =
            addAiText(column, "aiAggregatorDescription", start.description,
                      {.label = {.en = "When should it be used?", .ar = "متى تُستخدم؟"},
                       .help = l10n::InlineText{.en = "This is what decides whether it fires.",
                                                .ar = "هذا ما يحدد ما إذا كانت ستُستخدم."},
                       .lines = 2});
        TextArea* phrases =
            addAiText(column, "aiAggregatorPhrases", start.phrases,
                      {.label = {.en = "Trigger phrases", .ar = "عبارات الاستدعاء"},
                       .help = l10n::InlineText{.en = "Comma separated, in every language you reply in.",
                                                .ar = "مفصولة بفواصل، بكل لغة تردّ بها."},
                       .lines = 2});
        auto policy = std::make_shared<QString>(start.policy);
        const QList<AiChoice> policies = {
            {.text = {.en = "In the order written", .ar = "بالترتيب المكتوب"},
             .value = QStringLiteral("sequence")},
            {.text = {.en = "Assistant decides", .ar = "المساعد يقرر"}, .value = QStringLiteral("agent")}};
        WizardDropdown* policyBox =
            addAiDropDown(column, {.en = "How the steps run", .ar = "كيف تُنفَّذ الخطوات"}, policies,
                          start.policy == QLatin1String("agent") ? start.policy : QStringLiteral("sequence"));
        policyBox->setObjectName(QStringLiteral("aiAggregatorPolicy"));
        // A stored policy the list does not offer is kept until another one is chosen.
        QObject::connect(policyBox, &WizardDropdown::picked, policyBox, [policyBox, policies, policy](int) {
            *policy = aiChosenValue(policyBox, policies);
        });
        // The Arabic texts hold the JSON inside a left-to-right isolate, so its brackets keep their places
        // in a right-to-left window.
        TextArea* inputs = addAiText(
            column, "aiAggregatorInputs", start.inputs,
            {.label = {.en = "Inputs (JSON)", .ar = "المدخلات (JSON)"},
             .hint =
                 l10n::InlineText{
                     .en = R"([{"name":"city","type":"string","required":true}])",
                     .ar = "\u2066[{\"name\":\"city\",\"type\":\"string\",\"required\":true}]\u2069"},
             .help = l10n::InlineText{.en = "Available to the steps as {params.name}.",
                                      .ar = "متاحة للخطوات باسم {params.name}."},
             .lines = 3,
             .leftToRight = true});
        TextArea* steps = addAiText(
            column, "aiAggregatorSteps", start.steps,
            {.label = {.en = "Steps (JSON)", .ar = "الخطوات (JSON)"},
             .help =
                 l10n::InlineText{
                     .en = R"(Shape: {"steps":[{"type":"tool","ref":"tool_name"}]})",
                     .ar = "الشكل: \u2066{\"steps\":[{\"type\":\"tool\",\"ref\":\"tool_name\"}]}\u2069"},
             .lines = 8,
             .leftToRight = true});
        if (!names.isEmpty()) {
            column->addWidget(aiText(
                l10n::InlineText{"Names you can use in a step:", "الأسماء التي يمكنك استخدامها في خطوة:"}
                    .text(),
                look::aiFieldHelpFont(), look::greyText, content));
            auto* block = new QWidget(content);
            block->setObjectName(QStringLiteral("aiAggregatorSubtools"));
            auto* flow = new WrapLayout(block, look::aiChipGap, look::aiChipGap);
            flow->setContentsMargins(0, look::aiChipGap, 0, look::aiFieldGap);
            for (const QString& subtool : names) {
                flow->addWidget(new DisplayChip(subtool,
                                                {.font = aiMonoFont(look::aiToolDetailSize),
                                                 .paddingX = 6,
                                                 .paddingY = 1,
                                                 .radius = 4,
                                                 .fill = look::aiChipFill,
                                                 .border = look::aiChipFill,
                                                 .text = look::greyText},
                                                block));
            }
            column->addWidget(block);
        }
        SwitchKnob* active = addAiSwitchRow(column, S::current().active(), start.active);
        active->setObjectName(QStringLiteral("aiAggregatorActive"));
        form.addWidget(content);
        return [name, description, phrases, inputs, steps, policy, active]() -> Checked<AggregatorDraft> {
            const AggregatorDraft typed{.name = name->text(),
                                        .description = description->text(),
                                        .phrases = phrases->text(),
                                        .inputs = inputs->text(),
                                        .steps = steps->text(),
                                        .policy = *policy,
                                        .active = active->isChecked()};
            return aiKnownMerchant(checkAggregator(typed));
        };
    };
    const std::function<QString()> title = [isNew] {
        return isNew ? l10n::InlineText{"New multi-step tool", "أداة جديدة متعددة الخطوات"}.text()
                     : l10n::InlineText{"Edit multi-step tool", "تعديل الأداة متعددة الخطوات"}.text();
    };
    const std::optional<AggregatorDraft> typed = co_await showFormDialog<AggregatorDraft>(
        this, title, build, {.width = look::aiAggregatorDialogWidth});
    if (!self || !typed) co_return;
    const AiAggregatorEntity aggregator = aggregatorToSave(*typed, existing);
    const std::function<net::Reply<AiWriteResultEntity>()> call = [aggregator, isNew] {
        return isNew ? api::APICaller::instance().aiConsole().createAiConsoleAggregator(aggregator)
                     : api::APICaller::instance().aiConsole().updateAiConsoleAggregator(aggregator);
    };
    const QString saved = l10n::InlineText{"Saved.", "تم الحفظ."}.text();
    co_await m_body->write<AiWriteResultEntity>(call, saved);
}

QCoro::Task<> AiConsoleAggregatorsTab::remove(AiAggregatorEntity aggregator) {
    const qint64 id = aggregator.id.value_or(0);
    const QString name = aggregator.toolName.value_or(QString());
    const std::function<net::Reply<Json>()> call = [id] {
        return api::APICaller::instance().aiConsole().deleteAiConsoleAggregator(id);
    };
    co_await m_body->removeNamedTool(name, call);
}

} // namespace velmora::ai

#include "moc_ai_console_aggregators_tab.cpp"
