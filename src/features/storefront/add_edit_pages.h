#pragma once

// The full-page editor of one site page (a return policy, an about page): a name and HTML content per
// store language, edited one language at a time behind a two-tab language bar, and saved together.
// It closes with true after a successful save, with nothing through the back arrow (or Escape), which
// asks first while a name or a content differs from the one it opened with.

#include "core/checked.h"
#include "features/richeditor/html_editor_pane.h"
#include "models/store/homepage_records.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomTextField;
class SubmitButton;
class TabStrip;
namespace richeditor {
class FullPageEditorTopBar;
} // namespace richeditor
} // namespace velmora

namespace velmora::storefront {

// A page's names and contents, both languages.
struct PageEntries {
    QString nameEn;
    QString nameAr;
    QString contentEn;
    QString contentAr;
    friend bool operator==(const PageEntries&, const PageEntries&) = default;
};
[[nodiscard]] PageEntries pageEntries(const std::optional<PageEntity>& page);
// The page to send, or the name missing in a language of the store (English first). A language the
// store does not use goes with what it had; names go as typed.
[[nodiscard]] Checked<PageEntity> checkPage(const PageEntries& entries, std::optional<qint64> id);

class AddEditPages final : public QWidget {
    Q_OBJECT
public:
    AddEditPages(AddEditMode mode, std::optional<PageEntity> page, QWidget* parent = nullptr);

    // "Add New Page" or "Edit Page".
    [[nodiscard]] QString displayTitle() const;
    [[nodiscard]] static bool hasBothLanguages();

    [[nodiscard]] bool showsArabic() const { return m_showArabic; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] TabStrip* languageBar() const { return m_tabs; }
    [[nodiscard]] richeditor::FullPageEditorTopBar* topBar() const { return m_bar; }
    [[nodiscard]] richeditor::HtmlEditorPane* pane() const { return m_pane; }
    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] const QString& content(bool arabic) const {
        return arabic ? m_entries.contentAr : m_entries.contentEn;
    }
    [[nodiscard]] bool hasChanges() const;

    QCoro::Task<> switchLanguage(bool arabic);
    void showLanguage(bool arabic);
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> captureHtml();
    // The back arrow and Escape: leaves (asking first about typed work) once the shown pane has said
    // what it holds now.
    QCoro::Task<> leave();
    [[nodiscard]] PageEntries current() const;
    [[nodiscard]] int tabOf(bool arabic) const { return arabic == m_interfaceArabic ? 0 : 1; }
    void buildLanguage();
    void placeTabBar();

    AddEditMode m_mode;
    std::optional<PageEntity> m_page;
    bool m_interfaceArabic;
    bool m_showArabic = false;
    bool m_busy = false;
    PageEntries m_entries;
    // The content the shown language's pane opened with.
    QString m_paneStart;
    EditorPage<PageEntries, PageEntity>* m_editor = nullptr;
    richeditor::FullPageEditorTopBar* m_bar = nullptr;
    TabStrip* m_tabs = nullptr;
    QWidget* m_narrowBar = nullptr;
    QVBoxLayout* m_languageSlot = nullptr;
    CustomTextField* m_name = nullptr;
    QPointer<richeditor::HtmlEditorPane> m_pane;
    SubmitButton* m_submit = nullptr;
};

} // namespace velmora::storefront
