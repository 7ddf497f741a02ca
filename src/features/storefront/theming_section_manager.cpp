#include "features/storefront/theming_section_manager.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/theming/theme_manager.h"
#include "l10n/language_change.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"

#include <QBoxLayout>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <vector>

Q_LOGGING_CATEGORY(lcThemingManager, "velmora.theming.manager")

namespace velmora::storefront {

QList<MerchantSectionThemeEntity> parseMerchantSections(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    try {
        const Json decoded = Json::parse(text->toStdString());
        if (!decoded.is_array()) return {};
        QList<MerchantSectionThemeEntity> sections;
        for (const Json& element : decoded)
            sections.append(MerchantSectionThemeEntity::fromJson(element));
        return sections;
    } catch (const std::exception& error) {
        qCDebug(lcThemingManager).noquote()
            << QStringLiteral("ERROR parsing merchant sections: ") + QString::fromUtf8(error.what());
        return {};
    }
}

ThemingSectionManager::ThemingSectionManager(ThemingSectionInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("themingSectionManager"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("themingLoading"));
    auto* centre = new QVBoxLayout(m_loading);
    auto* ring = new ProgressRing(&DashboardPalette::color1, 3);
    ring->setFixedSize(look::themeLoadingRingSize, look::themeLoadingRingSize);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    const QWidget* window = parent ? parent->window() : nullptr;
    m_loading->setFixedHeight(qRound((window ? window->height() : 600) * look::themeLoadingHeightShare));
    m_layout->addWidget(m_loading);
    // Section names, the primary row's label and the tools' names follow the interface language.
    l10n::onLanguageChanged(this, [this] { redrawView(); });
    QCoro::connect(initialize(), this, [] {});
}

ThemingSectionManager::~ThemingSectionManager() = default;

void ThemingSectionManager::setInputs(ThemingSectionInputs inputs) {
    const bool reload = inputs.currentParameters != m_inputs.currentParameters ||
                        inputs.currentStyleID != m_inputs.currentStyleID;
    m_inputs = std::move(inputs);
    if (reload) QCoro::connect(initialize(), this, [] {});
}

ThemingSubmissionData ThemingSectionManager::submission() const {
    ThemingSubmissionData data;
    if (m_inputs.showStyleDropdown) data.styleID = m_selectedStyle.styleID;
    data.sections = ThemingSyncHelper::sectionsToSubmission(m_sections, m_selectedStyle.styleID);
    return data;
}

QCoro::Task<> ThemingSectionManager::initialize() {
    QPointer<ThemingSectionManager> self(this);
    const int number = ++m_loadNumber;
    const auto answer =
        co_await api::APICaller::instance().storefront().getThemingStylesWithSections({m_inputs.themingDept});
    if (!self || number != m_loadNumber) co_return;
    // A failed call has shown its toast: the tree is drawn empty.
    m_styles = answer.entity() ? *answer.entity() : QList<ThemingStyleWithSectionsEntity>{};
    co_await loadAndMergeData();
    if (!self || number != m_loadNumber) co_return;
    m_isLoaded = true;
    if (m_inputs.onLoaded) m_inputs.onLoaded(submission());
    notifyParent();
}

const ThemingStyleWithSectionsEntity* ThemingSectionManager::findStyle(qint64 styleID) const {
    if (!m_styles) return nullptr;
    for (const auto& style : *m_styles)
        if (style.styleID == styleID && style.tableName.value_or(QString()) == m_inputs.themingDept)
            return &style;
    return nullptr;
}

QCoro::Task<> ThemingSectionManager::loadAndMergeData() {
    QPointer<ThemingSectionManager> self(this);
    if (const auto* style = findStyle(wantedStyleID())) {
        QSet<QString> tables;
        ThemingSyncHelper::collectReferenceTables(style->sections.value_or(QList<ThemingSectionEntity>{}),
                                                  tables);
        co_await fetchTables(tables);
        if (!self) co_return;
    }
    parseAndMerge();
    redrawView();
}

void ThemingSectionManager::parseAndMerge() {
    const auto* style = findStyle(wantedStyleID());
    if (!style) return; // the tree and style stay as they were
    m_selectedStyle = ThemingModel{};
    m_selectedStyle.styleID = wantedStyleID();
    m_selectedStyle.styleName = style->styleName;
    m_selectedStyle.photoURLString = style->photoURLString;
    const QList<MerchantSectionThemeEntity> merchant = parseMerchantSections(m_inputs.currentParameters);
    replaceSections(ThemingSyncHelper::mergeSectionsWithMerchantOverrides(
        style->sections.value_or(QList<ThemingSectionEntity>{}), merchant, m_departmentStyles));
}

QCoro::Task<> ThemingSectionManager::fetchDepartmentThemes(QString table) {
    QPointer<ThemingSectionManager> self(this);
    if (m_departmentStyles.contains(table)) co_return;
    if (const auto pending = m_loadingTables.value(table)) {
        // Another step asked already: its answer serves this one too.
        if (!pending->isDone()) co_await qCoro(pending.get(), &TableLoad::finished);
        co_return;
    }
    const auto done = std::make_shared<TableLoad>();
    m_loadingTables.insert(table, done);
    QList<ThemingEntity> styles;
    try {
        const auto answer =
            co_await api::APICaller::instance().storefront().getAllThemingStylesForDept(table);
        if (answer.entity()) styles = *answer.entity();
    } catch (...) {
        styles.clear(); // a table that cannot be read stays empty
    }
    if (self) {
        m_departmentStyles.insert(table, styles);
        m_loadingTables.remove(table);
    }
    done->finish();
}

QCoro::Task<> ThemingSectionManager::fetchTables(QSet<QString> tables) {
    QPointer<ThemingSectionManager> self(this);
    std::vector<QCoro::Task<>> loads;
    for (const QString& table : tables)
        if (!m_departmentStyles.contains(table)) loads.push_back(fetchDepartmentThemes(table));
    for (auto& load : loads) {
        co_await load;
        if (!self) co_return;
    }
}

void ThemingSectionManager::replaceSections(QList<ThemingSectionEntity> sections) {
    m_sections = std::move(sections);
    ++m_treeVersion;
}

QCoro::Task<> ThemingSectionManager::handleStyleChange(qint64 styleID) {
    QPointer<ThemingSectionManager> self(this);
    const auto* style = findStyle(styleID);
    if (!style) co_return;
    m_selectedStyle = ThemingModel{};
    m_selectedStyle.styleID = styleID;
    m_selectedStyle.styleName = style->styleName;
    m_selectedStyle.photoURLString = style->photoURLString;
    QList<ThemingToolModel> oldTools;
    for (const ThemingToolModel* tool : ThemingSyncHelper::collectAllTools(m_sections))
        oldTools.append(*tool);
    // Every value starts at the new style's defaults, but what the merchant wrote in its texts.
    QList<ThemingSectionEntity> fresh;
    for (const auto& section : style->sections.value_or(QList<ThemingSectionEntity>{}))
        fresh.append(section.clone());
    replaceSections(std::move(fresh));
    ThemeManager::preserveTextValuesByKeyName(ThemingSyncHelper::collectAllTools(m_sections), oldTools);
    // The drawing of the old tree goes at once: its controls point into the tools just replaced.
    redrawView();
    QSet<QString> tables;
    ThemingSyncHelper::collectReferenceTables(m_sections, tables);
    co_await fetchTables(tables);
    if (!self) co_return;
    redrawView();
    notifyParent();
}

QCoro::Task<> ThemingSectionManager::handleReferenceSectionStyleChange(SectionPath path, qint64 styleID) {
    QPointer<ThemingSectionManager> self(this);
    ThemingSectionEntity* section = sectionAt(m_sections, path);
    if (!section || section->isMainSection) co_return;
    QList<ThemingToolModel> oldTools;
    if (section->sections) {
        for (const ThemingToolModel* tool : ThemingSyncHelper::collectAllTools(*section->sections))
            oldTools.append(*tool);
    } else {
        QList<ThemingSectionEntity> alone{*section};
        for (const ThemingToolModel* tool : ThemingSyncHelper::collectAllTools(alone))
            oldTools.append(*tool);
    }
    section->styleID = styleID;
    const QString table = section->sectionTable;
    const int version = m_treeVersion;
    co_await fetchDepartmentThemes(table);
    if (!self) co_return;

    auto subtree = ThemingSyncHelper::resolveStyleSubtree(table, styleID, ThemingSyncHelper::kNestingBudget,
                                                          {}, m_departmentStyles);
    QSet<QString> deeper;
    ThemingSyncHelper::collectReferenceTables(subtree, deeper);
    for (auto it = deeper.begin(); it != deeper.end();)
        it = m_departmentStyles.contains(*it) ? deeper.erase(it) : std::next(it);
    if (!deeper.isEmpty()) {
        // Once only: tables that appear only after this second resolution stay unresolved.
        co_await fetchTables(deeper);
        if (!self) co_return;
        subtree = ThemingSyncHelper::resolveStyleSubtree(table, styleID, ThemingSyncHelper::kNestingBudget,
                                                         {}, m_departmentStyles);
    }
    // The tree was replaced meanwhile (another style, a reload): the choice was made on a tree that is
    // gone.
    section = version == m_treeVersion ? sectionAt(m_sections, path) : nullptr;
    if (section) {
        if (!subtree.isEmpty()) {
            section->sections = std::move(subtree);
            section->tools.reset();
        }
        QList<ThemingSectionEntity> none;
        ThemeManager::preserveTextValuesByKeyName(
            ThemingSyncHelper::collectAllTools(section->sections ? *section->sections : none), oldTools);
    }
    redrawView();
    notifyParent();
}

void ThemingSectionManager::notifyParent() {
    if (!m_isLoaded || !m_inputs.onChanged) return;
    m_inputs.onChanged(submission());
}

void ThemingSectionManager::redrawView() {
    if (!m_styles) return; // the first load still runs: the ring stays
    QPointer<ThemingSectionManager> self(this);
    GeneralThemeSetup setup;
    setup.title = m_inputs.title;
    setup.sections = &m_sections;
    setup.allThemes = m_departmentStyles;
    setup.onReferenceStyleChanged = [self](const SectionPath& path, qint64 styleID) {
        if (self) QCoro::connect(self->handleReferenceSectionStyleChange(path, styleID), self.data(), [] {});
    };
    if (m_inputs.showStyleDropdown) {
        setup.themingStyles = *m_styles;
        setup.selectedStyle = m_selectedStyle;
        setup.onStyleChanged = [self](qint64 styleID) {
            if (self) QCoro::connect(self->handleStyleChange(styleID), self.data(), [] {});
        };
    }
    setup.onValueChanged = [self] {
        if (self) self->notifyParent();
    };
    setup.hiddenToolKeys = m_inputs.hiddenToolKeys;
    if (m_loading) {
        m_layout->removeWidget(m_loading);
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    if (m_view) {
        m_view->setSetup(std::move(setup));
    } else {
        m_view = new GeneralThemeWidget(std::move(setup), this);
        m_layout->addWidget(m_view);
    }
}

} // namespace velmora::storefront

#include "moc_theming_section_manager.cpp"
