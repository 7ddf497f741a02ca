#pragma once

// The body of every page design screen: it loads the styles of the page's department with their section
// trees, lays the merchant's saved sections over the chosen style's tree, loads the styles of every
// reference table the tree names (each table once for the manager's life), draws the tree for editing
// and hands the page, after every change, what the page saves: the chosen style and the section payload.
// The page owns saving; when it has saved and reloaded its theme it passes the new saved data and the
// tree is merged again from it.

#include "features/storefront/general_theme_widget.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace velmora::storefront {

// One reference table being asked for: every step that needs it waits for `finished`.
class TableLoad final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool isDone() const { return m_done; }
    void finish() {
        m_done = true;
        emit finished();
    }
signals:
    void finished();

private:
    bool m_done = false;
};

// What the page saves: its style (none on pages without a style choice) and the JSON section list.
struct ThemingSubmissionData {
    std::optional<qint64> styleID;
    Json sections = Json::array();
    friend bool operator==(const ThemingSubmissionData&, const ThemingSubmissionData&) = default;
};

struct ThemingSectionInputs {
    // The style table of the page's styles ("Themingcart", "Themingfooter", …).
    QString themingDept;
    // The merchant's saved section payload (a JSON text) and style.
    std::optional<QString> currentParameters;
    std::optional<qint64> currentStyleID;
    bool showStyleDropdown = true;
    // The page's name, in the primary style's help.
    QString title;
    std::function<void(const ThemingSubmissionData&)> onChanged;
    // What a load drew, before onChanged hears of it: what the page counts as unchanged.
    std::function<void(const ThemingSubmissionData&)> onLoaded;
    QSet<QString> hiddenToolKeys;
};

// The merchant's saved sections in `text`: none for no text, a text that is no JSON list, or a list with
// an element that does not read (the last two write "ERROR parsing merchant sections: " and the error
// to the debug output, unless the JSON is valid but no list).
[[nodiscard]] QList<MerchantSectionThemeEntity> parseMerchantSections(const std::optional<QString>& text);

class ThemingSectionManager final : public QWidget {
    Q_OBJECT
public:
    explicit ThemingSectionManager(ThemingSectionInputs inputs, QWidget* parent = nullptr);
    ~ThemingSectionManager() override;

    // The page drew the manager again: with other saved parameters or another saved style the styles are
    // asked again and the tree merged again from the new saved data; otherwise nothing happens.
    void setInputs(ThemingSectionInputs inputs);

    [[nodiscard]] bool isLoaded() const { return m_isLoaded; }
    [[nodiscard]] const QList<ThemingSectionEntity>& sections() const { return m_sections; }
    [[nodiscard]] const ThemingModel& selectedStyle() const { return m_selectedStyle; }
    [[nodiscard]] const DepartmentStyles& departmentStyles() const { return m_departmentStyles; }
    // Null until the first load has answered.
    [[nodiscard]] GeneralThemeWidget* view() const { return m_view; }
    [[nodiscard]] ThemingSubmissionData submission() const;

    // The merchant chose another primary style, or another style for the reference section at `path`.
    QCoro::Task<> handleStyleChange(qint64 styleID);
    QCoro::Task<> handleReferenceSectionStyleChange(SectionPath path, qint64 styleID);

private:
    QCoro::Task<> initialize();
    QCoro::Task<> loadAndMergeData();
    void parseAndMerge();
    QCoro::Task<> fetchDepartmentThemes(QString table);
    // Every table of `tables` not loaded yet, all at once.
    QCoro::Task<> fetchTables(QSet<QString> tables);
    [[nodiscard]] const ThemingStyleWithSectionsEntity* findStyle(qint64 styleID) const;
    [[nodiscard]] qint64 wantedStyleID() const { return m_inputs.currentStyleID.value_or(1); }
    void replaceSections(QList<ThemingSectionEntity> sections);
    void notifyParent();
    void redrawView();

    ThemingSectionInputs m_inputs;
    // The styles-with-sections answer: none before the first one; a failed call gives an empty list.
    std::optional<QList<ThemingStyleWithSectionsEntity>> m_styles;
    ThemingModel m_selectedStyle;
    QList<ThemingSectionEntity> m_sections;
    DepartmentStyles m_departmentStyles;
    // Tables being asked for: a second step that needs one waits for the same answer.
    QHash<QString, std::shared_ptr<TableLoad>> m_loadingTables;
    bool m_isLoaded = false;
    // Loads are numbered: a load overtaken by a newer one leaves the tree to it.
    int m_loadNumber = 0;
    // Counts wholesale replacements of the tree: a reference choice made on a tree since replaced is
    // not written into the new one.
    int m_treeVersion = 0;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_loading = nullptr;
    GeneralThemeWidget* m_view = nullptr;
};

} // namespace velmora::storefront
