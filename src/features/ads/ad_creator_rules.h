#pragma once

// The ad creator's state and the decisions made on it without pixels: a reopened draft read into the
// state, the check of each step, the request body of a draft and of the ad, the budget values and money
// texts, and the summaries of the review. The creator's texts are English/Arabic pairs written here and
// beside its widgets.

#include "core/checked.h"
#include "core/decimal.h"
#include "core/json.h"
#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::ads {

// One carousel card being edited.
struct AdCardDraft {
    std::optional<QString> imageUrl;
    QString headline;
    QString description;
    friend bool operator==(const AdCardDraft&, const AdCardDraft&) = default;
};

// Everything the four steps edit, and the wizard's own flags. Texts are kept as typed; they are read
// trimmed wherever they are used.
struct AdCreatorState {
    // wizard, opening and saving
    bool loading = true;
    std::optional<AdsConnectionEntity> connection;
    std::optional<QString> loadError;
    int step = 0; // 0 "Your ad", 1 "The chat", 2 "Who & where", 3 "Budget & publish"
    std::optional<qint64> savedDraftId;
    std::optional<QDateTime> savedAt;
    bool dirty = false;
    bool saving = false;
    bool saveAgain = false;
    bool leaving = false;
    std::optional<QString> adAccountId;
    std::optional<QString> pageId;
    QString previewTab = QStringLiteral("facebook");

    // "Your ad"
    bool carousel = false;
    bool video = false; // only when not a carousel
    std::optional<QString> imageUrl;
    std::optional<QString> imageTallUrl;
    std::optional<QString> imageWideUrl;
    std::optional<QString> videoUrl;
    std::optional<QString> videoThumbUrl;
    std::optional<QString> videoName;
    bool videoUploading = false;
    QList<AdCardDraft> cards;
    bool cardsBestFirst = true;
    QStringList recentImages;
    QString primaryText;
    QString headline;
    QString description;
    bool testVersions = false;
    QList<AdTextVersionEntity> versions;
    QList<AdOccasionEntity> occasions;
    // the AI copy writer: what it writes from (not saved), the versions of its latest write
    QString aiBrief;
    QString writeLanguage = QStringLiteral("both"); // "en", "ar" or "both"
    std::optional<QString> occasion;
    QList<AdCopyVersionEntity> copies;
    std::optional<int> chosenCopy;
    // the AI copy writer's run; every answer is checked against the latest run's number
    quint64 writeRun = 0;
    bool writing = false;
    int writeStep = 0;
    double writeProgress = 0;
    bool writeReadsPicture = false;
    std::optional<QStringList> carouselSteps;

    // "The chat"
    QString greeting;
    bool useQuestions = true;
    QStringList questions;
    QString prefilledMessage;
    bool aiEnabled = true;
    QString aiInstructions;
    std::optional<bool> autoReplyOn;

    // "Who & where"
    QList<AdLocationEntity> locations;
    QString locationSearch;
    std::optional<QString> searchCountry;
    QList<AdLocationEntity> locationResults;
    double ageMin = 18;
    double ageMax = 65;
    qint64 gender = 0;
    bool autoPlacements = true;
    QStringList placements = {QStringLiteral("facebook"), QStringLiteral("instagram"),
                              QStringLiteral("instagram_story"), QStringLiteral("whatsapp_status")};
    std::optional<AdAudienceEstimateEntity> estimate;
    bool estimating = false;

    // "Budget & publish"
    QString goal = QStringLiteral("chats");
    QString budgetMode = QStringLiteral("daily");
    QString dailyBudget;
    QString totalBudget;
    QString days = QStringLiteral("7");
    QString name;
    std::optional<AdAccountCheckEntity> accountCheck;
    bool checkingAccount = false;
    bool publishing = false;
};

inline constexpr int kAdSteps = 4;
inline constexpr int kAdMaxCards = 10;
inline constexpr int kAdMaxQuestions = 5;
inline constexpr qint64 kAdMaxVideoBytes = 52428800; // 50 MiB, the largest video Meta takes here

// The four step names in order.
[[nodiscard]] QStringList adStepNames();

// Fills the state from a saved draft: absent values keep the creator's defaults (see the comments of
// LaunchedAdEntity), the step and ages are brought into range, and the name stays empty when it only
// repeats the draft's words.
void applyDraft(AdCreatorState& state, const LaunchedAdEntity& ad);

// The preview placement a step shows.
[[nodiscard]] QString tabForStep(const AdCreatorState& state, int step);
// The check of a step: the step after it, or the step's first problem (its field the widget that edits the
// entry at fault, none for a problem of several).
[[nodiscard]] Checked<int> checkStep(const AdCreatorState& state, int step);
// Whether anything is worth saving: the description, questions, budget and name alone are not.
[[nodiscard]] bool hasContent(const AdCreatorState& state);
// The filled quick questions, trimmed, at most five.
[[nodiscard]] QStringList questionList(const AdCreatorState& state);

// The body of a draft save and, with "Publish" added, of the create call.
[[nodiscard]] Json adPayload(const AdCreatorState& state);
// Its targeting keys alone, for the audience estimate.
[[nodiscard]] Json targetingPayload(const AdCreatorState& state);
[[nodiscard]] Json createPayload(const AdCreatorState& state, bool publish);

// ---- budget values
// A trimmed text read as a number, 0 when it is none.
[[nodiscard]] Decimal readAmount(const QString& text);
[[nodiscard]] qint64 dayCount(const AdCreatorState& state);
[[nodiscard]] Decimal totalValue(const AdCreatorState& state);
[[nodiscard]] Decimal dailyValue(const AdCreatorState& state);
[[nodiscard]] QString adCurrency(const AdCreatorState& state);
// Meta's lowest daily budget; 0 when it is not known.
[[nodiscard]] Decimal minDaily(const AdCreatorState& state);
// Three amounts a day ("Try it", "Recommended", "Grow"); empty without a known minimum.
[[nodiscard]] QList<Decimal> budgetPresets(const AdCreatorState& state);
inline constexpr int kRecommendedPreset = 1;

// What the budget card warns about.
struct BudgetCheck {
    Decimal needed; // the minimum for the days, 0 when unknown
    bool tooLow = false;
    qint64 daysItPays = 0; // whole days the total pays at the minimum
};
[[nodiscard]] BudgetCheck budgetCheck(const AdCreatorState& state);

// The chats to expect from the account's own history, when it has enough of it.
struct ExpectedChats {
    qint64 chats = 0;
    Decimal costPerChat;
};
[[nodiscard]] std::optional<ExpectedChats> expectedChats(const AdCreatorState& state);

// The mode switch carries the amount over; the preset fills the amount of the current mode.
void setBudgetMode(AdCreatorState& state, const QString& mode);
void usePreset(AdCreatorState& state, const Decimal& perDay);
// The one-time fill after the first account check: true when a field was filled.
bool fillRecommended(AdCreatorState& state);

// "3 USD", "5.50 USD".
[[nodiscard]] QString adMoney(const QString& currency, const Decimal& amount);
// What an amount field shows: empty for none or not above 0, no decimals when whole, else two.
[[nodiscard]] QString plainAmount(const std::optional<Decimal>& amount);
// The short count of the interface language ("12K"); "—" for none.
[[nodiscard]] QString compactCount(std::optional<qint64> count);

// ---- account
[[nodiscard]] QString accountName(const AdCreatorState& state);
[[nodiscard]] QString pageName(const AdCreatorState& state);
[[nodiscard]] QString payProblemText(const std::optional<QString>& code);
// Whether "Create & publish" is refused for the account check.
[[nodiscard]] bool cannotPay(const AdCreatorState& state);

// ---- review
[[nodiscard]] QString placementName(const QString& code);
[[nodiscard]] QString genderName(qint64 gender);
[[nodiscard]] QString adSummary(const AdCreatorState& state);
[[nodiscard]] QString chatSummary(const AdCreatorState& state);
[[nodiscard]] QString whoSummary(const AdCreatorState& state);

// ---- "The chat"
// The language the AI writes an ad's words in: "ar" when the text holds an Arabic letter (U+0600 to
// U+06FF), else "en".
[[nodiscard]] QString writingLanguageOf(const QString& text);
// The body of the instructions writer.
[[nodiscard]] Json instructionsBody(const AdCreatorState& state, const std::optional<QString>& pictureNotes);

// ---- "Who & where"
// Whether two places are one: the same key and type.
[[nodiscard]] bool samePlace(const AdLocationEntity& a, const AdLocationEntity& b);
// A search result's line: name, kind, and its region and country where they say more.
[[nodiscard]] QString locationLabel(const AdLocationEntity& place);
// A chosen place's chip.
// A place's name: a Gulf country's in the interface language, any other as Meta gives it.
[[nodiscard]] QString locationName(const AdLocationEntity& place);
[[nodiscard]] QString locationChipText(const AdLocationEntity& place);
// Ticking WhatsApp Status ticks Instagram Stories (Meta shows them together); unticking Stories unticks
// Status.
void togglePlacement(AdCreatorState& state, const QString& code, bool on);
// The estimate bar's size word: true for "Good size".
[[nodiscard]] bool goodAudienceSize(const AdAudienceEstimateEntity& estimate);

// ---- the AI copy writer
// The language a version is expected in before it arrives: fixed for "en" and "ar"; for "both" English
// for version 1, Arabic for version 2 and none said for any other.
[[nodiscard]] QString versionLanguageLabel(const QString& writeLanguage, int version);
// The language name of a written copy.
[[nodiscard]] QString copyLanguageName(const AdCopyVersionEntity& copy);
// An occasion's chip: its name in the interface language and how far off it is.
[[nodiscard]] QString occasionLabel(const AdOccasionEntity& occasion);
// The brief field's hint, which says whether the AI also looks at the pictures.
[[nodiscard]] QString briefHint(const AdCreatorState& state);
// The copy writer's picture: the video's cover for a video, else the main picture; none when unset.
[[nodiscard]] std::optional<QString> writerPicture(const AdCreatorState& state);
// Up to five trimmed, filled questions of an AI answer.
[[nodiscard]] QStringList answerQuestions(const std::optional<QStringList>& questions);
// Puts the copy at `index` into the ad: its words, its greeting when it has one, its questions when it
// has any (switching to quick questions), and the extra versions when testing.
void useCopy(AdCreatorState& state, int index);
// The extra versions from the copies: the first two, other than the chosen one, that have an ad text.
// Without copies the versions stay (those of a reopened draft).
void syncExtraVersions(AdCreatorState& state);
// Fills a carousel from the AI's answer: the ad text (kept when missing), the greeting when it has one,
// the questions when it has any, and the words of every card the answer has a card for.
void applyCarouselCopy(AdCreatorState& state, const AdCarouselCopyEntity& answer);

// ---- the live preview
// The Page's name as the ad shows it: the chosen Page's, else the connection's, else "Your Page".
[[nodiscard]] QString previewPageName(const AdCreatorState& state);
// The chosen Page's picture, none when the Page is not listed.
[[nodiscard]] std::optional<QString> previewPagePicture(const AdCreatorState& state);
// The ad text, or the line that stands for it while it is empty.
[[nodiscard]] QString previewText(const AdCreatorState& state);

// The last part of an address, after its last "/".
[[nodiscard]] QString fileNameOf(const QString& address);

} // namespace velmora::ads
