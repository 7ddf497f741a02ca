#include "features/payments/currencies/display_currencies_view.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/clock.h"
#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/list_page.h"
#include "navigation/permissions.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::payments {

namespace display_currencies {

constexpr IconGlyph kCoins = solidIcon(0xF51E);
constexpr IconGlyph kPlus = solidIcon(0xF067);
constexpr IconGlyph kSearch = solidIcon(0xF002);
constexpr IconGlyph kAddRow = solidIcon(0xF055);   // circle plus
constexpr IconGlyph kExchange = solidIcon(0xF362); // opposite arrows
constexpr IconGlyph kTuning = solidIcon(0xF1DE);   // sliders
constexpr IconGlyph kCard = solidIcon(0xF09D);

// A rounded tinted box of the how-to: a small icon and justified text.
QLabel* callout(QVBoxLayout* into, IconGlyph icon, const QColor& fill, const QColor& ink) {
    auto* box = new Panel({.fill = fill, .border = {}, .radius = look::currencyCalloutRadius});
    box->setObjectName(QStringLiteral("howToCallout"));
    auto* row = new QHBoxLayout(box);
    const int pad = look::currencyCalloutPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    auto* mark = new IconView(icon, look::currencyCalloutIconSize, ink, box);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* text = new QLabel(box);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    // In its ink: the how-to's own light text would not read on the tint.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(ink)));
    row->addWidget(text, 1);
    into->addWidget(box);
    return text;
}

} // namespace display_currencies

DisplayCurrenciesView::DisplayCurrenciesView(QWidget* parent)
    : QWidget(parent)
    , m_query([this](ListRequest<NoListFilter>) { return loadSettings(); }, {.clearOnFailure = true}) {
    using namespace display_currencies;
    setObjectName(QStringLiteral("displayCurrencies"));
    m_previewTimer.setSingleShot(true);
    connect(&m_previewTimer, &QTimer::timeout, this,
            [this] { QCoro::connect(sendPreview(m_previewTarget, m_previewSequence), this, [] {}); });

    ButtonLook addLook = filledButtonLook(look::accentRed);
    addLook.radius = 8;
    addLook.paddingX = 14;
    addLook.paddingY = 8;
    addLook.disabledFill = look::greyText;
    addLook.disabledText = look::white;
    addLook.icon = kPlus;
    addLook.iconSize = look::fieldIconSize;
    addLook.iconColor = look::white;
    QPushButton* add = lookButton(QString(), addLook);
    add->setObjectName(QStringLiteral("addCurrency"));
    QFont addFont = add->font();
    addFont.setWeight(QFont::DemiBold);
    add->setFont(addFont);
    connect(add, &QPushButton::clicked, this, [this] { openAddCurrency(); });
    m_add = add;
    auto* points = new QWidget;
    auto* pointsColumn = new QVBoxLayout(points);
    pointsColumn->setContentsMargins(0, 0, 0, 0);
    pointsColumn->setSpacing(look::currencyCalloutPadding);
    m_callouts = {
        callout(pointsColumn, kExchange, look::currencyCalloutBlueFill, look::currencyCalloutBlueInk),
        callout(pointsColumn, kTuning, look::currencyCalloutPurpleFill, look::currencyCalloutPurpleInk),
        callout(pointsColumn, kCard, look::currencyCalloutGreenFill, look::currencyCalloutGreenInk)};

    // The cards, one under the other in a column of limited width in the middle of the page.
    m_rows = new QWidget;
    auto* centre = new QHBoxLayout(m_rows);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(m_rows);
    holder->setMaximumWidth(look::currencyListMaxWidth);
    m_cardColumn = new QVBoxLayout(holder);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(look::currencyListGap);
    m_cardColumn->addStretch(1);
    centre->addWidget(holder, 1);

    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    m_save = new SubmitButton(
        QString(), [this] { QCoro::connect(submit(), this, [] {}); }, true);
    m_save->setObjectName(QStringLiteral("saveCurrencies"));
    bottomRow->addWidget(m_save);
    bottomRow->addStretch(1);

    // Leaving with unsaved changes asks first. The save sends what changed against the loaded set;
    // nothing changed sends nothing.
    m_editor = new EditorPage<QString, QList<DisplayCurrencySettingEntity>>(
        this, QString(), [this] { return signature(m_query.rows()); },
        [this](const QString&) -> Checked<QList<DisplayCurrencySettingEntity>> {
            QList<DisplayCurrencySettingEntity> sent = currenciesToSend(m_query.rows(), m_savedEnabledIds);
            if (sent.isEmpty()) return FieldProblem{};
            return sent;
        });
    // An answer's currencies are shown afresh, before the page redraws around them.
    connect(&m_query, &ListQueryBase::changed, this, [this] {
        if (m_answerShown) return;
        m_answerShown = true;
        showAnswer();
    });
    m_page = new ListPage(this, m_query, m_rows,
                          {.title = [] { return S::current().DISPLAYCURRENCY_displayCurrencies(); },
                           .empty = [] { return S::current().DISPLAYCURRENCY_noCurrenciesAvailable(); },
                           .howTo = [this] { return howToText(); },
                           .howToParts = {points},
                           .howToWidth = look::currencyHowToWidth,
                           .howToJustified = true,
                           .titleButtons = {m_add},
                           .bottom = bottom,
                           .retranslate = [this] { retranslate(); },
                           .redraw = [this] { redraw(); }});
    m_page->reload();
}

DisplayCurrenciesView::~DisplayCurrenciesView() {
    m_previewTimer.stop();
}

AlertDialog* DisplayCurrenciesView::addDialog() const {
    return static_cast<AlertDialog*>(m_addDialog.data());
}

bool DisplayCurrenciesView::hasChanges() const {
    return m_editor->dirty();
}

bool DisplayCurrenciesView::loading() const {
    return !m_query.answered() || m_query.busy();
}

QLabel* DisplayCurrenciesView::emptyText() const {
    return m_page->statePanel()->textLabel();
}

bool DisplayCurrenciesView::readOnly() {
    return currentPageIsReadOnly();
}

CurrencyCard* DisplayCurrenciesView::card(qint64 id) const {
    CurrencyCard* found = m_cards.value(id);
    return found && !found->isHidden() ? found : nullptr;
}

DisplayCurrencySettingEntity* DisplayCurrenciesView::setting(qint64 key) {
    QList<DisplayCurrencySettingEntity>& list = m_query.rows();
    if (key < 0) {
        const qsizetype at = -key - 1;
        return at < list.size() && !list[at].currencyId ? &list[at] : nullptr;
    }
    for (DisplayCurrencySettingEntity& c : list)
        if (c.currencyId == key) return &c;
    return nullptr;
}

QString DisplayCurrenciesView::howToText() const {
    return S::current().HOWTO_DISPLAYCURRENCY_showPricesInYourCustomersOwnCurrency(
        {.baseCurrency = m_baseCode});
}

void DisplayCurrenciesView::retranslate() {
    const S s = S::current();
    m_add->setText(s.DISPLAYCURRENCY_addCurrency());
    m_page->howTo()->setText(howToText()); // it names the store currency of the last answer
    m_callouts[0]->setText(s.HOWTO_DISPLAYCURRENCY_pointConversion({.baseCurrency = m_baseCode}));
    m_callouts[1]->setText(s.HOWTO_DISPLAYCURRENCY_pointRate());
    m_callouts[2]->setText(s.HOWTO_DISPLAYCURRENCY_pointPayment({.baseCurrency = m_baseCode}));
    m_save->label()->setText(s.DISPLAYCURRENCY_save());
}

QCoro::Task<ListAnswer<DisplayCurrencySettingEntity>> DisplayCurrenciesView::loadSettings() {
    QPointer<DisplayCurrenciesView> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getDisplayCurrencySettings();
    const DisplayCurrencySettingsEntity* settings = answer.failed() ? nullptr : answer.entity();
    // The page starts again from the answer; a failed one leaves no currency, and nothing to save.
    const QList<DisplayCurrencySettingEntity> list =
        settings ? settings->currencies.value_or(QList<DisplayCurrencySettingEntity>())
                 : QList<DisplayCurrencySettingEntity>();
    const QString baseCode = settings ? settings->baseCurrencyCode.value_or(QString()) : QString();
    const auto startAgain = [self, list, baseCode] {
        if (self) self->startFrom(list, baseCode);
    };
    if (!settings) {
        ListAnswer<DisplayCurrencySettingEntity> failed;
        failed.whenApplied = startAgain;
        co_return failed;
    }
    co_return ListAnswer<DisplayCurrencySettingEntity>(list, startAgain);
}

void DisplayCurrenciesView::startFrom(const QList<DisplayCurrencySettingEntity>& list,
                                      const QString& baseCode) {
    m_baseCode = baseCode;
    m_editor->setLoaded(signature(list));
    m_confirmed.clear();
    m_savedEnabledIds.clear();
    m_savedOwnRateIds.clear();
    for (const DisplayCurrencySettingEntity& c : list) {
        if (c.isBase.value_or(false) || !c.currencyId) continue;
        if (c.isEnabled.value_or(false)) m_savedEnabledIds.insert(*c.currencyId);
        if (c.rateSource.value_or(0) == 1 && c.manualRatePerBase.value_or(0) > 0)
            m_savedOwnRateIds.insert(*c.currencyId);
    }
    m_expandedIds.clear();
    m_previewingIds.clear();
    m_answerShown = false;
}

void DisplayCurrenciesView::showAnswer() {
    // Cards of currencies the answer no longer holds go; the others are shown from the new list.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!setting(it.key())) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    retranslate(); // the how-to names the store currency
    redraw();
    for (CurrencyCard* shown : std::as_const(m_cards))
        shown->syncFields();
}

void DisplayCurrenciesView::redraw() {
    const QList<DisplayCurrencySettingEntity>& list = m_query.rows();
    const bool editable = !readOnly();
    // A reload (after a save) waits under the frame's loading state: nothing is typed into the old list.
    m_page->frame()->setLoading(loading());
    m_add->setVisible(!availableCurrencies(list).isEmpty());
    m_add->setEnabled(editable);
    m_add->setToolTip(editable ? QString() : S::current().PERMISSION_denied());
    m_rows->setVisible(!list.isEmpty());

    // The cards in list order: the store currency and the offered ones; the others wait hidden with
    // what was typed in them.
    QList<CurrencyCard*> shownCards;
    for (qsizetype k = 0; k < list.size(); ++k) {
        const DisplayCurrencySettingEntity& c = list[k];
        const qint64 key = c.currencyId ? *c.currencyId : -(k + 1);
        const bool shown = c.isBase.value_or(false) || c.isEnabled.value_or(false);
        CurrencyCard* existing = m_cards.value(key);
        if (!shown) {
            if (existing) existing->hide();
            continue;
        }
        if (!existing) {
            existing = new CurrencyCard(this, key);
            m_cards.insert(key, existing);
            existing->syncFields();
        }
        shownCards.append(existing);
    }
    bool inOrder = true;
    for (qsizetype k = 0; k < shownCards.size() && inOrder; ++k)
        inOrder = m_cardColumn->indexOf(shownCards[k]) == k;
    if (!inOrder) {
        for (CurrencyCard* shown : shownCards)
            m_cardColumn->removeWidget(shown);
        for (qsizetype k = 0; k < shownCards.size(); ++k)
            m_cardColumn->insertWidget(int(k), shownCards[k]);
    }
    for (CurrencyCard* shown : shownCards) {
        shown->show();
        shown->refresh();
    }
    m_save->setVisible(hasChanges());
}

AlertDialog* DisplayCurrenciesView::openAddCurrency() {
    using namespace display_currencies;
    if (readOnly() || availableCurrencies(m_query.rows()).isEmpty()) return nullptr;
    const S s = S::current();
    m_addSearchText.clear();
    auto* search = new CustomTextField({.hint = s.DISPLAYCURRENCY_searchCurrencies(), .icon = kSearch});
    search->setObjectName(QStringLiteral("currencySearch"));
    const int inner = look::currencyAddDialogWidth - 2 * look::dialogPadding - look::currencyAddListInset;
    search->setMinimumWidth(inner);
    auto* list = new QWidget;
    list->setMinimumWidth(inner);
    list->setObjectName(QStringLiteral("addCurrencyList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    AlertDialogOptions options;
    options.width = look::currencyAddDialogWidth;
    options.height = look::currencyAddDialogMaxHeight;
    options.maxHeight = look::currencyAddDialogMaxHeight;
    options.scrollable = true;
    // The rows are there before the dialog measures its content: it is as high as they need, up to its
    // limit, and scrolls beyond.
    fillAddList(list);
    AlertDialog* dialog =
        customAlertDialog({search, list}, this, kCoins, s.DISPLAYCURRENCY_chooseACurrency(), options);
    if (!dialog) return nullptr;
    m_addDialog = dialog;
    QPointer<QWidget> rowsBox(list);
    connect(search->input(), &QLineEdit::textChanged, list, [this, rowsBox](const QString& text) {
        m_addSearchText = text;
        if (rowsBox) fillAddList(rowsBox);
    });
    // Enter in the search takes the first currency found, as the dropdowns' search does.
    connect(search->input(), &QLineEdit::returnPressed, list, [rowsBox] {
        if (!rowsBox) return;
        if (auto* first = rowsBox->findChild<QPushButton*>(QStringLiteral("currencyRow"))) first->click();
    });
    search->input()->setFocus();
    return dialog;
}

void DisplayCurrenciesView::fillAddList(QWidget* list) {
    using namespace display_currencies;
    auto* rows = qobject_cast<QVBoxLayout*>(list->layout());
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const S s = S::current();
    const QList<DisplayCurrencySettingEntity> found =
        filteredCurrencies(availableCurrencies(m_query.rows()), m_addSearchText);
    if (found.isEmpty()) {
        auto* none = new QLabel(s.GLOBAL_SEARCH_noResults(), list);
        none->setObjectName(QStringLiteral("noResults"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        rows->addWidget(none);
        return;
    }
    for (const DisplayCurrencySettingEntity& c : found) {
        auto* row = new QPushButton(list);
        row->setObjectName(QStringLiteral("currencyRow"));
        row->setProperty("currencyId", *c.currencyId);
        row->setCursor(Qt::PointingHandCursor);
        applyButtonLook(row, {.radius = look::currencyAddRowRadius,
                              .hoverFill = look::currencyChipFill,
                              .focusFill = look::currencyChipFill,
                              .textAlign = Qt::AlignLeft});
        auto* line = new QHBoxLayout(row);
        const int pad = look::currencyAddRowPadding;
        line->setContentsMargins(pad, pad, pad, pad);
        line->setSpacing(pad);
        line->addWidget(currencyResolver(c.currencyCode.value_or(QString()),
                                         {.flagHeight = look::currencyAddFlagHeight,
                                          .flagOnly = true,
                                          .flagWidth = look::currencyAddFlagWidth},
                                         row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* first = new QHBoxLayout;
        first->setSpacing(look::currencyCodeNameGap);
        auto* code = new QLabel(c.currencyCode.value_or(QString()), row);
        code->setTextFormat(Qt::PlainText);
        code->setFont(look::currencyAddCodeFont());
        first->addWidget(code);
        auto* name = new QLabel(row);
        name->setTextFormat(Qt::PlainText);
        name->setFont(look::currencyNameFont());
        name->setText(
            elidedToFit(name->fontMetrics(), currencyName(c), Qt::ElideRight, look::currencyAddNameWidth));
        first->addWidget(name, 1);
        texts->addLayout(first);
        if (c.autoRatePerBase.value_or(0) > 0) {
            auto* rate =
                new QLabel(s.DISPLAYCURRENCY_todaysMarketRate({.rate = rateText(c.autoRatePerBase)}), row);
            rate->setObjectName(QStringLiteral("marketRate"));
            rate->setFont(look::currencyHintFont());
            rate->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
            texts->addWidget(rate);
        }
        line->addLayout(texts, 1);
        line->addWidget(new IconView(kAddRow, look::currencyAddIconSize, look::currencyCalloutGreenInk, row));
        for (QWidget* child : row->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setMinimumHeight(line->sizeHint().height());
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const qint64 id = *c.currencyId;
        connect(row, &QPushButton::clicked, this, [this, id] {
            if (AlertDialog* open = addDialog()) open->closeDialog();
            addCurrency(id);
        });
        rows->addWidget(row);
    }
}

void DisplayCurrenciesView::addCurrency(qint64 id) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c || c->isBase.value_or(false)) return;
    c->isEnabled = true;
    m_expandedIds.insert(id);
    redraw();
}

QCoro::Task<> DisplayCurrenciesView::removeCurrency(qint64 id) {
    QPointer<DisplayCurrenciesView> self(this);
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c || c->isBase.value_or(false) || readOnly()) co_return;
    const S s = S::current();
    const bool yes = co_await confirm(
        this, display_currencies::kCoins,
        s.DISPLAYCURRENCY_removeCurrencyBody({.currency = c->currencyCode.value_or(QString())}),
        s.DISPLAYCURRENCY_removeCurrencyTitle());
    if (!self || !yes) co_return;
    // The list may have been reloaded while the question was open: the currency goes by its id.
    if (DisplayCurrencySettingEntity* still = setting(id)) still->isEnabled = false;
    m_expandedIds.remove(id);
    redraw();
}

void DisplayCurrenciesView::toggleExpanded(qint64 id) {
    const DisplayCurrencySettingEntity* c = setting(id);
    if (id < 0 || !c || c->isBase.value_or(false)) return;
    if (!m_expandedIds.remove(id)) m_expandedIds.insert(id);
    redraw();
}

QCoro::Task<bool> DisplayCurrenciesView::confirmUnusualRate(DisplayCurrencySettingEntity setting,
                                                            double away) {
    QPointer<DisplayCurrenciesView> self(this);
    const S s = S::current();
    const QString text =
        s.DISPLAYCURRENCY_unusualRateBody({.rate = numberText(setting.manualRatePerBase),
                                           .currency = setting.currencyCode.value_or(QString()),
                                           .baseCurrency = m_baseCode,
                                           .percent = QString::number(deviationPercent(away)),
                                           .marketRate = rateText(setting.autoRatePerBase)});
    const QuestionAnswer answer = co_await ask(this, {.icon = solidIcon(0xF071),
                                                      .title = s.DISPLAYCURRENCY_unusualRateTitle(),
                                                      .text = text,
                                                      .words = {.yes = s.DISPLAYCURRENCY_useThisRate(),
                                                                .no = s.cancel(),
                                                                .yesColour = look::accentRed,
                                                                .noColour = look::greyText},
                                                      .width = look::currencyAddDialogWidth,
                                                      .name = QStringLiteral("unusualRateDialog")});
    co_return self&& answer.yes;
}

QCoro::Task<> DisplayCurrenciesView::submit() {
    QPointer<DisplayCurrenciesView> self(this);
    if (readOnly()) co_return;
    // Own rates far from the market are confirmed one by one; a "Cancel" stops the save there.
    const QList<DisplayCurrencySettingEntity> walk = m_query.rows();
    for (const DisplayCurrencySettingEntity& c : walk) {
        if (!c.isEnabled.value_or(false) || !c.currencyId || m_confirmed.contains(*c.currencyId)) continue;
        const std::optional<double> away = deviation(c);
        if (!away || *away <= kUnusualDeviation) continue;
        const bool yes = co_await confirmUnusualRate(c, *away);
        if (!self || !yes) co_return;
        m_confirmed.insert(*c.currencyId);
    }
    // The store's own words for the save, when it has some.
    auto said = std::make_shared<QString>();
    const QSet<qint64> confirmed = m_confirmed;
    const bool saved =
        (co_await m_editor->saveInPlace(
             [said, confirmed](const QList<DisplayCurrencySettingEntity>& sent) -> QCoro::Task<SaveAnswer> {
                 const auto answer =
                     co_await api::APICaller::instance().payments().saveDisplayCurrencySettings(confirmed,
                                                                                                sent);
                 const QString message = answer.message().trimmed();
                 if (answer.success() != true) { // no answer, no envelope or a refusal
                     toastErrorShow(message.isEmpty()
                                        ? S::current().DISPLAYCURRENCY_couldNotSaveYourCurrencySettings()
                                        : message);
                     co_return SaveAnswer{};
                 }
                 *said = message;
                 co_return SaveAnswer{.refused = false};
             },
             QString()))
            .has_value();
    if (!self || !saved) co_return;
    toastSuccessShow(said->isEmpty() ? S::current().savedSuccessfully() : *said);
    co_await m_query.reload();
}

void DisplayCurrenciesView::chooseRateSource(qint64 id, qint64 source) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c || readOnly()) return;
    c->rateSource = source;
    schedulePreview(id, true);
    redraw();
}

void DisplayCurrenciesView::typeManualRate(qint64 id, const QString& text) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c) return;
    const std::optional<double> typed = parseNumber(text);
    if (typed == c->manualRatePerBase) return; // the field was given the value it holds
    c->manualRatePerBase = typed;
    m_confirmed.remove(id); // a changed own rate is confirmed again
    schedulePreview(id, false);
    redraw();
}

void DisplayCurrenciesView::typeMarkup(qint64 id, const QString& text) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c) return;
    const std::optional<double> typed = parseNumber(text);
    if (typed == c->markupPercent) return;
    c->markupPercent = typed;
    schedulePreview(id, false);
    redraw();
}

void DisplayCurrenciesView::typePreviewAmount(qint64 id, const QString& text) {
    const std::optional<double> typed = parseNumber(text);
    if (typed && *typed > 0)
        m_previewAmounts.insert(id, *typed);
    else
        m_previewAmounts.remove(id);
    schedulePreview(id, false);
}

void DisplayCurrenciesView::pickRounding(qint64 id, const RoundingChoice& choice) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c || readOnly()) return;
    payments::chooseRounding(*c, choice);
    schedulePreview(id, true);
    redraw();
}

void DisplayCurrenciesView::switchRoundDown(qint64 id, bool allow) {
    DisplayCurrencySettingEntity* c = setting(id);
    if (!c || readOnly()) return;
    c->allowRoundDown = allow;
    schedulePreview(id, true);
    redraw();
}

void DisplayCurrenciesView::schedulePreview(qint64 id, bool immediate) {
    m_previewTimer.stop();
    const int sequence = ++m_previewSequence;
    const DisplayCurrencySettingEntity* c = setting(id);
    if (c && c->currencyId) {
        m_previewingIds = {id};
        redraw();
    }
    m_previewTarget = id;
    if (immediate)
        QCoro::connect(sendPreview(id, sequence), this, [] {});
    else
        Clock::start(m_previewTimer, look::currencyPreviewDelayMs);
}

QCoro::Task<> DisplayCurrenciesView::sendPreview(qint64 id, int sequence) {
    QPointer<DisplayCurrenciesView> self(this);
    const DisplayCurrencySettingEntity* c = setting(id);
    if (!c) co_return;
    const DisplayCurrencySettingEntity sent = *c;
    const std::optional<double> amount =
        m_previewAmounts.contains(id) ? std::optional<double>(m_previewAmounts.value(id)) : std::nullopt;
    const auto answer = co_await api::APICaller::instance().payments().previewDisplayCurrency(amount, sent);
    if (!self || sequence != m_previewSequence) co_return; // a newer request's answer counts
    m_previewingIds.remove(id);
    if (DisplayCurrencySettingEntity* shown = setting(id)) {
        const DisplayCurrencyPreviewEntity* preview =
            answer.failed() || answer.success() != true ? nullptr : answer.entity();
        shown->effectiveRate = preview ? preview->effectiveRate : std::nullopt;
        shown->previewBaseAmount = preview ? preview->previewBaseAmount : std::nullopt;
        shown->previewOfBaseAmount = preview ? preview->previewOfBaseAmount : std::nullopt;
    }
    redraw();
}

} // namespace velmora::payments

#include "moc_display_currencies_view.cpp"
