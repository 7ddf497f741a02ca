#pragma once

// The decisions of the ads page without pixels: the lead and buy stages and how far the chats of an ad
// went, the labels of Meta's result events and of the results' states, an ad's title and sub-line, the
// bars of its small funnel, what the results dialog saves, the assistant settings' dirty test, and the
// launched-ads card's buckets, labels, money texts and budget dialog. The addresses of the browser
// hand-offs are made here too, so that the login token is put only into their fragment.

#include "api/ads_endpoints.h"
#include "api/inbox_endpoints.h"
#include "core/checked.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"
#include "models/messaging/launched_ad_status.h"
#include "models/messaging/sales_stage_records.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::ads {

// ---- stages and results
[[nodiscard]] std::optional<SalesStageEntity> leadStage(const QList<SalesStageEntity>& stages);
[[nodiscard]] std::optional<SalesStageEntity> buyStage(const QList<SalesStageEntity>& stages);
// The chats of one ad (or of every ad) that reached the stage; 0 for no stage or one without id.
[[nodiscard]] qint64 reachedBy(const WhatsappAdEntity& ad, const std::optional<SalesStageEntity>& stage);
[[nodiscard]] qint64 reachedAll(const QList<WhatsappAdEntity>& ads,
                                const std::optional<SalesStageEntity>& stage);
// "Lead", "Qualified lead", "Purchase" or "Not a result".
[[nodiscard]] QString eventLabel(const std::optional<QString>& eventName);
// What a stage card says after its name: "not sent to Meta" or "sent to Meta as: Purchase".
[[nodiscard]] QString stageReports(const std::optional<SalesStageEntity>& stage);
// 25 for 25.0, 12.5 for 12.5.
[[nodiscard]] QString shortNumber(double value);
// The text wrapped in first-strong isolates, so that it keeps its own direction inside a sentence.
[[nodiscard]] QString isolated(const QString& text);
// The text laid out from the right in the Arabic interface even when it begins with Latin letters or a
// number (a name, an amount), so that it stands on the same side as the page's other lines.
[[nodiscard]] QString inReadingDirection(const QString& text);
// " ← " in Arabic, " → " otherwise.
[[nodiscard]] QString stageArrow();
// The three events a stage can stand for, in the order they are listed.
[[nodiscard]] const QStringList& metaEvents();

// One line of the recent results card and its status chip.
struct ResultChip {
    QString text;
    QColor textColor;
    QColor fill;
    QString tooltip; // the error, for a result that failed
};
[[nodiscard]] QString resultLine(const MetaConversionEventEntity& result);
[[nodiscard]] ResultChip resultChip(const MetaConversionEventEntity& result);

// "\"Path\" for each ad comes from your sales stages: a → b" or the set-up line without stages.
[[nodiscard]] QString pathNoteText(const QList<SalesStageEntity>& stages);

// ---- ads from chats
[[nodiscard]] QString adTitle(const WhatsappAdEntity& ad);
// "Instagram · 5 Mar – 9 Mar": the platform from the ad's address, the first and last chat days.
[[nodiscard]] QString adSubLine(const WhatsappAdEntity& ad);
// "5 Mar" in the interface language; empty for no date or one that does not read.
[[nodiscard]] QString shortDay(const std::optional<QString>& serverDate);
// The bars of the small funnel: the steps that are not lost, each with its height (4 to 28) and
// colour; nothing when there are no steps or none was reached.
struct FunnelBar {
    QString name;
    qint64 reached = 0;
    int height = 0;
    QColor color;
};
[[nodiscard]] QList<FunnelBar> funnelBars(const WhatsappAdEntity& ad);
[[nodiscard]] QString funnelTooltip(const QList<FunnelBar>& bars);
// What a rename sends: the name trimmed (none when it is blank) and the instructions unchanged.
[[nodiscard]] api::WhatsAppAdRequest renameRequest(const WhatsappAdEntity& ad, const QString& typed);
// The listed ad after a change came back: its name and assistant settings from the answer.
void takeAdSettings(WhatsappAdEntity& listed, const WhatsappAdEntity& answer);

// ---- the assistant settings of one ad
[[nodiscard]] bool adAiDirty(const WhatsappAdEntity& ad, bool useAdText, const QString& instructions);
[[nodiscard]] api::WhatsAppAdRequest adAiRequest(const WhatsappAdEntity& ad, bool useAdText,
                                                 const QString& instructions);

// ---- the results dialog
struct ResultsChoice {
    QHash<QString, std::optional<qint64>> stageFor; // by event
    QHash<QString, bool> on;                        // by event
    QString value;                                  // the purchase's order value as typed
    QString currency;                               // as typed
};
// The dialog's state at opening.
[[nodiscard]] ResultsChoice initialResultsChoice(const QList<SalesStageEntity>& stages);
// The stages that are not lost, in list order.
[[nodiscard]] QList<SalesStageEntity> stagePath(const QList<SalesStageEntity>& stages);
// The stage saves to send in order (only the stages that change), or the problem to show.
[[nodiscard]] Checked<QList<api::SalesStageRequest>> planResultsSave(const QList<SalesStageEntity>& stages,
                                                                     const ResultsChoice& choice);

// ---- the launched-ads card
enum class AdBucket { all, draft, running, review, paused, issues };
[[nodiscard]] const QList<AdBucket>& adBuckets();
[[nodiscard]] AdBucket bucketOf(LaunchedAdGroup group);
[[nodiscard]] QString bucketName(AdBucket bucket);
// Whether the ad's account check says Meta cannot charge it ("unknown" is not held against it).
[[nodiscard]] bool cantPay(const LaunchedAdEntity& ad, const AdAccountCheckEntity* check);
struct StatusLabel {
    QString text;
    QColor color;
};
[[nodiscard]] StatusLabel statusLabel(const LaunchedAdEntity& ad, const AdAccountCheckEntity* check);
[[nodiscard]] QString cardPayProblem(const std::optional<QString>& code);
// "20 USD", "20.50 USD", "20"; "—" for no amount.
[[nodiscard]] QString money(std::optional<double> amount, const std::optional<QString>& currency);
[[nodiscard]] QString cardPlacementName(const QString& code);
// The ad's budget over its whole run: totalBudget, else dailyBudget × days (missing counts 0).
[[nodiscard]] double adTotal(const LaunchedAdEntity& ad);
// "Carousel · 3 cards · 5 USD / day · 7 days · Facebook · Instagram".
[[nodiscard]] QString adSummaryLine(const LaunchedAdEntity& ad);
// The creator step a draft was left at, 1 to 4.
[[nodiscard]] int draftStepOf(const LaunchedAdEntity& ad);
// A date of the card: one without a zone is local time.
[[nodiscard]] std::optional<QDateTime> cardDate(const std::optional<QString>& text);
[[nodiscard]] QString cardDateText(const QDateTime& when);
// "5.0" for 5, "12.5" for 12.5, empty for none or not above 0.
[[nodiscard]] QString budgetInputText(std::optional<double> amount);
struct BudgetDialogState {
    QString mode; // "daily" or "total"
    QString daily;
    QString total;
    int extraDays = 0;
    bool started = false;
    std::optional<QDateTime> ends;
};
[[nodiscard]] BudgetDialogState budgetDialogState(const LaunchedAdEntity& ad);
[[nodiscard]] api::LaunchedAdBudgetRequest budgetRequest(qint64 id, const BudgetDialogState& state);
// The ads with every draft first, each group in the server's order.
[[nodiscard]] QList<LaunchedAdEntity> draftsFirst(const QList<LaunchedAdEntity>& ads);
// The accounts of the ads that are no draft, in the order they first appear.
[[nodiscard]] QStringList checkedAccounts(const QList<LaunchedAdEntity>& ads);
// One line of the versions box and whether it is the winner's.
struct VersionLine {
    QString text;
    bool winning = false;
};
[[nodiscard]] QList<VersionLine> versionLines(const LaunchedAdEntity& ad);

// ---- browser hand-offs: the platform's pages read the login token from the address fragment only
[[nodiscard]] QString connectAdsAddress(const QString& host, const QString& token, bool arabic);
[[nodiscard]] QString whatsappSignupAddress(const QString& host, const QString& token);
[[nodiscard]] QString pageConnectAddress(const QString& host, const QString& token);
// The ad account card's reconnect sentence for the connection's reason.
[[nodiscard]] QString reconnectReasonText(const AdsConnectionEntity& connection);
// "name · OMR" per ad account and the names of the Pages.
[[nodiscard]] QStringList sharedAccounts(const AdsConnectionEntity& connection);
[[nodiscard]] QStringList sharedPages(const AdsConnectionEntity& connection);

} // namespace velmora::ads
