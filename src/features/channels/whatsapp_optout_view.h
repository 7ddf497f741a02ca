#pragma once

// The words with which customers stop and restart promotions on WhatsApp, in Arabic and in English,
// and the confirmation each receives, beside the built-in words and the stop button that always work;
// the second tab lists the customers who stopped promotions.

#include "features/channels/optout_rules.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class ListPage;
class ListStatePanel;
class TabStrip;
class TitleWidget;
class WrapLayout;
} // namespace velmora

namespace velmora::channels {

class OptedOutList;

// A card's word chips: the locked ones first, then the card's own with their delete controls, then the
// add chip that turns into the input at the first tap and stays one.
class WordChipsField : public QWidget {
    Q_OBJECT
public:
    WordChipsField(QStringList locked, const QStringList* words, QString addLabel, int maxLength,
                   std::function<bool(const QString&)> onAdd, std::function<void(const QString&)> onRemove,
                   QWidget* parent = nullptr);

    // The chips again from the card's list (after an add, a removal, a load).
    void refresh();
    void setLocked(QStringList locked, int maxLength);
    void startEditing();
    void submit();
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QLineEdit* input() const { return m_input; }
    [[nodiscard]] QPushButton* addChip() const { return m_add; }

private:
    QStringList m_locked;
    const QStringList* m_words;
    QString m_addLabel;
    std::function<bool(const QString&)> m_onAdd;
    std::function<void(const QString&)> m_onRemove;
    bool m_editing = false;
    WrapLayout* m_flow;
    QPushButton* m_add;
    QWidget* m_inputRow;
    QLineEdit* m_input;
};

class WhatsappOptOutView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappOptOutView(QWidget* parent = nullptr);
    ~WhatsappOptOutView() override;

    [[nodiscard]] const std::optional<MarketingOptoutSettingsEntity>& settings() const { return m_settings; }
    [[nodiscard]] const QStringList& outWords() const { return m_outWords; }
    [[nodiscard]] const QStringList& inWords() const { return m_inWords; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] TabStrip* tabs() const { return m_tabs; }
    [[nodiscard]] WordChipsField* outChips() const { return m_out.chips; }
    [[nodiscard]] WordChipsField* inChips() const { return m_in.chips; }
    // The confirmation field the stop (or resume) card shows now.
    [[nodiscard]] QPlainTextEdit* confirmationField(bool stopCard) const;
    [[nodiscard]] QPushButton* languageButton(bool stopCard, bool arabic) const;
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* resetButton() const { return m_reset; }
    [[nodiscard]] OptedOutList* optedOutList() const { return m_list; }
    [[nodiscard]] bool cardsSideBySide() const;
    // The words and the four confirmations as they stand, and whether they differ from the last loaded.
    [[nodiscard]] OptOutEdits edits() const;
    [[nodiscard]] bool hasChanges() const;

    // Tries to add a word to a card's list (false, with a toast, when it is refused).
    bool addWord(bool stopCard, const QString& text);
    void removeWord(bool stopCard, const QString& word);
    void chooseLanguage(bool stopCard, bool arabic);
    void showCustomers();
    QCoro::Task<> save();
    QCoro::Task<> reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Card {
        QWidget* box = nullptr;
        WordChipsField* chips = nullptr;
        QPushButton* arabic = nullptr;
        QPushButton* english = nullptr;
        QPlainTextEdit* arField = nullptr;
        QPlainTextEdit* enField = nullptr;
        QLabel* counter = nullptr;
        bool arabicShown = false;
    };
    QCoro::Task<> load();
    void apply(const std::optional<MarketingOptoutSettingsEntity>& settings);
    void buildWordsTab();
    QWidget* directionCard(bool stopCard);
    void redrawCard(bool stopCard);
    void redrawTabs();
    void placeCards();
    void limitConfirmation(QPlainTextEdit* field);
    [[nodiscard]] Card& card(bool stopCard) { return stopCard ? m_out : m_in; }
    [[nodiscard]] const Card& card(bool stopCard) const { return stopCard ? m_out : m_in; }

    bool m_loading = true;
    std::optional<MarketingOptoutSettingsEntity> m_settings;
    EditorPage<OptOutEdits, MarketingOptoutSettingsEntity>* m_page = nullptr;
    QStringList m_outWords;
    QStringList m_inWords;
    Card m_out;
    Card m_in;

    TitleWidget* m_frame = nullptr;
    TabStrip* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_wordsTab = nullptr;
    QBoxLayout* m_cards = nullptr;
    QPushButton* m_customersLink = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_save = nullptr;
    OptedOutList* m_list = nullptr;
};

// The customers who stopped promotions: a search on Enter, the rows gathered 50 at a time by "Show
// more", and resubscribing a customer who asked for it.
class OptedOutList : public QWidget {
    Q_OBJECT
public:
    explicit OptedOutList(QWidget* parent = nullptr);
    ~OptedOutList() override;

    [[nodiscard]] const QList<OptedOutContactEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] qint64 total() const { return m_total; }
    // The server's number of the last page shown (from 1).
    [[nodiscard]] qint64 page() const { return m_list.paging.pageIndex + 1; }
    [[nodiscard]] bool loading() const { return m_list.busy() || m_list.loadingMore(); }
    [[nodiscard]] bool showsTable() const;
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] QAbstractButton* moreButton() const;
    [[nodiscard]] QLabel* emptyText() const;
    // The action of a row: its Resubscribe button, or its note; nullptr when it shows nothing.
    [[nodiscard]] QWidget* rowAction(int row) const;

    void submitSearch();
    QCoro::Task<> showMore();
    QCoro::Task<> resubscribe(int row);

signals:
    // A customer was resubscribed and left the list.
    void customerResubscribed();

private:
    [[nodiscard]] QList<RecordColumn<OptedOutContactEntity>> columns();
    QWidget* action(const OptedOutContactEntity& row);

    ListQuery<OptedOutContactEntity> m_list; // fifty at a time, "Show more" appending the next page
    qint64 m_total = 0;
    RecordTableModel<OptedOutContactEntity>* m_model = nullptr;
    ListPage* m_page = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace velmora::channels
