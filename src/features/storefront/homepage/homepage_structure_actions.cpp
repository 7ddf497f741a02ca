#include "features/storefront/homepage/homepage_structure_view.h"

// The homepage builder's actions: a card's assign, remove and chosen style, saving, the switch, style copy
// and paste, and the structure's export and import. The page and its list are in
// homepage_structure_view.cpp, the load in homepage_structure_load.cpp.

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/catalog/catalog_pickers.h"
#include "features/customers/ratings_picker.h"
#include "features/storefront/homepage/homepage_component.h"
#include "features/storefront/homepage/homepage_editors.h"
#include "features/storefront/homepage/structure_transfer.h"
#include "features/storefront/theming/theme_manager.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/theming_question.h"
#include "ui/toasts.h"

namespace velmora::storefront::homepage {

// ---- the cards' actions ----

QCoro::Task<> HomePageStructureView::assign(int position) {
    QPointer<HomePageStructureView> self(this);
    const std::shared_ptr<HomepageBlock> block = m_components.value(position);
    if (!block) co_return;
    const auto type = typeOfId(block->entity.typeID);
    if (!type) co_return;
    switch (*type) {
    case HomepageComponentType::classification: {
        QList<ClassificationEntity> chosen;
        for (const qint64 id : holderIds(*block, ValueHolder::classification)) {
            ClassificationEntity entity;
            entity.id = id;
            chosen.append(entity);
        }
        const l10n::InlineText hint{.en = "Only the selected classifications will show, in the order at the "
                                          "top of the list. Leave everything "
                                          "unchecked to show all of them in their usual order.",
                                    .ar = "سيتم عرض الأصناف المحددة فقط وبالترتيب الظاهر أعلى القائمة. اترك "
                                          "الكل بدون تحديد لعرض جميع الأصناف "
                                          "بترتيبها الافتراضي."};
        const auto picked = co_await catalog::showClassificationPicker(
            this, chosen, true, {.hint = hint.text(), .orderable = true});
        if (!self || !picked) co_return;
        QList<qint64> ids;
        for (const ClassificationEntity& entity : *picked)
            if (entity.id) ids.append(*entity.id);
        setHolderIds(*block, ValueHolder::classification, ids);
        rebuildCard(block);
        co_return;
    }
    case HomepageComponentType::ratings: {
        const auto picked =
            co_await customers::showRatingsPicker(this, holderIds(*block, ValueHolder::ratings));
        if (!self || !picked) co_return;
        setHolderIds(*block, ValueHolder::ratings, *picked);
        rebuildCard(block);
        co_return;
    }
    case HomepageComponentType::faq: {
        bool hasMain = false;
        for (const ThemingSectionEntity& section : block->sections())
            hasMain = hasMain || section.isMainSection;
        if (!hasMain) {
            toastErrorShow(S::current().HOMEFAQ_notLoaded());
            co_return;
        }
        const auto value = co_await openFaqEditor(this, holderValue(*block, ValueHolder::faq));
        if (!self || !value) co_return;
        setHolderValue(*block, ValueHolder::faq, *value);
        rebuildCard(block);
        co_return;
    }
    case HomepageComponentType::specialAdvertise:
        co_return;
    case HomepageComponentType::menuList: {
        const auto list = co_await openMenuListEditor(this, block->entity.menuList);
        if (!self || !list) co_return;
        if (const auto target = m_components.value(position)) {
            target->entity.menuList = *list;
            target->entity.menuListID = list->id;
        }
        rebuildList();
        co_return;
    }
    default: {
        const auto advertise =
            co_await openAdvertiseEditor(this, *block->entity.typeID, block->entity.advertise);
        if (!self || !advertise) co_return;
        if (const auto target = m_components.value(position)) {
            target->entity.advertise = *advertise;
            target->entity.advertiseID = advertise->id;
        }
        rebuildList();
        co_return;
    }
    }
}

QCoro::Task<> HomePageStructureView::removeAt(int position) {
    QPointer<HomePageStructureView> self(this);
    std::shared_ptr<HomepageBlock> block = m_components.value(position);
    if (!block) co_return;
    if (block->entity.typeID == typeIdOf(HomepageComponentType::faq) &&
        countQuestions(holderValue(*block, ValueHolder::faq)) != 0) {
        const bool yes =
            co_await confirm(this, solidIcon(0xF059), LiveText(S::current().HOMEFAQ_deleteConfirm()),
                             LiveText(S::current().HOMEPAGESTRUCTURE_faq()), themingConfirmWords());
        if (!self || !yes) co_return;
    }
    const qsizetype at = m_components.indexOf(block);
    if (at < 0) co_return;
    m_components.removeAt(at);
    // Every index follows its position again, so a save never sends one index twice.
    renumber(m_components);
    rebuildList();
}

QCoro::Task<> HomePageStructureView::selectedStyleCallback(std::shared_ptr<HomepageBlock> block,
                                                           ThemingModel model) {
    QPointer<HomePageStructureView> self(this);
    const QString department = departmentOf(block->entity.typeID);
    if (!department.isEmpty()) {
        ThemingStyleWithSectionsEntity style;
        for (const ThemingStyleWithSectionsEntity& candidate : m_departmentSectionStyles.value(department))
            if (candidate.styleID == model.styleID) {
                style = candidate;
                break;
            }
        // The block's questions and chosen ratings or classifications live in hidden tools that the new
        // tree may not have: they are noted here and written back after.
        QList<std::pair<ValueHolder, QString>> held;
        for (const ValueHolder holder : {ValueHolder::faq, ValueHolder::ratings, ValueHolder::classification})
            if (findHolderTool(*block, holder)) held.append({holder, holderValue(*block, holder)});
        co_await applySectionsToComponent(block, style);
        if (!self) co_return;
        if (style.sections)
            for (const auto& [holder, value] : held)
                if (!findHolderTool(*block, holder)) setHolderValue(*block, holder, value);
    }
    rebuildCard(block);
}

QCoro::Task<> HomePageStructureView::handleReferenceSectionStyleChange(std::shared_ptr<HomepageBlock> block,
                                                                       SectionPath path, qint64 styleID) {
    QPointer<HomePageStructureView> self(this);
    ThemingSectionEntity* section = sectionAt(block->sections(), path);
    if (!section || section->isMainSection) co_return;
    QList<ThemingToolModel> oldTools;
    {
        QList<ThemingSectionEntity> subtree =
            section->sections ? *section->sections : QList<ThemingSectionEntity>{*section};
        for (const ThemingToolModel* tool : ThemingSyncHelper::collectAllTools(subtree))
            oldTools.append(*tool);
    }
    section->styleID = styleID;
    const QString table = section->sectionTable;
    co_await fetchDepartmentThemes(table);
    if (!self) co_return;
    auto subtree = ThemingSyncHelper::resolveStyleSubtree(table, styleID, ThemingSyncHelper::kNestingBudget,
                                                          {}, m_departmentStyles);
    QSet<QString> deeper;
    ThemingSyncHelper::collectReferenceTables(subtree, deeper);
    QSet<QString> missing;
    for (const QString& t : deeper)
        if (m_departmentStyles.value(t).isEmpty()) missing.insert(t);
    if (!missing.isEmpty()) {
        co_await fetchTables(missing);
        if (!self) co_return;
        subtree = ThemingSyncHelper::resolveStyleSubtree(table, styleID, ThemingSyncHelper::kNestingBudget,
                                                         {}, m_departmentStyles);
    }
    section = sectionAt(block->sections(), path); // the tree may have changed while the styles loaded
    if (!section) co_return;
    if (!subtree.isEmpty()) {
        section->sections = std::move(subtree);
        section->tools.reset();
    }
    if (section->sections)
        ThemeManager::preserveTextValuesByKeyName(ThemingSyncHelper::collectAllTools(*section->sections),
                                                  oldTools);
    rebuildCard(block);
}

// ---- saving, the switch, style copy ----

void HomePageStructureView::askToUpdate() {
    QPointer<HomePageStructureView> self(this);
    themingQuestion(this, solidIcon(0xF015),
                    S::current().HOMEPAGESTRUCTURE_areYouSureYouWantToUpdateTheHomepageStructure(),
                    S::current().HOMEPAGESTRUCTURE_homepageStructure(), [self] {
                        if (self) QCoro::connect(self->updateHomePage(), self.data(), [] {});
                    });
}

QCoro::Task<> HomePageStructureView::updateHomePage() {
    QPointer<HomePageStructureView> self(this);
    const Checked<HomepageEntity> checked = m_page->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        if (m_answered) QCoro::connect(getData(), this, [] {});
        co_return;
    }
    bool saved = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().storefront().updateHomePage(checked.request());
        if (!self) co_return;
        saved = !answer.failed();
    }
    if (!saved) co_return;
    toastSuccessShow(S::current().Theming_updatedSuccessfully());
    co_await getData();
}

QCoro::Task<> HomePageStructureView::onToggleHomePageEnabled(bool value) {
    QPointer<HomePageStructureView> self(this);
    bool done = false;
    {
        LoadingHold hold(this);
        const auto answer = co_await api::APICaller::instance().storefront().setHomePageEnabled(value);
        if (!self) co_return;
        done = !answer.failed();
    }
    if (done) {
        auto& company = session::signedIn().currentCompany;
        if (company) company->isProductsPageEnabled = !value;
        toastSuccessShow(S::current().HOMEPAGESTRUCTURE_homepageStatusUpdated());
    }
    // The switch shows the store's flag as it now stands.
    rebuildTopRow();
}

void HomePageStructureView::copyComponentStyle(const std::shared_ptr<HomepageBlock>& block) {
    m_copiedFrom = block;
    m_copiedTypeID = block->entity.typeID;
    m_copiedStyleID = block->entity.styleID;
    if (block->entity.sections)
        m_copiedSections = cloneSections(*block->entity.sections);
    else
        m_copiedSections.reset();
    rebuildList();
    toastSuccessShow(l10n::InlineText{.en = "Style copied", .ar = "تم نسخ الشكل"}.text());
}

bool HomePageStructureView::canPasteInto(const std::shared_ptr<HomepageBlock>& block) const {
    return m_copiedTypeID && block->entity.typeID == m_copiedTypeID && m_copiedFrom.lock() != block;
}

void HomePageStructureView::pasteStyleTo(const std::shared_ptr<HomepageBlock>& block) {
    const bool faq = block->entity.typeID == typeIdOf(HomepageComponentType::faq);
    std::optional<QString> questions;
    if (faq && findHolderTool(*block, ValueHolder::faq)) questions = holderValue(*block, ValueHolder::faq);
    block->entity.styleID = m_copiedStyleID;
    if (m_copiedSections)
        block->entity.sections = cloneSections(*m_copiedSections);
    else
        block->entity.sections.reset();
    if (faq && questions) {
        setHolderValue(*block, ValueHolder::faq, *questions);
    } else if (faq && block->entity.sections) {
        for (ThemingSectionEntity& section : *block->entity.sections)
            if (section.tools)
                section.tools->removeIf([](const ThemingToolModel& tool) {
                    return tool.options && tool.options->trimmed() == holderMarker(ValueHolder::faq);
                });
    }
    m_copiedFrom.reset();
    m_copiedTypeID.reset();
    m_copiedStyleID.reset();
    m_copiedSections.reset();
    rebuildList();
    toastSuccessShow(l10n::InlineText{.en = "Style pasted", .ar = "تم لصق الشكل"}.text());
}

QCoro::Task<> HomePageStructureView::pasteStyleAsNewComponent() {
    QPointer<HomePageStructureView> self(this);
    if (!m_copiedTypeID) co_return;
    auto block = std::make_shared<HomepageBlock>();
    block->entity.typeID = m_copiedTypeID;
    block->entity.styleID = m_copiedStyleID;
    if (m_copiedSections) block->entity.sections = cloneSections(*m_copiedSections);
    block->entity.isActive = true;
    if (block->hasSections()) {
        QSet<QString> tables;
        ThemingSyncHelper::collectReferenceTables(*block->entity.sections, tables);
        if (!tables.isEmpty()) co_await fetchTables(tables);
        if (!self) co_return;
    }
    m_components.append(block);
    // Every index follows its position again, so a save never sends one index twice.
    renumber(m_components);
    m_copiedFrom.reset();
    m_copiedTypeID.reset();
    m_copiedStyleID.reset();
    m_copiedSections.reset();
    rebuildList();
    toastSuccessShow(
        l10n::InlineText{.en = "Pasted as new component", .ar = "تمت إضافة عنصر جديد بالشكل المنسوخ"}.text());
}

// ---- the structure's exchange ----

QCoro::Task<> HomePageStructureView::importHomePageStructure() {
    QPointer<HomePageStructureView> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const bool yes = co_await confirmImport(this);
    if (!self || !yes) co_return;
    const auto file = pickStructureFile();
    if (!self || !file) co_return;
    ImportOutcome outcome;
    {
        LoadingHold hold(this);
        outcome = co_await uploadStructure(*file);
        if (!self) co_return;
    }
    if (outcome.success) {
        toastSuccessShow(l10n::InlineText{.en = "Homepage structure imported successfully",
                                          .ar = "تم استيراد الهيكل بنجاح"}
                             .text());
        co_await getData();
        co_return;
    }
    toastErrorShow(outcome.message);
}

QCoro::Task<> HomePageStructureView::exportHomePageStructure() {
    QPointer<HomePageStructureView> self(this);
    ExportOutcome outcome;
    {
        LoadingHold hold(this);
        outcome = co_await downloadStructure();
        if (!self) co_return;
    }
    if (!outcome.bytes) {
        toastErrorShow(outcome.message);
        co_return;
    }
    if (saveStructureFile(exportFileName(QDateTime::currentDateTime()), *outcome.bytes))
        toastSuccessShow(
            l10n::InlineText{.en = "Homepage structure exported successfully", .ar = "تم تصدير الهيكل بنجاح"}
                .text());
}

} // namespace velmora::storefront::homepage
