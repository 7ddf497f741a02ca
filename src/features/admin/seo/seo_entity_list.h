#pragma once

// One list tab of the SEO page: the store's products (1), classifications (2) or pages (3) with the state
// of their SEO texts, twenty to a page, searched after a pause in typing and filtered to the items without
// custom SEO. A list page in the SEO page's frame, its rows the dense SEO lines (no table). A row opens the
// SEO editor dialog; a saved edit replaces the row and runs the page's after-save callback (its coverage
// reload). Only the newest answer is applied; a failed load shows the empty text (the call has shown why).

#include "models/store/seo_records.h"
#include "navigation/list_query.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class ActionButton;
class CustomSwitch;
class CustomTextField;
class ListPage;
class ListStatePanel;
class PaginationButtons;

namespace admin {

struct SeoListFilter {
    bool onlyMissing = false;
    friend bool operator==(const SeoListFilter&, const SeoListFilter&) = default;
};

// The SEO editor a row opens: the saved item, or nothing when it was closed without a save.
using SeoEditor = std::function<QCoro::Task<std::optional<SeoItemEntity>>(QWidget*, SeoItemEntity)>;

// The first text whose trimmed form is not empty, trimmed; "" when there is none.
[[nodiscard]] QString firstNonEmpty(const QList<std::optional<QString>>& texts);
// A row's second line: its custom SEO title or description in the interface language first, or
// "Automatic" without custom SEO.
[[nodiscard]] QString seoRowSubtitle(const SeoItemEntity& item);
// "a of b have custom SEO" from the counts of the whole kind (absent counts are 0).
[[nodiscard]] QString seoCountLine(const SeoItemListEntity& answer);

class SeoEntityList : public QWidget {
    Q_OBJECT
public:
    SeoEntityList(qint64 entityType, std::function<void()> afterSave, SeoEditor editor = {},
                  QWidget* parent = nullptr);

    // Opens the editor of the row and takes in what it saved.
    QCoro::Task<> openEditor(int row);

    [[nodiscard]] ListQuery<SeoItemEntity, SeoListFilter>& query() { return m_list; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] CustomSwitch* missingSwitch() const { return m_missing; }
    [[nodiscard]] QLabel* countLine() const { return m_count; }
    [[nodiscard]] ListStatePanel* statePanel() const;
    [[nodiscard]] PaginationButtons* paging() const;
    [[nodiscard]] QList<QAbstractButton*> rows() const;

private:
    QCoro::Task<ListAnswer<SeoItemEntity>> load(ListRequest<SeoListFilter> request);
    void showRows();
    void retranslate();

    qint64 m_type;
    std::function<void()> m_afterSave;
    SeoEditor m_editor;
    ListQuery<SeoItemEntity, SeoListFilter> m_list;
    std::optional<SeoItemListEntity> m_counts;
    CustomTextField* m_search = nullptr;
    CustomSwitch* m_missing = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowColumn = nullptr;
    ListPage* m_page = nullptr;
};

} // namespace admin
} // namespace velmora
