#pragma once

// The ads page: the Meta ad account card, the ads made in the dashboard, a warning when results do not
// reach Meta, four figures over the chosen period, the table of the ads that brought chats with how far
// their chats went through the sales stages (cards below a window 700 wide), the last results sent to
// Meta and a note on the path. The title bar
// opens the dialog that decides which sales stage stands for which Meta result.

#include "features/ads/launched_ads_card.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/sales_stage_records.h"

#include "navigation/list_query.h"
#include "ui/icon_glyph.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class ListPage;
class TitleWidget;

namespace ads {

class WhatsappAdsView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappAdsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] std::optional<int> range() const { return m_range; }
    [[nodiscard]] const QList<WhatsappAdEntity>& adList() const { return m_list.rows(); }
    [[nodiscard]] const std::optional<AdsConnectionEntity>& connection() const { return m_connection; }
    [[nodiscard]] LaunchedAdsCard* launchedCard() const { return m_launched; }
    [[nodiscard]] bool wide() const;

    QCoro::Task<> load();
    QCoro::Task<> loadAdsConnection();
    void setRange(std::optional<int> days);
    QCoro::Task<> openResultsSetup();
    QCoro::Task<> rename(WhatsappAdEntity ad);
    QCoro::Task<> openAdAi(WhatsappAdEntity ad);
    void openChats(const WhatsappAdEntity& ad);
    void connectAds();
    QCoro::Task<> disconnectAds();
    void reconnectWhatsApp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The parts around the ads' list, drawn again from the state (the list page keeps its rows).
    void redraw();
    void retranslateTop();
    [[nodiscard]] QString emptyText() const;
    void replaceAd(const WhatsappAdEntity& ad);
    void returnedToForeground();
    [[nodiscard]] QWidget* statCards(bool wide);
    [[nodiscard]] QWidget* stat(const QString& label, qint64 value, std::optional<QColor> dot,
                                const QString& name, std::optional<IconGlyph> icon = std::nullopt);
    [[nodiscard]] QWidget* errorBanner(const QString& error);
    [[nodiscard]] QWidget* recentCard();
    [[nodiscard]] QWidget* pathNote();
    [[nodiscard]] QList<RecordColumn<WhatsappAdEntity>> adColumns();
    [[nodiscard]] QWidget* adIdentity(const WhatsappAdEntity& ad);
    [[nodiscard]] QWidget* adActions(const WhatsappAdEntity& ad);
    [[nodiscard]] QWidget* adAccountCard();
    [[nodiscard]] QWidget* reconnectBox(const AdsConnectionEntity& connection);
    [[nodiscard]] QWidget* setupGuide(bool expanded);
    [[nodiscard]] QWidget* sharedRow(const QString& label, const QStringList& values);

    bool m_loading = true;
    std::optional<int> m_range = 7;
    ListQuery<WhatsappAdEntity> m_list; // the ads of the range, all at once
    QList<SalesStageEntity> m_stages;
    QList<MetaConversionEventEntity> m_recent;
    std::optional<MetaReportingStatusEntity> m_status;
    std::optional<AdsConnectionEntity> m_connection;
    bool m_awaitingAds = false;
    bool m_awaitingWhatsApp = false;
    // Every full load is one round; only the newest round's answers are shown.
    quint64 m_round = 0;
    quint64 m_connectionRound = 0;

    TitleWidget* m_frame = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_head = nullptr; // over the list: the ad account, the launched ads, the figures
    QWidget* m_tail = nullptr; // under it: the path note and the last results
    RecordTableModel<WhatsappAdEntity>* m_model = nullptr;
    ListPage* m_page = nullptr;
    QWidget* m_top = nullptr;
    // Beside the title on a wide page; on a narrow one over the body, as wide as the page.
    QLabel* m_subtitle = nullptr;
    QHBoxLayout* m_topLine = nullptr;
    QVBoxLayout* m_parts = nullptr;
    QPushButton* m_rangeButton = nullptr;
    QPushButton* m_resultsButton = nullptr;
    QPointer<LaunchedAdsCard> m_launched;
    int m_builtWide = -1;
};

} // namespace ads
} // namespace velmora
