#pragma once

// The merchant's messaging contacts on a list page, one server page at a time in a wide table that
// scrolls sideways: a search that waits for a pause in the typing, the conversation tags as filter chips,
// ticks gathered across pages for an export, the contact editor for a new or an existing contact, and
// the workbook import and export.

#include "features/broadcasts/contacts_rules.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

#include <optional>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {
class Chip;
class CustomTextField;
class ListPage;
class PaginationButtons;
class ProgressLine;
class ResponsiveTable;
class SpinningLines;
class TitleWidget;
} // namespace velmora

namespace velmora::broadcasts {

class ContactsTableModel;

// The table's columns, in order: the tick (selection mode only), the ten of a contact, the edit button.
enum ContactsColumn {
    kTickColumn,
    kNameColumn,
    kPhoneColumn,
    kEmailColumn,
    kCompanyColumn,
    kCityColumn,
    kCountryColumn,
    kSocialColumn,
    kTagsColumn,
    kActivityColumn,
    kEditColumn,
    kContactsColumns
};
// The width of a column and of the whole table.
[[nodiscard]] int contactsColumnWidth(int column);
[[nodiscard]] int contactsTableWidth(bool selectMode);
// The phone column's least width: a number of twelve digits and its plus, whole in the cell's font
// between the cell's margins.
[[nodiscard]] int contactsPhoneLeast();

class WhatsappContactsView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappContactsView(QWidget* parent = nullptr);
    ~WhatsappContactsView() override;

    [[nodiscard]] const QList<ContactRowEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] qint64 total() const { return m_total; }
    [[nodiscard]] const QList<InboxTagEntity>& tags() const { return m_tags; }
    [[nodiscard]] const QSet<qint64>& selected() const { return m_selected; }
    [[nodiscard]] bool selectMode() const { return m_selectMode; }
    [[nodiscard]] const ListQuery<ContactRowEntity, ContactsFilter>& list() const { return m_list; }
    [[nodiscard]] bool pageTicked() const;

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] QPushButton* selectButton() const { return m_selectButton; }
    [[nodiscard]] QPushButton* exportButton() const { return m_export; }
    [[nodiscard]] QPushButton* importButton() const { return m_import; }
    [[nodiscard]] QPushButton* newButton() const { return m_new; }
    [[nodiscard]] Chip* allChip() const { return m_allChip; }
    [[nodiscard]] Chip* tagChip(qint64 tagId) const;
    [[nodiscard]] PaginationButtons* pagination() const;
    [[nodiscard]] QAbstractItemModel* model() const;

    // What the controls do.
    void searchTyped(const QString& text);
    void searchSubmitted(const QString& text);
    void toggleTag(qint64 tagId, bool on);
    void chooseAllContacts();
    void toggleSelectMode();
    void toggleRow(int row);
    void setPageTicked(bool ticked);
    void tapRow(int row);
    QCoro::Task<> openEditor(std::optional<int> row);
    QCoro::Task<> importContacts();
    QCoro::Task<> exportContacts();

private:
    QCoro::Task<> loadTags();
    void applyFilters(ContactsFilter filter);
    void redraw();
    void redrawTagBar();
    void redrawHeader();
    void retranslate();
    void placeSpinner();

    ListQuery<ContactRowEntity, ContactsFilter> m_list;
    qint64 m_total = 0;
    QList<InboxTagEntity> m_tags;
    QSet<qint64> m_selected;
    bool m_selectMode = false;

    ContactsTableModel* m_model = nullptr;
    ListPage* m_page = nullptr;
    CustomTextField* m_search = nullptr;
    QPushButton* m_selectButton = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_new = nullptr;
    QScrollArea* m_tagScroll = nullptr;
    QWidget* m_tagRow = nullptr;
    Chip* m_allChip = nullptr;
    QLabel* m_taggedWith = nullptr;
    QList<std::pair<qint64, Chip*>> m_tagChips;
    ProgressLine* m_progress = nullptr;
    SpinningLines* m_spinner = nullptr;
};

} // namespace velmora::broadcasts
