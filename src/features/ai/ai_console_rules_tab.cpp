#include "features/ai/ai_console_rules_tab.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_rules {

constexpr IconGlyph ruleIcon = solidIcon(0xF0CB);

bool hasCategory(const AiRuleEntity& rule) {
    return !rule.presetCategory.value_or(QString()).isEmpty();
}

QLabel* sectionTitle(const QString& title, QWidget* parent) {
    return aiText(title, look::aiCardTitleFont(), look::aiBubbleText, parent);
}

} // namespace ai_rules

PresetChoice savedPresetIn(const QList<AiRuleEntity>& rules, const QString& category) {
    for (const AiRuleEntity& rule : rules)
        if (rule.merchantId && rule.presetCategory.value_or(QString()) == category) return rule.presetId;
    return std::nullopt;
}

QList<AiRuleEntity> customRules(const QList<AiRuleEntity>& rules) {
    QList<AiRuleEntity> own;
    for (const AiRuleEntity& rule : rules)
        if (!ai_rules::hasCategory(rule)) own << rule;
    return own;
}

PresetChoices savedChoices(const QList<AiRulePresetGroupEntity>& groups, const QList<AiRuleEntity>& rules) {
    PresetChoices saved;
    for (const AiRulePresetGroupEntity& group : groups) {
        const QString category = group.category.value_or(QString());
        if (!category.isEmpty()) saved.insert(category, savedPresetIn(rules, category));
    }
    return saved;
}

PresetChoices pendingChoices(const QList<AiRulePresetGroupEntity>& groups, const PresetChoices& pending) {
    PresetChoices chosen;
    for (const AiRulePresetGroupEntity& group : groups) {
        const QString category = group.category.value_or(QString());
        if (!category.isEmpty()) chosen.insert(category, pending.value(category));
    }
    return chosen;
}

QStringList dirtyCategories(const QList<AiRulePresetGroupEntity>& groups, const PresetChoices& pending,
                            const QList<AiRuleEntity>& rules) {
    QStringList dirty;
    for (const AiRulePresetGroupEntity& group : groups) {
        const QString category = group.category.value_or(QString());
        if (category.isEmpty() || dirty.contains(category)) continue;
        if (pending.value(category) != savedPresetIn(rules, category)) dirty << category;
    }
    return dirty;
}

Checked<api::AiRuleRequest> checkRule(const QString& text, bool active, std::optional<qint64> displayOrder) {
    const QString rule = text.trimmed();
    if (rule.isEmpty())
        return FieldProblem{QStringLiteral("aiRuleText"),
                            l10n::InlineText{"Write the rule first.", "اكتب القاعدة أولاً."}.text()};
    api::AiRuleRequest request;
    request.ruleText = rule;
    request.displayOrder = displayOrder.value_or(0);
    request.isActive = active;
    return request;
}

AiConsoleRulesTab::AiConsoleRulesTab(QWidget* parent)
    : QWidget(parent)
    , m_list([this](ListRequest<NoListFilter>) { return load(); }, {.clearOnFailure = true}) {
    m_body = new AiTabBody(this, m_list, [this] { fill(); });
    m_body->setFooter(footer());
    m_page = new EditorPage<PresetChoices, QStringList>(
        this, {}, [this] { return pendingChoices(m_groups, m_pending); },
        [this](const PresetChoices& chosen) -> Checked<QStringList> {
            return dirtyCategories(m_groups, chosen, rules());
        });
    // Choices not applied are dropped as the tab is left, as when a reload resets them.
    m_page->leaveWithoutAsking();
    m_page->setSubmitButton(m_apply, m_page->whileDirty());
    m_body->start();
}

QCoro::Task<ListAnswer<AiRuleEntity>> AiConsoleRulesTab::load() {
    // Nothing of the tab is touched here: the groups and choices join it only with the answer it shows.
    const auto rules = co_await api::APICaller::instance().aiConsole().getAiConsoleRules();
    const auto groups = co_await api::APICaller::instance().aiConsole().getAiConsoleRulePresets();
    QList<AiRuleEntity> rows;
    if (rules.entity() && !rules.failed()) rows = *rules.entity();
    const QList<AiRulePresetGroupEntity> shown =
        groups.entity() && !groups.failed() ? *groups.entity() : QList<AiRulePresetGroupEntity>();
    const PresetChoices saved = savedChoices(shown, rows);
    co_return ListAnswer<AiRuleEntity>(std::move(rows), [this, shown, saved] {
        m_groups = shown;
        m_pending = saved;
    });
}

void AiConsoleRulesTab::fill() {
    m_radios.clear();
    m_radioChoices.clear();
    m_page->setLoaded(savedChoices(m_groups, rules()));
    column()->addWidget(new AiIntroCard(
        ai_rules::ruleIcon,
        {.en = "Rules apply to every reply. Use them for how your assistant should sound and what it must "
               "never say — not for facts, which belong in Q&A.",
         .ar =
             "القواعد تنطبق على كل رد. استخدمها لتحديد أسلوب مساعدك وما يجب ألا يقوله أبدًا — وليس للمعلومات، "
             "فمكانها الأسئلة والأجوبة."}));
    if (!m_groups.isEmpty()) {
        column()->addWidget(
            ai_rules::sectionTitle(l10n::InlineText{"Ready-made choices", "خيارات جاهزة"}.text(), nullptr));
        for (const AiRulePresetGroupEntity& group : m_groups)
            column()->addWidget(presetGroupCard(group));
    }
    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(
        ai_rules::sectionTitle(l10n::InlineText{"Your own rules", "قواعدك الخاصة"}.text(), nullptr), 1);
    auto* add = new AiAddButton({.en = "New rule", .ar = "قاعدة جديدة"},
                                [this] { QCoro::connect(editRule(std::nullopt), this, [] {}); });
    add->button()->setObjectName(QStringLiteral("aiRuleNew"));
    ownRow->addWidget(add, 0, Qt::AlignVCenter);
    column()->addLayout(ownRow);
    const QList<AiRuleEntity> own = customRules(rules());
    for (const AiRuleEntity& rule : own)
        column()->addWidget(customRuleCard(rule));
    if (own.isEmpty())
        column()->addWidget(aiEmptyState(
            ai_rules::ruleIcon, {.en = "No custom rules. The ready-made choices above may be enough.",
                                 .ar = "لا توجد قواعد خاصة. قد تكفي الخيارات الجاهزة أعلاه."}));
    showPending();
}

QWidget* AiConsoleRulesTab::presetGroupCard(const AiRulePresetGroupEntity& group) {
    const QString category = group.category.value_or(QString());
    Card* card = aiCard();
    card->body()->setSpacing(look::aiChipGap);
    card->body()->setContentsMargins(look::aiPageSide, look::aiPageGap, look::aiPageSide, look::aiPageGap);
    card->body()->addWidget(aiText(group.categoryDisplayName.value_or(category), look::aiCardTitleFont(),
                                   look::aiBubbleText, card));
    auto* radios = new QButtonGroup(card);
    QList<PresetChoice> choices;
    const auto addOption = [&](const QString& label, const QString& description, PresetChoice value) {
        auto* option = new QRadioButton(label, card);
        option->setFont(look::aiCardFont());
        option->setObjectName(QStringLiteral("aiPreset_%1_%2")
                                  .arg(category, value ? QString::number(*value) : QStringLiteral("none")));
        radios->addButton(option, int(choices.size()));
        choices << value;
        card->body()->addWidget(option);
        if (!description.isEmpty()) {
            // Under the label, past the radio's mark.
            auto* under = new QHBoxLayout;
            under->setContentsMargins(0, 0, 0, look::aiChipGap);
            under->addSpacing(option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                              option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
            under->addWidget(aiText(description, look::aiCardSummaryFont(), look::greyText, card), 1);
            card->body()->addLayout(under);
        }
    };
    for (const AiRulePresetEntity& preset : group.presets.value_or(QList<AiRulePresetEntity>()))
        addOption(preset.displayName.value_or(QString()), preset.description.value_or(QString()), preset.id);
    addOption(l10n::InlineText{"Leave it to the assistant", "اتركها للمساعد"}.text(), QString(),
              std::nullopt);
    connect(radios, &QButtonGroup::idClicked, this, [this, category, choices](int id) {
        if (id >= 0 && id < choices.size()) choosePreset(category, choices[id]);
    });
    m_radios << radios;
    m_radioChoices << choices;
    return card;
}

QWidget* AiConsoleRulesTab::customRuleCard(const AiRuleEntity& rule) {
    Card* card = aiCard();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingY, 0, look::aiChipPaddingY);
    row->addWidget(new IconView(isRightToLeft() ? icons::chevronLeft : icons::chevronRight,
                                look::aiChipArrowSize, look::greyText, card),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::aiChipGap);
    const bool off = rule.isActive != true;
    QFont font = look::aiCardFont();
    font.setStrikeOut(off);
    texts->addWidget(
        aiText(rule.ruleText.value_or(QString()), font, off ? look::inactiveGrey : look::aiBubbleText, card));
    if (!rule.merchantId) texts->addWidget(new AiPlatformChip(card), 0, Qt::AlignLeading);
    row->addLayout(texts, 1);
    if (rule.merchantId)
        row->addWidget(new AiRowActions([this, rule] { QCoro::connect(editRule(rule), this, [] {}); },
                                        [this, rule] { QCoro::connect(removeRule(rule), this, [] {}); },
                                        card),
                       0, Qt::AlignTop);
    card->body()->addLayout(row);
    return card;
}

QWidget* AiConsoleRulesTab::footer() {
    auto* bar = new QWidget(this);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* divider = new QFrame(bar);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::aiCardBorder)));
    column->addWidget(divider);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(look::aiPageSide, look::aiPageGap, look::aiPageSide, look::aiPageGap);
    row->setSpacing(look::aiActionsGap);
    row->addStretch(1);
    auto* discard = dialogTextButton(l10n::InlineText{"Discard", "تراجع"}.text(), look::greyText,
                                     look::aiRaisedButtonFont(), true, bar);
    discard->setAutoDefault(true);
    discard->setObjectName(QStringLiteral("aiRulesDiscard"));
    connect(discard, &QAbstractButton::clicked, this, [this] { resetPending(); });
    m_discard = discard;
    row->addWidget(discard);
    // Made without a parent: placed by the layout, it follows the bar's width in a narrow window.
    m_apply = new SubmitButton(
        l10n::InlineText{"Apply", "تطبيق"}.text(), [this] { QCoro::connect(applyPresets(), this, [] {}); },
        false, ThemeColor(&DashboardPalette::color1));
    m_apply->setObjectName(QStringLiteral("aiRulesApply"));
    row->addWidget(m_apply);
    column->addLayout(row);
    return bar;
}

void AiConsoleRulesTab::choosePreset(const QString& category, PresetChoice choice) {
    m_pending.insert(category, choice);
    showPending();
}

void AiConsoleRulesTab::resetPending() {
    m_pending = savedChoices(m_groups, rules());
    showPending();
}

void AiConsoleRulesTab::showPending() {
    for (qsizetype i = 0; i < m_radios.size() && i < m_groups.size(); ++i) {
        const PresetChoice chosen = m_pending.value(m_groups[i].category.value_or(QString()));
        QButtonGroup* radios = m_radios[i];
        // A saved preset the group does not offer selects no option at all.
        radios->setExclusive(false);
        for (qsizetype id = 0; id < m_radioChoices[i].size(); ++id)
            if (QAbstractButton* option = radios->button(int(id)))
                option->setChecked(m_radioChoices[i][id] == chosen);
        radios->setExclusive(true);
    }
    m_discard->setText(l10n::InlineText{"Discard", "تراجع"}.text());
    m_discard->setVisible(m_page->dirty());
    m_apply->setText(l10n::InlineText{"Apply", "تطبيق"}.text());
    m_apply->label()->setText(m_apply->text());
    m_page->refreshSubmit();
}

QCoro::Task<> AiConsoleRulesTab::applyPresets() {
    QPointer<AiConsoleRulesTab> self(this);
    const QStringList changed = m_page->check().request();
    if (changed.isEmpty() || !aiMerchantKnown()) co_return;
    bool failed = false;
    {
        LoadingHold hold(this);
        for (const QString& category : changed) {
            const PresetChoice choice = m_pending.value(category);
            const auto answer =
                co_await api::APICaller::instance().aiConsole().setAiConsoleRulePreset(category, choice);
            if (!self) co_return;
            failed = failed || answer.failed();
        }
    }
    if (!failed)
        toastSuccessShow(l10n::InlineText{"Applied. Your assistant is using them now.",
                                          "تم التطبيق. مساعدك يستخدمها الآن."}
                             .text());
    co_await m_body->reload();
}

QCoro::Task<> AiConsoleRulesTab::editRule(std::optional<AiRuleEntity> existing) {
    QPointer<AiConsoleRulesTab> self(this);
    const QString text = existing ? existing->ruleText.value_or(QString()) : QString();
    const bool active = existing ? existing->isActive.value_or(true) : true;
    const std::optional<qint64> displayOrder = existing ? existing->displayOrder : std::nullopt;
    const std::function<FormCheck<api::AiRuleRequest>(FormDialog&)> build =
        [text, active, displayOrder](FormDialog& form) -> FormCheck<api::AiRuleRequest> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        TextArea* rule = addAiText(
            column, "aiRuleText", text,
            {.label = {.en = "Rule", .ar = "القاعدة"},
             .hint = l10n::InlineText{.en = "Never promise a delivery date. Say we will confirm it.",
                                      .ar = "لا تعد أبدًا بموعد توصيل. قل إننا سنؤكده لاحقًا."},
             .help = l10n::InlineText{.en = "Written as an instruction to the assistant. It applies to every "
                                            "reply, not just one topic.",
                                      .ar = "اكتبها كتعليمة للمساعد. تنطبق على كل رد، وليس على موضوع واحد."},
             .lines = 4});
        SwitchKnob* on = addAiSwitchRow(column, S::current().active(), active);
        on->setObjectName(QStringLiteral("aiRuleActive"));
        form.addWidget(content);
        return [rule, on, displayOrder] {
            return aiKnownMerchant(checkRule(rule->text(), on->isChecked(), displayOrder));
        };
    };
    const std::function<QString()> title = [editing = existing.has_value()] {
        return editing ? l10n::InlineText{"Edit rule", "تعديل القاعدة"}.text()
                       : l10n::InlineText{"New rule", "قاعدة جديدة"}.text();
    };
    const std::optional<api::AiRuleRequest> request =
        co_await showFormDialog<api::AiRuleRequest>(this, title, build);
    if (!self || !request) co_return;
    const api::AiRuleRequest sent = *request;
    const std::optional<qint64> id =
        existing ? std::optional<qint64>(existing->id.value_or(0)) : std::nullopt;
    const std::function<net::Reply<AiWriteResultEntity>()> call = [sent, id] {
        return id ? api::APICaller::instance().aiConsole().updateAiConsoleRule(*id, sent)
                  : api::APICaller::instance().aiConsole().createAiConsoleRule(sent);
    };
    const QString saved = l10n::InlineText{"Saved.", "تم الحفظ."}.text();
    co_await m_body->write<AiWriteResultEntity>(call, saved);
}

QCoro::Task<> AiConsoleRulesTab::removeRule(AiRuleEntity rule) {
    const QString message =
        l10n::InlineText{"It will stop applying to new replies.", "ستتوقف عن التأثير على الردود الجديدة."}
            .text();
    const QString title = l10n::InlineText{"Delete this rule?", "حذف هذه القاعدة؟"}.text();
    const qint64 id = rule.id.value_or(0);
    const std::function<net::Reply<Json>()> call = [id] {
        return api::APICaller::instance().aiConsole().deleteAiConsoleRule(id);
    };
    const QString deleted = l10n::InlineText{"Deleted.", "تم الحذف."}.text();
    co_await m_body->confirmedWrite<Json>(message, title, call, deleted);
}

} // namespace velmora::ai

#include "moc_ai_console_rules_tab.cpp"
