#pragma once

// The homepage builder: the storefront homepage as an ordered list of block cards, a palette of block
// kinds to drag onto it, and the update button that saves it with its theme groups. The load lays each
// block's saved values over its platform style's tree; the styles of every department and reference
// table are cached for the screen's life (an empty list counts as not loaded). Beside it: the switch
// that turns the homepage on, style copy and paste, and the structure's export and import as a ZIP file.

#include "features/storefront/general_theme_widget.h"
#include "features/storefront/homepage/homepage_blocks.h"
#include "features/storefront/theming/theming_sync_helper.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront::homepage {

class HomepageComponent;
class StructureArea;

class HomePageStructureView final : public QWidget {
    Q_OBJECT
public:
    explicit HomePageStructureView(QWidget* parent = nullptr);
    ~HomePageStructureView() override;

    // ---- the load ----
    QCoro::Task<> getData();
    [[nodiscard]] bool isLoaded() const { return m_loads > 0 && m_loadsDone == m_loads; }
    [[nodiscard]] bool homepageAnswered() const { return m_answered; }
    [[nodiscard]] const Blocks& components() const { return m_components; }
    [[nodiscard]] Blocks& components() { return m_components; }
    // The blocks differ from the ones loaded or saved last (leaving asks first); a load under way, which
    // replaces them, counts as none.
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] const DepartmentStyles& departmentStyles() const { return m_departmentStyles; }
    [[nodiscard]] const QHash<QString, QList<ThemingStyleWithSectionsEntity>>&
    departmentSectionStyles() const {
        return m_departmentSectionStyles;
    }
    QCoro::Task<> fetchDepartmentThemes(QString department);
    QCoro::Task<> fetchDepartmentThemesWithSections(QString department);
    [[nodiscard]] std::optional<ThemingModel>
    convertThemeEntityToThemeModelUsingStyleID(const QString& department,
                                               std::optional<qint64> styleID) const;
    [[nodiscard]] QList<ThemingEntity> getThemingStylesForDropdown(const QString& department) const;
    QCoro::Task<> applySectionsToComponent(std::shared_ptr<HomepageBlock> block,
                                           ThemingStyleWithSectionsEntity style);

    // ---- the list ----
    QCoro::Task<> insertComponentAt(HomepageComponentType type, int position);
    void onReorder(int oldIndex, int newIndex);
    void toggleComponents();
    [[nodiscard]] bool isPaletteOpen() const { return m_paletteOpen; }
    [[nodiscard]] bool isLoadingComponent() const { return m_loadingComponent; }
    [[nodiscard]] QList<HomepageComponent*> cards() const;
    [[nodiscard]] QList<HomepageComponent*> paletteItems() const;

    // ---- the cards' actions ----
    QCoro::Task<> assign(int position);
    QCoro::Task<> removeAt(int position);
    QCoro::Task<> selectedStyleCallback(std::shared_ptr<HomepageBlock> block, ThemingModel model);
    QCoro::Task<> handleReferenceSectionStyleChange(std::shared_ptr<HomepageBlock> block, SectionPath path,
                                                    qint64 styleID);

    // ---- saving, the switch, style copy ----
    void askToUpdate();
    QCoro::Task<> updateHomePage();
    QCoro::Task<> onToggleHomePageEnabled(bool value);
    [[nodiscard]] CustomSwitch* enableSwitch() const { return m_enableSwitch; }
    void copyComponentStyle(const std::shared_ptr<HomepageBlock>& block);
    [[nodiscard]] bool canPasteInto(const std::shared_ptr<HomepageBlock>& block) const;
    void pasteStyleTo(const std::shared_ptr<HomepageBlock>& block);
    QCoro::Task<> pasteStyleAsNewComponent();
    [[nodiscard]] bool clipboardHoldsType() const { return m_copiedTypeID.has_value(); }

    // ---- the structure's exchange ----
    QCoro::Task<> importHomePageStructure();
    QCoro::Task<> exportHomePageStructure();

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class StructureArea;

    QCoro::Task<> getHomepage();
    void loadMerchantThemingOverrides();
    QCoro::Task<> fetchThemesWithSectionsForExistingComponents();
    QCoro::Task<> fetchReferenceSectionThemesFromMerchantOverrides();
    void syncExistingComponentsWithAdminAndMerchant();
    QCoro::Task<> fetchReferenceSectionThemes();
    QCoro::Task<> prefetchDropTypes();
    QCoro::Task<> fetchTables(QSet<QString> tables);
    void storeGrouped(const QList<ThemingStyleWithSectionsEntity>& styles, bool onlyWhereEmpty);

    [[nodiscard]] QList<ThemingEntity> allThemesFlat() const;
    [[nodiscard]] HomepageComponent* buildComponent(int position);
    [[nodiscard]] HomepageComponent* buildPaletteItem(HomepageComponentType type, bool narrow);
    void buildPage();
    void rebuildBody();
    void rebuildList();
    void rebuildCard(const std::shared_ptr<HomepageBlock>& block);
    void rebuildTopRow();
    void setLoadingComponent(bool loading);
    [[nodiscard]] QWidget* buildFooter();

    Blocks m_components;
    DepartmentStyles m_departmentStyles;
    QHash<QString, QList<ThemingStyleWithSectionsEntity>> m_departmentSectionStyles;
    // The last homepage answer: its envelope succeeded, failed, or none has come yet.
    bool m_answered = false;
    bool m_lastLoadSucceeded = false;
    int m_loads = 0;
    int m_loadsDone = 0;
    // The homepage as it would be saved (as JSON, to compare); the request is its record.
    EditorPage<Json, HomepageEntity>* m_page = nullptr;
    bool m_loadingComponent = false;
    bool m_paletteOpen = false;
    bool m_wide = true;
    // The style clipboard.
    std::weak_ptr<HomepageBlock> m_copiedFrom;
    std::optional<qint64> m_copiedTypeID;
    std::optional<qint64> m_copiedStyleID;
    std::optional<QList<ThemingSectionEntity>> m_copiedSections;

    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_topRow = nullptr;
    CustomSwitch* m_enableSwitch = nullptr;
    StructureArea* m_structure = nullptr;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_drawer = nullptr;
    QWidget* m_overlay = nullptr;
    QList<QPointer<HomepageComponent>> m_cards;
};

} // namespace velmora::storefront::homepage
