#pragma once

// The design page of the storefront's top bar: its look on the "Theming" tab (the section editor of the
// bar's styles, saved with "Update"), and on the "Navigation List" tab the menu tree of up to three
// levels, edited in memory (forms, duplicates, deletions, drag and drop) and saved in one call with
// "Submit".

#include "features/storefront/navbar_tree.h"
#include "features/storefront/saved_look.h"
#include "features/storefront/theming_section_manager.h"
#include "models/store/merchant_theme_records.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class TabStrip;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront {

// What the navigation list holds: its elements in order, as records, and the ids taken out.
[[nodiscard]] Json navbarTreeEntries(const NavbarTree& tree);

class ThemingNavbarElements final : public QWidget {
    Q_OBJECT
public:
    explicit ThemingNavbarElements(QWidget* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return !m_answered; }
    [[nodiscard]] NavbarTree& tree() { return m_tree; }
    // Checks the names and links, then sends the whole tree and loads it again.
    QCoro::Task<> submit();
    QCoro::Task<> loadTree();
    // Draws the tree again as it now is.
    void redraw();
    // The link field marked red (the element whose link was refused); none when no link is marked.
    [[nodiscard]] std::optional<qint64> badLink() const { return m_badLink; }

    // "Delete": the question, then the element and its subtree go.
    void confirmDelete(qint64 id);
    // A tap on a row's header: its form opens or closes (the chevron turns, the form grows or shrinks).
    void toggleForm(qint64 id);
    // The open form of an element (null while it is closed).
    [[nodiscard]] QWidget* formOf(qint64 id) const { return m_forms.value(id); }

signals:
    // A load put the store's tree in place: nothing in it is changed.
    void treeLoaded();

private:
    [[nodiscard]] QWidget* buildNodes(QList<NavbarElementEntity>& list, int depth,
                                      std::optional<qint64> parent);
    [[nodiscard]] QWidget* buildRow(NavbarElementEntity& element, int depth);
    [[nodiscard]] QWidget* buildForm(NavbarElementEntity& element);
    [[nodiscard]] QWidget* buildTypeField(NavbarElementEntity& element);
    [[nodiscard]] QWidget* buildGap(std::optional<qint64> parent, qsizetype index);
    QCoro::Task<> pickClassifications(qint64 id, int depth);
    QCoro::Task<> pickProductsFor(qint64 id);

    NavbarTree m_tree;
    bool m_answered = false;
    int m_loads = 0;
    std::optional<qint64> m_badLink;
    std::optional<qint64> m_opening;
    QHash<qint64, QPointer<QWidget>> m_chevrons;
    QHash<qint64, QPointer<QWidget>> m_forms;
    bool m_dragging = false;
    bool m_redrawAfterDrag = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
};

class ThemingNavbar final : public QWidget {
    Q_OBJECT
public:
    explicit ThemingNavbar(int initialTabIndex, QWidget* parent = nullptr);

    [[nodiscard]] int tabIndex() const;
    [[nodiscard]] TabStrip* tabBar() const { return m_tabs; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] ThemingSectionManager* manager() const { return m_manager; }
    [[nodiscard]] ThemingNavbarElements* elements() const { return m_elements; }
    // The bottom button of the tab shown: "Update" or "Submit".
    [[nodiscard]] QAbstractButton* bottomButton() const;
    // The style, its settings or the navigation list differ from what was loaded or saved last (leaving
    // asks first).
    [[nodiscard]] bool hasChanges() const;

    void askToUpdate();
    void askToSubmit();
    QCoro::Task<> updateMerchantNavbarTheme();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTheme();
    void showTab(int index);
    [[nodiscard]] ThemingSectionInputs managerInputs() const;

    TabStrip* m_tabs = nullptr;
    TitleWidget* m_frame = nullptr;
    QWidget* m_topSlot = nullptr;
    QVBoxLayout* m_bodySlot = nullptr;
    QStackedWidget* m_bodies = nullptr;
    QStackedWidget* m_buttons = nullptr;
    ThemingSectionManager* m_manager = nullptr;
    ThemingNavbarElements* m_elements = nullptr;
    SavedLook m_look{this, [this] { showTheme(); }};
    std::optional<ThemingSubmissionData> m_submission;
    // The style's sections and the navigation list; each tab saves its own part, the check is the style's.
    struct Entries {
        std::optional<ThemingSubmissionData> style;
        Json tree;
        friend bool operator==(const Entries&, const Entries&) = default;
    };
    [[nodiscard]] Entries entries() const;
    EditorPage<Entries, ThemingSubmissionData>* m_page = nullptr;
};

} // namespace velmora::storefront
