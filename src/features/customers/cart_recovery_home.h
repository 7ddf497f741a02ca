#pragma once

// Abandoned-cart recovery: the store-wide settings (the master switch, quiet hours on the local clock,
// the cap of messages per run) saved with one button, the results of all campaigns or of one, and the
// campaigns in their priority order, dragged by a handle into a new one.

#include "features/customers/cart_recovery_rules.h"
#include "models/commerce/cart_recovery_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

template <class Entries, class Request> class EditorPage;
class TitleWidget;
class WizardDropdown;

namespace customers {

class CartRecoveryHomeView : public QWidget {
    Q_OBJECT
public:
    explicit CartRecoveryHomeView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] const CartRecoveryConfigEntity& settings() const { return m_settings; }
    [[nodiscard]] const QList<CartRecoveryScriptEntity>& campaigns() const { return m_campaigns; }
    [[nodiscard]] WizardDropdown* resultsFilter() const { return m_filter; }

    // Settings, campaigns and results together; with `keepOnScreen` the page stays while they load.
    QCoro::Task<> load(bool keepOnScreen = false);
    QCoro::Task<> reloadResults();
    QCoro::Task<> saveSettings();
    // A campaign dropped from `from` into the gap `to` (0 to the count).
    QCoro::Task<> reorder(int from, int to);
    void setResultsFilter(std::optional<qint64> campaignId);
    // The campaign editor over this page (a new campaign without an id); the page reloads, staying where it
    // was, once the editor closes.
    void openScript(std::optional<qint64> campaignId);

private:
    void redraw();
    void retranslate();
    [[nodiscard]] QWidget* resultsSection();
    [[nodiscard]] QWidget* settingsCard();
    [[nodiscard]] QWidget* campaignsHeader();
    [[nodiscard]] QWidget* campaignsList();
    [[nodiscard]] QWidget* campaignCard(int index, QList<QWidget*>& cards);
    void fillFilter();

    CartRecoveryConfigEntity m_settings;
    bool m_settingsLoaded = false;
    // The settings' save that stays; nothing is saved as the page is left.
    EditorPage<RecoverySettingsEntries, CartRecoveryConfigEntity>* m_page = nullptr;
    QList<CartRecoveryScriptEntity> m_campaigns;
    std::optional<CartRecoveryAnalyticsEntity> m_results;
    std::optional<qint64> m_filterId;
    quint64 m_loads = 0;
    quint64 m_resultLoads = 0;
    bool m_loading = true;

    TitleWidget* m_frame = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_add = nullptr;
    QWidget* m_refresh = nullptr;
    WizardDropdown* m_filter = nullptr;
    QPushButton* m_viewCarts = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_built = nullptr;
};

} // namespace customers
} // namespace velmora
