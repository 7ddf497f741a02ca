#pragma once

// The payment gateways page ("/settings/payment-gateways"): on its first tab the store's gateways and its
// two built-in methods, switched, deleted and configured within two rules (keep one live method, keep one
// set-up gateway); on its second the checkout's payment methods, put in order by dragging and saved.

#include "features/payments/gateway_rules.h"
#include "navigation/list_page.h"

#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QStackedWidget;
class HowToUseTooltip;
class QLabel;

namespace velmora {
class SubmitButton;
class TabStrip;
class TitleWidget;
} // namespace velmora

namespace velmora::payments {

// One row of the gateways table, with the gateway it stands for.
struct GatewayTableRow {
    GatewayRow place;
    MerchantPaymentGetwayEntity gateway;
};

enum GatewayColumn { kGatewayImage, kGatewayName, kGatewayCurrencies, kGatewayActive, kGatewayActions };

class GatewaysView : public QWidget {
    Q_OBJECT
public:
    // `dragsAtOnce`: whether a card moves as soon as it is dragged (Windows) rather than after a long
    // press; none: asks the platform.
    explicit GatewaysView(std::optional<bool> dragsAtOnce = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void selectTab(int index);
    [[nodiscard]] const QList<MerchantPaymentGetwayEntity>& gateways() const { return m_gateways; }
    [[nodiscard]] std::optional<bool> hasBankAccounts() const { return m_hasBankAccounts; }
    [[nodiscard]] const QList<GatewayMeanEntity>& methods() const { return m_methods.rows(); }
    [[nodiscard]] bool methodsAnswered() const { return m_methods.answered(); }
    [[nodiscard]] bool orderChanged() const;
    [[nodiscard]] SubmitButton* saveOrderButton() const { return m_saveOrder; }
    [[nodiscard]] QListWidget* methodList() const { return m_methodList; }
    [[nodiscard]] QLabel* methodsHint() const { return m_hint; }

    // The method card at `from` dropped at `to` (its final place), as the list's drag does it.
    void dropMethod(int from, int to);

    void refreshAll();
    QCoro::Task<> getBankAccounts();
    QCoro::Task<> getPaymentMethods() { return m_methods.reload(); }
    QCoro::Task<> submitMethodsOrder();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<ListAnswer<GatewayTableRow>> getMerchantPaymentGateways(ListRequest<NoListFilter> request);
    QList<RecordColumn<GatewayTableRow>> columns();
    QList<RowAction> actionsOf(int row);
    void configure(const MerchantPaymentGetwayEntity& gateway, std::optional<qint64> singleMeanId,
                   std::optional<int> otherActiveMethods);
    QCoro::Task<> toggleGateway(bool enable, qint64 id);
    QCoro::Task<> removeGateway(qint64 id);
    QCoro::Task<> disableBuiltInMethod(MerchantPaymentGetwayEntity builtIn, qint64 meanId);
    TabStrip* tabBar();
    QWidget* tabStrip();
    // Wide, the tabs stand beside the title a gap away from it; narrow, across the width under it.
    void placeTabs();
    void showMethods();
    // One method's card: its place, logo, name (with the gateway's under it in small grey) and handle.
    [[nodiscard]] QWidget* methodCard(int index, const GatewayMeanEntity& method, const QString& name,
                                      const QString& gateway) const;
    void showSaveOrder();
    void retranslate();

    ListQuery<GatewayTableRow, NoListFilter> m_list;
    RecordTableModel<GatewayTableRow>* m_model;
    ListPage* m_page = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QList<TabStrip*> m_tabBars;
    QList<QWidget*> m_tabStrips;
    QWidget* m_methodsTopTabs = nullptr;  // the methods tab's, wide
    QWidget* m_methodsBodyTabs = nullptr; // and narrow
    std::optional<bool> m_tabsWide;
    TitleWidget* m_methodsFrame = nullptr;
    HowToUseTooltip* m_methodsHowTo = nullptr;
    QListWidget* m_methodList = nullptr;
    QWidget* m_hintRow = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_noMethods = nullptr;
    SubmitButton* m_saveOrder = nullptr;
    bool m_dragsAtOnce = false;
    int m_selectedTab = 0;

    QList<MerchantPaymentGetwayEntity> m_gateways;
    std::optional<bool> m_hasBankAccounts;
    // The methods in their order on screen (a drag moves them), and the order the server keeps.
    ListQuery<GatewayMeanEntity> m_methods;
    QList<std::optional<qint64>> m_savedMethodOrder;
};

} // namespace velmora::payments
