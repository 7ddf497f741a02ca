#pragma once

// The wallet page ("/wallet"): the balance card with its top-up button, and the wallet's movements page
// by page, narrowed to the kinds chosen in the type filter. The movements are asked for only once a
// wallet has answered; a failed page reads as the page's empty text.

#include "features/payments/wallet_rules.h"
#include "navigation/list_page.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <optional>

class QMenu;

namespace velmora::payments {

class WalletCard;

struct WalletFilter {
    QList<qint64> typeIds; // none: every kind
    friend bool operator==(const WalletFilter&, const WalletFilter&) = default;
};

enum WalletColumn { kWalletId, kWalletAmount, kWalletTotal, kWalletReserved, kWalletType, kWalletCreatedAt };

// The movements table's columns (the cells' texts are what the narrow cards read).
[[nodiscard]] QList<RecordColumn<WalletTransactionEntity>> walletColumns();

// The type filter: "All types", or a chip per chosen kind; its menu ticks kinds in the filter's order.
class WalletTypeFilter : public QAbstractButton {
    Q_OBJECT
public:
    explicit WalletTypeFilter(QWidget* parent = nullptr);
    [[nodiscard]] const QList<qint64>& chosen() const { return m_chosen; }
    // Shows these kinds (kept in the filter's order) and tells it.
    void choose(const QList<qint64>& typeIds);
    // The menu of the kinds, open after a press (nullptr before).
    [[nodiscard]] QMenu* menu() const { return m_menu; }
    void retranslate();

signals:
    void chosenChanged(const QList<qint64>& typeIds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();
    void showChips();

    QList<qint64> m_chosen;
    QWidget* m_chips = nullptr;
    QMenu* m_menu = nullptr;
};

class WalletView : public QWidget {
    Q_OBJECT
public:
    explicit WalletView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] WalletCard* card() const { return m_card; }
    [[nodiscard]] WalletTypeFilter* typeFilter() const { return m_filter; }
    [[nodiscard]] QAbstractButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] const ListQuery<WalletTransactionEntity, WalletFilter>& movements() const { return m_list; }
    [[nodiscard]] const std::optional<CurrencyEntity>& selectedCurrency() const { return m_currency; }

    // The wallet, then the current page of movements (the refresh button's action).
    QCoro::Task<> getWallet();

private:
    void chooseTypes(const QList<qint64>& typeIds);
    void placeFilter();
    void showBusy();
    void retranslate();

    ListQuery<WalletTransactionEntity, WalletFilter> m_list;
    RecordTableModel<WalletTransactionEntity>* m_model;
    ListPage* m_page = nullptr;
    WalletCard* m_card = nullptr;
    WalletTypeFilter* m_filter = nullptr;
    QAbstractButton* m_refresh = nullptr;
    QWidget* m_topFilter = nullptr;  // the filter's place in the title bar (wide windows)
    QWidget* m_bodyFilter = nullptr; // its place over the card (narrow windows)
    std::optional<CurrencyEntity> m_currency;
    bool m_walletShown = false;
    bool m_started = false;
    int m_walletLoads = 0;
};

} // namespace velmora::payments
