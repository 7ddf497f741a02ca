#pragma once

// The ad creator: one click-to-WhatsApp ad written in four steps ("Your ad", "The chat", "Who & where",
// "Budget & publish") and created paused or published. A new ad opens empty; a saved draft opens where
// it was left. The draft saves itself 3 s after the last change, on "Save as draft", on closing and
// when the page goes.

#include "features/ads/ad_creator_rules.h"
#include "l10n/inline_text.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class TitleWidget;

namespace ads {

class AdField;

// The draft saves of one creator, shared with the save sent when the page goes: whether one is on its
// way, and the draft's id once the server gave one.
class DraftSaves : public QObject {
    Q_OBJECT
public:
    bool running = false;
    std::optional<qint64> draftId;

signals:
    void finished();
};

// What `field` builds.
struct AdFieldOptions {
    QString label;
    QString hint;
    QString suffix;
    int maxLength = 0;
    int lines = 1;
    bool showCounter = false;
    bool digitsOnly = false;
    bool decimal = false;
};

class AdCreatorView : public QWidget {
    Q_OBJECT
public:
    explicit AdCreatorView(std::optional<qint64> draftId = std::nullopt, QWidget* parent = nullptr);
    ~AdCreatorView() override;

    [[nodiscard]] const AdCreatorState& state() const { return m_state; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    // The step column's content (rebuilt on every redraw).
    [[nodiscard]] QWidget* stepWidget() const { return m_stepContent; }

    // Navigation between the steps.
    void goTo(int index);
    void next();
    // Records a change of something saved: the draft saves 3 s after the last one.
    void changed();
    // Saves the draft; true when it was saved.
    QCoro::Task<bool> saveDraft(bool showToast = false);
    QCoro::Task<> saveAndLeave();
    QCoro::Task<> closeCreator();
    QCoro::Task<> create(bool publish);
    QCoro::Task<> loadCheck();
    void estimateSoon();

    // "Your ad" edits.
    void setFormat(const QString& format);
    void setAccount(const QString& id);
    void setPage(const QString& id);
    QCoro::Task<> pickPicture(QString kind);
    QCoro::Task<> pickVideo();
    void addCard();
    void removeCard(int index);
    void moveCard(int from, int to);
    QCoro::Task<> chooseCardPicture(int index);

    // "Who & where" edits.
    void addLocation(const AdLocationEntity& place);
    void removeLocation(int index);
    void setRadius(int index, std::optional<qint64> radius);
    void choosePlacement(const QString& code, bool on);
    void setAutoPlacements(bool on);
    void setGender(qint64 gender);
    void setAges(int low, int high, bool released);
    // The search box's text: a search 400 ms after the last key, from two characters.
    void searchPlaces(const QString& text);
    void setSearchCountry(const std::optional<QString>& country);
    QCoro::Task<> quickAdd(QString englishName);

    // "The chat" edits.
    void setUseQuestions(bool on);
    void addQuestion();
    void removeQuestion(int index);
    void setAiEnabled(bool on);
    QCoro::Task<> writeInstructions();

    // The AI copy writer of "Your ad".
    void setWriteLanguage(const QString& language);
    void toggleOccasion(const QString& key);
    // Up to three versions, one after the other, for one picture or a video.
    QCoro::Task<> writeCopy();
    // The words of a carousel's ad text, chat and cards.
    QCoro::Task<> writeCarousel();
    void useVersion(int index);
    void setTestVersions(bool on);

    // The preview's placement; the page keeps it until the next step or format change.
    void setPreviewTab(const QString& tab);
    // The preview in a dialog, for windows too narrow to show it beside the step.
    void showPreview();

    // Budget edits.
    void chooseBudgetMode(const QString& mode);
    void choosePreset(const Decimal& perDay);
    void setDays(qint64 days);
    void setGoal(const QString& goal);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load(std::optional<qint64> draftId);
    // The page's own reason for showing no creator, read again in the language the page changes to.
    void showLoadError(l10n::InlineText text);
    QCoro::Task<> runEstimate();
    QCoro::Task<> runSearch();
    void targetingChanged();
    // What the AI read on a picture, asked once per address for the life of the page.
    QCoro::Task<std::optional<QString>> pictureNotesFor(QString address);
    // The one 150 ms ticker that moves the AI writers' progress bars.
    void startProgressTicker();
    void tickProgress();
    [[nodiscard]] QWidget* progressLine(const QString& text, double progress, const QString& name,
                                        int barHeight);
    // A part of the step built again on every live refresh (after each keystroke).
    [[nodiscard]] QWidget* live(std::function<QWidget*()> build);
    // A part built again on every tick of the progress ticker (and on every live refresh).
    [[nodiscard]] QWidget* ticking(std::function<QWidget*()> build);
    // A part of the copy writer built again when its run moves on.
    [[nodiscard]] QWidget* writerPart(std::function<QWidget*()> build);
    void refreshWriter();
    void refreshTicking();
    QCoro::Task<bool> confirmPublish();
    QCoro::Task<std::optional<QString>> uploadPicture();
    void leave();
    // Builds the page again from the state (keeping the scroll position unless `toTop`).
    void redraw(bool toTop = false);
    // Updates what depends on typed values without building the step again.
    void refreshLive();
    void refreshSaveStatus();
    [[nodiscard]] QWidget* topBar(int width);
    [[nodiscard]] QWidget* stepper(bool compact);
    [[nodiscard]] QWidget* stepDot(int index);
    [[nodiscard]] QWidget* footer(int width);
    [[nodiscard]] QWidget* errorView();
    // A field on a text of the state: typing stores the text and records the change.
    [[nodiscard]] AdField* field(QString* text, AdFieldOptions options);
    void addLive(std::function<void()> refresh) { m_live.append(std::move(refresh)); }
    // Ends the copy writer's run when it is still the latest.
    void finishWrite(quint64 run);

    // "Your ad" (ad_your_ad_step.cpp)
    [[nodiscard]] QWidget* stepAd(int width);
    [[nodiscard]] QWidget* assetPicker(const QString& label, const std::optional<QString>& current,
                                       const QList<AdsAssetEntity>& entries, bool account,
                                       std::function<void(const QString&)> choose);
    [[nodiscard]] QWidget* picturesBox();
    [[nodiscard]] QWidget* extraPicture(bool tall);
    [[nodiscard]] QWidget* videoBox();
    [[nodiscard]] QWidget* wordsBox();
    [[nodiscard]] QWidget* cardsBox();
    [[nodiscard]] QWidget* cardEditor(int index);
    [[nodiscard]] QStringList recentWithCurrent() const;
    void putFirstInRecent(const QString& address);

    // "Who & where" (ad_who_step.cpp)
    [[nodiscard]] QWidget* stepWho(int width);
    [[nodiscard]] QWidget* placesBox();
    [[nodiscard]] QWidget* peopleBox();
    [[nodiscard]] QWidget* placementsBox(bool wide);
    [[nodiscard]] QWidget* estimateBar();

    // "The chat" (ad_chat_step.cpp)
    [[nodiscard]] QWidget* stepChat();
    [[nodiscard]] QWidget* aiBox();

    // The AI copy writer (ad_copy_writer.cpp)
    [[nodiscard]] QWidget* aiWriterBox(bool wide);
    [[nodiscard]] QWidget* occasionChips();
    [[nodiscard]] QWidget* writerResults(bool wide);
    [[nodiscard]] QWidget* writeProgress();
    [[nodiscard]] QWidget* carouselProgress();
    [[nodiscard]] QWidget* versionSlot(int index);
    [[nodiscard]] QWidget* versionCard(int index);
    [[nodiscard]] QWidget* pictureReadLine();
    [[nodiscard]] QWidget* testVersionsToggle();
    [[nodiscard]] bool pictureAlreadyRead() const;

    // The live preview (ad_preview_column.cpp)
    [[nodiscard]] QWidget* previewColumn(std::function<void()> redrawHolder);

    // "Budget & publish" (ad_budget_step.cpp)
    [[nodiscard]] QWidget* stepBudget(int width);
    [[nodiscard]] QWidget* presetCards(int width);
    [[nodiscard]] QWidget* budgetWarning();
    [[nodiscard]] QWidget* expectBox();
    [[nodiscard]] QWidget* payBox();
    [[nodiscard]] QWidget* goalBox();
    [[nodiscard]] QWidget* reviewBox();
    [[nodiscard]] QWidget* reviewRow(int index, const QString& summary);
    [[nodiscard]] QString budgetHint() const;

    AdCreatorState m_state;
    std::optional<l10n::InlineText> m_loadErrorText;
    std::optional<qint64> m_openedDraftId;
    // Every change counts up; a save clears `dirty` only when nothing changed since its body was taken.
    quint64 m_changeSerial = 0;
    std::shared_ptr<DraftSaves> m_saves;
    QTimer m_autosave;
    QTimer m_estimateTimer;
    quint64 m_estimateRun = 0;
    QTimer m_searchTimer;
    quint64 m_searchRun = 0;
    QTimer m_progressTicker;
    QHash<QString, AdPictureReadingEntity> m_pictureReadings;
    // the live preview's pictures by address, kept for the page's life
    std::shared_ptr<QHash<QString, QImage>> m_previewPictures = std::make_shared<QHash<QString, QImage>>();
    bool m_writingInstructions = false;
    int m_instructionsSteps = 1;
    int m_instructionsStep = 0;
    double m_instructionsProgress = 0;
    QList<std::function<void()>> m_live;
    QList<std::function<void()>> m_ticking;
    QList<std::function<void()>> m_writerParts;

    TitleWidget* m_frame = nullptr;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_pageColumn = nullptr;
    QWidget* m_built = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_stepContent = nullptr;
    QLabel* m_saveStatus = nullptr;
    int m_builtWidth = -1;
};

} // namespace ads
} // namespace velmora
