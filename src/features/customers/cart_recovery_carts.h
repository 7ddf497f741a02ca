#pragma once

// The store's abandoned carts, twenty at a time as the list scrolls, all of them or those in one
// campaign's sequence, each with a Send that messages its customer at once through a campaign.

#include "models/commerce/cart_recovery_records.h"
#include "navigation/list_query.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QListView;

namespace velmora {

class ActionButton;
class ListStatePanel;
class TitleWidget;
class WizardDropdown;

namespace customers {

// A cart's card texts: the title (name, else phone, else "—"), the phone line and the chips; the phone,
// the total with its currency and a name read in their own order on an Arabic card.
[[nodiscard]] QString cartTitle(const AbandonedCartRowEntity& cart);
[[nodiscard]] QString cartPhone(const AbandonedCartRowEntity& cart);
[[nodiscard]] QStringList cartChips(const AbandonedCartRowEntity& cart);

// The rows shown, and one more while more are to come (the spinner row).
class AbandonedCartsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(QList<AbandonedCartRowEntity> rows, bool more);
    [[nodiscard]] const QList<AbandonedCartRowEntity>& rows() const { return m_rows; }
    [[nodiscard]] bool hasMore() const { return m_more; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<AbandonedCartRowEntity> m_rows;
    bool m_more = false;
};

// The carts of every campaign, or of the one in whose sequence they are.
struct CartsFilter {
    std::optional<qint64> campaignId;
    friend bool operator==(const CartsFilter&, const CartsFilter&) = default;
};

class CartRecoveryCartsView : public QWidget {
    Q_OBJECT
public:
    explicit CartRecoveryCartsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QListView* list() const { return m_list; }
    [[nodiscard]] const AbandonedCartsModel& model() const { return *m_model; }
    [[nodiscard]] WizardDropdown* filter() const { return m_filter; }
    [[nodiscard]] qint64 pageIndex() const { return m_carts.paging.pageIndex; }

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

    TitleWidget* m_frame = nullptr;
    ActionButton* m_refresh = nullptr;
    QLabel* m_count = nullptr;
    WizardDropdown* m_filter = nullptr;
    QListView* m_list = nullptr;
    ListStatePanel* m_listState = nullptr;
    AbandonedCartsModel* m_model = nullptr;
};

} // namespace customers
} // namespace velmora
