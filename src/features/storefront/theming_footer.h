#pragma once

// The design page of the storefront's footer: its look on the "Theming" tab (the footer's sections,
// no style choice, saved with "Update"), and on "External Pages" the store's own site pages, listed,
// deleted, and created or changed in the site page editor.

#include "features/storefront/saved_look.h"
#include "features/storefront/theming_section_manager.h"
#include "models/store/homepage_records.h"
#include "models/store/merchant_theme_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {
class ListPage;
class ListStatePanel;
class ResponsiveTable;
class TabStrip;
class TitleWidget;
template <class Entries, class Request> class EditorPage;
template <class T> class RecordTableModel;
template <class T> struct RecordColumn;
} // namespace velmora

namespace velmora::storefront {

// The pages table: "ID" 50, "Page Name" the rest, "Actions" 160.
[[nodiscard]] QList<RecordColumn<PageEntity>> pagesColumns();

class ThemingFooter final : public QWidget {
    Q_OBJECT
public:
    explicit ThemingFooter(int initialTabIndex, QWidget* parent = nullptr);

    [[nodiscard]] int tabIndex() const;
    [[nodiscard]] TabStrip* tabBar() const { return m_tabs; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] ThemingSectionManager* manager() const { return m_manager; }
    [[nodiscard]] ListQuery<PageEntity>& pages() { return m_pages; }
    [[nodiscard]] ListPage* pagesList() const { return m_list; }
    [[nodiscard]] ResponsiveTable* pagesTable() const;
    [[nodiscard]] ListStatePanel* pagesState() const;
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    // "Update" on the first tab; none on the second.
    [[nodiscard]] QAbstractButton* bottomButton() const;
    // The footer's sections differ from the ones loaded or saved last (leaving asks first).
    [[nodiscard]] bool hasChanges() const;

    void askToUpdate();
    QCoro::Task<> updateMerchantFooterTheme();
    // "Delete this Page?", then the page goes (a page without an id is not sent) and the list loads again.
    QCoro::Task<> deletePage(std::optional<qint64> id);
    void openEditor(std::optional<PageEntity> page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTheme();
    void showTab(int index);
    void followLoading();
    [[nodiscard]] QWidget* buildPagesTab();
    [[nodiscard]] ThemingSectionInputs managerInputs() const;

    TabStrip* m_tabs = nullptr;
    TitleWidget* m_frame = nullptr;
    QWidget* m_topSlot = nullptr;
    QVBoxLayout* m_bodySlot = nullptr;
    QStackedWidget* m_bodies = nullptr;
    QStackedWidget* m_buttons = nullptr;
    ThemingSectionManager* m_manager = nullptr;
    ListQuery<PageEntity> m_pages;
    RecordTableModel<PageEntity>* m_model = nullptr;
    ListPage* m_list = nullptr;
    QAbstractButton* m_add = nullptr;
    SavedLook m_look{this, [this] { showTheme(); }};
    std::optional<ThemingSubmissionData> m_submission;
    EditorPage<std::optional<ThemingSubmissionData>, ThemingSubmissionData>* m_editor = nullptr;
};

} // namespace velmora::storefront
