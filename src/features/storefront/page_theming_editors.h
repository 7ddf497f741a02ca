#pragma once

// The design screens of ten storefront pages (cart, login, profile, ratings, bank transfer, order summary,
// product details, products list, product card, general settings). Each loads the store's saved theme,
// shows the section editor of its page's styles with the saved choice, and on "Update" (after a yes/no
// question) sends the chosen style and the whole section payload with its page's own call. The product
// details page also styles its similar-products strip, when the merchant switches it on.

#include "features/storefront/saved_look.h"
#include "features/storefront/theming_section_manager.h"
#include "net/result.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront {

// What tells the ten screens apart.
struct PageThemingSetup {
    QString screen;     // the screen catalogue's name
    QString department; // the style table
    std::function<QString()> title;
    std::function<QString()> confirmation;
    // The saved style and parameters of the page in the store's theme.
    std::function<std::optional<qint64>(const MerchantThemeEntity&)> savedStyle;
    std::function<std::optional<QString>(const MerchantThemeEntity&)> savedParameters;
    // The page's update call with the JSON text of the payload and the chosen style.
    std::function<net::Reply<Json>(const QString& parameters, qint64 styleID)> update;
    bool showStyleDropdown = true;
    // The style given to the editor when the theme has none saved (none: the editor's own, style 1).
    std::optional<qint64> styleWhenUnsaved;
    QSet<QString> hiddenToolKeys;
    // A help paragraph above the editor.
    std::function<QString()> help;
    // The similar-products switch and its own editor.
    bool similarProducts = false;
};

// The ten pages in the order of the design pages.
[[nodiscard]] const QList<PageThemingSetup>& pageThemingSetups();
[[nodiscard]] const PageThemingSetup* pageThemingSetup(const QString& screen);

// What a design page edits: its sections (none before they have loaded) and, on the product details
// page, whether the similar products strip shows and its sections.
struct PageThemingEntries {
    std::optional<ThemingSubmissionData> main;
    bool similarOn = false;
    std::optional<ThemingSubmissionData> similar;
    friend bool operator==(const PageThemingEntries&, const PageThemingEntries&) = default;
};

class PageThemingEditor final : public QWidget {
    Q_OBJECT
public:
    explicit PageThemingEditor(const PageThemingSetup& setup, QWidget* parent = nullptr);

    [[nodiscard]] const PageThemingSetup& setup() const { return m_setup; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] ThemingSectionManager* manager() const { return m_manager; }
    [[nodiscard]] ThemingSectionManager* similarManager() const { return m_similarManager; }
    [[nodiscard]] CustomSwitch* similarSwitch() const { return m_similarSwitch; }
    [[nodiscard]] bool isLoading() const { return !m_look.answered(); }
    [[nodiscard]] const std::optional<ThemingSubmissionData>& submission() const { return m_submission; }
    // What is shown differs from what was loaded or saved last (leaving asks first).
    [[nodiscard]] bool hasChanges() const;

    // "Update": the question, then the save.
    void askToUpdate();
    // What "Yes" runs.
    QCoro::Task<> update();

private:
    void showTheme();
    void setSimilarProducts(bool on);
    [[nodiscard]] ThemingSectionInputs mainInputs() const;
    [[nodiscard]] ThemingSectionInputs similarInputs() const;
    void retranslate();
    [[nodiscard]] PageThemingEntries entries() const;
    // What the page now counts as unchanged: the part given, as it is shown.
    void settle(const std::function<void(PageThemingEntries& loaded, const PageThemingEntries& shown)>& part);

    PageThemingSetup m_setup;
    TitleWidget* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    ThemingSectionManager* m_manager = nullptr;
    ThemingSectionManager* m_similarManager = nullptr;
    CustomSwitch* m_similarSwitch = nullptr;
    QWidget* m_similarRow = nullptr;
    SavedLook m_look{this, [this] { showTheme(); }};
    bool m_similarOn = false;
    std::optional<ThemingSubmissionData> m_submission;
    std::optional<ThemingSubmissionData> m_similarSubmission;
    // The request is what the entries hold once the sections have loaded.
    EditorPage<PageThemingEntries, PageThemingEntries>* m_page = nullptr;
};

} // namespace velmora::storefront
