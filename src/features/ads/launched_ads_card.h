#pragma once

// "Your ads made in Velmora": the ads made in the dashboard, drafts first, grouped by status with filter
// chips, with what Meta reports of each, the payment check of every ad account that has an ad, and the
// actions on an ad (publish, pause, budget and days, run again, delete, Meta billing and Ads Manager).
// The creator opens from here and the card loads again when it closes.

#include "features/ads/ads_page_rules.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace velmora {
class ListPage;
}

namespace velmora::ads {

class LaunchedAdsCard : public QWidget {
    Q_OBJECT
public:
    explicit LaunchedAdsCard(AdsConnectionEntity connection, QWidget* parent = nullptr);

    // Until the list's first answer, and while it loads again.
    [[nodiscard]] bool loading() const { return !m_list.answered() || m_list.busy(); }
    [[nodiscard]] const QList<LaunchedAdEntity>& ads() const { return m_list.rows(); }
    [[nodiscard]] AdBucket filter() const { return m_filter; }
    void setFilter(AdBucket bucket);
    [[nodiscard]] const AdAccountCheckEntity* checkOf(const LaunchedAdEntity& ad) const;
    [[nodiscard]] AdBucket bucket(const LaunchedAdEntity& ad) const;

    QCoro::Task<> load();
    void openCreator(std::optional<qint64> draftId = std::nullopt);
    QCoro::Task<> publish(LaunchedAdEntity ad);
    QCoro::Task<> pause(LaunchedAdEntity ad);
    QCoro::Task<> changeBudget(LaunchedAdEntity ad);
    QCoro::Task<> runAgain(LaunchedAdEntity ad);
    QCoro::Task<> remove(LaunchedAdEntity ad);

private:
    QCoro::Task<> loadPayChecks();
    QCoro::Task<bool> confirmAction(QString title, QString body, QString confirmLabel, bool danger);
    void replaceAd(const LaunchedAdEntity& ad);
    void openBilling(const QString& address);
    // The header, the pay banners, the chips and the ad cards drawn from the list as it is now.
    void redraw();
    [[nodiscard]] QWidget* header();
    [[nodiscard]] QWidget* payBanners();
    [[nodiscard]] QWidget* chips();
    [[nodiscard]] QWidget* adRow(const LaunchedAdEntity& ad);
    [[nodiscard]] QWidget* draftRow(const LaunchedAdEntity& ad);
    [[nodiscard]] QWidget* versionsBox(const LaunchedAdEntity& ad);

    AdsConnectionEntity m_connection;
    ListQuery<LaunchedAdEntity> m_list; // drafts first, all at once
    AdBucket m_filter = AdBucket::all;
    QList<QPair<QString, AdAccountCheckEntity>> m_payChecks;
    ListPage* m_page = nullptr;
    QWidget* m_top = nullptr;  // over the ads: the header, the pay banners, the chips
    QWidget* m_rows = nullptr; // the ads of the chosen bucket
};

} // namespace velmora::ads
