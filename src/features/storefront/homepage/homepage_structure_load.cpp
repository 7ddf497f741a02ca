#include "features/storefront/homepage/homepage_structure_view.h"

// The homepage builder's load: the saved structure, the merchant's overrides and the platform styles of
// every block and reference table, laid over one another. The page and its list are in
// homepage_structure_view.cpp, the cards' actions in homepage_structure_actions.cpp.

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/storefront/homepage/homepage_component.h"
#include "features/storefront/theming/theme_manager.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/buttons.h"
#include "ui/title_widget.h"

#include <QLoggingCategory>

#include <vector>

Q_LOGGING_CATEGORY(lcHomepage, "velmora.homepage")

namespace velmora::storefront::homepage {

namespace homepage_structure_load {

api::StorefrontEndpoints& calls() {
    return api::APICaller::instance().storefront();
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

QList<MerchantSectionThemeEntity> merchantSectionsOf(const QString& text) {
    const Json decoded = Json::parse(text.toStdString());
    QList<MerchantSectionThemeEntity> sections;
    if (!decoded.is_array()) return sections;
    for (const Json& element : decoded)
        sections.append(MerchantSectionThemeEntity::fromJson(element));
    return sections;
}

} // namespace homepage_structure_load

using namespace homepage_structure_load;

// ---- the load ----

QCoro::Task<> HomePageStructureView::getData() {
    QPointer<HomePageStructureView> self(this);
    ++m_loads;
    co_await getHomepage();
    if (!self) co_return;
    loadMerchantThemingOverrides();
    co_await fetchThemesWithSectionsForExistingComponents();
    if (!self) co_return;
    co_await fetchReferenceSectionThemesFromMerchantOverrides();
    if (!self) co_return;
    syncExistingComponentsWithAdminAndMerchant();
    co_await fetchReferenceSectionThemes();
    if (!self) co_return;
    rebuildList();
    ++m_loadsDone;
    if (isLoaded()) m_page->setLoaded(savePayload(m_components).toJson());
    QCoro::connect(prefetchDropTypes(), this, [] {});
}

QCoro::Task<> HomePageStructureView::getHomepage() {
    QPointer<HomePageStructureView> self(this);
    QList<bool> expanded;
    for (const auto& block : m_components)
        expanded.append(block->isExpanded);
    const auto answer = co_await calls().getHomePage();
    if (!self) co_return;
    m_answered = true;
    m_lastLoadSucceeded = !answer.failed() && answer.entity() != nullptr;
    if (answer.entity() && answer.entity()->components) {
        Blocks blocks;
        for (const HomepageComponentEntity& entity : *answer.entity()->components) {
            auto block = std::make_shared<HomepageBlock>();
            block->entity = entity;
            blocks.append(block);
        }
        m_components = blocks;
    }
    renumber(m_components);
    for (qsizetype i = 0; i < m_components.size() && i < expanded.size(); ++i)
        m_components[i]->isExpanded = expanded[i];
    m_frame->setLoading(false);
}

void HomePageStructureView::loadMerchantThemingOverrides() {
    for (const auto& block : m_components)
        if (block->entity.styleParameters && !block->entity.styleParameters->isEmpty()) {
            block->merchantStyleParameters = block->entity.styleParameters;
            block->merchantStyleID = block->entity.styleID;
        }
}

void HomePageStructureView::storeGrouped(const QList<ThemingStyleWithSectionsEntity>& styles,
                                         bool onlyWhereEmpty) {
    QHash<QString, QList<ThemingStyleWithSectionsEntity>> groups;
    QStringList order;
    for (const ThemingStyleWithSectionsEntity& style : styles) {
        if (!style.tableName || style.tableName->isEmpty()) continue;
        if (!groups.contains(*style.tableName)) order << *style.tableName;
        groups[*style.tableName].append(style);
    }
    for (const QString& table : order)
        if (!onlyWhereEmpty || m_departmentSectionStyles.value(table).isEmpty())
            m_departmentSectionStyles.insert(table, groups.value(table));
}

QCoro::Task<> HomePageStructureView::fetchThemesWithSectionsForExistingComponents() {
    QPointer<HomePageStructureView> self(this);
    QStringList departments;
    for (const auto& block : m_components) {
        const QString department = departmentOf(block->entity.typeID);
        if (!department.isEmpty() && !departments.contains(department)) departments << department;
    }
    if (departments.isEmpty()) co_return;
    try {
        const auto answer = co_await calls().getThemingStylesWithSections(departments);
        if (!self) co_return;
        storeGrouped(answer.entity() ? *answer.entity() : QList<ThemingStyleWithSectionsEntity>(), false);
    } catch (const std::exception& error) {
        qCDebug(lcHomepage).noquote() << QStringLiteral("ERROR fetching admin sections: ") + errorText(error);
    }
}

QCoro::Task<> HomePageStructureView::fetchTables(QSet<QString> tables) {
    QPointer<HomePageStructureView> self(this);
    std::vector<QCoro::Task<>> loads;
    for (const QString& table : tables)
        loads.push_back(fetchDepartmentThemes(table));
    for (auto& load : loads) {
        co_await load;
        if (!self) co_return;
    }
}

QCoro::Task<> HomePageStructureView::fetchReferenceSectionThemesFromMerchantOverrides() {
    QSet<QString> tables;
    for (const auto& block : m_components) {
        if (!block->merchantStyleParameters || block->merchantStyleParameters->isEmpty()) continue;
        try {
            ThemingSyncHelper::collectMerchantReferenceTables(
                merchantSectionsOf(*block->merchantStyleParameters), tables);
        } catch (const std::exception& error) {
            qCDebug(lcHomepage).noquote()
                << QStringLiteral("ERROR parsing merchant sections for reference theme fetch: ") +
                       errorText(error);
        }
    }
    if (!tables.isEmpty()) co_await fetchTables(tables);
}

void HomePageStructureView::syncExistingComponentsWithAdminAndMerchant() {
    for (const auto& block : m_components) {
        const QString department = departmentOf(block->entity.typeID);
        if (department.isEmpty()) continue;
        const QList<ThemingStyleWithSectionsEntity> styles = m_departmentSectionStyles.value(department);
        if (styles.isEmpty()) continue;
        const std::optional<qint64> wanted =
            block->merchantStyleID ? block->merchantStyleID : block->entity.styleID;
        if (!wanted) continue;
        const ThemingStyleWithSectionsEntity* platform = nullptr;
        for (const ThemingStyleWithSectionsEntity& style : styles)
            if (style.styleID == wanted) {
                platform = &style;
                break;
            }
        if (!platform || !platform->sections) continue;
        QList<MerchantSectionThemeEntity> merchant;
        if (block->merchantStyleParameters && !block->merchantStyleParameters->isEmpty()) {
            try {
                merchant = merchantSectionsOf(*block->merchantStyleParameters);
            } catch (const std::exception& error) {
                qCDebug(lcHomepage).noquote()
                    << QStringLiteral("ERROR parsing merchant sections for component ") +
                           (block->entity.id ? QString::number(*block->entity.id) : QStringLiteral("null")) +
                           QStringLiteral(": ") + errorText(error);
                merchant.clear();
            }
        }
        block->entity.sections = ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
            *platform->sections, merchant, m_departmentStyles);
        if (block->merchantStyleID) block->entity.styleID = block->merchantStyleID;
    }
}

QCoro::Task<> HomePageStructureView::fetchReferenceSectionThemes() {
    QSet<QString> tables;
    for (const auto& block : m_components)
        if (block->entity.sections)
            ThemingSyncHelper::collectReferenceTables(*block->entity.sections, tables);
    if (!tables.isEmpty()) co_await fetchTables(tables);
}

QCoro::Task<> HomePageStructureView::prefetchDropTypes() {
    QPointer<HomePageStructureView> self(this);
    QStringList missing;
    for (const QString& department : droppableDepartments())
        if (m_departmentSectionStyles.value(department).isEmpty()) missing << department;
    if (!missing.isEmpty()) {
        try {
            const auto answer = co_await calls().getThemingStylesWithSections(missing);
            if (!self) co_return;
            storeGrouped(answer.entity() ? *answer.entity() : QList<ThemingStyleWithSectionsEntity>(), true);
        } catch (const std::exception& error) {
            qCDebug(lcHomepage).noquote()
                << QStringLiteral("ERROR prefetching section styles: ") + errorText(error);
        }
    }
    if (!self) co_return;
    QSet<QString> tables;
    for (const QString& department : droppableDepartments()) {
        const auto styles = m_departmentSectionStyles.value(department);
        if (!styles.isEmpty() && styles.first().sections)
            ThemingSyncHelper::collectReferenceTables(*styles.first().sections, tables);
    }
    if (!tables.isEmpty()) co_await fetchTables(tables);
}

QCoro::Task<> HomePageStructureView::fetchDepartmentThemes(QString department) {
    QPointer<HomePageStructureView> self(this);
    if (!m_departmentStyles.value(department).isEmpty()) co_return;
    QList<ThemingEntity> styles;
    try {
        const auto answer = co_await calls().getAllThemingStylesForDept(department);
        if (answer.entity()) styles = *answer.entity();
    } catch (...) {
        styles.clear();
    }
    if (!self) co_return;
    m_departmentStyles.insert(department, styles);
    if (!styles.isEmpty() && m_answered && isLoaded()) rebuildList();
}

QCoro::Task<> HomePageStructureView::fetchDepartmentThemesWithSections(QString department) {
    QPointer<HomePageStructureView> self(this);
    if (!m_departmentSectionStyles.value(department).isEmpty()) co_return;
    QList<ThemingStyleWithSectionsEntity> styles;
    try {
        const auto answer = co_await calls().getThemingStylesWithSections({department});
        if (answer.entity()) styles = *answer.entity();
    } catch (...) {
        styles.clear();
    }
    if (!self) co_return;
    m_departmentSectionStyles.insert(department, styles);
}

std::optional<ThemingModel>
HomePageStructureView::convertThemeEntityToThemeModelUsingStyleID(const QString& department,
                                                                  std::optional<qint64> styleID) const {
    const auto model = [&](std::optional<qint64> own, const std::optional<QString>& name,
                           const std::optional<QString>& photo) {
        ThemingModel out;
        out.styleID = styleID ? *styleID : own.value_or(0);
        out.styleName = name;
        out.photoURLString = photo;
        return out;
    };
    for (const ThemingEntity& style : m_departmentStyles.value(department))
        if (style.styleID == styleID) return model(style.styleID, style.styleName, style.photoURLString);
    for (const ThemingStyleWithSectionsEntity& style : m_departmentSectionStyles.value(department))
        if (style.styleID == styleID) return model(style.styleID, style.styleName, style.photoURLString);
    return std::nullopt;
}

QList<ThemingEntity> HomePageStructureView::getThemingStylesForDropdown(const QString& department) const {
    const auto withSections = m_departmentSectionStyles.value(department);
    if (withSections.isEmpty()) return m_departmentStyles.value(department);
    QList<ThemingEntity> out;
    for (const ThemingStyleWithSectionsEntity& style : withSections) {
        ThemingEntity entity;
        entity.styleID = style.styleID;
        entity.styleName = style.styleName;
        entity.photoURLString = style.photoURLString;
        entity.tableName = style.tableName;
        out.append(entity);
    }
    return out;
}

QCoro::Task<> HomePageStructureView::applySectionsToComponent(std::shared_ptr<HomepageBlock> block,
                                                              ThemingStyleWithSectionsEntity style) {
    if (!style.sections) co_return;
    QList<ThemingToolModel> oldTools;
    if (block->entity.sections)
        for (const ThemingSectionEntity& section : *block->entity.sections)
            oldTools += section.tools.value_or(QList<ThemingToolModel>());
    block->entity.sections = cloneSections(*style.sections);
    block->entity.styleID = style.styleID;
    QList<ThemingToolModel*> newTools;
    for (ThemingSectionEntity& section : *block->entity.sections)
        if (section.tools)
            for (ThemingToolModel& tool : *section.tools)
                newTools.append(&tool);
    ThemeManager::preserveTextValuesByKeyName(newTools, oldTools);
    QSet<QString> tables;
    ThemingSyncHelper::collectReferenceTables(*block->entity.sections, tables);
    if (!tables.isEmpty()) co_await fetchTables(tables);
}

} // namespace velmora::storefront::homepage
