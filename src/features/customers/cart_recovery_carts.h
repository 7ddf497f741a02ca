#pragma once

// The store's abandoned carts, twenty at a time as the list scrolls (or its "Load More" is pressed), all of
// them or those in one campaign's sequence, each with a Send that messages its customer at once through a
// campaign.

#include "models/commerce/cart_recovery_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class ActionButton;
class ListPage;
class TitleWidget;
class WizardDropdown;

namespace customers {

// A cart's card texts: the title (name, else phone, else "—"), the phone line and the chips; the phone,
// the total with its currency and a name read in their own order on an Arabic card.
[[nodiscard]] QString cartTitle(const AbandonedCartRowEntity& cart);
[[nodiscard]] QString cartPhone(const AbandonedCartRowEntity& cart);
[[nodiscard]] QStringList cartChips(const AbandonedCartRowEntity& cart);

// The carts of every campaign, or of the one in whose sequence they are.
struct CartsFilter {
    std::optional<qint64> campaignId;
    friend bool operator==(const CartsFilter&, const CartsFilter&) = default;
};

class CartRecoveryCartsView : public QWidget {
    Q_OBJECT
public:
    explicit CartRecoveryCartsView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] const QList<AbandonedCartRowEntity>& rows() const { return m_carts.rows(); }
    // The cards shown, one per row; each has its "send" button.
    [[nodiscard]] const QList<QWidget*>& cards() const { return m_cards; }
    [[nodiscard]] WizardDropdown* filter() const { return m_filter; }
    [[nodiscard]] qint64 pageIndex() const { return m_carts.paging.pageIndex; }
    // The server holds carts past those shown.
    [[nodiscard]] bool hasMore() const { return m_carts.rows().size() < m_total; }

    // From the first page for the filter, with the campaigns again.
    QCoro::Task<> load();
    QCoro::Task<> loadMore();
    QCoro::Task<> send(int row);
    void setFilter(std::optional<qint64> campaignId);

private:
    void redraw();
    void retranslate();
    void fillFilter();
    [[nodiscard]] QCoro::Task<std::optional<qint64>> chooseCampaign();

    QList<CartRecoveryScriptEntity> m_campaigns;
    // The first page comes with the campaigns; the next ones append as the list scrolls.
    ListQuery<AbandonedCartRowEntity, CartsFilter> m_carts;
    qint64 m_total = 0;

    ListPage* m_page = nullptr;
    ActionButton* m_refresh = nullptr;
    QLabel* m_count = nullptr;
    WizardDropdown* m_filter = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QList<QWidget*> m_cards;
};

} // namespace customers
} // namespace velmora
