#pragma once

// The SEO page: the store-wide search-engine settings (the store's description in search results in its
// languages, the Google and Bing verification codes, the instant-indexing key file) with their Submit, and
// one list each of products, categories and pages with their SEO state. Above the tabs the coverage the
// server reports. A list is built when its tab is shown and dropped when another is. Opened by "/seo".

#include "core/checked.h"
#include "features/admin/seo/seo_entity_list.h"
#include "models/store/seo_records.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class CustomTextField;
class SubmitButton;
class TabStrip;
class TitleWidget;
template <class Entries, class Request> class EditorPage;

namespace admin {

// The verification file's address, "/" + key + ".txt"; empty without a key.
[[nodiscard]] QString verificationFileAddress(const std::optional<QString>& indexNowKey);

// The store tab's four texts, as typed.
struct SeoEntries {
    QString descriptionEn;
    QString descriptionAr;
    QString google;
    QString bing;
    friend bool operator==(const SeoEntries&, const SeoEntries&) = default;
};
[[nodiscard]] SeoEntries seoEntries(const SeoSettingsEntity& settings);
// What Submit sends: the loaded record with the four texts as typed (not trimmed); its id and key, and a
// description the store's languages hide, go back as they were loaded.
[[nodiscard]] Checked<SeoSettingsEntity> checkSeoSettings(const SeoEntries& entries,
                                                          const SeoSettingsEntity& loaded);

class SeoView : public QWidget {
    Q_OBJECT
public:
    // `editor` stands in for the SEO editor dialog in the lists (tests).
    explicit SeoView(SeoEditor editor = {}, QWidget* parent = nullptr);

    QCoro::Task<> getSeoSettings();
    QCoro::Task<> getSeoHealth();
    // Submit.
    QCoro::Task<> updateSeoSettings();

    [[nodiscard]] bool loading() const { return !m_settingsAnswered; }
    [[nodiscard]] bool settingsMissing() const { return m_settingsMissing; }
    [[nodiscard]] const SeoSettingsEntity& settings() const { return m_settings; }
    [[nodiscard]] const std::optional<SeoHealthEntity>& health() const { return m_health; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] TabStrip* tabs() const { return m_tabs; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    // The list of the tab shown (1 products, 2 categories, 3 pages); null on the store tab.
    [[nodiscard]] SeoEntityList* shownList() const { return m_list; }
    // The store tab's fields: "metaDescriptionEn", "metaDescriptionAr" (text boxes),
    // "googleSiteVerification", "bingSiteVerification".
    [[nodiscard]] QPlainTextEdit* descriptionBox(const QString& name) const;
    [[nodiscard]] CustomTextField* codeField(const QString& name) const;
    // The coverage line shown ("" without a coverage record).
    [[nodiscard]] QString coverageText() const;
    [[nodiscard]] QLabel* verificationFile() const { return m_fileAddress; }
    // The four texts differ from the settings as they loaded or were saved.
    [[nodiscard]] bool hasChanges() const;

private:
    void showTab(int index);
    void buildStoreTab();
    void showCoverage();
    [[nodiscard]] QWidget* buildCoverageHeader();
    void placeCoverage();
    void retranslateTabs();

    SeoEditor m_editor;
    bool m_settingsAnswered = false;
    bool m_settingsMissing = false;
    SeoSettingsEntity m_settings;
    std::optional<SeoHealthEntity> m_health;
    int m_tabIndex = 0;
    SeoEntries m_entries;
    EditorPage<SeoEntries, SeoSettingsEntity>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    TabStrip* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_storeTab = nullptr;
    QWidget* m_listHolder = nullptr;
    SeoEntityList* m_list = nullptr;
    SubmitButton* m_submit = nullptr;
    QWidget* m_wideCoverage = nullptr;
    QVBoxLayout* m_wideCoverageBox = nullptr;
    QWidget* m_narrowCoverage = nullptr;
    QVBoxLayout* m_narrowCoverageBox = nullptr;
    QLabel* m_fileAddress = nullptr;
};

} // namespace admin
} // namespace velmora
