#pragma once

// "/settings/display-currencies": the currencies the storefront shows prices in besides the store
// currency. The page lists the store currency and every offered currency as cards, adds one from those
// the platform offers, removes one, and saves the whole set in one request, asking first about own rates
// far from the market. Each card edits where its rate comes from, a markup and the rounding, warns about
// rates that cannot be used, are far from the market or were set long ago, and shows the server's
// preview of one sample price (one pending preview for the whole page, the newest answer applied).

#include "features/payments/currencies/display_currency_rules.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVariantAnimation;
class QVBoxLayout;

namespace velmora {

class AlertDialog;
class CustomSwitch;
class CustomTextField;
class ListPage;
class SubmitButton;
template <class Entries, class Request> class EditorPage;

namespace payments {

class CurrencyCard;
class DisplayCurrenciesView;

// The two-part switch of a card: the automatic daily rate or the store's own rate, a highlight sliding
// under the chosen half.
class RateSourceChoice : public QWidget {
    Q_OBJECT
public:
    RateSourceChoice(std::function<void(qint64)> onChosen, QWidget* parent = nullptr);
    void setSource(qint64 source);
    void setChoiceEnabled(bool enabled);
    void retranslate();
    [[nodiscard]] qint64 source() const { return m_source; }
    [[nodiscard]] QAbstractButton* half(qint64 source) const { return source == 1 ? m_own : m_automatic; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintHalves();

    std::function<void(qint64)> m_onChosen;
    QAbstractButton* m_automatic;
    QAbstractButton* m_own;
    qint64 m_source = -1;
    qreal m_position = 0; // 0: the automatic half, 1: the own half
    QVariantAnimation* m_slide;
};

// One currency's card: the header (flag, code, name, status, and the remove button and arrow of a
// currency other than the store's) and, when open, its editor.
class CurrencyCard : public QWidget {
    Q_OBJECT
public:
    CurrencyCard(DisplayCurrenciesView* page, qint64 key, QWidget* parent = nullptr);

    [[nodiscard]] qint64 key() const { return m_key; }
    // Shows the card's currency as the page holds it now.
    void refresh();
    // The own-rate and markup fields take the currency's values where their text differs.
    void syncFields();

    [[nodiscard]] QLabel* status() const { return m_status; }
    [[nodiscard]] QWidget* alertMark() const { return m_alertMark; }
    [[nodiscard]] QAbstractButton* removeButton() const { return m_remove; }
    // Opens and closes the card (a click on the header does the same).
    [[nodiscard]] QAbstractButton* expandArrow() const { return m_arrow; }
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] bool opened() const { return m_open; }
    [[nodiscard]] QWidget* previewBand() const { return m_previewBand; }
    [[nodiscard]] QLineEdit* previewAmountField() const { return m_previewAmount; }
    [[nodiscard]] QLabel* previewPrice() const { return m_previewPrice; }
    [[nodiscard]] QLabel* priceabilityLine() const { return m_priceability; }
    [[nodiscard]] QLabel* priceabilityNote() const { return m_priceabilityNote; }
    [[nodiscard]] RateSourceChoice* rateSource() const { return m_source; }
    [[nodiscard]] CustomTextField* manualRateField() const { return m_manualRate; }
    [[nodiscard]] CustomTextField* markupField() const { return m_markup; }
    [[nodiscard]] QLabel* rateWarning() const { return m_rateWarning; }
    [[nodiscard]] QLabel* staleRate() const { return m_staleRate; }
    [[nodiscard]] const QList<QAbstractButton*>& roundingChips() const { return m_chips; }
    [[nodiscard]] CustomSwitch* roundDownSwitch() const { return m_roundDown; }
    [[nodiscard]] QLabel* roundDownHint() const { return m_roundDownHint; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildBody();
    void setOpen(bool open);

    DisplayCurrenciesView* m_page;
    qint64 m_key;
    bool m_open = false;
    qreal m_turn = 0; // the arrow's half turn and the body's opening, 0..1
    QVariantAnimation* m_opening = nullptr;

    QWidget* m_header = nullptr;
    QWidget* m_flag = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_alertMark = nullptr;
    QWidget* m_lock = nullptr;
    QAbstractButton* m_remove = nullptr;
    QAbstractButton* m_arrow = nullptr;

    QWidget* m_body = nullptr;
    QWidget* m_previewBand = nullptr;
    QLabel* m_previewCaption = nullptr;
    QLineEdit* m_previewAmount = nullptr;
    QLabel* m_previewAmountText = nullptr; // a currency without an id: the amount, not a field
    QLabel* m_previewBase = nullptr;
    QLabel* m_previewPrice = nullptr;
    QLabel* m_priceability = nullptr;     // the red alert (its row is its parent)
    QLabel* m_priceabilityNote = nullptr; // the grey lines
    QLabel* m_rateCaption = nullptr;
    RateSourceChoice* m_source = nullptr;
    CustomTextField* m_manualRate = nullptr;
    QLabel* m_marketRate = nullptr;
    QWidget* m_manualRateBox = nullptr;
    CustomTextField* m_markup = nullptr;
    QLabel* m_markupNote = nullptr;
    QLabel* m_rateWarning = nullptr;
    QLabel* m_staleRate = nullptr;
    QLabel* m_roundingCaption = nullptr;
    QList<QAbstractButton*> m_chips;
    QWidget* m_roundDownBox = nullptr;
    CustomSwitch* m_roundDown = nullptr;
    QLabel* m_roundDownHint = nullptr;
};

class DisplayCurrenciesView : public QWidget {
    Q_OBJECT
public:
    explicit DisplayCurrenciesView(QWidget* parent = nullptr);
    ~DisplayCurrenciesView() override;

    [[nodiscard]] ListPage* page() const { return m_page; }
    // The settings' first answer, or the one after a save, is on its way.
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QList<DisplayCurrencySettingEntity>& currencyList() { return m_query.rows(); }
    [[nodiscard]] const QString& baseCurrencyCode() const { return m_baseCode; }
    // The list differs from the one loaded or saved last (leaving asks first).
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] const QSet<qint64>& savedEnabledIds() const { return m_savedEnabledIds; }
    // The currencies saved on an own rate with its value: only theirs can have been set long ago.
    [[nodiscard]] const QSet<qint64>& savedOwnRateIds() const { return m_savedOwnRateIds; }
    [[nodiscard]] const QSet<qint64>& expandedIds() const { return m_expandedIds; }
    [[nodiscard]] const QSet<qint64>& confirmedUnusualRates() const { return m_confirmed; }
    [[nodiscard]] const QSet<qint64>& previewingIds() const { return m_previewingIds; }
    [[nodiscard]] const QHash<qint64, double>& previewAmounts() const { return m_previewAmounts; }
    [[nodiscard]] bool previewPending() const { return m_previewTimer.isActive(); }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] QLabel* emptyText() const;
    // The card of a shown currency by its id (nullptr when it is not shown).
    [[nodiscard]] CurrencyCard* card(qint64 id) const;
    // The open add dialog (nullptr when none is open).
    [[nodiscard]] AlertDialog* addDialog() const;

    // The currency of a card's key (an id, or for a currency without one the negative of its place + 1).
    [[nodiscard]] DisplayCurrencySettingEntity* setting(qint64 key);
    [[nodiscard]] bool isPreviewing(qint64 key) const { return m_previewingIds.contains(key); }
    [[nodiscard]] static bool readOnly();

    AlertDialog* openAddCurrency();
    void addCurrency(qint64 id);
    QCoro::Task<> removeCurrency(qint64 id);
    QCoro::Task<> submit();
    void toggleExpanded(qint64 id);

    // What a card's controls do.
    void chooseRateSource(qint64 id, qint64 source);
    void typeManualRate(qint64 id, const QString& text);
    void typeMarkup(qint64 id, const QString& text);
    void typePreviewAmount(qint64 id, const QString& text);
    void pickRounding(qint64 id, const RoundingChoice& choice);
    void switchRoundDown(qint64 id, bool allow);
    void schedulePreview(qint64 id, bool immediate);

    // Shows the list as it stands (cards, the Save button, the Add button).
    void redraw();

private:
    QCoro::Task<ListAnswer<DisplayCurrencySettingEntity>> loadSettings();
    // The page state of a new answer (its list and store currency), before its rows are shown.
    void startFrom(const QList<DisplayCurrencySettingEntity>& list, const QString& baseCode);
    // The rows of the answer just taken: its cards, its how-to, its fields.
    void showAnswer();
    [[nodiscard]] QString howToText() const;
    QCoro::Task<> sendPreview(qint64 id, int sequence);
    QCoro::Task<bool> confirmUnusualRate(DisplayCurrencySettingEntity setting, double away);
    void fillAddList(QWidget* list);
    void retranslate();

    // The working list is the query's rows, edited in place.
    ListQuery<DisplayCurrencySettingEntity> m_query;
    bool m_answerShown = true;
    QString m_baseCode;
    // The list's signature as loaded, the leave guard and the save that stays.
    EditorPage<QString, QList<DisplayCurrencySettingEntity>>* m_editor = nullptr;
    QSet<qint64> m_confirmed;
    QSet<qint64> m_savedEnabledIds;
    QSet<qint64> m_savedOwnRateIds;
    QSet<qint64> m_expandedIds;
    QString m_addSearchText;
    QHash<qint64, double> m_previewAmounts;
    QTimer m_previewTimer;
    int m_previewSequence = 0;
    qint64 m_previewTarget = 0;
    QSet<qint64> m_previewingIds;
    QHash<qint64, CurrencyCard*> m_cards;

    ListPage* m_page = nullptr;
    QAbstractButton* m_add = nullptr;
    QList<QLabel*> m_callouts;
    QWidget* m_rows = nullptr; // the cards' column
    QVBoxLayout* m_cardColumn = nullptr;
    SubmitButton* m_save = nullptr;
    QPointer<QWidget> m_addDialog; // an AlertDialog
};

} // namespace payments
} // namespace velmora
